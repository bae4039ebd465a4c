#pragma once
// What the training screens share: the typed digits, the keys, taking the
// last input back, the guard against leaving a running game, and what the
// answer of the result page does (take back, start anew, or leave every page
// down to the first one).

#include "controls/kb_shortcut.h"
#include "core/hotkeys.h"
#include "scoreboard/game_display.h"
#include "screens/game_layout/score_entry.h"
#include "ui/screen_state.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

// Every change republishes the screen's board state; it is withdrawn when
// the page is popped and when the state goes.
class TrainingInput : public ScreenState, public GameDisplay {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString typed READ typed NOTIFY changed)
    Q_PROPERTY(bool finished READ isFinished NOTIFY changed)
    Q_PROPERTY(bool hasEntries READ hasEntries NOTIFY changed)
    Q_PROPERTY(QString undoTooltip READ undoTooltip NOTIFY changed)
    Q_PROPERTY(QString undoKeyName READ undoKeyName NOTIFY changed)
    Q_PROPERTY(QVariantList shortcuts READ shortcutValues NOTIFY changed)
public:
    explicit TrainingInput(QObject *parent = nullptr);

    virtual QString title() const = 0;
    virtual BoardState boardState() const = 0;
    virtual bool isFinished() const = 0;
    virtual bool hasEntries() const = 0;
    QString typed() const { return m_typed.text(); }
    // The undo button's tooltip: its label and the bound key's hint.
    virtual QString undoTooltip() const;
    QString undoKeyName() const;
    // The keyboard area's shortcut bar.
    virtual QList<KbShortcut> shortcuts() const = 0;
    QVariantList shortcutValues() const;

    // Appends a digit ("0".."9") while the game runs and fewer than three are typed.
    Q_INVOKABLE virtual void tap(const QString &digit);
    Q_INVOKABLE void back();
    Q_INVOKABLE void undoRound();
    // A key press (not a release): whether it was handled. Key repeats never are.
    bool onKey(KeyId key, bool autoRepeat = false);
    Q_INVOKABLE bool onKey(const QVariant &key, bool autoRepeat);
    Q_INVOKABLE virtual void submitInput() {}
    // The user tries to leave the page: a finished game closes it at once,
    // a running one only after the confirmation.
    Q_INVOKABLE void leave();

protected:
    // Subclasses that start work of their own call this first.
    void started() override;
    virtual void undoEntry() = 0;
    // A bound scorer action other than undo: whether the screen took it.
    virtual bool onAction(ScorerAction action) {
        Q_UNUSED(action);
        return false;
    }
    // Whether keys bound to a score are this screen's.
    virtual bool takesScoreKeys() const { return true; }
    virtual void enterScore(int score) { Q_UNUSED(score); }

    // "Rückgängig" on the undo key, dimmed while there is nothing to take back.
    KbShortcut undoShortcut() const;
    KeyId undoKeyId() const;
    // The page is still shown and has not been left (a popped page may
    // still be on screen while it slides out).
    bool onPage() const { return shown() && !leftPage(); }
    void clearTyped();
    // The digits typed, read as a number; nothing typed counts as 0.
    int typedNumber() const { return m_typed.number(); }
    bool typedEmpty() const { return m_typed.isEmpty(); }
    // Opens the result page with its properties and acts on its answer:
    // "undo" takes the last input back, `restartWord` replaces this page by
    // a new one of `restartPage`, anything else (none too) closes every page
    // above the first.
    QCoro::Task<> showResult(QString page, QVariantMap properties, QString restartWord, QString restartPage,
                             QVariantMap restartProperties);

private:
    void publish();
    QCoro::Task<> confirmLeave();
    TypedScore m_typed;
};
