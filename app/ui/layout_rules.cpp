/*
 * Turns window and body sizes into layout choices, and finds the window that an object belongs to.
 * The overloads for a context object go through windowSize() to the ones for a plain size, so both
 * share one set of thresholds. Nothing is cached, so a caller has to ask again after a resize.
 */
#include "layout_rules.h"

#include "theme.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <algorithm>

bool setupFlat(QSizeF window) { return window.height() < 500; }

bool flatLandscape(QSizeF window) { return setupFlat(window) && window.width() > window.height(); }

std::optional<qreal> scorerToolbarHeight(QSizeF window) {
    if (window.height() < 500) return 44.0;
    return std::nullopt;
}

qreal portraitPadHeight(QSizeF constraints) {
    const qreal h = constraints.height();
    // A body of 400 x 800 gets 0.56 * 800 = 448. At 400 x 500 the share of 280 is raised to 420,
    // then the last line cuts it to 500 - 230 = 270.
    const qreal pad = constraints.width() >= 600 ? std::clamp(0.36 * h, 340.0, 460.0) : std::clamp(0.56 * h, 420.0, 620.0);
    // At least 230 px stay for the score display; a lower body gets no pad height at all.
    return std::clamp(pad, 0.0, std::max(0.0, h - 230.0));
}

qreal scorerPadWidth(QSizeF constraints) {
    const qreal w = constraints.width();
    if (constraints.height() >= 480) return std::clamp(0.36 * w, 320.0, 460.0);
    return std::clamp(0.52 * w, 340.0, 520.0);
}

QColor restColor(RestMark mark, const QColor &base, bool won) {
    if (won || mark == RestMark::Finish) return QColor::fromRgba(kBrandGreen);
    if (mark == RestMark::Bogey) return QColor::fromRgba(kBogeyRed);
    return base;
}

QString wordmarkAsset(bool darkTheme) {
    return darkTheme ? QStringLiteral("assets/wordmark.png") : QStringLiteral("assets/wordmark-light.png");
}

QQuickWindow *windowOf(const QObject *context) {
    for (const QObject *o = context; o; o = o->parent()) {
        if (auto *item = qobject_cast<const QQuickItem *>(o)) {
            if (item->window()) return item->window();
        }
        // Reached for a window, or an item not yet in one; the search then goes on through the
        // object parents.
        if (auto *w = qobject_cast<QQuickWindow *>(const_cast<QObject *>(o))) return w;
    }
    // A state object of a view: the app's window.
    for (QWindow *w : QGuiApplication::topLevelWindows())
        if (auto *qw = qobject_cast<QQuickWindow *>(w); qw && qw->isVisible()) return qw;
    return nullptr;
}

QSizeF windowSize(const QObject *context) {
    QQuickWindow *w = windowOf(context);
    return w ? QSizeF(w->size()) : QSizeF();
}

// Without a window the size is -1 x -1, which counts as flat but not as landscape.
bool setupFlat(const QObject *context) { return setupFlat(windowSize(context)); }
bool flatLandscape(const QObject *context) { return flatLandscape(windowSize(context)); }
