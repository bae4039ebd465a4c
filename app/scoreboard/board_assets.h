#pragma once
// Where the views find the images that ship with the app ("assets/icon.png",
// the wordmarks): the engine's asset folder, set once by each entry point.

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class BoardAssets : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit BoardAssets(QObject *parent = nullptr) : QObject(parent) {}

    static void setDir(const QString &dir);
    static QString dir();
    // "assets/icon.png" → the file in the asset folder; empty when no folder is set,
    // so that the view shows its fallback.
    Q_INVOKABLE static QUrl url(const QString &assetPath);
};
