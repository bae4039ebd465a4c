#pragma once
// The clubs tab: every club on the server, searched by name, short name and
// city; a club opens for management; a new club is made through a form.

#include "ui/loader_state.h"
#include "ui/screen_state.h"

#include <QJsonObject>
#include <QList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

// The first three user-perceived characters of the short name, or of the name without one.
QString clubBadge(const QJsonObject &club);

class ClubsTabState : public ScreenState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(LoaderState *loader READ loader CONSTANT)
    Q_PROPERTY(QString search READ search WRITE setSearch NOTIFY changed)
    // "<n> von <total> Vereinen", "Kein Verein gefunden", or empty without a search word.
    Q_PROPERTY(QString countLine READ countLine NOTIFY changed)
    // {id, badge, name, subtitle}.
    Q_PROPERTY(QVariantList clubs READ clubTiles NOTIFY changed)
public:
    explicit ClubsTabState(QObject *parent = nullptr);

    LoaderState *loader() const { return m_loader; }
    QString search() const { return m_search; }
    void setSearch(const QString &text);
    QList<QJsonObject> matches() const;
    QString countLine() const;
    QVariantList clubTiles() const;

    Q_INVOKABLE void reload();
    // A club's page with its body; the list reloads once it is closed.
    Q_INVOKABLE void openClub(int index);
    Q_INVOKABLE void addClub();
    QCoro::Task<> openClubTask(int index);
    QCoro::Task<> addClubTask();

protected:
    void started() override;

private:
    LoaderState *m_loader;
    QList<QJsonObject> m_clubs;
    QString m_search;
};
