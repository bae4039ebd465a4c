// The caller on a machine without any audio output: a chain of real clips
// ends silently, every clip reported as ended, and nothing crashes.

#include "caller/caller_player.h"
#include "caller/media_clip_player.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMediaDevices>
#include <QSignalSpy>
#include <QTest>

class TestCallerSilent : public QObject {
    Q_OBJECT
    const QString m_assets = QStringLiteral(QUILLON_BIN_DIR "/data/app_assets");

private slots:
    void initTestCase() { QVERIFY2(QMediaDevices::audioOutputs().isEmpty(), "this test needs a machine without audio output"); }

    void chainOfRealClipsEndsSilently() {
        CallerPlayer::setAssetsDir(m_assets);
        CallerPlayer caller(QStringLiteral("de"),
                            [this]() -> ClipPlayer * { return new MediaClipPlayer(m_assets); });
        for (int round = 0; round < 3; ++round) {
            caller.say({QStringLiteral("score_60"), QStringLiteral("require_40"), QStringLiteral("game_shot"),
                        QStringLiteral("game_shot_match")});
            QVERIFY(caller.busy());
            // No clip can be heard, so none waits for the 6 s time-out.
            QTRY_VERIFY_WITH_TIMEOUT(!caller.busy(), 3000);
            QVERIFY(caller.queue().isEmpty());
        }
        caller.dispose();
    }

    void eachClipReportsItsEnd() {
        MediaClipPlayer player(m_assets);
        QSignalSpy ended(&player, &ClipPlayer::ended);
        for (const char *clip : {"game_on", "score_180", "no_score"}) {
            player.play(CallerPlayer::assetPath(QStringLiteral("de"), QString::fromLatin1(clip)));
            QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 1, 3000);
            ended.clear();
        }
        player.release();
    }
};

int main(int argc, char *argv[]) {
    // No sound server can answer: the machine has no audio output at all.
    qputenv("PULSE_SERVER", "unix:/nonexistent/pulse/native");
    qputenv("PIPEWIRE_REMOTE", "/nonexistent/pipewire-0");
    qputenv("ALSA_CONFIG_PATH", "/nonexistent/alsa.conf");
    QGuiApplication app(argc, argv);
    TestCallerSilent test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_caller_silent.moc"
