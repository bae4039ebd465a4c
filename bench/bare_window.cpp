// The yardstick for start-up and for frames: a bare Qt Quick Controls window
// in the Material style, built and started like the host starts the app.
//
// Without arguments it prints the milliseconds from its start to its first
// frame. With --frames it stands at x 1280, keeps its spinner still and reads commands from
// its input: "spin <ms>" turns the spinner for that long and then prints the
// times of the frames drawn meanwhile ("frames <ms> <ms> …"). It ends when
// its input closes.

#include "frame_clock.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickView>
#include <QSocketNotifier>
#include <QTimer>
#include <cstdio>
#include <memory>
#include <unistd.h>

namespace {

// Answers the frame benchmark's commands, one line each.
void serveFrames(QQuickView &view) {
    view.setFlag(Qt::WindowDoesNotAcceptFocus);
    view.rootObject()->setProperty("spinning", false);
    auto *clock = new FrameClock(&view);
    auto *input = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, &view);
    auto pending = std::make_shared<QByteArray>();
    QObject::connect(input, &QSocketNotifier::activated, &view, [&view, clock, input, pending] {
        char buffer[256];
        const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
        if (n <= 0) {
            input->setEnabled(false);
            QCoreApplication::quit();
            return;
        }
        pending->append(buffer, n);
        qsizetype end;
        while ((end = pending->indexOf('\n')) >= 0) {
            const QByteArray line = pending->left(end).trimmed();
            pending->remove(0, end + 1);
            if (!line.startsWith("spin ")) continue;
            clock->clear();
            view.rootObject()->setProperty("spinning", true);
            QTimer::singleShot(line.mid(5).toInt(), &view, [&view, clock] {
                view.rootObject()->setProperty("spinning", false);
                // The spinner's last frame, then the report.
                QTimer::singleShot(100, &view, [clock] {
                    QByteArray out = "frames";
                    for (const double ms : clock->wall) out += ' ' + QByteArray::number(ms, 'f', 3);
                    std::printf("%s\n", out.constData());
                    std::fflush(stdout);
                });
            });
        }
    });
    QObject::connect(&view, &QQuickWindow::frameSwapped, &view, [] {
        std::printf("ready\n");
        std::fflush(stdout);
    }, Qt::SingleShotConnection);
}

} // namespace

int main(int argc, char *argv[]) {
    QGuiApplication app(argc, argv);
    QElapsedTimer started;
    started.start();
    const bool frames = app.arguments().contains(QStringLiteral("--frames"));
    QQuickStyle::setStyle(QStringLiteral("Material"));
    QQuickView view;
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.setTitle(QStringLiteral("Quillon"));
    // Beside the scorer, which stands at the left, when it times frames.
    view.setPosition(frames ? QPoint(1280, 0) : QPoint(10, 10));
    view.resize(1280, 720);
    view.setSource(QUrl(QStringLiteral("qrc:/bare/BareWindow.qml")));
    if (frames) {
        serveFrames(view);
    } else {
        QObject::connect(&view, &QQuickWindow::frameSwapped, &view, [&]() {
            std::printf("first-frame %lld\n", static_cast<long long>(started.elapsed()));
            std::fflush(stdout);
        }, static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
    }
    view.show();
    return app.exec();
}
