/*
 * Holds what the views share: the fading colour theme, layout sizes, the toast, dialogs as
 * awaitable tasks, painted icons and the state objects behind forms, loading views and the player
 * picker. A dialog call goes through openDialog, which creates the QML view and waits until it
 * closes; small coroutines such as yes, number and searchAnswer then turn the raw QVariant into a
 * typed result, empty or false when nothing was answered. Theme and ToastHost are single objects
 * that C++ owns and QML also uses.
 */
#include "ui.h"

#include "app_paths.h"
#include "color_scheme.h"
#include "hotkeys.h"
#include "session.h"
#include "tasks.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QPainter>
#include <QPainterPath>
#include <QQuickView>
#include <QQuickWindow>
#include <QRegularExpression>
#include <algorithm>
#include <stdexcept>
#include <qcoro/qcorosignal.h>

// --- Theme ---

namespace {

// Colours laid over the generated scheme. The tables below are filled by position, so a new or
// moved field has to be changed in each of them.
struct FixedColours {
    QRgb primary, surface, page, containerLow, containerHigh, containerHighest, onSurface, onSurfaceVariant, outline,
        outlineVariant;
};

constexpr FixedColours kDark{kBrandGreen, 0xFF090B0E, 0xFF090B0E, 0xFF1B2027, 0xFF252B34,
                             0xFF2E353F,  0xFFE8EDF2, 0xFFC6CED7, 0xFF4A5562, 0xFF3A434E};
constexpr FixedColours kBlue{kBrandGreen, 0xFF0A0F18, 0xFF0A0F18, 0xFF142033, 0xFF1C2B44,
                             0xFF24365A,  0xFFE8EDF2, 0xFFC0D0E6, 0xFF41597E, 0xFF2E4466};
constexpr FixedColours kLight{kLightPrimary, 0xFFFFFFFF, 0xFFF5F7F8, 0xFFFFFFFF, 0xFFF0F2F4,
                              0xFFE2E6EA,    0xFF0B0D10, 0xFF5B636C, 0xFFC5CBD2, 0xFFE2E6EA};

// In milliseconds, for the whole process; zero or less makes setPalette switch without a fade.
int s_transitionMs = 200;
int s_toastMs = 4000;

// Linear per channel, alpha included: a red of 0.2 mixed towards 0.6 at t = 0.25 becomes 0.3.
QColor mix(const QColor &a, const QColor &b, qreal t) {
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t), float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t),
                            float(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

} // namespace

// Fills the roles from the scheme generated from the brand green, then writes the fixed colours
// over them. The order matters: roles such as primary and error are set in both passes, and the
// later value counts.
AppTheme buildTheme(bool dark, bool blue) {
    const md3::Scheme s = md3::tonalSpot(kBrandGreen, dark);
    AppTheme theme;
    theme.dark = dark;
    auto set = [&theme](ThemeRole role, QRgb argb) { theme.colors[size_t(role)] = QColor::fromRgba(argb); };
    using R = ThemeRole;
    set(R::primary, s.primary);
    set(R::onPrimary, s.onPrimary);
    set(R::primaryContainer, s.primaryContainer);
    set(R::onPrimaryContainer, s.onPrimaryContainer);
    set(R::secondary, s.secondary);
    set(R::onSecondary, s.onSecondary);
    set(R::secondaryContainer, s.secondaryContainer);
    set(R::onSecondaryContainer, s.onSecondaryContainer);
    set(R::tertiary, s.tertiary);
    set(R::onTertiary, s.onTertiary);
    set(R::tertiaryContainer, s.tertiaryContainer);
    set(R::onTertiaryContainer, s.onTertiaryContainer);
    set(R::error, s.error);
    set(R::onError, s.onError);
    set(R::errorContainer, s.errorContainer);
    set(R::onErrorContainer, s.onErrorContainer);
    set(R::surfaceVariant, s.surfaceVariant);
    set(R::surfaceContainerLowest, s.surfaceContainerLowest);
    set(R::inverseSurface, s.inverseSurface);
    set(R::inverseOnSurface, s.inverseOnSurface);
    set(R::inversePrimary, s.inversePrimary);
    set(R::shadow, s.shadow);
    set(R::scrim, s.scrim);

    // blue chooses between the dark tables and has no effect when dark is false.
    const FixedColours &f = !dark ? kLight : (blue ? kBlue : kDark);
    set(R::primary, f.primary);
    set(R::secondary, f.primary);
    set(R::onPrimary, 0xFFFFFFFF);
    set(R::error, kErrorRed);
    set(R::surface, f.surface);
    set(R::surfaceContainerLowest, f.surface);
    set(R::background, f.page);
    set(R::surfaceContainerLow, f.containerLow);
    set(R::surfaceContainer, f.containerLow);
    set(R::surfaceContainerHigh, f.containerHigh);
    set(R::surfaceContainerHighest, f.containerHighest);
    set(R::onSurface, f.onSurface);
    set(R::onSurfaceVariant, f.onSurfaceVariant);
    set(R::outline, f.outline);
    set(R::outlineVariant, f.outlineVariant);
    set(R::divider, f.outlineVariant);
    set(R::surfaceTint, f.primary);
    // The title bar: the plain surface in light themes, a darker shade of it in dark ones.
    const QColor surface = QColor::fromRgba(f.surface);
    // Each channel keeps 65 percent: the blue part 0x18 (24) of the kBlue surface becomes about
    // 16.
    theme.colors[size_t(R::titleBar)] = dark ? mix(surface, Qt::black, 0.35) : surface;
    return theme;
}

