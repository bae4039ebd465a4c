/*
 * Takes the visits of a shoot-out, shows them and sends the result. The game object holds the task
 * and the entered visits, while the digits being typed wait in a separate string until they are
 * submitted. Changes to either go through update(), which rebuilds the rows and emits changed;
 * that signal also puts the state on the scoreboard while the page is shown. Once the game is
 * done, the result goes out through the call that was handed in: acceptance closes the page, a
 * refusal is kept as the error and can be sent again.
 */
#include "shootout_screen_state.h"

#include "controls/haptics.h"

#include "core/tasks.h"
#include "session/session.h"
#include "ui/shown_text.h"

#include <QPointer>

namespace {

// Keeps the order of the ids, so the status line names players as the outcome lists them.
QStringList namesOf(const ShootoutGame &g, const QList<int> &ids) {
    QStringList names;
    for (int id : ids) names.append(shownText(g.nameOf(id)));
    return names;
}

// The first attempt has no suffix; the second gives " · Durchgang 2".
QString attemptSuffix(const ShootoutTask &task) {
    return task.attempt >= 2 ? QStringLiteral(" · Durchgang %1").arg(task.attempt) : QString();
}

} // namespace

// Hooking the scoreboard to changed means no method has to update it itself. A page that is not
// shown leaves the scoreboard alone.
ShootoutScreenState::ShootoutScreenState(QObject *parent) : ScreenState(parent), GameDisplay(this), m_rows(new RowList(this)) {
    connect(this, &ScreenState::changed, this, [this] {
        if (shown()) showOnBoard(board());
    });
}

// A value of another type is ignored. A new task starts a new game, so visits entered for the
// earlier one are dropped. Both signals are needed: taskChanged for the title and heading, changed
// through update() for the rest.
void ShootoutScreenState::setTask(const QVariant &task) {
    if (!task.canConvert<ShootoutTask>()) return;
    m_game = ShootoutGame(task.value<ShootoutTask>());
    emit taskChanged();
    update();
}

// A value of another type leaves the earlier call in place.
void ShootoutScreenState::setOnSend(const QVariant &send) {
    if (send.canConvert<ShootoutSend>()) m_send = send.value<ShootoutSend>();
}

// Compares the converted text, the form that is stored, so setting the same name again emits
// nothing.
void ShootoutScreenState::setTournamentName(const QString &name) {
    if (shownText(name) == m_tournamentName) return;
    m_tournamentName = shownText(name);
    emit taskChanged();
    update();
}

void ShootoutScreenState::started() { update(); }

// Builds all rows afresh from the game and the typed digits. Call it after every change to either,
// or the page and the scoreboard keep the old state.
void ShootoutScreenState::update() {
    QVariantList out;
    const std::optional<int> turn = m_game.turn();
    const QList<ShootoutPlayer> &players = m_game.task().players;
    for (int i = 0; i < players.size(); ++i) {
        // value() gives an empty list for a player without an entry, and the const reference keeps
        // that temporary alive for the loop.
        const QList<int> &visits = m_game.visits().value(i);
        QVariantList cells;
        for (int n = 0; n < 3; ++n) {
            const bool thrown = n < visits.size();
            // The current cell is the first free one of the player on turn. With visits 60 and 45
            // and "1" typed, the cells read 60, 45, 1 and the third is current. When nobody is on
            // turn, the empty optional equals no index.
            const bool current = turn == i && n == visits.size();
            const QString text = thrown ? QString::number(visits[n]) : (current && !m_input.isEmpty() ? m_input : QStringLiteral("–"));
            cells.append(QVariantMap{{QStringLiteral("text"), text}, {QStringLiteral("current"), current}, {QStringLiteral("thrown"), thrown}});
        }
        out.append(QVariantMap{{QStringLiteral("name"), players[i].name},
                               {QStringLiteral("onTurn"), turn == i},
                               {QStringLiteral("tag"), tagOf(players[i].id).value_or(QString())},
                               {QStringLiteral("sum"), m_game.sum(i)},
                               {QStringLiteral("cells"), cells}});
    }
    // The rows are replaced before the signal, so its receivers already find the new ones.
    m_rows->setRows(std::move(out));
    emit changed();
}

