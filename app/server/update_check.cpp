#include "update_check.h"

#include "installer_service.h"

#include "core/start_log.h"
#include "version.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QTimer>
#include <QUrl>
#include <cmath>
#include <qcoro/qcorosignal.h>

namespace {

constexpr int kFeedTimeoutMs = 8000;
constexpr int kStallTimeoutMs = 30000;

QString s_siteUrl;
std::optional<bool> s_offersUpdates;
QString s_version;
QString s_build;
int s_stallTimeoutMs = 0;
std::function<void()> s_quit;
int s_postponedBuild = 0;

// A JSON number that is a whole number (the feed's "build" and "size").
std::optional<qint64> wholeNumber(const QJsonValue &value) {
    if (!value.isDouble()) return std::nullopt;
    const double d = value.toDouble();
    if (!std::isfinite(d) || d != std::floor(d) || std::fabs(d) > 9007199254740992.0) return std::nullopt;
    return qint64(d);
}

// Waits for one network reply: its end, or the time-out.
class FeedRequest : public QObject {
    Q_OBJECT
public:
    FeedRequest(QNetworkReply *reply, int timeoutMs) : m_reply(reply) {
        m_timer.setSingleShot(true);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            m_timedOut = true;
            emit settled();
        });
        connect(reply, &QNetworkReply::finished, this, &FeedRequest::settled);
        m_timer.start(timeoutMs);
    }
    bool timedOut() const { return m_timedOut; }
Q_SIGNALS:
    void settled();

private:
    QNetworkReply *m_reply;
    QTimer m_timer;
    bool m_timedOut = false;
};

} // namespace

namespace UpdateSettings {

QString siteUrl() { return s_siteUrl.isEmpty() ? QStringLiteral(QUILLON_SITE_URL) : s_siteUrl; }
void setSiteUrl(const QString &url) { s_siteUrl = url; }

bool offersUpdates() {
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

int stallTimeoutMs() { return s_stallTimeoutMs > 0 ? s_stallTimeoutMs : kStallTimeoutMs; }
void setStallTimeoutMs(int ms) { s_stallTimeoutMs = ms; }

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
    s_stallTimeoutMs = 0;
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
    if (*build <= installedBuild || *build > std::numeric_limits<int>::max()) return std::nullopt;
    // A plain file name: no folder part, nothing that could leave "/app/windows/".
    static const QRegularExpression plainExe(QStringLiteral("\\A[A-Za-z0-9._-]+\\.exe\\z"));
    if (!plainExe.match(file.toString()).hasMatch()) return std::nullopt;
    AppUpdate update;
    update.version = version.toString();
    update.build = int(*build);
    const QJsonValue notes = o.value(QLatin1String("notes"));
    update.notes = notes.isString() ? notes.toString() : QString();
    update.size = wholeNumber(o.value(QLatin1String("size")));
    update.url = UpdateSettings::siteUrl() + QStringLiteral("/app/windows/") + file.toString();
    return update;
}

QCoro::Task<std::optional<AppUpdate>> checkForUpdate() {
    if (!UpdateSettings::offersUpdates()) co_return std::nullopt;
    QElapsedTimer watch;
    watch.start();
    const auto elapsed = [&watch] { return QString::number(watch.elapsed()); };
    QNetworkAccessManager client;
    QNetworkRequest request(QUrl(UpdateSettings::siteUrl() + QStringLiteral("/app/windows/version.json")));
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    QNetworkReply *reply = client.get(request);
    FeedRequest wait(reply, kFeedTimeoutMs);
    co_await qCoro(&wait, &FeedRequest::settled);
    reply->deleteLater();
    if (wait.timedOut()) {
        reply->abort();
        StartLog::write(QStringLiteral("Update-Prüfung ohne Ergebnis nach ") + elapsed() +
                        QStringLiteral(" ms: Zeitüberschreitung"));
        co_return std::nullopt;
    }
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid()) {
        StartLog::write(QStringLiteral("Update-Prüfung ohne Ergebnis nach ") + elapsed() + QStringLiteral(" ms: ") +
                        reply->errorString());
        co_return std::nullopt;
    }
    if (status.toInt() != 200) co_return std::nullopt;

