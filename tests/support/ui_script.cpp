/*
 * Records each page and dialog before looking up its answer, so the log keeps the order of asking.
 * A held answer gives the request an id and suspends its coroutine. finishPage() or finishDialog()
 * then stores a result under the newest id and emits a signal; the waiter that owns the id takes
 * the result, the others wait on.
 */
#include "ui_script.h"

#include <QPointer>
#include <qcoro/qcorosignal.h>

// The answer of a page that stays open.
struct UiScriptHeldPage {};
Q_DECLARE_METATYPE(UiScriptHeldPage)

namespace {

// Goes by the type alone, so an invalid QVariant is not held.
bool isHeld(const QVariant &v) { return v.metaType() == QMetaType::fromType<UiScriptHeldPage>(); }

QString dialogLine(const QString &file, const QVariantMap &properties) {
    for (const char *key : {"title", "text"}) {
        const QString text = properties.value(QLatin1String(key)).toString();
        if (!text.isEmpty()) return QStringLiteral("dialog ") + file + QStringLiteral(": ") + text;
    }
    return QStringLiteral("dialog ") + file;
}

} // namespace

QVariant UiScript::held() { return QVariant::fromValue(UiScriptHeldPage{}); }

// A set `answer` leaves the list untouched. The invalid QVariant of an empty list becomes "" in
// page() and nullopt in showDialog().
QVariant UiScript::next(const Asked &asked) {
    if (answer) return answer(asked);
    return answers.isEmpty() ? QVariant() : answers.takeFirst();
}

UiScript::Asked UiScript::lastPage(const QString &file) const {
    // Newest first; a "replace" counts as a page.
    for (auto it = asked.crbegin(); it != asked.crend(); ++it)
        if (it->kind != QLatin1String("dialog") && (file.isEmpty() || it->file == file)) return *it;
    return {};
}

QStringList UiScript::toasts() const {
    QStringList out;
    for (const QString &line : log)
        if (line.startsWith(QLatin1String("toast ")) || line.startsWith(QLatin1String("error "))) out << line;
    return out;
}

void UiScript::finishPage(const QString &result) {
    if (m_held.isEmpty()) return;
    // Moved before the signal, so a woken waiter finds its result and isCurrent() no longer counts
    // this page. With ids 1 and 2 held, finishPage("undo") stores {2, "undo"}; the waiter with id
    // 1 finds nothing and waits again.
    m_finished.append({m_held.takeLast(), result});
    emit pageFinished();
}

void UiScript::finishDialog(const QVariant &answer) {
    if (m_heldDialogs.isEmpty()) return;
    m_dialogAnswers.append({m_heldDialogs.takeLast(), answer});
    emit dialogFinished();
}

QCoro::Task<QString> UiScript::page(QString kind, QString file, QVariantMap properties) {
    asked.append({kind, file, properties});
    log << kind + QLatin1Char(' ') + file;
    const QVariant answer = next(asked.last());
    if (!isHeld(answer)) co_return answer.toString();
    const int id = ++m_nextId;
    m_held.append(id);
    // The script may be destroyed during the wait; after that no member may be touched.
    QPointer<UiScript> self(this);
    for (;;) {
        co_await qCoro(this, &UiScript::pageFinished);
        if (!self) co_return QString();
        for (qsizetype i = 0; i < m_finished.size(); ++i)
            if (m_finished[i].id == id) co_return m_finished.takeAt(i).result;
    }
}

QCoro::Task<QString> UiScript::push(QString file, QVariantMap properties) {
    return page(QStringLiteral("page"), std::move(file), std::move(properties));
}

QCoro::Task<QString> UiScript::replace(QString file, QVariantMap properties) {
    return page(QStringLiteral("replace"), std::move(file), std::move(properties));
}

// Only logs: a held page stays open until finishPage().
void UiScript::close(const QString &result) {
    log << (result.isEmpty() ? QStringLiteral("close") : QStringLiteral("close ") + result);
}

void UiScript::closeAbove() { log << QStringLiteral("closeAbove"); }

void UiScript::closeAll() { log << QStringLiteral("closeAll"); }

QCoro::Task<std::optional<QVariant>> UiScript::showDialog(QString file, QVariantMap properties) {
    asked.append({QStringLiteral("dialog"), file, properties});
    log << dialogLine(file, properties);
    QVariant answer = next(asked.last());
    if (isHeld(answer)) {
        const int id = ++m_nextId;
        m_heldDialogs.append(id);
        QPointer<UiScript> self(this);
        for (bool open = true; open;) {
            co_await qCoro(this, &UiScript::dialogFinished);
            if (!self) co_return std::nullopt;
            for (qsizetype i = 0; i < m_dialogAnswers.size() && open; ++i)
                if (m_dialogAnswers[i].first == id) {
                    answer = m_dialogAnswers.takeAt(i).second;
                    // Ends both loops, since takeAt() has shifted the list.
                    open = false;
                }
        }
    }
    // Validity decides, not truth: finishDialog(false) returns false, finishDialog() returns
    // nullopt.
    if (!answer.isValid()) co_return std::nullopt;
    co_return answer;
}

void UiScript::toast(const QString &text, bool error) {
    log << (error ? QStringLiteral("error ") : QStringLiteral("toast ")) + text;
}
