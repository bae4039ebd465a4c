#pragma once
// The host's main window on Linux: the engine's view, hidden until the app's
// first frame, then maximised and fullscreen, with the host's side of the
// window channel.

#include "engine/engine.h"
#include "engine/method_channel.h"

#include <QObject>
#include <QPoint>
#include <QSize>
#include <memory>

// No meta-object of its own: it has no signals or slots, only an event filter.
class HostWindow : public QObject {
public:
    HostWindow(const engine::EngineProject &project, const QString &baseDir);
    ~HostWindow() override;

    // False when the engine or its view cannot be created.
    bool create(const QString &title, QPoint origin, QSize size);

    void setFullscreen(bool on);
    bool fullscreen() const { return m_fullscreen; }
    engine::Engine *engine() const { return m_engine.get(); }

private:
    void showOnFirstFrame();
    void handleWindowCall(const engine::MethodCall &call, engine::MethodChannel::Answer answer);
    void onFullscreenChanged(bool on);
    bool eventFilter(QObject *watched, QEvent *event) override;

    std::unique_ptr<engine::Engine> m_engine;
    engine::MethodChannel *m_windowChannel = nullptr;
    bool m_fullscreen = false;
    bool m_shown = false;
};
