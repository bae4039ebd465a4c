#pragma once

#include "painted_icon.h"

#include <QtQml/qqmlregistration.h>

// The glyphs of the title bar's buttons, stroked 1.2 px wide around the centre.
class WindowGlyph : public PaintedIcon {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Glyph glyph READ glyph WRITE setGlyph NOTIFY changed)
public:
    enum Glyph { Minimize, Window, Close };
    Q_ENUM(Glyph)
    explicit WindowGlyph(QQuickItem *parent = nullptr);
    Glyph glyph() const { return m_glyph; }
    void setGlyph(Glyph glyph) { change(m_glyph, glyph); }
    void paint(QPainter *painter) override;

private:
    Glyph m_glyph = Minimize;
};
