#pragma once
// The app's page navigator over the QML StackView of the root view. Pushing a
// page gives a task that completes with the page's short result text
// ("undo", "rematch", "again", "done"), or an empty text for none.

#include <QList>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

#include <QQuickItem>

class Navigator : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Der Navigator entsteht beim Start.")
    Q_PROPERTY(int depth READ depth NOTIFY depthChanged)
public:
    explicit Navigator(QObject *parent = nullptr);

    // The root view item that offers pushPage(url, properties) and popPage().
    void attach(QQuickItem *root);
    QQuickItem *root() const { return m_root; }

    QCoro::Task<QString> push(QUrl page, QVariantMap properties = {});
    // Closes the top page with its result.
    Q_INVOKABLE void pop(const QString &result = QString());
    // The page at the top, or null on the home page.
    QQuickItem *topPage() const;
    int depth() const { return int(m_pages.size()); }

Q_SIGNALS:
    void depthChanged();

private:
    struct Page;
    QPointer<QQuickItem> m_root;
    QList<Page *> m_pages;
};
