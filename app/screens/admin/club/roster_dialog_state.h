#pragma once
// The roster dialog: the club's active players to tick, searched by name,
// nickname and pass number. The selection keeps its order: the starting
// roster first, then the players in the order they were ticked. Ids that are
// not on offer (inactive roster players) stay selected and are handed back.

#include "searched_rows.h"

#include "ui/row_list.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QSet>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class RosterDialogState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList players READ players WRITE setPlayers NOTIFY playersChanged)
    Q_PROPERTY(QVariantList selected READ selected WRITE setSelected NOTIFY selectionChanged)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    // The players the search lets through, {id, name, checked}: made once,
    // a tick remakes its own row only.
    Q_PROPERTY(RowList *rows READ rowList CONSTANT)
    Q_PROPERTY(QString acceptText READ acceptText NOTIFY selectionChanged)
    // The ticked ids in ascending order: the same roster, however it was ticked.
    Q_PROPERTY(QVariantList tickedIds READ tickedIds NOTIFY selectionChanged)
public:
    explicit RosterDialogState(QObject *parent = nullptr);

    const QVariantList &players() const { return m_given; }
    void setPlayers(const QVariantList &players);
    QVariantList selected() const;
    // The starting selection.
    void setSelected(const QVariantList &ids);
    QString query() const { return m_query; }
    void setQuery(const QString &query);
    RowList *rowList() const { return m_list; }
    const QVariantList &rows() const { return m_list->rows(); }
    QString acceptText() const { return QString::number(m_selected.size()) + QStringLiteral(" übernehmen"); }
    const QList<int> &selection() const { return m_selected; }
    QVariantList tickedIds() const;

    Q_INVOKABLE void toggle(int playerId);

Q_SIGNALS:
    void playersChanged();
    void selectionChanged();
    void queryChanged();

private:
    // Every offered player's row, ticked or not.
    void makeRows();
    // The rows the search words let through; `always` also when they are the same words.
    void filter(bool always);

    QVariantList m_given;
    SearchedRows m_players;
    // A player's places among the offered ones, by id.
    QHash<int, QList<qsizetype>> m_places;
    QList<int> m_selected;
    QSet<int> m_ticked;
    QString m_query;
    RowList *m_list;
};
