/*
 * Labels the old score and turns the typed text into `accepted` or an error.
 */
#include "correction_dialog_state.h"

QString CorrectionDialogState::before() const {
    return QStringLiteral("Bisher: ") + QString::number(m_score) +
           (m_bust ? QStringLiteral(" (überworfen)") : QString());
}

bool CorrectionDialogState::submit() {
    bool ok = false;
    // Empty text leaves ok false and is refused like 181.
    const int n = m_text.trimmed().toInt(&ok, 10);
    if (ok && n >= 0 && n <= 180) {
        emit accepted(n);
        return true;
    }
    m_error = QStringLiteral("Punktzahl von 0 bis 180");
    emit changed();
    return false;
}
