#pragma once
// Theme and layout rules, the UI context operations (`Ctx`), the shared
// dialogs and the small views shared by the league screens.

#include "x01.h"

#include "api.h"

#include <QColor>
#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QSizeF>
#include <QStringList>
#include <QTimer>
#include <QVariant>
#include <QVariantAnimation>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>
#include <array>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

class QQuickItem;
class QQmlEngine;
class QJSEngine;
class Session;
class Api;

// --- Theme ---

inline constexpr QRgb kBrandGreen = 0xFF1FA97C;
inline constexpr QRgb kLightPrimary = 0xFF178A65;
inline constexpr QRgb kErrorRed = 0xFFE5484D;
inline constexpr QRgb kBogeyRed = 0xFFF0524F;
inline constexpr QRgb kLiveAmber = 0xFFE3A008;

enum class ThemeRole {
    primary,
    onPrimary,
    primaryContainer,
    onPrimaryContainer,
    secondary,
    onSecondary,
    secondaryContainer,
    onSecondaryContainer,
    tertiary,
    onTertiary,
    tertiaryContainer,
    onTertiaryContainer,
    error,
    onError,
    errorContainer,
    onErrorContainer,
    surface,
    onSurface,
    surfaceVariant,
    onSurfaceVariant,
    surfaceContainerLowest,
    surfaceContainerLow,
    surfaceContainer,
    surfaceContainerHigh,
    surfaceContainerHighest,
    inverseSurface,
    inverseOnSurface,
    inversePrimary,
    outline,
    outlineVariant,
    shadow,
    scrim,
    surfaceTint,
    background,
    divider,
    titleBar,
    count
};
inline constexpr size_t kThemeRoleCount = size_t(ThemeRole::count);

struct AppTheme {
    bool dark = true;
    std::array<QColor, kThemeRoleCount> colors;
    QColor color(ThemeRole role) const { return colors[size_t(role)]; }
};

// Generated from the brand green, with the fixed colours of the palette laid over.
AppTheme buildTheme(bool dark, bool blue = false);
// "light", "blue"; every other name gives the dark palette.
AppTheme paletteTheme(const QString &palette);

// --- Layout rules (sizes in logical pixels) ---

bool setupFlat(QSizeF window);
bool flatLandscape(QSizeF window);
// 44 in a flat window, else none: the standard top bar.
std::optional<qreal> scorerToolbarHeight(QSizeF window);
qreal portraitPadHeight(QSizeF constraints);
qreal scorerPadWidth(QSizeF constraints);
QColor restColor(RestMark mark, const QColor &base, bool won);
QString wordmarkAsset(bool darkTheme);

// The size of the app's view in which a context item is shown.
QSizeF windowSize(const QObject *context);
bool setupFlat(const QObject *context);
bool flatLandscape(const QObject *context);

