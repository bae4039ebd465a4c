#include "support/view_harness.h"

#include "support/await.h"

#include "core/ui_binding.h"

#include "session/session.h"
#include "session/session_scope.h"
#include "ui/navigator.h"
#include "ui/theme.h"

#include <QDir>
#include <algorithm>
#include <QGuiApplication>
#include <QStyleHints>
#include <functional>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTest>
#include <QtQuickTest/quicktest.h>
#include <QWheelEvent>
#include <qcoro/qcorotask.h>

namespace {

QStringList s_warnings;
QtMessageHandler s_previous = nullptr;
int s_active = 0;

// Platform chatter that says nothing about our views. A list view that is
// still making rows of its cache in the background when a search narrows its
// model gives up those rows by their old index, and the delegate model says
// so when that index is gone (the row is dropped all the same): whether it
// comes depends only on how far the background work had got.
bool ignorable(const QString &msg) {
    static const char *const noise[] = {"propagateSizeHints", "QFont::", "Populating font family", "fontconfig",
                                        "DelegateModel::cancel: index out range"};
    for (const char *n : noise)
        if (msg.contains(QLatin1String(n))) return true;
    return false;
}

void collect(QtMsgType type, const QMessageLogContext &context, const QString &msg) {
    if (s_active > 0 && type != QtDebugMsg && type != QtInfoMsg && !ignorable(msg)) s_warnings.append(msg);
    if (s_previous) s_previous(type, context, msg);
}

// Whether the item is made whole; QQuickItem keeps this to its subclasses.
struct Completion : QQuickItem {
    static bool of(const QQuickItem *item) {
        constexpr bool (QQuickItem::*complete)() const = &Completion::isComponentComplete;
        return (item->*complete)();
    }
};

// Shown, at rest, and made: a list makes the rows beyond its edge in the
// background, and such a row is in the window from its start, at the top of
// the list, until the list places it once it is whole.
bool settled(const QQuickItem *item) {
    for (const QQuickItem *i = item; i; i = i->parentItem())
        if (!i->isVisible() || i->opacity() < 0.99 || qAbs(i->scale() - 1.0) > 0.01 || !Completion::of(i)) return false;
    return item->window() != nullptr;
}

// Whether every popup of the window rests, open or closed: one still
// fading out takes taps meant for what lies below it.
bool popupsResting(const QQuickWindow *window) {
    bool resting = true;
    std::function<void(QQuickItem *)> walk = [&](QQuickItem *item) {
        if (item->inherits("QQuickPopupItem")) {
            for (QObject *o = item->parent(); o; o = o->parent())
                if (o->inherits("QQuickPopup")) {
                    if (o->property("visible").toBool() != o->property("opened").toBool()) resting = false;
                    break;
                }
        }
        for (QQuickItem *child : item->childItems()) walk(child);
    };
    walk(window->contentItem());
    return resting;
}

void collectNamed(QQuickItem *item, const QString &name, QList<QQuickItem *> &out) {
    if (item->objectName() == name) out.append(item);
    for (QQuickItem *child : item->childItems()) collectNamed(child, name, out);
}

} // namespace

ViewHarness::ViewHarness(QSize size, const QString &palette) : m_env(std::make_unique<TestEnv>()), m_palette(palette) {
    // Drawn as the app draws (once per process for the style).
    initRendering();
    if (s_active++ == 0) s_previous = qInstallMessageHandler(collect);

    m_view = std::make_unique<QQuickView>();
    m_view->setResizeMode(QQuickView::SizeRootObjectToView);
    m_view->resize(size);
    m_view->engine()->addImportPath(QStringLiteral(":/"));

    m_session = new Session(m_view.get());
    QCoro::waitFor(m_session->restore());
    if (palette != m_session->palette()) QCoro::waitFor(m_session->setPalette(palette));
    m_navigator = new Navigator(m_view.get());
    SessionScope::install(m_view->engine(), m_session);
    // A palette set by a test shows at once.
    m_view->setInitialProperties({{QStringLiteral("session"), QVariant::fromValue(m_session.data())},
                                  {QStringLiteral("navigator"), QVariant::fromValue(m_navigator.data())},
                                  {QStringLiteral("paletteFadeMs"), 0}});
    m_view->setSource(QUrl(QStringLiteral("qrc:/Quillon/PellinorApp.qml")));
    if (m_view->rootObject()) m_navigator->attach(m_view->rootObject());
    m_view->show();
    m_view->requestActivate();
    if (!QTest::qWaitForWindowExposed(m_view.get())) s_warnings.append(QStringLiteral("window not exposed"));
    if (!QTest::qWaitForWindowActive(m_view.get())) s_warnings.append(QStringLiteral("window not active"));
}