QString ShootoutScreenState::title() const { return QStringLiteral("9-Dart-Shootout · ") + m_tournamentName; }

QString ShootoutScreenState::heading() const {
    return QStringLiteral("9-Dart-Shootout ") + m_game.task().title() + attemptSuffix(m_game.task());
}

// Goes from the running game to the outcome: first who throws, then who advances, and on a tie who
// throws again. If A advances and B and C are tied, it reads "Weiter: A · Gleichstand: B, C werfen
// nochmal".
QString ShootoutScreenState::status() const {
    if (const std::optional<int> turn = m_game.turn())
        return QStringLiteral("%1 wirft · Aufnahme %2 von 3").arg(shownText(m_game.task().players.value(*turn).name)).arg(m_game.visitNo());
    const std::optional<ShootoutOutcome> o = m_game.outcome();
    if (!o) return {};
    const QString advance = namesOf(m_game, o->advance).join(QStringLiteral(", "));
    if (o->again.isEmpty()) return QStringLiteral("Weiter: ") + advance;
    // The parentheses hold the whole choice, so the tie text follows whether or not somebody
    // already advances.
    return (o->advance.isEmpty() ? QString() : QStringLiteral("Weiter: ") + advance + QStringLiteral(" · ")) +
           QStringLiteral("Gleichstand: ") + namesOf(m_game, o->again).join(QStringLiteral(", ")) +
           QStringLiteral(" werfen nochmal");
}

// Whoever is in neither list of the outcome is out; before there is an outcome nobody has a tag.
std::optional<QString> ShootoutScreenState::tagOf(int id) const {
    const std::optional<ShootoutOutcome> o = m_game.outcome();
    if (!o) return std::nullopt;
    if (o->advance.contains(id)) return QStringLiteral("weiter");
    if (o->again.contains(id)) return QStringLiteral("nochmal");
    return QStringLiteral("raus");
}

QString ShootoutScreenState::resultHeading() const {
    const std::optional<ShootoutOutcome> o = m_game.outcome();
    if (!o) return {};
    return o->again.isEmpty() ? QStringLiteral("Shootout entschieden") : QStringLiteral("Gleichstand an der Grenze");
}

QString ShootoutScreenState::sendLabel() const {
    return m_error ? QStringLiteral("Erneut senden") : QStringLiteral("Ergebnis senden");
}

bool ShootoutScreenState::keyboardLayout() const {
    const Session *s = session();
    return s && s->keyboardLayout();
}

QList<int> ShootoutScreenState::quickScores() const {
    const Session *s = session();
    return s ? s->quickScores() : QList<int>();
}

// Shows entered visits only: typed digits appear in the page's rows but not on the scoreboard.
BoardState ShootoutScreenState::board() const {
    BoardState b;
    b.title = m_tournamentName;
    b.info = heading();
    const std::optional<int> turn = m_game.turn();
    const QList<ShootoutPlayer> &players = m_game.task().players;
    for (int i = 0; i < players.size(); ++i) {
        BoardSide side;
        side.name = shownText(players[i].name);
        side.score = QString::number(m_game.sum(i));
        side.caption = tagOf(players[i].id);
        side.active = turn == i;
        // Without an outcome the caption is empty and equals no text, so nobody counts as a winner
        // early.
        side.won = side.caption == QLatin1String("weiter");
        const QList<int> &visits = m_game.visits().value(i);
        for (int n = 0; n < 3; ++n)
            side.stats.append({QStringLiteral("%1. Aufnahme").arg(n + 1), n < visits.size() ? QString::number(visits[n]) : QStringLiteral("–")});
        b.sides.append(side);
    }
    // While the game runs the footer stays unset; once it is done, status() holds the outcome
    // line.
    if (m_game.done()) b.footer = status();
    b.footerHighlight = m_game.done();
    b.dots = true;
    return b;
}

// Empty input does not convert to a number, so Enter without digits does nothing and is not taken
// as a zero visit.
void ShootoutScreenState::submit() {
    bool ok = false;
    const int score = m_input.toInt(&ok);
    if (!ok) return;
    submitScore(score);
}