    const QString version = UpdateSettings::installedVersion();
    const QString buildText = UpdateSettings::installedBuild();
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(reply->readAll(), &error);
    if (error.error != QJsonParseError::NoError) {
        StartLog::write(QStringLiteral("Update-Prüfung ohne Ergebnis nach ") + elapsed() +
                        QStringLiteral(" ms: ungültiges JSON (") + error.errorString() + QLatin1Char(')'));
        co_return std::nullopt;
    }
    bool ok = false;
    int installed = buildText.toInt(&ok);
    if (!ok) installed = 0;
    const QJsonValue feed = doc.isObject() ? QJsonValue(doc.object()) : QJsonValue(doc.array());
    const std::optional<AppUpdate> update = parseWindowsUpdate(feed, installed);
    StartLog::write(QStringLiteral("Update-Prüfung nach ") + elapsed() + QStringLiteral(" ms: installiert ") + version +
                    QLatin1Char('+') + buildText + QStringLiteral(", ") +
                    (update ? QStringLiteral("neu ") + update->version + QLatin1Char('+') + QString::number(update->build)
                            : QStringLiteral("aktuell")));
    co_return update;
}

void postponeUpdate(const AppUpdate &update) { s_postponedBuild = update.build; }
bool updatePostponed(const AppUpdate &update) { return s_postponedBuild >= update.build; }

QStringList windowsInstallerArgs(const QString &programPath, const std::optional<QString> &localAppData) {
    QStringList args{QStringLiteral("/SILENT"), QStringLiteral("/SUPPRESSMSGBOXES"), QStringLiteral("/NORESTART"),
                     QStringLiteral("/CLOSEAPPLICATIONS")};
    const bool perUser = localAppData && !localAppData->isEmpty() &&
                         programPath.toLower().startsWith(localAppData->toLower());
    args.append(perUser ? QStringLiteral("/CURRENTUSER") : QStringLiteral("/ALLUSERS"));
    return args;
}

// --- The download ---

namespace {

const QString kOwnFailure = QStringLiteral("Exception: ");
const QString kNotAnInstaller = QStringLiteral("Keine gültige Installationsdatei");

// One streamed transfer into the target file. It settles once: at the end of
// the reply, on a refusal, on the cancel mark, or when no data came for the
// stall time.
class Transfer : public QObject {
    Q_OBJECT
public:
    enum class End { Pending, Complete, Cancelled, Failed };

    Transfer(QNetworkReply *reply, InstallerDownload *owner, QString target, std::optional<qint64> feedSize)
        : m_reply(reply), m_owner(owner), m_file(target), m_feedSize(feedSize) {
        m_stall.setSingleShot(true);
        connect(&m_stall, &QTimer::timeout, this, [this] {
            fail(kOwnFailure + QStringLiteral("Download hängt – seit %1 s keine Daten")
                                   .arg((UpdateSettings::stallTimeoutMs() + 999) / 1000));
        });
        connect(reply, &QNetworkReply::metaDataChanged, this, &Transfer::alive);
        connect(reply, &QNetworkReply::readyRead, this, &Transfer::readChunk);
        connect(reply, &QNetworkReply::finished, this, &Transfer::finished);
        m_stall.start(UpdateSettings::stallTimeoutMs());
    }

    End end() const { return m_end; }
    QString failure() const { return m_failure; }
    qint64 received() const { return m_received; }
    void cancelNow() {
        if (m_end == End::Pending) stop(End::Cancelled);
    }

Q_SIGNALS:
    void settled();

private:
    void alive() {
        if (m_end == End::Pending) m_stall.start(UpdateSettings::stallTimeoutMs());
    }

    // The head: only a 200 is taken, then the file is opened.
    bool headAccepted() {
        if (m_opened) return true;
        const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (!status.isValid()) return false;
        if (status.toInt() != 200) {
            fail(kOwnFailure + QStringLiteral("Server antwortet mit ") + QString::number(status.toInt()));
            return false;
        }
        const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() >= 0)
            m_total = length.toLongLong();
        else
            m_total = m_feedSize;
        if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            fail(QStringLiteral("Datei kann nicht geschrieben werden: ") + QDir::toNativeSeparators(m_file.fileName()));
            return false;
        }
        m_opened = true;
        return true;
    }

    void readChunk() {
        if (m_end != End::Pending) return;
        alive();
        if (m_owner->cancelled()) {
            stop(End::Cancelled);
            return;
        }
        if (!headAccepted()) return;
        const QByteArray data = m_reply->readAll();
        if (data.isEmpty()) return;
        if (m_file.write(data) != data.size()) {
            fail(QStringLiteral("Datei kann nicht geschrieben werden: ") + QDir::toNativeSeparators(m_file.fileName()));
            return;
        }
        m_received += data.size();
        if (m_total && *m_total >= 1) m_fraction = double(m_received) / double(*m_total);
        emit m_owner->chunk();
    }

    void finished() {
        if (m_end != End::Pending) return;
        readChunk();
        if (m_end != End::Pending) return;
        const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (!status.isValid() || (m_reply->error() != QNetworkReply::NoError && status.toInt() == 200)) {
            fail(m_reply->errorString());
            return;
        }
        if (!headAccepted()) return; // an error status (or an empty 200 whose file could not be opened)
        settle(End::Complete);
    }

    void fail(const QString &text) {
        if (m_end != End::Pending) return;
        m_failure = text;
        stop(End::Failed);
    }

    void stop(End end) {
        disconnect(m_reply, nullptr, this, nullptr);
        if (m_reply->isRunning()) m_reply->abort();
        settle(end);
    }

    void settle(End end) {
        if (m_end != End::Pending) return;
        m_end = end;
        m_stall.stop();
        m_file.close();
        QMetaObject::invokeMethod(this, &Transfer::settled, Qt::QueuedConnection);
    }