// The app's colours for views, following the chosen palette. A palette change
// fades every colour to its new value over 200 ms.
class Theme : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString palette READ palette WRITE setPalette NOTIFY paletteChanged)
    Q_PROPERTY(bool dark READ dark NOTIFY paletteChanged)
    Q_PROPERTY(QColor brandGreen READ brandGreen CONSTANT)
    Q_PROPERTY(QColor errorRed READ errorRed CONSTANT)
    Q_PROPERTY(QColor bogeyRed READ bogeyRed CONSTANT)
    Q_PROPERTY(QColor liveAmber READ liveAmber CONSTANT)
    Q_PROPERTY(QString wordmark READ wordmark NOTIFY paletteChanged)
    Q_PROPERTY(QColor primary READ primary NOTIFY colorsChanged)
    Q_PROPERTY(QColor onPrimary READ onPrimary NOTIFY colorsChanged)
    Q_PROPERTY(QColor primaryContainer READ primaryContainer NOTIFY colorsChanged)
    Q_PROPERTY(QColor onPrimaryContainer READ onPrimaryContainer NOTIFY colorsChanged)
    Q_PROPERTY(QColor secondary READ secondary NOTIFY colorsChanged)
    Q_PROPERTY(QColor onSecondary READ onSecondary NOTIFY colorsChanged)
    Q_PROPERTY(QColor secondaryContainer READ secondaryContainer NOTIFY colorsChanged)
    Q_PROPERTY(QColor onSecondaryContainer READ onSecondaryContainer NOTIFY colorsChanged)
    Q_PROPERTY(QColor tertiary READ tertiary NOTIFY colorsChanged)
    Q_PROPERTY(QColor onTertiary READ onTertiary NOTIFY colorsChanged)
    Q_PROPERTY(QColor tertiaryContainer READ tertiaryContainer NOTIFY colorsChanged)
    Q_PROPERTY(QColor onTertiaryContainer READ onTertiaryContainer NOTIFY colorsChanged)
    Q_PROPERTY(QColor error READ error NOTIFY colorsChanged)
    Q_PROPERTY(QColor onError READ onError NOTIFY colorsChanged)
    Q_PROPERTY(QColor errorContainer READ errorContainer NOTIFY colorsChanged)
    Q_PROPERTY(QColor onErrorContainer READ onErrorContainer NOTIFY colorsChanged)
    Q_PROPERTY(QColor surface READ surface NOTIFY colorsChanged)
    Q_PROPERTY(QColor onSurface READ onSurface NOTIFY colorsChanged)
    Q_PROPERTY(QColor surfaceVariant READ surfaceVariant NOTIFY colorsChanged)
    Q_PROPERTY(QColor onSurfaceVariant READ onSurfaceVariant NOTIFY colorsChanged)
    Q_PROPERTY(QColor surfaceContainerLowest READ surfaceContainerLowest NOTIFY colorsChanged)
    Q_PROPERTY(QColor surfaceContainerLow READ surfaceContainerLow NOTIFY colorsChanged)
    Q_PROPERTY(QColor surfaceContainer READ surfaceContainer NOTIFY colorsChanged)
    Q_PROPERTY(QColor surfaceContainerHigh READ surfaceContainerHigh NOTIFY colorsChanged)
    Q_PROPERTY(QColor surfaceContainerHighest READ surfaceContainerHighest NOTIFY colorsChanged)
    Q_PROPERTY(QColor inverseSurface READ inverseSurface NOTIFY colorsChanged)
    Q_PROPERTY(QColor inverseOnSurface READ inverseOnSurface NOTIFY colorsChanged)
    Q_PROPERTY(QColor inversePrimary READ inversePrimary NOTIFY colorsChanged)
    Q_PROPERTY(QColor outline READ outline NOTIFY colorsChanged)
    Q_PROPERTY(QColor outlineVariant READ outlineVariant NOTIFY colorsChanged)
    Q_PROPERTY(QColor shadow READ shadow NOTIFY colorsChanged)
    Q_PROPERTY(QColor scrim READ scrim NOTIFY colorsChanged)
    Q_PROPERTY(QColor surfaceTint READ surfaceTint NOTIFY colorsChanged)
    Q_PROPERTY(QColor background READ background NOTIFY colorsChanged)
    Q_PROPERTY(QColor divider READ divider NOTIFY colorsChanged)
    Q_PROPERTY(QColor titleBar READ titleBar NOTIFY colorsChanged)
