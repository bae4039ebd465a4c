/*
 * Looks up the navigator in the root item's "navigator" property; without a QQuickView or a root
 * item the answer is null.
 */
#include "page_stack.h"

#include "ui/layout_rules.h"
#include "ui/navigator.h"

#include <QQuickItem>
#include <QQuickView>

Navigator *navigatorOf(const QObject *context) {
    auto *view = qobject_cast<QQuickView *>(windowOf(context));
    if (!view || !view->rootObject()) return nullptr;
    return view->rootObject()->property("navigator").value<Navigator *>();
}
