#pragma once
// Everything the online scorer asks of the user and of the page stack. The
// app's form opens its dialogs and pages; a test puts a script in its place
// and answers in order.

#include "rules/local_game.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <optional>
#include <qcoro/qcorotask.h>

class QObject;
class ScreenState;

class ScorerUi {
public:
    virtual ~ScorerUi() = default;
    // A dialog view of the module by file name; its answer, or none.
    virtual QCoro::Task<std::optional<QVariant>> dialog(QString file, QVariantMap properties) = 0;
    virtual QCoro::Task<bool> confirmKey(QString title, QString text) = 0;
    virtual QCoro::Task<std::optional<int>> correction(bool bust, int score) = 0;
    // Pushes the summary of the game and yields its result text.
    virtual QCoro::Task<QString> summary(LocalGame game, QString subtitle) = 0;
    virtual void toast(const QString &text, bool error) = 0;
    // Closes every route above the scorer's page (dialogs opened meanwhile).
    virtual void closeAbove() = 0;
    // Closes the scorer's page.
    virtual void closePage() = 0;
};

// The app's dialogs, pages and toasts, over the context's window.
class AppScorerUi : public ScorerUi {
public:
    explicit AppScorerUi(const ScreenState *screen) : m_screen(screen) {}
    QCoro::Task<std::optional<QVariant>> dialog(QString file, QVariantMap properties) override;
    QCoro::Task<bool> confirmKey(QString title, QString text) override;
    QCoro::Task<std::optional<int>> correction(bool bust, int score) override;
    QCoro::Task<QString> summary(LocalGame game, QString subtitle) override;
    void toast(const QString &text, bool error) override;
    void closeAbove() override;
    void closePage() override;

private:
    const QObject *context() const;
    const ScreenState *m_screen;
};
