/*
 * Wraps a summary in the page's `summary` property, pushes the page and returns its answer to the
 * caller.
 */
#include "local_summary_screen.h"

#include "ui/interaction.h"

QVariantMap LocalSummaryScreen::pageProperties(LocalSummary summary) {
    return {{QStringLiteral("summary"), QVariant::fromValue(std::move(summary))}};
}

QCoro::Task<QString> LocalSummaryScreen::open(Interaction &ui, LocalSummary summary) {
    return ui.push(page(), pageProperties(std::move(summary)));
}
