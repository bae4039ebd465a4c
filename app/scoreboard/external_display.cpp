/*
 * Decides which board is published: the one passed to show(), otherwise the idle board registered
 * last. The state sits in one process-wide record. Changes to boards or palette end in refresh(),
 * which encodes the current board and calls the transport only when the text differs.
 */
#include "external_display.h"

#include "ui/process_singleton.h"

namespace {

struct Record {
    std::optional<BoardState> shown;
    ExternalDisplay::Owner owner = nullptr;
    QHash<ExternalDisplay::Owner, BoardState> idle;
    QList<ExternalDisplay::Owner> idleOwners; // oldest first
    // The palette of the session's default, until the root view sets its own.
    QString palette = QStringLiteral("blue");
    std::optional<QString> lastJson;
    ExternalDisplay::Transport transport;
};

Record &record() {
    static Record r;
    return r;
}

} // namespace

ExternalDisplay *ExternalDisplay::instance() { return processSingleton<ExternalDisplay>(); }

void ExternalDisplay::show(const BoardState &state, Owner owner) {
    Record &r = record();
    r.shown = state;
    r.owner = owner;
    refresh();
}

void ExternalDisplay::clear(Owner owner) {
    Record &r = record();
    // An owner cannot clear another's board. A null owner clears in any case, and a board shown
    // without an owner can be cleared by anyone.
    if (owner && r.owner && r.owner != owner) return;
    r.shown.reset();
    r.owner = nullptr;
    refresh();
}

void ExternalDisplay::setIdle(Owner owner, const BoardState &board) {
    Record &r = record();
    // Registering again moves the owner to the end: after A, B, A the order is B, A, and A's board
    // is shown.
    r.idleOwners.removeAll(owner);
    r.idleOwners.append(owner);
    r.idle.insert(owner, board);
    refresh();
}

void ExternalDisplay::removeIdle(Owner owner) {
    Record &r = record();
    r.idleOwners.removeAll(owner);
    r.idle.remove(owner);
    refresh();
}

void ExternalDisplay::setPalette(const QString &name) {
    Record &r = record();
    if (name == r.palette) return;
    r.palette = name;
    refresh();
    emit instance()->paletteChanged();
}

std::optional<BoardState> ExternalDisplay::current() {
    const Record &r = record();
    if (r.shown) return r.shown;
    if (!r.idleOwners.isEmpty()) return r.idle.value(r.idleOwners.last());
    return std::nullopt;
}

ExternalDisplay::Owner ExternalDisplay::owner() { return record().owner; }
QString ExternalDisplay::palette() { return record().palette; }
std::optional<QString> ExternalDisplay::lastJson() { return record().lastJson; }

QString ExternalDisplay::boardJson(const BoardState &state, const QString &palette) {
    return QString::fromUtf8(state.encode(palette));
}

void ExternalDisplay::refresh() {
    Record &r = record();
    const std::optional<BoardState> board = current();
    std::optional<QString> text;
    if (board) text = boardJson(*board, r.palette);
    if (text == r.lastJson) return;
    r.lastJson = text;
    // A transport may publish again (a test, a host); it sees the new text.
    if (r.transport) {
        // The copy stays valid if the call itself replaces the transport.
        const Transport transport = r.transport;
        transport(text);
    }
}

// Publishes nothing by itself; a new transport first hears of the next change.
void ExternalDisplay::setTransport(Transport transport) { record().transport = std::move(transport); }

void ExternalDisplay::resetForTests() {
    Record &r = record();
    const QString before = r.palette;
    // Drops the transport too, so the reset is not published.
    r = Record();
    if (before != r.palette) emit instance()->paletteChanged();
}
