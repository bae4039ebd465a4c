#pragma once
// The match-day page: the user's open fixtures from GET /my/fixtures.

#include "ui/loader_state.h"
#include "ui/screen_state.h"

#include <QString>
#include <QtQml/qqmlregistration.h>

class MatchdayPageState : public ScreenState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(LoaderState *loader READ loader CONSTANT)
    Q_PROPERTY(QString title READ title NOTIFY titleChanged)
public:
    explicit MatchdayPageState(QObject *parent = nullptr);
    LoaderState *loader() const { return m_loader; }
    // "Alle Begegnungen" for the league management, else "Meine Heimspiele".
    QString title() const { return m_title; }
    // A new load in place of the current one.
    Q_INVOKABLE void reload();

Q_SIGNALS:
    void titleChanged();

protected:
    void started() override;

private:
    LoaderState *m_loader;
    QString m_title;
};
