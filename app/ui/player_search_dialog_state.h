#pragma once
// The search dialog of the player picker.

#include "player_list.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>
#include <qcoro/qcorotask.h>

struct PlayerHit {
    int id;
    QString name;
    bool operator==(const PlayerHit &) const = default;
};

class PlayerSearchDialogState : public PlayerList {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY changed)
    Q_PROPERTY(QVariant current MEMBER m_current NOTIFY changed)
    Q_PROPERTY(QVariantList hitList READ hitList NOTIFY changed)
    Q_PROPERTY(bool offerNone READ offerNone NOTIFY changed)
public:
    using PlayerList::PlayerList;
    QString query() const { return m_query; }
    void setQuery(const QString &query);
    QList<PlayerHit> hits() const;
    // Each hit as {id, name, current}.
    QVariantList hitList() const;
    bool offerNone() const { return m_query.isEmpty(); }
    // The id of the first hit, or null without hits.
    Q_INVOKABLE QVariant firstHit() const;
    // Enter in the search field: the first hit, when there is one.
    Q_INVOKABLE void chooseFirst();
    // A row: a player id, or null for "– kein Spieler –".
    Q_INVOKABLE void choose(const QVariant &id);
    static QString norm(const QString &text);
Q_SIGNALS:
    void chosen(const QVariantMap &result);

private:
    QString m_query;
    QVariant m_current;
};

// The search dialog's answer: none (cancelled), or a chosen id that is none
// for "– kein Spieler –".
QCoro::Task<std::optional<std::optional<int>>> searchPlayer(const QObject *context, QMap<int, QString> players,
                                                            std::optional<int> current);
