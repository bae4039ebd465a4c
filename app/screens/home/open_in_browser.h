#pragma once
// Opening an address in the system browser, and copying it.

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <qcoro/qcorotask.h>

// Opens the address in the system browser; a failure shows the error toast
// "Browser konnte nicht geöffnet werden" while the context is still there.
QCoro::Task<> openInBrowser(const QObject *context, QString url);

// The platform's URL launcher; tests put their own in its place (none: the platform's).
void setUrlLauncher(std::function<bool(const QUrl &)> launcher);

// For the views: open or copy an address.
class BrowserLink : public QObject {
    Q_OBJECT
    QML_ELEMENT
public:
    using QObject::QObject;
    Q_INVOKABLE void open(QObject *context, const QString &url);
    // Puts the address on the clipboard, with the toast "Adresse kopiert".
    Q_INVOKABLE void copy(QObject *context, const QString &url);
};
