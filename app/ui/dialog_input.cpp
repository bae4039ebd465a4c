/*
 * Compares a dialog's text fields and its `input` with what they held when it began to show.
 * aboutToShow takes the snapshot and walks the item tree for fields; later focus changes in the
 * window add fields made since. Text and input changes end in update(), which signals only when
 * the result flips.
 */
#include "dialog_input.h"

#include <QJSValue>
#include <algorithm>
#include <QQuickItem>
#include <QQuickWindow>

namespace {

bool isTextField(const QQuickItem *item) {
    return (item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit")) && !item->property("readOnly").toBool();
}

// A list picked in QML may arrive wrapped in a QJSValue; unwrapped, it compares by content.
QVariant plain(const QVariant &value) {
    return value.canConvert<QJSValue>() ? value.value<QJSValue>().toVariant() : value;
}

} // namespace

void DialogInput::setDialog(QObject *dialog) {
    if (dialog == m_dialog) return;
    if (m_dialog) disconnect(m_dialog, nullptr, this, nullptr);
    m_dialog = dialog;
    if (dialog) connect(dialog, SIGNAL(aboutToShow()), this, SLOT(opening()));
    emit dialogChanged();
}

void DialogInput::setInput(const QVariant &input) {
    const QVariant value = plain(input);
    // QVariant equality converts between number types, so 1 equals 1.0; the type is compared too.
    if (value == m_input && value.metaType() == m_input.metaType()) return;
    m_input = value;
    emit inputChanged();
    update();
}

QQuickItem *DialogInput::frame() const {
    if (!m_dialog) return nullptr;
    // The popup's own item holds its content, header and footer.
    const auto *content = m_dialog->property("contentItem").value<QQuickItem *>();
    return content ? content->parentItem() : nullptr;
}

void DialogInput::opening() {
    m_open = true;
    m_startInput = m_input;
    m_fields.clear();
    QQuickItem *item = frame();
    if (item) {
        watch(item);
        watchWindow(item->window());
    }
    update();
}

void DialogInput::watch(QQuickItem *item) {
    if (isTextField(item)) {
        // A field can get the focus many times: its first start must stay, or typed text would
        // count as unchanged.
        const bool known = std::any_of(m_fields.cbegin(), m_fields.cend(), [item](const Field &f) { return f.item == item; });
        if (!known) {
            m_fields.append({item, item->property("text").toString()});
            connect(item, SIGNAL(textChanged()), this, SLOT(update()));
        }
    }
    const QList<QQuickItem *> children = item->childItems();
    for (QQuickItem *child : children) watch(child);
}

void DialogInput::watchWindow(QQuickWindow *window) {
    if (window == m_window) return;
    if (m_window) disconnect(m_window, &QQuickWindow::activeFocusItemChanged, this, &DialogInput::focusMoved);
    m_window = window;
    if (window) connect(window, &QQuickWindow::activeFocusItemChanged, this, &DialogInput::focusMoved);
}

// A field made after the opening (a row added, a part loaded) can only be
// typed into once it has the keys: what it holds then is its start.
void DialogInput::focusMoved() {
    QQuickItem *item = m_window ? m_window->activeFocusItem() : nullptr;
    QQuickItem *own = frame();
    if (m_open && item && own && own->isAncestorOf(item)) watch(item);
}

void DialogInput::update() {
    // Typing a letter and deleting it gives false again, as only the present values count. Fields
    // destroyed since the opening are skipped.
    bool now = m_open && m_input != m_startInput;
    for (const Field &f : std::as_const(m_fields))
        if (!now && f.item && f.item->property("text").toString() != f.start) now = true;
    if (now == m_changed) return;
    m_changed = now;
    emit changedChanged();
}
