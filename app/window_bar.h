#pragma once
// The app's side of the window channel "pellinor/window": the fullscreen flag
// as the host reports it, and the window commands. The in-app title bar
// (WindowFrame.qml) shows while the window is fullscreen.

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QQuickPaintedItem>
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
    static WindowControls *create(class QQmlEngine *, class QJSEngine *);

    // Once per run: installs the handler of the channel and asks the host for
    // its state, without waiting for the answer. Later calls do nothing.
    static void init(engine::Messenger *messenger);
    static bool installed();

    bool fullscreen() const { return m_fullscreen; }

    // Each sends its command and takes the fullscreen flag of the answer;
    // every failure (no host, an error, another type) changes nothing.
    Q_INVOKABLE void toggleFullscreen();
    Q_INVOKABLE void minimize();
    Q_INVOKABLE void close();
    QCoro::Task<> call(const QString &method);

    // The title bar's close button: asks first when a page is shown.
    QCoro::Task<> closeAsked(const QObject *context);
    Q_INVOKABLE void requestClose(QObject *context);

    // For tests: forget the channel so that init installs again.
    static void resetForTests();

Q_SIGNALS:
    void fullscreenChanged();

private:
    WindowControls() = default;
    void setFullscreen(bool on);
    QPointer<engine::MethodChannel> m_channel;
    bool m_fullscreen = false;
    bool m_installed = false;
};

// The glyphs of the title bar's buttons, stroked 1.2 px wide around the centre.
class WindowGlyph : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Glyph glyph READ glyph WRITE setGlyph NOTIFY changed)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY changed)
public:
    enum Glyph { Minimize, Window, Close };
    Q_ENUM(Glyph)
    explicit WindowGlyph(QQuickItem *parent = nullptr);
    Glyph glyph() const { return m_glyph; }
    void setGlyph(Glyph glyph);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    void paint(QPainter *painter) override;
Q_SIGNALS:
    void changed();

private:
    Glyph m_glyph = Minimize;
    QColor m_color = Qt::white;
};
