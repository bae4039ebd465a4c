#pragma once
// Everything a screen asks of the window around it: pages pushed by file
// name, closing its own page or those above it, dialogs and toasts. The app's
// own (`ViewInteraction`) works on the navigator, the dialog views and the
// toast; a test hands a screen a script instead, which answers in order and
// records what was asked, so a whole flow runs without a window.

#include "dialogs.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <optional>
#include <qcoro/qcorotask.h>

class Navigator;

class Interaction : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // A page of the module by file name ("FixtureScreen.qml") above the
    // screen's page; yields the page's result text ("" for none).
    virtual QCoro::Task<QString> push(QString file, QVariantMap properties) = 0;
    // A page in place of the screen's own, which closes without a result.
    virtual QCoro::Task<QString> replace(QString file, QVariantMap properties) = 0;
    // Closes the screen's page with its result, when it is the top one.
    virtual void close(const QString &result) = 0;
    // Closes every page above the screen's own.
    virtual void closeAbove() = 0;
    // Closes every page down to the first one, the home page.
    virtual void closeAll() = 0;
    // Whether the screen's page is on top: no page and no dialog above it.
    virtual bool isCurrent() const = 0;
    // A dialog view of the module by file name; its answer, or none when it
    // closed without one (Esc, a tap outside, a cancel button). While it is
    // open a question stands over the screen (asking()).
    QCoro::Task<std::optional<QVariant>> dialog(QString file, QVariantMap properties);
    virtual void toast(const QString &text, bool error = false) = 0;

    // Whether one of the screen's dialogs is open now. While a question
    // stands, nothing behind it moves on: a countdown waits for the answer,
    // a computer's darts wait.
    virtual bool asking() const { return m_asking > 0; }

    // The shared dialogs, opened through dialog() and read as the app reads them.
    QCoro::Task<bool> confirm(QString title, QString text, QString confirmText = QStringLiteral("OK"));
    QCoro::Task<bool> confirmLeaveGame();
    QCoro::Task<bool> confirmKey(QString title, QString text);
    QCoro::Task<std::optional<int>> askCorrection(bool bust, int score);
    QCoro::Task<std::optional<int>> askBullWinner(QStringList names);
    QCoro::Task<std::optional<QMap<QString, QString>>> form(QList<FormFieldSpec> fields, QString title);

    // What openDialog would open; the shared dialogs of dialogs.h build on it.
    DialogOpener opener();

protected:
    // Opens the dialog of dialog() and yields its answer.
    virtual QCoro::Task<std::optional<QVariant>> showDialog(QString file, QVariantMap properties) = 0;

private:
    int m_asking = 0;
};

// The app's interaction for a screen shown in a view: the navigator of the
// view's window, the dialog views over it and the app's toast.
class ViewInteraction : public Interaction {
    Q_OBJECT
public:
    // `context` is the screen's view (or an object inside it).
    explicit ViewInteraction(const QObject *context, QObject *parent = nullptr);
    void setContext(const QObject *context) { m_context = context; }

    QCoro::Task<QString> push(QString file, QVariantMap properties) override;
    QCoro::Task<QString> replace(QString file, QVariantMap properties) override;
    void close(const QString &result) override;
    void closeAbove() override;
    void closeAll() override;
    bool isCurrent() const override;
    void toast(const QString &text, bool error = false) override;
    // Also while a question of the window stands over the screen ("Quillon
    // beenden?" of the title bar).
    bool asking() const override { return Interaction::asking() || openDialogCount() > 0; }

protected:
    QCoro::Task<std::optional<QVariant>> showDialog(QString file, QVariantMap properties) override;

private:
    Navigator *navigator() const;
    QPointer<const QObject> m_context;
};