AppTheme paletteTheme(const QString &palette) {
    if (palette == QLatin1String("light")) return buildTheme(false);
    if (palette == QLatin1String("blue")) return buildTheme(true, true);
    return buildTheme(true);
}

// Built on the first call and kept from then on. Without CppOwnership the QML engine could take
// the object for its own and delete it while C++ still uses it.
Theme *Theme::instance() {
    static Theme *theme = [] {
        auto *t = new Theme;
        QJSEngine::setObjectOwnership(t, QJSEngine::CppOwnership);
        return t;
    }();
    return theme;
}

Theme::Theme() {
    m_palette = QStringLiteral("blue");
    m_target = paletteTheme(m_palette);
    m_current = m_target.colors;
    m_from = m_current;
    m_fade.setStartValue(0.0);
    m_fade.setEndValue(1.0);
    connect(&m_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) { step(v.toReal()); });
}

void Theme::setTransitionMs(int ms) { s_transitionMs = ms; }

// A change during a running fade starts from the colours on screen, half mixed as they may be, so
// nothing jumps. paletteChanged goes out before the colours move.
void Theme::setPalette(const QString &palette) {
    if (palette == m_palette) return;
    m_palette = palette;
    m_fade.stop();
    m_from = m_current;
    m_target = paletteTheme(palette);
    emit paletteChanged();
    if (s_transitionMs <= 0) {
        step(1.0);
        return;
    }
    m_fade.setDuration(s_transitionMs);
    m_fade.start();
}

// Mixes from m_from, which stays fixed during a fade; starting from m_current would apply t to
// colours already moved. At the end the target is copied as it is, free of rounding.
void Theme::step(qreal t) {
    for (size_t i = 0; i < kThemeRoleCount; ++i) m_current[i] = t >= 1.0 ? m_target.colors[i] : mix(m_from[i], m_target.colors[i], t);
    emit colorsChanged();
}

// --- Layout rules ---

bool setupFlat(QSizeF window) { return window.height() < 500; }

bool flatLandscape(QSizeF window) { return setupFlat(window) && window.width() > window.height(); }

std::optional<qreal> scorerToolbarHeight(QSizeF window) {
    if (window.height() < 500) return 44.0;
    return std::nullopt;
}

// Takes a share of the height within bounds, then cuts it to the room left. At 400 x 800 that is
// 0.56 * 800 = 448; at 400 x 600 the 336 is raised to 420, then cut to 600 - 230 = 370. The inner
// max keeps the clamp's upper bound from falling below 0.
qreal portraitPadHeight(QSizeF constraints) {
    const qreal h = constraints.height();
    const qreal pad = constraints.width() >= 600 ? std::clamp(0.36 * h, 340.0, 460.0) : std::clamp(0.56 * h, 420.0, 620.0);
    // At least 230 px stay for the score display; a lower body gets no pad height at all.
    return std::clamp(pad, 0.0, std::max(0.0, h - 230.0));
}

// From 480 px of height the pad gets 36 percent of the width, below that 52 percent: 1000 x 600
// gives 360, 800 x 400 gives 416.
qreal scorerPadWidth(QSizeF constraints) {
    const qreal w = constraints.width();
    if (constraints.height() >= 480) return std::clamp(0.36 * w, 320.0, 460.0);
    return std::clamp(0.52 * w, 340.0, 520.0);
}

// won is tested first, so it gives green even with a Bogey mark.
QColor restColor(RestMark mark, const QColor &base, bool won) {
    if (won || mark == RestMark::Finish) return QColor::fromRgba(kBrandGreen);
    if (mark == RestMark::Bogey) return QColor::fromRgba(kBogeyRed);
    return base;
}

QString wordmarkAsset(bool darkTheme) {
    return darkTheme ? QStringLiteral("assets/wordmark.png") : QStringLiteral("assets/wordmark-light.png");
}

