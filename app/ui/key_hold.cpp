#include "key_hold.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <algorithm>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

// The items that hear the keys of their pages (makeHome), newest last.
QList<QPointer<QQuickItem>> &homes() {
    static QList<QPointer<QQuickItem>> list;
    return list;
}

// Whether the item lies on the page that its stack shows now (no page of a
// stack: a popup's, say).
bool onCurrentPage(const QQuickItem *item) {
    bool paged = false;
    for (const QQuickItem *i = item; i; i = i->parentItem()) {
        const QQuickItem *up = i->parentItem();
        if (!up || !up->inherits("QQuickStackView")) continue;
        if (up->property("currentItem").value<QQuickItem *>() != i) return false;
        paged = true;
    }
    return paged;
}

bool insidePopup(const QQuickItem *item) {
    for (const QQuickItem *i = item; i; i = i->parentItem())
        if (i->inherits("QQuickPopupItem")) return true;
    return false;
}

bool takesText(const QQuickItem *item) {
    return item->flags().testFlag(QQuickItem::ItemAcceptsInputMethod) && !item->property("readOnly").toBool();
}

// One per window: an event filter that keeps the key events while a hold
// stands and no dialog takes them, and sends them on in order afterwards.
class KeyHolder : public QObject {
    Q_OBJECT
public:
    explicit KeyHolder(QQuickWindow *window) : QObject(window), m_window(window) { window->installEventFilter(this); }

    static KeyHolder *of(QQuickWindow *window, bool make) {
        if (!window) return nullptr;
        if (auto *h = window->findChild<KeyHolder *>(QString(), Qt::FindDirectChildrenOnly)) return h;
        return make ? new KeyHolder(window) : nullptr;
    }

    quint64 hold(const QObject *owner) {
        const quint64 id = ++m_lastId;
        // A hold whose owner went without releasing it (a task that never
        // ended) must not keep the keys for good.
        QMetaObject::Connection gone;
        if (owner) gone = connect(owner, &QObject::destroyed, this, [this, id] { unhold(id); });
        m_holds.push_back({id, gone});
        return id;
    }

    void unhold(quint64 id) {
        const auto it = std::find_if(m_holds.begin(), m_holds.end(), [id](const Hold &h) { return h.id == id; });
        if (it == m_holds.end()) return;
        disconnect(it->gone);
        m_holds.erase(it);
        sendLater();
    }

    void dialogTakesKeys(bool takes) {
        m_dialogs = std::max(0, m_dialogs + (takes ? 1 : -1));
        sendLater();
    }

    int waiting() const { return int(m_waiting.size()); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (watched != m_window || (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease))
            return false;
        if (event == m_passing) return false;
        auto *key = static_cast<QKeyEvent *>(event);
        std::unique_ptr<QKeyEvent> typed = asTyped(key);
        // Behind keys that still wait, a new one waits too, or it would overtake them.
        if (!holding() && m_waiting.empty()) {
            if (!typed) {
                if (!strayedHome()) return false;
                typed.reset(key->clone());
            }
            deliver(typed.get());
            key->setAccepted(typed->isAccepted());
            return true;
        }
        if (!typed && !key->isAutoRepeat()) typed.reset(key->clone());
        if (typed) m_waiting.push_back(std::move(typed));
        if (!holding()) sendLater();
        return true;
    }

private:
    bool holding() const { return !m_holds.empty() && m_dialogs == 0; }

    // The event as typed when the platform called a new press a repeat (see
    // KeyHold::watch); null when it stands as it came.
    std::unique_ptr<QKeyEvent> asTyped(const QKeyEvent *key) {
        const bool press = key->type() == QEvent::KeyPress;
        if (!key->isAutoRepeat()) {
            if (press) m_pressedAt[key->key()] = key->timestamp();
            return nullptr;
        }
        const auto it = m_pressedAt.find(key->key());
        if (it == m_pressedAt.end() || key->timestamp() < it->second || key->timestamp() - it->second >= repeatDelayFloorMs)
            return nullptr;
        if (press) it->second = key->timestamp();
        auto typed = std::make_unique<QKeyEvent>(key->type(), key->key(), key->QInputEvent::modifiers(), key->nativeScanCode(),
                                                 key->nativeVirtualKey(), key->nativeModifiers(), key->text(), false,
                                                 quint16(key->count()), key->device());
        typed->setTimestamp(key->timestamp());
        return typed;
    }

    // The home of the page shown now, if one is shown and enabled.
    QQuickItem *home() const {
        auto &list = homes();
        list.removeIf([](const QPointer<QQuickItem> &item) { return item.isNull(); });
        for (auto it = list.crbegin(); it != list.crend(); ++it) {
            QQuickItem *item = *it;
            if (item->window() == m_window && item->isVisible() && item->isEnabled() && onCurrentPage(item)) return item;
        }
        return nullptr;
    }

