#pragma once
// The changes of the club administration, sent through the logged-in Api
// held weakly (a logout on the way fails the call, never touches a freed Api).

#include "server/api.h"
#include "ui/dialogs.h"

#include <QByteArray>
#include <QJsonValue>
#include <QPointer>
#include <QString>
#include <qcoro/qcorotask.h>

#include <functional>

// A POST, PUT or PATCH of a JSON body below "/api", as a job for run(). (A
// named job and a named success text: gcc 12 destroys captures of a lambda
// written inside a co_await twice.)
using ChangeJob = std::function<QCoro::Task<QJsonValue>()>;
ChangeJob changeJob(QPointer<Api> api, QByteArray method, QString path, QJsonObject body);

// A text field of a form: its key, label, starting text and whether it must be filled.
FormFieldSpec formField(const QString &key, const QString &label, const QString &initial = {}, bool required = false);

// A path from fixed words and whole-number ids, so nothing the server sent can change where it leads.
QString idPath(const QString &first, int id, const QString &rest = {});