public:
    static Theme *instance();
    static Theme *create(QQmlEngine *, QJSEngine *) { return instance(); }

    QString palette() const { return m_palette; }
    void setPalette(const QString &palette);
    bool dark() const { return m_target.dark; }
    QString wordmark() const { return wordmarkAsset(dark()); }
    QColor brandGreen() const { return QColor::fromRgba(kBrandGreen); }
    QColor errorRed() const { return QColor::fromRgba(kErrorRed); }
    QColor bogeyRed() const { return QColor::fromRgba(kBogeyRed); }
    QColor liveAmber() const { return QColor::fromRgba(kLiveAmber); }
    const AppTheme &target() const { return m_target; }
    QColor primary() const { return m_current[size_t(ThemeRole::primary)]; }
    QColor onPrimary() const { return m_current[size_t(ThemeRole::onPrimary)]; }
    QColor primaryContainer() const { return m_current[size_t(ThemeRole::primaryContainer)]; }
    QColor onPrimaryContainer() const { return m_current[size_t(ThemeRole::onPrimaryContainer)]; }
    QColor secondary() const { return m_current[size_t(ThemeRole::secondary)]; }
    QColor onSecondary() const { return m_current[size_t(ThemeRole::onSecondary)]; }
    QColor secondaryContainer() const { return m_current[size_t(ThemeRole::secondaryContainer)]; }
    QColor onSecondaryContainer() const { return m_current[size_t(ThemeRole::onSecondaryContainer)]; }
    QColor tertiary() const { return m_current[size_t(ThemeRole::tertiary)]; }
    QColor onTertiary() const { return m_current[size_t(ThemeRole::onTertiary)]; }
    QColor tertiaryContainer() const { return m_current[size_t(ThemeRole::tertiaryContainer)]; }
    QColor onTertiaryContainer() const { return m_current[size_t(ThemeRole::onTertiaryContainer)]; }
    QColor error() const { return m_current[size_t(ThemeRole::error)]; }
    QColor onError() const { return m_current[size_t(ThemeRole::onError)]; }
    QColor errorContainer() const { return m_current[size_t(ThemeRole::errorContainer)]; }
    QColor onErrorContainer() const { return m_current[size_t(ThemeRole::onErrorContainer)]; }
    QColor surface() const { return m_current[size_t(ThemeRole::surface)]; }
    QColor onSurface() const { return m_current[size_t(ThemeRole::onSurface)]; }
    QColor surfaceVariant() const { return m_current[size_t(ThemeRole::surfaceVariant)]; }
    QColor onSurfaceVariant() const { return m_current[size_t(ThemeRole::onSurfaceVariant)]; }
    QColor surfaceContainerLowest() const { return m_current[size_t(ThemeRole::surfaceContainerLowest)]; }
    QColor surfaceContainerLow() const { return m_current[size_t(ThemeRole::surfaceContainerLow)]; }
    QColor surfaceContainer() const { return m_current[size_t(ThemeRole::surfaceContainer)]; }
    QColor surfaceContainerHigh() const { return m_current[size_t(ThemeRole::surfaceContainerHigh)]; }
    QColor surfaceContainerHighest() const { return m_current[size_t(ThemeRole::surfaceContainerHighest)]; }
    QColor inverseSurface() const { return m_current[size_t(ThemeRole::inverseSurface)]; }
    QColor inverseOnSurface() const { return m_current[size_t(ThemeRole::inverseOnSurface)]; }
    QColor inversePrimary() const { return m_current[size_t(ThemeRole::inversePrimary)]; }
    QColor outline() const { return m_current[size_t(ThemeRole::outline)]; }
    QColor outlineVariant() const { return m_current[size_t(ThemeRole::outlineVariant)]; }
    QColor shadow() const { return m_current[size_t(ThemeRole::shadow)]; }
    QColor scrim() const { return m_current[size_t(ThemeRole::scrim)]; }
    QColor surfaceTint() const { return m_current[size_t(ThemeRole::surfaceTint)]; }
    QColor background() const { return m_current[size_t(ThemeRole::background)]; }
    QColor divider() const { return m_current[size_t(ThemeRole::divider)]; }
    QColor titleBar() const { return m_current[size_t(ThemeRole::titleBar)]; }

    // 200 ms; tests and benchmarks shorten it.
    static void setTransitionMs(int ms);

Q_SIGNALS:
    void paletteChanged();
    void colorsChanged();

private:
    Theme();
    void step(qreal t);
    QString m_palette;
    AppTheme m_target;
    std::array<QColor, kThemeRoleCount> m_from, m_current;
    QVariantAnimation m_fade;
};

// --- Ctx: operations on the UI context ---

// The app's one floating message. A new one hides the shown one first.
class ToastHost : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString text READ text NOTIFY changed)
    Q_PROPERTY(bool error READ error NOTIFY changed)
    Q_PROPERTY(bool shown READ shown NOTIFY changed)
public:
    static ToastHost *instance();
    static ToastHost *create(QQmlEngine *, QJSEngine *) { return instance(); }
    QString text() const { return m_text; }
    bool error() const { return m_error; }
    bool shown() const { return m_shown; }
    void show(const QString &text, bool error);
    Q_INVOKABLE void hide();
    // The standard display time of floating messages; tests shorten it.
    static void setDisplayMs(int ms);
    static int displayMs();

Q_SIGNALS:
    void changed();

private:
    ToastHost();
    QString m_text;
    bool m_error = false;
    bool m_shown = false;
    QTimer m_timer;
};

namespace Ctx {

Session *session(const QObject *context);
// The logged-in server client; asking without a login is a programming error
// (std::logic_error, never an ApiException).
Api *api(const QObject *context);
void toast(const QObject *context, const QString &text, bool error = false);
// Whether the context's view is still shown.
bool mounted(const QObject *context);

template <typename Job> using JobResult = typename std::invoke_result_t<Job>::value_type;

// Runs a server call: the success text or the ApiException's message as a
// toast (only while the context is shown), none after an ApiException. Any
// other error reaches the caller.
template <typename Job>
QCoro::Task<std::optional<JobResult<Job>>> run(const QObject *context, Job job, QString success = {}) {
    QPointer<const QObject> guard(context);
    QString failure;
    try {
        auto value = co_await job();
        if (!success.isEmpty() && mounted(guard)) toast(guard, success);
        co_return std::optional<JobResult<Job>>(std::move(value));
    } catch (const ApiException &e) {
        failure = e.message();
    }
    if (mounted(guard)) toast(guard, failure, true);
    co_return std::nullopt;
}

} // namespace Ctx

// --- Shared dialogs ---

