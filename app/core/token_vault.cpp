#include "token_vault.h"

#include <QPointer>
#include <QTimer>
#include <qcoro/qcorosignal.h>
#include <qt6keychain/keychain.h>

namespace {

QString s_service = QStringLiteral("de.corvenak.pellinor");
const QString kKey = QStringLiteral("token");

// Starts the job on the next turn, so that its finished signal cannot come
// before we wait for it, and waits for it.
QCoro::Task<> run(QKeychain::Job *job) {
    job->setAutoDelete(false);
    job->setInsecureFallback(false);
    job->setKey(kKey);
    QTimer::singleShot(0, job, [job]() { job->start(); });
    co_await qCoro(job, &QKeychain::Job::finished);
}

} // namespace

QString TokenVault::service() { return s_service; }
void TokenVault::setServiceForTests(const QString &service) { s_service = service; }

QCoro::Task<TokenVault::Outcome> TokenVault::read() {
    auto *job = new QKeychain::ReadPasswordJob(s_service);
    co_await run(job);
    Outcome out;
    if (job->error() == QKeychain::NoError) {
        out.ok = true;
        out.token = job->textData();
    } else if (job->error() == QKeychain::EntryNotFound) {
        out.ok = true;
    } else {
        out.error = job->errorString();
    }
    job->deleteLater();
    co_return out;
}

QCoro::Task<TokenVault::Outcome> TokenVault::write(QString token) {
    auto *job = new QKeychain::WritePasswordJob(s_service);
    job->setTextData(token);
    co_await run(job);
    Outcome out;
    out.ok = job->error() == QKeychain::NoError;
    if (!out.ok) out.error = job->errorString();
    job->deleteLater();
    co_return out;
}

QCoro::Task<TokenVault::Outcome> TokenVault::remove() {
    auto *job = new QKeychain::DeletePasswordJob(s_service);
    co_await run(job);
    Outcome out;
    out.ok = job->error() == QKeychain::NoError || job->error() == QKeychain::EntryNotFound;
    if (!out.ok) out.error = job->errorString();
    job->deleteLater();
    co_return out;
}
