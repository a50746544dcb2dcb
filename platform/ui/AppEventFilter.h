// An application-wide event filter installed once, however often asked.
#pragma once

#include <QCoreApplication>
#include <QVariant>

namespace dovra {

// Installs a new Filter (a QObject made with the application as its parent)
// on `app` unless one was installed under `key` before.
template <class Filter>
void InstallAppEventFilterOnce(QCoreApplication* app, const char* key) {
    if (!app || app->property(key).toBool()) return;
    app->setProperty(key, true);
    app->installEventFilter(new Filter(app));
}

}  // namespace dovra
