#pragma once
// A score in the largest digits that fit its box, sized so that every rest of
// up to `digits` digits gets the same font size: the rest does not jump while
// it shrinks. Longer texts are scaled down further to the box's width. Its
// view is FixedScore.qml.

#include "control_item.h"

#include <QFont>
#include <QString>

class FixedScoreItem : public ControlItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY changed)
    Q_PROPERTY(int digits READ digits WRITE setDigits NOTIFY changed)
    Q_PROPERTY(int weight READ weight WRITE setWeight NOTIFY changed)
    // The box; infinite (the default follows the item's size) places no limit.
    Q_PROPERTY(qreal boxWidth READ boxWidth WRITE setBoxWidth RESET resetBoxWidth NOTIFY changed)
    Q_PROPERTY(qreal boxHeight READ boxHeight WRITE setBoxHeight RESET resetBoxHeight NOTIFY changed)
    Q_PROPERTY(qreal fontSize READ fontSize NOTIFY changed)
    Q_PROPERTY(qreal drawSize READ drawSize NOTIFY changed)
public:
    explicit FixedScoreItem(QQuickItem *parent = nullptr);

    // The size at which `digits` eights fill the box: 100 × min(W / w₁₀₀, H / h₁₀₀),
    // 100 when neither side is bounded, held between 1 and 2000.
    static qreal fontSizeFor(const QFont &font, int digits, qreal boxWidth, qreal boxHeight);
    // The size the text is drawn at: the font size, lowered only when the text is still too wide.
    static qreal drawSizeFor(const QFont &font, const QString &text, qreal fontSize, qreal boxWidth);

    QString text() const { return m_text; }
    int digits() const { return m_digits; }
    int weight() const { return m_weight; }
    qreal boxWidth() const { return m_boxWidth ? *m_boxWidth : width(); }
    qreal boxHeight() const { return m_boxHeight ? *m_boxHeight : height(); }
    void setText(const QString &text) { change(m_text, text); }
    void setDigits(int digits) { change(m_digits, digits); }
    void setWeight(int weight) { change(m_weight, weight); }
    void setBoxWidth(qreal w) { change(m_boxWidth, std::optional<qreal>(w)); }
    void setBoxHeight(qreal h) { change(m_boxHeight, std::optional<qreal>(h)); }
    void resetBoxWidth() { change(m_boxWidth, std::optional<qreal>()); }
    void resetBoxHeight() { change(m_boxHeight, std::optional<qreal>()); }

    qreal fontSize() const { return fontSizeFor(font(), m_digits, boxWidth(), boxHeight()); }
    qreal drawSize() const { return drawSizeFor(font(), m_text, fontSize(), boxWidth()); }

private:
    QFont font() const;

    QString m_text;
    int m_digits = 3;
    int m_weight = 800;
    std::optional<qreal> m_boxWidth, m_boxHeight;
};
