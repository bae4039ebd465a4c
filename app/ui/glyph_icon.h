#pragma once

#include "painted_icon.h"

#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// The few line icons of the shared views, drawn on a 24 x 24 grid.
class GlyphIcon : public PaintedIcon {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY changed)
public:
    explicit GlyphIcon(QQuickItem *parent = nullptr);
    QString name() const { return m_name; }
    void setName(const QString &name) { change(m_name, name); }
    // A name the table does not hold draws nothing.
    void paint(QPainter *painter) override;
    static bool knows(const QString &name);
    // Every name it draws, sorted.
    static QStringList names();

private:
    QString m_name;
};
