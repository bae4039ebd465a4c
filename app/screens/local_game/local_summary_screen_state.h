#pragma once
// The end-of-game statistics of an X01 game: four tables with the best
// values marked, the game line with its breaks, and the page's three answers.

#include "rules/local_game.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

#include <QQuickItem>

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

class LocalSummaryScreenState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Die Zusammenfassung entsteht mit ihrem Spiel.")
    Q_PROPERTY(bool hasWinner READ hasWinner CONSTANT)
    Q_PROPERTY(QString headline READ headline CONSTANT)
    Q_PROPERTY(QString subtitle READ subtitleText CONSTANT)
    Q_PROPERTY(QString gameLine READ gameLine CONSTANT)
    Q_PROPERTY(bool allowRematch READ allowRematch CONSTANT)

public:
    LocalSummaryScreenState(LocalGame game, bool allowRematch, std::optional<QString> subtitle, QObject *parent = nullptr);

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

    // The page shows the summary; it owns the state from then on.
    Q_INVOKABLE void attachView(QQuickItem *page);
    // Republishes the summary board; the view calls it on every rebuild.
    Q_INVOKABLE void publish();
    // "undo", "rematch" or "done": closes the page with it.
    Q_INVOKABLE void answer(const QString &result);
    // How the page closes; the default pops it from the app's navigator.
    std::function<void(QString)> close;

private:
    LocalGame m_game;
    bool m_allowRematch;
    std::optional<QString> m_subtitle;
    QPointer<QQuickItem> m_page;
    bool m_answered = false;
};
