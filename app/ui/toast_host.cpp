#include "toast_host.h"

#include "process_singleton.h"
#include "toast_place.h"

#include <QQuickItem>
#include <algorithm>

ToastHost *ToastHost::instance() { return processSingleton<ToastHost>(); }

ToastHost::ToastHost() {
    m_timer.setSingleShot(true);
    connect(&m_timer, &ClockTimer::timeout, this, &ToastHost::hide);
}

void ToastHost::show(const QString &text, bool error) {
    if (m_shown) hide();
    m_text = text;
    m_error = error;
    m_shown = true;
    m_timer.start(displayMs);
    emit changed();
}

void ToastHost::hide() {
    m_timer.stop();
    m_waiting = false;
    watch({}, nullptr);
    if (!m_shown) return;
    m_shown = false;
    emit changed();
}

// The display time runs only while the message is seen, and in full once it is.
void ToastHost::setWaiting(bool waiting) {
    if (!m_shown || waiting == m_waiting) return;
    m_waiting = waiting;
    if (waiting)
        m_timer.stop();
    else
        m_timer.start(displayMs);
}

void ToastHost::watch(const QList<QQuickItem *> &items, QQuickItem *overlay) {
    for (const QMetaObject::Connection &c : std::as_const(m_watched)) disconnect(c);
    m_watched.clear();
    // A dialog opening or closing adds or removes its dimmer; every popup
    // item stays a child of the overlay while its popup lives.
    if (overlay) m_watched << connect(overlay, &QQuickItem::childrenChanged, this, &ToastHost::roomChanged);
    for (QQuickItem *item : items)
        for (auto change : {&QQuickItem::visibleChanged, &QQuickItem::xChanged, &QQuickItem::yChanged,
                            &QQuickItem::widthChanged, &QQuickItem::heightChanged})
            m_watched << connect(item, change, this, &ToastHost::roomChanged);
}

QVariantMap ToastHost::placeIn(QQuickItem *area, QQuickItem *toast, qreal margin) {
    if (!area || !toast) return {};
    const ShownPopups popups = shownPopups(area);
    watch(popups.items, popups.overlay);
    // Under a modal dialog the page takes nothing: only the popups are to be
    // kept clear, and the whole window is room.
    const QRectF room = popups.modal ? QRectF(0, 0, area->width(), area->height()) : toastRoom(area);
    const QList<QRectF> controls = popups.modal ? popups.frames : shownControls(area, toast) + popups.frames;
    const QPointF at = toastPlace(room, QSizeF(toast->width(), toast->height()), controls, margin);
    const QRectF taken(at, QSizeF(toast->width(), toast->height()));
    const bool waits = std::any_of(popups.frames.begin(), popups.frames.end(),
                                   [&](const QRectF &frame) { return !taken.intersected(frame).isEmpty(); });
    setWaiting(waits);
    return {{QStringLiteral("x"), at.x()}, {QStringLiteral("y"), at.y()}, {QStringLiteral("waits"), waits}};
}
