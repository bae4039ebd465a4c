/*
 * Feeds the settings page from the Session and passes the user's changes back to it. Getters look
 * the session up on each call and show a default, an empty value or zero when there is none. Plain
 * setters hand the Session's task to detach and keep no copy of the value. Changes that need a
 * dialog or a second step run as coroutines, which hold the session in a QPointer and test it
 * again after waiting, because it may be gone by then.
 */
#include "settings_screen_state.h"

#include "key_capture.h"

#include "core/app_paths.h"
#include "core/tasks.h"
#include "session/session.h"

#include <QPointer>

// Whole seconds lose their decimals, others get two: 2000 gives "2 s", 350 gives 0.35 and so "0,35
// s", 1400 gives "1,40 s".
QString botDelayText(int milliseconds) {
    const QString seconds = milliseconds % 1000 == 0 ? QString::number(milliseconds / 1000)
                                                     : QString::number(milliseconds / 1000.0, 'f', 2);
    // QString::number writes a point whatever the locale, so the German comma is put in by hand.
    // The replacement works in place and therefore needs a copy of the const string.
    return QStringLiteral("Pause zwischen den Darts: ") + QString(seconds).replace(QLatin1Char('.'), QLatin1Char(',')) +
           QStringLiteral(" s");
}

namespace {

// Key and icon are read as Latin-1 and must stay plain ASCII names. The label comes as a QString
// because it can hold umlauts, as in "Gerät".
QVariantMap tab(const char *key, const QString &label, const char *icon) {
    return {{QStringLiteral("key"), QString::fromLatin1(key)},
            {QStringLiteral("label"), label},
            {QStringLiteral("icon"), QString::fromLatin1(icon)}};
}

} // namespace

// Needs both a session and a user in it; a session alone does not count as logged in.
bool SettingsScreenState::loggedIn() const {
    const Session *s = session();
    return s && s->user();
}

bool SettingsScreenState::desktop() const { return isDesktopPlatform(); }

// The order here is what initialTab() counts on: "device" exists only when logged in and moves the
// tabs behind it by one. "keys" comes after the tabs initialTab() can name, so its absence off the
// desktop shifts none of them.
QVariantList SettingsScreenState::tabs() const {
    QVariantList out;
    if (loggedIn()) out.append(tab("device", QStringLiteral("Gerät"), "tune"));
    out.append(tab("palette", QStringLiteral("Farben"), "palette"));
    out.append(tab("input", QStringLiteral("Eingabe"), "dialpad"));
    out.append(tab("quick", QStringLiteral("Schnellwahl"), "bolt"));
    if (desktop()) out.append(tab("keys", QStringLiteral("Tastatur"), "keyboard"));
    out.append(tab("bot", QStringLiteral("Computer"), "smart_toy"));
    return out;
}

// An index into tabs(). Logged in, the palette is 1 and the input 2; logged out they are 0 and 1.
// If both flags are set, the input tab wins.
int SettingsScreenState::initialTab() const {
    const int device = loggedIn() ? 1 : 0;
    if (m_openInputTab) return 1 + device;
    if (m_openPaletteTab) return device;
    return 0;
}

QStringList SettingsScreenState::venues() const {
    const Session *s = session();
    return s ? s->venues() : QStringList();
}

QString SettingsScreenState::activeVenue() const {
    const Session *s = session();
    return s ? s->activeVenue().value_or(QString()) : QString();
}

int SettingsScreenState::board() const {
    const Session *s = session();
    return s ? s->board().value_or(0) : 0;
}

// The larger of the club's count and the chosen board, so the current choice always lies in the
// range: 4 club boards and board 6 give 6.
int SettingsScreenState::boardCount() const {
    const Session *s = session();
    return s ? std::max(s->clubBoards(), s->board().value_or(0)) : 0;
}

// Expands to a declaration and a return, so it must be the whole body of a getter. The fallback is
// evaluated only without a session and comes from a default DeviceSettings, which keeps the
// defaults in one place.
#define SESSION_VALUE(name, fallback)                                                                                 \
    const Session *s = session();                                                                                     \
    return s ? s->name() : fallback

