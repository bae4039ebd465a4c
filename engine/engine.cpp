#include "engine/engine.h"

#include <QDir>
#include <QQmlEngine>
#include <QQuickView>
#include <cstdio>

namespace engine {

QByteArray entrySymbol(const QByteArray &entryPointName) {
    return "pellinorEntry_" + (entryPointName.isEmpty() ? QByteArray("main") : entryPointName);
}

Engine::Engine(const EngineProject &project, const QString &baseDir, QObject *parent)
    : QObject(parent), m_project(project), m_baseDir(baseDir), m_messenger(new Messenger(this)) {}

Engine::~Engine() {
    // The view and everything QML made must go before the module that holds their code.
    m_view.reset();
}

QString Engine::resolve(const QString &path) const {
    if (QDir::isAbsolutePath(path)) return path;
    return QDir(m_baseDir).filePath(path);
}

QString Engine::assetsDir() const { return resolve(m_project.assetsPath); }

bool Engine::start(QSize size) {
    m_view = std::make_unique<QQuickView>();
    m_view->setResizeMode(QQuickView::SizeRootObjectToView);
    m_view->resize(size);
    m_view->engine()->addImportPath(QStringLiteral(":/"));

    m_module.setFileName(resolve(m_project.appModulePath));
    if (!m_module.load()) {
        std::fprintf(stderr, "Failed to load app module: %s\n", qPrintable(m_module.errorString()));
        std::fprintf(stderr, "Failed to create view controller.\n");
        m_view.reset();
        return false;
    }
    const QByteArray symbol = entrySymbol(m_project.entryPointName);
    auto entry = reinterpret_cast<EntryPoint>(m_module.resolve(symbol.constData()));
    if (!entry) {
        std::fprintf(stderr, "Entry point %s not found in the app module.\n", symbol.constData());
        std::fprintf(stderr, "Failed to create view controller.\n");
        m_view.reset();
        return false;
    }
    if (entry(this) != 0 || !m_view->rootObject()) {
        std::fprintf(stderr, "Failed to create view controller.\n");
        m_view.reset();
        return false;
    }
    return true;
}

void Engine::addNextFrameCallback(std::function<void()> callback) {
    m_frameCallbacks.push_back(std::move(callback));
    if (m_frameHooked || !m_view) return;
    m_frameHooked = true;
    // frameSwapped may come from the render thread: hop to ours.
    connect(m_view.get(), &QQuickWindow::frameSwapped, this, [this]() {
        auto callbacks = std::move(m_frameCallbacks);
        m_frameCallbacks.clear();
        for (auto &cb : callbacks) cb();
    }, Qt::QueuedConnection);
}

} // namespace engine