    // The page's home when the focus strayed from it; null while the focus
    // is at home, in a dialog or another popup, or in a text field, and while
    // no page with a home shows.
    QQuickItem *strayedHome() const {
        if (m_dialogs > 0 || !m_window) return nullptr;
        QQuickItem *focused = m_window->activeFocusItem();
        if (focused && (insidePopup(focused) || takesText(focused))) return nullptr;
        QQuickItem *target = home();
        return target && focused != target ? target : nullptr;
    }

    void bringHome(QQuickItem *target) {
        // A control inside the home that holds its focus would keep it when
        // the home (a focus scope) takes the focus: it lets go first.
        QQuickItem *focused = m_window->activeFocusItem();
        if (focused && target->isAncestorOf(focused))
            if (QQuickItem *inner = target->scopedFocusItem()) inner->setFocus(false, Qt::OtherFocusReason);
        target->forceActiveFocus(Qt::OtherFocusReason);
    }

    // Sends a key on to the window, to the page's home when the focus strayed
    // from it: a control clicked last, or one that hid with the focus, gives
    // it back first. A control reached by Tab keeps the keys it takes (Space
    // on a button, Tab to the next one); the others still go home.
    void deliver(QKeyEvent *key) {
        QQuickItem *target = strayedHome();
        if (!target) {
            pass(key);
            return;
        }
        const QQuickItem *focused = m_window->activeFocusItem();
        const bool tabbed = focused && focused->property("visualFocus").toBool();
        if (!tabbed) bringHome(target);
        const QPointer<KeyHolder> self(this);
        pass(key);
        if (!self || !tabbed || key->type() != QEvent::KeyPress || key->isAccepted() || strayedHome() != target) return;
        bringHome(target);
        key->setAccepted(false);
        pass(key);
    }

    void pass(QKeyEvent *key) {
        const QEvent *before = std::exchange(m_passing, key);
        const QPointer<KeyHolder> self(this);
        QCoreApplication::sendEvent(m_window, key);
        if (self) m_passing = before;
    }

    void sendLater() {
        if (m_sendQueued || holding() || m_waiting.empty()) return;
        m_sendQueued = true;
        QMetaObject::invokeMethod(this, &KeyHolder::sendWaiting, Qt::QueuedConnection);
    }

    // A key sent on may start work that holds again (an Enter that sends a
    // visit): the rest wait for that.
    void sendWaiting() {
        m_sendQueued = false;
        const QPointer<KeyHolder> self(this);
        while (!holding() && !m_waiting.empty() && m_window) {
            std::unique_ptr<QKeyEvent> key = std::move(m_waiting.front());
            m_waiting.erase(m_waiting.begin());
            key->setAccepted(false);
            deliver(key.get());
            if (!self) return; // the key closed the window
        }
    }

    struct Hold {
        quint64 id;
        QMetaObject::Connection gone;
    };
    QPointer<QQuickWindow> m_window;
    std::vector<Hold> m_holds;
    quint64 m_lastId = 0;
    int m_dialogs = 0;
    std::vector<std::unique_ptr<QKeyEvent>> m_waiting;
    // No keyboard repeats a held key this soon (desktops offer 100 ms at the least).
    static constexpr quint64 repeatDelayFloorMs = 100;
    std::unordered_map<int, quint64> m_pressedAt; // the last press of each key that was no repeat
    const QEvent *m_passing = nullptr;
    bool m_sendQueued = false;
};

} // namespace

KeyHold::KeyHold(QQuickWindow *window, const QObject *owner) {
    KeyHolder *holder = KeyHolder::of(window, true);
    if (!holder) return;
    m_holder = holder;
    m_id = holder->hold(owner);
}

KeyHold::KeyHold(const QQuickItem *item, const QObject *owner)
    : KeyHold(item ? item->window() : nullptr, owner ? owner : item) {}

KeyHold::KeyHold(KeyHold &&other) noexcept : m_holder(std::move(other.m_holder)), m_id(std::exchange(other.m_id, 0)) {}

KeyHold &KeyHold::operator=(KeyHold &&other) noexcept {
    if (this != &other) {
        release();
        m_holder = std::move(other.m_holder);
        m_id = std::exchange(other.m_id, 0);
    }
    return *this;
}

KeyHold::~KeyHold() { release(); }

void KeyHold::release() {
    const quint64 id = std::exchange(m_id, 0);
    if (auto *holder = static_cast<KeyHolder *>(m_holder.data()); holder && id) holder->unhold(id);
    m_holder.clear();
}

void KeyHold::watch(QQuickWindow *window) { KeyHolder::of(window, true); }

void KeyHold::makeHome(QQuickItem *item) {
    if (!item) return;
    auto &list = homes();
    list.removeIf([item](const QPointer<QQuickItem> &known) { return known.isNull() || known == item; });
    list.append(item);
}

void KeyHold::dialogTakesKeys(QQuickWindow *window, bool takes) {
    if (KeyHolder *holder = KeyHolder::of(window, takes)) holder->dialogTakesKeys(takes);
}

int KeyHold::waiting(QQuickWindow *window) {
    const KeyHolder *holder = KeyHolder::of(window, false);
    return holder ? holder->waiting() : 0;
}

#include "key_hold.moc"
