#include "platform/db/Database.h"

#include <QApplication>

int main(int argc, char** argv) {
    dovra::db::initFirebirdEnvironment();
    QApplication app(argc, argv);
    return 0;
}
