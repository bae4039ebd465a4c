#pragma once
// The one instance of a process-wide view object (theme, toasts, window
// controls). It lives as long as the process; QML gets it as a singleton and
// must never delete it.

#include <QJSEngine>

template <typename T> T *processSingleton() {
    static T *instance = [] {
        T *object = new T;
        QJSEngine::setObjectOwnership(object, QJSEngine::CppOwnership);
        return object;
    }();
    return instance;
}
