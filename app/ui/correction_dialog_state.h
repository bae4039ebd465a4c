#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The correction of one visit.
class CorrectionDialogState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool bust MEMBER m_bust NOTIFY changed)
    Q_PROPERTY(int score MEMBER m_score NOTIFY changed)
    Q_PROPERTY(QString before READ before NOTIFY changed)
    Q_PROPERTY(QString text MEMBER m_text NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
public:
    using QObject::QObject;
    QString before() const;
    QString errorText() const { return m_error; }
    // True (and `accepted`) when the text is a score from 0 to 180.
    Q_INVOKABLE bool submit();
Q_SIGNALS:
    void changed();
    void accepted(int score);

private:
    bool m_bust = false;
    int m_score = 0;
    QString m_text;
    QString m_error;
};
