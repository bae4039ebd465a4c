#pragma once
// The leagues page: every league from GET /leagues, the favourites first,
// then the association's leagues by level, then all others. The groups are
// worked out anew from the list it holds on every change of the Session (a
// favourite toggled), without asking the server again.

#include "expansion_memory.h"
#include "league_grouping.h"

#include "ui/loader_state.h"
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
    Q_PROPERTY(ExpansionMemory *expansion READ expansion WRITE setExpansion NOTIFY changed)
    Q_PROPERTY(bool empty READ empty NOTIFY changed)
    // Tiles: {id, name, subtitle, draft, favorite}.
    Q_PROPERTY(QVariantList favorites READ favorites NOTIFY changed)
    Q_PROPERTY(bool hasAssociation READ hasAssociation NOTIFY changed)
    Q_PROPERTY(QString associationSubtitle READ associationSubtitle NOTIFY changed)
    Q_PROPERTY(bool associationOpen READ associationOpen NOTIFY changed)
    // Groups: {name, key, subtitle, open, leagues: [tiles]}.
    Q_PROPERTY(QVariantList associationGroups READ associationGroups NOTIFY changed)
    Q_PROPERTY(QVariantList otherGroups READ otherGroups NOTIFY changed)
public:
    static constexpr const char *associationKey = "group-hrk";

    explicit LeaguesPageState(QObject *parent = nullptr);

    LoaderState *loader() const { return m_loader; }
    ExpansionMemory *expansion() const { return m_expansion; }
    void setExpansion(ExpansionMemory *memory);

    const QList<QJsonObject> &leagues() const { return m_leagues; }
    bool empty() const { return m_leagues.isEmpty(); }
    QList<QJsonObject> favoriteLeagues() const;
    QVariantList favorites() const;
    bool hasAssociation() const;
    QString associationSubtitle() const;
    bool associationOpen() const;
    QVariantList associationGroups() const;
    QVariantList otherGroups() const;

    // An entry's key ("group-hrk", "level-<group name>") opens or closes.
    Q_INVOKABLE void toggle(const QString &key);
    Q_INVOKABLE bool isOpen(const QString &key) const;
    Q_INVOKABLE void toggleFavorite(int leagueId);
    Q_INVOKABLE void openLeague(int leagueId, const QString &name);
    Q_INVOKABLE void reload();

protected:
    void started() override;

private:
    QVariantMap tile(const QJsonObject &league) const;
    QVariantMap group(const LeagueGroup &g) const;

    LoaderState *m_loader;
    ExpansionMemory *m_own;
    QPointer<ExpansionMemory> m_expansion;
    QList<QJsonObject> m_leagues;
};
