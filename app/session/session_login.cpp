// The Session's connection to a league server: login, resume of a kept
// token, the six-hourly token renewal, logout, and the getters on the user
// record. The token itself only ever goes to protected storage.

#include "session.h"

#include "core/clock.h"
#include "core/preference_keys.h"
#include "core/preferences.h"
#include "core/start_log.h"
#include "core/tasks.h"
#include "server/api.h"

#include <QPointer>
#include <algorithm>

namespace {


bool isNone(const QJsonValue &v) { return v.isUndefined() || v.isNull(); }

// The "token" text of a reply, when the reply is an object that has one.
std::optional<QString> tokenOf(const QJsonValue &reply) {
    const QJsonValue token = reply.toObject().value(QLatin1String("token"));
    if (!reply.isObject() || !token.isString()) return std::nullopt;
    return token.toString();
}

QString textOrEmpty(const QJsonValue &value, const char *what) {
    if (isNone(value)) return QString();
    if (!value.isString()) throw ApiTypeError(QStringLiteral("Benutzerdaten: %1 ist kein Text").arg(QLatin1String(what)));
    return value.toString();
}

// A store write whose failure must not undo a login that already happened.
QCoro::Task<> quietly(QCoro::Task<> write) {
    try {
        co_await std::move(write);
    } catch (const PreferencesError &e) {
        StartLog::write(QStringLiteral("Anmeldung nicht gespeichert: ") + e.message());
    }
}

QJsonValue memberOf(const std::optional<QJsonObject> &user, QLatin1String key) {
    return user ? user->value(key) : QJsonValue(QJsonValue::Undefined);
}

} // namespace

void Session::replaceApi(Api *api) {
    // Later, not now: a caller may still be inside one of the old Api's replies.
    if (m_api) {
        m_api->disconnect(this);
        m_api->deleteLater();
    }
    m_api = api;
    m_loginRefused = false;
    if (!api) return;
    api->setParent(this);
    connect(api, &Api::tokenRefused, this, [this, api](const QString &path) { onTokenRefused(api, path); });
}

// A 401 to "/auth/me" is the server's word on the token. Any other call may
// be refused for a reason of its own (a wrong current password, a route of
// one role), so "/auth/me" is asked once; its 401 comes back here.
void Session::onTokenRefused(const Api *api, const QString &path) {
    if (api != m_api || m_loginRefused) return;
    if (path == QLatin1String("/auth/me")) {
        m_loginRefused = true;
        notify();
        return;
    }
    if (!m_checkingToken) detach(checkToken());
}

QCoro::Task<> Session::checkToken() {
    const QPointer<Session> self(this);
    const QPointer<Api> api = m_api;
    if (!api) co_return;
    m_checkingToken = true;
    try {
        co_await api->get(QStringLiteral("/auth/me"));
    } catch (const std::exception &) {
        // A refusal has told us already; anything else says nothing of the token.
    }
    if (self) m_checkingToken = false;
}

QCoro::Task<> Session::login(QString address, QString name, QString password, bool remember) {
    // Nothing of the Session changes before the user record is here. A Session
    // that is gone meanwhile (at the end of a test) drops what follows.
    const QPointer<Session> self(this);
    const QString base = Api::normalize(address);
    auto api = std::make_unique<Api>(base);
    co_await api->health();
    OrderedJson body = OrderedJson::object();
    body.set(QStringLiteral("login"), name).set(QStringLiteral("email"), name).set(QStringLiteral("password"), password);
    const std::optional<QString> token = tokenOf(co_await api->post(QStringLiteral("/auth/login"), std::move(body)));
    if (!token) throw ApiTypeError(QStringLiteral("Antwort der Anmeldung enthält kein Token"));
    api->setToken(*token);
    QJsonObject user = co_await api->obj(QStringLiteral("/auth/me"));
    checkUserRecord(user);
    if (!self) co_return;

    // The new login replaces the old one.
    const QPointer<Api> ours = api.get();
    replaceApi(api.release());
    m_user = std::move(user);
    m_serverUrl = base;
    m_email = name;
    m_remember = remember;
    // A logout (or another login) while the store is written: the token of
    // this login must not be kept after it.
    const auto stillOurs = [&] { return self && ours && m_api == ours.data(); };

    // The user is logged in now, whatever the store does.
    Preferences *prefs = nullptr;
    try {
        prefs = co_await Preferences::obtain();
    } catch (const PreferencesError &e) {
        StartLog::write(QStringLiteral("Anmeldung nicht gespeichert: ") + e.message());
    }
    if (prefs) {
        co_await quietly(prefs->setText(PrefKeys::serverUrl, base));
        co_await quietly(prefs->setText(PrefKeys::email, name));
        co_await quietly(prefs->setBool(PrefKeys::remember, remember));
    }
    if (!stillOurs()) co_return;
    bool notKept = false;
    if (remember)
        notKept = !(co_await storeToken(*token));
    else
        co_await removeStoredToken();
    if (!stillOurs()) co_return;
    if (notKept) {
        // Nothing is kept, so nothing claims to be: the form offers the box
        // unticked next time, and no renewal asks the missing keychain again.
        m_remember = false;
        if (prefs) co_await quietly(prefs->setBool(PrefKeys::remember, false));
        if (!stillOurs()) co_return;
        emit loginNotKept();
    }

    // The token is renewed every six hours from now on.
    startRenewTimer();
    notify();
}

