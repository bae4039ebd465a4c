#include "dialogs.h"

#include "form_dialog_state.h"
#include "key_hold.h"
#include "layout_rules.h"

#include <QGuiApplication>
#include <QJSValue>
#include <QStyleHints>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QQuickWindow>
#include <QWheelEvent>
#include <algorithm>
#include <qcoro/qcorosignal.h>

namespace {

// Waits for a dialog view: its `answered(var)` signal, then its closing.
// From the moment it starts to close, the keys typed on wait for the page
// under it, which hears them only once the focus is back there.
class DialogWait : public QObject {
    Q_OBJECT
public:
    explicit DialogWait(QQuickWindow *window) : window(window) { KeyHold::dialogTakesKeys(window, true); }
    std::optional<QVariant> answer;
    bool finished = false;
    QPointer<QQuickWindow> window;
    bool takesKeys = true;
    KeyHold closing;

    void stopTakingKeys() {
        if (!takesKeys) return;
        takesKeys = false;
        KeyHold::dialogTakesKeys(window, false);
    }
public Q_SLOTS:
    void onAnswered(const QVariant &value) {
        if (!answer) answer = value.canConvert<QJSValue>() ? value.value<QJSValue>().toVariant() : value;
    }
    void onClosing() {
        if (!takesKeys) return;
        closing = KeyHold(window, this);
        stopTakingKeys();
    }
    void onClosed() { finish(); }
    void finish() {
        if (finished) return;
        finished = true;
        emit done();
    }
Q_SIGNALS:
    void done();
};

int s_openDialogs = 0;
QList<QPointer<QObject>> s_shownDialogs; // the dialog views open now

QUrl moduleUrl(const QString &file) { return QUrl(QStringLiteral("qrc:/Quillon/") + file); }

QVariantMap withParent(QVariantMap properties, QQuickItem *parent) {
    properties.insert(QStringLiteral("parent"), QVariant::fromValue(parent));
    return properties;
}

QQuickItem *dialogParent(QQuickWindow *window) {
    if (auto *view = qobject_cast<QQuickView *>(window); view && view->rootObject()) return view->rootObject();
    return window->contentItem();
}

// A closing popup hands the keys to the window's content item, where no page
// hears them: they go back to the item that held them when the dialog opened,
// unless something else (a page pushed meanwhile, the next dialog) took them.
void restoreFocus(QQuickWindow *window, QQuickItem *held) {
    if (!window || !held || held->window() != window || !held->isVisible() || !held->isEnabled()) return;
    QQuickItem *now = window->activeFocusItem();
    const auto *view = qobject_cast<QQuickView *>(window);
    const bool nowhere = !now || now == window->contentItem() || (view && now == view->rootObject());
    if (nowhere) held->forceActiveFocus(Qt::PopupFocusReason);
}

// The popups of the window's overlay, the one drawn on top first.
QList<QQuickItem *> popupItemsTopFirst(QQuickWindow *window) {
    QList<QQuickItem *> items;
    for (QQuickItem *child : window->contentItem()->childItems()) {
        if (!child->inherits("QQuickOverlay")) continue;
        items = child->childItems();
        break;
    }
    // Drawn in the order of their z, equal ones in the order of the children.
    std::stable_sort(items.begin(), items.end(), [](QQuickItem *a, QQuickItem *b) { return a->z() < b->z(); });
    std::reverse(items.begin(), items.end());
    items.removeIf([](QQuickItem *item) {
        const QObject *popup = item->parent(); // a popup's item belongs to it; a dimmer to nobody
        return !item->isVisible() || !popup || !popup->inherits("QQuickPopup");
    });
    return items;
}

// Whether the wheel at this point turns over a popup that has a modal popup
// under it (a dialog opened from a dialog).
bool overPopupAboveModal(QQuickWindow *window, QPointF scenePos) {
    bool onPopup = false; // the point lies on a popup passed on the way down
    for (QQuickItem *item : popupItemsTopFirst(window)) {
        const bool modal = item->parent()->property("modal").toBool();
        if (onPopup) {
            if (modal) return true;
        } else if (item->contains(item->mapFromScene(scenePos))) {
            onPopup = true;
        } else if (modal) {
            return false; // a modal popup above the point holds the wheel
        }
    }
    return false;
}

// Qt 6.4's overlay eats every wheel over a popup that has a modal popup
// anywhere under it: it asks each open popup, not only the ones above the
// popup under the pointer. So a list in a dialog opened from a dialog could
// not be scrolled. This filter, in front of the overlay's, hands such a wheel
// to the window's own delivery; the popup on top takes every wheel that its
// content leaves, so nothing under it moves.
class StackedPopupWheel : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() != QEvent::Wheel) return false;
        auto *window = qobject_cast<QQuickWindow *>(watched);
        if (!window || !overPopupAboveModal(window, static_cast<QWheelEvent *>(event)->scenePosition())) return false;
        // Straight to the window's event(), past the filters behind this one.
        static_cast<QObject *>(window)->event(event);
        return true;
    }
};

