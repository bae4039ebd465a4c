#include "ui.h"

#include "dialogs.h"

#include "core/app_paths.h"
#include "core/hotkeys.h"

qreal Ui::scorerToolbarHeight(qreal width, qreal height) {
    return ::scorerToolbarHeight(QSizeF(width, height)).value_or(0.0);
}

QColor Ui::restColor(const QString &mark, const QColor &base, bool won) {
    const RestMark m = mark == QLatin1String("finish")  ? RestMark::Finish
                       : mark == QLatin1String("bogey") ? RestMark::Bogey
                                                        : RestMark::None;
    return ::restColor(m, base, won);
}

QString Ui::withHint(const QString &label, const QString &key) {
    if (!isDesktopPlatform()) return label;
    return label + QStringLiteral(" (") + key + QLatin1Char(')');
}

void Ui::takeKeys(QQuickItem *item) {
    if (item && openDialogCount() == 0) item->forceActiveFocus();
}

bool Ui::isEnter(int key, int modifiers) {
    const auto id = keyIdFromQt(key, Qt::KeyboardModifiers(modifiers));
    return id && (*id == Keys::enter || *id == Keys::numpadEnter);
}

QString Ui::statusLabel(const QString &status) {
    if (status == QLatin1String("live")) return QStringLiteral("LIVE");
    if (status == QLatin1String("finished")) return QStringLiteral("beendet");
    if (status == QLatin1String("pending")) return QStringLiteral("offen");
    return QStringLiteral("geplant");
}
