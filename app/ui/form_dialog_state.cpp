/*
 * Keeps the state of a generic input form: the field specs in order, the current texts by key and
 * one error slot per field. setFields() turns values from QML into specs and hands them to
 * setSpecs(), which replaces all three and then signals. Texts are read and written by field
 * index, which is mapped to the key here, so fields with the same key share one text. submit()
 * checks the texts, fills the errors and, when nothing is missing, emits the cleaned values.
 */
#include "form_dialog_state.h"

#include <QJSValue>

QVariantList formFieldsToVariant(const QList<FormFieldSpec> &specs) {
    QVariantList out;
    for (const FormFieldSpec &s : specs)
        out.append(QVariantMap{{QStringLiteral("key"), s.key},
                               {QStringLiteral("label"), s.label},
                               {QStringLiteral("initial"), s.initial},
                               {QStringLiteral("required"), s.required},
                               {QStringLiteral("obscure"), s.obscure},
                               {QStringLiteral("helpText"), s.helpText ? QVariant(*s.helpText) : QVariant()},
                               {QStringLiteral("trim"), s.trim}});
    return out;
}

void FormDialogState::setSpecs(const QList<FormFieldSpec> &specs) {
    m_specs = specs;
    m_texts.clear();
    // One text per key: a later field with the same key takes the key over.
    for (const FormFieldSpec &s : specs) m_texts.insert(s.key, s.initial);
    // One slot per spec, repeated keys included, because submit() writes the errors by field
    // index.
    m_errors = QStringList(specs.size(), QString());
    emit fieldsChanged();
    emit textsChanged();
    emit errorsChanged();
}

QVariantList FormDialogState::fields() const { return formFieldsToVariant(m_specs); }

void FormDialogState::setFields(const QVariantList &fields) {
    QList<FormFieldSpec> specs;
    for (const QVariant &v : fields) {
        // An object out of a JavaScript array can arrive wrapped in a QJSValue, which has to be
        // unwrapped before it converts to a map.
        const QVariantMap m = v.canConvert<QJSValue>() ? v.value<QJSValue>().toVariant().toMap() : v.toMap();
        FormFieldSpec s;
        s.key = m.value(QStringLiteral("key")).toString();
        s.label = m.value(QStringLiteral("label")).toString();
        s.initial = m.value(QStringLiteral("initial")).toString();
        s.required = m.value(QStringLiteral("required")).toBool();
        s.obscure = m.value(QStringLiteral("obscure")).toBool();
        const QVariant help = m.value(QStringLiteral("helpText"));
        if (help.isValid() && !help.isNull()) s.helpText = help.toString();
        // A field without a trim entry is trimmed, while a missing required or obscure counts as
        // false.
        s.trim = m.value(QStringLiteral("trim"), true).toBool();
        specs.append(s);
    }
    setSpecs(specs);
}

QVariantList FormDialogState::errors() const {
    QVariantList out;
    for (const QString &e : m_errors) out.append(e);
    return out;
}

QString FormDialogState::text(int index) const {
    if (index < 0 || index >= m_specs.size()) return {};
    return m_texts.value(m_specs[index].key);
}

void FormDialogState::setText(int index, const QString &text) {
    if (index < 0 || index >= m_specs.size()) return;
    m_texts.insert(m_specs[index].key, text);
    emit textsChanged();
}

bool FormDialogState::submit() {
    bool ok = true;
    for (int i = 0; i < m_specs.size(); ++i) {
        // Trimmed here even for a field with trim off, so three spaces do not satisfy a required
        // one. The loop runs on after a failure, so each field gets its own error.
        const bool blank = m_texts.value(m_specs[i].key).trimmed().isEmpty();
        m_errors[i] = m_specs[i].required && blank ? QStringLiteral("Pflichtfeld") : QString();
        ok = ok && m_errors[i].isEmpty();
    }
    emit errorsChanged();
    if (!ok) return false;
    QVariantMap out;
    const auto v = values();
    for (auto it = v.begin(); it != v.end(); ++it) out.insert(it.key(), it.value());
    emit accepted(out);
    return true;
}

QMap<QString, QString> FormDialogState::values() const {
    QMap<QString, QString> out;
    QMap<QString, bool> trim;
    // For a repeated key the last spec's flag wins, just as its initial text does in setSpecs().
    for (const FormFieldSpec &s : m_specs) trim.insert(s.key, s.trim);
    for (auto it = m_texts.begin(); it != m_texts.end(); ++it)
        out.insert(it.key(), trim.value(it.key(), true) ? it.value().trimmed() : it.value());
    return out;
}
