/*
 * Streams an installer from the update feed into the temporary folder, checks it, starts it and
 * asks the app to quit. run() drives download(), which suspends while a Transfer writes the reply
 * to disk and resumes on its settled signal; check() then takes the finished file through its
 * tests and the start. Progress and cancelling share the chunk signal: the transfer emits it after
 * each write and cancel() emits it by hand, and the handler in download() either stops the
 * transfer or passes its fraction on.
 */
#include "installer_download.h"

#include "installer_service.h"
#include "core/clock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QUrl>
#include <cmath>
#include <qcoro/qcorosignal.h>

QStringList windowsInstallerArgs(const QString &programPath, const std::optional<QString> &localAppData) {
    QStringList args{QStringLiteral("/SILENT"), QStringLiteral("/SUPPRESSMSGBOXES"), QStringLiteral("/NORESTART"),
                     QStringLiteral("/CLOSEAPPLICATIONS")};
    const bool perUser = localAppData && !localAppData->isEmpty() &&
                         programPath.toLower().startsWith(localAppData->toLower());
    args.append(perUser ? QStringLiteral("/CURRENTUSER") : QStringLiteral("/ALLUSERS"));
    return args;
}


namespace {

// Prefix for failures worded here. Texts from the network reply, the file system or the installer
// service are passed on without it.
const QString kOwnFailure = QStringLiteral("Exception: ");
const QString kNotAnInstaller = QStringLiteral("Keine gültige Installationsdatei");
// The time without any data after which a download gives up.
constexpr int kStallTimeoutMs = 30000;

// One streamed transfer into the target file. It settles once: at the end of
// the reply, on a refusal, on the cancel mark, or when no data came for the
// stall time.
class Transfer : public QObject {
    Q_OBJECT
public:
    enum class End { Pending, Complete, Cancelled, Failed };

    // The stall timer starts here, so waiting for the response head counts as stalling too. The
    // head and each later chunk start the 30 s again, so a slow download that keeps moving has no
    // overall limit.
    Transfer(QNetworkReply *reply, InstallerDownload *owner, QString target, std::optional<qint64> feedSize)
        : m_reply(reply), m_owner(owner), m_file(target), m_feedSize(feedSize) {
        m_stall.setSingleShot(true);
        connect(&m_stall, &ClockTimer::timeout, this, [this] {
            fail(kOwnFailure + QStringLiteral("Download hängt – seit %1 s keine Daten").arg(kStallTimeoutMs / 1000));
        });
        connect(reply, &QNetworkReply::metaDataChanged, this, &Transfer::alive);
        connect(reply, &QNetworkReply::readyRead, this, &Transfer::readChunk);
        connect(reply, &QNetworkReply::finished, this, &Transfer::finished);
        m_stall.start(kStallTimeoutMs);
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
        if (m_end == End::Pending) m_stall.start(kStallTimeoutMs);
    }

    // The head: only a 200 is taken, then the file is opened.
    bool headAccepted() {
        if (m_opened) return true;
        const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        // No status yet is no failure: the caller just returns, and finished() decides if the
        // reply ends that way.
        if (!status.isValid()) return false;
        if (status.toInt() != 200) {
            fail(kOwnFailure + QStringLiteral("Server antwortet mit ") + QString::number(status.toInt()));
            return false;
        }
        // The server's own length goes before the feed's size as the base of the fraction; with
        // neither, no fraction is ever set.
        const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() >= 0)
            m_total = length.toLongLong();
        else
            m_total = m_feedSize;
        // A file left by an earlier attempt at the same build is emptied, not appended to.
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
        // A total of 0 would divide by zero, so the fraction stays unset. 21 of 50 bytes give
        // 0.42.
        if (m_total && *m_total >= 1) m_fraction = double(m_received) / double(*m_total);
        // Runs the handler in download() directly, which may cancel this transfer before the call
        // returns.
        emit m_owner->chunk();
    }

    void finished() {
        if (m_end != End::Pending) return;
        // Takes the bytes that are still buffered. This can itself fail or cancel the transfer,
        // hence the second test of m_end.
        readChunk();
        if (m_end != End::Pending) return;
        const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        // No status means the request never got an answer; an error beside a 200 means the body
        // broke off. Any other status, such as 404, has already failed in headAccepted() with its
        // number.
        if (!status.isValid() || (m_reply->error() != QNetworkReply::NoError && status.toInt() == 200)) {
            fail(m_reply->errorString());
            return;
        }
        if (!headAccepted()) return; // an error status (or an empty 200 whose file could not be opened)
        settle(End::Complete);
    }

