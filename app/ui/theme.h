/*
 * Holds colours as arrays indexed by ThemeRole: AppTheme is one finished palette, and Theme keeps
 * a target palette beside the colours now on show. Setting the palette replaces the target at
 * once; step then rewrites the shown array, and colorsChanged makes bindings read the getters
 * again. So dark, wordmark and target tell of the palette being moved to, while the role getters
 * may still return blended values. Constant colours such as brandGreen stand outside the roles and
 * do not change with the palette.
 */
#pragma once
// The three palettes of the app ("dark", "blue", "light") and the `Theme`
// that gives the views their colours.

#include <QColor>
#include <QObject>
#include <QString>
#include <QVariantAnimation>
#include <QtQml/qqmlregistration.h>
#include <array>

class QQmlEngine;
class QJSEngine;

// Written as 0xAARRGGBB, FF in front being opaque. This one is both the seed of the generated
// scheme and the primary colour of the two dark palettes.
inline constexpr QRgb kBrandGreen = 0xFF1FA97C;
// Takes the place of the brand green in the light palette, for primary, secondary and surfaceTint.
// It is darker in all three channels, so the white of onPrimary contrasts more strongly on it.
inline constexpr QRgb kLightPrimary = 0xFF178A65;
// Laid over the generated error colour in every palette, so the error role equals the constant
// errorRed property; onError and the error container roles stay generated.
inline constexpr QRgb kErrorRed = 0xFFE5484D;
// This and kLiveAmber have no role: Theme gives them out as constant properties, the same in light
// and dark.
inline constexpr QRgb kBogeyRed = 0xFFF0524F;
inline constexpr QRgb kLiveAmber = 0xFFE3A008;

// The values index the colour arrays, so they must run from 0 without gaps. A new role goes before
// count and needs a colour in buildTheme, or its entry stays an invalid QColor; for QML it also
// needs a property and a getter in Theme.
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
    // Not a colour: its value is the number of roles before it, 36 with titleBar at 35, so it must
    // stay last.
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

// The app's colours for views, following the chosen palette. A palette change
// fades every colour to its new value over `fadeMs`, which the root view
// passes in (the app's 200 ms); until then a change shows at once.
class Theme : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString palette READ palette WRITE setPalette NOTIFY paletteChanged)
    Q_PROPERTY(int fadeMs READ fadeMs WRITE setFadeMs NOTIFY fadeMsChanged)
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
    // Gives the views of one QML engine a theme of their own (the scoreboard's
    // window beside the app's); every other engine shares the process's one.
    static Theme *ownFor(QQmlEngine *engine);
    // QML calls this to get the singleton for an engine. It makes no theme of the engine's own,
    // only picks between the two above.
    static Theme *create(QQmlEngine *engine, QJSEngine *);

    QString palette() const { return m_palette; }
    // An equal name returns early without signals. The name is kept as given, so an unknown one is
    // what palette() returns while the dark colours show.
    void setPalette(const QString &palette);
    int fadeMs() const { return m_fadeMs; }
    // Counts from the next palette change: a fade already running keeps the duration it started
    // with. Zero or less turns fading off.
    void setFadeMs(int ms);
    // Flips when a change begins, not when its fade ends. Going from "dark" to "blue" emits
    // paletteChanged though this stays true.
    bool dark() const { return m_target.dark; }
    QString wordmark() const;
    QColor brandGreen() const { return QColor::fromRgba(kBrandGreen); }
    QColor errorRed() const { return QColor::fromRgba(kErrorRed); }
    QColor bogeyRed() const { return QColor::fromRgba(kBogeyRed); }
    QColor liveAmber() const { return QColor::fromRgba(kLiveAmber); }
    // The colours a running fade will end at. The reference shows the new palette after the next
    // setPalette, so copy it to keep the old one.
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

Q_SIGNALS:
    // Comes before the first colorsChanged of a change: a handler that reads primary() here still
    // gets the colour on show, and target() the new one.
    void paletteChanged();
    void fadeMsChanged();
    // One signal for all roles, sent at each step of a fade, so every colour binding is evaluated
    // again each time.
    void colorsChanged();

private:
    // Lets the helper reach the private constructor. Keeping it private also matters to QML, which
    // would prefer a public default constructor over create and so give each engine a fresh Theme.
    template <typename T> friend T *processSingleton();
    Theme();
    // t is the share of the fade done, 0 to 1; setPalette passes 1.0 to jump to the end.
    void step(qreal t);
    QString m_palette;
    AppTheme m_target;
    // m_from stays fixed through a fade, while m_current is overwritten at each step. Blending
    // from m_current instead would compound the steps and bend the fade.
    std::array<QColor, kThemeRoleCount> m_from, m_current;
    QVariantAnimation m_fade;
    int m_fadeMs = 0;
};