QString SettingsScreenState::palette() const { SESSION_VALUE(palette, DeviceSettings().palette); }
QString SettingsScreenState::inputMode() const { SESSION_VALUE(inputMode, DeviceSettings().inputMode); }
bool SettingsScreenState::showPad() const { SESSION_VALUE(showPad, DeviceSettings().showPad); }
bool SettingsScreenState::minusUndo() const { SESSION_VALUE(minusUndo, DeviceSettings().minusUndo); }
bool SettingsScreenState::showCheckout() const { SESSION_VALUE(showCheckout, DeviceSettings().showCheckout); }
bool SettingsScreenState::caller() const { SESSION_VALUE(caller, DeviceSettings().caller); }
QString SettingsScreenState::quickMode() const { SESSION_VALUE(quickMode, DeviceSettings().quickMode); }
QString SettingsScreenState::botSpeed() const { SESSION_VALUE(botSpeed, DeviceSettings().botSpeed); }
#undef SESSION_VALUE

// Only "darts" is tested; every other mode gets the text for typing whole scores.
QString SettingsScreenState::inputExample() const {
    return inputMode() == QLatin1String("darts")
               ? QStringLiteral("Beispiel: „Triple“ und dann „20“ = T20. Nach drei Darts, einem Checkout oder Überwerfen "
                                "wird die Aufnahme automatisch eingetragen.")
               : QStringLiteral("Beispiel: 1, 0, 0 und OK = 100. Lange auf 1, 2 oder 3 drücken = Checkout mit diesem Dart.");
}

QString SettingsScreenState::quickText() const {
    return quickMode() == QLatin1String("custom")
               ? QStringLiteral("Die Punktzahl-Tasten im Scorer. Zum Ändern eine Taste antippen, z. B. 95 oder 57.")
               : QStringLiteral("Die Punktzahl-Tasten im Scorer. Eigene Zahlen legst du unter „Custom“ fest.");
}

QVariantList SettingsScreenState::quickScores() const {
    QVariantList out;
    if (const Session *s = session())
        for (int v : s->quickScores()) out.append(v);
    return out;
}

// Without a session the rows still appear, with each action's default key. The "action" name is
// what the page hands back to captureAction().
QVariantList SettingsScreenState::actionRows() const {
    QVariantList out;
    const Session *s = session();
    for (ScorerAction a : kScorerActions)
        out.append(QVariantMap{{QStringLiteral("action"), actionName(a)},
                               {QStringLiteral("label"), actionLabel(a)},
                               {QStringLiteral("description"), actionDescription(a)},
                               {QStringLiteral("key"), keyName(s ? s->actionKey(a) : actionDefaultKey(a))}});
    return out;
}

// The id travels as a double because numbers in QML are doubles; removeScoreKey() and
// editScoreKey() turn it back into a KeyId.
QVariantList SettingsScreenState::scoreKeyRows() const {
    QVariantList out;
    if (const Session *s = session())
        for (const auto &[key, score] : s->scoreKeys())
            out.append(QVariantMap{{QStringLiteral("keyId"), double(key)},
                                   {QStringLiteral("key"), keyName(key)},
                                   {QStringLiteral("score"), score}});
    return out;
}

// Without a session the delay is worked out from the default speed, so it fits what botSpeed()
// shows then.
QString SettingsScreenState::botDelay() const {
    const Session *s = session();
    return botDelayText(s ? s->botDartDelay() : DeviceSettings::botDartDelay(DeviceSettings().botSpeed));
}

void SettingsScreenState::chooseVenue(const QString &venue) { detach(venueChosen(venue)); }

