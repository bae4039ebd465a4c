#pragma once
// The login token in the operating system's protected storage for this user.
// There is no plain-text fallback: where no keychain service answers, the
// operations fail and the caller treats the login as not remembered.

#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

class TokenVault {
public:
    struct Outcome {
        bool ok = false;
        std::optional<QString> token; // read: the kept token, none when there is none
        QString error;                // why it failed, for the start log
    };

    static QCoro::Task<Outcome> read();
    static QCoro::Task<Outcome> write(QString token);
    static QCoro::Task<Outcome> remove();

    static QString service();
    static void setServiceForTests(const QString &service);
};
