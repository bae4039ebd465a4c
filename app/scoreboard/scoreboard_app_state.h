#pragma once
// The state of the scoreboard app: the board it shows (none: the idle logo)
// and the palette of its theme. Each board JSON replaces the whole board; a
// text that is not board JSON changes nothing and is logged.

#include "board_state.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

class ScoreboardAppState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Der Zustand entsteht mit der Anzeige.")
    // A BoardState, or null for the idle logo.
    Q_PROPERTY(QVariant board READ board NOTIFY changed)
    Q_PROPERTY(bool idle READ idle NOTIFY changed)
    Q_PROPERTY(QString palette READ palette NOTIFY changed)
public:
    explicit ScoreboardAppState(QObject *parent = nullptr) : QObject(parent) {}

    QVariant board() const { return m_board ? m_board->toVariant() : QVariant(); }
    bool idle() const { return !m_board; }
    const std::optional<BoardState> &shown() const { return m_board; }
    QString palette() const { return m_palette; }

    // One board JSON text, or none for the idle logo. The refusal when the
    // text is no board JSON; the board and the palette then stay.
    std::optional<QString> apply(const std::optional<QString> &json);

Q_SIGNALS:
    void changed();

private:
    std::optional<BoardState> m_board;
    QString m_palette = QStringLiteral("blue");
};
