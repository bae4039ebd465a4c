#pragma once
// The login form: server, name, password, "Anmeldedaten speichern", and the
// password-reset mail. Opened again over a page whose login the server
// refused (`again`), it closes itself once the login has worked.

#include "ui/screen_state.h"

#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

class LoginScreenState : public ScreenState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString server MEMBER m_server NOTIFY formChanged)
    Q_PROPERTY(QString email MEMBER m_email NOTIFY formChanged)
    Q_PROPERTY(QString password MEMBER m_password NOTIFY formChanged)
    Q_PROPERTY(bool remember MEMBER m_remember NOTIFY formChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY formChanged)
    Q_PROPERTY(QString error READ error NOTIFY formChanged)
    Q_PROPERTY(bool showServer READ showServer NOTIFY formChanged)
    Q_PROPERTY(bool again MEMBER m_again NOTIFY formChanged)
public:
    using ScreenState::ScreenState;

    QString server() const { return m_server; }
    QString email() const { return m_email; }
    void setForm(const QString &server, const QString &email, const QString &password, bool remember);
    bool busy() const { return m_busy; }
    QString error() const { return m_error; }
    bool showServer() const { return m_showServer; }

    // A long press on the wordmark.
    Q_INVOKABLE void toggleServer();
    Q_INVOKABLE void submit();
    Q_INVOKABLE void forgot();
    QCoro::Task<> submitTask();
    QCoro::Task<> forgotTask();
    // The dialog "Mail ist unterwegs" for the name the reset went out for.
    static QVariantMap mailSentProperties(const QString &name);
    // The toast after a login that was to be kept but could not be.
    static QString notKeptText();

Q_SIGNALS:
    void formChanged();

protected:
    void started() override;

private:
    void setBusy(bool busy, std::optional<QString> error);

    QString m_server;
    QString m_email;
    QString m_password;
    bool m_remember = false;
    bool m_busy = false;
    QString m_error;
    bool m_showServer = false;
    bool m_again = false;
};
