#pragma once
// The shared dialogs. Each opens a dialog view over the context's window and
// completes with its answer; a tap outside, Esc or a cancel button gives none
// (which the confirmations read as no).

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

class QQuickWindow;

struct FormFieldSpec {
    QString key;
    QString label;
    QString initial;
    bool required = false;
    bool obscure = false;
    std::optional<QString> helpText;
    // The answer is the text trimmed; a password keeps its blanks.
    bool trim = true;
};

// Opens a dialog view (a file of the module, e.g. "ConfirmDialog.qml") over
// the context's window. Completes with its answer, or none when it closed
// without one (Esc, a tap outside, a cancel button).
QCoro::Task<std::optional<QVariant>> openDialog(const QObject *context, QString file,
                                                QVariantMap properties);

// How many dialogs of openDialog are open now.
int openDialogCount();
// From now on the window's presses are known to its dialogs: one that opens
// from the first tap of a double tap does not take the second, beside it, as
// a tap beside it. A window not watched learns them from its first dialog on.
void watchTapsForDialogs(QQuickWindow *window);
// Closes every dialog of openDialog that is open now, each without an answer.
void closeOpenDialogs();

// What opens a dialog view by file name and yields its answer: openDialog over
// a window, or a screen's interaction (a script in a test).
using DialogOpener = std::function<QCoro::Task<std::optional<QVariant>>(QString file, QVariantMap properties)>;
// openDialog over the context's window.
DialogOpener dialogOpener(const QObject *context);

// The shared dialogs; those taking a context open over its window.
QCoro::Task<bool> confirmDialog(const DialogOpener &open, const QString &title, const QString &text,
                                const QString &confirm = QStringLiteral("OK"));
QCoro::Task<bool> confirmLeaveGame(const DialogOpener &open);
QCoro::Task<bool> confirmKeyDialog(const DialogOpener &open, const QString &title, const QString &text);
QCoro::Task<std::optional<int>> askCorrection(const DialogOpener &open, bool bust, int score);
QCoro::Task<std::optional<int>> askBullWinner(const DialogOpener &open, const QStringList &names);
QCoro::Task<std::optional<QMap<QString, QString>>> formDialog(const DialogOpener &open,
                                                              const QList<FormFieldSpec> &fields,
                                                              const QString &title);

QCoro::Task<bool> confirmDialog(const QObject *context, const QString &title, const QString &text,
                                const QString &confirm = QStringLiteral("OK"));
QCoro::Task<bool> confirmLeaveGame(const QObject *context);
QCoro::Task<bool> confirmKeyDialog(const QObject *context, const QString &title, const QString &text);
QCoro::Task<std::optional<int>> askCorrection(const QObject *context, bool bust, int score);
QCoro::Task<std::optional<int>> askBullWinner(const QObject *context, const QStringList &names);
QCoro::Task<std::optional<QMap<QString, QString>>> formDialog(const QObject *context,
                                                              const QList<FormFieldSpec> &fields,
                                                              const QString &title);
