#pragma once
// What ScoreboardView.qml shows of one board: which page, and the board's
// values in the form the views bind to. The view takes no input; it changes
// only with a new board.

#include "board_state.h"

#include <QObject>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class ScoreboardViewState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // A BoardState (BoardState::toVariant).
    Q_PROPERTY(QVariant board READ board WRITE setBoard NOTIFY changed)
    // "summary", "waiting" or "live".
    Q_PROPERTY(QString page READ page NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString info READ info NOTIFY changed)
    Q_PROPERTY(QString footer READ footer NOTIFY changed)
    Q_PROPERTY(bool hasFooter READ hasFooter NOTIFY changed)
    Q_PROPERTY(bool footerHighlight READ footerHighlight NOTIFY changed)
    // One map per side: name, score, caption, active, won, legs, legsToWin
    // (0 without circles), stats ([{label, value}]), mark ("none", …).
    Q_PROPERTY(QVariantList sides READ sides NOTIFY changed)
    Q_PROPERTY(int sideCount READ sideCount NOTIFY changed)
    // Two sides, both with a history: the two-sided board in landscape.
    Q_PROPERTY(bool twoSided READ twoSided NOTIFY changed)
    Q_PROPERTY(int kbLegsToWin READ kbLegsToWin NOTIFY changed)
    Q_PROPERTY(QString kbTitle READ kbTitle NOTIFY changed)
    // The waiting page.
    Q_PROPERTY(QString message READ message NOTIFY changed)
    Q_PROPERTY(QString hint READ hint NOTIFY changed)
    Q_PROPERTY(bool dots READ dots NOTIFY changed)
    Q_PROPERTY(int boardNumber READ boardNumber NOTIFY changed) // -1 without one
    Q_PROPERTY(QStringList matchup READ matchup NOTIFY changed) // exactly two names, else empty
    // The summary page.
    Q_PROPERTY(QString headline READ headline NOTIFY changed)
    Q_PROPERTY(QString subline READ subline NOTIFY changed)
    Q_PROPERTY(QStringList columns READ columns NOTIFY changed)
    // One map per row: name, winner, cells ([{text, best}]).
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    // One map per won leg: leg, winner, detail, isBreak.
    Q_PROPERTY(QVariantList legs READ legs NOTIFY changed)
public:
    explicit ScoreboardViewState(QObject *parent = nullptr) : QObject(parent) {}

    QVariant board() const { return m_variant; }
    void setBoard(const QVariant &board);
    const BoardState &state() const { return m_board; }

    QString page() const;
    QString title() const { return m_board.title; }
    QString info() const { return m_board.info.value_or(QString()); }
    QString footer() const { return m_board.footer.value_or(QString()); }
    bool hasFooter() const { return m_board.footer.has_value(); }
    bool footerHighlight() const { return m_board.footerHighlight; }
    QVariantList sides() const;
    int sideCount() const { return int(m_board.sides.size()); }
    bool twoSided() const;
    int kbLegsToWin() const;
    QString kbTitle() const;
    QString message() const { return m_board.message.value_or(QString()); }
    QString hint() const { return m_board.hint.value_or(QString()); }
    bool dots() const { return m_board.dots; }
    int boardNumber() const { return m_board.board.value_or(-1); }
    QStringList matchup() const;
    QString headline() const;
    QString subline() const;
    QStringList columns() const;
    QVariantList rows() const;
    QVariantList legs() const;

    // The one scale of a page: min(width, height) / 1080, within 0.3 … 3.0.
    Q_INVOKABLE static qreal scaleFor(qreal width, qreal height);
    // Cards per row of the grid for more than two sides in landscape.
    Q_INVOKABLE static int gridColumns(int sides) { return sides > 4 ? 3 : 2; }

Q_SIGNALS:
    void changed();

private:
    QVariant m_variant;
    BoardState m_board;
};
