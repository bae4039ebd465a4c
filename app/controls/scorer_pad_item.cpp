/*
 * Turns the scorer pad's keys into signals and arranges the quick scores in rows to suit the pad's
 * shape. The rows are cached as QML values and rebuilt when the scores or the size change, while
 * the long-press keys are worked out on request from the minimum darts. Typed text plays no part
 * in either.
 */
#include "scorer_pad_item.h"

#include "haptics.h"
#include "pad_keys.h"

ScorerPadItem::ScorerPadItem(QQuickItem *parent) : ControlItem(parent) {
    // The arrangement depends on width and height, so a resize can turn three-key rows into two
    // long ones.
    connect(this, &QQuickItem::widthChanged, this, &ScorerPadItem::refreshQuickRows);
    connect(this, &QQuickItem::heightChanged, this, &ScorerPadItem::refreshQuickRows);
    // Fills the cache before any resize or score arrives, so the view finds at least the 0 key.
    refreshQuickRows();
}

void ScorerPadItem::setQuickScores(const QList<int> &v) {
    if (change(m_quickScores, v)) refreshQuickRows();
}

QList<QList<std::optional<int>>> ScorerPadItem::quickRowsFor(const QList<int> &quickScores, bool wide) {
    QList<std::optional<int>> keys(quickScores.begin(), quickScores.end());
    keys.append(0);
    QList<QList<std::optional<int>>> rows;
    if (wide) {
        // Six scores and the 0 make seven keys: rows of 3, 3 and 1, the last padded with two empty
        // cells.
        for (qsizetype i = 0; i < keys.size(); i += 3) {
            QList<std::optional<int>> row = keys.mid(i, 3);
            while (row.size() < 3) row.append(std::nullopt);
            rows.append(row);
        }
    } else {
        // The first row takes the odd key: seven keys split into 4 and 3.
        const qsizetype first = (keys.size() + 1) / 2;
        rows.append(keys.mid(0, first));
        rows.append(keys.mid(first));
    }
    return rows;
}

QVariant ScorerPadItem::minDartsValue() const { return optionalValue(m_minDarts); }
void ScorerPadItem::setMinDartsValue(const QVariant &v) { setMinDarts(optionalInt(v)); }

void ScorerPadItem::refreshQuickRows() {
    QVariantList rows;
    for (const auto &row : quickRowsFor(m_quickScores, wide())) {
        QVariantList cells;
        for (const auto &cell : row) cells.append(optionalValue(cell));
        rows.append(QVariant(cells));
    }
    // Many resizes leave the arrangement as it was; stopping here spares the view a rebuild of its
    // keys.
    if (rows == m_quickRows) return;
    m_quickRows = rows;
    emit quickRowsChanged();
}

bool ScorerPadItem::offersLongPress(int key) const { return offersCheckout(key, m_minDarts); }

// The disabled state is not considered, so the keys stay listed while longPress ignores them.
QList<int> ScorerPadItem::longPressKeys() const {
    QList<int> keys;
    for (int k = 1; k <= 3; ++k)
        if (offersLongPress(k)) keys.append(k);
    return keys;
}

qreal ScorerPadItem::labelSize(qreal base, bool compact, qreal keyWidth, qreal keyHeight, const QString &label) {
    return padLabelSize(compact ? base * 0.85 : base, keyWidth, keyHeight, int(label.size()));
}

void ScorerPadItem::tapKey(const QString &key) {
    if (m_disabled) return;
    if (key == QLatin1String("back")) emit backspace();
    else if (key == QLatin1String("ok")) emit submit(QVariant());
    else if (key.size() == 1 && key[0].isDigit()) emit digit(key);
}

void ScorerPadItem::tapQuick(const QVariant &score) {
    const std::optional<int> value = optionalInt(score);
    // The padding cells carry no value and therefore submit nothing; without this test they would
    // look like "OK", which submits an empty value.
    if (!m_disabled && value) emit submit(QVariant(*value));
}

void ScorerPadItem::tapRest() {
    if (!m_disabled && m_hasRest) emit rest();
}

void ScorerPadItem::longPress(int key) {
    // Checked before the haptic impact, so a refused press is not felt either.
    if (m_disabled || !offersLongPress(key)) return;
    Haptics::heavyImpact();
    emit finish(key);
}
