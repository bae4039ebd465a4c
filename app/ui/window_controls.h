#pragma once
// The app's side of the window channel "pellinor/window": the fullscreen flag
// as the host reports it, and the window commands. The in-app title bar
// (WindowFrame.qml) shows while the window is fullscreen.

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

namespace engine { class MethodChannel; class Messenger; }

class WindowControls : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool fullscreen READ fullscreen NOTIFY fullscreenChanged)
    // The title bar's height: 36 while fullscreen, else 0. Pages and dialogs keep below it.
    Q_PROPERTY(int barHeight READ barHeight NOTIFY fullscreenChanged)
public:
    static WindowControls *instance();
    static WindowControls *create(class QQmlEngine *, class QJSEngine *);

    // Once per run: installs the handler of the channel and asks the host for
    // its state, without waiting for the answer. Later calls do nothing.
    static void init(engine::Messenger *messenger);
    static bool installed();

    bool fullscreen() const { return m_fullscreen; }
    int barHeight() const { return m_fullscreen ? kBarHeight : 0; }
    static constexpr int kBarHeight = 36;

    // Each sends its command and takes the fullscreen flag of the answer,
    // unless the host pushed its flag after the command was sent; every
    // failure (no host, an error, another type) changes nothing.
    Q_INVOKABLE void toggleFullscreen();
    Q_INVOKABLE void minimize();
    Q_INVOKABLE void close();
    QCoro::Task<> call(QString method);

    // The title bar's close button: asks first when a page is shown.
    QCoro::Task<> closeAsked(const QObject *context);
    Q_INVOKABLE void requestClose(QObject *context);

    // For tests: forget the channel so that init installs again.
    static void resetForTests();

Q_SIGNALS:
    void fullscreenChanged();

private:
    template <typename T> friend T *processSingleton();
    WindowControls() = default;
    void setFullscreen(bool on);
    QPointer<engine::MethodChannel> m_channel;
    bool m_fullscreen = false;
    bool m_installed = false;
    quint64 m_pushes = 0; // "fullscreen" messages from the host so far
};
