#include "platform/db/Database.h"

int main() {
    dovra::db::initFirebirdEnvironment();
    return 0;
}
