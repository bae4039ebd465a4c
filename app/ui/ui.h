#pragma once
// `Ui`: small helpers for the views (layout rules, rest colours, key hints).

#include <QColor>
#include <QFont>
#include <algorithm>
#include <QObject>
#include <QQuickItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "layout_rules.h"

// Helpers for the views.
class Ui : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // Qt.TabFocus, for the bars' buttons. Any Qt.* value read in QML first
    // has the engine build its table of every enum of the Qt namespace, a
    // fifth of the making of the start screen, which needs no other; read
    // here it is one property.
    Q_PROPERTY(Qt::FocusPolicy tabFocus READ tabFocus CONSTANT)
public:
    explicit Ui(QObject *parent = nullptr) : QObject(parent) {}
    Qt::FocusPolicy tabFocus() const { return Qt::TabFocus; }
    Q_INVOKABLE static bool setupFlat(qreal width, qreal height) { return ::setupFlat(QSizeF(width, height)); }
    Q_INVOKABLE static bool flatLandscape(qreal width, qreal height) { return ::flatLandscape(QSizeF(width, height)); }
    // 0 for the standard top-bar height.
    Q_INVOKABLE static qreal scorerToolbarHeight(qreal width, qreal height);
    Q_INVOKABLE static qreal portraitPadHeight(qreal width, qreal height) {
        return ::portraitPadHeight(QSizeF(width, height));
    }
    Q_INVOKABLE static qreal scorerPadWidth(qreal width, qreal height) { return ::scorerPadWidth(QSizeF(width, height)); }
    // mark: "none", "finish" or "bogey".
    Q_INVOKABLE static QColor restColor(const QString &mark, const QColor &base, bool won);
    // The application's font at `weight` (held between 1 and 1000), as a
    // plain Text shows it.
    static QFont appFont(int weight);
    // The size a Text with fontSizeMode Fit takes: the largest at most
    // `pixelSize` (and at least `minimum`) at which `text` in the app's font
    // and `weight` fits `width` × `height`. Measured, not laid out again and
    // again: a tile whose value changes with every turn lays out once.
    Q_INVOKABLE static int fittingPixelSize(const QString &text, int pixelSize, int weight, qreal width, qreal height,
                                            int minimum);
    // A button label with its key hint on desktop platforms: "Ja" + " (Enter)".
    Q_INVOKABLE static QString withHint(const QString &label, const QString &key);
    // Enter or the keypad's Enter.
    Q_INVOKABLE static bool isEnter(int key, int modifiers);
    Q_INVOKABLE static QString statusLabel(const QString &status);
    // Gives a page's key handler the keys, unless a dialog is open: a page that
    // comes to rest under a dialog (its slide ended, a page above it closed)
    // must not take the keys the dialog is answered with. The dialog hands
    // them back when it closes. From now on the handler hears every key typed
    // on its page, whatever control was clicked last (KeyHold::makeHome).
    Q_INVOKABLE static void takeKeys(QQuickItem *item);
    // The mouse leaves everything under a dialog that opens (`popup`, an
    // AppDialog): Qt keeps the items under it hovered, and the button that
    // opened it could stay so after the dialog closed, its tooltip over the page.
    Q_INVOKABLE static void leaveHoverUnder(QObject *popup);
    Q_INVOKABLE static QString upper(const QString &text) { return text.toUpper(); }
    // A server's text cut for showing, where the whole text is also the value
    // a tap picks (see shownText).
    Q_INVOKABLE static QString shown(const QString &text);
    Q_INVOKABLE static QColor alpha(const QColor &color, qreal opacity) {
        QColor c = color;
        c.setAlphaF(float(opacity));
        return c;
    }
    // What `color` at `opacity` shows over an opaque `backdrop`, as one opaque
    // colour: the same pixels, but a fill the renderer need not blend.
    Q_INVOKABLE static QColor over(const QColor &color, qreal opacity, const QColor &backdrop) {
        const float a = std::clamp(float(opacity) * color.alphaF(), 0.0f, 1.0f);
        const auto mix = [a](float top, float bottom) { return top * a + bottom * (1 - a); };
        return QColor::fromRgbF(mix(color.redF(), backdrop.redF()), mix(color.greenF(), backdrop.greenF()),
                                mix(color.blueF(), backdrop.blueF()));
    }
};
