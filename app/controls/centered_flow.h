#pragma once
// Places its children in lines that wrap, each line centred: the shortcut
// bar of the keyboard scorer. Children keep their implicit sizes.

#include <QQuickItem>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

class CenteredFlow : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal spacing READ spacing WRITE setSpacing NOTIFY spacingChanged)
    Q_PROPERTY(qreal lineSpacing READ lineSpacing WRITE setLineSpacing NOTIFY spacingChanged)
public:
    explicit CenteredFlow(QQuickItem *parent = nullptr);

    qreal spacing() const { return m_spacing; }
    qreal lineSpacing() const { return m_lineSpacing; }
    void setSpacing(qreal s);
    void setLineSpacing(qreal s);

    // The top-left corner of each item of these sizes, and the height of all lines.
    static QList<QPointF> place(const QList<QSizeF> &sizes, qreal width, qreal spacing, qreal lineSpacing,
                                qreal *height = nullptr);

Q_SIGNALS:
    void spacingChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData &value) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void updatePolish() override;

private:
    void watch(QQuickItem *child);

    qreal m_spacing = 10;
    qreal m_lineSpacing = 4;
};
