/*
 * Appends time-stamped entries to a text file in the app's data folder and feeds it from two
 * hooks, Qt's message handler and the uncaught-error handler. Until init has settled on a usable
 * path, write returns at once, so callers need no check of their own. Each hook keeps the handler
 * it replaced and passes errors on to it, and resetForTests puts both back. Frame callbacks add
 * the timings, measured from the clock that init starts.
 */
#include "start_log.h"

#include "app_paths.h"

#include "engine/engine.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QQuickView>
#include <QSysInfo>
#include <QThread>
#include <cstdio>

QString StartLog::s_file;
QElapsedTimer StartLog::s_started;
engine::EngineContext *StartLog::s_context = nullptr;
bool StartLog::s_startScreenNoted = false;

namespace {

// The context's view; once it is gone, so is the context.
QPointer<QQuickView> s_contextView;

UncaughtErrorHandler &uncaughtHandler() {
    static UncaughtErrorHandler handler = [](const QString &error, const QString &stack) {
        std::fprintf(stderr, "Unbehandelter Fehler: %s\n%s\n", qPrintable(error), qPrintable(stack));
        return true;
    };
    return handler;
}

UncaughtErrorHandler s_previousUncaught;
bool s_uncaughtHooked = false;
QtMessageHandler s_previousMessageHandler = nullptr;
bool s_messageHooked = false;

// Errors of the UI toolkit: QML warnings and every critical message.
bool isToolkitError(QtMsgType type, const QMessageLogContext &context) {
    if (type == QtCriticalMsg || type == QtFatalMsg) return true;
    // Debug and info messages stop here even when they come from QML; a warning counts only by its
    // category or a .qml file name.
    if (type != QtWarningMsg) return false;
    const QByteArray category = context.category ? QByteArray(context.category) : QByteArray();
    const QByteArray file = context.file ? QByteArray(context.file) : QByteArray();
    return category == "qml" || category == "js" || category.startsWith("qt.qml") || file.endsWith(".qml");
}

void toolkitMessageHandler(QtMsgType type, const QMessageLogContext &context, const QString &message) {
    if (isToolkitError(type, context)) {
        QString where;
        if (context.file) where = QStringLiteral("%1:%2").arg(QString::fromUtf8(context.file)).arg(context.line);
        StartLog::write(QStringLiteral("TesselError: ") + message + QLatin1Char('\n') +
                        (where.isEmpty() ? QStringLiteral("null") : where));
    }
    if (s_previousMessageHandler) s_previousMessageHandler(type, context, message);
}

// Adds significant digits until the text parses back to the same double: 1.75 is tried as 2, then
// 1.8, then 1.75. A whole 2 ends as 2.0, while an exponent form gets no suffix.
QString shortestDecimal(double v) {
    QString s = QString::number(v, 'g', 17);
    // The shortest form that reads back as the same number, with one decimal at least.
    for (int precision = 1; precision <= 17; ++precision) {
        const QString candidate = QString::number(v, 'g', precision);
        if (candidate.toDouble() == v) {
            s = candidate;
            break;
        }
    }
    if (!s.contains(QLatin1Char('.')) && !s.contains(QLatin1Char('e'))) s += QStringLiteral(".0");
    return s;
}

} // namespace

UncaughtErrorHandler setUncaughtErrorHandler(UncaughtErrorHandler handler) {
    UncaughtErrorHandler previous = std::move(uncaughtHandler());
    uncaughtHandler() = std::move(handler);
    return previous;
}

void reportUncaughtError(const QString &error, const QString &stack) {
    // Called through a copy, so a handler that installs another one while it runs is not destroyed
    // under itself. With an empty handler the error is dropped.
    const UncaughtErrorHandler handler = uncaughtHandler();
    if (handler) handler(error, stack);
}

QString StartLog::timestamp(qint64 micros) {
    const QDateTime t = QDateTime::fromMSecsSinceEpoch(micros / 1000);
    QString s = t.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    // For 1000042 µs the milliseconds give .000 and this adds 042; without the padding, 42 would
    // read as 420 µs.
    const int rest = int(micros % 1000);
    if (rest != 0) s += QStringLiteral("%1").arg(rest, 3, 10, QLatin1Char('0'));
    return s;
}

