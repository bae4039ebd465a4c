#pragma once
// Tells when the navigator's page that shows a view is popped: at the start
// of the pop, while its closing animation still runs and the view may still
// be rebuilt. Game screens and idle boards withdraw their board then.

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <functional>

class PageWatch : public QObject {
    Q_OBJECT
public:
    // The page (an item of a StackView) that holds this object or item, or
    // null when it is shown on no page.
    static QQuickItem *pageOf(const QObject *object);

    // Calls `onPopped` once, when `page` has left its StackView.
    PageWatch(QQuickItem *page, std::function<void()> onPopped, QObject *parent = nullptr);
    QQuickItem *page() const { return m_page; }

private Q_SLOTS:
    void check();

private:
    QPointer<QQuickItem> m_page;
    QPointer<QQuickItem> m_stack;
    std::function<void()> m_onPopped;
};
