#include "club_screen_state.h"

#include "server/api.h"
#include "session/session.h"
#include "ui/shown_text.h"

namespace {

// A user record member of the wrong type reads as absent: the page still opens.
template <typename Read, typename T> T orElse(Read read, T fallback) {
    try {
        return read();
    } catch (const ApiDataError &) {
        return fallback;
    }
}

} // namespace

QString clubScreenTitle(const Session &session) {
    const ClubViewer v = ClubViewer::of(&session);
    if (!v.clubId) return QStringLiteral("Vereine");
    if (v.role == QLatin1String("team")) return QStringLiteral("Meine Mannschaften");
    const QString name = orElse([&] { return session.clubName(); }, QString());
    return name.isEmpty() ? QStringLiteral("Mein Verein") : shownText(name);
}

ClubViewer ClubViewer::of(const Session *session) {
    ClubViewer v;
    if (!session) return v;
    v.role = orElse([&] { return session->role(); }, QString());
    v.clubId = orElse([&] { return session->clubId(); }, std::optional<int>());
    v.teamIds = orElse([&] { return session->teamIds(); }, QSet<int>());
    v.canManage = v.role == QLatin1String("admin") || v.role == QLatin1String("club_admin");
    return v;
}

void ClubScreenState::started() {
    // Read once: the page does not follow later changes of the Session.
    if (const Session *s = session()) {
        const ClubViewer v = ClubViewer::of(s);
        m_title = clubScreenTitle(*s);
        m_clubId = v.clubId;
        m_manage = v.canManage;
    }
    m_ready = true;
    emit loaded();
}
