#include "tap_hold.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <memory>
#include <utility>
#include <vector>

namespace {

bool isTapEvent(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        return true;
    default:
        return false;
    }
}

bool beginsTap(QEvent::Type type) {
    return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick || type == QEvent::TouchBegin;
}

// What a held event was, to be made anew when it is handed on. The event
// itself cannot wait: its point shares its record with the pointer's own,
// which the next event from the platform rewrites (a held press would
// arrive as released).
struct HeldTap {
    QEvent::Type type;
    const QPointingDevice *device;
    Qt::KeyboardModifiers modifiers;
    quint64 timestamp;
    // A mouse event's.
    QPointF position, scenePosition, globalPosition;
    Qt::MouseButton button = Qt::NoButton;
    Qt::MouseButtons buttons;
    Qt::MouseEventSource source = Qt::MouseEventNotSynthesized;
    // A touch event's points: id, state, scene and screen position.
    struct Point {
        int id;
        QEventPoint::State state;
        QPointF scenePosition, globalPosition;
    };
    QList<Point> points;

    static HeldTap of(const QPointerEvent *event) {
        HeldTap held{event->type(), event->pointingDevice(), event->modifiers(), event->timestamp(), {}, {}, {}, Qt::NoButton, {}, {}, {}};
        if (const auto *mouse = dynamic_cast<const QMouseEvent *>(event)) {
            held.position = mouse->position();
            held.scenePosition = mouse->scenePosition();
            held.globalPosition = mouse->globalPosition();
            held.button = mouse->button();
            held.buttons = mouse->buttons();
            held.source = mouse->source();
        } else {
            for (const QEventPoint &p : event->points())
                held.points.append({p.id(), p.state(), p.scenePosition(), p.globalPosition()});
        }
        return held;
    }

    std::unique_ptr<QPointerEvent> make() const {
        std::unique_ptr<QPointerEvent> event;
        if (points.isEmpty()) {
            event = std::make_unique<QMouseEvent>(type, position, scenePosition, globalPosition, button, buttons, modifiers, source, device);
        } else {
            QList<QEventPoint> made;
            for (const Point &p : points) made.append(QEventPoint(p.id, p.state, p.scenePosition, p.globalPosition));
            event = std::make_unique<QTouchEvent>(type, device, modifiers, made);
        }
        event->setTimestamp(timestamp);
        return event;
    }
};

// One per window: an event filter in front of the window's own delivery.
class TapHolder : public QObject {
    Q_OBJECT
public:
    TapHolder(QQuickWindow *window, QQuickItem *stack) : QObject(window), m_window(window), m_stack(stack) {
        window->installEventFilter(this);
        connect(stack, SIGNAL(busyChanged()), this, SLOT(sendLater()));
    }

    static TapHolder *of(const QQuickWindow *window) {
        return window ? window->findChild<TapHolder *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    }

    int waiting() const { return int(m_waiting.size()); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (watched != m_window || event == m_passing || !isTapEvent(event->type())) return false;
        // Behind a tap that waits, everything of the pointer waits too, or it
        // would overtake it (a release before its press).
        if (m_waiting.empty() && !(beginsTap(event->type()) && busy())) return false;
        m_waiting.push_back(HeldTap::of(static_cast<QPointerEvent *>(event)));
        event->setAccepted(true);
        return true;
    }

private Q_SLOTS:
    // After the stack's own work on its transition's end has run.
    void sendLater() {
        if (m_sendQueued || busy() || m_waiting.empty()) return;
        m_sendQueued = true;
        QMetaObject::invokeMethod(this, &TapHolder::sendWaiting, Qt::QueuedConnection);
    }

private:
    bool busy() const { return m_stack && m_stack->property("busy").toBool(); }

    // A release handed on may open a page: the rest wait for that one too.
    void sendWaiting() {
        m_sendQueued = false;
        const QPointer<TapHolder> self(this);
        while (!busy() && !m_waiting.empty() && m_window) {
            const std::unique_ptr<QPointerEvent> tap = m_waiting.front().make();
            m_waiting.erase(m_waiting.begin());
            const QEvent *before = std::exchange(m_passing, tap.get());
            QCoreApplication::sendEvent(m_window, tap.get());
            if (!self) return; // the tap closed the window
            m_passing = before;
        }
    }

    QPointer<QQuickWindow> m_window;
    QPointer<QQuickItem> m_stack;
    std::vector<HeldTap> m_waiting;
    const QEvent *m_passing = nullptr;
    bool m_sendQueued = false;
};

} // namespace

void TapHold::watch(QQuickWindow *window, QQuickItem *stack) {
    if (!window || !stack || TapHolder::of(window)) return;
    new TapHolder(window, stack);
}

int TapHold::waiting(const QQuickWindow *window) {
    const TapHolder *holder = TapHolder::of(window);
    return holder ? holder->waiting() : 0;
}

#include "tap_hold.moc"
