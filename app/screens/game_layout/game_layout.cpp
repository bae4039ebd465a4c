/*
 * Drops a result line's first part; without a separator nothing is left.
 */
#include "game_layout.h"

#include <QStringList>

QString GameLayout::resultTail(const QString &result) {
    const QString sep = QStringLiteral(" · ");
    QStringList parts = result.split(sep);
    parts.removeFirst();
    return parts.join(sep);
}
