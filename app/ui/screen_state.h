#pragma once
// The base of every screen's state class: the view it belongs to, the
// Session (from the view tree's scope, or given by a test), the interaction
// through which it pushes pages, closes its page, opens dialogs and shows
// toasts (the app's own, or a test's script), and one `changed` signal that
// also fires on every change of the Session.
//
// A state declared in a page's QML starts when its component is complete; a
// state made in C++ (a test) starts with start().

#include "ctx.h"
#include "interaction.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class Session;
class Navigator;

class ScreenState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ANONYMOUS
    Q_PROPERTY(QQuickItem *view READ view WRITE setView NOTIFY viewChanged)
public:
    explicit ScreenState(QObject *parent = nullptr);
    ~ScreenState() override;

    QQuickItem *view() const { return m_view; }
    void setView(QQuickItem *view);
    // The given Session, else the one of the view tree; null outside of it.
    Session *session() const;
    void setSession(Session *session);
    // Pages, dialogs and toasts: the given interaction, else the app's for the view.
    Interaction &ui() const;
    // Not owned; it must outlive the state's work (a test's script does).
    void setInteraction(Interaction *interaction);
    // Once, for a state made in C++; a state in QML starts by itself.
    void start();

    // The context for the app's dialogs and pages: the view, else this object.
    const QObject *context() const;
    // The screen is still shown: its view is in a window, or, for a state
    // that never had a view (a test), it has not been stopped.
    bool shown() const;
    // Ends what a state without a view does, as a closed page would.
    void stop() { m_stopped = true; }
    Navigator *navigator() const;

    // A server call with the success text or the ApiException's message as
    // a toast of ui() while the screen is shown; none after an ApiException.
    template <typename Job>
    QCoro::Task<std::optional<Ctx::JobResult<Job>>> run(Job job, QString success = {}) {
        QPointer<ScreenState> self(this);
        return Ctx::runWith(
            [self](const QString &text, bool error) {
                if (self) self->ui().toast(text, error);
            },
            [self] { return self && self->shown(); }, std::move(job), std::move(success));
    }

    void classBegin() override {}
    void componentComplete() override { start(); }

Q_SIGNALS:
    void viewChanged();
    void changed();

protected:
    // Once the state is complete and knows its Session.
    virtual void started() {}

private:
    QPointer<QQuickItem> m_view;
    QPointer<Session> m_session;
    QPointer<Interaction> m_interaction;
    mutable ViewInteraction *m_own = nullptr;
    bool m_hadView = false;
    bool m_started = false;
    bool m_stopped = false;
};
