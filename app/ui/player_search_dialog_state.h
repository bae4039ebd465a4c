#pragma once
// The search dialog of the player picker.

#include "player_list.h"
#include "row_list.h"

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
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    Q_PROPERTY(QVariant current READ current WRITE setCurrent NOTIFY currentChanged)
    // Each hit as {id, name, current}: the rows are made once per player list
    // (sorted once), a typed letter picks among them.
    Q_PROPERTY(RowList *hitList READ hitRowList CONSTANT)
    Q_PROPERTY(bool offerNone READ offerNone NOTIFY queryChanged)
public:
    explicit PlayerSearchDialogState(QObject *parent = nullptr);
    QString query() const { return m_query; }
    void setQuery(const QString &query);
    QVariant current() const { return m_current; }
    void setCurrent(const QVariant &current);
    const QList<PlayerHit> &hits() const { return m_hits; }
    RowList *hitRowList() const { return m_list; }
    const QVariantList &hitList() const { return m_list->rows(); }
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
    void queryChanged();
    void currentChanged();

private:
    struct Entry {
        PlayerHit hit;
        QString norm;
        QVariant row;
    };
    // The players sorted by name, each with its row.
    void makeRows();
    // The hits of the search words; `always` also when they are the same words.
    void filter(bool always);

    QString m_query;
    QVariant m_current;
    QList<Entry> m_entries;
    QStringList m_words;
    QList<PlayerHit> m_hits;
    RowList *m_list;
};

// The search dialog's answer: none (cancelled), or a chosen id that is none
// for "– kein Spieler –".
QCoro::Task<std::optional<std::optional<int>>> searchPlayer(const QObject *context, QMap<int, QString> players,
                                                            std::optional<int> current);
