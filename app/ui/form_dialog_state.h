#pragma once

#include "dialogs.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

// The generic form: one text per key, checks on "Speichern".
class FormDialogState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // Each field: key, label, helpText (or null), obscure, required.
    Q_PROPERTY(QVariantList fields READ fields WRITE setFields NOTIFY fieldsChanged)
    Q_PROPERTY(QVariantList errors READ errors NOTIFY errorsChanged)
public:
    using QObject::QObject;
    void setSpecs(const QList<FormFieldSpec> &specs);
    QVariantList fields() const;
    void setFields(const QVariantList &fields);
    QVariantList errors() const;
    Q_INVOKABLE QString text(int index) const;
    Q_INVOKABLE void setText(int index, const QString &text);
    // Runs every check; true (and `accepted` with the trimmed texts) when all pass.
    Q_INVOKABLE bool submit();
    QMap<QString, QString> values() const;
Q_SIGNALS:
    void fieldsChanged();
    void errorsChanged();
    void textsChanged();
    void accepted(const QVariantMap &values);

private:
    QList<FormFieldSpec> m_specs;
    QMap<QString, QString> m_texts;
    QStringList m_errors;
};

// The fields as the form view takes them: key, label, initial, required,
// obscure, helpText (or null).
QVariantList formFieldsToVariant(const QList<FormFieldSpec> &specs);
