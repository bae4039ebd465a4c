/*
 * Presents the Session's settings to QML as properties and takes changes back through invokable
 * methods. The values are computed on reading, so bindings refresh only when the shared changed
 * signal is emitted. Only the two flags that pick the opening tab are stored in the object itself.
 */
#pragma once
// The settings of this device and the scorer's key bindings. Every control
// calls a Session setter at once; there is nothing to save.

#include "ui/screen_state.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

// "0,35 s", "0,80 s", "1,40 s", "2 s".
QString botDelayText(int milliseconds);

// A new setting needs a getter, a property notified by changed and an invokable setter. The
// setting properties have no WRITE, so QML cannot assign them and has to call the setters.
class SettingsScreenState : public ScreenState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool openPaletteTab MEMBER m_openPaletteTab NOTIFY changed)
    Q_PROPERTY(bool openInputTab MEMBER m_openInputTab NOTIFY changed)
    Q_PROPERTY(QVariantList tabs READ tabs NOTIFY changed)
    Q_PROPERTY(int initialTab READ initialTab NOTIFY changed)
    Q_PROPERTY(bool desktop READ desktop CONSTANT)
    Q_PROPERTY(QStringList venues READ venues NOTIFY changed)
    Q_PROPERTY(QString activeVenue READ activeVenue NOTIFY changed)
    Q_PROPERTY(int board READ board NOTIFY changed)
    Q_PROPERTY(int boardCount READ boardCount NOTIFY changed)
    Q_PROPERTY(QString palette READ palette NOTIFY changed)
    Q_PROPERTY(QString inputMode READ inputMode NOTIFY changed)
    Q_PROPERTY(QString inputExample READ inputExample NOTIFY changed)
    Q_PROPERTY(bool showPad READ showPad NOTIFY changed)
    Q_PROPERTY(bool minusUndo READ minusUndo NOTIFY changed)
    Q_PROPERTY(bool showCheckout READ showCheckout NOTIFY changed)
    Q_PROPERTY(bool caller READ caller NOTIFY changed)
    Q_PROPERTY(QString quickMode READ quickMode NOTIFY changed)
    Q_PROPERTY(QString quickText READ quickText NOTIFY changed)
    Q_PROPERTY(QVariantList quickScores READ quickScores NOTIFY changed)
    Q_PROPERTY(QVariantList actionRows READ actionRows NOTIFY changed)
    Q_PROPERTY(QVariantList scoreKeyRows READ scoreKeyRows NOTIFY changed)
    Q_PROPERTY(QString botSpeed READ botSpeed NOTIFY changed)
    Q_PROPERTY(QString botDelay READ botDelay NOTIFY changed)
public:
    using ScreenState::ScreenState;

    // Each tab: key ("device", "palette", "input", "quick", "keys", "bot"), label, icon.
    QVariantList tabs() const;
    // The position in tabs() to open first; it depends on the login as well as on the two flags.
    int initialTab() const;
    bool desktop() const;
    QStringList venues() const;
    QString activeVenue() const;
    int board() const; // 0: none
    // Never below board(), even when the club reports fewer boards; 0 without a session.
    int boardCount() const;
    QString palette() const;
    QString inputMode() const;
    // Follows inputMode(), as quickText() follows quickMode(): the texts change with the mode and
    // are not stored.
    QString inputExample() const;
    bool showPad() const;
    bool minusUndo() const;
    bool showCheckout() const;
    bool caller() const;
    QString quickMode() const;
    QString quickText() const;
    QVariantList quickScores() const;
    // Each row: action (name), label, description, key (its name).
    QVariantList actionRows() const;
    // Each row: keyId (number), key (its name), score.
    QVariantList scoreKeyRows() const;
    QString botSpeed() const;
    // The pause as display text, already formatted by botDelayText(); botSpeed() is the raw value
    // to compare with.
    QString botDelay() const;

    // Also drops the chosen board when its number is higher than the new venue's board count.
    Q_INVOKABLE void chooseVenue(const QString &venue);
    // 0: "kein Board".
    Q_INVOKABLE void chooseBoard(int board);
    Q_INVOKABLE void setPalette(const QString &palette);
    Q_INVOKABLE void setInputMode(const QString &mode);
    Q_INVOKABLE void setShowPad(bool on);
    Q_INVOKABLE void setMinusUndo(bool on);
    Q_INVOKABLE void setShowCheckout(bool on);
    Q_INVOKABLE void setCaller(bool on);
    Q_INVOKABLE void setQuickMode(const QString &mode);
    // Does nothing unless quickMode() is "custom" and the index lies within quickScores().
    Q_INVOKABLE void editQuickScore(int index);
    Q_INVOKABLE void resetQuickScores();
    // Expects the "action" value of a row from actionRows(), not its label.
    Q_INVOKABLE void captureAction(const QString &action);
    Q_INVOKABLE void resetKeys();
    // A key id, or null for a new binding.
    Q_INVOKABLE void editScoreKey(const QVariant &keyId);
    // Expects the "keyId" number of a row from scoreKeyRows(), not the key's name.
    Q_INVOKABLE void removeScoreKey(double keyId);
    Q_INVOKABLE void setBotSpeed(const QString &speed);

    // The coroutines behind chooseVenue(), editQuickScore() and captureAction(). The invokable
    // methods detach them, while C++ callers can await them to know when the change is through.
    // Their strings are passed by value because the coroutine outlives the call.
    QCoro::Task<> venueChosen(QString venue);
    QCoro::Task<> quickScoreEdited(int index);
    QCoro::Task<> actionCaptured(QString action);

private:
    bool loggedIn() const;
    // Both flags are written straight through their MEMBER properties, which emit changed when the
    // value differs, so initialTab is read again.
    bool m_openPaletteTab = false;
    bool m_openInputTab = false;
};
