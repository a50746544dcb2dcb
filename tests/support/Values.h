// Values written out in tests: money from its text, a date from its parts.
#pragma once

#include "platform/Currency.h"
#include "platform/DateTime.h"

namespace dovra::test {

// The amount `text` stands for ("1234.5", "-0.0001"); the text must parse.
inline Currency Money(const char* text) { return *Currency::parse(text); }

// The day `y`/`m`/`d`; the day must exist.
inline DateTime Ymd(int y, int m, int d) { return *DateTime::fromYMD(y, m, d); }

}  // namespace dovra::test
