/*
 * Turns the plain numbers and strings the views pass into typed calls, and moves keyboard focus
 * and hover out of the way of dialogs. The layout and colour helpers hand over to the free
 * functions of the same name, so the rules themselves stay there. Text fitting measures with the
 * font appFont builds, and the methods keep no state between calls.
 */
#include "ui.h"

#include "dialogs.h"
#include "key_hold.h"
#include "shown_text.h"

#include "core/app_paths.h"
#include "core/hotkeys.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHoverEvent>
#include <QQuickWindow>
#include <algorithm>

QString Ui::shown(const QString &text) { return shownText(text); }

qreal Ui::scorerToolbarHeight(qreal width, qreal height) {
    return ::scorerToolbarHeight(QSizeF(width, height)).value_or(0.0);
}

QFont Ui::appFont(int weight) {
    QFont font = QGuiApplication::font();
    // QFont takes weights from 1 to 1000, so 0 becomes 1 and 1200 becomes 1000.
    font.setWeight(QFont::Weight(std::clamp(weight, 1, 1000)));
    return font;
}

int Ui::fittingPixelSize(const QString &text, int pixelSize, int weight, qreal width, qreal height, int minimum) {
    minimum = std::max(1, minimum);
    pixelSize = std::max(minimum, pixelSize);
    // Nothing to measure, or no room yet: the wanted size stands. Written as !(width > 0) so that
    // NaN ends here too.
    if (text.isEmpty() || !(width > 0) || !(height > 0)) return pixelSize;
    QFont font = appFont(weight);
    qreal advance = 0, lineHeight = 0;
    const auto fits = [&](int size) {
        font.setPixelSize(size);
        const QFontMetricsF metrics(font);
        advance = metrics.horizontalAdvance(text);
        lineHeight = metrics.height();
        return advance <= width && lineHeight <= height;
    };
    if (fits(pixelSize)) return pixelSize;
    int low = minimum, high = pixelSize - 1; // the answer lies in [low, high]; low when nothing fits
    // Width and height grow about in step with the size: the size at which
    // they would just fit is the answer or next to it, so that a value which
    // does not fit costs two or three measurements, not a search of them all.
    const qreal scale = std::min(advance > 0 ? width / advance : qreal(1), lineHeight > 0 ? height / lineHeight : qreal(1));
    const int guess = std::clamp(int(std::floor(pixelSize * scale)), low, high);
    if (fits(guess)) {
        if (guess == high || !fits(guess + 1)) return guess;
        low = guess + 1;
    } else {
        // When the guess is already the minimum, low and high meet, the loop is skipped and the
        // minimum is returned although it does not fit.
        high = std::max(low, guess - 1);
    }
    while (low < high) {
        // Rounded up so that low = middle always advances: with 10 and 11 left, rounding down
        // would try 10 for ever.
        const int middle = (low + high + 1) / 2;
        if (fits(middle))
            low = middle;
        else
            high = middle - 1;
    }
    return low;
}

QColor Ui::restColor(const QString &mark, const QColor &base, bool won) {
    const RestMark m = mark == QLatin1String("finish")  ? RestMark::Finish
                       : mark == QLatin1String("bogey") ? RestMark::Bogey
                                                        : RestMark::None;
    return ::restColor(m, base, won);
}

QString Ui::withHint(const QString &label, const QString &key) {
    if (!isDesktopPlatform()) return label;
    return label + QStringLiteral(" (") + key + QLatin1Char(')');
}

void Ui::takeKeys(QQuickItem *item) {
    if (!item) return;
    // Done even under an open dialog; only the focus itself has to wait.
    KeyHold::makeHome(item);
    if (openDialogCount() == 0) item->forceActiveFocus();
}

namespace {

// Walks the item tree and skips `spared` with all its children. Items lacking both properties read
// as false, and (-1, -1) lies outside the item.
void leaveHover(QQuickItem *item, const QQuickItem *spared) {
    if (item == spared) return;
    if (item->acceptHoverEvents() && (item->property("hovered").toBool() || item->property("containsMouse").toBool())) {
        QHoverEvent leave(QEvent::HoverLeave, QPointF(-1, -1), QPointF(-1, -1), QPointF(-1, -1));
        QCoreApplication::sendEvent(item, &leave);
    }
    for (QQuickItem *child : item->childItems()) leaveHover(child, spared);
}

} // namespace

void Ui::leaveHoverUnder(QObject *popup) {
    // A missing popup, content, frame or window ends the chain in null, and nothing is sent.
    auto *content = popup ? popup->property("contentItem").value<QQuickItem *>() : nullptr;
    QQuickItem *own = content ? content->parentItem() : nullptr; // the popup's frame
    QQuickWindow *window = own ? own->window() : nullptr;
    if (window) leaveHover(window->contentItem(), own);
}

bool Ui::isEnter(int key, int modifiers) {
    const auto id = keyIdFromQt(key, Qt::KeyboardModifiers(modifiers));
    return id && (*id == Keys::enter || *id == Keys::numpadEnter);
}

QString Ui::statusLabel(const QString &status) {
    if (status == QLatin1String("live")) return QStringLiteral("LIVE");
    if (status == QLatin1String("finished")) return QStringLiteral("beendet");
    if (status == QLatin1String("pending")) return QStringLiteral("offen");
    // Every other status, the empty one included, reads as planned.
    return QStringLiteral("geplant");
}
