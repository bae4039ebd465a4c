#pragma once
// The match-day page: the user's open fixtures from GET /my/fixtures.

#include "ui/loader_state.h"
#include "ui/row_list.h"
#include "ui/screen_state.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class MatchdayPageState : public ScreenState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(LoaderState *loader READ loader CONSTANT)
    Q_PROPERTY(QString title READ title NOTIFY titleChanged)
    // The tiles' fixtures, made once per load and kept (see RowList).
    Q_PROPERTY(RowList *fixtures READ fixtureList CONSTANT)
public:
    explicit MatchdayPageState(QObject *parent = nullptr);
    LoaderState *loader() const { return m_loader; }
    // "Alle Begegnungen" for the league management, else "Meine Heimspiele".
    QString title() const { return m_title; }
    // The fixtures of the newest load in the server's order, less the finished ones.
    const QList<QJsonObject> &fixtures() const { return m_fixtures; }
    RowList *fixtureList() const { return m_list; }
    const QVariantList &fixtureValues() const { return m_list->rows(); }
    // A new load in place of the current one.
    Q_INVOKABLE void reload();

Q_SIGNALS:
    void titleChanged();

protected:
    void started() override;

private:
    LoaderState *m_loader;
    QString m_title;
    QList<QJsonObject> m_fixtures;
    RowList *m_list;
};
