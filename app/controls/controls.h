/*
 * Exposes free functions to QML as a singleton without state of its own, so a view calls them by
 * the type name without creating an object.
 */
#pragma once
// `Controls`: the helpers of the score controls' views.

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class Controls : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit Controls(QObject *parent = nullptr) : QObject(parent) {}
    Q_INVOKABLE static QString kbInputCaption(const QString &label, const QString &thrower);
    Q_INVOKABLE static QString keyCapName(double keyId);
    Q_INVOKABLE static bool useKeyboardArrangement(qreal width, qreal height, bool keyboardLayout);
};