bool StartLog::isOpen() { return !s_file.isEmpty(); }
QString StartLog::filePath() { return s_file; }

void StartLog::write(const QString &text) {
    if (s_file.isEmpty()) return;
    // Opened for each entry and closed on return, so no entry waits in a buffer if the process
    // crashes later.
    QFile file(s_file);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) return;
    const qint64 now = QDateTime::currentDateTime().toMSecsSinceEpoch() * 1000;
    file.write((timestamp(now) + QLatin1Char(' ') + text + QLatin1Char('\n')).toUtf8());
    file.flush();
}

void StartLog::init(engine::EngineContext *context) {
    s_started.start();
    const QString folder = appDataFolder();
    if (folder.isEmpty()) return;
    if (!QDir().mkpath(folder)) return;
    const QString path = folder + QStringLiteral("/start-log.txt");
    QFileInfo info(path);
    // Size is checked at start only: a file of exactly maxSize is kept, a larger one is begun
    // afresh, and a run may grow past the limit.
    if (info.exists() && info.size() > maxSize && !QFile::remove(path)) return;
    {
        QFile probe(path);
        if (!probe.open(QIODevice::WriteOnly | QIODevice::Append)) return;
    }
    // Set once the trial open has succeeded; the early returns above also leave the hooks
    // uninstalled.
    s_file = path;

    write(QStringLiteral("---- Start ") + QSysInfo::prettyProductName() + QStringLiteral(", ") +
          QString::number(QThread::idealThreadCount()) + QStringLiteral(" Kerne"));

    // Hooking twice would save this handler as its own predecessor, and it would then call itself
    // without end.
    if (!s_messageHooked) {
        s_previousMessageHandler = qInstallMessageHandler(toolkitMessageHandler);
        s_messageHooked = true;
    }
    if (!s_uncaughtHooked) {
        s_previousUncaught = setUncaughtErrorHandler([](const QString &error, const QString &stack) {
            StartLog::write(QStringLiteral("Fehler: ") + error + QLatin1Char('\n') + stack);
            if (s_previousUncaught) s_previousUncaught(error, stack);
            return false; // not handled: the platform still reports it its usual way
        });
        s_uncaughtHooked = true;
    }

    s_context = context;
    s_contextView = context ? context->view() : nullptr;
    s_startScreenNoted = false;
    if (context) {
        context->addNextFrameCallback([context]() {
            QString line = QStringLiteral("Erstes Bild nach %1 ms").arg(s_started.elapsed());
            if (QQuickView *view = context->view()) {
                // The view's size is in logical pixels: a width of 1280 at a ratio of 1.5 is
                // logged as 1920.
                const qreal dpr = view->devicePixelRatio();
                line += QStringLiteral(", Fenster %1×%2, Skalierung %3")
                            .arg(qRound(view->width() * dpr))
                            .arg(qRound(view->height() * dpr))
                            .arg(shortestDecimal(dpr));
            }
            write(line);
        });
    }
}

void StartLog::noteStartScreen() {
    if (s_startScreenNoted || !s_context || !s_contextView || s_file.isEmpty()) return;
    // Marked when the callback is registered, not when the frame is drawn, so a second call in
    // between adds no second line.
    s_startScreenNoted = true;
    s_context->addNextFrameCallback([]() { write(QStringLiteral("Startseite nach %1 ms").arg(s_started.elapsed())); });
}

void StartLog::resetForTests() {
    // With the path cleared first, write does nothing from here on; the file itself stays on disk.
    s_file.clear();
    s_context = nullptr;
    s_contextView = nullptr;
    s_startScreenNoted = false;
    if (s_messageHooked) {
        qInstallMessageHandler(s_previousMessageHandler);
        s_previousMessageHandler = nullptr;
        s_messageHooked = false;
    }
    if (s_uncaughtHooked) {
        setUncaughtErrorHandler(std::move(s_previousUncaught));
        s_previousUncaught = nullptr;
        s_uncaughtHooked = false;
    }
}
