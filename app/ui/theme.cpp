/*
 * Turns a palette name into a full set of role colours and moves the views from one set to the
 * next. paletteTheme picks the flags, buildTheme fills the set in two passes, and setPalette makes
 * it the target that step blends towards. An engine gets the process-wide theme unless ownFor has
 * put another in the hash that create looks in, so ownFor has to run before an engine first
 * resolves its Theme singleton.
 */
#include "theme.h"

#include "color_scheme.h"
#include "layout_rules.h"
#include "process_singleton.h"

#include <QHash>
#include <QQmlEngine>

namespace {

// The tables below fill these fields by position, so a field added or moved here must be added or
// moved in all three.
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

// Linear per channel, alpha included: t = 0 gives a and t = 1 gives b.
QColor mix(const QColor &a, const QColor &b, qreal t) {
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t), float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t),
                            float(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

} // namespace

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

    // Must follow the generated block: roles set twice, such as primary and error, keep the later
    // value. blue counts only when dark is true, so buildTheme(false, true) still gives the light
    // colours.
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
    // With the blue palette's surface 0xFF0A0F18, the blue channel goes from 24 to 24 * 0.65 =
    // 15.6.
    theme.colors[size_t(R::titleBar)] = dark ? mix(surface, Qt::black, 0.35) : surface;
    return theme;
}

AppTheme paletteTheme(const QString &palette) {
    if (palette == QLatin1String("light")) return buildTheme(false);
    if (palette == QLatin1String("blue")) return buildTheme(true, true);
    return buildTheme(true);
}

Theme *Theme::instance() { return processSingleton<Theme>(); }

namespace {
QHash<const QQmlEngine *, Theme *> &ownThemes() {
    static QHash<const QQmlEngine *, Theme *> themes;
    return themes;
}
} // namespace

Theme *Theme::ownFor(QQmlEngine *engine) {
    // A reference into the hash, so the assignment below fills the entry made here; the hash must
    // not change in between.
    Theme *&own = ownThemes()[engine];
    if (!own) {
        own = new Theme;
        own->setParent(engine);
        // The engine would otherwise take ownership of the singleton that create returns; the
        // parent set above already deletes it.
        QJSEngine::setObjectOwnership(own, QJSEngine::CppOwnership);
        // Drops the entry with its engine; a later engine at the same address would else find a
        // dangling pointer.
        QObject::connect(engine, &QObject::destroyed, [engine]() { ownThemes().remove(engine); });
    }
    return own;
}

Theme *Theme::create(QQmlEngine *engine, QJSEngine *) {
    Theme *own = ownThemes().value(engine);
    return own ? own : instance();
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

void Theme::setFadeMs(int ms) {
    if (ms == m_fadeMs) return;
    m_fadeMs = ms;
    emit fadeMsChanged();
}

void Theme::setPalette(const QString &palette) {
    if (palette == m_palette) return;
    m_palette = palette;
    m_fade.stop();
    // Starts from what is on show, so a change in mid-fade goes on from the blended colours
    // without a jump.
    m_from = m_current;
    m_target = paletteTheme(palette);
    // After m_target is set, since dark and wordmark, which this signal announces, read from it.
    emit paletteChanged();
    if (m_fadeMs <= 0) {
        step(1.0);
        return;
    }
    m_fade.setDuration(m_fadeMs);
    m_fade.start();
}

void Theme::step(qreal t) {
    // The end copies the target, free of rounding from mix. Before that, a channel going from 10
    // to 255 stands at 10 + 245 * 0.25 = 71.25 when t is 0.25.
    for (size_t i = 0; i < kThemeRoleCount; ++i) m_current[i] = t >= 1.0 ? m_target.colors[i] : mix(m_from[i], m_target.colors[i], t);
    emit colorsChanged();
}

QString Theme::wordmark() const { return wordmarkAsset(dark()); }
