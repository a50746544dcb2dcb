// Maintenance tool: prepares a new data folder (folders, settings files, an
// empty database at the current version) and checks an existing one.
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
    // An empty folder name (a script's unset variable) would make the data
    // folder in "/", and an option ("--help") a data folder of that name:
    // both are refused like any other wrong call ("./-name" names such a
    // folder).
    if (args.size() < 2 || args.size() > 3 || args[1] != "init-data" ||
        (args.size() > 2 && (args[2].trimmed().isEmpty() || args[2].startsWith(u'-')))) {
        std::fprintf(stderr, "usage: DovraAdmin init-data [DATA_ROOT]\n");
        return 2;
    }
    const QString root = args.size() > 2 ? args[2] : dovra::defaultDataRootPath();
    QString problem;
    QStringList settings;
    dovra::InitDataResult result;
    try {
        result = dovra::InitDataRoot(root, dovra::programFilePath(), problem, &settings);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "DovraAdmin: %s\n", e.what());
        return 1;
    }
    // What was put into the folder's settings file (keys only, never a value).
    for (const QString& line : settings) std::printf("%s\n", line.toLocal8Bit().constData());
    switch (result) {
    case dovra::InitDataResult::Created:
        std::printf("new data folder: %s\n", root.toLocal8Bit().constData());
        return 0;
    case dovra::InitDataResult::Ready:
        return 0;
    case dovra::InitDataResult::Refused:
        break;
    }
    problem.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    std::fprintf(stderr, "DovraAdmin: %s\n\n", problem.toLocal8Bit().constData());
    std::fprintf(stderr,
                 "The data folder %s is not set up again: no database and no settings were made (only the "
                 "empty work folders), so that a file that was "
                 "moved or lies on a disk not mounted is not replaced by an empty one. Put the file back "
                 "(or restore a backup to that place), or name a new data folder with DOVRA_DATA_ROOT.\n",
                 root.toLocal8Bit().constData());
    return 1;
}
