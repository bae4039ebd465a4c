#include "toast_host.h"

#include "process_singleton.h"
#include "toast_place.h"

#include <QQuickItem>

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
    if (!m_shown) return;
    m_shown = false;
    emit changed();
}

QPointF ToastHost::placeIn(QQuickItem *area, QQuickItem *toast, qreal margin) const {
    if (!area || !toast) return {};
    return toastPlace(toastRoom(area), QSizeF(toast->width(), toast->height()),
                      shownControls(area, toast), margin);
}
