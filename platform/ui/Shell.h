// Opening addresses (web pages, mailto links, files) with the desktop's
// default program.
#pragma once

#include <QString>

#include <functional>

namespace dovra {

// Opens `url` ("https://...", "mailto:...", a file path) with the default
// program, without waiting for that program. Percent-escapes already in the
// text (e.g. "%0d%0a" in a mail body) are kept as they are.
//
// `failed` runs when no program takes the address: at once when no launcher
// can be started (the call then also returns false), or later, from the event
// loop, when the desktop launcher (xdg-open) ends with a failure code. The
// launcher is watched without blocking: it may stay until the program it
// started is closed. Callers say their message in `failed` and need not look
// at the result.
bool ShellOpen(const QString& url, std::function<void()> failed = {});

// For tests: replaces the desktop call; returns the previous hook. An empty
// hook restores the desktop call. A hook answering false counts as a launcher
// that could not be started (`failed` runs at once).
using ShellOpenHook = std::function<bool(const QString& url)>;
ShellOpenHook SetShellOpenHook(ShellOpenHook hook);

}  // namespace dovra