namespace {

// Climbs the QObject parents, as an item not yet in a window may have an ancestor that is. A null
// context skips the climb and gets the first visible Quick window.
QQuickWindow *windowOf(const QObject *context) {
    for (const QObject *o = context; o; o = o->parent()) {
        if (auto *item = qobject_cast<const QQuickItem *>(o)) {
            if (item->window()) return item->window();
        }
        if (auto *w = qobject_cast<QQuickWindow *>(const_cast<QObject *>(o))) return w;
    }
    // A state object of a view: the app's window.
    for (QWindow *w : QGuiApplication::topLevelWindows())
        if (auto *qw = qobject_cast<QQuickWindow *>(w); qw && qw->isVisible()) return qw;
    return nullptr;
}

} // namespace

// Without a window the result is the default QSizeF of -1 x -1, which setupFlat counts as flat and
// flatLandscape does not.
QSizeF windowSize(const QObject *context) {
    QQuickWindow *w = windowOf(context);
    return w ? QSizeF(w->size()) : QSizeF();
}

bool setupFlat(const QObject *context) { return setupFlat(windowSize(context)); }
bool flatLandscape(const QObject *context) { return flatLandscape(windowSize(context)); }

// --- Toasts and Ctx ---

ToastHost *ToastHost::instance() {
    static ToastHost *host = [] {
        auto *h = new ToastHost;
        QJSEngine::setObjectOwnership(h, QJSEngine::CppOwnership);
        return h;
    }();
    return host;
}

ToastHost::ToastHost() {
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &ToastHost::hide);
}

void ToastHost::setDisplayMs(int ms) { s_toastMs = ms; }
int ToastHost::displayMs() { return s_toastMs; }

// An old toast is taken down first, so listeners see it hidden before the new text comes. The
// timer starts anew, which gives the new toast its full time.
void ToastHost::show(const QString &text, bool error) {
    if (m_shown) hide();
    m_text = text;
    m_error = error;
    m_shown = true;
    m_timer.start(s_toastMs);
    emit changed();
}

void ToastHost::hide() {
    m_timer.stop();
    if (!m_shown) return;
    m_shown = false;
    emit changed();
}

namespace Ctx {

// Throws instead of returning null, so callers can use the result unchecked.
Session *session(const QObject *context) {
    Session *s = SessionScope::read(context);
    if (!s) throw std::logic_error("Ctx::session without a SessionScope above the context");
    return s;
}

Api *api(const QObject *context) {
    Api *a = session(context)->api();
    if (!a) throw std::logic_error("Ctx::api without a logged-in user");
    return a;
}

void toast(const QObject *context, const QString &text, bool error) {
    Q_UNUSED(context);
    ToastHost::instance()->show(text, error);
}

// An item counts as mounted while it is in a window, another QObject as soon as the pointer is
// set. The pointer must still be valid, so hold it in a QPointer across a co_await.
bool mounted(const QObject *context) {
    if (!context) return false;
    if (auto *item = qobject_cast<const QQuickItem *>(context)) return item->window() != nullptr;
    return true;
}

} // namespace Ctx

// --- Dialogs ---

namespace {

// Waits for a dialog view: its `answered(var)` signal, then its closing.
class DialogWait : public QObject {
    Q_OBJECT
public:
    std::optional<QVariant> answer;
    // Lets openDialog notice a close that came before it began to wait.
    bool finished = false;
public Q_SLOTS:
    // The first answer counts, later ones are dropped. A QML var may arrive as a QJSValue and is
    // unpacked here, because the readers test for plain types such as QVariantMap.
    void onAnswered(const QVariant &value) {
        if (!answer) answer = value.canConvert<QJSValue>() ? value.value<QJSValue>().toVariant() : value;
    }
    void onClosed() { finish(); }
    // Reached from closed and again from destroyed; the flag lets done go out once.
    void finish() {
        if (finished) return;
        finished = true;
        emit done();
    }
Q_SIGNALS:
    void done();
};

QUrl moduleUrl(const QString &file) { return QUrl(QStringLiteral("qrc:/Quillon/") + file); }

QVariantMap withParent(QVariantMap properties, QQuickItem *parent) {
    properties.insert(QStringLiteral("parent"), QVariant::fromValue(parent));
    return properties;
}

// The root object of a QQuickView is preferred: it was made by QML, so openDialog can get an
// engine and a context from it, which a bare contentItem may lack.
QQuickItem *dialogParent(QQuickWindow *window) {
    if (auto *view = qobject_cast<QQuickView *>(window); view && view->rootObject()) return view->rootObject();
    return window->contentItem();
}

} // namespace

