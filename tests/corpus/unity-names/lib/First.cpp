// Two files of one library with helpers of one name (the check must name
// Helper, Row, Twice and kTitle, and nothing else).
#include "lib/First.h"

namespace demo {

namespace {

int Helper(int x) {
    return x + 1;
}

const QString kTitle = QStringLiteral("一覧 {");
constexpr int kLimit = 3;
struct Row {
    int a;
};
enum : int { cFirst, cSecond };

struct Local {
    int Value() const { return 1; }
};

}  // namespace

static int Twice(int x) { return 2 * x; }

int First::Run() {
    auto f = [](int y) { return y; };
    return f(Helper(1)) + Twice(2) + Local{}.Value();
}

int Shared(int x) {
    return x;
}

}  // namespace demo
