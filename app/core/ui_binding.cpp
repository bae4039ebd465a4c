#include "ui_binding.h"

#include "engine/engine.h"

#include <QFont>
#include <QGuiApplication>
#include <QLocale>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QQuickView>
#include <QQuickWindow>
#include <QScreen>
#include <QtGlobal>

void initRendering() {
    // The style can be set once per process, before the first Controls import.
    if (QQuickStyle::name() != QLatin1String("Material")) QQuickStyle::setStyle(QStringLiteral("Material"));
    // Texts drawn from the platform's glyph images, not from distance fields:
    // a distance field is worked out again for every pixel of every glyph in
    // every frame, which a software renderer (and a weak tablet's graphics)
    // pays for in full; a scorer redraws its panels full of text in every
    // frame of a turn. The few texts shown scaled ask for distance fields.
    // Read by each text when it is made.
    QQuickWindow::setTextRenderType(QQuickWindow::NativeTextRendering);
    // On a scaled screen those images stand at fractions of a pixel, one
    // image per glyph and fraction, and a line that moves by a fraction
    // before it is first drawn (a centred line whose width a layout sets)
    // came out with blank letters on OpenGL. Fully hinted glyphs stand on
    // whole pixels, one image each. At 100 % the texts keep the platform's
    // hinting. Set before the style makes its fonts from the application's.
    if (const QScreen *screen = QGuiApplication::primaryScreen(); screen && !qFuzzyCompare(screen->devicePixelRatio(), 1.0)) {
        QFont font = QGuiApplication::font();
        if (font.hintingPreference() != QFont::PreferFullHinting) {
            font.setHintingPreference(QFont::PreferFullHinting);
            QGuiApplication::setFont(font);
        }
    }
    // The scene graph packs small images into one texture sized after the
    // window (2048 × 1024 for 1280 × 720, four times that on a large screen),
    // made and cleared with the first image shown: on a software renderer a
    // sixth of the first frame, for the wordmark and a few check marks. A
    // small one holds those marks; the wordmark gets a texture of its own.
    // Read when the window's first frame sets up its renderer.
    if (!qEnvironmentVariableIsSet("QSG_ATLAS_WIDTH") && !qEnvironmentVariableIsSet("QSG_ATLAS_HEIGHT")) {
        qputenv("QSG_ATLAS_WIDTH", "512");
        qputenv("QSG_ATLAS_HEIGHT", "512");
    }
}

void initUiBinding(engine::EngineContext *context) {
    initRendering();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    if (context && context->view()) context->view()->engine()->addImportPath(QStringLiteral(":/"));
}
