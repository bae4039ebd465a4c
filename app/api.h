#pragma once
// The league server client.

#include <QString>
#include <exception>

// The one error of server calls: the HTTP status (0 when no answer arrived)
// and a German message ready to be shown.
class ApiException : public std::exception {
public:
    ApiException(int status, const QString &message) : m_status(status), m_message(message), m_what(message.toUtf8()) {}
    int status() const { return m_status; }
    QString message() const { return m_message; }
    const char *what() const noexcept override { return m_what.constData(); }

private:
    int m_status;
    QString m_message;
    QByteArray m_what;
};
