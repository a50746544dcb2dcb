// The lists opened from the job list, apart from their widgets: the
// work-history statement (工事経歴書) in the statutory order with its heading
// and total rows, the construction records list (工事実績一覧) and the
// estimate search (見積一覧). Each builds its statement, binds its values and
// returns display rows, so tests and benchmarks can load them alone.
#pragma once

#include "platform/Currency.h"
#include "platform/DateTime.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

namespace dovra {

// ---- work-history statement ---------------------------------------------------------------
inline constexpr int kKeirekiCols = 22;

// A period filter: year and month texts of both ends, and whether it applies.
struct YMRange {
    bool on = false;
    QString fromYear, fromMonth, toYear, toMonth;
};

struct KeirekiQuery {
    QString kenchiku;            // 建築工事の種類
    bool zeikomi = false;        // 税込, else 税抜
    YMRange kansei, kanseiYotei, chakou, jutaku;  // CheckBox1..4
    QString uchi;                // the chosen うち category ("" none)
};

// Month-range values: "YYYYMM" for a year from 1900 and a month 1..12, else
// "190001" (from) or "290001" (to).
QString KeirekiYM(const QString& year, const QString& month, bool from);

struct KeirekiRow {
    std::array<QString, kKeirekiCols> cells;
    int tick = 0;  // 1 ticked
    bool isJob() const { return cells[1] == QLatin1String("D"); }
};

QString KeirekiSQL(const KeirekiQuery& q);
// The job rows in the statutory order (completed first, 元請 before 下請, larger
// contract amounts first), the heading row "(主な未成工事)" before the first job
// without completion month, and the three total rows at the end (none when
// there is no job).
QList<KeirekiRow> KeirekiRows(const KeirekiQuery& q);
// Recomputes the three total rows (the last three) over the ticked job rows
// whose completion month (column 20) is not empty.
void KeirekiTotals(QList<KeirekiRow>& rows);

// ---- construction records ------------------------------------------------------------------
inline constexpr int kJitsuCols = 12;

struct JitsusekiQuery {
    int keywordItem = -1;  // -1 none; 0 工 事 (job), 1 施工者, 2 発注者, 3 元請会社, 4 工法・規模, 5 業務内容・担当業務
    int kmId = 0;          // the chosen job (item 0)
    QString word;
    bool motouke = true, shitauke = true, ouen = true;  // 受注区分
    bool minkan = true, kancho = true;                  // 工事区分
    QString chakouYear, chakouMonth, kanseiYear, kanseiMonth;      // 工期
    QString jutakuFromYear, jutakuFromMonth, jutakuToYear, jutakuToMonth;  // 受託日
};

QString JitsusekiSQL(const JitsusekiQuery& q);
QList<QStringList> JitsusekiRows(const JitsusekiQuery& q);  // kJitsuCols cells each (col 1 = "1" ticked)

// ---- estimate search -----------------------------------------------------------------------
inline constexpr int kMitumoriCols = 11;

struct MitumoriQuery {
    bool datesOn = false;
    DateTime from, to;  // when datesOn
    int kmId = 0, cmId = 0, smId = 0;
    int wordItem = -1;  // 3 見積先担当者, 4 見積内容
    QString word;
};

QString MitumoriSQL(const MitumoriQuery& q);
QList<QStringList> MitumoriRows(const MitumoriQuery& q);

}  // namespace dovra
