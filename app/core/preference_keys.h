#pragma once
// The names of every value kept in the preferences store. They are part of
// the stored format: a renamed key loses the users' settings.

#include <QHash>
#include <QString>

namespace PrefKeys {

inline const QString serverUrl = QStringLiteral("serverUrl");
inline const QString email = QStringLiteral("email");
inline const QString remember = QStringLiteral("remember");
// Only ever read, to move a token that an older installation kept in the clear.
inline const QString legacyToken = QStringLiteral("token");
inline const QString board = QStringLiteral("board");
inline const QString venue = QStringLiteral("venue");
inline const QString palette = QStringLiteral("palette");
inline const QString inputMode = QStringLiteral("inputMode");
inline const QString botSpeed = QStringLiteral("botSpeed");
inline const QString caller = QStringLiteral("caller");
inline const QString showCheckout = QStringLiteral("showCheckout");
inline const QString showPad = QStringLiteral("showPad");
inline const QString minusUndo = QStringLiteral("minusUndo");
inline const QString quickMode = QStringLiteral("quickMode");
inline const QString quickScores = QStringLiteral("quickScores");
inline const QString scoreKeys = QStringLiteral("scoreKeys");
inline const QString localPlayers = QStringLiteral("localPlayers");
inline const QString lastLocalSetup = QStringLiteral("lastLocalSetup");
inline const QString favLeagues = QStringLiteral("favLeagues");
inline const QString hintCaller = QStringLiteral("hintCaller");
inline const QString hintPalette = QStringLiteral("hintPalette");
// The training records: ints, and "<year>-<month>-<day>:<value>" for today's best.
inline const QString record121 = QStringLiteral("record_121");
inline const QString today121 = QStringLiteral("today_121");
inline const QString recordBobs27 = QStringLiteral("record_bobs27");

// "key_" + the action's name ("key_rest", "key_undo", …).
inline QString actionKey(const QString &actionName) { return QStringLiteral("key_") + actionName; }
// "offlineVisits_" + the game's server id.
inline QString offlineVisits(qint64 gameId) { return QStringLiteral("offlineVisits_") + QString::number(gameId); }
// "kratzerVisits_" + the heat's server id: its visit list as this device last
// mirrored it, kept until the heat's result is accepted.
inline QString kratzerVisits(qint64 heatId) { return QStringLiteral("kratzerVisits_") + QString::number(heatId); }

// "record_" + the training's kind ("121", "bobs27").
inline QString trainingRecord(const QString &kind) { return QStringLiteral("record_") + kind; }

// The one type of value a key holds: 's' text, 'b' bool, 'i' integer, 'l'
// list of texts; 0 for a key the app does not know. A value of another type
// under a known key was written by nothing of this app.
inline char storedType(const QString &key) {
    static const QHash<QString, char> types{
        {serverUrl, 's'},    {email, 's'},       {remember, 'b'},     {legacyToken, 's'},  {board, 'i'},
        {venue, 's'},        {palette, 's'},     {inputMode, 's'},    {botSpeed, 's'},     {caller, 'b'},
        {showCheckout, 'b'}, {showPad, 'b'},     {minusUndo, 'b'},    {quickMode, 's'},    {quickScores, 'l'},
        {scoreKeys, 'l'},    {localPlayers, 'l'}, {lastLocalSetup, 'l'}, {favLeagues, 'l'}, {hintCaller, 'b'},
        {hintPalette, 'b'},  {today121, 's'},
    };
    if (const auto it = types.constFind(key); it != types.cend()) return *it;
    for (const auto &[prefix, type] : {std::pair{"key_", 'i'}, {"offlineVisits_", 's'}, {"kratzerVisits_", 's'}, {"record_", 'i'}})
        if (key.startsWith(QLatin1String(prefix))) return type;
    return 0;
}

// A queue of visits not yet delivered to the server.
inline bool holdsUnsentVisits(const QString &key) { return key.startsWith(QLatin1String("offlineVisits_")); }

} // namespace PrefKeys
