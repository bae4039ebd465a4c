#pragma once
// The way back in once the server no longer takes the login's token: the
// login form above the current page, with the server and the name of the
// Session filled in; it closes itself after the login, and the page below
// goes on with the new one. Visits queued meanwhile stay stored.

#include "interaction.h"

#include <QPointer>
#include <QString>
#include <qcoro/qcorotask.h>

namespace LoginAgain {

// The form; true once the login has worked, false when the person went back.
QCoro::Task<bool> open(QPointer<Interaction> ui);
// A message that the login was refused, with "Neu anmelden", which opens the form.
QCoro::Task<bool> offer(QPointer<Interaction> ui, QString text);

} // namespace LoginAgain
