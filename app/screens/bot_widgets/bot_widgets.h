#pragma once
// Picking a computer opponent for the local setup, and the texts of its tile
// there: `pickBotLevel` opens the dialog "Gegen den Computer" (BotLevelDialog.qml),
// `BotWidgets` gives the views the levels (BotTile.qml shows one).

#include "rules/bot.h"

#include "ui/dialogs.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>
#include <qcoro/qcorotask.h>

// The chosen level, or none when the dialog was dismissed (a tap outside, Esc, back).
QCoro::Task<std::optional<BotLevel>> pickBotLevel(DialogOpener open);

class BotWidgets : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit BotWidgets(QObject *parent = nullptr) : QObject(parent) {}

    // Every level, weakest first: {"id", "persona", "league", "avg"}.
    Q_INVOKABLE static QVariantList levels();
    Q_INVOKABLE static QString persona(const QString &levelId);
    // "Computer · <league> · Ø <from>–<to>"
    Q_INVOKABLE static QString tileSubtitle(const QString &levelId);
};