public:
    std::optional<double> fraction() const { return m_fraction; }

private:
    QNetworkReply *m_reply;
    InstallerDownload *m_owner;
    QFile m_file;
    std::optional<qint64> m_feedSize;
    std::optional<qint64> m_total;
    std::optional<double> m_fraction;
    qint64 m_received = 0;
    bool m_opened = false;
    QTimer m_stall;
    End m_end = End::Pending;
    QString m_failure;
};

} // namespace

InstallerDownload::InstallerDownload(AppUpdate update, QObject *parent)
    : QObject(parent), m_update(std::move(update)) {}

InstallerDownload::~InstallerDownload() = default;

QString InstallerDownload::targetPath() const {
    return QDir::toNativeSeparators(QDir::tempPath() + QStringLiteral("/Quillon-Setup-") + QString::number(m_update.build) +
                                    QStringLiteral(".exe"));
}

QString InstallerDownload::progressText() const {
    if (!m_fraction) return QStringLiteral("Verbindung …");
    return QString::number(std::lround(*m_fraction * 100)) + QStringLiteral(" %");
}

void InstallerDownload::setFraction(std::optional<double> fraction) {
    if (fraction == m_fraction) return;
    m_fraction = fraction;
    emit progressChanged();
}

void InstallerDownload::cancel() {
    m_cancelled = true;
    emit chunk(); // lets a running transfer see the mark at once
}

QCoro::Task<InstallerDownload::Result> InstallerDownload::run() {
    QPointer<InstallerDownload> self(this);
    Result result = co_await download();
    if (!self) co_return result;
    emit finished();
    if (result.outcome == Outcome::Started) {
        m_client.reset();
        UpdateSettings::quitApp();
    }
    co_return result;
}

QCoro::Task<InstallerDownload::Result> InstallerDownload::download() {
    m_client = std::make_unique<QNetworkAccessManager>();
    QNetworkRequest request{QUrl(m_update.url)};
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    QNetworkReply *reply = m_client->get(request);
    reply->setParent(this);
    QPointer<InstallerDownload> self(this);
    auto *transfer = new Transfer(reply, this, targetPath(), m_update.size);
    // Progress as the chunks arrive; the cancel mark stops the transfer at once.
    connect(this, &InstallerDownload::chunk, transfer, [this, transfer] {
        if (m_cancelled) transfer->cancelNow();
        else setFraction(transfer->fraction());
    });
    co_await qCoro(transfer, &Transfer::settled);
    const Transfer::End end = transfer->end();
    const QString failure = transfer->failure();
    const qint64 received = transfer->received();
    transfer->deleteLater();
    reply->deleteLater();
    if (!self) co_return Result{Outcome::Cancelled, {}};
    if (end == Transfer::End::Cancelled || m_cancelled) {
        m_client.reset();
        co_return Result{Outcome::Cancelled, {}};
    }
    if (end == Transfer::End::Failed) {
        m_client.reset();
        co_return Result{Outcome::Failed, failure};
    }
    if (m_update.size && received != *m_update.size) {
        m_client.reset();
        co_return Result{Outcome::Failed, kOwnFailure + QStringLiteral("Download unvollständig")};
    }
    m_client.reset();
    co_return check();
}

InstallerDownload::Result InstallerDownload::check() {
    QString error;
    std::unique_ptr<HeldInstaller> file = installerService()->hold(targetPath(), &error);
    if (!file) return {Outcome::Failed, error};
    if (file->head(2) != QByteArrayLiteral("MZ")) return {Outcome::Failed, kOwnFailure + kNotAnInstaller};
    if (!file->signatureValid()) return {Outcome::Failed, kOwnFailure + kNotAnInstaller};
    const QString local = qEnvironmentVariable("LOCALAPPDATA");
    const std::optional<QString> localAppData = qEnvironmentVariableIsSet("LOCALAPPDATA") ? std::optional(local) : std::nullopt;
    const QStringList args =
        windowsInstallerArgs(QDir::toNativeSeparators(QCoreApplication::applicationFilePath()), localAppData);
    if (const std::optional<QString> failed = file->start(args)) return {Outcome::Failed, *failed};
    return {Outcome::Started, {}};
}

#include "update_check.moc"
