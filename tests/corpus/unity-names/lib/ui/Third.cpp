// Another library (the ui folders): the same name here does not count.
namespace demo {
namespace {
int Helper(int x) { return x; }
}  // namespace
}  // namespace demo
