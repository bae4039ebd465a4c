#pragma once
// Navigation for the views: the back arrow of a page's top bar and the
// pages that a view opens without a state of its own.

#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class PageNav : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit PageNav(QObject *parent = nullptr) : QObject(parent) {}
    // Whether a page lies below the context's page.
    Q_INVOKABLE static bool canGoBack(QObject *context);
    // Closes the context's page, the top one.
    Q_INVOKABLE static void back(QObject *context);
    // Pushes a page of the module ("SettingsScreen.qml") and does not wait for it.
    Q_INVOKABLE static void open(QObject *context, const QString &file, const QVariantMap &properties = {});
};
