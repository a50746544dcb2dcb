// Shared plain routines: text to numbers and dates with defaults, number
// formatting, yen rounding, Japanese era dates, kana and width conversion,
// text cutting, e-mail check, byte scrambling, waiting, full-width check and
// zoom arithmetic. Nothing here throws; a failed conversion gives the default.
// Dates as text use "yyyy/mm/dd".
#pragma once

#include "platform/Currency.h"
#include "platform/DateTime.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace dovra {

// ---- conversions with a default -------------------------------------------
// Decimal integer (blanks around it allowed); `def` for anything else.
int SafeStrToInt(const QString& text, int def);
double SafeStrToFloat(const QString& text, double def);
// Currency text ("-1234.5"); thousands separators are not accepted.
Currency SafeStrToCurr(const QString& text, Currency def);
// A figure typed into a grid cell, read as the grid draws it: thousands
// separators typed in ("1,500") are left out.
Currency GridFigureToCurr(const QString& text, Currency def);
// Plain text of the value ("1.5"); `fallback` for a zero value.
QString SafeCurrToStr(const QString& fallback, Currency value);
// "yyyy/mm/dd" (also "yyyy/m/d"); `def` on failure, when a time is given,
// and for dates on or before 1899-12-30 (day 0, shown as no date). A year of
// one or two digits lies within fifty years of today ("24/1/1" is 2024/01/01).
DateTime SafeStrToDate(const QString& text, DateTime def);
// A date box with an input mask ("9999/99/99"): nothing typed is no date
// (DateTime(), as SafeStrToDate's default); a full date is that date;
// anything else (2026/02/30, a part of a date) is no value at all.
std::optional<DateTime> MaskedDateOrNone(const QString& text);
// "yyyy/mm/dd[ hh:nn[:ss]]"; `def` as for SafeStrToDate.
DateTime SafeStrToDateTime(const QString& text, DateTime def);
// The year of a one- or two-digit year text, the way the platform's date
// parser reads it: the century that puts it no more than fifty years before
// `currentYear` (with 2026: 0-75 are 2000-2075, 76-99 are 1976-1999).
int ExpandTwoDigitYear(int yy, int currentYear);
// "yyyy/mm/dd"; empty for no date.
QString SafeDateToStr(DateTime d);
// "yyyy/mm/dd hh:nn:ss" ("yyyy/mm/dd" at midnight); empty for no date.
QString SafeDateTimeToStr(DateTime d);
// The integer written again ("007" gives "7"); text unchanged when not an integer.
QString NormalizeIntStr(const QString& text);

// ---- formatting -------------------------------------------------------------
QString FormatIntComma(int64_t value);
// Currency of `text` with separators and exactly `decimals` decimals,
// right-aligned in `width`; text unchanged when `decimals` is negative.
QString FormatCurrWidth(const QString& text, int width, int decimals);
// Separators on the integer part, the fraction kept as typed, leading blanks removed.
QString FormatNumStr(const QString& text, int width);
// At least `digits` digits, zero-padded ("-5", 3 gives "-005"); text unchanged
// when digits is outside 1..9 or text is not an integer.
QString ZeroPad(const QString& text, int digits);
// More than four decimals: rounded to four, right-aligned in nine
// characters, without thousands separators; otherwise unchanged.
QString LimitDecimals4(const QString& text);

// ---- rounding ---------------------------------------------------------------
// Whole yen: 1 half away from zero, 2 up (a positive fraction raises to the
// next yen, a negative amount's fraction is dropped), 3 toward zero. Any
// other code drops the fraction toward zero.
Currency RoundYen(int mode, Currency value);

// ---- calendar ---------------------------------------------------------------
// Japanese era form of a date. All outputs are emptied first; nothing more
// for no date. Month and day are two-digit texts; text reads "令和元年5月1日";
// weekday "水曜日". Era and era year stay empty outside the known eras.
void WarekiGet(DateTime date, QString& era, QString& eraYear, QString& month, QString& day,
               QString& text, QString& weekday);
// Mode 1: "SUN".."SAT"; any other mode: "日".."土".
QString DayOfWeekName(int mode, DateTime date);
int MonthDays(DateTime date);
// Whole days from `from` to `to` counting both ends.
int DayCount(DateTime to, DateTime from);
// First and last day of the date's month (0 when they cannot be formed).
void GetMonthRange(DateTime date, DateTime& first, DateTime& last);

// ---- kana, width and text cutting ---------------------------------------------
QString ZenDigitToHan(const QString& text);
QString HiraToKata(const QString& text);
// Full-width letters, digits, signs and katakana to half width (ガ gives ｶﾞ);
// at most 1023 characters of result.
QString ToHalfWidth(const QString& text);
// Pieces of `width` characters, at most `count`; a surrogate pair is never
// split. `parts` gets exactly `count` entries (unused ones empty).
void SplitByWidth(const QString& text, int width, QStringList& parts, int count);
void SplitToList(const QString& text, const QString& delim, QStringList& list);
// Split before the first digit (half- or full-width).
void SplitAtDigit(const QString& text, QString& head, QString& tail);
// Leading U+0020 and U+3000 removed.
QString TrimLeftZen(const QString& text);
// Every occurrence of `sub` removed (callers strip "," before conversions).
QString RemoveAll(const QString& text, const QString& sub);

// ---- checks and utilities -------------------------------------------------------
bool CheckMailAddress(const QString& text, bool allowEmpty);
// dst[j] = src[j] ^ low byte of key[j mod key length]; the same call undoes it.
bool XorBytes(const QByteArray& src, QByteArray& dst, int len, const QString& key);
// Waits at least `ms` milliseconds while processing events; returns the
// milliseconds that passed. Main thread only.
int WaitMs(int ms);

// ---- full-width check and zoom arithmetic ---------------------------------------
// Character set that a font of this name reports (128 for the Japanese fonts
// the screens use, 0 otherwise).
int FontCharsetOf(const QString& fontName);
// True when a character is full width (F, W; A too for a far-east font).
bool HasWideChar(const QString& text, const QString& fontName);
// truncate(n * ZoomRate / 100) and truncate(n / ZoomRate * 100).
int ZoomValue(int n);
int UnzoomValue(int n);

}  // namespace dovra