// An empty result means no window, no engine, a view that failed to load or a close without an
// answer; callers can't tell these apart. QCoro tasks run at once up to their first wait and
// callers pass temporaries, so context, file and properties must not be touched after the
// co_await.
QCoro::Task<std::optional<QVariant>> openDialog(const QObject *context, const QString &file,
                                                const QVariantMap &properties) {
    QQuickWindow *window = windowOf(context);
    if (!window) co_return std::nullopt;
    QQuickItem *parent = dialogParent(window);
    QQmlEngine *engine = qmlEngine(parent);
    if (!engine && context) engine = qmlEngine(context);
    if (!engine) co_return std::nullopt;

    QQmlComponent component(engine, moduleUrl(file));
    const QVariantMap initial = withParent(properties, parent);
    QObject *dialog = component.createWithInitialProperties(initial, qmlContext(parent));
    if (!dialog) {
        for (const QQmlError &e : component.errors()) qWarning().noquote() << e.toString();
        co_return std::nullopt;
    }
    // The dialog is deleted at the end of this function, so JavaScript's garbage collector must
    // leave it alone.
    QJSEngine::setObjectOwnership(dialog, QJSEngine::CppOwnership);
    QPointer<QObject> guard(dialog);
    auto *wait = new DialogWait;
    // Connected by name, because the signals belong to a QML type that C++ doesn't know. This
    // comes before open, so that a quick answer isn't missed.
    QObject::connect(dialog, SIGNAL(answered(QVariant)), wait, SLOT(onAnswered(QVariant)));
    QObject::connect(dialog, SIGNAL(closed()), wait, SLOT(onClosed()));
    // Ends the wait when the dialog is destroyed without closing, for instance along with its
    // parent.
    QObject::connect(dialog, &QObject::destroyed, wait, &DialogWait::finish);
    QMetaObject::invokeMethod(dialog, "open");
    // If open has already led to a close, done is past and waiting for it would not end.
    if (!wait->finished) co_await qCoro(wait, &DialogWait::done);
    std::optional<QVariant> answer = wait->answer;
    // Deleted later, since the coroutine may have been resumed from inside a signal of these
    // objects.
    wait->deleteLater();
    if (guard) guard->deleteLater();
    co_return answer;
}

namespace {

// The answers read off a dialog; plain functions build the dialogs' properties.
QCoro::Task<bool> yes(QCoro::Task<std::optional<QVariant>> dialog) {
    const auto answer = co_await std::move(dialog);
    co_return answer && answer->toBool();
}

// below is exclusive: 181 admits 0 to 180, two names admit 0 and 1. A null answer, one that is no
// number and one out of range all count as cancelled.
QCoro::Task<std::optional<int>> number(QCoro::Task<std::optional<QVariant>> dialog, int below) {
    const auto answer = co_await std::move(dialog);
    if (!answer || !answer->isValid() || answer->isNull()) co_return std::nullopt;
    bool ok = false;
    const int n = answer->toInt(&ok);
    if (!ok || n < 0 || n >= below) co_return std::nullopt;
    co_return n;
}

QVariantMap confirmProperties(const QString &title, const QString &text, const QString &cancel,
                              const QString &confirm) {
    return {{QStringLiteral("title"), title},
            {QStringLiteral("text"), text},
            {QStringLiteral("cancelText"), cancel},
            {QStringLiteral("confirmText"), confirm}};
}

} // namespace

QCoro::Task<bool> confirmDialog(const QObject *context, const QString &title, const QString &text,
                                const QString &confirm) {
    return yes(openDialog(context, QStringLiteral("ConfirmDialog.qml"),
                          confirmProperties(title, text, QStringLiteral("Abbrechen"), confirm)));
}

QCoro::Task<bool> confirmLeaveGame(const QObject *context) {
    return yes(openDialog(
        context, QStringLiteral("ConfirmDialog.qml"),
        confirmProperties(QStringLiteral("Spiel beenden?"),
                          QStringLiteral("Willst du das Spiel wirklich beenden? Der Spielstand geht verloren."),
                          QStringLiteral("Weiterspielen"), QStringLiteral("Beenden"))));
}

QCoro::Task<bool> confirmKeyDialog(const QObject *context, const QString &title, const QString &text) {
    return yes(openDialog(context, QStringLiteral("ConfirmKeyDialog.qml"),
                          {{QStringLiteral("title"), title}, {QStringLiteral("text"), text}}));
}

// The limit 181 matches the 0 to 180 that CorrectionDialogState::submit accepts; the two have to
// change together.
QCoro::Task<std::optional<int>> askCorrection(const QObject *context, bool bust, int score) {
    return number(openDialog(context, QStringLiteral("CorrectionDialog.qml"),
                             {{QStringLiteral("bust"), bust}, {QStringLiteral("score"), score}}),
                  181);
}

// The result is an index into names; with an empty list no index is in range, so it stays empty.
QCoro::Task<std::optional<int>> askBullWinner(const QObject *context, const QStringList &names) {
    return number(openDialog(context, QStringLiteral("screens/BullWinnerDialog.qml"),
                             {{QStringLiteral("names"), names}, {QStringLiteral("cancelLabel"), QStringLiteral("Später")}}),
                  int(names.size()));
}

