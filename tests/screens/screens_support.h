#pragma once
// What the screen tests share: a user record, a login against the fake
// server, and the pictures of a view.

#include "support/await.h"
#include "support/fake_server.h"
#include "support/league/settle_fast.h"
#include "support/view_harness.h"

#include "session/session.h"
#include "ui/window_controls.h"

#include "engine/method_channel.h"

#include <QDir>
#include <QFont>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>
#include <QtQuickTest/quicktest.h>
#include <functional>

namespace screens {

// The host as it runs the app: fullscreen or not, with the in-app title bar
// above every page while fullscreen. Back to the plain window when it goes.
class HostWindow {
public:
    explicit HostWindow(bool fullscreen = true)
        : m_host(QStringLiteral("pellinor/window"), &m_messenger, engine::Side::Host) {
        m_host.setMethodCallHandler([fullscreen](const engine::MethodCall &, engine::MethodChannel::Answer a) {
            a(engine::MethodResult::success(fullscreen));
        });
        WindowControls::resetForTests();
        WindowControls::init(&m_messenger);
    }
    ~HostWindow() { WindowControls::resetForTests(); }
    HostWindow(const HostWindow &) = delete;
    HostWindow &operator=(const HostWindow &) = delete;
    // Once the app knows the window's state.
    bool ready(bool fullscreen = true) const {
        return QTest::qWaitFor([fullscreen] { return WindowControls::instance()->fullscreen() == fullscreen; }, 5000);
    }

private:
    engine::Messenger m_messenger;
    engine::MethodChannel m_host;
};

inline QJsonObject user(const QString &role = QStringLiteral("club_admin"), bool withClub = true) {
    QJsonObject u{{"name", "Anna Berg"}, {"role", role}, {"teamIds", QJsonArray{4}}};
    if (withClub) {
        u["clubId"] = 7;
        u["club"] = QJsonObject{{"name", "DC Blau-Weiß"}, {"boards", 8}};
    }
    return u;
}

// Logs the harness's Session in to the fake server.
inline bool login(ViewHarness &h, FakeServer &server, const QJsonObject &record = user()) {
    server.serveAuth(record);
    const Settled<void> done = settleFast(h.session()->login(server.baseUrl(), QStringLiteral("anna"), QStringLiteral("geheim"), false));
    return done.ok() && h.session()->loggedIn();
}

// Taps an item once no page is sliding in or out (a tap during a page
// transition lands where the page is not yet).
inline bool tap(ViewHarness &h, const QString &name) {
    QQuickItem *stack = h.find(QStringLiteral("navigator"));
    const auto settled = [stack] { return !stack || !stack->property("busy").toBool(); };
    (void)waitUntil(settled, 3000); // a page still moving after that is the tap's own failure
    QQuickItem *item = h.waitFor(name);
    (void)waitUntil(settled, 3000);
    return h.tap(item);
}

// Scrolls the item's list so that the item shows, as a user would.
inline void reveal(ViewHarness &h, const QString &name) {
    QQuickItem *item = h.waitFor(name);
    // Measured once the layouts have placed the rows (a list being rebuilt is short for a moment).
    if (!QQuickTest::qWaitForPolish(h.view())) return;
    for (QQuickItem *p = item ? item->parentItem() : nullptr; p; p = p->parentItem()) {
        if (!p->inherits("QQuickFlickable")) continue;
        QQuickItem *content = p->property("contentItem").value<QQuickItem *>();
        const QPointF at = item->mapToItem(content, QPointF(0, 0));
        // A list's header and margins lie before its origin.
        const qreal originY = p->property("originY").toReal();
        const qreal minY = originY - p->property("topMargin").toReal();
        const qreal maxY = qMax(minY, originY + p->property("contentHeight").toReal() + p->property("bottomMargin").toReal() - p->height());
        p->setProperty("contentY", qBound<qreal>(minY, at.y() + item->height() - p->height() + 16, maxY));
        (void)QQuickTest::qWaitForPolish(h.view()); // the list places the rows that come into sight
        return;
    }
}

// The lists in the window that would stretch when pulled past an end
// (neither their bounds nor their movement stop there).
inline QStringList stretchingLists(ViewHarness &h) {
    QStringList found;
    std::function<void(QQuickItem *)> walk = [&](QQuickItem *item) {
        if (item->inherits("QQuickFlickable") && item->isVisible() && item->property("boundsBehavior").toInt() != 0 &&
            item->property("boundsMovement").toInt() != 0)
            found.append(QString::fromLatin1(item->metaObject()->className()) + QLatin1Char(' ') + item->objectName());
        for (QQuickItem *child : item->childItems()) walk(child);
    };
    walk(h.view()->contentItem());
    return found;
}

// What is wrong with the place of the message shown now, when it should
// stand in its usual place: at the bottom of the window, centred, 24 px
// above the edge. Empty when it stands there.
inline QString toastAwayFromTheBottom(ViewHarness &h) {
    QQuickItem *toast = h.waitFor(QStringLiteral("toast"));
    if (!toast) return QStringLiteral("no message shown");
    QString wrong;
    (void)QTest::qWaitFor([&] {
        const QRectF r = toast->mapRectToScene(QRectF(0, 0, toast->width(), toast->height()));
        const QSizeF window = h.view()->size();
        wrong = qAbs(r.center().x() - window.width() / 2) < 1 && qAbs(r.bottom() - (window.height() - 24)) < 1
                    ? QString()
                    : QStringLiteral("the message stands at %1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
        return wrong.isEmpty();
    }, 1000);
    return wrong;
}

// The child of `item` named so, visible ones first; null when none.
inline QQuickItem *findIn(QQuickItem *item, const QString &name) {
    QQuickItem *hidden = nullptr;
    std::function<QQuickItem *(QQuickItem *)> walk = [&](QQuickItem *i) -> QQuickItem * {
        if (i->objectName() == name) {
            if (i->isVisible()) return i;
            if (!hidden) hidden = i;
        }
        for (QQuickItem *child : i->childItems())
            if (QQuickItem *found = walk(child)) return found;
        return nullptr;
    };
    QQuickItem *found = item ? walk(item) : nullptr;
    return found ? found : hidden;
}

// The texts a person reads in the window (labels, fields, button texts, in
// pages and popups) that contain the word, each with the item's name.
inline QStringList shownTextsWith(ViewHarness &h, const QString &word) {
    const QRegularExpression re(QStringLiteral("\\b") + QRegularExpression::escape(word) + QStringLiteral("\\b"),
                                QRegularExpression::CaseInsensitiveOption);
    QStringList found;
    std::function<void(QQuickItem *)> walk = [&](QQuickItem *item) {
        if (!item->isVisible() || item->opacity() <= 0) return;
        const QVariant text = item->property("text");
        if (text.typeId() == QMetaType::QString && re.match(text.toString()).hasMatch())
            found.append(item->objectName() + QStringLiteral(": ") + text.toString());
        for (QQuickItem *child : item->childItems()) walk(child);
    };
    walk(h.view()->contentItem());
    return found;
}

// The texts the window shows in other letters than they are written: a font
// that capitalises (the style's own for buttons, tabs and tool bars) turns
// "Erneut versuchen" into "ERNEUT VERSUCHEN". Each as "name: text".
inline QStringList recasedTexts(ViewHarness &h) {
    QStringList found;
    std::function<void(QQuickItem *)> walk = [&](QQuickItem *item) {
        if (!item->isVisible() || item->opacity() <= 0) return;
        const QVariant text = item->property("text"), font = item->property("font");
        if (text.typeId() == QMetaType::QString && font.typeId() == QMetaType::QFont) {
            const QString written = text.toString();
            QString shown = written;
            switch (font.value<QFont>().capitalization()) {
            case QFont::AllUppercase: shown = written.toUpper(); break;
            case QFont::AllLowercase: shown = written.toLower(); break;
            case QFont::SmallCaps: shown = written.toUpper(); break;
            default: break;
            }
            if (shown != written) found.append(item->objectName() + QStringLiteral(": ") + written);
        }
        for (QQuickItem *child : item->childItems()) walk(child);
    };
    walk(h.view()->contentItem());
    return found;
}

// The dialog (a popup) that shows the item of this name; null when none.
inline QObject *dialogOf(ViewHarness &h, const QString &innerName) {
    for (QQuickItem *i = h.waitFor(innerName); i; i = i->parentItem()) {
        for (QObject *o = i; o; o = o->parent())
            if (o->inherits("QQuickPopup")) return o;
    }
    return nullptr;
}

// What a person sees wrong in an open dialog: wider than the window between
// its margins; a body that does not fill its content area or sticks out of
// it; a wrapped text narrower than the dialog (the dialog was sized from the
// text in one line); a button or row drawn nowhere (0 px wide or high).
inline QStringList dialogMisfits(QObject *dialog) {
    QStringList found;
    auto *popup = dialog ? dialog->property("contentItem").value<QQuickItem *>() : nullptr;
    if (!popup) return {QStringLiteral("no content area")};
    const auto name = [](const QQuickItem *i) {
        return QString::fromLatin1(i->metaObject()->className()) + QLatin1Char(' ') + i->objectName();
    };
    const qreal width = dialog->property("width").toReal();
    if (QQuickItem *parent = dialog->property("parent").value<QQuickItem *>()) {
        const qreal room = parent->width() - dialog->property("leftMargin").toReal() - dialog->property("rightMargin").toReal();
        if (width > room + 0.5) found.append(QStringLiteral("dialog %1 wide in a room of %2").arg(width).arg(room));
    }
    for (QQuickItem *child : popup->childItems()) {
        if (!child->isVisible()) continue;
        if (child->x() < -0.5 || child->x() + child->width() > popup->width() + 0.5 || child->width() < popup->width() - 0.5)
            found.append(QStringLiteral("%1 at %2 wide %3 in %4").arg(name(child)).arg(child->x()).arg(child->width()).arg(popup->width()));
    }
    const QPointF origin = popup->mapToScene(QPointF(0, 0));
    std::function<void(QQuickItem *)> walk = [&](QQuickItem *item) {
        if (!item->isVisible()) return;
        if (item->inherits("QQuickAbstractButton") && (item->width() < 1 || item->height() < 1))
            found.append(QStringLiteral("%1 drawn nowhere (%2 × %3)").arg(name(item)).arg(item->width()).arg(item->height()));
        if (item->inherits("QQuickText") && item->property("lineCount").toInt() > 1 && item->property("wrapMode").toInt() != 0) {
            // A wrapped text reaches the content area's right edge, give or take a word.
            const qreal right = item->mapToScene(QPointF(item->width(), 0)).x() - origin.x();
            if (right < popup->width() - 0.25 * popup->width())
                found.append(QStringLiteral("%1 wrapped in %2 of %3").arg(name(item)).arg(right).arg(popup->width()));
        }
        for (QQuickItem *child : item->childItems()) walk(child);
    };
    walk(popup);
    return found;
}

// Saves a picture of the window when QUILLON_SHOTS names a folder.
inline void shoot(ViewHarness &h, const QString &name) {
    const QString folder = qEnvironmentVariable("QUILLON_SHOTS");
    if (folder.isEmpty()) return;
    QDir().mkpath(folder);
    QTest::qWait(50); // only when taking pictures: let the last frame land
    h.grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

} // namespace screens
