#pragma once
// The result page of a 121 training: headline, tiles and the closed attempts,
// read from the finished game and the record it was played against.

#include "rules/training_finish121.h"

#include "screens/training_screen/result_page.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>

class Finish121SummaryState : public ResultPage {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Die 121-Auswertung entsteht beim Ende des Trainings.")
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString headline READ headline CONSTANT)
    Q_PROPERTY(QString subline READ subline CONSTANT)
    Q_PROPERTY(bool trophy READ trophy CONSTANT)
    Q_PROPERTY(QVariantList tiles READ tiles CONSTANT)
    Q_PROPERTY(QVariantList attempts READ attempts CONSTANT)
public:
    // previousRecord is none for a new record, else the record at the start.
    Finish121SummaryState(Finish121Game game, std::optional<int> previousRecord, bool newRecord,
                          QObject *parent = nullptr);

    QString title() const { return QStringLiteral("121 · Ergebnis"); }
    QString headline() const;
    QString subline() const;
    bool trophy() const { return m_newRecord; }
    // {label, value} for each tile.
    QVariantList tiles() const;
    // {text, checked} for each closed attempt, oldest first.
    QVariantList attempts() const;

private:
    Finish121Game m_game;
    std::optional<int> m_previous;
    bool m_newRecord;
};
