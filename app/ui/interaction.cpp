/*
 * Carries out what a screen asks of its window, in two layers. Interaction passes opener() to the
 * shared dialogs, so what they open through it runs through dialog() and is counted for asking()
 * before the virtual showDialog() takes over. ViewInteraction does the actual work with the
 * navigator found from m_context, the dialog views and the toast.
 */
#include "interaction.h"

#include "navigator.h"
#include "toast_host.h"

namespace {

// Tasks that finish at once, for functions that return a task without being coroutines themselves.
QCoro::Task<std::optional<QVariant>> noAnswer() { co_return std::nullopt; }
QCoro::Task<QString> noPage() { co_return QString(); }

} // namespace

// The parameters are taken by value because the coroutine outlives the call, and references could
// dangle while it waits.
QCoro::Task<std::optional<QVariant>> Interaction::dialog(QString file, QVariantMap properties) {
    ++m_asking;
    // Counted down also when the dialog's task ends in an exception or is dropped.
    struct Answered {
        // The screen's object may be gone before the dialog ends, so the count is only touched
        // while it lives.
        QPointer<Interaction> ui;
        ~Answered() {
            if (ui) --ui->m_asking;
        }
    } answered{this};
    co_return co_await showDialog(std::move(file), std::move(properties));
}

DialogOpener Interaction::opener() {
    QPointer<Interaction> self(this);
    return [self](QString file, QVariantMap properties) {
        return self ? self->dialog(std::move(file), std::move(properties)) : noAnswer();
    };
}

QCoro::Task<bool> Interaction::confirm(QString title, QString text, QString confirmText) {
    return confirmDialog(opener(), title, text, confirmText);
}

// The leading :: picks the free function; without it the method would find itself.
QCoro::Task<bool> Interaction::confirmLeaveGame() { return ::confirmLeaveGame(opener()); }

QCoro::Task<bool> Interaction::confirmKey(QString title, QString text) { return confirmKeyDialog(opener(), title, text); }

QCoro::Task<std::optional<int>> Interaction::askCorrection(bool bust, int score) {
    return ::askCorrection(opener(), bust, score);
}

QCoro::Task<std::optional<int>> Interaction::askBullWinner(QStringList names) { return ::askBullWinner(opener(), names); }

QCoro::Task<std::optional<QMap<QString, QString>>> Interaction::form(QList<FormFieldSpec> fields, QString title) {
    return formDialog(opener(), fields, title);
}

// ---- The app's own -------------------------------------------------------

ViewInteraction::ViewInteraction(const QObject *context, QObject *parent) : Interaction(parent), m_context(context) {}

// Looked up on each call, since setContext() can change the view and the view can be destroyed.
Navigator *ViewInteraction::navigator() const { return Navigator::of(m_context); }

QCoro::Task<QString> ViewInteraction::push(QString file, QVariantMap properties) {
    Navigator *nav = navigator();
    if (!nav) return noPage();
    return nav->pushPage(std::move(file), std::move(properties));
}

QCoro::Task<QString> ViewInteraction::replace(QString file, QVariantMap properties) {
    Navigator *nav = navigator();
    // Only the top page may be replaced, or another screen's page would go instead. A refusal
    // yields the same empty text as a page without a result.
    if (!nav || !m_context || !nav->isTop(m_context)) return noPage();
    return nav->replace(std::move(file), std::move(properties));
}

void ViewInteraction::close(const QString &result) {
    if (Navigator *nav = navigator(); nav && m_context && nav->isTop(m_context)) nav->pop(result);
}

void ViewInteraction::closeAbove() {
    if (!m_context) return;
    // Dialogs lie above the page too.
    closeOpenDialogs();
    if (Navigator *nav = navigator()) nav->popAbove(m_context);
}

void ViewInteraction::closeAll() {
    if (Navigator *nav = navigator()) nav->popToFirst();
}

// Stricter than the isTop() test in close(), as an open dialog counts here too.
bool ViewInteraction::isCurrent() const {
    const Navigator *nav = navigator();
    return nav && m_context && nav->isCurrent(m_context);
}

QCoro::Task<std::optional<QVariant>> ViewInteraction::showDialog(QString file, QVariantMap properties) {
    return openDialog(m_context, std::move(file), std::move(properties));
}

void ViewInteraction::toast(const QString &text, bool error) { ToastHost::instance()->show(text, error); }
