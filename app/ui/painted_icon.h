#pragma once
// A line icon drawn in one colour by the painter: what the shared views'
// icons and the title bar's glyphs have in common.

#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

class PaintedIcon : public QQuickPaintedItem {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY changed)
public:
    explicit PaintedIcon(QQuickItem *parent = nullptr);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);
Q_SIGNALS:
    void changed();

protected:
    // Sets a member that changes the drawing: notifies and repaints.
    template <typename T> void change(T &member, const T &value) {
        if (member == value) return;
        member = value;
        emit changed();
        update();
    }

private:
    QColor m_color = Qt::white;
};
