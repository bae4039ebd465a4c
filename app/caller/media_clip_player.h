#pragma once

#include "clip_player.h"

#include <QString>

class QAudioOutput;
class QMediaDevices;
class QMediaPlayer;

// ClipPlayer on Qt Multimedia. Without an audio output device nothing is
// played (Qt's decoder threads do not survive playing into no device): each
// clip ends at once, silently.
class MediaClipPlayer : public ClipPlayer {
    Q_OBJECT
public:
    explicit MediaClipPlayer(const QString &assetsDir, QObject *parent = nullptr);
    ~MediaClipPlayer() override;

    void play(const QString &assetPath) override;
    void stop() override;
    void release() override;

private:
    void finish();
    void endLater();
    void outputsChanged();

    QString m_assetsDir;
    QMediaPlayer *m_player = nullptr;
    QAudioOutput *m_output = nullptr;
    QMediaDevices *m_devices = nullptr;
    bool m_playing = false; // one end report per play
    quint64 m_clip = 0;     // counts plays, so a late report cannot end a newer clip
};
