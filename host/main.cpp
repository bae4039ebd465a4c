// The host program on Linux: runs the app module in its own window.

#include "host_window.h"

#include <QCoreApplication>
#include <QGuiApplication>

int main(int argc, char *argv[]) {
    QGuiApplication app(argc, argv);
    QGuiApplication::setQuitOnLastWindowClosed(true);

    engine::EngineProject project;
    // Everything but the program name goes to the app.
    project.entryPointArguments = QCoreApplication::arguments().mid(1);

    // data/ lies beside the executable, wherever it is started from.
    HostWindow window(project, QCoreApplication::applicationDirPath());
    if (!window.create(QStringLiteral("Quillon"), QPoint(10, 10), QSize(1280, 720))) return 1;
    const int code = app.exec();
    return code == 0 ? 0 : code;
}
