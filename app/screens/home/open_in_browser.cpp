/*
 * Hands an address to a launcher, the platform's unless another was set, or to the clipboard, and
 * tells the user by toast of a failed opening or a finished copy.
 */
#include "open_in_browser.h"

#include "core/tasks.h"
#include "ui/ctx.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QPointer>

namespace {
std::function<bool(const QUrl &)> s_launcher;
}

void setUrlLauncher(std::function<bool(const QUrl &)> launcher) { s_launcher = std::move(launcher); }

QCoro::Task<> openInBrowser(const QObject *context, QString url) {
    QPointer<const QObject> guard(context);
    const QUrl parsed(url, QUrl::StrictMode);
    bool opened = false;
    try {
        // An address that strict parsing rejects never reaches the launcher; it counts as not
        // opened and so ends in the same error toast.
        opened = parsed.isValid() && (s_launcher ? s_launcher(parsed) : QDesktopServices::openUrl(parsed));
    } catch (...) {
        opened = false; // an error of the launcher is a failure to open
    }
    if (!opened && Ctx::mounted(guard)) Ctx::toast(guard, QStringLiteral("Browser konnte nicht geöffnet werden"), true);
    co_return;
}

void BrowserLink::open(QObject *context, const QString &url) { detach(openInBrowser(context, url)); }

void BrowserLink::copy(QObject *context, const QString &url) {
    QGuiApplication::clipboard()->setText(url);
    Ctx::toast(context, QStringLiteral("Adresse kopiert"));
}
