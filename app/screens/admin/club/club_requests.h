#pragma once
// The changes of the club administration, sent through the logged-in Api
// held weakly (a logout on the way fails the call, never touches a freed Api).

#include "server/api.h"

#include <QByteArray>
#include <QJsonValue>
#include <QPointer>
#include <QString>
#include <qcoro/qcorotask.h>

// POST, PUT or PATCH of a JSON body below "/api".
QCoro::Task<QJsonValue> sendChange(QPointer<Api> api, QByteArray method, QString path, QJsonValue body);

// A path from fixed words and whole-number ids, so nothing the server sent can change where it leads.
QString idPath(const QString &first, int id, const QString &rest = {});
