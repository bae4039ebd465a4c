#pragma once
// Loads views in the offscreen platform inside the real app shell
// (PellinorApp.qml with a ready Session and the navigator), finds items by
// their objectName, taps, types and presses keys, reads texts and colours,
// and collects every QML warning so that a test can fail on it.

#include "support/test_env.h"

#include "core/hotkeys.h"
#include "session/session.h"
#include "ui/navigator.h"

#include <QColor>
#include <QImage>
#include <QPointer>
#include <QQuickItem>
#include <QQuickView>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <utility>

class Session;
class Navigator;

class ViewHarness {
public:
    explicit ViewHarness(QSize size = QSize(1280, 720), const QString &palette = QStringLiteral("blue"));
    ~ViewHarness();

    QQuickView *view() const { return m_view.get(); }
    QQuickItem *root() const;
    Session *session() const { return m_session; }
    Navigator *navigator() const { return m_navigator; }

    // Pushes a page onto the shell's navigator: a file of the module
    // ("screens/WinBanner.qml") or QML text; null when it failed to load.
    QQuickItem *show(const QString &file, const QVariantMap &properties = {});
    QQuickItem *showQml(const QByteArray &qml, const QVariantMap &properties = {});
    // Takes the top page off again.
    void back();

    // The item with this objectName, visible ones first; null when none.
    QQuickItem *find(const QString &objectName) const;
    // Waits until a visible item of that name exists and its popup, if any, has settled.
    QQuickItem *waitFor(const QString &objectName, int timeoutMs = 10000) const;
    bool gone(const QString &objectName, int timeoutMs = 10000) const;

    bool tap(const QString &objectName);
    bool tap(QQuickItem *item);
    // A double click on the item, as a quick hand gives it: by the events'
    // time stamps the second click comes within the system's double-click
    // time of the first, however long the app takes in between to make
    // `between` come true (a dialog the first click opens, shown before the
    // second lands).
    bool doubleClick(QQuickItem *item, const std::function<bool()> &between = {});
    // A tap as a touch screen gives it: the pointer's move and the press in
    // one go, with no hover before, and without waiting for the pages to
    // rest (one may be sliding in); then the release. `pressAtOnce` leaves
    // the release to `releaseAtOnce`, so that a test can step a transition
    // in between. False for an item without area.
    bool tapAtOnce(QQuickItem *item);
    bool pressAtOnce(QQuickItem *item);
    // The same at a point of the window (where an item of a sliding page will rest).
    bool pressAtOnce(QPointF scenePos);
    void releaseAtOnce();
    void hover(QQuickItem *item);
    // Turns the mouse wheel over the item; a negative dy scrolls the content up.
    void wheel(QQuickItem *item, int dy);
    // The same at a point of the window.
    void wheelAt(QPointF scenePos, int dy);
    void type(const QString &text);
    void key(KeyId id);
    // Posts a press and a release of each key to the window without
    // delivering them: they arrive one after the other at the next turn of
    // the event loop, as from a hand faster than the views.
    void queueKeys(const QList<KeyId> &keys);

    QString text(const QString &objectName) const;
    QColor color(const QString &objectName, const char *property = "color") const;
    QColor color(QQuickItem *item, const char *property = "color") const;
    // The colour drawn at the centre of the item.
    QColor pixel(QQuickItem *item);

    // Stores the palette in the session, as the settings do.
    void setPalette(const QString &palette);
    // False when the root did not take the size in time.
    [[nodiscard]] bool resize(QSize size);
    QImage grab();
    // With QUILLON_SHOTS set to a folder, saves the window there as <name>.png.
    void shoot(const QString &name);

    // The same as "<view>-<palette>-<width>x<height>.png", after the views'
    // own animations (180 ms) have ended.
    void shootView(const QString &view);
    // Whether QUILLON_SHOTS asks for pictures.
    static bool takingPictures();
    // The palettes and window sizes a view is tried in: every size in the
    // first palette and every palette at the first size, since a palette
    // changes colours only and a size no colour; when pictures are taken,
    // every palette at every size.
    static QList<std::pair<QString, QSize>> looks(const QList<QSize> &sizes);
    // Test rows "<palette> <width>x<height>" of the columns "palette" (QString)
    // and "size" (QSize), one for each of the looks.
    static void paletteRows(const QList<QSize> &sizes);

    // Every warning or error message since the harness started.
    QStringList warnings() const;
    void clearWarnings();

private:
    QQuickItem *push(const QVariant &page, const QVariantMap &properties);

    std::unique_ptr<TestEnv> m_env;
    QPointF m_pressedAt;
    QString m_palette;
    std::unique_ptr<QQuickView> m_view;
    QPointer<Session> m_session;
    QPointer<Navigator> m_navigator;
};

// Fails the test with the collected warnings.
#define VERIFY_NO_QML_WARNINGS(harness)                                                                               \
    QVERIFY2((harness).warnings().isEmpty(), qPrintable((harness).warnings().join(QLatin1Char('\n'))))
