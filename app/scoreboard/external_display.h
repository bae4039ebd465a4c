#pragma once
// The process-wide record of what the scoreboard shows: the board a screen
// shows (with its owner), the idle boards of waiting screens (newest wins),
// and the palette. Every change that alters the board JSON hands the new
// text to the display transport, once per distinct text.

#include "board_state.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

class QQmlEngine;
class QJSEngine;

// The C++ side is all static. The one QML instance only lets the root view
// bind the palette: `Binding { target: ExternalDisplay; property: "palette"; … }`.
class ExternalDisplay : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString palette READ paletteName WRITE setPaletteName NOTIFY paletteChanged)
public:
    // Owners are compared by identity: a screen state, or null for "no owner".
    using Owner = const void *;
    // Takes the board JSON, or none when nothing is to be shown.
    using Transport = std::function<void(const std::optional<QString> &json)>;

    static void show(const BoardState &state, Owner owner = nullptr);
    // With an owner, only that owner's board (or one shown without owner) goes.
    static void clear(Owner owner = nullptr);
    static void setIdle(Owner owner, const BoardState &board);
    static void removeIdle(Owner owner);
    // An unchanged name does nothing.
    static void setPalette(const QString &name);

    // The shown board, else the newest idle board, else none.
    static std::optional<BoardState> current();
    static Owner owner();
    static QString palette();
    // The board JSON last handed to the transport.
    static std::optional<QString> lastJson();
    // The board JSON of a board with the palette appended last.
    static QString boardJson(const BoardState &state, const QString &palette);

    static void setTransport(Transport transport);
    // Back to the state at start, without a transport.
    static void resetForTests();

    static ExternalDisplay *instance();
    static ExternalDisplay *create(QQmlEngine *, QJSEngine *) { return instance(); }
    QString paletteName() const { return palette(); }
    void setPaletteName(const QString &name) { setPalette(name); }

Q_SIGNALS:
    void paletteChanged();

private:
    template <typename T> friend T *processSingleton();
    ExternalDisplay() = default;
    static void refresh();
};
