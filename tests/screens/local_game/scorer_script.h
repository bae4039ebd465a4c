#pragma once
// The local scorer's dialogs and pages answered in order: darts, yes (1) or
// no (0) and corrected scores from a list of numbers (-1: dismissed, `hold`:
// open until ui.finishDialog), the summary page with a result text; and what
// the scorer asked, read back.

#include "support/ui_script.h"

#include "rules/local_game.h"
#include "screens/local_game/local_summary_screen.h"

#include <functional>

struct ScorerScript {
    static constexpr int hold = -2;
    UiScript ui;
    QList<int> answers;
    QString summaryResult = QStringLiteral("done");
    // The darts of a checkout when no answer is left (-1: dismissed).
    int noDarts = -1;
    // The games of the summaries opened.
    QList<LocalGame> summaries;
    // Called as the summary's page opens, with what it was opened with (a page would publish its board).
    std::function<void(const LocalSummary &)> onSummary;

    ScorerScript() {
        ui.answer = [this](const UiScript::Asked &a) -> QVariant {
            if (a.kind == QLatin1String("dialog")) {
                const bool darts = a.file == QLatin1String("CheckoutDartsDialog.qml");
                const int n = !answers.isEmpty() ? answers.takeFirst() : darts ? noDarts : -1;
                return n == hold ? UiScript::held() : n < 0 ? QVariant() : QVariant(n);
            }
            const LocalSummary summary = a.properties.value(QStringLiteral("summary")).value<LocalSummary>();
            if (summary.game) summaries << *summary.game;
            if (onSummary) onSummary(summary);
            return summaryResult;
        };
    }

    // In short: "darts ab 2", "<title> | <text>" of a key's question, the
    // title of a confirmation, "Korrektur 60" (" Bust" for a bust).
    QStringList asked() const {
        QStringList out;
        for (const UiScript::Asked &a : ui.asked) {
            const QVariantMap &p = a.properties;
            if (a.file == QLatin1String("CheckoutDartsDialog.qml"))
                out << QStringLiteral("darts ab ") + p.value(QStringLiteral("minimum")).toString();
            else if (a.file == QLatin1String("ConfirmKeyDialog.qml"))
                out << p.value(QStringLiteral("title")).toString() + QStringLiteral(" | ") + p.value(QStringLiteral("text")).toString();
            else if (a.file == QLatin1String("ConfirmDialog.qml"))
                out << p.value(QStringLiteral("title")).toString();
            else if (a.file == QLatin1String("CorrectionDialog.qml"))
                out << QStringLiteral("Korrektur ") + p.value(QStringLiteral("score")).toString() +
                           (p.value(QStringLiteral("bust")).toBool() ? QStringLiteral(" Bust") : QString());
        }
        return out;
    }

    // The results the scorer closed its page with.
    QStringList closed() const {
        QStringList out;
        for (const QString &line : ui.log)
            if (line == QLatin1String("close") || line.startsWith(QLatin1String("close "))) out << line.mid(6);
        return out;
    }

    // The newest error toast, "" for none.
    QString lastError() const {
        for (auto it = ui.log.crbegin(); it != ui.log.crend(); ++it)
            if (it->startsWith(QLatin1String("error "))) return it->mid(6);
        return {};
    }
};
