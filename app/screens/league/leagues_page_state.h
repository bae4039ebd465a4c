#pragma once
// The leagues page: every league from GET /leagues, the favourites first,
// then the association's leagues by level, then all others. The groups are
// worked out once per load; a change of the Session (a favourite toggled)
// or an entry opened or closed puts the rows together again from them,
// without asking the server again.

#include "expansion_memory.h"
#include "league_grouping.h"

#include "ui/loader_state.h"
#include "ui/row_list.h"
#include "ui/screen_state.h"

#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class LeaguesPageState : public ScreenState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(LoaderState *loader READ loader CONSTANT)
    // Where the open entries are kept; the page keeps its own when none is given.
    Q_PROPERTY(ExpansionMemory *expansion READ expansion WRITE setExpansion NOTIFY expansionChanged)
    Q_PROPERTY(bool empty READ empty NOTIFY emptyChanged)
    // The lists are made once per load and kept (see RowList); a star or an
    // entry opened or closed tells them only the rows that changed.
    // The favourites' tiles: {id, name, subtitle, draft, favorite}.
    Q_PROPERTY(RowList *favorites READ favoriteList CONSTANT)
    // The entries below them, one row each, with its "kind" and "depth" (how
    // far in): "block", the association's entry, and "group", a group's
    // entry: {key, title, subtitle, open}; "league", a tile of an open group.
    Q_PROPERTY(RowList *rows READ rowList CONSTANT)
public:
    static constexpr const char *associationKey = "group-hrk";

    explicit LeaguesPageState(QObject *parent = nullptr);

    LoaderState *loader() const { return m_loader; }
    ExpansionMemory *expansion() const { return m_expansion; }
    void setExpansion(ExpansionMemory *memory);

    const QList<QJsonObject> &leagues() const { return m_leagues; }
    bool empty() const { return m_leagues.isEmpty(); }
    RowList *favoriteList() const { return m_favorites; }
    const QVariantList &favorites() const { return m_favorites->rows(); }
    RowList *rowList() const { return m_rows; }
    const QVariantList &rows() const { return m_rows->rows(); }
    bool hasAssociation() const;
    QString associationSubtitle() const;
    bool associationOpen() const;
    // The groups as {name, key, subtitle, open, leagues: [tiles]}, open or not.
    QVariantList associationGroups() const { return groupsWhere(true); }
    QVariantList otherGroups() const { return groupsWhere(false); }

    // An entry's key ("group-hrk", "level-<group name>") opens or closes.
    Q_INVOKABLE void toggle(const QString &key);
    Q_INVOKABLE bool isOpen(const QString &key) const;
    Q_INVOKABLE void toggleFavorite(int leagueId);
    Q_INVOKABLE void openLeague(int leagueId, const QString &name);
    Q_INVOKABLE void reload();

Q_SIGNALS:
    void expansionChanged();
    void emptyChanged();

protected:
    void started() override;

private:
    // A league of a group with its tile, made again when its star changes.
    struct Entry {
        QJsonObject league;
        std::optional<int> id;
        bool favorite = false;
        QVariant tile;
    };
    struct Group {
        QString name;
        QString key;
        bool association = false;
        QList<Entry> leagues;
    };
    void take(QList<QJsonObject> leagues);
    void showRows();
    QVariantMap tile(const QJsonObject &league, bool favorite) const;
    QVariantList groupsWhere(bool association) const;

    LoaderState *m_loader;
    ExpansionMemory *m_own;
    QPointer<ExpansionMemory> m_expansion;
    QList<QJsonObject> m_leagues;
    QList<Group> m_groups;
    qsizetype m_associationCount = 0;
    bool m_shownEmpty = true;
    RowList *m_favorites;
    RowList *m_rows;
};
