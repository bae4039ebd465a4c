#include "caller_player.h"

#include "core/start_log.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>
#ifdef Q_OS_UNIX
#include <dlfcn.h>
#endif

QString CallerPlayer::s_assetsDir;

namespace {

// Plays nothing: each clip ends at once, from the event loop.
class SilentClipPlayer : public ClipPlayer {
public:
    void play(const QString &) override { QMetaObject::invokeMethod(this, &ClipPlayer::ended, Qt::QueuedConnection); }
    void stop() override {}
    void release() override {}
};

// The folder of this module: the audio module lies beside it.
QString moduleFolder() {
#ifdef Q_OS_UNIX
    Dl_info info;
    if (dladdr(reinterpret_cast<void *>(&moduleFolder), &info) && info.dli_fname)
        return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
#endif
    return QCoreApplication::applicationDirPath() + QStringLiteral("/data");
}

using MakeClipPlayer = ClipPlayer *(*)(const QString &assetsDir);

// The audio module, loaded when the first caller needs it (the start does
// not wait for Qt Multimedia); without it the caller stays silent.
MakeClipPlayer mediaPlayerFactory() {
    static const MakeClipPlayer make = [] {
        QLibrary module(moduleFolder() + QStringLiteral("/caller_media"));
        const auto found = reinterpret_cast<MakeClipPlayer>(module.resolve("pellinorCallerMedia_create"));
        if (!found) StartLog::write(QStringLiteral("Ansagen nicht verfügbar: ") + module.errorString());
        return found;
    }();
    return make;
}

} // namespace

CallerPlayer::CallerPlayer(const QString &voice, Factory factory, QObject *parent)
    : QObject(parent), m_voice(voice), m_factory(std::move(factory)) {
    if (!m_factory) {
        m_factory = []() -> ClipPlayer * {
            if (const MakeClipPlayer make = mediaPlayerFactory()) return make(CallerPlayer::assetsDir());
            return new SilentClipPlayer;
        };
    }
    m_timeout.setSingleShot(true);
    m_timeout.setInterval(endTimeoutMs);
    connect(&m_timeout, &ClockTimer::timeout, this, &CallerPlayer::onEnded);
}

CallerPlayer::~CallerPlayer() { dispose(); }

QString CallerPlayer::assetPath(const QString &voice, const QString &clip) {
    return QStringLiteral("caller/") + voice + QLatin1Char('/') + clip + QStringLiteral(".mp3");
}

void CallerPlayer::setAssetsDir(const QString &dir) { s_assetsDir = dir; }
QString CallerPlayer::assetsDir() { return s_assetsDir; }

void CallerPlayer::say(const QStringList &clips) {
    if (clips.isEmpty()) return;
    m_queue = clips;
    if (!m_busy) next();
}

void CallerPlayer::stop() {
    m_queue.clear();
    if (m_player) m_player->stop();
}

void CallerPlayer::dispose() {
    m_queue.clear();
    if (!m_player) return;
    ClipPlayer *player = m_player;
    m_player = nullptr;
    player->disconnect(this);
    player->release();
    player->deleteLater();
}

ClipPlayer *CallerPlayer::player() {
    if (!m_player) {
        m_player = m_factory();
        if (m_player) {
            if (!m_player->parent()) m_player->setParent(this);
            connect(m_player, &ClipPlayer::ended, this, &CallerPlayer::onEnded);
        }
    }
    return m_player;
}

void CallerPlayer::next() {
    if (m_queue.isEmpty()) {
        m_busy = false;
        return;
    }
    m_busy = true;
    const QString clip = m_queue.takeFirst();
    // Waiting starts before the clip does, so a clip that ends at once is
    // not missed; the time-out bounds a clip that never reports its end.
    m_waiting = true;
    m_timeout.start();
    if (ClipPlayer *audio = player()) audio->play(assetPath(m_voice, clip));
}

void CallerPlayer::onEnded() {
    if (!m_waiting) return; // a stop or a late report with no clip out
    m_waiting = false;
    m_timeout.stop();
    next();
}
