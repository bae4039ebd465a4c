/*
 * Runs the login form, or a question that leads to it, as coroutines on the caller's Interaction.
 * Only the form's result "done" counts as a login; an empty or other result gives false.
 */
#include "login_again.h"

namespace LoginAgain {

QCoro::Task<bool> open(QPointer<Interaction> ui) {
    if (!ui) co_return false;
    const QVariantMap properties{{QStringLiteral("again"), true}};
    const QString result = co_await ui->push(QStringLiteral("LoginScreen.qml"), properties);
    co_return result == QLatin1String("done");
}

QCoro::Task<bool> offer(QPointer<Interaction> ui, QString text) {
    if (!ui) co_return false;
    const QVariantMap properties{{QStringLiteral("title"), QStringLiteral("Anmeldung abgelaufen")},
                                 {QStringLiteral("text"), text},
                                 {QStringLiteral("cancelText"), QStringLiteral("Später")},
                                 {QStringLiteral("confirmText"), QStringLiteral("Neu anmelden")}};
    const auto answer = co_await ui->dialog(QStringLiteral("ConfirmDialog.qml"), properties);
    // The page may have gone while the dialog was open, so ui is checked again before the form
    // opens on it.
    if (!ui || !answer || !answer->toBool()) co_return false;
    co_return co_await open(ui);
}

} // namespace LoginAgain
