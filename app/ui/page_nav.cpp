/*
 * Finds the navigator anew from the calling object each time. Without one, canGoBack() gives false
 * and the other calls do nothing.
 */
#include "page_nav.h"

#include "navigator.h"

#include "core/tasks.h"

bool PageNav::canGoBack(QObject *context) {
    const Navigator *nav = Navigator::of(context);
    return nav && nav->canGoBack(context);
}

void PageNav::back(QObject *context) {
    if (Navigator *nav = Navigator::of(context)) nav->pop();
}

void PageNav::open(QObject *context, const QString &file, const QVariantMap &properties) {
    if (Navigator *nav = Navigator::of(context)) detach(nav->pushPage(file, properties));
}
