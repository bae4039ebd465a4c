#pragma once
// The host's main window on Linux: the engine's view, hidden until the app's
// first frame, then maximised and fullscreen, with the host's side of the
// window channel.

#include "engine/engine.h"
#include "engine/method_channel.h"

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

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
    // Set before create(): the window, frame included, takes this place as a
    // normal window instead of going maximised and fullscreen on its first frame.
    void setPlacement(std::optional<QRect> place) { m_place = place; }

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
    std::optional<QRect> m_place;
};

// The scoreboard app (the module's entry "scoreboardMain") in a window of its
// own, for the host's switch "--scoreboard": it gets every board JSON as
// "update" and, on its "ready", the last one.
class QScreen;
class QQuickWindow;

class ScoreboardWindow {
public:
    ScoreboardWindow(engine::EngineProject project, const QString &baseDir);
    ~ScoreboardWindow();

    // Full screen on `screen`, or a window of `size` at `place`.
    bool create(QSize size, std::optional<QRect> place = std::nullopt, QScreen *screen = nullptr);
    void update(const QVariant &json);
    engine::Engine *engine() const { return m_engine.get(); }

private:
    std::unique_ptr<engine::Engine> m_engine;
    engine::MethodChannel *m_channel = nullptr;
    QVariant m_last; // the last board JSON, none at first
};

// "--scoreboard" on one screen: the app and the scoreboard side by side in the
// screen's free area, neither over the other; the scoreboard keeps 16:9.
struct BesideLayout {
    QRect app;
    QRect board;
};
BesideLayout besideLayout(const QRect &area);

// Puts a shown window, frame included, on `place`; the frame's size is known
// only once the window is up, so this runs again on its first frame.
void placeFramed(QQuickWindow *window, const QRect &place);

// The first window's place: `size` at `origin`, cut to the screen's free
// area and moved into it where it would stick out.
QRect fitFirstWindow(QPoint origin, QSize size, const QRect &area);

// The app's window, and the scoreboard's when there is one: full screen on a
// second screen when there is one, else beside the app on the same screen.
bool createWindows(HostWindow &window, ScoreboardWindow *scoreboard);