// A filter runs before those installed earlier: installed again with every
// dialog, it stays in front of the overlay's, which comes with the first popup.
void passWheelsToStackedPopups(QQuickWindow *window) {
    auto *filter = window->findChild<StackedPopupWheel *>(QString(), Qt::FindDirectChildrenOnly);
    if (!filter) filter = new StackedPopupWheel(window);
    window->installEventFilter(filter);
}

// Whether a point of the window lies on one of its popups that shows (a
// dialog, the title bar above them).
bool onPopup(QQuickWindow *window, QPointF scenePos) {
    const QList<QQuickItem *> items = popupItemsTopFirst(window);
    return std::any_of(items.begin(), items.end(), [scenePos](QQuickItem *item) {
        return item->contains(item->mapFromScene(scenePos));
    });
}

// One per window: the window's last press, so that a dialog which opens from
// the first tap of a double tap does not take the second one, landing beside
// it, as a tap beside it (that would close it at once: the dialog only
// flashes). Such a press, with what follows of it up to its release, goes
// nowhere; the dialog stays open. The time is the events' own, against the
// system's double-click time, as the platform tells a double click.
class DoubleTapGuard : public QObject {
    Q_OBJECT
public:
    explicit DoubleTapGuard(QQuickWindow *window) : QObject(window), m_window(window) { window->installEventFilter(this); }

    static DoubleTapGuard *of(QQuickWindow *window) {
        if (auto *guard = window->findChild<DoubleTapGuard *>(QString(), Qt::FindDirectChildrenOnly)) return guard;
        return new DoubleTapGuard(window);
    }

    // A dialog opens now: a press beside it within a double tap of the last
    // press is that tap's second.
    void opening(QObject *dialog) {
        if (m_pressed) m_guarded.append({dialog, m_pressAt});
        m_window->installEventFilter(this); // in front of the overlay's
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (watched != m_window) return false;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::TouchBegin: {
            auto *press = static_cast<QPointerEvent *>(event);
            if (secondTapBeside(press)) {
                m_holding = true;
                event->setAccepted(true); // a touch held off makes no mouse press either
                return true;
            }
            m_pressed = true;
            m_pressAt = press->timestamp();
            return false;
        }
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::TouchUpdate: return m_holding;
        case QEvent::MouseButtonRelease:
        case QEvent::TouchEnd:
        case QEvent::TouchCancel:
            if (!m_holding) return false;
            m_holding = false;
            return true;
        default: return false;
        }
    }

private:
    bool secondTapBeside(QPointerEvent *press) {
        const quint64 at = press->timestamp();
        const quint64 doubleTap = quint64(std::max(0, QGuiApplication::styleHints()->mouseDoubleClickInterval()));
        m_guarded.removeIf([at, doubleTap](const Guarded &g) {
            return !g.dialog || !g.dialog->property("visible").toBool() || at >= g.firstPress + doubleTap;
        });
        if (m_guarded.isEmpty() || press->pointCount() == 0) return false;
        const bool inTime = std::any_of(m_guarded.cbegin(), m_guarded.cend(), [at](const Guarded &g) { return at >= g.firstPress; });
        return inTime && !onPopup(m_window, press->point(0).scenePosition());
    }

    struct Guarded {
        QPointer<QObject> dialog;
        quint64 firstPress;
    };
    QPointer<QQuickWindow> m_window;
    bool m_pressed = false;
    quint64 m_pressAt = 0;
    bool m_holding = false;
    QList<Guarded> m_guarded;
};

} // namespace