    void fail(const QString &text) {
        if (m_end != End::Pending) return;
        // Stored before stop(), which ignores the text, so it is there when the coroutine reads
        // it.
        m_failure = text;
        stop(End::Failed);
    }

    void stop(End end) {
        // Disconnect first: abort() emits finished at once, which would re-enter finished() while
        // m_end is still Pending.
        disconnect(m_reply, nullptr, this, nullptr);
        if (m_reply->isRunning()) m_reply->abort();
        settle(end);
    }

    void settle(End end) {
        if (m_end != End::Pending) return;
        m_end = end;
        m_stall.stop();
        // Closing writes out what QFile still buffers, before check() opens the file by its path.
        m_file.close();
        // Queued, so the coroutine resumes from the event loop and not inside a signal of the
        // reply or the timer.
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
    // Bytes written to the file, compared with the feed's size at the end.
    qint64 m_received = 0;
    bool m_opened = false;
    ClockTimer m_stall;
    End m_end = End::Pending;
    QString m_failure;
};

} // namespace

InstallerDownload::InstallerDownload(AppUpdate update, QObject *parent)
    : QObject(parent), m_update(std::move(update)) {}

InstallerDownload::~InstallerDownload() = default;

// Both the transfer and check() ask for this path, so it must not change during a run.
QString InstallerDownload::targetPath() const {
    return QDir::toNativeSeparators(QDir::tempPath() + QStringLiteral("/Quillon-Setup-") + QString::number(m_update.build) +
                                    QStringLiteral(".exe"));
}

QString InstallerDownload::progressText() const {
    if (!m_fraction) return QStringLiteral("Verbindung …");
    // Rounded to the nearest percent: 0.426 shows as "43 %".
    return QString::number(std::lround(*m_fraction * 100)) + QStringLiteral(" %");
}

void InstallerDownload::setFraction(std::optional<double> fraction) {
    if (fraction == m_fraction) return;
    m_fraction = fraction;
    emit progressChanged();
}

void InstallerDownload::cancel() {
    // The mark is not cleared again, so a cancelled object cannot be used for another try.
    m_cancelled = true;
    emit chunk(); // lets a running transfer see the mark at once
}

QCoro::Task<InstallerDownload::Result> InstallerDownload::run() {
    QPointer<InstallerDownload> self(this);
    Result result = co_await download();
    // The owner may drop this object during the wait; then no member is touched and no signal
    // sent.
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
    // Bypasses any cache, so the bytes come from the server.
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
    // The mark is tested as well, because a cancel can arrive after the transfer completed but
    // before this coroutine resumed; the installer must not start then.
    if (end == Transfer::End::Cancelled || m_cancelled) {
        m_client.reset();
        co_return Result{Outcome::Cancelled, {}};
    }
    if (end == Transfer::End::Failed) {
        m_client.reset();
        co_return Result{Outcome::Failed, failure};
    }
    // Independent of the length the server stated: a feed size of 1000 with 990 bytes received
    // fails. Without a feed size this test is skipped.
    if (m_update.size && received != *m_update.size) {
        m_client.reset();
        co_return Result{Outcome::Failed, kOwnFailure + QStringLiteral("Download unvollständig")};
    }
    m_client.reset();
    co_return check();
}

InstallerDownload::Result InstallerDownload::check() {
    QString error;
    // The header test, the signature test and the start all go through this one held object, which
    // lives until the function returns.
    std::unique_ptr<HeldInstaller> file = installerService()->hold(targetPath(), &error);
    if (!file) return {Outcome::Failed, error};
    if (file->head(2) != QByteArrayLiteral("MZ")) return {Outcome::Failed, kOwnFailure + kNotAnInstaller};
    if (!file->signatureValid()) return {Outcome::Failed, kOwnFailure + kNotAnInstaller};
    const QString local = qEnvironmentVariable("LOCALAPPDATA");
    const std::optional<QString> localAppData = qEnvironmentVariableIsSet("LOCALAPPDATA") ? std::optional(local) : std::nullopt;
    const QStringList args =
        windowsInstallerArgs(QDir::toNativeSeparators(QCoreApplication::applicationFilePath()), localAppData);
    // A returned text means the start failed; none means the installer is running and run() may
    // quit the app.
    if (const std::optional<QString> failed = file->start(args)) return {Outcome::Failed, *failed};
    return {Outcome::Started, {}};
}

#include "installer_download.moc"
