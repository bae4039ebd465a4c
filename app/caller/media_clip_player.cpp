#include "media_clip_player.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QUrl>

namespace {

// Qt's GStreamer backend crashes in QMediaPlayer's constructor when GStreamer's
// base plugins are missing; the FFmpeg backend needs nothing beyond Qt. An
// explicit choice in the environment stays in force. Read by Qt Multimedia
// when its first object is made, so this runs before that.
bool chooseMediaBackend() {
#ifdef Q_OS_LINUX
    if (!qEnvironmentVariableIsSet("QT_MEDIA_BACKEND")) qputenv("QT_MEDIA_BACKEND", "ffmpeg");
#endif
    return true;
}

bool hasAudioOutput() { return !QMediaDevices::audioOutputs().isEmpty(); }

} // namespace

MediaClipPlayer::MediaClipPlayer(const QString &assetsDir, QObject *parent)
    : ClipPlayer(parent), m_assetsDir(assetsDir) {
    static const bool backendChosen = chooseMediaBackend();
    Q_UNUSED(backendChosen);
    m_player = new QMediaPlayer(this);
    m_output = new QAudioOutput(this);
    m_player->setAudioOutput(m_output);
    connect(m_player, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
        if (status == QMediaPlayer::EndOfMedia || status == QMediaPlayer::InvalidMedia) finish();
    });
    connect(m_player, &QMediaPlayer::playbackStateChanged, this, [this](QMediaPlayer::PlaybackState state) {
        if (state == QMediaPlayer::StoppedState) finish();
    });
    connect(m_player, &QMediaPlayer::errorOccurred, this, [this] { finish(); });
    m_devices = new QMediaDevices(this);
    connect(m_devices, &QMediaDevices::audioOutputsChanged, this, &MediaClipPlayer::outputsChanged);
}

MediaClipPlayer::~MediaClipPlayer() { release(); }

void MediaClipPlayer::play(const QString &assetPath) {
    ++m_clip;
    // The previous clip's stop must not count as the end of this one.
    m_playing = false;
    if (m_player) m_player->stop();
    m_playing = true;
    const QString file = m_assetsDir + QLatin1Char('/') + assetPath;
    if (!m_player || m_assetsDir.isEmpty() || !QFileInfo(file).isFile() || !hasAudioOutput()) {
        endLater();
        return;
    }
    m_player->setSource(QUrl::fromLocalFile(file));
    m_player->play();
}

void MediaClipPlayer::stop() {
    if (m_player) m_player->stop();
    finish();
}

void MediaClipPlayer::release() {
    m_playing = false;
    if (!m_player) return;
    m_player->disconnect(this);
    m_player->stop();
    // Later, in case this runs inside one of the player's own signals.
    m_player->deleteLater();
    m_player = nullptr;
    m_output->deleteLater();
    m_output = nullptr;
}

// The last device gone mid-clip: the clip ends here, and the clips after it
// end at once in play(). A new default device takes over the output.
void MediaClipPlayer::outputsChanged() {
    if (!m_player) return;
    if (!hasAudioOutput()) {
        m_player->stop();
        finish();
    } else {
        m_output->setDevice(QMediaDevices::defaultAudioOutput());
    }
}

void MediaClipPlayer::finish() {
    if (!m_playing) return;
    m_playing = false;
    emit ended();
}

// Reported from the event loop, as a real playback would, so that a run of
// missing clips does not recurse through the caller's chain.
void MediaClipPlayer::endLater() {
    QMetaObject::invokeMethod(
        this, [this, clip = m_clip] { if (clip == m_clip) finish(); }, Qt::QueuedConnection);
}

// The entry by which the caller makes its player once it has loaded this module.
extern "C" Q_DECL_EXPORT ClipPlayer *pellinorCallerMedia_create(const QString &assetsDir) {
    return new MediaClipPlayer(assetsDir);
}
