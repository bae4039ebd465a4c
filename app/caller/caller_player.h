#pragma once
// Plays the caller's clips one after another. The audio itself sits behind
// ClipPlayer, so the caller's logic can be driven by a fake in tests.

#include "clip_player.h"
#include "core/clock.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <functional>

class CallerPlayer : public QObject {
    Q_OBJECT
public:
    // Makes the audio player on first use; the object is handed to CallerPlayer.
    using Factory = std::function<ClipPlayer *()>;

    explicit CallerPlayer(const QString &voice = QStringLiteral("de"), Factory factory = {},
                          QObject *parent = nullptr);
    ~CallerPlayer() override;

    // "caller/" + voice + "/" + clip + ".mp3"
    static QString assetPath(const QString &voice, const QString &clip);

    // Where the default factory finds the assets; set once at start-up.
    static void setAssetsDir(const QString &dir);
    static QString assetsDir();

    QString voice() const { return m_voice; }
    const QStringList &queue() const { return m_queue; }
    bool busy() const { return m_busy; }
    bool hasPlayer() const { return m_player != nullptr; }

    // Replaces what is still to be said; the clip being played is not cut.
    void say(const QStringList &clips);
    // Silences the caller; a running chain still waits for its end event.
    void stop();
    // Releases the audio player when the scorer closes.
    void dispose();

    // How long one clip may take before the next one follows (on the clock).
    static constexpr int endTimeoutMs = 6000;

private:
    ClipPlayer *player();
    void next();
    void onEnded();

    QString m_voice;
    Factory m_factory;
    QPointer<ClipPlayer> m_player;
    QStringList m_queue;
    bool m_busy = false;
    bool m_waiting = false; // a clip is out, its end not yet seen
    ClockTimer m_timeout;
    static QString s_assetsDir;
};
