#include "ui_binding.h"

#include "engine/engine.h"

#include <QLocale>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QQuickView>
#include <QtGlobal>

void initUiBinding(engine::EngineContext *context) {
    // The style can be set once per process, before the first Controls import.
    if (QQuickStyle::name() != QLatin1String("Material")) QQuickStyle::setStyle(QStringLiteral("Material"));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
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
    if (context && context->view()) context->view()->engine()->addImportPath(QStringLiteral(":/"));
}
