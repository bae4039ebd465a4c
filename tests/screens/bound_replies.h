#pragma once
// Replies at each of the app's bounds and just past it (the body's size, a
// list's entries, a text's length), made from what the fake league answers,
// for the tests of the screens that show them: at a bound the screen shows
// the rows, its long text cut; past it the screen's error.
//
//     void boundsView_data() { bounds::addEdges(); }
//     void boundsView() {
//         QFETCH(bounds::Bound, bound);
//         QFETCH(bool, past);
//         const QJsonValue reply = bounds::serveAtBound(h, league.server(), "/leagues", bound, past, {}, "name");
//         …

#include "core/tasks.h"
#include "server/api.h"
#include "server/reply_bounds.h"
#include "support/await.h"
#include "support/fake_server.h"
#include "support/view_harness.h"
#include "ui/navigator.h"
#include "ui/shown_text.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace bounds {

enum class Bound { Body, Entries, Text };

// The rows "<bound> at the bound" and "<bound> past it", columns "bound" and "past".
inline void addEdges() {
    QTest::addColumn<Bound>("bound");
    QTest::addColumn<bool>("past");
    for (const auto &[bound, name] : {std::pair{Bound::Body, "body"}, {Bound::Entries, "entries"}, {Bound::Text, "text"}}) {
        QTest::addRow("%s at the bound", name) << bound << false;
        QTest::addRow("%s past the bound", name) << bound << true;
    }
}

// The message a screen shows past the bound.
inline QString messageFor(Bound bound) {
    switch (bound) {
    case Bound::Body:
        return QStringLiteral("Antwort des Servers zu groß (mehr als 8 MB).");
    case Bound::Entries:
        return QStringLiteral("Antwort des Servers zu groß: eine Liste mit mehr als 5.000 Einträgen.");
    case Bound::Text:
        break;
    }
    return QStringLiteral("Antwort des Servers zu groß: ein Text mit mehr als 10.000 Zeichen.");
}

// The text made for the text's bound, and as a row shows it.
inline QString longText(bool past) { return QString(ReplyBounds::maxTextLength + (past ? 1 : 0), QLatin1Char('x')); }
inline QString longTextShown() { return shownText(longText(false)); }

// What the league answers the logged-in session at this path below "/api".
inline QJsonValue replyOf(ViewHarness &h, const QString &path) {
    const Settled<QJsonValue> got = settle(h.session()->api()->get(path));
    if (!got.ok()) qFatal("no reply at %s", qPrintable(path));
    return *got.value;
}

namespace detail {

// The value at `path` (member names) below `value`, changed by `change`.
inline QJsonValue changedAt(const QJsonValue &value, const QStringList &path, const std::function<QJsonValue(QJsonValue)> &change) {
    if (path.isEmpty()) return change(value);
    QJsonObject o = value.toObject();
    o[path.first()] = changedAt(o.value(path.first()), path.mid(1), change);
    return o;
}

} // namespace detail

// The reply standing at the bound, or one past it: the body padded with
// blanks to the size; the list at `listPath` (none: the reply itself) grown
// from its own items, each with an id of its own, to the count; the member
// `textMember` of that list's first item lengthened to the length.
inline QByteArray atBound(const QJsonValue &reply, Bound bound, bool past, const QStringList &listPath, const QString &textMember) {
    const qsizetype over = past ? 1 : 0;
    QJsonValue value = reply;
    if (bound == Bound::Entries)
        value = detail::changedAt(reply, listPath, [&](QJsonValue list) {
            const QJsonArray items = list.toArray();
            if (items.isEmpty()) qFatal("no items to grow the list from");
            QJsonArray grown;
            for (qsizetype i = 0; i < ReplyBounds::maxEntries + over; ++i) {
                QJsonObject item = items.at(i % items.size()).toObject();
                if (i >= items.size()) item[QStringLiteral("id")] = 100000 + int(i);
                grown.append(item);
            }
            return grown;
        });
    if (bound == Bound::Text)
        value = detail::changedAt(reply, listPath, [&](QJsonValue list) {
            QJsonArray items = list.toArray();
            QJsonObject first = items.at(0).toObject();
            first[textMember] = longText(past);
            items[0] = first;
            return items;
        });
    QByteArray body = value.isArray() ? QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact)
                                      : QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
    if (bound == Bound::Body) {
        if (body.size() > ReplyBounds::maxBodyBytes) qFatal("the reply is larger than the bound already");
        body += QByteArray(ReplyBounds::maxBodyBytes + over - body.size(), ' ');
    }
    return body;
}

// The screen's page pushed over a page of its own, so that the screen has a way back.
inline bool showOverBase(ViewHarness &h, const QString &file, const QVariantMap &properties = {}) {
    if (!h.showQml("import QtQuick\nItem { objectName: \"basePage\" }\n")) return false;
    detach(h.navigator()->pushPage(file, properties));
    return h.waitFor(QStringLiteral("pageBar-back"));
}

// A tap on the back arrow takes the screen away: the page below it shows again.
inline bool backAnswered(ViewHarness &h) {
    QQuickItem *back = h.waitFor(QStringLiteral("pageBar-back"));
    return back && h.tap(back) && h.waitFor(QStringLiteral("basePage")) && h.gone(QStringLiteral("pageBar-back"));
}

// The route of that path below "/api" answers with the body from now on.
inline void serve(FakeServer &server, const QString &path, const QByteArray &body) {
    server.on("GET", QStringLiteral("/api") + path, FakeServer::Reply::raw(200, body, "application/json"));
}

// What the league answered at that path, which from now on answers with it
// made to stand at the bound or past it (see atBound).
inline QJsonValue serveAtBound(ViewHarness &h, FakeServer &server, const QString &path, Bound bound, bool past, const QStringList &listPath,
                               const QString &textMember) {
    const QJsonValue reply = replyOf(h, path);
    serve(server, path, atBound(reply, bound, past, listPath, textMember));
    return reply;
}

} // namespace bounds

Q_DECLARE_METATYPE(bounds::Bound)