// The game decides whether a score is valid. A refused one returns before the input is cleared, so
// the typed digits can be corrected. An accepted quick score also discards digits typed so far.
void ShootoutScreenState::submitScore(int score) {
    if (m_sending || m_game.done()) return;
    if (!m_game.add(score)) {
        ui().toast(QStringLiteral("%1 ist keine gültige Aufnahme").arg(score), true);
        return;
    }
    Haptics::selectionClick();
    m_input.clear();
    update();
}

// Three digits are enough, as the highest visit with three darts is 180.
void ShootoutScreenState::digit(const QString &d) {
    if (m_sending || m_game.done() || m_input.size() >= 3 || d.size() != 1 || !d[0].isDigit()) return;
    m_input += d;
    update();
}

void ShootoutScreenState::undo() {
    if (!m_input.isEmpty()) {
        m_input.chop(1);
        update();
        return;
    }
    if (m_game.undo()) {
        // With a visit taken back, the refusal belongs to a result that no longer stands; clearing
        // it also returns the button to "Ergebnis senden".
        m_error.reset();
        update();
    }
}

void ShootoutScreenState::undoVisit() {
    if (m_game.undo()) update();
}

// Needs a finished game and a call to send with, and lets no second send start while one is
// running.
void ShootoutScreenState::send() {
    if (m_sending || !m_game.done() || !m_send.call) return;
    detach(sendResult());
}

QCoro::Task<> ShootoutScreenState::sendResult() {
    // The page can be destroyed during the wait, so this pointer is checked before any member is
    // touched again.
    const QPointer<ShootoutScreenState> self(this);
    m_sending = true;
    m_error.reset();
    update();
    // No value means the result was accepted; a text is the reason for the refusal.
    const std::optional<QString> refused = co_await m_send.call(m_game.body());
    if (!self) co_return;
    // Cleared before the shown() test, so the early return does not leave the page locked.
    m_sending = false;
    if (!shown()) co_return;
    if (!refused) {
        ui().close(QStringLiteral("true"));
        co_return;
    }
    m_error = *refused;
    update();
}

void ShootoutScreenState::requestLeave() {
    // The send ends within its time-out: leaving meanwhile would lose a
    // refused result without anyone seeing it.
    if (m_sending || m_asking) return;
    // Digits typed but not submitted are no visit; they are dropped without a question.
    if (m_game.count() == 0) {
        ui().close(QString());
        return;
    }
    detach(leave());
}

QCoro::Task<> ShootoutScreenState::leave() {
    const QPointer<ShootoutScreenState> self(this);
    // Keeps a second back press from opening another dialog; it has to be reset on every path
    // where the page still exists.
    m_asking = true;
    QVariantMap properties;
    properties.insert(QStringLiteral("title"), QStringLiteral("Shootout verlassen?"));
    properties.insert(QStringLiteral("text"), QStringLiteral("Die eingegebenen Aufnahmen gehen verloren. Der Shootout bleibt offen und "
                                                             "kann neu begonnen werden."));
    properties.insert(QStringLiteral("cancelText"), QStringLiteral("Weiter werfen"));
    properties.insert(QStringLiteral("confirmText"), QStringLiteral("Verlassen"));
    const std::optional<QVariant> answer = co_await ui().dialog(QStringLiteral("ConfirmDialog.qml"), properties);
    if (!self) co_return;
    m_asking = false;
    // A dialog closed without an answer counts as staying. The page must still be shown, or the
    // close could hit another one.
    if (answer && answer->toBool() && shown()) ui().close(QStringLiteral("false"));
}

// The return value tells the caller whether the key was used up. A fourth digit, or a digit after
// the end, is not handled and gives false.
bool ShootoutScreenState::key(int key, int modifiers, const QString &text) {
    if (key == Qt::Key_Z && (modifiers & Qt::ControlModifier)) {
        undoVisit();
        return true;
    }
    if (!m_game.done() && text.size() == 1 && text[0] >= QLatin1Char('0') && text[0] <= QLatin1Char('9') && m_input.size() < 3 &&
        !(modifiers & Qt::ControlModifier)) {
        digit(text);
        return true;
    }
    if (key == Qt::Key_Backspace) {
        undo();
        return true;
    }
    // Enter is always used up: it submits the visit while the game runs, sends the result once it
    // is done, and has no effect during a send.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (!m_game.done()) submit();
        else if (!m_sending) send();
        return true;
    }
    return false;
}
