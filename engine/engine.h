#pragma once
// Our UI engine layer: it loads the app module named by an EngineProject,
// creates the view the app draws into and calls the app's entry point by name.

#include "engine/export.h"
#include "engine/messenger.h"

#include <QLibrary>
#include <QMutex>
#include <QObject>
#include <QSize>
#include <QStringList>
#include <functional>
#include <memory>

class QQuickView;

namespace engine {

struct ENGINE_EXPORT EngineProject {
    // Relative paths are resolved against the base folder handed to the Engine.
    QString assetsPath = QStringLiteral("data/app_assets");
    QString icuDataPath = QStringLiteral("data/icudtl.dat");
    QString appModulePath = QStringLiteral("data/app.so");
    // Empty: the default entry point "main". The second one is "scoreboardMain".
    QByteArray entryPointName;
    QStringList entryPointArguments;
};

// What an entry point of the app module gets to work with.
class ENGINE_EXPORT EngineContext {
public:
    virtual ~EngineContext() = default;
    virtual QQuickView *view() const = 0;
    virtual Messenger *messenger() const = 0;
    virtual QStringList arguments() const = 0;
    virtual QString assetsDir() const = 0;
    // Runs once, after the next frame has been drawn: the first frame whose
    // scene was taken from the items after this call.
    virtual void addNextFrameCallback(std::function<void()> callback) = 0;
};

// Entry points are exported as extern "C" functions named
// "pellinorEntry_" + entry name; 0 means the app is running.
using EntryPoint = int (*)(EngineContext *);
ENGINE_EXPORT QByteArray entrySymbol(const QByteArray &entryPointName);

class ENGINE_EXPORT Engine : public QObject, public EngineContext {
    Q_OBJECT
public:
    Engine(const EngineProject &project, const QString &baseDir, QObject *parent = nullptr);
    ~Engine() override;

    // Creates the view of the given logical size, loads the app module and
    // runs its entry point. False when any of it fails; the reason goes to
    // standard error.
    bool start(QSize size);

    QQuickView *view() const override { return m_view.get(); }
    Messenger *messenger() const override { return m_messenger; }
    QStringList arguments() const override { return m_project.entryPointArguments; }
    QString assetsDir() const override;
    void addNextFrameCallback(std::function<void()> callback) override;

    const EngineProject &project() const { return m_project; }
    QString resolve(const QString &path) const;

private:
    EngineProject m_project;
    QString m_baseDir;
    Messenger *m_messenger;
    std::unique_ptr<QQuickView> m_view;
    QLibrary m_module;
    // The callbacks wait for a frame: each is given the number of the first
    // scene taken after it was added, and runs once that frame is swapped.
    // Sync and swap may run on the render thread, hence the lock.
    struct FrameCallback {
        std::function<void()> run;
        quint64 frame = 0; // 0 until a scene was taken
    };
    void runSwappedCallbacks(quint64 swapped);
    QMutex m_frameLock;
    std::vector<FrameCallback> m_frameCallbacks;
    quint64 m_syncedFrames = 0;
    bool m_frameHooked = false;
};

} // namespace engine
