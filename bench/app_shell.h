#pragma once
// For the frame benchmarks: the real app shell (PellinorApp.qml with a ready
// Session and the navigator) in a 1280 × 720 view with one page pushed, and
// the main of a benchmark program in the software renderer on the offscreen
// platform.

#include "core/ui_binding.h"
#include "session/session.h"
#include "session/session_scope.h"
#include "ui/navigator.h"
#include "ui/theme.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QQuickWindow>
#include <QTemporaryDir>
#include "run_benchmarks.h"
#include <benchmark/benchmark.h>
#include <functional>
#include <memory>
#include <qcoro/qcorotask.h>

struct AppShell {
    QTemporaryDir dir;
    std::unique_ptr<QQuickView> view;
    QQuickItem *page = nullptr;

    // `qml` is the page's text; `properties` its initial properties;
    // `beforePush` gets the ready Session before the page is pushed (a login).
    explicit AppShell(const QByteArray &qml, const QVariantMap &properties = {},
                      const std::function<void(Session *)> &beforePush = {}) {
        qputenv("APPDATA", dir.path().toUtf8());
        view = std::make_unique<QQuickView>();
        view->setResizeMode(QQuickView::SizeRootObjectToView);
        view->resize(1280, 720);
        view->engine()->addImportPath(QStringLiteral(":/"));
        auto *session = new Session(view.get());
        QCoro::waitFor(session->restore());
        if (beforePush) beforePush(session);
        auto *navigator = new Navigator(view.get());
        SessionScope::install(view->engine(), session);
        view->setInitialProperties({{QStringLiteral("session"), QVariant::fromValue(session)},
                                    {QStringLiteral("navigator"), QVariant::fromValue(navigator)}});
        view->setSource(QUrl(QStringLiteral("qrc:/Quillon/PellinorApp.qml")));
        page = push(qml, properties);
        view->show();
        for (int i = 0; i < 5; ++i) view->grabWindow();
    }

    // Another page of `qml` on top, as the navigator pushes one.
    QQuickItem *push(const QByteArray &qml, const QVariantMap &properties = {}) {
        auto *component = new QQmlComponent(view->engine(), view.get());
        component->setData(qml, QUrl(QStringLiteral("qrc:/Quillon/BenchPage.qml")));
        if (component->isError()) qFatal("%s", qPrintable(component->errorString()));
        QVariant pushed;
        QMetaObject::invokeMethod(view->rootObject(), "pushPage", Q_RETURN_ARG(QVariant, pushed),
                                  Q_ARG(QVariant, QVariant::fromValue(component)), Q_ARG(QVariant, QVariant(properties)));
        return pushed.value<QQuickItem *>();
    }
    // The top page off the stack.
    void pop() { QMetaObject::invokeMethod(view->rootObject(), "popPage"); }
};

// The main of a frame benchmark: the software renderer on the offscreen platform.
inline int runFrameBenchmarks(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    return runBenchmarks<QGuiApplication>(argc, argv, [] { initRendering(); });
}