struct FormFieldSpec {
    QString key;
    QString label;
    QString initial;
    bool required = false;
    bool obscure = false;
    std::optional<QString> helpText;
};

// Opens a dialog view (a file of the module, e.g. "ConfirmDialog.qml") over
// the context's window. Completes with its answer, or none when it closed
// without one (Esc, a tap outside, a cancel button).
QCoro::Task<std::optional<QVariant>> openDialog(const QObject *context, const QString &file,
                                                const QVariantMap &properties);

QCoro::Task<bool> confirmDialog(const QObject *context, const QString &title, const QString &text,
                                const QString &confirm = QStringLiteral("OK"));
QCoro::Task<bool> confirmLeaveGame(const QObject *context);
QCoro::Task<bool> confirmKeyDialog(const QObject *context, const QString &title, const QString &text);
QCoro::Task<std::optional<int>> askCorrection(const QObject *context, bool bust, int score);
QCoro::Task<std::optional<int>> askBullWinner(const QObject *context, const QStringList &names);
QCoro::Task<std::optional<QMap<QString, QString>>> formDialog(const QObject *context,
                                                              const QList<FormFieldSpec> &fields,
                                                              const QString &title);

// Helpers for the views of this file.
class Ui : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit Ui(QObject *parent = nullptr) : QObject(parent) {}
    Q_INVOKABLE static bool setupFlat(qreal width, qreal height) { return ::setupFlat(QSizeF(width, height)); }
    Q_INVOKABLE static bool flatLandscape(qreal width, qreal height) { return ::flatLandscape(QSizeF(width, height)); }
    // 0 for the standard top-bar height.
    Q_INVOKABLE static qreal scorerToolbarHeight(qreal width, qreal height);
    Q_INVOKABLE static qreal portraitPadHeight(qreal width, qreal height) {
        return ::portraitPadHeight(QSizeF(width, height));
    }
    Q_INVOKABLE static qreal scorerPadWidth(qreal width, qreal height) { return ::scorerPadWidth(QSizeF(width, height)); }
    // mark: "none", "finish" or "bogey".
    Q_INVOKABLE static QColor restColor(const QString &mark, const QColor &base, bool won);
    // A button label with its key hint on desktop platforms: "Ja" + " (Enter)".
    Q_INVOKABLE static QString withHint(const QString &label, const QString &key);
    // Enter or the keypad's Enter.
    Q_INVOKABLE static bool isEnter(int key, int modifiers);
    Q_INVOKABLE static QString statusLabel(const QString &status);
    Q_INVOKABLE static QString upper(const QString &text) { return text.toUpper(); }
    Q_INVOKABLE static QColor alpha(const QColor &color, qreal opacity) {
        QColor c = color;
        c.setAlphaF(float(opacity));
        return c;
    }
};

// The few line icons of the shared views, drawn in one colour.
class GlyphIcon : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY changed)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY changed)
public:
    explicit GlyphIcon(QQuickItem *parent = nullptr);
    QString name() const { return m_name; }
    void setName(const QString &name);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    // "trophy", "undo", "swap", "send", "cloudOff", "search", "check", "cross"
    void paint(QPainter *painter) override;
Q_SIGNALS:
    void changed();

private:
    QString m_name;
    QColor m_color = Qt::white;
};

// The correction of one visit.
class CorrectionDialogState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool bust MEMBER m_bust NOTIFY changed)
    Q_PROPERTY(int score MEMBER m_score NOTIFY changed)
    Q_PROPERTY(QString before READ before NOTIFY changed)
    Q_PROPERTY(QString text MEMBER m_text NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
public:
    using QObject::QObject;
    QString before() const;
    QString errorText() const { return m_error; }
    // True (and `accepted`) when the text is a score from 0 to 180.
    Q_INVOKABLE bool submit();
Q_SIGNALS:
    void changed();
    void accepted(int score);

private:
    bool m_bust = false;
    int m_score = 0;
    QString m_text;
    QString m_error;
};

// The generic form: one text per key, checks on "Speichern".
class FormDialogState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // Each field: key, label, helpText (or null), obscure, required.
    Q_PROPERTY(QVariantList fields READ fields WRITE setFields NOTIFY fieldsChanged)
    Q_PROPERTY(QVariantList errors READ errors NOTIFY errorsChanged)
public:
    using QObject::QObject;
    void setSpecs(const QList<FormFieldSpec> &specs);
    QVariantList fields() const;
    void setFields(const QVariantList &fields);
    QVariantList errors() const;
    Q_INVOKABLE QString text(int index) const;
    Q_INVOKABLE void setText(int index, const QString &text);
    // Runs every check; true (and `accepted` with the trimmed texts) when all pass.
    Q_INVOKABLE bool submit();
    QMap<QString, QString> values() const;
