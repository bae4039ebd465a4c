#pragma once
// The base of the result pages' states. The page declares its state and
// hands it the finished game as `result` (a value of the page's own type);
// its buttons close the page with a result word ("undo", "again", "rematch",
// "done"), which the game screen that opened it acts on.

#include "ui/screen_state.h"

#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

class ResultPage : public ScreenState {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QVariant result READ result WRITE setResult NOTIFY changed)
public:
    using ScreenState::ScreenState;

    QVariant result() const { return m_result; }
    void setResult(const QVariant &result) {
        m_result = result;
        take(result);
        emit changed();
    }
    Q_INVOKABLE void close(const QString &answer) { ui().close(answer); }

protected:
    // Reads the finished game from the page's `result`; a value of another type changes nothing.
    virtual void take(const QVariant &result) = 0;

private:
    QVariant m_result;
};