QCoro::Task<> Session::resume() {
    if (!m_savedToken || m_resuming) co_return;
    m_resuming = true;
    m_resumeError.reset();
    notify();

    const QPointer<Session> self(this);
    auto api = std::make_unique<Api>(m_serverUrl, *m_savedToken);
    bool refused = false;
    std::optional<QString> failure;
    std::exception_ptr otherError;
    try {
        co_await api->health();
        QJsonObject user = co_await api->obj(QStringLiteral("/auth/me"));
        checkUserRecord(user);
        if (!self) co_return;
        m_user = std::move(user);
        replaceApi(api.release());
        m_savedToken.reset();
        startRenewTimer();
        // A resumed token is exchanged for a fresh one at once.
        co_await renewToken();
    } catch (const ApiException &e) {
        if (e.status() == 401)
            refused = true;
        else
            failure = e.message();
    } catch (...) {
        otherError = std::current_exception();
    }
    if (!self) co_return;
    if (failure) m_resumeError = failure;
    if (refused) {
        // The server no longer takes the token: the gate leads to the login form.
        m_savedToken.reset();
        co_await removeStoredToken();
        if (!self) co_return;
    }
    m_resuming = false;
    notify();
    if (otherError) std::rethrow_exception(otherError);
}

QCoro::Task<> Session::forgetSaved() {
    m_savedToken.reset();
    m_resumeError.reset();
    const QPointer<Session> self(this);
    co_await removeStoredToken();
    if (self) notify();
}

void Session::startRenewTimer() {
    if (m_renewTimer) return; // once per run, from the first login or resume on
    m_renewTimer = new ClockTimer(this);
    connect(m_renewTimer, &ClockTimer::timeout, this, [this] { detach(renewToken()); });
    m_renewTimer->start(renewPeriodMs);
}

QCoro::Task<> Session::renewToken() {
    const QPointer<Session> self(this);
    const QPointer<Api> api = m_api;
    if (!api) co_return;
    try {
        const std::optional<QString> token = tokenOf(co_await api->post(QStringLiteral("/auth/renew")));
        // A logout or another login meanwhile, or the Session gone: this reply is no longer ours.
        if (!token || !self || !api || m_api != api.data()) co_return;
        api->setToken(*token);
        if (m_remember) co_await storeToken(*token);
    } catch (const std::exception &) {
        // The old token stays; the next tick, refresh or resume tries again.
    }
}

QCoro::Task<> Session::adoptToken(QJsonValue reply) {
    const std::optional<QString> token = tokenOf(reply);
    if (!m_api || !token) co_return;
    m_api->setToken(*token);
    if (m_remember) co_await storeToken(*token);
}

QCoro::Task<> Session::refreshUser() {
    const QPointer<Session> self(this);
    if (const QPointer<Api> api = m_api) {
        try {
            QJsonObject user = co_await api->obj(QStringLiteral("/auth/me"));
            checkUserRecord(user);
            if (!self) co_return;
            if (api && m_api == api.data()) { // not for a login that has ended meanwhile
                m_user = std::move(user);
                m_loginRefused = false; // the server takes the token again
                notify();
            }
        } catch (const std::exception &) {
            // The old record stays.
        }
        // The Session may have gone while the answer was on its way.
        if (!self) co_return;
    }
    // The Session may have gone with the reload's Api (at the end of the app or a test).
    if (self) co_await renewToken();
}

QCoro::Task<> Session::logout() {
    // The Api goes first, so that a renewal still under way cannot store its
    // token again after the removal below.
    replaceApi(nullptr);
    m_user.reset();
    const QPointer<Session> self(this);
    co_await removeStoredToken();
    if (self) notify();
}

