// Maintenance tool: prepares a data root (folders, settings files, empty database).
#include "core/DataSetup.h"
#include "platform/SystemInfo.h"
#include "platform/db/Database.h"

#include <QCoreApplication>

#include <clocale>
#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
    dovra::db::initFirebirdEnvironment();
    QCoreApplication app(argc, argv);
    std::setlocale(LC_ALL, "");
    QStringList args = app.arguments();
    if (args.size() < 2 || args[1] != "init-data") {
        std::fprintf(stderr, "usage: DovraAdmin init-data [DATA_ROOT]\n");
        return 2;
    }
    QString root = args.size() > 2 ? args[2] : dovra::defaultDataRootPath();
    try {
        dovra::PrepareDataRoot(root);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "DovraAdmin: %s\n", e.what());
        return 1;
    }
    std::printf("data root ready: %s\n", root.toLocal8Bit().constData());
    return 0;
}
