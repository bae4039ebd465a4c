#pragma once
// The base of the score controls' C++ parts: an item whose inputs are set by
// the screen on every rebuild and whose derived values (layout arithmetic,
// which keys exist and react) are read by its view. One `changed` signal
// covers every input and every derived value, including the item's size.

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class ControlItem : public QQuickItem {
    Q_OBJECT
    QML_ANONYMOUS
public:
    explicit ControlItem(QQuickItem *parent = nullptr);

Q_SIGNALS:
    void changed();

protected:
    // Sets an input; notifies only when the value really changes, so that a
    // rebuild with equal values costs no binding updates.
    template <typename T> bool change(T &member, const T &value) {
        if (member == value) return false;
        member = value;
        emit changed();
        return true;
    }
};
