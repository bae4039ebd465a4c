#pragma once
// The end-of-game statistics of an X01 game: four tables with the best
// values marked, the game line with its breaks, and the page's three answers.

#include "local_summary_screen.h"
#include "rules/local_game.h"
#include "ui/screen_state.h"

#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>

// One numeric cell: its text and whether it holds its column's best value.
struct SummaryCell {
    QString text;
    bool best = false;
    friend bool operator==(const SummaryCell &, const SummaryCell &) = default;
};

struct SummaryLegCell {
    bool started = false;
    QString text;
    bool won = false; // the darts of a won leg, shown green and bold
    friend bool operator==(const SummaryLegCell &, const SummaryLegCell &) = default;
};

// Declared by its page, which hands it the LocalSummary it was opened with.
class LocalSummaryScreenState : public ScreenState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant summary READ summary WRITE setSummary NOTIFY changed)
    Q_PROPERTY(bool hasWinner READ hasWinner NOTIFY changed)
    Q_PROPERTY(QString headline READ headline NOTIFY changed)
    Q_PROPERTY(QString subtitle READ subtitleText NOTIFY changed)
    Q_PROPERTY(QString gameLine READ gameLine NOTIFY changed)
    Q_PROPERTY(bool allowRematch READ allowRematch NOTIFY changed)

public:
    explicit LocalSummaryScreenState(QObject *parent = nullptr);
    LocalSummaryScreenState(LocalGame game, bool allowRematch, std::optional<QString> subtitle, QObject *parent = nullptr);
    // A LocalSummary; a value of another type changes nothing.
    void setSummary(const QVariant &summary);
    // The LocalSummary last taken; none for a state made in C++.
    QVariant summary() const { return m_summary; }

    const LocalGame &game() const { return m_game; }
    bool hasWinner() const { return m_game.winner().has_value(); }
    QString headline() const;
    const std::optional<QString> &subtitle() const { return m_subtitle; }
    QString subtitleText() const { return m_subtitle.value_or(QString()); }
    QString gameLine() const;
    bool allowRematch() const { return m_allowRematch; }
    QList<int> breaks() const;

    // Per seat: "Ø" then the first 9, 12, 15 and 18 darts.
    QList<QList<SummaryCell>> averageCells() const;
    QList<QList<SummaryCell>> bandCells() const;
    QList<QList<SummaryLegCell>> legCells() const;
    QStringList legNumbers() const;
    QStringList bandNames() const;

    // One of the four tables ("averages", "bands", "highlights", "legs") for
    // the view: {title, columns: [{title, numeric}], rows: [{name, winner,
    // cells: [{text, best, strong, chips, play}]}]}. `play` is 1 for the leg's
    // starter, 0 for the others, and -1 outside the legs table; `chips` lists
    // the highlight labels.
    Q_INVOKABLE QVariantMap table(const QString &section, bool flat) const;

    // "flat" (lower than 500), "wide", "medium" or "list".
    Q_INVOKABLE static QString layoutFor(qreal width, qreal height);

    // Republishes the summary board; the view calls it on every rebuild.
    Q_INVOKABLE void publish();
    // "undo", "rematch" or "done": closes the page with it, once.
    Q_INVOKABLE void answer(const QString &result);

private:
    LocalGame m_game{true, 1, {}, 501}; // no seats until the page hands its game
    bool m_allowRematch = true;
    std::optional<QString> m_subtitle;
    QVariant m_summary;
    bool m_answered = false;
};