namespace {

// FormDialogState::setFields reads these keys back, so both must use the same names. A missing
// helpText travels as an invalid QVariant and stays unset there.
QVariantList fieldsToVariant(const QList<FormFieldSpec> &specs) {
    QVariantList out;
    for (const FormFieldSpec &s : specs)
        out.append(QVariantMap{{QStringLiteral("key"), s.key},
                               {QStringLiteral("label"), s.label},
                               {QStringLiteral("initial"), s.initial},
                               {QStringLiteral("required"), s.required},
                               {QStringLiteral("obscure"), s.obscure},
                               {QStringLiteral("helpText"), s.helpText ? QVariant(*s.helpText) : QVariant()}});
    return out;
}

} // namespace

namespace {

QCoro::Task<std::optional<QMap<QString, QString>>> formAnswer(QCoro::Task<std::optional<QVariant>> dialog) {
    const auto answer = co_await std::move(dialog);
    if (!answer || answer->typeId() != QMetaType::QVariantMap) co_return std::nullopt;
    QMap<QString, QString> values;
    const QVariantMap map = answer->toMap();
    for (auto it = map.begin(); it != map.end(); ++it) values.insert(it.key(), it.value().toString());
    co_return values;
}

} // namespace

QCoro::Task<std::optional<QMap<QString, QString>>> formDialog(const QObject *context,
                                                              const QList<FormFieldSpec> &fields,
                                                              const QString &title) {
    return formAnswer(openDialog(context, QStringLiteral("FormDialog.qml"),
                                 {{QStringLiteral("title"), title}, {QStringLiteral("fields"), fieldsToVariant(fields)}}));
}

// --- View helpers ---

qreal Ui::scorerToolbarHeight(qreal width, qreal height) {
    return ::scorerToolbarHeight(QSizeF(width, height)).value_or(0.0);
}

QColor Ui::restColor(const QString &mark, const QColor &base, bool won) {
    const RestMark m = mark == QLatin1String("finish")  ? RestMark::Finish
                       : mark == QLatin1String("bogey") ? RestMark::Bogey
                                                        : RestMark::None;
    return ::restColor(m, base, won);
}

QString Ui::withHint(const QString &label, const QString &key) {
    if (!isDesktopPlatform()) return label;
    return label + QStringLiteral(" (") + key + QLatin1Char(')');
}

bool Ui::isEnter(int key, int modifiers) {
    const auto id = keyIdFromQt(key, Qt::KeyboardModifiers(modifiers));
    return id && (*id == Keys::enter || *id == Keys::numpadEnter);
}

QString Ui::statusLabel(const QString &status) {
    if (status == QLatin1String("live")) return QStringLiteral("LIVE");
    if (status == QLatin1String("finished")) return QStringLiteral("beendet");
    if (status == QLatin1String("pending")) return QStringLiteral("offen");
    return QStringLiteral("geplant");
}

// --- Icons ---

GlyphIcon::GlyphIcon(QQuickItem *parent) : QQuickPaintedItem(parent) {
    setImplicitSize(24, 24);
    setAntialiasing(true);
}

void GlyphIcon::setName(const QString &name) {
    if (name == m_name) return;
    m_name = name;
    emit changed();
    update();
}

void GlyphIcon::setColor(const QColor &color) {
    if (color == m_color) return;
    m_color = color;
    emit changed();
    update();
}

