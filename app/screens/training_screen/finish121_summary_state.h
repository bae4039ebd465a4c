#pragma once
// The result page of a 121 training: headline, tiles and the closed attempts,
// read from the finished game and the record it was played against.

#include "rules/training_finish121.h"

#include "screens/training_screen/result_page.h"

#include <QMetaType>
#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <optional>

// What the page is opened with: the finished game and the record.
struct Finish121Result {
    Finish121Game game;
    // None for a new record, else the record at the start.
    std::optional<int> previousRecord;
    bool newRecord = false;
};
Q_DECLARE_METATYPE(Finish121Result)

class Finish121SummaryState : public ResultPage {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString headline READ headline NOTIFY changed)
    Q_PROPERTY(QString subline READ subline NOTIFY changed)
    Q_PROPERTY(bool trophy READ trophy NOTIFY changed)
    Q_PROPERTY(QVariantList tiles READ tiles NOTIFY changed)
    Q_PROPERTY(QVariantList attempts READ attempts NOTIFY changed)
public:
    explicit Finish121SummaryState(QObject *parent = nullptr);
    // previousRecord is none for a new record, else the record at the start.
    Finish121SummaryState(Finish121Game game, std::optional<int> previousRecord, bool newRecord,
                          QObject *parent = nullptr);
    static QVariantMap pageProperties(Finish121Result result) {
        return {{QStringLiteral("result"), QVariant::fromValue(result)}};
    }

    QString title() const { return QStringLiteral("121 · Ergebnis"); }
    QString headline() const;
    QString subline() const;
    bool trophy() const { return m_newRecord; }
    // {label, value} for each tile.
    QVariantList tiles() const;
    // {text, checked} for each closed attempt, oldest first.
    QVariantList attempts() const;

protected:
    void take(const QVariant &result) override;

private:
    Finish121Game m_game;
    std::optional<int> m_previous;
    bool m_newRecord = false;
};
