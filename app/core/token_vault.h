#pragma once
// The login token in the operating system's protected storage for this user.
// There is no plain-text fallback: where no keychain service answers, the
// operations fail and the caller treats the login as not remembered.

#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

// One entry of the keychain, named by its service; the app's own unless a
// test keeps its entries apart from the user's login.
class TokenVault {
public:
    struct Outcome {
        bool ok = false;
        std::optional<QString> token; // read: the kept token, none when there is none
        QString error;                // why it failed, for the start log
    };

    static QString appService();
    explicit TokenVault(QString service = appService()) : m_service(std::move(service)) {}

    QCoro::Task<Outcome> read() const;
    QCoro::Task<Outcome> write(QString token) const;
    QCoro::Task<Outcome> remove() const;

    QString service() const { return m_service; }

private:
    QString m_service;
};
