/*
 * Feeds the item's own size changes into the shared changed signal.
 */
#include "control_item.h"

ControlItem::ControlItem(QQuickItem *parent) : QQuickItem(parent) {
    connect(this, &QQuickItem::widthChanged, this, &ControlItem::changed);
    connect(this, &QQuickItem::heightChanged, this, &ControlItem::changed);
}
