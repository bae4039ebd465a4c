#include "engine/engine.h"

#include <QDir>
#include <QQmlEngine>
#include <QQuickView>
#include <algorithm>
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
    {
        QMutexLocker lock(&m_frameLock);
        m_frameCallbacks.push_back({std::move(callback), 0});
    }
    if (m_frameHooked || !m_view) return;
    m_frameHooked = true;
    // A frame already being drawn when a callback comes shows the items as
    // they were before it: the callback waits for the next scene taken.
    // Both signals may come from the render thread, while ours waits for the
    // sync or goes on; the callbacks themselves run on ours.
    connect(m_view.get(), &QQuickWindow::afterSynchronizing, this, [this]() {
        QMutexLocker lock(&m_frameLock);
        ++m_syncedFrames;
        for (auto &cb : m_frameCallbacks)
            if (cb.frame == 0) cb.frame = m_syncedFrames;
    }, Qt::DirectConnection);
    connect(m_view.get(), &QQuickWindow::frameSwapped, this, [this]() {
        quint64 swapped = 0;
        {
            QMutexLocker lock(&m_frameLock);
            swapped = m_syncedFrames; // sync, draw and swap of a frame come in this order
        }
        QMetaObject::invokeMethod(this, [this, swapped]() { runSwappedCallbacks(swapped); }, Qt::QueuedConnection);
    }, Qt::DirectConnection);
}

void Engine::runSwappedCallbacks(quint64 swapped) {
    std::vector<std::function<void()>> due;
    {
        QMutexLocker lock(&m_frameLock);
        auto rest = std::stable_partition(m_frameCallbacks.begin(), m_frameCallbacks.end(),
                                          [swapped](const FrameCallback &cb) { return cb.frame == 0 || cb.frame > swapped; });
        for (auto it = rest; it != m_frameCallbacks.end(); ++it) due.push_back(std::move(it->run));
        m_frameCallbacks.erase(rest, m_frameCallbacks.end());
    }
    for (auto &cb : due) cb();
}

} // namespace engine
