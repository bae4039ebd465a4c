#pragma once
// The host's main window on Linux: the engine's view, hidden until the app's
// first frame, then maximised and fullscreen, with the host's side of the
// window channel.

#include "engine/engine.h"
#include "engine/method_channel.h"

#include <QObject>
#include <QPoint>
#include <QSize>
#include <QVariant>
#include <functional>
#include <memory>

// No meta-object of its own: it has no signals or slots, only an event filter.
class HostWindow : public QObject {
public:
    HostWindow(const engine::EngineProject &project, const QString &baseDir);
    ~HostWindow() override;

    // Receives every board JSON (a text, or none) that the app publishes on
    // the display channel. Set before create(); without it the host drops them.
    void setDisplayListener(std::function<void(const QVariant &json)> listener) { m_onDisplay = std::move(listener); }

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
    engine::MethodChannel *m_displayChannel = nullptr;
    std::function<void(const QVariant &)> m_onDisplay;
    bool m_fullscreen = false;
    bool m_shown = false;
};

// The scoreboard app (the module's entry "scoreboardMain") in a window of its
// own, for the host's switch "--scoreboard": it gets every board JSON as
// "update" and, on its "ready", the last one.
class ScoreboardWindow {
public:
    ScoreboardWindow(engine::EngineProject project, const QString &baseDir);
    ~ScoreboardWindow();

    // On a second screen when there is one (full screen), else a window
    // kept above the app's.
    bool create(QSize size);
    void update(const QVariant &json);
    engine::Engine *engine() const { return m_engine.get(); }

private:
    std::unique_ptr<engine::Engine> m_engine;
    engine::MethodChannel *m_channel = nullptr;
    QVariant m_last; // the last board JSON, none at first
};