namespace {

// Images still being read on the engine's image thread. An engine torn
// down while that thread is still starting or reading can crash in Qt's
// reader on a busy machine, so a harness lets them finish first.
bool readingImages(QQuickItem *root) {
    if (!root) return false;
    const auto items = root->findChildren<QQuickItem *>();
    return std::any_of(items.begin(), items.end(), [](const QQuickItem *item) {
        return item->inherits("QQuickImageBase") && item->property("status").toInt() == 2; // Image.Loading
    });
}

} // namespace

ViewHarness::~ViewHarness() {
    if (m_view) QTest::qWaitFor([this] { return !readingImages(m_view->rootObject()); }, 5000);
    m_view.reset();
    if (--s_active == 0) {
        qInstallMessageHandler(s_previous);
        s_warnings.clear();
    }
}

QQuickItem *ViewHarness::root() const { return m_view ? m_view->rootObject() : nullptr; }

QQuickItem *ViewHarness::push(const QVariant &page, const QVariantMap &properties) {
    if (!root()) return nullptr;
    QVariant pushed;
    QMetaObject::invokeMethod(root(), "pushPage", Q_RETURN_ARG(QVariant, pushed), Q_ARG(QVariant, page),
                              Q_ARG(QVariant, QVariant(properties)));
    auto *item = pushed.value<QQuickItem *>();
    // Wait until the page has slid in.
    QQuickItem *stack = find(QStringLiteral("navigator"));
    if (item && !waitUntil([item, stack]() { return settled(item) && (!stack || !stack->property("busy").toBool()); }, 10000)) {
        s_warnings.append(QStringLiteral("page did not settle: ") + item->objectName());
        return nullptr;
    }
    return item;
}

QQuickItem *ViewHarness::show(const QString &file, const QVariantMap &properties) {
    return push(QUrl(QStringLiteral("qrc:/Quillon/") + file), properties);
}

QQuickItem *ViewHarness::showQml(const QByteArray &qml, const QVariantMap &properties) {
    auto *component = new QQmlComponent(m_view->engine(), m_view.get());
    component->setData(qml, QUrl(QStringLiteral("qrc:/Quillon/HarnessView.qml")));
    if (component->isError()) {
        for (const QQmlError &e : component->errors()) s_warnings.append(e.toString());
        return nullptr;
    }
    return push(QVariant::fromValue(component), properties);
}

void ViewHarness::back() {
    if (root()) QMetaObject::invokeMethod(root(), "popPage");
}

QQuickItem *ViewHarness::find(const QString &objectName) const {
    if (!m_view) return nullptr;
    QList<QQuickItem *> all;
    collectNamed(m_view->contentItem(), objectName, all);
    for (QQuickItem *i : all)
        if (i->isVisible()) return i;
    return all.isEmpty() ? nullptr : all.first();
}

QQuickItem *ViewHarness::waitFor(const QString &objectName, int timeoutMs) const {
    QQuickItem *found = nullptr;
    const bool shown = waitUntil(
        [&]() {
            found = find(objectName);
            return found && settled(found);
        },
        timeoutMs);
    if (shown) return found;
    if (found) {
        QStringList chain;
        for (const QQuickItem *i = found; i; i = i->parentItem())
            chain.append(QStringLiteral("%1 v%2 o%3 s%4").arg(QString::fromLatin1(i->metaObject()->className())).arg(i->isVisible()).arg(i->opacity()).arg(i->scale()));
        qInfo().noquote() << "unsettled:" << chain.join(QStringLiteral(" < "));
    } else {
        qInfo() << "not found" << objectName;
    }
    return nullptr;
}

bool ViewHarness::gone(const QString &objectName, int timeoutMs) const {
    return waitUntil(
        [&]() {
            QQuickItem *i = find(objectName);
            return !i || !i->isVisible() || !i->window();
        },
        timeoutMs);
}

bool ViewHarness::tap(const QString &objectName) { return tap(waitFor(objectName)); }

