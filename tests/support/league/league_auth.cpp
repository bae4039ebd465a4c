// Login with the user's login name or e-mail and password; every other
// route needs the bearer token handed out here.

#include "fake_league.h"
#include "league_areas.h"

void registerAuthArea(FakeLeague &league) {
    using Call = FakeLeague::Call;
    // Public, so a client can ask before it has a token.
    league.route("GET", QStringLiteral("/health"), [](Call &) {
        return FakeLeague::ok(QJsonObject{{QStringLiteral("ok"), true}, {QStringLiteral("version"), QStringLiteral("0.9-testliga")}});
    }, FakeLeague::Access::Public);

    league.route("POST", QStringLiteral("/auth/login"), [](Call &call) {
        const QJsonObject body = call.body();
        QString login = body.value(QStringLiteral("login")).toString();
        // The e-mail is read only when "login" is absent, empty or no string; both go through the
        // same lookup.
        if (login.isEmpty()) login = body.value(QStringLiteral("email")).toString();
        const league::User *user = call.data.userByLogin(login);
        // An unknown user and a wrong password get the same answer, and the null check has to come
        // first.
        if (!user || user->password != body.value(QStringLiteral("password")).toString())
            return FakeLeague::refuse(401, QStringLiteral("E-Mail oder Passwort falsch"));
        return FakeLeague::ok(QJsonObject{{QStringLiteral("token"), call.league.tokenFor(user->id)},
                                          {QStringLiteral("user"), call.data.userJson(*user)}});
    }, FakeLeague::Access::Public);

    // The default access is Member, so handle() has already made sure that call.user is set.
    league.route("GET", QStringLiteral("/auth/me"), [](Call &call) { return FakeLeague::ok(call.data.userJson(*call.user)); });

    // Adds a token and leaves the old one valid, so requests still using it go on working.
    league.route("POST", QStringLiteral("/auth/renew"), [](Call &call) {
        return FakeLeague::ok(QJsonObject{{QStringLiteral("token"), call.league.tokenFor(call.user->id)}});
    });
}
