#include "lib/Second.h"

namespace demo {
namespace {

QString Helper(const QString& s) { return s + "{"; }

}  // namespace

static double Twice(double x) {
    return 2 * x;
}

// A member of the same name as a helper elsewhere is not file-local.
int Second::Run() const {
    const char* brace = "}";
    return Helper(QString(brace)).size();
}

int Value(int x) {
    return x;
}

}  // namespace demo
