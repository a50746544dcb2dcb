#include "lib/Second.h"

namespace demo {
namespace {

QString Helper(const QString& s) { return s + "{"; }
const QStringList kTitle{QStringLiteral("a"), QStringLiteral("b")};
struct Row;
struct Row {
    QString text;
};
enum : int { cOther };

}  // namespace

static double Twice(double x) {
    return 2 * x;
}

// A member of the same name as a helper elsewhere is not file-local.
int Second::Run() const {
    const char* brace = "}";
    const int kLimit = 2;  // a function's own: not file-local
    struct Local {
        int v;
    };
    return Helper(QString(brace)).size();
}

int Value(int x) {
    return x;
}

}  // namespace demo