bool ViewHarness::tap(QQuickItem *item) {
    // A refused tap says why, beside the test's failure.
    const auto refused = [](const QString &why) {
        qInfo().noquote() << "tap refused:" << why;
        return false;
    };
    if (!item) return refused(QStringLiteral("no item"));
    // A page still sliding in takes no taps (the navigator holds them back
    // until it rests), and a person waits for it anyway.
    QQuickItem *stack = find(QStringLiteral("navigator"));
    const auto resting = [stack] { return !stack || !stack->property("busy").toBool(); };
    if (!waitUntil([&]() { return settled(item) && resting() && popupsResting(m_view.get()); }, 10000))
        return refused(QStringLiteral("%1 still moving (settled %2, pages resting %3, popups resting %4)")
                           .arg(item->objectName()).arg(settled(item)).arg(resting()).arg(popupsResting(m_view.get())));
    // A person taps what is drawn: once the layouts have placed their rows (a
    // row not yet moved down still lies over its neighbour and takes the tap).
    if (!QQuickTest::qWaitForPolish(m_view.get())) return refused(QStringLiteral("layouts still busy"));
    if (item->width() < 1 || item->height() < 1) {
        // Drawn nowhere: keys may still reach it, a finger cannot.
        s_warnings.append(QStringLiteral("tap on an item without area: ") + item->objectName());
        return refused(s_warnings.last());
    }
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    if (!QRectF(QPointF(0, 0), m_view->size()).contains(centre)) {
        s_warnings.append(QStringLiteral("tap outside the window: %1 at %2,%3").arg(item->objectName()).arg(centre.x()).arg(centre.y()));
        return refused(s_warnings.last());
    }
    QTest::mouseClick(m_view.get(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    return true;
}

bool ViewHarness::doubleClick(QQuickItem *item, const std::function<bool()> &between) {
    QQuickItem *stack = find(QStringLiteral("navigator"));
    const auto resting = [stack] { return !stack || !stack->property("busy").toBool(); };
    if (!item || !waitUntil([&]() { return settled(item) && resting() && popupsResting(m_view.get()); }, 10000) ||
        !QQuickTest::qWaitForPolish(m_view.get()) || item->width() < 1 || item->height() < 1) {
        qInfo().noquote() << "double click refused:" << (item ? item->objectName() : QStringLiteral("no item"));
        return false;
    }
    const QPointF at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    const QPointF global = m_view->mapToGlobal(at);
    // A quarter of the double-click time between each press and release.
    const int step = std::max(1, QGuiApplication::styleHints()->mouseDoubleClickInterval() / 4);
    int stamp = QTest::lastMouseTimestamp + 1;
    const auto send = [&](QEvent::Type type) {
        const bool press = type == QEvent::MouseButtonPress;
        qt_handleMouseEvent(m_view.get(), at, global, press ? Qt::LeftButton : Qt::NoButton, Qt::LeftButton, type, Qt::NoModifier, stamp);
        stamp += step;
    };
    send(QEvent::MouseButtonPress);
    send(QEvent::MouseButtonRelease);
    QCoreApplication::processEvents();
    if (between && !waitUntil(between, 10000)) return false;
    send(QEvent::MouseButtonPress);
    send(QEvent::MouseButtonRelease);
    // The next click of QTest is one of its own again.
    QTest::lastMouseTimestamp = stamp + QTest::mouseDoubleClickInterval;
    QCoreApplication::processEvents();
    return true;
}

bool ViewHarness::pressAtOnce(QQuickItem *item) {
    if (!item || item->width() < 1 || item->height() < 1 || !item->window()) {
        s_warnings.append(QStringLiteral("tap on an item without area: ") + (item ? item->objectName() : QStringLiteral("none")));
        return false;
    }
    return pressAtOnce(item->mapToScene(QPointF(item->width() / 2, item->height() / 2)));
}

bool ViewHarness::pressAtOnce(QPointF scenePos) {
    if (!QRectF(QPointF(0, 0), m_view->size()).contains(scenePos)) {
        s_warnings.append(QStringLiteral("tap outside the window at %1,%2").arg(scenePos.x()).arg(scenePos.y()));
        return false;
    }
    using QTest::lastMouseTimestamp, QTestPrivate::qtestMouseButtons;
    m_pressedAt = scenePos;
    const QPointF global = m_view->mapToGlobal(m_pressedAt);
    // One moment for both, as the platform hands them over together.
    lastMouseTimestamp += 1;
    qt_handleMouseEvent(m_view.get(), m_pressedAt, global, qtestMouseButtons, Qt::NoButton, QEvent::MouseMove, {},
                        lastMouseTimestamp);
    qtestMouseButtons.setFlag(Qt::LeftButton, true);
    qt_handleMouseEvent(m_view.get(), m_pressedAt, global, qtestMouseButtons, Qt::LeftButton, QEvent::MouseButtonPress, {},
                        lastMouseTimestamp);
    return true;
}

void ViewHarness::releaseAtOnce() {
    using QTest::lastMouseTimestamp, QTestPrivate::qtestMouseButtons;
    lastMouseTimestamp += 1;
    qtestMouseButtons.setFlag(Qt::LeftButton, false);
    qt_handleMouseEvent(m_view.get(), m_pressedAt, m_view->mapToGlobal(m_pressedAt), qtestMouseButtons, Qt::LeftButton,
                        QEvent::MouseButtonRelease, {}, lastMouseTimestamp);
    // The next tap is no double click.
    lastMouseTimestamp += QTest::mouseDoubleClickInterval;
}

bool ViewHarness::tapAtOnce(QQuickItem *item) {
    if (!pressAtOnce(item)) return false;
    releaseAtOnce();
    return true;
}

void ViewHarness::hover(QQuickItem *item) {
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseMove(m_view.get(), centre.toPoint() + QPoint(1, 0));
    QTest::mouseMove(m_view.get(), centre.toPoint());
}

void ViewHarness::wheel(QQuickItem *item, int dy) {
    wheelAt(item->mapToScene(QPointF(item->width() / 2, item->height() / 2)), dy);
}

void ViewHarness::wheelAt(QPointF scenePos, int dy) {
    QWheelEvent event(scenePos, m_view->mapToGlobal(scenePos), QPoint(), QPoint(0, dy), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    // Flickables read the speed of the wheel off the time stamps.
    static ulong stamp = 0;
    stamp += 50;
    event.setTimestamp(stamp);
    QCoreApplication::sendEvent(m_view.get(), &event);
}

void ViewHarness::type(const QString &text) {
    for (const QChar ch : text) {
        const QChar up = ch.toUpper();
        const Qt::Key key = up.unicode() < 0x80 ? Qt::Key(up.unicode()) : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Press, m_view.get(), key, QString(ch), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, m_view.get(), key, QString(ch), Qt::NoModifier);
    }
}

void ViewHarness::key(KeyId id) {
    const auto press = qtKeyForId(id);
    if (!press) {
        s_warnings.append(QStringLiteral("unknown key id %1").arg(id, 0, 16));
        return;
    }
    QTest::keyClick(m_view.get(), Qt::Key(press->key), press->modifiers);
}

void ViewHarness::queueKeys(const QList<KeyId> &keys) {
    for (const KeyId id : keys) {
        const auto press = qtKeyForId(id);
        if (!press) {
            s_warnings.append(QStringLiteral("unknown key id %1").arg(id, 0, 16));
            continue;
        }
        const QString text = id < 0x100000000 ? QString(QChar(char16_t(id))) : QString();
        const Qt::KeyboardModifiers modifiers = press->modifiers;
        QCoreApplication::postEvent(m_view.get(), new QKeyEvent(QEvent::KeyPress, press->key, modifiers, text));
        QCoreApplication::postEvent(m_view.get(), new QKeyEvent(QEvent::KeyRelease, press->key, modifiers, text));
    }
}

QString ViewHarness::text(const QString &objectName) const {
    QQuickItem *item = find(objectName);
    return item ? item->property("text").toString() : QString();
}

QColor ViewHarness::color(const QString &objectName, const char *property) const {
    return color(find(objectName), property);
}

QColor ViewHarness::color(QQuickItem *item, const char *property) const {
    return item ? item->property(property).value<QColor>() : QColor();
}

QColor ViewHarness::pixel(QQuickItem *item) {
    if (!item) return {};
    const QImage image = grab();
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    const qreal dpr = m_view->devicePixelRatio();
    return image.pixelColor((centre * dpr).toPoint());
}

void ViewHarness::setPalette(const QString &palette) { QCoro::waitFor(m_session->setPalette(palette)); }

bool ViewHarness::resize(QSize size) {
    m_view->resize(size);
    return waitUntil([&]() { return root() && root()->size() == QSizeF(size); }, 10000);
}

QImage ViewHarness::grab() { return m_view->grabWindow(); }

void ViewHarness::shootView(const QString &view) {
    if (!takingPictures()) return;
    QTest::qWait(250); // only when taking pictures
    const QSize size = m_view->size();
    shoot(QStringLiteral("%1-%2-%3x%4").arg(view, m_palette).arg(size.width()).arg(size.height()));
}

bool ViewHarness::takingPictures() { return !qEnvironmentVariableIsEmpty("QUILLON_SHOTS"); }

QList<std::pair<QString, QSize>> ViewHarness::looks(const QList<QSize> &sizes) {
    QList<std::pair<QString, QSize>> out;
    const bool all = takingPictures();
    bool firstPalette = true;
    for (const char *palette : {"dark", "blue", "light"}) {
        for (qsizetype i = 0; i < sizes.size(); ++i)
            if (all || firstPalette || i == 0) out.append({QString::fromLatin1(palette), sizes[i]});
        firstPalette = false;
    }
    return out;
}

void ViewHarness::paletteRows(const QList<QSize> &sizes) {
    QTest::addColumn<QString>("palette");
    QTest::addColumn<QSize>("size");
    for (const auto &[palette, size] : looks(sizes))
        QTest::addRow("%s %dx%d", qPrintable(palette), size.width(), size.height()) << palette << size;
}

void ViewHarness::shoot(const QString &name) {
    const QString folder = qEnvironmentVariable("QUILLON_SHOTS");
    if (folder.isEmpty()) return;
    QDir().mkpath(folder);
    QTest::qWait(50); // only when taking pictures: let the last frame land
    grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

QStringList ViewHarness::warnings() const { return s_warnings; }
void ViewHarness::clearWarnings() { s_warnings.clear(); }
