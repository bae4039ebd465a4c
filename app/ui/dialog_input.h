#pragma once
// Whether a dialog holds input that a person typed or picked and that is not
// saved yet: a text field of the dialog whose text differs from the one it
// had when the dialog opened (a field made later: when it first took the
// keys, before anything could be typed into it), or the dialog's `input`
// (its picks that are no text: ticks, a count, a list) differing from its
// value at the opening. Every dialog frame has one, so no dialog has to
// remember to say when it holds something.

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

class QQuickItem;
class QQuickWindow;

class DialogInput : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The popup whose items are watched.
    Q_PROPERTY(QObject *dialog READ dialog WRITE setDialog NOTIFY dialogChanged)
    Q_PROPERTY(QVariant input READ input WRITE setInput NOTIFY inputChanged)
    Q_PROPERTY(bool changed READ changed NOTIFY changedChanged)
public:
    using QObject::QObject;

    QObject *dialog() const { return m_dialog; }
    void setDialog(QObject *dialog);
    const QVariant &input() const { return m_input; }
    void setInput(const QVariant &input);
    bool changed() const { return m_changed; }

Q_SIGNALS:
    void dialogChanged();
    void inputChanged();
    void changedChanged();

private Q_SLOTS:
    // The dialog starts to show: what it holds now is what it opened with.
    void opening();
    void update();
    void focusMoved();

private:
    struct Field {
        QPointer<QQuickItem> item;
        QString start;
    };
    QQuickItem *frame() const;
    void watch(QQuickItem *item);
    void watchWindow(QQuickWindow *window);

    QPointer<QObject> m_dialog;
    QPointer<QQuickWindow> m_window;
    QVariant m_input;
    QVariant m_startInput;
    bool m_open = false;
    QList<Field> m_fields;
    bool m_changed = false;
};
