// The yardstick for start-up and for frames: a bare Qt Quick Controls window
// in the Material style, built and started like the host starts the app.
//
// Without arguments it prints the milliseconds from its start to its first
// frame. With --tap it taps its button through the X server 1.5 s after the
// first frame and again after the pushed page was left, and prints for each
// click the wall milliseconds to the screen's first change, the UI thread's
// CPU milliseconds until then and the wall milliseconds to the screen's last
// change, after which it stayed still for half a second ("bare-first <ms>
// <ms> <ms>", "bare-later …"); with --tap-outside it leaves the tapping to
// the benchmark (see serveOutsideTaps). With --frames it stands at x 1280,
// keeps its spinner still and reads commands from its input: "spin <ms>"
// turns the spinner for that long and then prints the times of the frames
// drawn meanwhile ("frames <ms> <ms> …"); "push <ms>" pushes its page
// instead. It ends when its input closes.

#include "frame_clock.h"
#include "x_screen.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickView>
#include <QSocketNotifier>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <memory>
#include <unistd.h>

namespace {

// Hands each chunk read from the input to `take`; the program ends when the
// input closes.
void readInput(QQuickView &view, std::function<void(const QByteArray &)> take) {
    auto *input = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, &view);
    QObject::connect(input, &QSocketNotifier::activated, &view, [input, take = std::move(take)] {
        char buffer[256];
        const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
        if (n <= 0) {
            input->setEnabled(false);
            QCoreApplication::quit();
            return;
        }
        take(QByteArray(buffer, n));
    });
}

// Answers the frame benchmark's commands, one line each.
void serveFrames(QQuickView &view) {
    view.setFlag(Qt::WindowDoesNotAcceptFocus);
    view.rootObject()->setProperty("spinning", false);
    auto *clock = new FrameClock(&view);
    auto pending = std::make_shared<QByteArray>();
    readInput(view, [&view, clock, pending](const QByteArray &chunk) {
        pending->append(chunk);
        qsizetype end;
        while ((end = pending->indexOf('\n')) >= 0) {
            const QByteArray line = pending->left(end).trimmed();
            pending->remove(0, end + 1);
            // "push <ms>": the page its button pushes, timed; then back, untimed
            // and still again before the answer.
            const bool push = line.startsWith("push ");
            if (!push && !line.startsWith("spin ")) continue;
            const int ms = line.mid(5).toInt();
            clock->clear();
            if (push) QMetaObject::invokeMethod(view.rootObject(), "forward");
            view.rootObject()->setProperty("spinning", !push);
            QTimer::singleShot(ms, &view, [&view, clock, push, ms] {
                view.rootObject()->setProperty("spinning", false);
                // The spinner's last frame, then the report.
                QTimer::singleShot(100, &view, [&view, clock, push, ms] {
                    QByteArray out = "frames";
                    clock->read([&out](const FrameClock &c) {
                        for (const double t : c.wall) out += ' ' + QByteArray::number(t, 'f', 3);
                    });
                    if (push) QMetaObject::invokeMethod(view.rootObject(), "back");
                    QTimer::singleShot(push ? ms : 0, &view, [out] {
                        std::printf("%s\n", out.constData());
                        std::fflush(stdout);
                    });
                });
            });
        }
    });
    QObject::connect(&view, &QQuickWindow::frameSwapped, &view, [] {
        std::printf("ready\n");
        std::fflush(stdout);
    }, Qt::SingleShotConnection);
}

double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Taps the button as the tap benchmark taps the app's, through the X
// server, twice, and prints the time to the screen's first change; then quits.
void serveTaps(QQuickView &view) {
    view.rootObject()->setProperty("spinning", false);
    view.rootObject()->setProperty("tapping", true);
    static XScreen screen;
    const auto tap = [&view](const char *what) {
        auto *button = view.rootObject()->findChild<QQuickItem *>(QStringLiteral("bare-button"));
        if (!button || !screen.canTouch()) return;
        const QPoint at = view.mapToGlobal(button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint());
        screen.take();
        const qint64 start = XScreen::now();
        const double cpu = threadCpuMs();
        screen.click(at.x(), at.y());
        // Asleep between looks, a beat of 1 ms waking it, as the app's side
        // waits (the window links no more of Qt than it needs).
        qint64 changed = 0;
        QTimer beat;
        beat.start(1);
        while (!(changed = screen.take()) && XScreen::now() - start < 5000000000LL)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        const double firstCpu = threadCpuMs() - cpu;
        // Then on to the last change: the screen still for half a second.
        qint64 last = changed;
        while (changed && XScreen::now() - last < 500000000LL && XScreen::now() - start < 10000000000LL) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            if (const qint64 more = screen.take()) last = more;
        }
        std::printf("%s %.3f %.3f %.3f\n", what, changed ? double(changed - start) / 1e6 : -1.0, firstCpu,
                    changed ? double(last - start) / 1e6 : -1.0);
        std::fflush(stdout);
    };
    // Something to wake the loop while it waits for the X server's word.
    auto *beat = new QTimer(&view);
    beat->start(1);
    QTimer::singleShot(1500, &view, [&view, tap] {
        tap("bare-first");
        QTimer::singleShot(1500, &view, [&view, tap] {
            QMetaObject::invokeMethod(view.rootObject(), "back");
            QTimer::singleShot(1500, &view, [tap] {
                tap("bare-later");
                QTimer::singleShot(500, qApp, &QCoreApplication::quit);
            });
        });
    });
}

// For taps from outside: prints where its button is on the screen
// ("at <x> <y>") once drawn, and goes back from the pushed page when its
// input says "back"; ends when its input closes.
void serveOutsideTaps(QQuickView &view) {
    view.rootObject()->setProperty("spinning", false);
    view.rootObject()->setProperty("tapping", true);
    readInput(view, [&view](const QByteArray &chunk) {
        if (chunk.contains("back")) QMetaObject::invokeMethod(view.rootObject(), "back");
    });
    QObject::connect(&view, &QQuickWindow::frameSwapped, &view, [&view] {
        auto *button = view.rootObject()->findChild<QQuickItem *>(QStringLiteral("bare-button"));
        const QPoint at = button ? view.mapToGlobal(button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint()) : QPoint();
        std::printf("at %d %d\n", at.x(), at.y());
        std::fflush(stdout);
    }, static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
}

} // namespace

int main(int argc, char *argv[]) {
    QGuiApplication app(argc, argv);
    QElapsedTimer started;
    started.start();
    const bool frames = app.arguments().contains(QStringLiteral("--frames"));
    const bool taps = app.arguments().contains(QStringLiteral("--tap"));
    const bool outsideTaps = app.arguments().contains(QStringLiteral("--tap-outside"));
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
    } else if (outsideTaps) {
        serveOutsideTaps(view);
    } else if (taps) {
        QObject::connect(&view, &QQuickWindow::frameSwapped, &view, [&view] { serveTaps(view); },
                         static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
    } else {
        QObject::connect(&view, &QQuickWindow::frameSwapped, &view, [&]() {
            std::printf("first-frame %lld\n", static_cast<long long>(started.elapsed()));
            std::fflush(stdout);
        }, static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
    }
    view.show();
    return app.exec();
}
