#pragma once
// The result page of a Bob's 27 training: headline, tiles and every round
// played, read from the finished game and the record shown during it.

#include "rules/training_bobs27.h"

#include "screens/training_screen/result_page.h"

#include <QMetaType>
#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <optional>

// What the page is opened with: the finished game and the record.
struct Bobs27Result {
    Bobs27Game game;
    // None for a new record, else the record shown during the training.
    std::optional<int> previousRecord;
    bool newRecord = false;
};
Q_DECLARE_METATYPE(Bobs27Result)

class Bobs27SummaryState : public ResultPage {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString headline READ headline NOTIFY changed)
    Q_PROPERTY(QString subline READ subline NOTIFY changed)
    Q_PROPERTY(bool trophy READ trophy NOTIFY changed)
    Q_PROPERTY(QVariantList tiles READ tiles NOTIFY changed)
    Q_PROPERTY(QVariantList rounds READ rounds NOTIFY changed)
public:
    explicit Bobs27SummaryState(QObject *parent = nullptr);
    // previousRecord is none for a new record, else the record shown during the training.
    Bobs27SummaryState(Bobs27Game game, std::optional<int> previousRecord, bool newRecord, QObject *parent = nullptr);
    static QVariantMap pageProperties(Bobs27Result result) { return {{QStringLiteral("result"), QVariant::fromValue(result)}}; }

    QString title() const { return QStringLiteral("Bob's 27 · Ergebnis"); }
    QString headline() const;
    QString subline() const;
    bool trophy() const { return m_newRecord; }
    QVariantList tiles() const;  // {label, value}
    QVariantList rounds() const; // {label, hits ("2×"), hit, score}

protected:
    void take(const QVariant &result) override;

private:
    Bobs27Game m_game;
    std::optional<int> m_previous;
    bool m_newRecord = false;
};
