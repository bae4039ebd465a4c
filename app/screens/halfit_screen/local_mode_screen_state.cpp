#include "local_mode_screen_state.h"

#include "core/tasks.h"
#include "screens/areas/area_screen_state.h"
#include "ui/ctx.h"
#include "ui/navigator.h"

QVariantList LocalModeScreenState::cards() const {
    return {areaCard(QStringLiteral("x01"), QStringLiteral("sports_score"), QStringLiteral("X01"),
                     QStringLiteral("301 / 501 / 701 · Double Out · Legs – der Klassiker."), true),
            areaCard(QStringLiteral("halfit"), QStringLiteral("call_split"), QStringLiteral("Half-It / Split Score"),
                     QStringLiteral("15 · 16 · Doppel · 17 · 18 · Triple · 19 · 20 · Bull – ohne Treffer wird halbiert.")),
            areaCard(QStringLiteral("finish121"), QStringLiteral("stairs"), QStringLiteral("121 – Finish-Training"),
                     QStringLiteral("9 Darts zum Checken, dann eins höher. 3 Leben, Rekord wird gespeichert.")),
            areaCard(QStringLiteral("bobs27"), QStringLiteral("track_changes"), QStringLiteral("Bob's 27 – Doppel-Training"),
                     QStringLiteral("Doppel 1 bis Bull, Treffer bringen Punkte, Fehlrunden kosten welche."))};
}

void LocalModeScreenState::tap(const QString &key) {
    if (key == QLatin1String("x01") && !m_x01Page.isEmpty()) {
        if (Navigator *nav = navigator()) detach(nav->pushPage(m_x01Page));
        return;
    }
    // The games come with their own pages.
    Ctx::toast(context(), QStringLiteral("Noch nicht verfügbar."));
}
