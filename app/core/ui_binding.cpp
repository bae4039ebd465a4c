#include "ui_binding.h"

#include "engine/engine.h"

#include <QLocale>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QQuickView>

void initUiBinding(engine::EngineContext *context) {
    // The style can be set once per process, before the first Controls import.
    if (QQuickStyle::name() != QLatin1String("Material")) QQuickStyle::setStyle(QStringLiteral("Material"));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    if (context && context->view()) context->view()->engine()->addImportPath(QStringLiteral(":/"));
}