// Takes the venue by value: a reference could dangle once the coroutine is suspended. After the
// first wait it uses only the local pointer and no member of this object; keep it that way, since
// the page may be closed meanwhile.
QCoro::Task<> SettingsScreenState::venueChosen(QString venue) {
    QPointer<Session> s(session());
    if (!s) co_return;
    // Must finish before the board is checked, since the check needs the new venue's count. With
    // board 6 and a new venue of 4 boards the board is cleared; board 3 stays.
    co_await s->setVenue(venue);
    // A board beyond the boards at the new venue is no board there.
    if (s && s->board() && *s->board() > s->clubBoards()) co_await s->setBoard(std::nullopt);
}

// Zero and negative numbers become nullopt, the Session's form of no board.
void SettingsScreenState::chooseBoard(int board) {
    if (Session *s = session()) detach(s->setBoard(board > 0 ? std::optional<int>(board) : std::nullopt));
}

// The pattern of the simple setters below: without a session the call does nothing, otherwise the
// value goes on unchecked.
void SettingsScreenState::setPalette(const QString &palette) {
    if (Session *s = session()) detach(s->setPalette(palette));
}
void SettingsScreenState::setInputMode(const QString &mode) {
    if (Session *s = session()) detach(s->setInputMode(mode));
}
void SettingsScreenState::setShowPad(bool on) {
    if (Session *s = session()) detach(s->setShowPad(on));
}
void SettingsScreenState::setMinusUndo(bool on) {
    if (Session *s = session()) detach(s->setMinusUndo(on));
}
void SettingsScreenState::setShowCheckout(bool on) {
    if (Session *s = session()) detach(s->setShowCheckout(on));
}
void SettingsScreenState::setCaller(bool on) {
    if (Session *s = session()) detach(s->setCaller(on));
}
void SettingsScreenState::setQuickMode(const QString &mode) {
    if (Session *s = session()) detach(s->setQuickMode(mode));
}
void SettingsScreenState::setBotSpeed(const QString &speed) {
    if (Session *s = session()) detach(s->setBotSpeed(speed));
}
void SettingsScreenState::resetQuickScores() {
    if (Session *s = session()) detach(s->resetQuickScores());
}
void SettingsScreenState::resetKeys() {
    if (Session *s = session()) detach(s->resetKeys());
}
void SettingsScreenState::removeScoreKey(double keyId) {
    if (Session *s = session()) detach(s->removeScoreKey(KeyId(keyId)));
}

void SettingsScreenState::editQuickScore(int index) { detach(quickScoreEdited(index)); }

// Only the "custom" list can be edited, so in other modes a tap ends here without a dialog. The
// index comes from the page and is checked against the list before use.
QCoro::Task<> SettingsScreenState::quickScoreEdited(int index) {
    QPointer<Session> s(session());
    if (!s || s->quickMode() != QLatin1String("custom")) co_return;
    const QList<int> scores = s->quickScores();
    if (index < 0 || index >= scores.size()) co_return;
    // The leading colons are needed: without them the name would find this class's own
    // editQuickScore(int).
    const std::optional<int> value = co_await ::editQuickScore(ui().opener(), scores[index]);
    // No value means the dialog gave no score, and then the old one stays.
    if (value && s) co_await s->setQuickScore(index, *value);
}

void SettingsScreenState::captureAction(const QString &action) { detach(actionCaptured(action)); }

// An unknown action name ends the flow before a dialog opens. captureKey() only asks for the key;
// storing it happens here, after the session is tested again.
QCoro::Task<> SettingsScreenState::actionCaptured(QString action) {
    QPointer<Session> s(session());
    const std::optional<ScorerAction> a = actionFromName(action);
    if (!s || !a) co_return;
    const std::optional<KeyId> key = co_await captureKey(ui().opener(), s, *a);
    if (key && s) co_await s->setKey(*a, *key);
}

// QML's undefined arrives as an invalid variant and null as a null one; both mean a new binding.
// Unlike the two flows above, the free function called here stores the result itself, so nothing
// is awaited or written back.
void SettingsScreenState::editScoreKey(const QVariant &keyId) {
    const std::optional<KeyId> existing = keyId.isValid() && !keyId.isNull() ? std::optional(KeyId(keyId.toDouble())) : std::nullopt;
    detach(::editScoreKey(ui().opener(), session(), existing));
}
