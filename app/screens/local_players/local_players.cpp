/*
 * Keeps default seat names out of the remembered list and turns the player sheet's untyped answer
 * into an optional name.
 */
#include "local_players.h"

#include "session/session.h"
#include "ui/dialogs.h"

#include <QPointer>
#include <QRegularExpression>
#include <QVariant>

bool isDefaultSeatName(const QString &name) {
    // Anchored at both ends: "Spieler 12" matches, "Spieler" and "Spieler 3b" do not.
    static const QRegularExpression pattern(QStringLiteral("^Spieler \\d+$"));
    return pattern.match(name).hasMatch();
}

QCoro::Task<> rememberLocalPlayers(Session *session, QStringList names) {
    QStringList kept;
    for (const QString &name : names)
        if (!isDefaultSeatName(name)) kept.append(name);
    // Without a session the task completes and stores nothing.
    if (session) co_await session->addLocalPlayers(kept);
}

namespace {

QVariantMap sheetProperties(const QSet<QString> &exclude, const std::optional<QString> &unnamed) {
    // The set gives the excluded names no fixed order. A missing `unnamed` goes as an invalid
    // QVariant, which the sheet's state reads as no such entry.
    return {{QStringLiteral("exclude"), QStringList(exclude.begin(), exclude.end())},
            {QStringLiteral("unnamed"), unnamed ? QVariant(*unnamed) : QVariant()}};
}

QString sheetFile() { return QStringLiteral("PlayerListSheet.qml"); }

} // namespace

QCoro::Task<std::optional<QString>> pickLocalPlayer(DialogOpener open, QSet<QString> exclude,
                                                    std::optional<QString> unnamed) {
    const auto answer = co_await open(sheetFile(), sheetProperties(exclude, unnamed));
    if (!answer || answer->typeId() != QMetaType::QString) co_return std::nullopt;
    co_return answer->toString();
}
