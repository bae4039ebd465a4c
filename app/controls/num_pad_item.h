#pragma once
// The on-screen keypad of the training games: a display with the typed
// points (or a hint), an optional "Rest" button, the keys 0 to 9, backspace
// and "OK", an optional wide extra button, and a long press on 1, 2 and 3
// for a checkout. It keeps nothing. Its view is NumPad.qml.

#include "control_item.h"

#include <QString>
#include <QVariant>
#include <optional>

struct NumPadSizes {
    qreal display = 40; // D = clamp(0.14 H, 40, 76)
    qreal extra = 0;    // E = clamp(0.12 H, 40, 68) with an extra button, else 0
    qreal keyFont = 18; // F = clamp((H − D − E − 16) / 4 × 0.42, 18, 40)
};

// Why a checkout of the whole rest with `darts` darts under double out cannot
// be booked ("170 geht nicht mit 2 Darts"), or nothing when it can: what the
// finish training's long press and finish keys check before they book.
std::optional<QString> checkoutRefusal(int rest, int darts);

class NumPadItem : public ControlItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY changed)
    Q_PROPERTY(QString hint READ hint WRITE setHint NOTIFY changed)
    Q_PROPERTY(QString extraLabel READ extraLabel WRITE setExtraLabel NOTIFY changed)
    Q_PROPERTY(QString extraIcon READ extraIcon WRITE setExtraIcon NOTIFY changed)
    Q_PROPERTY(bool hasRest READ hasRest WRITE setHasRest NOTIFY changed)
    Q_PROPERTY(bool hasCheckout READ hasCheckout WRITE setHasCheckout NOTIFY changed)
    Q_PROPERTY(QVariant checkoutMinDarts READ checkoutMinDartsValue WRITE setCheckoutMinDartsValue NOTIFY changed)
    Q_PROPERTY(qreal displayHeight READ displayHeight NOTIFY changed)
    Q_PROPERTY(qreal extraHeight READ extraHeight NOTIFY changed)
    Q_PROPERTY(qreal keyFont READ keyFont NOTIFY changed)
    Q_PROPERTY(qreal restLabelSize READ restLabelSize NOTIFY changed)
    Q_PROPERTY(qreal extraLabelSize READ extraLabelSize NOTIFY changed)
    Q_PROPERTY(bool backspaceEnabled READ backspaceEnabled NOTIFY changed)
    Q_PROPERTY(QString extraGlyph READ extraGlyph NOTIFY changed)
    Q_PROPERTY(QList<int> longPressKeys READ longPressKeys NOTIFY changed)
public:
    explicit NumPadItem(QQuickItem *parent = nullptr);

    static NumPadSizes sizesFor(qreal height, bool hasExtra);

    QString text() const { return m_text; }
    QString hint() const { return m_hint; }
    QString extraLabel() const { return m_extraLabel; }
    QString extraIcon() const { return m_extraIcon; }
    bool hasRest() const { return m_hasRest; }
    bool hasCheckout() const { return m_hasCheckout; }
    std::optional<int> checkoutMinDarts() const { return m_minDarts; }
    QVariant checkoutMinDartsValue() const;
    void setText(const QString &v) { change(m_text, v); }
    void setHint(const QString &v) { change(m_hint, v); }
    void setExtraLabel(const QString &v) { change(m_extraLabel, v); }
    void setExtraIcon(const QString &v) { change(m_extraIcon, v); }
    void setHasRest(bool v) { change(m_hasRest, v); }
    void setHasCheckout(bool v) { change(m_hasCheckout, v); }
    void setCheckoutMinDarts(std::optional<int> v) { change(m_minDarts, v); }
    void setCheckoutMinDartsValue(const QVariant &v);

    bool hasExtra() const { return !m_extraLabel.isEmpty(); }
    NumPadSizes sizes() const { return sizesFor(height(), hasExtra()); }
    qreal displayHeight() const { return sizes().display; }
    qreal extraHeight() const { return sizes().extra; }
    qreal keyFont() const { return sizes().keyFont; }
    qreal restLabelSize() const { return std::clamp(0.8 * keyFont(), 18.0, 28.0); }
    qreal extraLabelSize() const { return std::clamp(0.6 * keyFont(), 14.0, 22.0); }
    bool backspaceEnabled() const { return !m_text.isEmpty(); }
    QString extraGlyph() const { return m_extraIcon.isEmpty() ? QStringLiteral("cross") : m_extraIcon; }

    // A long press exists only with a checkout action and a minimum, on the
    // keys 1 to 3 from that minimum on.
    bool offersLongPress(int key) const;
    QList<int> longPressKeys() const; // outlined green

    // A key of the block: a digit, "back" or "ok".
    Q_INVOKABLE void tapKey(const QString &key);
    Q_INVOKABLE void tapExtra();
    Q_INVOKABLE void tapRest();
    Q_INVOKABLE void longPress(int key);

Q_SIGNALS:
    void digit(const QString &digit);
    void backspace();
    void ok();
    void extra();
    void checkout(int darts);
    void rest();

private:
    QString m_text;
    QString m_hint;
    QString m_extraLabel;
    QString m_extraIcon;
    bool m_hasRest = false;
    bool m_hasCheckout = false;
    std::optional<int> m_minDarts;
};
