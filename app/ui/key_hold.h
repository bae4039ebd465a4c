#pragma once
// Keys typed while a screen cannot take them yet (a dialog still closing, a
// visit still on its way) wait at the window and reach it afterwards, in the
// order they were typed. A dialog that is open takes them at once, those
// that wait included: the answer to the next question may be typed before
// the question is there.
//
// A held key that repeats is dropped, as a busy screen drops it: a held
// Enter must not come back as a row of visits. A key typed twice in one
// burst is no held key, whatever the platform calls it (see watch()).
//
// Every key goes to the screen that takes keys, whatever control was clicked
// last (see makeHome()).

#include <QObject>
#include <QPointer>

class QQuickItem;
class QQuickWindow;

class KeyHold {
public:
    KeyHold() = default; // holds nothing
    // Holds the keys of the window until released, at the latest until
    // `owner` is gone. No window: holds nothing.
    KeyHold(QQuickWindow *window, const QObject *owner);
    // The window of the item, which owns the hold unless `owner` is given.
    explicit KeyHold(const QQuickItem *item, const QObject *owner = nullptr);
    KeyHold(KeyHold &&other) noexcept;
    KeyHold &operator=(KeyHold &&other) noexcept;
    KeyHold(const KeyHold &) = delete;
    KeyHold &operator=(const KeyHold &) = delete;
    ~KeyHold();

    // Lets the keys go once no other hold remains; they arrive at the next
    // turn of the event loop, after the code that released them has run on.
    void release();

    // From now on the window's keys reach its items as typed: X11 reports a
    // key released and pressed again within one millisecond as a held key's
    // repeat, so the second 0 of "100" from a keypad macro or a fast hand
    // would count as held. A key repeats only after the keyboard's repeat
    // delay; a "repeat" sooner after the key's own press is a new press.
    static void watch(QQuickWindow *window);
    // A dialog of the window takes the keys (open) or no longer does (closing).
    static void dialogTakesKeys(QQuickWindow *window, bool takes);
    // Keys belong to the screen, not to the control clicked last: `item` (a
    // page's key handler) hears every key typed while its page is the current
    // one of the stack and no dialog is open, wherever the focus went (a
    // button of the bar that took it on a click, a chip, a row, a control
    // that hid with the focus, nowhere). A text field keeps its keys and a
    // popup its own. The newest such item of a page wins; it counts only
    // while it is shown and enabled.
    static void makeHome(QQuickItem *item);
    // Keys that wait at the window now.
    static int waiting(QQuickWindow *window);

private:
    QPointer<QObject> m_holder;
    quint64 m_id = 0;
};
