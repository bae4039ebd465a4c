/*
 * Keeps a list of the open pages beside the QML stack and lets a coroutine wait for each page's
 * result. The root item's QML functions change what is shown, while track() holds the matching
 * Page record until finish() wakes it, then removes and deletes that record. The home page is not
 * in the list, so an empty list means that it is on top. Code that closes pages has to call both
 * sides: the QML function and finish().
 */
#include "navigator.h"

#include "dialogs.h"
#include "key_hold.h"
#include "layout_rules.h"
#include "tap_hold.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <qcoro/qcorosignal.h>

struct Navigator::Page : QObject {
    Q_OBJECT
public:
    QPointer<QQuickItem> item;
    QString result;
    bool finished = false;
    void finish(const QString &r) {
        // Only the first result counts. After pop("done"), the later destruction of the item calls
        // finish() again with an empty text and changes nothing.
        if (finished) return;
        finished = true;
        result = r;
        emit done();
    }
Q_SIGNALS:
    void done();
};

Navigator::Navigator(QObject *parent) : QObject(parent) {}

void Navigator::attach(QQuickItem *root) {
    // Kept even when the root has no window yet: pages can then be pushed, but the key and tap
    // watching below is not set up.
    m_root = root;
    if (!root || !root->window()) return;
    // The pages hear each key as it was typed, and every tap, also one
    // given while a page slides; a dialog knows the tap that opened it.
    KeyHold::watch(root->window());
    TapHold::watch(root->window(), root->findChild<QQuickItem *>(QStringLiteral("navigator")));
    watchTapsForDialogs(root->window());
}

QQuickItem *Navigator::topPage() const { return m_pages.isEmpty() ? nullptr : m_pages.last()->item.data(); }

QCoro::Task<QString> Navigator::push(QUrl url, QVariantMap properties) {
    if (!m_root) co_return QString();
    QVariant pushed;
    QMetaObject::invokeMethod(m_root, "pushPage", Q_RETURN_ARG(QVariant, pushed), Q_ARG(QVariant, url),
                              Q_ARG(QVariant, properties));
    co_return co_await track(pushed.value<QQuickItem *>());
}

QCoro::Task<QString> Navigator::replace(QString file, QVariantMap properties) {
    if (!m_root) co_return QString();
    // On the home page there is no record to close, so the new page is pushed above it.
    if (m_pages.isEmpty()) co_return co_await pushPage(file, properties);
    Page *old = m_pages.last();
    QVariant pushed;
    QMetaObject::invokeMethod(m_root, "replacePage", Q_RETURN_ARG(QVariant, pushed),
                              Q_ARG(QVariant, QUrl(QStringLiteral("qrc:/Quillon/") + file)), Q_ARG(QVariant, properties));
    old->finish(QString());
    co_return co_await track(pushed.value<QQuickItem *>());
}

// Keeps a page that the stack shows until it closes; yields its result.
QCoro::Task<QString> Navigator::track(QQuickItem *item) {
    if (!item) co_return QString();
    auto *page = new Page;
    page->item = item;
    m_pages.append(page);
    emit depthChanged();
    // The navigator may be destroyed while the page is open; the coroutine then skips the list but
    // still deletes the record and returns the result.
    QPointer<Navigator> self(this);
    // A page that goes away by other means closes without a result.
    connect(item, &QObject::destroyed, page, [page]() { page->finish(QString()); });
    co_await qCoro(page, &Page::done);
    const QString result = page->result;
    if (self) {
        // Removed by pointer, not as the last entry, because a page below the top can close too.
        self->m_pages.removeOne(page);
        emit self->depthChanged();
    }
    page->deleteLater();
    co_return result;
}

void Navigator::prepare(const QStringList &files) {
    QQmlEngine *engine = m_root ? qmlEngine(m_root) : nullptr;
    if (!engine) return;
    for (const QString &file : files) {
        if (m_prepared.contains(file)) continue;
        // The component is a child of the navigator and stays in the map, so a file asked for
        // twice is loaded once.
        m_prepared.insert(file, new QQmlComponent(engine, QUrl(QStringLiteral("qrc:/Quillon/") + file), QQmlComponent::Asynchronous, this));
    }
}

QCoro::Task<QString> Navigator::pushPage(QString file, QVariantMap properties) {
    return push(QUrl(QStringLiteral("qrc:/Quillon/") + file), std::move(properties));
}

Navigator *Navigator::of(const QObject *context) {
    auto *view = qobject_cast<QQuickView *>(windowOf(context));
    if (!view || !view->rootObject()) return nullptr;
    return view->rootObject()->property("navigator").value<Navigator *>();
}

int Navigator::pageIndexOf(const QObject *context) const {
    for (const QObject *o = context; o; o = o->parent()) {
        auto *item = qobject_cast<const QQuickItem *>(o);
        // Object parents lead from a state object to its first item; from there the visual parents
        // lead up to the page. The first item settles the answer, so the outer loop ends with it.
        for (const QQuickItem *i = item; i; i = i->parentItem())
            for (int p = 0; p < m_pages.size(); ++p)
                if (m_pages[p]->item == i) return p;
        if (item) break;
    }
    return -1;
}

bool Navigator::canGoBack(const QObject *context) const { return pageIndexOf(context) >= 0; }

bool Navigator::isCurrent(const QObject *context) const { return openDialogCount() == 0 && isTop(context); }

// On the home page with nothing pushed, -1 == 0 - 1 holds, so it counts as the top. With two pages
// pushed, the home page's -1 is compared with 1 and gives false.
bool Navigator::isTop(const QObject *context) const { return pageIndexOf(context) == int(m_pages.size()) - 1; }

void Navigator::popToFirst() {
    if (m_pages.isEmpty() || !m_root) return;
    QMetaObject::invokeMethod(m_root, "popToFirst");
    // A copy, because finish() can resume track(), which takes the page out of m_pages during the
    // loop. The records themselves outlive the loop, since track() deletes them with
    // deleteLater().
    const QList<Page *> pages = m_pages;
    for (Page *page : pages) page->finish(QString());
}

void Navigator::popAbove(const QObject *context) {
    const int index = pageIndexOf(context);
    // A context on no listed page is taken to be on the home page, so every pushed page closes.
    if (index < 0) {
        popToFirst();
        return;
    }
    if (index == m_pages.size() - 1 || !m_root) return;
    QMetaObject::invokeMethod(m_root, "popTo", Q_ARG(QVariant, QVariant::fromValue(m_pages[index]->item.data())));
    const QList<Page *> above = m_pages.mid(index + 1);
    for (Page *page : above) page->finish(QString());
}

void Navigator::pop(const QString &result) {
    if (m_pages.isEmpty() || !m_root) return;
    Page *page = m_pages.last();
    QMetaObject::invokeMethod(m_root, "popPage");
    page->finish(result);
}

#include "navigator.moc"
