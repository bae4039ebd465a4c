#include "toast_host.h"

#include "process_singleton.h"
#include "toast_place.h"

#include <QQuickItem>

namespace {
int s_toastMs = 4000;
}

ToastHost *ToastHost::instance() { return processSingleton<ToastHost>(); }

ToastHost::ToastHost() {
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &ToastHost::hide);
}

void ToastHost::setDisplayMs(int ms) { s_toastMs = ms; }
int ToastHost::displayMs() { return s_toastMs; }

void ToastHost::show(const QString &text, bool error) {
    if (m_shown) hide();
    m_text = text;
    m_error = error;
    m_shown = true;
    m_timer.start(s_toastMs);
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
