/*
 * Shortens a result line by its first part: "A · B" becomes "B".
 */
#include "scorer_frame.h"

#include <QStringList>

QString ScorerFrame::resultTail(const QString &result) {
    const QString sep = QStringLiteral(" · ");
    QStringList parts = result.split(sep);
    parts.removeFirst();
    return parts.join(sep);
}
