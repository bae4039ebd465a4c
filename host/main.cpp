// The host program on Linux: runs the app module in its own window.

#include "host_window.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QQuickView>
#include <fontconfig/fontconfig.h>
#include <thread>

int main(int argc, char *argv[]) {
    // Fontconfig reads all of its configuration when the first font is asked
    // for, which would be on the UI thread right before the app's first
    // texts; read on the side while the window is set up, it is ready then.
    const std::jthread fontConfig([] { FcInit(); });
    QGuiApplication app(argc, argv);
    QGuiApplication::setQuitOnLastWindowClosed(true);

    engine::EngineProject project;
    // Everything but the program name goes to the app.
    project.entryPointArguments = QCoreApplication::arguments().mid(1);

    // data/ lies beside the executable, wherever it is started from.
    const QString dataBase = QCoreApplication::applicationDirPath();
    HostWindow window(project, dataBase);

    // For trying the second screen beside the app: "--scoreboard" runs the
    // module's scoreboard entry in a window of its own and hands it every
    // board the app publishes.
    std::unique_ptr<ScoreboardWindow> scoreboard;
    if (project.entryPointArguments.contains(QStringLiteral("--scoreboard"))) {
        scoreboard = std::make_unique<ScoreboardWindow>(project, dataBase);
        window.setDisplayListener([board = scoreboard.get()](const QVariant &json) { board->update(json); });
    }

    if (!createWindows(window, scoreboard.get())) return 1;
    if (scoreboard) {
        // Closing the app's window ends the host, scoreboard or not.
        QObject::connect(window.engine()->view(), &QWindow::visibleChanged, &app, [](bool visible) {
            if (!visible) QCoreApplication::quit();
        });
    }
    const int code = app.exec();
    return code == 0 ? 0 : code;
}