QCoro::Task<std::optional<QVariant>> openDialog(const QObject *context, QString file,
                                                QVariantMap properties) {
    QQuickWindow *window = windowOf(context);
    if (!window) co_return std::nullopt;
    QQuickItem *parent = dialogParent(window);
    QQmlEngine *engine = qmlEngine(parent);
    if (!engine && context) engine = qmlEngine(context);
    if (!engine) co_return std::nullopt;

    QQmlComponent component(engine, moduleUrl(file));
    // A view that does not load is reported, never created (that would crash).
    if (component.isError()) {
        for (const QQmlError &e : component.errors()) qWarning().noquote() << e.toString();
        co_return std::nullopt;
    }
    const QVariantMap initial = withParent(properties, parent);
    QObject *dialog = component.createWithInitialProperties(initial, qmlContext(parent));
    if (!dialog) {
        for (const QQmlError &e : component.errors()) qWarning().noquote() << e.toString();
        co_return std::nullopt;
    }
    QJSEngine::setObjectOwnership(dialog, QJSEngine::CppOwnership);
    QPointer<QObject> guard(dialog);
    const QPointer<QQuickWindow> shownIn(window);
    const QPointer<QQuickItem> focused(window->activeFocusItem());
    // Open, it has the focus: keys still waiting from before are its own
    // (they are sent on at the next turn of the event loop).
    auto *wait = new DialogWait(window);
    QObject::connect(dialog, SIGNAL(answered(QVariant)), wait, SLOT(onAnswered(QVariant)));
    QObject::connect(dialog, SIGNAL(aboutToHide()), wait, SLOT(onClosing()));
    QObject::connect(dialog, SIGNAL(closed()), wait, SLOT(onClosed()));
    QObject::connect(dialog, &QObject::destroyed, wait, &DialogWait::finish);
    DoubleTapGuard::of(window)->opening(dialog);
    QMetaObject::invokeMethod(dialog, "open");
    passWheelsToStackedPopups(window);
    ++s_openDialogs;
    s_shownDialogs.append(guard);
    if (!wait->finished) co_await qCoro(wait, &DialogWait::done);
    --s_openDialogs;
    s_shownDialogs.removeAll(guard);
    restoreFocus(shownIn, focused);
    wait->stopTakingKeys();
    // Now the keys typed since the answer may go on, to whoever has the focus.
    wait->closing.release();
    std::optional<QVariant> answer = wait->answer;
    wait->deleteLater();
    if (guard) guard->deleteLater();
    co_return answer;
}

int openDialogCount() { return s_openDialogs; }

void watchTapsForDialogs(QQuickWindow *window) {
    if (window) DoubleTapGuard::of(window);
}

void closeOpenDialogs() {
    const QList<QPointer<QObject>> open = s_shownDialogs;
    for (const QPointer<QObject> &dialog : open)
        if (dialog) QMetaObject::invokeMethod(dialog, "close");
}

namespace {

// The answers read off a dialog; plain functions build the dialogs' properties.
QCoro::Task<bool> yes(QCoro::Task<std::optional<QVariant>> dialog) {
    const auto answer = co_await std::move(dialog);
    co_return answer && answer->toBool();
}

QCoro::Task<std::optional<int>> number(QCoro::Task<std::optional<QVariant>> dialog, int below) {
    const auto answer = co_await std::move(dialog);
    if (!answer || !answer->isValid() || answer->isNull()) co_return std::nullopt;
    bool ok = false;
    const int n = answer->toInt(&ok);
    if (!ok || n < 0 || n >= below) co_return std::nullopt;
    co_return n;
}

QVariantMap confirmProperties(const QString &title, const QString &text, const QString &cancel,
                              const QString &confirm) {
    return {{QStringLiteral("title"), title},
            {QStringLiteral("text"), text},
            {QStringLiteral("cancelText"), cancel},
            {QStringLiteral("confirmText"), confirm}};
}

} // namespace

