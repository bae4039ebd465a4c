#pragma once
// The app's page navigator over the QML StackView of the root view. Pushing a
// page gives a task that completes with the page's short result text
// ("undo", "rematch", "again", "done"), or an empty text for none.

#include <QHash>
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
    // A page of the module by its file name ("SettingsScreen.qml").
    QCoro::Task<QString> pushPage(QString file, QVariantMap properties = {});
    // Puts a page in the place of the top one, which closes without a
    // result; the new page's task completes like that of a pushed page.
    QCoro::Task<QString> replace(QString file, QVariantMap properties = {});
    // Closes the top page with its result.
    Q_INVOKABLE void pop(const QString &result = QString());
    // Closes every page down to the first one, the home page.
    Q_INVOKABLE void popToFirst();
    // Closes every page above the context's page.
    void popAbove(const QObject *context);

    // The navigator of the window in which a context item is shown; null when none.
    static Navigator *of(const QObject *context);
    // Whether the context lies on a pushed page (so a page lies below it).
    bool canGoBack(const QObject *context) const;
    // Whether the context's page is the top-most route: no page and no dialog above it.
    bool isCurrent(const QObject *context) const;
    // Whether the context's page is the top page (dialogs aside).
    bool isTop(const QObject *context) const;
    // The page at the top, or null on the home page.
    QQuickItem *topPage() const;
    int depth() const { return int(m_pages.size()); }

    // Pages of the module that a tap may open soon: their types are made
    // ready on the engine's loader thread and kept, so that the first push
    // of one does not wait for them.
    void prepare(const QStringList &files);

Q_SIGNALS:
    void depthChanged();

private:
    struct Page;
    int pageIndexOf(const QObject *context) const;
    QCoro::Task<QString> track(QQuickItem *item);
    QPointer<QQuickItem> m_root;
    QList<Page *> m_pages;
    QHash<QString, QObject *> m_prepared; // file name -> its component
};
