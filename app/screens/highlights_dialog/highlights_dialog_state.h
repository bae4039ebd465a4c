#pragma once
// The highlights of one league game being edited: maximums, high finishes
// and short legs, each credited to a player (a short leg of a double also to
// the pair). It only edits the list; the caller saves what it returns.

#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <optional>

class HighlightsDialogState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantMap game READ gameValue WRITE setGame NOTIFY changed)
    Q_PROPERTY(QVariantMap players READ playersValue WRITE setPlayers NOTIFY changed)
    Q_PROPERTY(QVariantList highlights READ highlightsValue WRITE setHighlights NOTIFY changed)
    // {"key", "label"} per "Wer" option.
    Q_PROPERTY(QVariantList whoOptions READ whoOptions NOTIFY changed)
    Q_PROPERTY(QString who READ who WRITE setWho NOTIFY changed)
    Q_PROPERTY(QString kind READ kind WRITE setKind NOTIFY changed)
    Q_PROPERTY(QString valueText READ valueText WRITE setValueText NOTIFY changed)
    Q_PROPERTY(QString valueLabel READ valueLabel NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    // The label of each item, in order.
    Q_PROPERTY(QStringList itemLabels READ itemLabels NOTIFY changed)
    // The list as "Speichern" returns it.
    Q_PROPERTY(QVariantList items READ result NOTIFY changed)
public:
    using QObject::QObject;

    QVariantMap gameValue() const { return m_game.toVariantMap(); }
    void setGame(const QVariantMap &game);
    QVariantMap playersValue() const { return m_players.toVariantMap(); }
    void setPlayers(const QVariantMap &players);
    QVariantList highlightsValue() const { return m_highlights.toVariantList(); }
    void setHighlights(const QVariantList &highlights);

    QVariantList whoOptions() const;
    // The chosen option; the first one while none is chosen.
    QString who() const;
    void setWho(const QString &key);
    QString kind() const { return m_kind; }
    // A new kind puts "180" into the value field for "max" and empties it for the others.
    void setKind(const QString &kind);
    QString valueText() const { return m_value; }
    void setValueText(const QString &text);
    QString valueLabel() const;
    QString error() const { return m_error; }
    QStringList itemLabels() const;
    const QJsonArray &items() const;

    // "Hinzufügen": appends the highlight, or sets the error.
    Q_INVOKABLE void add();
    Q_INVOKABLE void remove(int index);
    // What "Speichern" returns.
    Q_INVOKABLE QVariantList result() const { return items().toVariantList(); }

Q_SIGNALS:
    void changed();

private:
    QString playerLabel(const QJsonValue &id) const;
    // The highlights cut to their four members.
    QJsonArray copies() const;
    QJsonObject m_game;
    QJsonObject m_players;
    QJsonArray m_highlights;
    mutable std::optional<QJsonArray> m_items; // copies of the highlights once first used
    QString m_who;
    QString m_kind = QStringLiteral("max");
    QString m_value = QStringLiteral("180");
    QString m_error;
};
