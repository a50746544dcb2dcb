// Opening addresses (web pages, mailto links, files) with the desktop's
// default program.
#pragma once

#include <QString>

#include <functional>

namespace dovra {

// Opens `url` ("https://...", "mailto:...", a file path) with the default
// program. False when no program takes it. Percent-escapes already in the
// text (e.g. "%0d%0a" in a mail body) are kept as they are.
bool ShellOpen(const QString& url);

// For tests: replaces the desktop call; returns the previous hook. An empty
// hook restores the desktop call.
using ShellOpenHook = std::function<bool(const QString& url)>;
ShellOpenHook SetShellOpenHook(ShellOpenHook hook);

}  // namespace dovra