Q_SIGNALS:
    void fieldsChanged();
    void errorsChanged();
    void textsChanged();
    void accepted(const QVariantMap &values);

private:
    QList<FormFieldSpec> m_specs;
    QMap<QString, QString> m_texts;
    QStringList m_errors;
};

// --- Small shared views ---

// What a view shows of a request that its screen holds: a spinner until the
// first outcome, then the value or the error. A replaced request keeps the
// previous outcome on screen until it completes itself.
class LoaderState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool failed READ failed NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(QVariant value READ value NOTIFY changed)
    Q_PROPERTY(bool canRetry READ canRetry NOTIFY changed)
public:
    using QObject::QObject;
    void setFuture(QCoro::Task<QVariant> future);
    void setOnRetry(std::function<void()> retry);
    bool loading() const { return !m_value && !m_failed; }
    bool failed() const { return m_failed; }
    QString errorText() const { return m_error; }
    QVariant value() const { return m_value.value_or(QVariant()); }
    bool canRetry() const { return bool(m_retry); }
    Q_INVOKABLE void retry();
    // The text of an error: an ApiException's message, else the error's own text.
    static QString errorTextOf(std::exception_ptr error);
Q_SIGNALS:
    void changed();

private:
    QCoro::Task<> watch(QCoro::Task<QVariant> future, int generation);
    int m_generation = 0;
    std::optional<QVariant> m_value;
    bool m_failed = false;
    QString m_error;
    std::function<void()> m_retry;
};

// One player place: the chosen id and the players that may be chosen.
class PlayerPickerState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant value READ value WRITE setValue NOTIFY changed)
    Q_PROPERTY(QVariantMap players READ playersMap WRITE setPlayersMap NOTIFY changed)
    Q_PROPERTY(QString label READ label NOTIFY changed)
    Q_PROPERTY(bool empty READ empty NOTIFY changed)
public:
    using QObject::QObject;
    std::optional<int> choice() const { return m_value; }
    QVariant value() const { return m_value ? QVariant(*m_value) : QVariant(); }
    void setValue(const QVariant &value);
    void setPlayers(const QMap<int, QString> &players);
    QMap<int, QString> players() const { return m_players; }
    QVariantMap playersMap() const;
    void setPlayersMap(const QVariantMap &players);
    QString label() const;
    bool empty() const { return !m_value; }
    // Opens the search and reports a choice that differs from the value.
    QCoro::Task<> pick(const QObject *context);
    Q_INVOKABLE void tap(QObject *context);
Q_SIGNALS:
    void changed();
    // A player id, or null for an emptied place.
    void choiceMade(const QVariant &id);

private:
    std::optional<int> m_value;
    QMap<int, QString> m_players;
};

struct PlayerHit {
    int id;
    QString name;
    bool operator==(const PlayerHit &) const = default;
};

// The search dialog of the player picker.
class PlayerSearchDialogState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY changed)
    Q_PROPERTY(QVariantMap players READ playersMap WRITE setPlayersMap NOTIFY changed)
    Q_PROPERTY(QVariant current MEMBER m_current NOTIFY changed)
    Q_PROPERTY(QVariantList hitList READ hitList NOTIFY changed)
    Q_PROPERTY(bool offerNone READ offerNone NOTIFY changed)
public:
    using QObject::QObject;
    QString query() const { return m_query; }
    void setQuery(const QString &query);
    void setPlayers(const QMap<int, QString> &players);
    QVariantMap playersMap() const;
    void setPlayersMap(const QVariantMap &players);
    QList<PlayerHit> hits() const;
    // Each hit as {id, name, current}.
    QVariantList hitList() const;
    bool offerNone() const { return m_query.isEmpty(); }
    // The id of the first hit, or null without hits.
    Q_INVOKABLE QVariant firstHit() const;
    // Enter in the search field: the first hit, when there is one.
    Q_INVOKABLE void chooseFirst();
    // A row: a player id, or null for "– kein Spieler –".
    Q_INVOKABLE void choose(const QVariant &id);
    static QString norm(const QString &text);
Q_SIGNALS:
    void changed();
    void chosen(const QVariantMap &result);

private:
    QString m_query;
    QMap<int, QString> m_players;
    QVariant m_current;
};

// The search dialog's answer: none (cancelled), or a chosen id that is none
// for "– kein Spieler –".
QCoro::Task<std::optional<std::optional<int>>> searchPlayer(const QObject *context, const QMap<int, QString> &players,
                                                            std::optional<int> current);
