#pragma once
// The result page of a Half-It game: the winner or the tie, and the score
// sheet of every player (each turn, the running totals, the final scores and
// the halved turns), with the sizes that make its 13 rows fit.

#include "rules/halfit.h"

#include "screens/training_screen/result_page.h"

#include <QMetaType>
#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// What the page is opened with: the finished game.
struct HalfItResult {
    HalfItGame game{QStringList()};
};
Q_DECLARE_METATYPE(HalfItResult)

class HalfItSummaryState : public ResultPage {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString headline READ headline NOTIFY changed)
    Q_PROPERTY(QString subline READ subline NOTIFY changed)
    Q_PROPERTY(QStringList names READ names NOTIFY changed)
    Q_PROPERTY(QVariantList winners READ winnerFlags NOTIFY changed)
    Q_PROPERTY(int start READ start NOTIFY changed)
    Q_PROPERTY(QVariantList rounds READ rounds NOTIFY changed)
    Q_PROPERTY(QStringList finals READ finals NOTIFY changed)
    Q_PROPERTY(QStringList halved READ halved NOTIFY changed)
public:
    explicit HalfItSummaryState(QObject *parent = nullptr);
    explicit HalfItSummaryState(HalfItGame game, QObject *parent = nullptr);
    static QVariantMap pageProperties(HalfItGame game) {
        return {{QStringLiteral("result"), QVariant::fromValue(HalfItResult{std::move(game)})}};
    }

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

protected:
    void take(const QVariant &result) override;

private:
    HalfItGame m_game{QStringList()};
};
