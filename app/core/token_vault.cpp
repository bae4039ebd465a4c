#include "token_vault.h"

#include <QFuture>
#include <QPromise>
#include <QThread>
#include <memory>
#include <qcoro/qcorofuture.h>
#include <qt6keychain/keychain.h>

namespace {

const QString kKey = QStringLiteral("token");

// The keyring's jobs run on a thread of their own, one after the other. The
// first one loads the keyring's library and opens its service; on the UI
// thread it would start only once the first views are built and the first
// frame is drawn (the UI thread waits for that frame), and the kept login,
// and with it the start screen, would wait for both.
class KeyringThread {
public:
    static QObject *context() {
        static KeyringThread keyring;
        return keyring.m_context;
    }

    ~KeyringThread() {
        m_thread.quit();
        m_thread.wait();
        delete m_context;
    }

private:
    KeyringThread() : m_context(new QObject) {
        m_thread.setObjectName(QStringLiteral("Schlüsselbund"));
        m_context->moveToThread(&m_thread);
        m_thread.start();
    }

    QThread m_thread;
    QObject *m_context;
};

// Makes the job with `make` on the keyring's thread, runs it there and hands
// `take(job)` back to the caller's thread.
template <typename Make, typename Take> QCoro::Task<TokenVault::Outcome> runJob(Make make, Take take) {
    auto promise = std::make_shared<QPromise<TokenVault::Outcome>>();
    QFuture<TokenVault::Outcome> outcome = promise->future();
    promise->start();
    QMetaObject::invokeMethod(KeyringThread::context(), [promise, make, take]() {
        QKeychain::Job *job = make();
        job->setAutoDelete(false);
        job->setInsecureFallback(false);
        job->setKey(kKey);
        QObject::connect(job, &QKeychain::Job::finished, job, [promise, job, take]() {
            promise->addResult(take(*job));
            promise->finish();
            job->deleteLater();
        });
        job->start();
    }, Qt::QueuedConnection);
    co_return co_await outcome;
}

TokenVault::Outcome failedUnless(const QKeychain::Job &job, bool ok) {
    TokenVault::Outcome out;
    out.ok = ok;
    if (!ok) out.error = job.errorString();
    return out;
}

} // namespace

QString TokenVault::appService() { return QStringLiteral("de.corvenak.pellinor"); }

QCoro::Task<TokenVault::Outcome> TokenVault::read() const {
    return runJob([service = m_service]() -> QKeychain::Job * { return new QKeychain::ReadPasswordJob(service); },
                  [](const QKeychain::Job &job) {
                      Outcome out = failedUnless(job, job.error() == QKeychain::NoError || job.error() == QKeychain::EntryNotFound);
                      if (job.error() == QKeychain::NoError)
                          out.token = static_cast<const QKeychain::ReadPasswordJob &>(job).textData();
                      return out;
                  });
}

QCoro::Task<TokenVault::Outcome> TokenVault::write(QString token) const {
    return runJob(
        [service = m_service, token]() -> QKeychain::Job * {
            auto *job = new QKeychain::WritePasswordJob(service);
            job->setTextData(token);
            return job;
        },
        [](const QKeychain::Job &job) { return failedUnless(job, job.error() == QKeychain::NoError); });
}

QCoro::Task<TokenVault::Outcome> TokenVault::remove() const {
    return runJob([service = m_service]() -> QKeychain::Job * { return new QKeychain::DeletePasswordJob(service); },
                  [](const QKeychain::Job &job) {
                      return failedUnless(job, job.error() == QKeychain::NoError || job.error() == QKeychain::EntryNotFound);
                  });
}