// --- getters on the user record ---

namespace {

using Record = std::optional<QJsonObject>;

QString nameOf(const Record &u) { return textOrEmpty(memberOf(u, QLatin1String("name")), "name"); }
QString roleOf(const Record &u) { return textOrEmpty(memberOf(u, QLatin1String("role")), "role"); }
QList<int> teamIdsOf(const Record &u) { return intList(memberOf(u, QLatin1String("teamIds"))); }

std::optional<int> clubIdOf(const Record &u) {
    const QJsonValue id = memberOf(u, QLatin1String("clubId"));
    if (isNone(id)) return std::nullopt;
    return truncatedInt(id);
}

// The "club" object; empty when absent.
QJsonObject clubOf(const Record &u) {
    const QJsonValue club = memberOf(u, QLatin1String("club"));
    if (isNone(club)) return {};
    if (!club.isObject()) throw ApiTypeError(QStringLiteral("Benutzerdaten: club ist kein Objekt"));
    return club.toObject();
}

QList<QJsonObject> teamsOf(const Record &u) {
    const QJsonValue teams = memberOf(u, QLatin1String("teams"));
    QList<QJsonObject> out;
    if (isNone(teams)) return out;
    if (!teams.isArray()) throw ApiTypeError(QStringLiteral("Benutzerdaten: teams ist keine Liste"));
    for (const QJsonValue &t : teams.toArray()) {
        if (!t.isObject()) throw ApiTypeError(QStringLiteral("Benutzerdaten: ein Team ist kein Objekt"));
        out.append(t.toObject());
    }
    return out;
}

QString venueOf(const QJsonObject &team) { return textOrEmpty(team.value(QLatin1String("venue")), "venue").trimmed(); }

std::optional<int> boardsOf(const QJsonObject &o) {
    const QJsonValue boards = o.value(QLatin1String("boards"));
    if (isNone(boards)) return std::nullopt;
    return truncatedInt(boards);
}

} // namespace

void Session::checkUserRecord(const QJsonObject &user) {
    const Record u(user);
    nameOf(u);
    roleOf(u);
    teamIdsOf(u);
    clubIdOf(u);
    // The "club" object is left to its readers, which fall back on their own.
    for (const QJsonObject &team : teamsOf(u)) {
        venueOf(team);
        boardsOf(team);
    }
}

QString Session::userName() const { return nameOf(m_user); }
QString Session::role() const { return roleOf(m_user); }
bool Session::isTeamUser() const { return role() == QLatin1String("team"); }
bool Session::isClubAdmin() const { return role() == QLatin1String("club_admin"); }

bool Session::canManage() const {
    const QString r = role();
    return r == QLatin1String("admin") || r == QLatin1String("club_admin");
}

QSet<int> Session::teamIds() const {
    const QList<int> ids = teamIdsOf(m_user);
    return QSet<int>(ids.begin(), ids.end());
}

std::optional<int> Session::clubId() const { return clubIdOf(m_user); }
QString Session::clubName() const { return textOrEmpty(clubOf(m_user).value(QLatin1String("name")), "club.name"); }
QList<QJsonObject> Session::myTeams() const { return teamsOf(m_user); }

QStringList Session::venues() const {
    QStringList out;
    for (const QJsonObject &team : myTeams()) {
        const QString venue = venueOf(team);
        if (!venue.isEmpty() && !out.contains(venue)) out.append(venue);
    }
    std::sort(out.begin(), out.end());
    return out;
}

std::optional<QString> Session::activeVenue() const {
    const QStringList all = venues();
    if (all.size() > 1 && m_venue && all.contains(*m_venue)) return m_venue;
    return std::nullopt;
}

int Session::clubBoards() const {
    const std::optional<QString> active = activeVenue();
    int most = 0;
    for (const QJsonObject &team : myTeams()) {
        if (active && venueOf(team) != *active) continue;
        most = std::max(most, boardsOf(team).value_or(0));
    }
    if (most > 0) return most;
    return boardsOf(clubOf(m_user)).value_or(12);
}

QString Session::adminUrl() const { return m_serverUrl + QStringLiteral("/admin.html"); }

// Views show these while a rebuild runs; a malformed record shows as empty there.
QString Session::userNameOrEmpty() const {
    try {
        return userName();
    } catch (const ApiTypeError &) {
        return QString();
    }
}

QString Session::roleOrEmpty() const {
    try {
        return role();
    } catch (const ApiTypeError &) {
        return QString();
    }
}
