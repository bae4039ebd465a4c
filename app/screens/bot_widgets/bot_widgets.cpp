/*
 * Turns level ids, from the dialog's answer or from a view, into BotLevel entries and the texts
 * shown for them. An id that byId() does not know gives an empty result instead of an error.
 */
#include "bot_widgets.h"

#include "ui/dialogs.h"

#include <QVariantMap>

QCoro::Task<std::optional<BotLevel>> pickBotLevel(DialogOpener open) {
    const QString file = QStringLiteral("BotLevelDialog.qml");
    const std::optional<QVariant> answer = co_await open(file, {});
    if (!answer) co_return std::nullopt;
    const BotLevel *level = BotLevel::byId(answer->toString());
    // An unknown id ends like a dismissed dialog, so the caller has one empty case to handle.
    if (!level) co_return std::nullopt;
    // Returns a copy, so the caller holds no pointer into the level table.
    co_return *level;
}

QVariantList BotWidgets::levels() {
    QVariantList list;
    for (const BotLevel &level : BotLevel::all())
        list.append(QVariantMap{{QStringLiteral("id"), level.levelId},
                                {QStringLiteral("persona"), level.persona},
                                {QStringLiteral("league"), level.leagueLabel},
                                {QStringLiteral("avg"), level.avgLabel()}});
    return list;
}

QString BotWidgets::persona(const QString &levelId) {
    const BotLevel *level = BotLevel::byId(levelId);
    return level ? level->persona : QString();
}

QString BotWidgets::tileSubtitle(const QString &levelId) {
    const BotLevel *level = BotLevel::byId(levelId);
    if (!level) return QString();
    return QStringLiteral("Computer · ") + level->leagueLabel + QStringLiteral(" · ") + level->avgLabel();
}
