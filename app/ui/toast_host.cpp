#include "toast_host.h"

#include "process_singleton.h"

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
