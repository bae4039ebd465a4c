/*
 * Hosts a view by making it a child item and passing sizes both ways. The view's implicit size
 * goes up through follow(), the slot's actual size goes down through fit(). A change of the view's
 * parent tells the slot to let go of it.
 */
#include "view_slot.h"

ViewSlot::ViewSlot(QQuickItem *parent) : QQuickItem(parent) {}

ViewSlot::~ViewSlot() {
    // A view that outlives its slot is not destroyed with it.
    if (m_view && m_view->parentItem() == this) m_view->setParentItem(nullptr);
}

void ViewSlot::setView(QQuickItem *view) {
    if (m_view == view) return;
    if (m_view) {
        // Disconnect before the parent changes, or the parentChanged handler would call setView()
        // again from inside this call.
        disconnect(m_view, nullptr, this, nullptr);
        // A view already taken by another slot keeps its new parent.
        if (m_view->parentItem() == this) m_view->setParentItem(nullptr);
    }
    m_view = view;
    if (m_view) {
        m_view->setParentItem(this);
        m_view->setPosition(QPointF(0, 0));
        connect(m_view, &QQuickItem::implicitWidthChanged, this, &ViewSlot::follow);
        connect(m_view, &QQuickItem::implicitHeightChanged, this, &ViewSlot::follow);
        connect(m_view, &QQuickItem::parentChanged, this, [this](QQuickItem *parent) {
            if (parent != this) setView(nullptr); // taken by another slot
        });
    }
    follow();
    emit viewChanged();
}

void ViewSlot::setFillHeight(bool fill) {
    if (m_fillHeight == fill) return;
    m_fillHeight = fill;
    fit();
    emit viewChanged();
}

void ViewSlot::follow() {
    // Without a view the implicit size falls back to 0.
    setImplicitSize(m_view ? m_view->implicitWidth() : 0, m_view ? m_view->implicitHeight() : 0);
    fit();
}

void ViewSlot::fit() {
    if (!m_view) return;
    m_view->setWidth(width());
    m_view->setHeight(m_fillHeight ? height() : m_view->implicitHeight());
}

void ViewSlot::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    fit();
}