void GlyphIcon::paint(QPainter *p) {
    // Drawn on a 24 x 24 grid, scaled to the item.
    const qreal s = std::min(width(), height()) / 24.0;
    p->setRenderHint(QPainter::Antialiasing);
    // Centres the grid: in a 48 x 24 item s is 1 and the shift is 12 px to the right. It comes
    // before the scale, so that it counts in item pixels, not grid units.
    p->translate((width() - 24 * s) / 2, (height() - 24 * s) / 2);
    p->scale(s, s);
    QPen pen(m_color, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p->setPen(pen);
    // The icons are strokes; a brush would close and fill their open lines.
    p->setBrush(Qt::NoBrush);
    // A name that matches no branch leaves the path empty, and nothing is drawn.
    QPainterPath path;
    if (m_name == QLatin1String("trophy")) {
        path.moveTo(7, 4);
        path.lineTo(17, 4);
        path.lineTo(17, 9);
        path.cubicTo(17, 13, 14.5, 15, 12, 15);
        path.cubicTo(9.5, 15, 7, 13, 7, 9);
        path.closeSubpath();
        path.moveTo(7, 6);
        path.cubicTo(3, 6, 3, 11, 7.5, 11.5);
        path.moveTo(17, 6);
        path.cubicTo(21, 6, 21, 11, 16.5, 11.5);
        path.moveTo(12, 15);
        path.lineTo(12, 19);
        path.moveTo(8, 20);
        path.lineTo(16, 20);
    } else if (m_name == QLatin1String("undo")) {
        path.moveTo(9, 5);
        path.lineTo(4, 10);
        path.lineTo(9, 15);
        path.moveTo(4, 10);
        path.lineTo(14, 10);
        path.cubicTo(18, 10, 20, 12.5, 20, 15);
        path.cubicTo(20, 17.5, 18, 20, 14, 20);
        path.lineTo(10, 20);
    } else if (m_name == QLatin1String("swap")) {
        path.moveTo(4, 8);
        path.lineTo(19, 8);
        path.moveTo(15, 4);
        path.lineTo(19, 8);
        path.lineTo(15, 12);
        path.moveTo(20, 16);
        path.lineTo(5, 16);
        path.moveTo(9, 12);
        path.lineTo(5, 16);
        path.lineTo(9, 20);
    } else if (m_name == QLatin1String("send")) {
        path.moveTo(3, 4);
        path.lineTo(21, 12);
        path.lineTo(3, 20);
        path.lineTo(5.5, 12);
        path.closeSubpath();
        path.moveTo(5.5, 12);
        path.lineTo(12, 12);
    } else if (m_name == QLatin1String("cloudOff")) {
        path.moveTo(7, 18);
        path.cubicTo(3.5, 18, 2, 15.5, 2, 13.5);
        path.cubicTo(2, 11, 4, 9.2, 6.3, 9.1);
        path.cubicTo(7.2, 6.2, 9.5, 4.5, 12.3, 4.5);
        path.cubicTo(15.8, 4.5, 18.3, 7, 18.7, 10.2);
        path.cubicTo(20.7, 10.5, 22, 12.2, 22, 14.2);
        path.cubicTo(22, 16.3, 20.4, 18, 18, 18);
        path.closeSubpath();
        path.moveTo(3, 3);
        path.lineTo(21, 21);
    } else if (m_name == QLatin1String("search")) {
        // The ring has radius 6 round (10, 10), so on the diagonal it ends near 14.2; the handle
        // starts just outside, at 14.5.
        path.addEllipse(QPointF(10, 10), 6, 6);
        path.moveTo(14.5, 14.5);
        path.lineTo(20, 20);
    } else if (m_name == QLatin1String("check")) {
        path.moveTo(5, 12.5);
        path.lineTo(10, 17.5);
        path.lineTo(19.5, 7);
    } else if (m_name == QLatin1String("cross")) {
        path.moveTo(6, 6);
        path.lineTo(18, 18);
        path.moveTo(18, 6);
        path.lineTo(6, 18);
    }
    p->drawPath(path);
}

// --- Correction dialog ---

QString CorrectionDialogState::before() const {
    return QStringLiteral("Bisher: ") + QString::number(m_score) +
           (m_bust ? QStringLiteral(" (überworfen)") : QString());
}

// Blanks around the number are ignored. An empty text, "181" or "0x20" sets the error and returns
// false, and accepted is not sent.
bool CorrectionDialogState::submit() {
    bool ok = false;
    const int n = m_text.trimmed().toInt(&ok, 10);
    if (ok && n >= 0 && n <= 180) {
        emit accepted(n);
        return true;
    }
    m_error = QStringLiteral("Punktzahl von 0 bis 180");
    emit changed();
    return false;
}

// --- Form dialog ---

void FormDialogState::setSpecs(const QList<FormFieldSpec> &specs) {
    m_specs = specs;
    m_texts.clear();
    // One text per key: a later field with the same key takes the key over.
    for (const FormFieldSpec &s : specs) m_texts.insert(s.key, s.initial);
    // One entry per field, because submit writes by the field's index.
    m_errors = QStringList(specs.size(), QString());
    emit fieldsChanged();
    emit textsChanged();
    emit errorsChanged();
}

QVariantList FormDialogState::fields() const { return fieldsToVariant(m_specs); }

// The reverse of fieldsToVariant. Entries of a QML array may come wrapped in a QJSValue; a missing
// key gives an empty text or false.
void FormDialogState::setFields(const QVariantList &fields) {
    QList<FormFieldSpec> specs;
    for (const QVariant &v : fields) {
        const QVariantMap m = v.canConvert<QJSValue>() ? v.value<QJSValue>().toVariant().toMap() : v.toMap();
        FormFieldSpec s;
        s.key = m.value(QStringLiteral("key")).toString();
        s.label = m.value(QStringLiteral("label")).toString();
        s.initial = m.value(QStringLiteral("initial")).toString();
        s.required = m.value(QStringLiteral("required")).toBool();
        s.obscure = m.value(QStringLiteral("obscure")).toBool();
        const QVariant help = m.value(QStringLiteral("helpText"));
        if (help.isValid() && !help.isNull()) s.helpText = help.toString();
        specs.append(s);
    }
    setSpecs(specs);
}

QVariantList FormDialogState::errors() const {
    QVariantList out;
    for (const QString &e : m_errors) out.append(e);
    return out;
}

// Fields are addressed by index but texts are kept by key, so two fields with one key share their
// text.
QString FormDialogState::text(int index) const {
    if (index < 0 || index >= m_specs.size()) return {};
    return m_texts.value(m_specs[index].key);
}

void FormDialogState::setText(int index, const QString &text) {
    if (index < 0 || index >= m_specs.size()) return;
    m_texts.insert(m_specs[index].key, text);
    emit textsChanged();
}

// Checks every field before deciding, so all blank required ones get their message together, and a
// field filled in since loses its old one.
bool FormDialogState::submit() {
    bool ok = true;
    for (int i = 0; i < m_specs.size(); ++i) {
        const bool blank = m_texts.value(m_specs[i].key).trimmed().isEmpty();
        m_errors[i] = m_specs[i].required && blank ? QStringLiteral("Pflichtfeld") : QString();
        ok = ok && m_errors[i].isEmpty();
    }
    emit errorsChanged();
    if (!ok) return false;
    QVariantMap out;
    // Kept in a variable: values() builds a new map on each call, and begin and end must belong to
    // the same one.
    const auto v = values();
    for (auto it = v.begin(); it != v.end(); ++it) out.insert(it.key(), it.value());
    emit accepted(out);
    return true;
}

QMap<QString, QString> FormDialogState::values() const {
    QMap<QString, QString> out;
    for (auto it = m_texts.begin(); it != m_texts.end(); ++it) out.insert(it.key(), it.value().trimmed());
    return out;
}

// --- Loader ---

QString LoaderState::errorTextOf(std::exception_ptr error) {
    // Rethrowing reveals the type behind the pointer, which must not be null. ApiException is
    // tried first, so that its message() is used rather than what().
    try {
        std::rethrow_exception(error);
    } catch (const ApiException &e) {
        return e.message();
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Unbekannter Fehler");
    }
}

// Raising the generation makes each watch still under way stale: once 2 is current, a late reply
// to 1 is dropped. The old request isn't cancelled, and its predecessor's value stays until the
// new one ends.
void LoaderState::setFuture(QCoro::Task<QVariant> future) { detach(watch(std::move(future), ++m_generation)); }

void LoaderState::setOnRetry(std::function<void()> retry) {
    m_retry = std::move(retry);
    emit changed();
}

void LoaderState::retry() {
    if (m_retry) m_retry();
}

// Runs detached, so exceptions are caught here and turned into state. After the wait self is
// checked before any member is read, as the object may be gone.
QCoro::Task<> LoaderState::watch(QCoro::Task<QVariant> future, int generation) {
    QPointer<LoaderState> self(this);
    std::exception_ptr error;
    QVariant value;
    try {
        value = co_await std::move(future);
    } catch (...) {
        error = std::current_exception();
    }
    // A request that was replaced meanwhile shows nothing.
    if (!self || generation != self->m_generation) co_return;
    if (error) {
        m_value.reset();
        m_failed = true;
        m_error = errorTextOf(error);
    } else {
        m_failed = false;
        m_error.clear();
        m_value = value;
    }
    emit changed();
}

// --- Player picker ---

namespace {

QMap<int, QString> playersFromVariant(const QVariantMap &map) {
    QMap<int, QString> out;
    for (auto it = map.begin(); it != map.end(); ++it) {
        bool ok = false;
        const int id = it.key().toInt(&ok);
        if (ok) out.insert(id, it.value().toString());
    }
    return out;
}

// Keys sort as text here, "10" before "2"; playersFromVariant brings them back into number order.
QVariantMap playersToVariant(const QMap<int, QString> &players) {
    QVariantMap out;
    for (auto it = players.begin(); it != players.end(); ++it) out.insert(QString::number(it.key()), it.value());
    return out;
}

// Empty for an invalid or null value and for one that is no number; 0 is an id like others.
std::optional<int> optionalId(const QVariant &v) {
    if (!v.isValid() || v.isNull()) return std::nullopt;
    bool ok = false;
    const int id = v.toInt(&ok);
    if (!ok) return std::nullopt;
    return id;
}

} // namespace

void PlayerPickerState::setValue(const QVariant &value) {
    const auto id = optionalId(value);
    if (id == m_value) return;
    m_value = id;
    emit changed();
}

void PlayerPickerState::setPlayers(const QMap<int, QString> &players) {
    m_players = players;
    emit changed();
}

QVariantMap PlayerPickerState::playersMap() const { return playersToVariant(m_players); }
void PlayerPickerState::setPlayersMap(const QVariantMap &players) { setPlayers(playersFromVariant(players)); }

QString PlayerPickerState::label() const {
    // The dash stands for no choice and also for an id that the current list doesn't contain.
    if (!m_value || !m_players.contains(*m_value)) return QStringLiteral("–");
    return m_players.value(*m_value);
}

// Leaves m_value alone and reports the pick through choiceMade. An empty outer optional in result
// means cancelled, an empty inner one means "no player"; picking the present value again reports
// nothing.
QCoro::Task<> PlayerPickerState::pick(const QObject *context) {
    QPointer<PlayerPickerState> self(this);
    const std::optional<int> current = m_value;
    const auto result = co_await searchPlayer(context, m_players, current);
    if (!self || !result) co_return;
    if (*result == self->m_value) co_return;
    // nullptr reaches QML as null, where an invalid QVariant would be undefined; setValue takes
    // both as no player.
    emit self->choiceMade(*result ? QVariant(**result) : QVariant::fromValue(nullptr));
}

void PlayerPickerState::tap(QObject *context) { detach(pick(context)); }

void PlayerSearchDialogState::setQuery(const QString &query) {
    if (query == m_query) return;
    m_query = query;
    emit changed();
}

void PlayerSearchDialogState::setPlayers(const QMap<int, QString> &players) {
    m_players = players;
    emit changed();
}

QVariantMap PlayerSearchDialogState::playersMap() const { return playersToVariant(m_players); }
void PlayerSearchDialogState::setPlayersMap(const QVariantMap &players) { setPlayers(playersFromVariant(players)); }

// Lower case comes first, so that capital umlauts are replaced too: "MÜLLER" becomes "mueller".
// hits() puts both the query and the names through this.
QString PlayerSearchDialogState::norm(const QString &text) {
    QString s = text.toLower();
    s.replace(QStringLiteral("ä"), QStringLiteral("ae"));
    s.replace(QStringLiteral("ö"), QStringLiteral("oe"));
    s.replace(QStringLiteral("ü"), QStringLiteral("ue"));
    s.replace(QStringLiteral("ß"), QStringLiteral("ss"));
    return s;
}

// Each word must occur somewhere in the name, in any order: "mül an" finds "Anna Müller", since
// "anna mueller" contains "muel" and "an".
QList<PlayerHit> PlayerSearchDialogState::hits() const {
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QStringList words = norm(m_query).split(blanks, Qt::SkipEmptyParts);
    QList<PlayerHit> all;
    for (auto it = m_players.begin(); it != m_players.end(); ++it) all.append({it.key(), it.value()});
    // The map runs by id, and the stable sort keeps that order among equal names. Names compare by
    // character code, so "Ä" follows "Z".
    std::stable_sort(all.begin(), all.end(), [](const PlayerHit &a, const PlayerHit &b) { return a.name < b.name; });
    if (words.isEmpty()) return all;
    QList<PlayerHit> out;
    for (const PlayerHit &h : all) {
        const QString name = norm(h.name);
        if (std::all_of(words.begin(), words.end(), [&name](const QString &w) { return name.contains(w); }))
            out.append(h);
    }
    return out;
}

QVariantList PlayerSearchDialogState::hitList() const {
    const auto current = optionalId(m_current);
    QVariantList out;
    for (const PlayerHit &h : hits())
        out.append(QVariantMap{{QStringLiteral("id"), h.id},
                               {QStringLiteral("name"), h.name},
                               {QStringLiteral("current"), current == h.id}});
    return out;
}

QVariant PlayerSearchDialogState::firstHit() const {
    const auto h = hits();
    return h.isEmpty() ? QVariant() : QVariant(h.first().id);
}

// Without the check an empty hit list would reach choose as an invalid id, which stands for "no
// player".
void PlayerSearchDialogState::chooseFirst() {
    const QVariant id = firstHit();
    if (id.isValid()) choose(id);
}

// The id travels inside a map, so that "no player" is still an answer and differs from closing the
// dialog without one.
void PlayerSearchDialogState::choose(const QVariant &id) {
    const auto chosenId = optionalId(id);
    emit chosen({{QStringLiteral("id"), chosenId ? QVariant(*chosenId) : QVariant()}});
}

namespace {

// The outer optional is empty for a cancelled dialog; for "no player" it holds an empty inner one.
// The explicit wrap keeps that second case an answer.
QCoro::Task<std::optional<std::optional<int>>> searchAnswer(QCoro::Task<std::optional<QVariant>> dialog) {
    const auto answer = co_await std::move(dialog);
    if (!answer || answer->typeId() != QMetaType::QVariantMap) co_return std::nullopt;
    co_return std::optional<std::optional<int>>(optionalId(answer->toMap().value(QStringLiteral("id"))));
}

} // namespace

QCoro::Task<std::optional<std::optional<int>>> searchPlayer(const QObject *context, const QMap<int, QString> &players,
                                                            std::optional<int> current) {
    return searchAnswer(openDialog(context, QStringLiteral("PlayerSearchDialog.qml"),
                                   {{QStringLiteral("players"), playersToVariant(players)},
                                    {QStringLiteral("current"), current ? QVariant(*current) : QVariant()}}));
}

#include "ui.moc"
