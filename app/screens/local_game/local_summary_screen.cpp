#include "local_summary_screen.h"

#include "local_summary_screen_state.h"

QVariantMap LocalSummaryScreen::pageProperties(LocalSummaryScreenState *state) {
    return {{QStringLiteral("state"), QVariant::fromValue(state)}};
}
