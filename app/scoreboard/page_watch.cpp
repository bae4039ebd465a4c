#include "page_watch.h"

#include <QMetaMethod>

namespace {

bool isStackView(const QQuickItem *item) { return item && item->inherits("QQuickStackView"); }

QQuickItem *stackOf(QQuickItem *page) {
    for (QQuickItem *i = page ? page->parentItem() : nullptr; i; i = i->parentItem())
        if (isStackView(i)) return i;
    return nullptr;
}

bool inStack(QQuickItem *stack, QQuickItem *page) {
    const int depth = stack->property("depth").toInt();
    for (int i = 0; i < depth; ++i) {
        QQuickItem *item = nullptr;
        QMetaObject::invokeMethod(stack, "get", Q_RETURN_ARG(QQuickItem *, item), Q_ARG(int, i));
        if (item == page) return true;
    }
    return false;
}

} // namespace

QQuickItem *PageWatch::pageOf(const QObject *object) {
    // A state object declared inside a view has that view's item as parent.
    const QObject *o = object;
    while (o && !qobject_cast<const QQuickItem *>(o)) o = o->parent();
    auto *item = const_cast<QQuickItem *>(qobject_cast<const QQuickItem *>(o));
    // The page is the ancestor that sits directly in a StackView.
    for (QQuickItem *i = item; i; i = i->parentItem()) {
        QQuickItem *up = i->parentItem();
        if (!up) return nullptr;
        if (isStackView(up)) return i;
    }
    return nullptr;
}

PageWatch::PageWatch(QQuickItem *page, std::function<void()> onPopped, QObject *parent)
    : QObject(parent), m_page(page), m_stack(stackOf(page)), m_onPopped(std::move(onPopped)) {
    if (!m_stack) return;
    // A pop takes the page off the stack at once; its exit animation runs after.
    const QMetaObject *meta = m_stack->metaObject();
    const QMetaMethod depthChanged = meta->method(meta->indexOfSignal("depthChanged()"));
    const QMetaMethod slot = metaObject()->method(metaObject()->indexOfSlot("check()"));
    connect(m_stack, depthChanged, this, slot);
}

void PageWatch::check() {
    if (!m_page || !m_stack || !m_onPopped || inStack(m_stack, m_page)) return;
    auto callback = std::move(m_onPopped);
    m_onPopped = nullptr;
    callback();
}
