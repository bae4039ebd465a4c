// Replays the saved fuzz corpus through the fuzz targets, so that every
// input the fuzzers ever kept still passes without clang.

#include "../fuzz/fuzz_targets.h"

#include <QDir>
#include <QFile>
#include <QTest>

class TestFuzzCorpus : public QObject {
    Q_OBJECT
    static void replay(const char *target, int (*run)(const uint8_t *, size_t)) {
        const QDir dir(QStringLiteral(QUILLON_SOURCE_DIR "/fuzz/corpus/") + QLatin1String(target));
        const QStringList files = dir.entryList(QDir::Files);
        QVERIFY2(files.size() >= 10, qPrintable(dir.path()));
        for (const QString &name : files) {
            QFile file(dir.filePath(name));
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray bytes = file.readAll();
            QCOMPARE(run(reinterpret_cast<const uint8_t *>(bytes.constData()), size_t(bytes.size())), 0);
        }
    }
private slots:
    void gamePayload() { replay("game_payload", fuzzGamePayload); }
    void offlineQueue() { replay("offline_queue", fuzzOfflineQueue); }
    void boardJson() { replay("board_json", fuzzBoardJson); }
};

QTEST_GUILESS_MAIN(TestFuzzCorpus)
#include "tst_fuzz_corpus.moc"
