/*
 * Fills the login form from the session and runs the login and the password-reset request as
 * coroutines. Both report through setBusy(), which sets the busy flag and the error text and
 * signals the form once. The page can be destroyed during a wait, so each task checks a weak
 * pointer before it touches the form again. A login that worked closes the page only when it was
 * opened with `again`.
 */
#include "login_screen_state.h"

#include "core/tasks.h"
#include "server/api.h"
#include "server/update_check.h"
#include "session/session.h"

#include <QPointer>

QVariantMap LoginScreenState::mailSentProperties(const QString &name) {
    // Worded as a condition, so the dialog does not tell whether an account exists for the name.
    return {{QStringLiteral("title"), QStringLiteral("Mail ist unterwegs")},
            {QStringLiteral("text"), QStringLiteral("Wenn es zu ") + name +
                                         QStringLiteral(" einen Zugang gibt, kommt gleich eine Mail an die hinterlegte "
                                                        "Adresse. Der Link gilt 1 Stunde. Danach meldest du dich hier "
                                                        "mit dem neuen Passwort an.")}};
}

QString LoginScreenState::notKeptText() {
    return QStringLiteral("Angemeldet, aber die Anmeldung lässt sich auf diesem Gerät nicht speichern: kein sicherer "
                          "Speicher für Zugangsdaten erreichbar. Beim nächsten Start bitte neu anmelden.");
}

void LoginScreenState::started() {
    // The form starts from the Session once; later changes do not reach it.
    if (Session *s = session()) {
        // A session without a server address starts the form with the site URL.
        m_server = s->serverUrl().isEmpty() ? UpdateSettings::siteUrl() : s->serverUrl();
        m_email = s->email();
        m_remember = s->remember();
        // Told before the gate puts the areas in the form's place; only the
        // form whose login it was tells it.
        connect(s, &Session::loginNotKept, this, [this] {
            if (m_busy) ui().toast(notKeptText(), true);
        });
    }
    emit formChanged();
}

void LoginScreenState::setForm(const QString &server, const QString &email, const QString &password, bool remember) {
    m_server = server;
    m_email = email;
    m_password = password;
    m_remember = remember;
    emit formChanged();
}

void LoginScreenState::toggleServer() {
    m_showServer = !m_showServer;
    emit formChanged();
}

void LoginScreenState::setBusy(bool busy, std::optional<QString> error) {
    m_busy = busy;
    // None leaves the error as it is, an empty string clears it. A task clears the error at its
    // start, so ending with none leaves the field empty.
    if (error) m_error = *error;
    emit formChanged();
}

// The button's call returns at once; submitTask() is the same work for a caller that wants to
// await it.
void LoginScreenState::submit() { detach(submitTask()); }
void LoginScreenState::forgot() { detach(forgotTask()); }

QCoro::Task<> LoginScreenState::submitTask() {
    QPointer<LoginScreenState> self(this);
    Session *s = session();
    // A second press while a request is running must not start another login.
    if (!s || m_busy) co_return;
    setBusy(true, QString());
    std::optional<QString> failure;
    try {
        // The password goes as typed; the server decides what it accepts.
        co_await s->login(m_server, m_email.trimmed(), m_password, m_remember);
    } catch (const ApiException &e) {
        failure = e.message();
    } catch (...) {
        // Whatever is thrown that is not an ApiException is shown as a bad server address.
        failure = QStringLiteral("Ungültige Serveradresse");
    }
    if (!self) co_return;
    setBusy(false, failure);
    // The page below goes on with the new login.
    if (!failure && m_again) ui().close(QStringLiteral("done"));
}

QCoro::Task<> LoginScreenState::forgotTask() {
    QPointer<LoginScreenState> self(this);
    const QString start = m_email.trimmed();
    const QVariantMap properties{{QStringLiteral("name"), start}};
    auto asked = ui().dialog(QStringLiteral("ForgotPasswordDialog.qml"), properties);
    const auto answer = co_await std::move(asked);
    // A dismissed dialog or an answer that is not a string ends here, with the form and its error
    // unchanged.
    if (!self || !answer || answer->typeId() != QMetaType::QString) co_return;
    const QString name = answer->toString().trimmed();
    // Counted after trimming: " ab " has two characters and is refused without a request, "abc"
    // goes out.
    if (name.size() < 3) {
        setBusy(false, QStringLiteral("Bitte Benutzername oder E-Mail angeben"));
        co_return;
    }
    setBusy(true, QString());
    std::optional<QString> failure;
    try {
        // Whether or not the server field shows, and without a health check.
        Api api(Api::normalize(m_server));
        const QString path = QStringLiteral("/auth/forgot");
        OrderedJson body = OrderedJson::object();
        // The typed text goes under both keys, as it may be a user name or a mail address.
        body.set(QStringLiteral("login"), name).set(QStringLiteral("email"), name);
        co_await api.post(path, std::move(body));
    } catch (const ApiException &e) {
        failure = e.message();
    } catch (...) {
        failure = QStringLiteral("Server nicht erreichbar");
    }
    if (!self) co_return;
    setBusy(false, failure);
    // After a failure the error stays in the form and the "Mail ist unterwegs" dialog is not
    // opened.
    if (failure) co_return;
    const QVariantMap sent = mailSentProperties(name);
    auto shown = ui().dialog(QStringLiteral("MessageDialog.qml"), sent);
    co_await std::move(shown);
}
