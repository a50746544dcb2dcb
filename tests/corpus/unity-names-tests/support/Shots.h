// A test header: what it declares at namespace scope must not be named again
// by a file-local helper (the check must name Describe, and widths for the
// two files that each make their own).
#pragma once

namespace demo::test {

QString Describe(QWidget* w);

struct Measurer {
    int Width(const QString& text) const;
};

}  // namespace demo::test
