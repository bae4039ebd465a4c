// What a venue device reads: the user's own fixtures and one fixture with
// its games and both rosters.

#include "fake_league.h"
#include "league_areas.h"

#include <QJsonArray>

void registerBoardArea(FakeLeague &league) {
    using Call = FakeLeague::Call;
    league.route("GET", QStringLiteral("/my/fixtures"), [](Call &call) {
        QJsonArray list;
        for (int id : call.data.fixturesOf(*call.user)) list.append(call.data.fixtureSummaryJson(*call.data.fixture(id)));
        return FakeLeague::ok(list);
    });

    league.route("GET", QStringLiteral("/fixtures/{id}"), [](Call &call) {
        const league::Fixture *f = call.data.fixture(call.arg(0));
        if (!f) return FakeLeague::notFound(QStringLiteral("Begegnung"));
        return FakeLeague::ok(call.data.fixtureDetailJson(*f));
    });
}
