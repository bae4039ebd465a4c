#pragma once
// The roster dialog: the club's active players to tick, searched by name,
// nickname and pass number. The selection keeps its order: the starting
// roster first, then the players in the order they were ticked. Ids that are
// not on offer (inactive roster players) stay selected and are handed back.

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class RosterDialogState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList players READ players WRITE setPlayers NOTIFY changed)
    Q_PROPERTY(QVariantList selected READ selected WRITE setSelected NOTIFY changed)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY changed)
    // The players the search lets through: {id, name, checked}.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    Q_PROPERTY(QString acceptText READ acceptText NOTIFY changed)
public:
    using QObject::QObject;

    QVariantList players() const;
    void setPlayers(const QVariantList &players);
    QVariantList selected() const;
    // The starting selection.
    void setSelected(const QVariantList &ids);
    QString query() const { return m_query; }
    void setQuery(const QString &query);
    QVariantList rows() const;
    QString acceptText() const { return QString::number(m_selected.size()) + QStringLiteral(" übernehmen"); }
    const QList<int> &selection() const { return m_selected; }

    Q_INVOKABLE void toggle(int playerId);

Q_SIGNALS:
    void changed();

private:
    QList<QJsonObject> m_players;
    QList<int> m_selected;
    QString m_query;
};
