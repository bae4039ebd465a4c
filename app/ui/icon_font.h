#pragma once
// The material icon font that ships with the app, and the names of the icons
// the views use. MaterialIcon.qml draws one of them.

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

class IconFont : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString family READ family CONSTANT)
public:
    static IconFont *instance();
    // Loads the font before a window's first texts are made, without telling
    // the windows: they have nothing to lay out again yet.
    static void loadBeforeTexts();
    static IconFont *create(QQmlEngine *, QJSEngine *) { return instance(); }
    // The font's family; loads the font on first use.
    QString family() const { return m_family; }
    // The icon's character; an unknown name gives a blank, and a warning.
    Q_INVOKABLE static QString glyph(const QString &name);
    // Every name the table knows.
    static QStringList names();
    // The font's file inside the module.
    static QString filePath();

private:
    template <typename T> friend T *processSingleton();
    IconFont();
    QString m_family;
};
