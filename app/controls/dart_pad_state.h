#pragma once
// The per-dart entry pad: the darts of the visit in progress and the selected
// multiplier, kept between rebuilds. It ends the visit by itself at once on a
// bust or a checkout, otherwise with the third dart or "OK". A new reset key
// or rest from the screen clears it. Its view is DartPad.qml.

#include "control_item.h"
#include "dart_pad.h"

#include <QList>
#include <QString>
#include <QStringList>

class DartPadState : public ControlItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int rest READ rest WRITE setRest NOTIFY changed)
    Q_PROPERTY(bool doubleOut READ doubleOut WRITE setDoubleOut NOTIFY changed)
    Q_PROPERTY(bool masterOut READ masterOut WRITE setMasterOut NOTIFY changed)
    Q_PROPERTY(bool doubleIn READ doubleIn WRITE setDoubleIn NOTIFY changed)
    Q_PROPERTY(bool locked READ locked WRITE setLocked NOTIFY changed)
    Q_PROPERTY(QString resetKey READ resetKey WRITE setResetKey NOTIFY changed)
    Q_PROPERTY(int multiplier READ multiplier NOTIFY changed)
    Q_PROPERTY(int sum READ sum NOTIFY changed)
    Q_PROPERTY(int dartCount READ dartCount NOTIFY changed)
    Q_PROPERTY(QString restText READ restText NOTIFY changed)
    Q_PROPERTY(QStringList dartSlots READ slotLabels NOTIFY changed)
    Q_PROPERTY(int nextSlot READ nextSlot NOTIFY changed)
    Q_PROPERTY(bool compact READ compact NOTIFY changed)
    Q_PROPERTY(QString bullLabel READ bullLabel NOTIFY changed)
    Q_PROPERTY(bool bullEnabled READ bullEnabled NOTIFY changed)
public:
    explicit DartPadState(QQuickItem *parent = nullptr);

    int rest() const { return m_rest; }
    bool doubleOut() const { return m_doubleOut; }
    bool masterOut() const { return m_masterOut; }
    bool doubleIn() const { return m_doubleIn; }
    bool locked() const { return m_locked; }
    QString resetKey() const { return m_resetKey; }
    // A new rest or reset key belongs to another visit: the darts go.
    void setRest(int rest);
    void setResetKey(const QString &key);
    void setDoubleOut(bool v) { change(m_doubleOut, v); }
    void setMasterOut(bool v) { change(m_masterOut, v); }
    void setDoubleIn(bool v) { change(m_doubleIn, v); }
    void setLocked(bool v) { change(m_locked, v); }

    const QList<PadDart> &darts() const { return m_darts; }
    int multiplier() const { return m_multiplier; }
    int dartCount() const { return int(m_darts.size()); }
    int sum() const { return padScore(m_darts, m_doubleIn); }
    QString restText() const;
    QStringList slotLabels() const; // three slots: a dart's label, or "–"
    int nextSlot() const;           // the slot of the next dart; -1 when none is marked
    bool compact() const { return height() < 400; }
    // A number key's label under a multiplier: "20", "D20", "T20".
    Q_INVOKABLE static QString numberLabel(int number, int multiplier);
    QString bullLabel() const { return m_multiplier == 2 ? QStringLiteral("Bull") : QStringLiteral("25"); }
    bool bullEnabled() const { return m_multiplier != 3; }

    // A number key (0 for a miss, 1 to 20, 25 for the bull).
    Q_INVOKABLE void hit(int number);
    // Backspace: drops a selected multiplier first, then the last dart.
    Q_INVOKABLE void back();
    // "OK": ends the visit with the darts entered so far.
    Q_INVOKABLE void submitNow();
    // A multiplier key; the selected one again goes back to single.
    Q_INVOKABLE void selectMultiplier(int multiplier);

Q_SIGNALS:
    void submit(int total);
    void checkout(int darts);

private:
    void reset();

    int m_rest = 0;
    bool m_doubleOut = true;
    bool m_masterOut = false;
    bool m_doubleIn = false;
    bool m_locked = false;
    QString m_resetKey;
    QList<PadDart> m_darts;
    int m_multiplier = 1;
};
