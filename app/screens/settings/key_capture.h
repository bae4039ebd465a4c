#pragma once
// The dialogs through which the settings change key bindings and quick
// scores. They only ask; the callers store what comes back.

#include "core/hotkeys.h"
#include "ui/dialogs.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

class Session;

// A refusal text for a key, or none when the key is fine.
using KeyCheck = std::function<std::optional<QString>(KeyId)>;

// The general key capture: reserved keys are refused, then `check` decides.
QCoro::Task<std::optional<KeyId>> captureAnyKey(DialogOpener open, KeyCheck check, QString hint, QString title);
// The key of one scorer action; a key that holds a score is refused.
QCoro::Task<std::optional<KeyId>> captureKey(DialogOpener open, QPointer<Session> session, ScorerAction action);
// One throwable score.
QCoro::Task<std::optional<int>> editQuickScore(DialogOpener open, int initial,
                                               QString title = QStringLiteral("Schnellwahl-Taste"));
// The score, then the key of a score binding; stores it when both were given.
QCoro::Task<> editScoreKey(DialogOpener open, QPointer<Session> session, std::optional<KeyId> existing = std::nullopt);

// The state of an open key-capture dialog.
class KeyCaptureState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Der Zustand entsteht mit dem Dialog.")
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString message READ message NOTIFY messageChanged)
    Q_PROPERTY(bool refused READ refused NOTIFY messageChanged)
public:
    KeyCaptureState(KeyCheck check, QString hint, QString title, QObject *parent = nullptr);
    QString title() const { return m_title; }
    QString message() const { return m_refusal.value_or(m_hint); }
    bool refused() const { return m_refusal.has_value(); }
    // A key event of the dialog; true when it was taken (the dialog then closes
    // with `accepted`). Esc is the dialog's own.
    Q_INVOKABLE bool press(int key, int modifiers, quint32 nativeScanCode, bool autoRepeat);
    bool pressId(KeyId key);
Q_SIGNALS:
    void messageChanged();
    void accepted(double keyId);

private:
    KeyCheck m_check;
    QString m_hint;
    QString m_title;
    std::optional<QString> m_refusal;
};

// The state of an open quick-score dialog.
class QuickScoreState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Der Zustand entsteht mit dem Dialog.")
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)
public:
    using QObject::QObject;
    QString error() const { return m_error; }
    // "Speichern" or Enter: a throwable score closes the dialog with it.
    Q_INVOKABLE bool submit(const QString &text);
Q_SIGNALS:
    void errorChanged();
    void accepted(int score);

private:
    QString m_error;
};
