#pragma once
// What the scoreboard beside the dartboard shows at one moment, as plain
// values: a live game with one card per side, a waiting page, or the summary
// of a finished game. Every publication builds a new value; the board JSON is
// its text form (member order fixed, compact), read back strictly.

#include "controls/throw_entry.h"
#include "rules/json_writer.h"
#include "rules/x01.h"

#include <QJsonObject>
#include <QList>
#include <QMetaType>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <stdexcept>

// A board JSON object of the wrong shape. The message names the member
// ("sides[1].legs") and is meant for the log, not for users.
class BoardJsonError : public std::runtime_error {
public:
    explicit BoardJsonError(const QString &message) : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};

// What the reader takes at most, far above anything a game shows; a board
// past any of them is refused with a BoardJsonError.
namespace BoardLimits {
inline constexpr qsizetype textBytes = 1024 * 1024; // the whole board JSON text
inline constexpr qsizetype textLength = 500;        // every text: names, scores, title, footer, …
inline constexpr qsizetype sides = 64;              // also summary rows and matchup names
inline constexpr qsizetype history = 1000;          // visits of one side in the running leg
inline constexpr qsizetype stats = 32;              // statistics pairs of one side
inline constexpr qsizetype columns = 32;            // summary columns, and a row's values and best marks
inline constexpr qsizetype summaryLegs = 200;       // won legs in the summary
inline constexpr int legs = 99;                     // legs and legsToWin of a side, from 0
} // namespace BoardLimits

struct BoardSide {
    QString name;
    QString score; // already formatted by the game screen
    std::optional<QString> caption;
    bool active = false;
    bool won = false;
    std::optional<int> legs;
    std::optional<int> legsToWin;
    QList<QPair<QString, QString>> stats; // (label, value)
    std::optional<QList<ThrowEntry>> history; // the running leg; an empty list is still a history
    bool startsLeg = false;
    RestMark mark = RestMark::None;

    OrderedJson toJson() const;
    static BoardSide fromJson(const QJsonObject &object); // throws BoardJsonError
    friend bool operator==(const BoardSide &, const BoardSide &) = default;
};

// One won leg in the summary.
struct BoardLeg {
    QString leg;
    QString winner;
    QString detail;
    bool isBreak = false;
    friend bool operator==(const BoardLeg &, const BoardLeg &) = default;
};

struct SummaryRow {
    QString name;
    QStringList values; // one per column
    bool winner = false;
    QList<int> best; // indexes of the columns in which this row holds the best value

    OrderedJson toJson() const;
    static SummaryRow fromJson(const QJsonObject &object);
    friend bool operator==(const SummaryRow &, const SummaryRow &) = default;
};

struct BoardSummary {
    QString headline;
    QString subline;
    QStringList columns; // headings of the value columns
    QList<SummaryRow> rows;
    QList<BoardLeg> legs;

    OrderedJson toJson() const;
    static BoardSummary fromJson(const QJsonObject &object);
    friend bool operator==(const BoardSummary &, const BoardSummary &) = default;
};

struct BoardState {
    QString title;
    std::optional<QString> info;
    QList<BoardSide> sides;
    std::optional<QString> footer;
    bool footerHighlight = false;
    std::optional<QString> message; // a waiting page when set (and no summary)
    std::optional<QStringList> matchup;
    std::optional<int> board;
    std::optional<QString> hint;
    bool dots = true;
    std::optional<BoardSummary> summary;

    OrderedJson toJson() const;
    // The compact text of toJson(), written straight out; a palette goes last.
    QByteArray encode(const std::optional<QString> &palette = std::nullopt) const;
    // Members not listed are ignored, "palette" among them.
    static BoardState fromJson(const QJsonObject &object);
    friend bool operator==(const BoardState &, const BoardState &) = default;

    // For QML properties that carry a board to a view.
    QVariant toVariant() const { return QVariant::fromValue(*this); }
    static std::optional<BoardState> fromVariant(const QVariant &value);
};
Q_DECLARE_METATYPE(BoardState)

// One board JSON text as the scoreboard receives it: the board and the
// palette it names, or why it was refused.
struct BoardJsonReading {
    std::optional<BoardState> board;
    std::optional<QString> palette; // only when "palette" is a text
    QString error;                  // empty when the board was read
};
BoardJsonReading readBoardJson(const QByteArray &text);
