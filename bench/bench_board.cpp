// The board JSON of one full live board (two sides, 20 history lines each,
// six statistics rows): written as the display hands it on and read back as
// the scoreboard reads it, beside a plain QJsonDocument round trip of the
// same object in the same run. Then the reader's bounds: a 10 MB board that
// the scoreboard refuses, and the largest board it still reads.

#include "scoreboard/board_state.h"
#include "scoreboard/external_display.h"
#include "scoreboard/scoreboard_app_state.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <benchmark/benchmark.h>

namespace {

BoardSide side(const QString &name, bool active) {
    BoardSide s;
    s.name = name;
    s.caption = QStringLiteral("SV Blau-Weiß Heimstetten");
    s.active = active;
    s.legs = 2;
    s.legsToWin = 3;
    s.stats = {{QStringLiteral("Ø Spiel"), QStringLiteral("88.4")}, {QStringLiteral("Ø Leg"), QStringLiteral("91.2")},
               {QStringLiteral("Darts"), QStringLiteral("60")},     {QStringLiteral("100+"), QStringLiteral("4")},
               {QStringLiteral("140+"), QStringLiteral("2")},       {QStringLiteral("171+"), QStringLiteral("1")}};
    QList<ThrowEntry> history;
    int rest = 1001;
    for (int i = 1; i <= 20; ++i) {
        const int score = 26 + (i * 37) % 100;
        const bool bust = i % 7 == 0;
        if (!bust) rest -= score;
        history.append({3 * i, score, rest, bust, false});
    }
    s.history = history;
    s.score = QString::number(rest);
    s.startsLeg = active;
    s.mark = RestMark::None;
    return s;
}

BoardState fullBoard() {
    BoardState b;
    b.title = QStringLiteral("Ligaspiel Einzel 3 · 1001 · Best of 5");
    b.info = QStringLiteral("Leg 4");
    b.sides = {side(QStringLiteral("Anna Berg"), true), side(QStringLiteral("Jörg Müller"), false)};
    b.footer = QStringLiteral("Finish: T20  ·  T19  ·  D12");
    b.footerHighlight = true;
    return b;
}

// What ExternalDisplay writes and the scoreboard app reads.
void boardJsonRoundTrip(benchmark::State &state) {
    const BoardState board = fullBoard();
    for (auto _ : state) {
        const QString text = ExternalDisplay::boardJson(board, QStringLiteral("blue"));
        const BoardJsonReading read = readBoardJson(text.toUtf8());
        benchmark::DoNotOptimize(read.board);
    }
    state.SetLabel(std::to_string(ExternalDisplay::boardJson(board, QStringLiteral("blue")).toUtf8().size()) + " bytes");
}
BENCHMARK(boardJsonRoundTrip)->Unit(benchmark::kMicrosecond);

void boardJsonEncode(benchmark::State &state) {
    const BoardState board = fullBoard();
    for (auto _ : state) benchmark::DoNotOptimize(ExternalDisplay::boardJson(board, QStringLiteral("blue")));
}
BENCHMARK(boardJsonEncode)->Unit(benchmark::kMicrosecond);

void boardJsonDecode(benchmark::State &state) {
    const QByteArray text = ExternalDisplay::boardJson(fullBoard(), QStringLiteral("blue")).toUtf8();
    for (auto _ : state) benchmark::DoNotOptimize(readBoardJson(text).board);
}
BENCHMARK(boardJsonDecode)->Unit(benchmark::kMicrosecond);

// The same object written and parsed by QJsonDocument alone, without our
// ordered writer and without reading the values into a board.
void plainQJsonDocumentRoundTrip(benchmark::State &state) {
    const QJsonObject object =
        QJsonDocument::fromJson(ExternalDisplay::boardJson(fullBoard(), QStringLiteral("blue")).toUtf8()).object();
    for (auto _ : state) {
        const QByteArray text = QJsonDocument(object).toJson(QJsonDocument::Compact);
        const QJsonObject back = QJsonDocument::fromJson(text).object();
        benchmark::DoNotOptimize(back);
    }
}
BENCHMARK(plainQJsonDocumentRoundTrip)->Unit(benchmark::kMicrosecond);

// A side name of 10 MB, as the scoreboard app receives it: refused, and the
// board shown stays.
void refusedTenMegabyteBoard(benchmark::State &state) {
    BoardState board = fullBoard();
    board.sides[0].name = QString(10'000'000, QLatin1Char('n'));
    const QString text = ExternalDisplay::boardJson(board, QStringLiteral("blue"));
    ScoreboardAppState app;
    app.apply(ExternalDisplay::boardJson(fullBoard(), QStringLiteral("blue")));
    for (auto _ : state) benchmark::DoNotOptimize(app.apply(text));
    if (!app.apply(text) || !app.shown() || *app.shown() != fullBoard()) state.SkipWithError("the huge board was not refused");
    state.SetLabel(std::to_string(text.toUtf8().size()) + " bytes");
}
BENCHMARK(refusedTenMegabyteBoard)->Unit(benchmark::kMillisecond);

// Every list at its bound and every text at its full length.
void largestBoardRead(benchmark::State &state) {
    const QString longest(BoardLimits::textLength, QChar(0x00e4));
    BoardState board;
    board.title = longest;
    board.footer = longest;
    for (int i = 0; i < BoardLimits::sides; ++i) {
        BoardSide s = side(longest, i == 0);
        s.stats = QList<QPair<QString, QString>>(BoardLimits::stats, {longest.left(40), longest.left(40)});
        s.history = QList<ThrowEntry>(i < 2 ? BoardLimits::history : 0, ThrowEntry{3, 0, 501, false, false});
        board.sides.append(s);
    }
    const QByteArray text = board.encode(QStringLiteral("blue"));
    for (auto _ : state) benchmark::DoNotOptimize(readBoardJson(text).board);
    if (!readBoardJson(text).board) state.SkipWithError("the largest board was refused");
    state.SetLabel(std::to_string(text.size()) + " bytes");
}
BENCHMARK(largestBoardRead)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
