#pragma once
// The start log: one line per start, the time to the first frame, and every
// error that reaches the global error hooks. Nothing depends on it: when it
// cannot be opened the app runs on without it.

#include <QString>
#include <QElapsedTimer>
#include <functional>

namespace engine { class EngineContext; }

class StartLog {
public:
    StartLog() = delete;

    // Opens the log, writes the start line, hooks the global error handlers
    // and registers the first-frame line. `context` may be null (no view).
    static void init(engine::EngineContext *context);
    // Appends one entry when the log is open; never fails.
    static void write(const QString &text);
    // The start screen is up: its first frame gets a line of its own, once a
    // run, so that a slow way from the first frame to it can be told apart.
    static void noteStartScreen();

    static bool isOpen();
    static QString filePath(); // empty while the log is not open
    // The log's time stamp of an instant: ISO 8601 local time, milliseconds,
    // plus microseconds when they are not zero.
    static QString timestamp(qint64 microsSinceEpoch);

    static constexpr qint64 maxSize = 204800;

    // For tests: close the log and take the hooks back out.
    static void resetForTests();

private:
    static QString s_file;
    static QElapsedTimer s_started;
    static engine::EngineContext *s_context;
    static bool s_startScreenNoted;
};

// The hook for errors that nobody awaited or caught. A handler answers whether
// it handled the error; the platform's own one prints it.
using UncaughtErrorHandler = std::function<bool(const QString &error, const QString &stack)>;
UncaughtErrorHandler setUncaughtErrorHandler(UncaughtErrorHandler handler); // returns the previous one
void reportUncaughtError(const QString &error, const QString &stack);
