#pragma once
// The result page of a Bob's 27 training: headline, tiles and every round
// played, read from the finished game and the record shown during it.

#include "rules/training_bobs27.h"

#include "screens/training_screen/result_page.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>

class Bobs27SummaryState : public ResultPage {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Die Auswertung von Bob's 27 entsteht beim Ende des Trainings.")
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString headline READ headline CONSTANT)
    Q_PROPERTY(QString subline READ subline CONSTANT)
    Q_PROPERTY(bool trophy READ trophy CONSTANT)
    Q_PROPERTY(QVariantList tiles READ tiles CONSTANT)
    Q_PROPERTY(QVariantList rounds READ rounds CONSTANT)
public:
    // previousRecord is none for a new record, else the record shown during the training.
    Bobs27SummaryState(Bobs27Game game, std::optional<int> previousRecord, bool newRecord, QObject *parent = nullptr);

    QString title() const { return QStringLiteral("Bob's 27 · Ergebnis"); }
    QString headline() const;
    QString subline() const;
    bool trophy() const { return m_newRecord; }
    QVariantList tiles() const;  // {label, value}
    QVariantList rounds() const; // {label, hits ("2×"), hit, score}

private:
    Bobs27Game m_game;
    std::optional<int> m_previous;
    bool m_newRecord;
};