DialogOpener dialogOpener(const QObject *context) {
    QPointer<const QObject> guard(context);
    return [guard](QString file, QVariantMap properties) { return openDialog(guard, std::move(file), std::move(properties)); };
}

QCoro::Task<bool> confirmDialog(const DialogOpener &open, const QString &title, const QString &text,
                                const QString &confirm) {
    return yes(open(QStringLiteral("ConfirmDialog.qml"), confirmProperties(title, text, QStringLiteral("Abbrechen"), confirm)));
}

QCoro::Task<bool> confirmLeaveGame(const DialogOpener &open) {
    return yes(open(QStringLiteral("ConfirmDialog.qml"),
                    confirmProperties(QStringLiteral("Spiel beenden?"),
                                      QStringLiteral("Willst du das Spiel wirklich beenden? Der Spielstand geht verloren."),
                                      QStringLiteral("Weiterspielen"), QStringLiteral("Beenden"))));
}

QCoro::Task<bool> confirmKeyDialog(const DialogOpener &open, const QString &title, const QString &text) {
    return yes(open(QStringLiteral("ConfirmKeyDialog.qml"), {{QStringLiteral("title"), title}, {QStringLiteral("text"), text}}));
}

QCoro::Task<std::optional<int>> askCorrection(const DialogOpener &open, bool bust, int score) {
    return number(open(QStringLiteral("CorrectionDialog.qml"), {{QStringLiteral("bust"), bust}, {QStringLiteral("score"), score}}),
                  181);
}

QCoro::Task<std::optional<int>> askBullWinner(const DialogOpener &open, const QStringList &names) {
    return number(open(QStringLiteral("BullWinnerDialog.qml"),
                       {{QStringLiteral("names"), names}, {QStringLiteral("cancelLabel"), QStringLiteral("Später")}}),
                  int(names.size()));
}

QCoro::Task<bool> confirmDialog(const QObject *context, const QString &title, const QString &text,
                                const QString &confirm) {
    return confirmDialog(dialogOpener(context), title, text, confirm);
}

QCoro::Task<bool> confirmLeaveGame(const QObject *context) { return confirmLeaveGame(dialogOpener(context)); }

QCoro::Task<bool> confirmKeyDialog(const QObject *context, const QString &title, const QString &text) {
    return confirmKeyDialog(dialogOpener(context), title, text);
}

QCoro::Task<std::optional<int>> askCorrection(const QObject *context, bool bust, int score) {
    return askCorrection(dialogOpener(context), bust, score);
}

QCoro::Task<std::optional<int>> askBullWinner(const QObject *context, const QStringList &names) {
    return askBullWinner(dialogOpener(context), names);
}

namespace {

QCoro::Task<std::optional<QMap<QString, QString>>> formAnswer(QCoro::Task<std::optional<QVariant>> dialog) {
    const auto answer = co_await std::move(dialog);
    if (!answer || answer->typeId() != QMetaType::QVariantMap) co_return std::nullopt;
    QMap<QString, QString> values;
    const QVariantMap map = answer->toMap();
    for (auto it = map.begin(); it != map.end(); ++it) values.insert(it.key(), it.value().toString());
    co_return values;
}

} // namespace

QCoro::Task<std::optional<QMap<QString, QString>>> formDialog(const DialogOpener &open,
                                                              const QList<FormFieldSpec> &fields,
                                                              const QString &title) {
    return formAnswer(open(QStringLiteral("FormDialog.qml"),
                           {{QStringLiteral("title"), title}, {QStringLiteral("fields"), formFieldsToVariant(fields)}}));
}

QCoro::Task<std::optional<QMap<QString, QString>>> formDialog(const QObject *context,
                                                              const QList<FormFieldSpec> &fields,
                                                              const QString &title) {
    return formDialog(dialogOpener(context), fields, title);
}

#include "dialogs.moc"
