#pragma once
// The settings of this device, with the values a fresh store starts with.
// The Session holds them; views without a Session show these defaults.

#include "core/app_paths.h"

#include <QString>

struct DeviceSettings {
    bool showCheckout = false;
    bool caller = true;
    // The number pad by default on tablets; the keyboard layout on a desktop.
    bool showPad = !isDesktopPlatform();
    bool minusUndo = true;
    QString palette = QStringLiteral("blue");
    QString inputMode = QStringLiteral("total");
    QString botSpeed = QStringLiteral("normal");
    QString quickMode = QStringLiteral("20");

    // The pause between a bot's darts, in milliseconds: "fast", "slow", else normal.
    static int botDartDelay(const QString &speed) {
        if (speed == QLatin1String("fast")) return 350;
        if (speed == QLatin1String("slow")) return 1400;
        return 800;
    }
};
