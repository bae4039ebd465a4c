#pragma once
// The result page of a Half-It game: the winner or the tie, and the score
// sheet of every player (each turn, the running totals, the final scores and
// the halved turns), with the sizes that make its 13 rows fit.

#include "rules/halfit.h"

#include "screens/training_screen/result_page.h"

#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class HalfItSummaryState : public ResultPage {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Die Auswertung entsteht beim Ende des Spiels.")
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString headline READ headline CONSTANT)
    Q_PROPERTY(QString subline READ subline CONSTANT)
    Q_PROPERTY(QStringList names READ names CONSTANT)
    Q_PROPERTY(QVariantList winners READ winnerFlags CONSTANT)
    Q_PROPERTY(int start READ start CONSTANT)
    Q_PROPERTY(QVariantList rounds READ rounds CONSTANT)
    Q_PROPERTY(QStringList finals READ finals CONSTANT)
    Q_PROPERTY(QStringList halved READ halved CONSTANT)
public:
    explicit HalfItSummaryState(HalfItGame game, QObject *parent = nullptr);

    QString title() const { return QStringLiteral("Half-It · Ergebnis"); }
    QString headline() const;
    QString subline() const;
    QStringList names() const { return m_game.players; }
    QVariantList winnerFlags() const; // one bool per seat
    int start() const { return m_game.start; }
    // One row per target: {label, cells: [{points ("+15" or "½"), total, halved}]}.
    QVariantList rounds() const;
    QStringList finals() const;
    QStringList halved() const; // "3×"

    // The head beside the sheet in a wide landscape body.
    Q_INVOKABLE static bool sideBySide(qreal width, qreal height) { return width > height && width >= 600; }
    // {rowHeight, fontSize, labelWidth, columnWidth, width, finalFontSize} of the sheet in this space.
    Q_INVOKABLE QVariantMap sheetSizes(qreal width, qreal height) const;

private:
    HalfItGame m_game;
};
