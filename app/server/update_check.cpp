/*
 * Fetches a JSON feed from the site, decides whether it offers a higher build than the installed
 * one, and remembers which build was postponed. checkForUpdate makes the request and decodes the
 * body; logged adds the installed version and writes the start log line; parseWindowsUpdate does
 * the validation and needs no network. The overrides and the postponed build are file-level
 * variables that live in memory for this run, and the functions in UpdateSettings read them at
 * each call, so an override counts from the next call on.
 */
#include "update_check.h"

#include "api.h"
#include "http_exchange.h"
#include "installer_service.h"

#include "core/start_log.h"
#include "version.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QUrl>
#include <cmath>

namespace {

constexpr int kFeedTimeoutMs = 8000;

QString s_siteUrl;
std::optional<bool> s_offersUpdates;
QString s_version;
QString s_build;
std::function<void()> s_quit;
// Starts at 0, which postpones no build numbered 1 or higher.
int s_postponedBuild = 0;

// A JSON number that is a whole number (the feed's "build" and "size").
std::optional<qint64> wholeNumber(const QJsonValue &value) {
    if (!value.isDouble()) return std::nullopt;
    const double d = value.toDouble();
    // 12.5 fails because its floor is 12. The limit is 2^53, past which a double can't hold every
    // whole number; it also keeps the cast below within qint64.
    if (!std::isfinite(d) || d != std::floor(d) || std::fabs(d) > 9007199254740992.0) return std::nullopt;
    return qint64(d);
}

} // namespace

namespace UpdateSettings {

QString siteUrl() { return s_siteUrl.isEmpty() ? QStringLiteral(QUILLON_SITE_URL) : s_siteUrl; }
void setSiteUrl(const QString &url) { s_siteUrl = url; }

bool offersUpdates() {
    // A set override wins in both directions, so the platform counts only while there is none.
    if (s_offersUpdates) return *s_offersUpdates;
#ifdef Q_OS_WIN
    return true;
#else
    return false;
#endif
}
void setOffersUpdates(std::optional<bool> offers) { s_offersUpdates = offers; }

QString installedVersion() { return s_version.isEmpty() ? QStringLiteral(QUILLON_VERSION) : s_version; }
QString installedBuild() { return s_build.isEmpty() ? QString::number(QUILLON_BUILD_NUMBER) : s_build; }
void setInstalledVersion(const QString &version, const QString &build) {
    s_version = version;
    s_build = build;
}


void quitApp() {
    if (s_quit)
        s_quit();
    else
        QCoreApplication::exit(0);
}
void setQuit(std::function<void()> quit) { s_quit = std::move(quit); }

void resetForTests() {
    s_siteUrl.clear();
    s_offersUpdates.reset();
    s_version.clear();
    s_build.clear();
    s_quit = nullptr;
    s_postponedBuild = 0;
    setInstallerService(nullptr);
}

} // namespace UpdateSettings

std::optional<AppUpdate> parseWindowsUpdate(const QJsonValue &feed, int installedBuild) {
    if (!feed.isObject()) return std::nullopt;
    const QJsonObject o = feed.toObject();
    const std::optional<qint64> build = wholeNumber(o.value(QLatin1String("build")));
    const QJsonValue version = o.value(QLatin1String("version"));
    const QJsonValue file = o.value(QLatin1String("file"));
    if (!build || !version.isString() || !file.isString()) return std::nullopt;
    // With build 41 installed, 41 gives none and 42 goes on. The upper limit keeps the narrowing
    // to int below from changing the number.
    if (*build <= installedBuild || *build > std::numeric_limits<int>::max()) return std::nullopt;
    // A plain file name: no folder part, nothing that could leave "/app/windows/".
    static const QRegularExpression plainExe(QStringLiteral("\\A[A-Za-z0-9._-]+\\.exe\\z"));
    if (!plainExe.match(file.toString()).hasMatch()) return std::nullopt;
    AppUpdate update;
    update.version = version.toString();
    update.build = int(*build);
    const QJsonValue notes = o.value(QLatin1String("notes"));
    // Notes and size are extras: a missing or mistyped one leaves its field empty and the update
    // still stands.
    update.notes = notes.isString() ? notes.toString() : QString();
    update.size = wholeNumber(o.value(QLatin1String("size")));
    // The path brings its own leading slash, so the site address is expected without one at its
    // end.
    update.url = UpdateSettings::siteUrl() + QStringLiteral("/app/windows/") + file.toString();
    return update;
}

namespace {

// The feed read: its update, logged with the installed version.
std::optional<AppUpdate> logged(const QJsonValue &feed, qint64 elapsedMs) {
    const QString version = UpdateSettings::installedVersion();
    const QString buildText = UpdateSettings::installedBuild();
    bool ok = false;
    int installed = buildText.toInt(&ok);
    // A build text that isn't a number counts as 0, so a feed build from 1 up is then new.
    if (!ok) installed = 0;
    const std::optional<AppUpdate> update = parseWindowsUpdate(feed, installed);
    // "aktuell" stands for every feed that gave no update, a malformed one included.
    StartLog::write(QStringLiteral("Update-Prüfung nach ") + QString::number(elapsedMs) + QStringLiteral(" ms: installiert ") + version +
                    QLatin1Char('+') + buildText + QStringLiteral(", ") +
                    (update ? QStringLiteral("neu ") + update->version + QLatin1Char('+') + QString::number(update->build)
                            : QStringLiteral("aktuell")));
    return update;
}

} // namespace

QCoro::Task<std::optional<AppUpdate>> checkForUpdate() {
    if (!UpdateSettings::offersUpdates()) co_return std::nullopt;
    QElapsedTimer watch;
    watch.start();
    // Lives in the coroutine's frame, so it outlasts the awaited request that uses it.
    QNetworkAccessManager client;
    QNetworkRequest request(QUrl(UpdateSettings::siteUrl() + QStringLiteral("/app/windows/version.json")));
    // Bypasses any cache, since an old copy of the feed would hide a new build.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    QString failure;
    try {
        const HttpReply reply = co_await httpExchange(&client, request, "GET", std::nullopt, kFeedTimeoutMs);
        if (reply.status != 200) co_return std::nullopt;
        const std::optional<QJsonValue> feed = decodeJson(reply.body);
        if (!feed) throw ApiFormatError(QStringLiteral("ungültiges JSON"));
        co_return logged(*feed, watch.elapsed());
    } catch (const ApiException &e) {
        failure = e.message();
    } catch (const ApiDataError &e) {
        failure = e.message();
    }
    // Reached only from the two handlers; the other paths have returned inside the try block.
    StartLog::write(QStringLiteral("Update-Prüfung ohne Ergebnis nach ") + QString::number(watch.elapsed()) +
                    QStringLiteral(" ms: ") + failure);
    co_return std::nullopt;
}

void postponeUpdate(const AppUpdate &update) { s_postponedBuild = update.build; }
// After build 42 is postponed, 41 and 42 count as postponed and 43 doesn't.
bool updatePostponed(const AppUpdate &update) { return s_postponedBuild >= update.build; }

