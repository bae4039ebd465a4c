#pragma once
// The app's side of the window channel "pellinor/window": the fullscreen flag
// as the host reports it, and the window commands.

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
public:
    static WindowControls *instance();
    static WindowControls *create(class QQmlEngine *, class QJSEngine *) { return instance(); }

    // Installs the handler of the channel and asks the host for its state,
    // without waiting for the answer.
    static void init(engine::Messenger *messenger);

    bool fullscreen() const { return m_fullscreen; }

    // Each sends its command and takes the fullscreen flag of the answer;
    // an error answer changes nothing.
    Q_INVOKABLE void toggleFullscreen();
    Q_INVOKABLE void minimize();
    Q_INVOKABLE void close();
    QCoro::Task<> call(const QString &method);

Q_SIGNALS:
    void fullscreenChanged();

private:
    WindowControls() = default;
    void setFullscreen(bool on);
    QPointer<engine::MethodChannel> m_channel;
    bool m_fullscreen = false;
};
