// The yardstick for start-up: a bare Qt Quick Controls window in the Material
// style, built and started like the host starts the app. It prints the
// milliseconds from its start to its first frame.

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QQuickView>
#include <cstdio>

int main(int argc, char *argv[]) {
    QGuiApplication app(argc, argv);
    QElapsedTimer started;
    started.start();
    QQuickStyle::setStyle(QStringLiteral("Material"));
    QQuickView view;
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.setTitle(QStringLiteral("Quillon"));
    view.setPosition(10, 10);
    view.resize(1280, 720);
    view.setSource(QUrl(QStringLiteral("qrc:/bare/BareWindow.qml")));
    QObject::connect(&view, &QQuickWindow::frameSwapped, &view, [&]() {
        std::printf("first-frame %lld\n", static_cast<long long>(started.elapsed()));
        std::fflush(stdout);
    }, static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
    view.show();
    return app.exec();
}
