#pragma once
// A place for a view that a caller hands in (a score view, an input pad, the
// suggestion bar): the view becomes the slot's child and takes its width,
// and its height too unless `fillHeight` is off. A view handed to another
// slot moves there with its state. The slot's implicit size is the view's.

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class ViewSlot : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem *view READ view WRITE setView NOTIFY viewChanged)
    Q_PROPERTY(bool fillHeight READ fillHeight WRITE setFillHeight NOTIFY viewChanged)
public:
    explicit ViewSlot(QQuickItem *parent = nullptr);
    ~ViewSlot() override;

    QQuickItem *view() const { return m_view; }
    void setView(QQuickItem *view);
    bool fillHeight() const { return m_fillHeight; }
    void setFillHeight(bool fill);

Q_SIGNALS:
    void viewChanged();

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    void fit();
    void follow();

    QPointer<QQuickItem> m_view;
    bool m_fillHeight = true;
};
