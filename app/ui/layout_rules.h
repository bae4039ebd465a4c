#pragma once
// When pages switch to their compact arrangements, the scorer sizes, rest
// colours and the wordmark. Sizes in logical pixels.

#include "rules/x01.h"

#include <QColor>
#include <QSizeF>
#include <QString>
#include <optional>

class QObject;
class QQuickWindow;

bool setupFlat(QSizeF window);
bool flatLandscape(QSizeF window);
// 44 in a flat window, else none: the standard top bar.
std::optional<qreal> scorerToolbarHeight(QSizeF window);
qreal portraitPadHeight(QSizeF constraints);
qreal scorerPadWidth(QSizeF constraints);
QColor restColor(RestMark mark, const QColor &base, bool won);
QString wordmarkAsset(bool darkTheme);

// The size of the app's view in which a context item is shown.
QSizeF windowSize(const QObject *context);
bool setupFlat(const QObject *context);
bool flatLandscape(const QObject *context);

// The window in which a context item (or the state object of a view) is shown.
QQuickWindow *windowOf(const QObject *context);
