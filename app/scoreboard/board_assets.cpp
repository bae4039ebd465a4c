#include "board_assets.h"

namespace {
QString &assetDir() {
    static QString dir;
    return dir;
}
} // namespace

void BoardAssets::setDir(const QString &dir) { assetDir() = dir; }
QString BoardAssets::dir() { return assetDir(); }

QUrl BoardAssets::url(const QString &assetPath) {
    if (assetDir().isEmpty()) return {};
    // The asset folder holds what the project keeps below "assets/".
    QString relative = assetPath;
    if (relative.startsWith(QLatin1String("assets/"))) relative.remove(0, 7);
    return QUrl::fromLocalFile(assetDir() + QLatin1Char('/') + relative);
}
