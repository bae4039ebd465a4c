#pragma once
// The sheet of remembered players: the names to offer, adding and deleting.

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include "session/session.h"

class PlayerListSheetState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Session *session READ session WRITE setSession NOTIFY changed)
    Q_PROPERTY(QStringList exclude READ exclude WRITE setExclude NOTIFY changed)
    // A default name offered first, or null.
    Q_PROPERTY(QVariant unnamed READ unnamed WRITE setUnnamed NOTIFY changed)
    Q_PROPERTY(QString newName READ newName WRITE setNewName NOTIFY changed)
    Q_PROPERTY(QStringList names READ names NOTIFY changed)
    Q_PROPERTY(bool showHint READ showHint NOTIFY changed)
public:
    explicit PlayerListSheetState(QObject *parent = nullptr) : QObject(parent) {}

    Session *session() const { return m_session; }
    void setSession(Session *session);
    QStringList exclude() const { return m_exclude; }
    void setExclude(const QStringList &names);
    QVariant unnamed() const { return m_unnamed; }
    void setUnnamed(const QVariant &name);
    QString newName() const { return m_newName; }
    void setNewName(const QString &name);

    // The remembered names that are not excluded, in the stored order.
    QStringList names() const;
    bool showHint() const;

    // Adds the typed name at the top of the list and clears the field once stored.
    Q_INVOKABLE void addName();
    Q_INVOKABLE void remove(const QString &name);

Q_SIGNALS:
    void changed();

private:
    QPointer<Session> m_session;
    QStringList m_exclude;
    QVariant m_unnamed;
    QString m_newName;
};
