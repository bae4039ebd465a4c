#pragma once
// Which expandable entries of a page are open, by their keys, for as long as
// its owner lives: the admin home keeps one for its leagues tab, which it
// builds anew on every visit.

#include <QHash>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class ExpansionMemory : public QObject {
    Q_OBJECT
    QML_ELEMENT
public:
    using QObject::QObject;
    bool isOpen(const QString &key, bool fallback) const { return m_open.value(key, fallback); }
    void setOpen(const QString &key, bool open) { m_open.insert(key, open); }

private:
    QHash<QString, bool> m_open;
};
