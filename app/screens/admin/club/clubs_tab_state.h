#pragma once
// The clubs tab: every club on the server, searched by name, short name and
// city; a club opens for management; a new club is made through a form.

#include "searched_rows.h"

#include "ui/loader_state.h"
#include "ui/row_list.h"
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
    Q_PROPERTY(QString search READ search WRITE setSearch NOTIFY searchChanged)
    // "<n> von <total> Vereinen", "Kein Verein gefunden", or empty without a search word.
    Q_PROPERTY(QString countLine READ countLine NOTIFY countLineChanged)
    // The matching clubs' tiles, {badge, name, subtitle}: made once per load,
    // a search picks among them.
    Q_PROPERTY(RowList *clubs READ clubList CONSTANT)
public:
    explicit ClubsTabState(QObject *parent = nullptr);

    LoaderState *loader() const { return m_loader; }
    QString search() const { return m_search; }
    void setSearch(const QString &text);
    QString countLine() const { return m_countLine; }
    RowList *clubList() const { return m_list; }
    const QVariantList &clubTiles() const { return m_list->rows(); }

    Q_INVOKABLE void reload();
    // A club's page with its body; the list reloads once it is closed.
    Q_INVOKABLE void openClub(int index);
    Q_INVOKABLE void addClub();
    QCoro::Task<> openClubTask(int index);
    QCoro::Task<> addClubTask();

Q_SIGNALS:
    void searchChanged();
    void countLineChanged();

protected:
    void started() override;

private:
    // The clubs the search words let through; `always` also after a load.
    void filter(bool always);

    LoaderState *m_loader;
    RowList *m_list;
    SearchedRows m_clubs;
    QString m_search;
    QString m_countLine;
};
