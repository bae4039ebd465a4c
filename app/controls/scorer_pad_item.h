#pragma once
// The on-screen keypad for the total of a visit: the typed total, a "Rest"
// key, the quick-score keys and the number block whose 1, 2 and 3 check out
// by long press. It keeps nothing: the screen passes the typed text and
// handles every signal. Its view is ScorerPad.qml.

#include "control_item.h"

#include <QList>
#include <QSizeF>
#include <QVariant>
#include <QVariantList>
#include <optional>

class ScorerPadItem : public ControlItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY changed)
    Q_PROPERTY(QList<int> quickScores READ quickScores WRITE setQuickScores NOTIFY changed)
    Q_PROPERTY(QVariant minDarts READ minDartsValue WRITE setMinDartsValue NOTIFY changed)
    Q_PROPERTY(bool disabled READ disabled WRITE setDisabled NOTIFY changed)
    Q_PROPERTY(bool hasRest READ hasRest WRITE setHasRest NOTIFY changed)
    Q_PROPERTY(bool compact READ compact NOTIFY changed)
    Q_PROPERTY(bool wide READ wide NOTIFY changed)
    Q_PROPERTY(qreal topRowHeight READ topRowHeight NOTIFY changed)
    Q_PROPERTY(qreal rowGap READ rowGap NOTIFY changed)
    Q_PROPERTY(QVariantList quickRows READ quickRows NOTIFY quickRowsChanged)
    Q_PROPERTY(QList<int> longPressKeys READ longPressKeys NOTIFY changed)
public:
    explicit ScorerPadItem(QQuickItem *parent = nullptr);

    static bool compactFor(QSizeF size) { return size.height() < 400; }
    static bool wideFor(QSizeF size) { return compactFor(size) || size.width() >= 1.15 * size.height(); }
    // The quick group's keys (the values, then 0) in rows: of three when wide,
    // the last row filled up with empty cells (none); else two rows, the
    // first holding ⌈n / 2⌉ keys.
    static QList<QList<std::optional<int>>> quickRowsFor(const QList<int> &quickScores, bool wide);

    QString text() const { return m_text; }
    QList<int> quickScores() const { return m_quickScores; }
    std::optional<int> minDarts() const { return m_minDarts; }
    QVariant minDartsValue() const;
    bool disabled() const { return m_disabled; }
    bool hasRest() const { return m_hasRest; }
    void setText(const QString &v) { change(m_text, v); }
    void setQuickScores(const QList<int> &v);
    void setMinDarts(std::optional<int> v) { change(m_minDarts, v); }
    void setMinDartsValue(const QVariant &v);
    void setDisabled(bool v) { change(m_disabled, v); }
    void setHasRest(bool v) { change(m_hasRest, v); }

    bool compact() const { return compactFor(size()); }
    bool wide() const { return wideFor(size()); }
    qreal topRowHeight() const { return compact() ? 44 : 64; }
    qreal rowGap() const { return compact() ? 4 : 6; }
    QVariantList quickRows() const { return m_quickRows; }

    // Whether a number key (0..9) offers a long press: 1 to 3 from the minimum on.
    bool offersLongPress(int key) const;
    // The keys that do: outlined green.
    QList<int> longPressKeys() const;
    // The label size of a key: its base (28 unless given) times 0.85 when
    // compact, or larger on large keys.
    Q_INVOKABLE static qreal labelSize(qreal base, bool compact, qreal keyWidth, qreal keyHeight,
                                       const QString &label);
    Q_INVOKABLE static qreal iconSize(qreal base, bool compact) { return compact ? base * 0.85 : base; }

    // The keys; none reacts while disabled. A number-block key is a digit,
    // "back" or "ok".
    Q_INVOKABLE void tapKey(const QString &key);
    Q_INVOKABLE void tapQuick(const QVariant &score);
    Q_INVOKABLE void tapRest();
    Q_INVOKABLE void longPress(int key);

Q_SIGNALS:
    // Only when the quick keys change, so that typing does not rebuild them.
    void quickRowsChanged();
    void digit(const QString &digit);
    void backspace();
    // With a score for a quick key, without one (undefined) for "OK".
    void submit(const QVariant &score);
    void finish(int darts);
    void rest();

private:
    void refreshQuickRows();

    QVariantList m_quickRows;
    QString m_text;
    QList<int> m_quickScores;
    std::optional<int> m_minDarts;
    bool m_disabled = false;
    bool m_hasRest = false;
};
