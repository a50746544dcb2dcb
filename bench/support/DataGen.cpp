#include "bench/support/DataGen.h"

#include "core/DB_TABLE_UPDATE.h"
#include "core/DataSetup.h"
#include "core/Messages.h"
#include "core/UBRA_DataControl.h"
#include "platform/Currency.h"
#include "platform/SystemInfo.h"
#include "platform/db/Database.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace dovra::bench {

namespace {

// ---- deterministic random numbers (splitmix64) --------------------------------------
class Rng {
public:
    explicit Rng(uint64_t seed) : s_(seed) {}
    uint64_t next() {
        uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    int below(int n) { return n <= 0 ? 0 : int(next() % uint64_t(n)); }
    int between(int lo, int hi) { return lo + below(hi - lo + 1); }
    bool percent(int p) { return below(100) < p; }
    template <class T, size_t N>
    const T& pick(const T (&a)[N]) { return a[below(int(N))]; }

private:
    uint64_t s_;
};

// One stream per row kind and row, so a table's rows do not depend on the
// scale of the tables before it.
Rng RowRng(uint64_t seed, uint64_t table, int row) { return Rng(seed * 1000003ull + table * 7919ull + uint64_t(row)); }

struct Reading {
    const char* text;
    const char* kana;  // half-width katakana
};

const Reading kFamily[] = {
    {"山田", "ﾔﾏﾀﾞ"}, {"佐藤", "ｻﾄｳ"}, {"鈴木", "ｽｽﾞｷ"}, {"高橋", "ﾀｶﾊｼ"}, {"田中", "ﾀﾅｶ"},
    {"伊藤", "ｲﾄｳ"}, {"渡辺", "ﾜﾀﾅﾍﾞ"}, {"中村", "ﾅｶﾑﾗ"}, {"小林", "ｺﾊﾞﾔｼ"}, {"加藤", "ｶﾄｳ"},
    {"吉田", "ﾖｼﾀﾞ"}, {"山本", "ﾔﾏﾓﾄ"}, {"松本", "ﾏﾂﾓﾄ"}, {"井上", "ｲﾉｳｴ"}, {"木村", "ｷﾑﾗ"},
    {"林", "ﾊﾔｼ"}, {"清水", "ｼﾐｽﾞ"}, {"山口", "ﾔﾏｸﾞﾁ"}, {"森", "ﾓﾘ"}, {"池田", "ｲｹﾀﾞ"},
    {"橋本", "ﾊｼﾓﾄ"}, {"阿部", "ｱﾍﾞ"}, {"石川", "ｲｼｶﾜ"}, {"山崎", "ﾔﾏｻﾞｷ"}, {"中島", "ﾅｶｼﾞﾏ"},
    {"前田", "ﾏｴﾀﾞ"}, {"藤田", "ﾌｼﾞﾀ"}, {"小川", "ｵｶﾞﾜ"}, {"後藤", "ｺﾞﾄｳ"}, {"岡田", "ｵｶﾀﾞ"},
    {"長谷川", "ﾊｾｶﾞﾜ"}, {"村上", "ﾑﾗｶﾐ"}, {"近藤", "ｺﾝﾄﾞｳ"}, {"石井", "ｲｼｲ"}, {"坂本", "ｻｶﾓﾄ"},
    {"遠藤", "ｴﾝﾄﾞｳ"}, {"青木", "ｱｵｷ"}, {"藤井", "ﾌｼﾞｲ"}, {"西村", "ﾆｼﾑﾗ"}, {"福田", "ﾌｸﾀﾞ"},
    {"太田", "ｵｵﾀ"}, {"三浦", "ﾐｳﾗ"}, {"藤原", "ﾌｼﾞﾜﾗ"}, {"岡本", "ｵｶﾓﾄ"}, {"松田", "ﾏﾂﾀﾞ"},
    {"中川", "ﾅｶｶﾞﾜ"}, {"原田", "ﾊﾗﾀﾞ"}, {"小野", "ｵﾉ"}, {"竹内", "ﾀｹｳﾁ"}, {"和田", "ﾜﾀﾞ"},
    {"上野", "ｳｴﾉ"}, {"宮崎", "ﾐﾔｻﾞｷ"}, {"内田", "ｳﾁﾀﾞ"}, {"桜井", "ｻｸﾗｲ"}, {"野口", "ﾉｸﾞﾁ"},
    {"菅原", "ｽｶﾞﾜﾗ"}, {"千葉", "ﾁﾊﾞ"}, {"大野", "ｵｵﾉ"}, {"丸山", "ﾏﾙﾔﾏ"}, {"今井", "ｲﾏｲ"},
    {"河野", "ｺｳﾉ"}, {"平野", "ﾋﾗﾉ"}, {"横山", "ﾖｺﾔﾏ"}, {"荒木", "ｱﾗｷ"}, {"久保", "ｸﾎﾞ"},
    {"矢野", "ﾔﾉ"}, {"根本", "ﾈﾓﾄ"}, {"浜田", "ﾊﾏﾀﾞ"}, {"野村", "ﾉﾑﾗ"}, {"榎本", "ｴﾉﾓﾄ"},
    {"湯浅", "ﾕｱｻ"}, {"米田", "ﾖﾈﾀﾞ"}, {"渋谷", "ｼﾌﾞﾔ"}, {"ヤマト", "ﾔﾏﾄ"}, {"グリーン", "ｸﾞﾘｰﾝ"},
};

const Reading kGiven[] = {
    {"太郎", "ﾀﾛｳ"}, {"一郎", "ｲﾁﾛｳ"}, {"健一", "ｹﾝｲﾁ"}, {"誠", "ﾏｺﾄ"}, {"浩", "ﾋﾛｼ"},
    {"学", "ﾏﾅﾌﾞ"}, {"修", "ｵｻﾑ"}, {"隆", "ﾀｶｼ"}, {"聡", "ｻﾄｼ"}, {"大輔", "ﾀﾞｲｽｹ"},
    {"翔太", "ｼｮｳﾀ"}, {"拓也", "ﾀｸﾔ"}, {"和也", "ｶｽﾞﾔ"}, {"直樹", "ﾅｵｷ"}, {"剛", "ﾂﾖｼ"},
    {"裕子", "ﾕｳｺ"}, {"恵子", "ｹｲｺ"}, {"美咲", "ﾐｻｷ"}, {"陽子", "ﾖｳｺ"}, {"真由美", "ﾏﾕﾐ"},
    {"明美", "ｱｹﾐ"}, {"由美子", "ﾕﾐｺ"}, {"智子", "ﾄﾓｺ"}, {"幸子", "ｻﾁｺ"}, {"久美子", "ｸﾐｺ"},
    {"勇気", "ﾕｳｷ"}, {"蓮", "ﾚﾝ"}, {"健太", "ｹﾝﾀ"}, {"正人", "ﾏｻﾄ"}, {"秀樹", "ﾋﾃﾞｷ"},
};

const Reading kPlace[] = {
    {"東京", "ﾄｳｷｮｳ"}, {"大阪", "ｵｵｻｶ"}, {"横浜", "ﾖｺﾊﾏ"}, {"名古屋", "ﾅｺﾞﾔ"}, {"札幌", "ｻｯﾎﾟﾛ"},
    {"仙台", "ｾﾝﾀﾞｲ"}, {"広島", "ﾋﾛｼﾏ"}, {"福岡", "ﾌｸｵｶ"}, {"神戸", "ｺｳﾍﾞ"}, {"京都", "ｷｮｳﾄ"},
    {"湘南", "ｼｮｳﾅﾝ"}, {"武蔵野", "ﾑｻｼﾉ"}, {"城南", "ｼﾞｮｳﾅﾝ"}, {"東海", "ﾄｳｶｲ"}, {"北陸", "ﾎｸﾘｸ"},
    {"関西", "ｶﾝｻｲ"}, {"中央", "ﾁｭｳｵｳ"}, {"日本", "ﾆﾎﾝ"}, {"新日本", "ｼﾝﾆﾎﾝ"}, {"旭", "ｱｻﾋ"},
};

const Reading kTrade[] = {
    {"建設", "ｹﾝｾﾂ"}, {"工務店", "ｺｳﾑﾃﾝ"}, {"工業", "ｺｳｷﾞｮｳ"}, {"設備", "ｾﾂﾋﾞ"}, {"電気", "ﾃﾞﾝｷ"},
    {"塗装", "ﾄｿｳ"}, {"住宅", "ｼﾞｭｳﾀｸ"}, {"不動産", "ﾌﾄﾞｳｻﾝ"}, {"土木", "ﾄﾞﾎﾞｸ"}, {"興業", "ｺｳｷﾞｮｳ"},
    {"組", "ｸﾞﾐ"}, {"産業", "ｻﾝｷﾞｮｳ"}, {"開発", "ｶｲﾊﾂ"}, {"ハウス", "ﾊｳｽ"}, {"建築事務所", "ｹﾝﾁｸｼﾞﾑｼｮ"},
    {"リフォーム", "ﾘﾌｫｰﾑ"}, {"内装", "ﾅｲｿｳ"}, {"管工", "ｶﾝｺｳ"}, {"防水", "ﾎﾞｳｽｲ"}, {"商事", "ｼｮｳｼﾞ"},
};

const Reading kInstitution[] = {
    {"市役所", "ｼﾔｸｼｮ"}, {"町内会", "ﾁｮｳﾅｲｶｲ"}, {"マンション管理組合", "ﾏﾝｼｮﾝｶﾝﾘｸﾐｱｲ"},
    {"小学校", "ｼｮｳｶﾞｯｺｳ"}, {"病院", "ﾋﾞｮｳｲﾝ"}, {"商店街振興組合", "ｼｮｳﾃﾝｶﾞｲｼﾝｺｳｸﾐｱｲ"},
};

struct Area {
    const char* zip3;
    const char* city;
    const char* town;
    const char* tel;
};

const Area kArea[] = {
    {"100", "東京都千代田区", "丸の内", "03"},        {"154", "東京都世田谷区", "桜丘", "03"},
    {"169", "東京都新宿区", "高田馬場", "03"},        {"144", "東京都大田区", "蒲田", "03"},
    {"190", "東京都立川市", "曙町", "042"},           {"220", "神奈川県横浜市西区", "高島", "045"},
    {"210", "神奈川県川崎市川崎区", "駅前本町", "044"}, {"330", "埼玉県さいたま市大宮区", "桜木町", "048"},
    {"260", "千葉県千葉市中央区", "富士見", "043"},   {"530", "大阪府大阪市北区", "梅田", "06"},
    {"542", "大阪府大阪市中央区", "難波", "06"},      {"590", "大阪府堺市堺区", "南瓦町", "072"},
    {"650", "兵庫県神戸市中央区", "三宮町", "078"},   {"600", "京都府京都市下京区", "四条通", "075"},
    {"450", "愛知県名古屋市中村区", "名駅", "052"},   {"460", "愛知県名古屋市中区", "栄", "052"},
    {"060", "北海道札幌市中央区", "北一条西", "011"}, {"980", "宮城県仙台市青葉区", "一番町", "022"},
    {"730", "広島県広島市中区", "紙屋町", "082"},     {"810", "福岡県福岡市中央区", "天神", "092"},
    {"812", "福岡県福岡市博多区", "博多駅前", "092"}, {"900", "沖縄県那覇市", "久茂地", "098"},
    {"380", "長野県長野市", "南千歳", "026"},         {"950", "新潟県新潟市中央区", "万代", "025"},
    {"920", "石川県金沢市", "広岡", "076"},           {"420", "静岡県静岡市葵区", "紺屋町", "054"},
    {"700", "岡山県岡山市北区", "駅前町", "086"},     {"760", "香川県高松市", "サンポート", "087"},
    {"860", "熊本県熊本市中央区", "花畑町", "096"},   {"890", "鹿児島県鹿児島市", "中央町", "099"},
};

// Goods: 50 groups (one per kind of work), two item stems each.
struct Stem {
    const char* name;
    const char* unit;
    int price;   // typical standard price in yen
    int bunrui;  // 1 材料費 2 労務費 3 外注費 4 経費 5 その他
};
struct GoodsGroupDef {
    const char* name;
    Stem stems[2];
};

const GoodsGroupDef kGoodsGroups[50] = {
    {"仮設工事", {{"仮設トイレ設置", "台", 45000, 4}, {"仮囲い", "m", 3800, 3}}},
    {"足場工事", {{"枠組足場", "m2", 1200, 3}, {"単管足場", "m2", 900, 3}}},
    {"土工事", {{"根切り", "m3", 3500, 3}, {"埋戻し", "m3", 2800, 3}}},
    {"基礎工事", {{"ベタ基礎", "m2", 18000, 3}, {"布基礎", "m", 22000, 3}}},
    {"鉄筋工事", {{"異形鉄筋", "t", 120000, 1}, {"鉄筋加工組立", "t", 85000, 2}}},
    {"型枠工事", {{"型枠合板", "枚", 1800, 1}, {"型枠組立", "m2", 4500, 2}}},
    {"コンクリート工事", {{"生コンクリート", "m3", 16000, 1}, {"コンクリート打設", "m3", 6000, 2}}},
    {"鉄骨工事", {{"H形鋼", "t", 150000, 1}, {"鉄骨建方", "t", 60000, 3}}},
    {"木工事", {{"構造材", "本", 6500, 1}, {"大工手間", "人工", 25000, 2}}},
    {"屋根工事", {{"ガルバリウム屋根", "m2", 7500, 3}, {"瓦葺き", "m2", 9800, 3}}},
    {"防水工事", {{"ウレタン防水", "m2", 5500, 3}, {"シート防水", "m2", 6200, 3}}},
    {"外壁工事", {{"窯業系サイディング", "m2", 6800, 1}, {"外壁張り手間", "m2", 3200, 2}}},
    {"左官工事", {{"モルタル塗り", "m2", 3800, 2}, {"土間コンクリート金鏝", "m2", 2500, 2}}},
    {"タイル工事", {{"外装タイル", "m2", 9000, 1}, {"タイル張り手間", "m2", 4800, 2}}},
    {"石工事", {{"御影石", "m2", 28000, 1}, {"石張り手間", "m2", 9500, 2}}},
    {"金属工事", {{"手すり", "m", 18000, 3}, {"笠木", "m", 6500, 3}}},
    {"建具工事", {{"アルミサッシ", "箇所", 65000, 1}, {"木製建具", "本", 48000, 1}}},
    {"ガラス工事", {{"複層ガラス", "m2", 22000, 1}, {"ガラス入替", "枚", 15000, 3}}},
    {"塗装工事", {{"外壁塗装", "m2", 2800, 3}, {"鉄部塗装", "m2", 1800, 3}}},
    {"内装工事", {{"石膏ボード", "枚", 650, 1}, {"ボード張り手間", "m2", 1500, 2}}},
    {"クロス工事", {{"ビニールクロス", "m2", 1100, 3}, {"クロス剥がし", "m2", 400, 2}}},
    {"床工事", {{"複合フローリング", "m2", 7800, 1}, {"クッションフロア", "m2", 2600, 3}}},
    {"断熱工事", {{"グラスウール", "m2", 1300, 1}, {"吹付断熱", "m2", 3600, 3}}},
    {"電気設備", {{"配線工事", "式", 85000, 3}, {"コンセント増設", "箇所", 9000, 3}}},
    {"照明設備", {{"LED照明器具", "台", 12000, 1}, {"照明器具取付", "台", 3500, 2}}},
    {"空調設備", {{"ルームエアコン", "台", 98000, 1}, {"エアコン取付", "台", 18000, 2}}},
    {"換気設備", {{"換気扇", "台", 15000, 1}, {"ダクト工事", "m", 4200, 3}}},
    {"給排水設備", {{"給水管", "m", 3800, 1}, {"排水管", "m", 4500, 1}}},
    {"衛生設備", {{"洗面化粧台", "台", 75000, 1}, {"衛生器具取付", "台", 15000, 2}}},
    {"ガス設備", {{"ガス配管", "m", 6800, 3}, {"給湯器", "台", 150000, 1}}},
    {"解体工事", {{"内装解体", "m2", 3500, 3}, {"木造解体", "m2", 4500, 3}}},
    {"外構工事", {{"ブロック塀", "m", 16000, 3}, {"カーポート", "台", 180000, 3}}},
    {"造園工事", {{"植栽", "本", 12000, 3}, {"芝張り", "m2", 2200, 3}}},
    {"舗装工事", {{"アスファルト舗装", "m2", 5200, 3}, {"インターロッキング", "m2", 9800, 3}}},
    {"産廃処理", {{"混合廃棄物処分", "m3", 22000, 4}, {"石膏ボード処分", "t", 28000, 4}}},
    {"運搬費", {{"2t車運搬", "台", 25000, 4}, {"4t車運搬", "台", 38000, 4}}},
    {"諸経費", {{"現場管理費", "式", 50000, 4}, {"駐車場代", "日", 1500, 4}}},
    {"設計費", {{"設計料", "式", 300000, 3}, {"確認申請", "式", 150000, 4}}},
    {"養生", {{"床養生", "m2", 600, 1}, {"養生手間", "人工", 18000, 2}}},
    {"清掃", {{"美装工事", "m2", 450, 3}, {"クリーニング", "式", 35000, 3}}},
    {"消防設備", {{"住宅用火災警報器", "個", 4500, 1}, {"消火器", "本", 8500, 1}}},
    {"防犯設備", {{"防犯カメラ", "台", 45000, 1}, {"インターホン", "台", 38000, 1}}},
    {"太陽光設備", {{"太陽光パネル", "枚", 42000, 1}, {"パワーコンディショナ", "台", 180000, 1}}},
    {"昇降機", {{"ホームエレベーター保守", "回", 25000, 3}, {"階段昇降機", "台", 650000, 1}}},
    {"リフォーム", {{"間取り変更", "式", 250000, 3}, {"和室洋室化", "室", 380000, 3}}},
    {"水回り", {{"水栓金具", "個", 18000, 1}, {"水漏れ修理", "回", 12000, 2}}},
    {"キッチン", {{"システムキッチン", "台", 650000, 1}, {"キッチン取付", "台", 80000, 2}}},
    {"浴室", {{"ユニットバス", "台", 720000, 1}, {"浴室取付", "台", 120000, 2}}},
    {"トイレ", {{"洋式便器", "台", 95000, 1}, {"便器交換手間", "台", 25000, 2}}},
    {"人件費", {{"普通作業員", "人工", 18000, 2}, {"技能工", "人工", 24000, 2}}},
};

const char* const kVariant[40] = {
    "標準",  "高級",   "A種",    "B種",    "小",     "中",     "大",     "W=600",  "W=900",  "H=1800",
    "t=12",  "t=15",   "φ20",    "φ50",    "1F",     "2F",     "3F",     "屋外",   "屋内",   "夜間",
    "休日",  "材工共", "材料のみ", "手間のみ", "撤去共", "新設",   "補修",   "交換",   "白",     "黒",
    "グレー", "ベージュ", "国産",  "輸入",   "規格品", "特注",   "S",      "M",      "L",      "Ⅱ型",
};
const int kVariantFactor[40] = {100, 160, 110, 95,  80,  100, 130, 90,  115, 120, 100, 110, 85,  125,
                             100, 105, 110, 105, 100, 130, 135, 150, 70,  45,  120, 100, 60,  90,
                             100, 100, 100, 100, 105, 95,  100, 145, 90,  100, 115, 110};
const char* const kGrade[5] = {"", "（特）", "（並）", "No.2", "No.3"};
const int kGradeFactor[5] = {100, 125, 85, 95, 90};
const char* const kTekiyou[] = {"", "", "", "国内メーカー品", "指定品", "同等品可", "在庫品", "受注生産",
                                "施主支給品あり", "見積別途", "単価改定 2024年4月"};

const char* const kWorkerGroups[20] = {
    "社員",         "大工班",         "左官班",         "電気工事",       "設備工事",
    "塗装班",       "内装班",         "鳶・足場",       "解体",           "外構・造園",
    "協力会社（関東）", "協力会社（関西）", "協力会社（東海）", "仕入先（建材）", "仕入先（設備機器）",
    "運送",         "産廃処理業者",   "警備",           "設計事務所",     "その他",
};

QString Kana(const QString& s, int max) { return s.left(max); }

QString Tel(Rng& r, const char* area) {
    const QString a = QString::fromUtf8(area);
    const int localLen = a.length() == 2 ? 4 : 3;  // 03-1234-5678, 045-123-4567
    return a + "-" + QString::number(r.between(localLen == 4 ? 1000 : 100, localLen == 4 ? 9999 : 999)) + "-" +
           QString::number(r.between(1000, 9999));
}

QString Mobile(Rng& r) {
    return QStringLiteral("0%1-%2-%3").arg(r.pick({90, 80, 70})).arg(r.between(1000, 9999)).arg(r.between(1000, 9999));
}

QString PostNo(Rng& r, const Area& a) {
    return QString::fromUtf8(a.zip3) + "-" + QStringLiteral("%1").arg(r.between(0, 9999), 4, 10, QLatin1Char('0'));
}

QString Ads2(Rng& r) {
    QString s = QStringLiteral("%1-%2-%3").arg(r.between(1, 5)).arg(r.between(1, 30)).arg(r.between(1, 20));
    if (r.percent(30)) s += QStringLiteral(" 第%1ビル%2F").arg(r.between(1, 9)).arg(r.between(2, 9));
    return s;
}

QString DayText(Rng& r) { return QString::fromUtf8(r.pick({"10", "15", "20", "25", "99", "99", "99"})); }

struct Name {
    QString name, kana;
    bool person = false;
};

Name CompanyName(Rng& r) {
    const Reading& head = r.percent(70) ? r.pick(kFamily) : r.pick(kPlace);
    const Reading& trade = r.pick(kTrade);
    Name n;
    n.kana = QString::fromUtf8(head.kana) + QString::fromUtf8(trade.kana);
    const QString core = QString::fromUtf8(head.text) + QString::fromUtf8(trade.text);
    switch (r.below(6)) {
    case 0: case 1: n.name = QStringLiteral("株式会社") + core; break;
    case 2: n.name = core + QStringLiteral("株式会社"); break;
    case 3: n.name = QStringLiteral("有限会社") + core; break;
    case 4: n.name = core + QStringLiteral("(有)"); break;
    default: n.name = core; break;
    }
    return n;
}

Name PersonName(Rng& r) {
    const Reading& f = r.pick(kFamily);
    const Reading& g = r.pick(kGiven);
    Name n;
    n.name = QString::fromUtf8(f.text) + QStringLiteral("　") + QString::fromUtf8(g.text);
    n.kana = QString::fromUtf8(f.kana) + QString::fromUtf8(g.kana);
    n.person = true;
    return n;
}

Name InstitutionName(Rng& r) {
    const Reading& p = r.pick(kPlace);
    const Reading& i = r.pick(kInstitution);
    return {QString::fromUtf8(p.text) + QString::fromUtf8(i.text), QString::fromUtf8(p.kana) + QString::fromUtf8(i.kana)};
}

// ---- goods rows -----------------------------------------------------------------------
struct GoodsRow {
    int id = 0, group = 0, bunrui = 0, active = 1;
    QString name, tekiyou, unit;
    int64_t price = 0;  // whole yen
};

GoodsRow MakeGoods(int id, const DataGenScale& s) {
    Rng r = RowRng(s.seed, 3, id);
    const int i = id - 1;
    const int stemNo = i % 100;
    const GoodsGroupDef& g = kGoodsGroups[stemNo / 2];
    const Stem& stem = g.stems[stemNo % 2];
    const int variant = (i / 100) % 40;
    const int grade = (i / 4000) % 5;
    GoodsRow row;
    row.id = id;
    row.group = r.percent(2) || s.goodsGroups <= 0 ? 0 : (stemNo / 2) % s.goodsGroups + 1;
    row.bunrui = stem.bunrui;
    row.active = r.percent(94) ? 1 : 0;
    row.name = QString::fromUtf8(stem.name) + " " + QString::fromUtf8(kVariant[variant]);
    if (grade > 0) row.name += " " + QString::fromUtf8(kGrade[grade]);
    row.tekiyou = QString::fromUtf8(r.pick(kTekiyou));
    row.unit = QString::fromUtf8(stem.unit);
    if (!r.percent(3)) {  // a few items are priced on each slip
        const int64_t p = int64_t(stem.price) * kVariantFactor[variant] * kGradeFactor[grade] / 10000;
        row.price = std::max<int64_t>(10, (p * r.between(90, 110) / 100 + 5) / 10 * 10);
    }
    return row;
}

// Step through the goods IDs that visits each at most once per round.
int CoprimeStep(int n) {
    for (int p : {7, 11, 13, 17, 19, 23, 29, 31}) {
        if (n % p != 0) return p;
    }
    return 1;
}

// ---- writers --------------------------------------------------------------------------
template <class F>
int Insert(db::Database& database, db::Transaction& tr, const char* sql, int count, F&& bind) {
    db::Query q(&database, &tr);
    q.setSQL(sql);
    for (int i = 1; i <= count; ++i) {
        bind(q, i);
        q.execute();
    }
    return count;
}

// Construction jobs over twenty years: a third still continuing, most with a
// work-history block (元請/下請/応援, kinds of building work, contract amounts
// in yen, start and completion months), each with its documents row and four
// in five with an estimate.
const Reading kWorks[] = {{"新築工事", "ｼﾝﾁｸ"}, {"改修工事", "ｶｲｼｭｳ"}, {"解体工事", "ｶｲﾀｲ"},
                          {"外壁塗装", "ｶﾞｲﾍｷ"}, {"屋根葺替", "ﾔﾈ"},   {"設備更新", "ｾﾂﾋﾞ"},
                          {"内装工事", "ﾅｲｿｳ"}, {"舗装工事", "ﾎｿｳ"},   {"造成工事", "ｿﾞｳｾｲ"}};
const char* const kKinds[] = {"建築一式", "建築一式", "土木一式", "内装仕上", "塗装", "屋根", "管", "電気"};
const char* const kSubs[] = {"元請", "元請", "下請", "下請", "応援"};
const char* const kWards[] = {"千代田区", "中央区", "港区", "新宿区", "世田谷区"};

void WriteJobs(db::Database& database, db::Transaction& tr, const DataGenScale& s, DataGenCounts& n) {
    if (s.jobs <= 0) return;
    db::Query q(&database, &tr);
    q.setSQL("insert into MASTER_KOUJI(KM_ID,KM_CODE,KM_CMID,KM_NENDO,KM_NAME,KM_KANA,KM_SEKOUSYA_NAME,KM_KANMIN_SKBN,"
             "KM_JUCHU_SKBN,KM_JUTAKU_YMD,KM_SHANAITANTO_SMID,KM_TEL,KM_FAX,KM_TANTOSYA_NAME,KM_TANTOSYA_TEL,"
             "KM_TANTOSYA_MAIL,KM_KEIZOKU_IKBN,KM_ADS1_GENBA,KM_ORDER_NAME,KM_MOTOUKE_NAME,KM_H_KENCHIKU,KM_H_ZEI_SKBN,"
             "KM_H_ORDER_NAME,KM_H_SUB_SKBN,KM_H_JV_SKBN,KM_H_NAME,KM_H_KEN_GENBA,KM_H_SHI_GENBA,KM_H_GIJYUTSUSHA_NAME,"
             "KM_H_GIJYUTSUSHA_SKBN,KM_H_KEIYAKU_KINGAKU,KM_H_SUM_KEIYAKU_KINGAKU,KM_H_CUR_KEIYAKU_KINGAKU,"
             "KM_H_UCHI_SKBN,KM_H_SUM_KEIYAKU_KINGAKU_UCHI,KM_H_CUR_KEIYAKU_KINGAKU_UCHI,KM_H_CHAKOU_YM,"
             "KM_H_KANSEI_YOTEI_YM,KM_H_KANSEI_YM,KM_H_SCALE,KM_H_GYOMU)  values (:QID,:QCODE,:QCMID,:QNENDO,:QNAME,"
             ":QKANA,:QSEKOU,:QKANMIN,:QJUCHU,:QJUTAKU,:QSMID,:QTEL,:QFAX,:QTANTO,:QTANTOTEL,:QMAIL,:QKEIZOKU,:QGENBA,:QORDER,"
             ":QMOTOUKE,:QKENCHIKU,:QZEI,:QHORDER,:QSUB,:QJV,:QHNAME,'東京都',:QSHI,:QGIJ,:QGIJKBN,:QKEIYAKU,:QSUM,:QCUR,"
             ":QUCHI,:QSUMUCHI,:QCURUCHI,:QCHAKOU,:QYOTEI,:QKANSEI,:QSCALE,:QGYOMU)");
    db::Query d(&database, &tr);
    QString cols = "KMD_KMID", vals = ":QKMID";
    for (int i = 1; i <= 15; ++i) {
        cols += QStringLiteral(",KMD_PAPER%1,KMD_DATE%1").arg(i, 2, 10, QChar('0'));
        vals += QStringLiteral(",:QP%1,:QD%1").arg(i, 2, 10, QChar('0'));
    }
    d.setSQL(("insert into MASTER_KOUJI_DOCUMENT(" + cols + ") values (" + vals + ")").toStdString());
    db::Query m(&database, &tr);
    m.setSQL("insert into MASTER_KOUJI_MITUMORI(KMM_KMID,KMM_ID,KMM_TEISYUTU_YMD,KMM_GAIBUTANTO,KMM_SHANAITANTO_SMID,"
             "KMM_GOUKEI_KINGAKU,KMM_ZEI_KINGAKU,KMM_MITUMORI_KINGAKU,KMM_NAIYO,KMM_FILE_PATH)  values (:QKMID,1,:QYMD,"
             ":QGAIBU,:QSMID,:QGOUKEI,:QZEI,:QMIT,:QNAIYO,:QPATH)");
    const char* const papers[] = {"施工計画書", "工程表", "施工体制台帳", "安全書類", "作業員名簿", "完成図書"};
    const DateTime today = DateTime::today();
    for (int id = 1; id <= s.jobs; ++id) {
        Rng r = RowRng(s.seed, 20, id);
        const Reading& place = r.pick(kFamily);
        const Reading& work = r.pick(kWorks);
        const Name order = CompanyName(r);
        const Name prime = CompanyName(r);
        const QString name = QString::fromUtf8(place.text) + QStringLiteral("邸") + QString::fromUtf8(work.text);
        // Order dates spread over twenty years, newer jobs more often continuing.
        const int age = int(int64_t(s.jobs - id) * 7300 / std::max(1, s.jobs)) + r.below(30);
        const DateTime jutaku = today.addDays(-age);
        int y, mo, dd;
        DateTime::civilFromDays(jutaku.serialDay(), y, mo, dd);
        const QString chakou = QString::number(y) + QStringLiteral("%1").arg(mo, 2, 10, QChar('0'));
        const int months = r.between(1, 18);
        const int ky = y + (mo - 1 + months) / 12, km = (mo - 1 + months) % 12 + 1;
        const QString kansei = QString::number(ky) + QStringLiteral("%1").arg(km, 2, 10, QChar('0'));
        const bool done = age > months * 30;
        const int64_t amount = int64_t(r.between(5, 3000)) * 100000;
        q.param("QID").setInt(id);
        q.param("QCODE").setString(QString::number(id));
        q.param("QCMID").setInt(1 + r.below(s.customers));
        q.param("QNENDO").setInt(y);
        q.param("QNAME").setString(name);
        q.param("QKANA").setString(QString::fromUtf8(place.kana) + QString::fromUtf8(work.kana));
        q.param("QSEKOU").setString(order.name);
        q.param("QKANMIN").setString(r.percent(20) ? QStringLiteral("官庁") : QStringLiteral("民間"));
        // Own orders and orders through another firm (a stream of its own, so
        // that the other columns stay as they were).
        q.param("QJUCHU").setString(RowRng(s.seed, 22, id).percent(70) ? QStringLiteral("自社受注")
                                                                         : QStringLiteral("他社受注"));
        q.param("QJUTAKU").setDateTime(jutaku);
        q.param("QSMID").setInt(s.workers > 0 && r.percent(60) ? 1 + r.below(s.workers) : 0);
        q.param("QTEL").setString(QStringLiteral("03-%1-%2").arg(r.between(1000, 9999)).arg(r.between(1000, 9999)));
        q.param("QFAX").setString(r.percent(50) ? QStringLiteral("03-%1-%2").arg(r.between(1000, 9999)).arg(r.between(1000, 9999)) : QString());
        q.param("QTANTO").setString(PersonName(r).name);
        q.param("QTANTOTEL").setString(QStringLiteral("090-%1-%2").arg(r.between(1000, 9999)).arg(r.between(1000, 9999)));
        q.param("QMAIL").setString(r.percent(60) ? QStringLiteral("site%1@example.jp").arg(id) : QString());
        q.param("QKEIZOKU").setInt(done && r.percent(85) ? 0 : 1);
        q.param("QGENBA").setString(QStringLiteral("東京都千代田区") + QString::number(r.between(1, 9)) + QStringLiteral("丁目"));
        q.param("QORDER").setString(order.name);
        q.param("QMOTOUKE").setString(prime.name);
        q.param("QKENCHIKU").setString(QString::fromUtf8(r.pick(kKinds)));
        q.param("QZEI").setString(r.percent(70) ? QStringLiteral("税抜") : QStringLiteral("税込"));
        q.param("QHORDER").setString(order.name.left(30));
        q.param("QSUB").setString(QString::fromUtf8(r.pick(kSubs)));
        q.param("QJV").setString(r.percent(5) ? "1" : "0");
        q.param("QHNAME").setString(name);
        q.param("QSHI").setString(QString::fromUtf8(r.pick(kWards)));
        q.param("QGIJ").setString(PersonName(r).name);
        q.param("QGIJKBN").setString(r.percent(80) ? QStringLiteral("主任技術者") : QStringLiteral("監理技術者"));
        q.param("QKEIYAKU").setCurrency(Currency::fromInt(amount));
        q.param("QSUM").setCurrency(Currency::fromInt(amount));
        q.param("QCUR").setCurrency(Currency::fromInt(done ? 0 : amount / 2 / 1000 * 1000));
        const bool uchi = r.percent(10);
        q.param("QUCHI").setString(uchi ? QStringLiteral("PC") : QString());
        q.param("QSUMUCHI").setCurrency(Currency::fromInt(uchi ? amount / 3 / 1000 * 1000 : 0));
        q.param("QCURUCHI").setCurrency(Currency()); 
        q.param("QCHAKOU").setString(chakou);
        q.param("QYOTEI").setString(done ? QString() : kansei);
        q.param("QKANSEI").setString(done ? kansei : QString());
        q.param("QSCALE").setString(QStringLiteral("木造%1階建 延床%2㎡").arg(r.between(1, 3)).arg(r.between(60, 900)));
        q.param("QGYOMU").setString(QStringLiteral("施工管理"));
        q.execute();

        d.param("QKMID").setInt(id);
        const int papersUsed = r.between(0, 6);
        for (int i = 0; i < 15; ++i) {
            const QString k = QStringLiteral("%1").arg(i + 1, 2, 10, QChar('0'));
            const bool used = i < papersUsed;
            d.param(("QP" + k).toStdString()).setString(used ? QString::fromUtf8(papers[i]) : QString());
            d.param(("QD" + k).toStdString()).setDateTime(used && r.percent(70) ? jutaku.addDays(r.between(1, 60)) : DateTime());
        }
        d.execute();
        ++n.jobDocuments;

        if (r.percent(80)) {
            const int64_t est = amount + int64_t(r.between(0, 20)) * 10000;
            m.param("QKMID").setInt(id);
            m.param("QYMD").setDateTime(jutaku.addDays(-r.between(7, 60)));
            m.param("QGAIBU").setString(PersonName(r).name);
            m.param("QSMID").setInt(s.workers > 0 && r.percent(50) ? 1 + r.below(s.workers) : 0);
            m.param("QGOUKEI").setCurrency(Currency::fromInt(est));
            m.param("QZEI").setCurrency(Currency::fromInt(est / 10));
            m.param("QMIT").setCurrency(Currency::fromInt(est + est / 10));
            m.param("QNAIYO").setText(name + QStringLiteral("\r\n一式"));
            m.param("QPATH").setString(r.percent(30) ? QStringLiteral("C:\\見積\\%1.xlsx").arg(id) : QString());
            m.execute();
            ++n.jobEstimates;
        }
    }
    n.jobs = s.jobs;
}

}  // namespace

DataGenScale DataGenScale::Office(double factor) {
    DataGenScale s;
    auto scaled = [factor](int n) { return std::max(1, int(n * factor + 0.5)); };
    s.customers = scaled(s.customers);
    s.goods = scaled(s.goods);
    s.workers = scaled(s.workers);
    s.custPrices = scaled(s.custPrices);
    s.workerPrices = scaled(s.workerPrices);
    s.workSlips = scaled(s.workSlips);
    s.slipJobs = scaled(s.slipJobs);
    s.jobs = scaled(s.jobs);
    s.jobPrices = scaled(s.jobPrices);
    s.goodsGroups = std::min(s.goodsGroups, s.goods);
    s.workerGroups = std::min(s.workerGroups, s.workers);
    return s;
}

DataGenCounts GenerateOfficeData(db::Database& database, const DataGenScale& scaleIn) {
    DataGenScale s = scaleIn;
    s.goodsGroups = std::clamp(s.goodsGroups, 0, 50);
    s.workerGroups = std::clamp(s.workerGroups, 0, 20);
    s.custPrices = s.goods > 0 ? int(std::min<int64_t>(s.custPrices, int64_t(s.customers) * s.goods)) : 0;
    s.workerPrices = s.goods > 0 ? int(std::min<int64_t>(s.workerPrices, int64_t(s.workers) * s.goods)) : 0;

    s.jobs = s.customers > 0 ? s.jobs : 0;
    s.jobPrices = s.goods > 0 ? int(std::min<int64_t>(s.jobPrices, int64_t(s.jobs) * s.goods)) : 0;

    QElapsedTimer clock;
    clock.start();
    DataGenCounts n;
    if (s.jobs > 0 && UBRAData && &UBRAData->UbraIBDatabase == &database) {
        // The job columns of the work-history block come with the upgrade.
        RecordingMessages quiet;
        for (DBUpdateStep step : kDBUpdateSteps)
            if (!DBUpdateMissingColumns(step).isEmpty() && !DBUpdateRun(step))
                throw std::runtime_error("schema upgrade failed");
    }
    db::Transaction tr(&database);
    tr.start();
    try {
        // Goods groups 1..50 in their display order.
        n.goodsGroups = Insert(database, tr,
                               "insert into MASTER_GOODS_GROUP(GMG_ID,GMG_CODE,GMG_NAME,GMG_SORT)"
                               "  values (:QGMG_ID,:QGMG_CODE,:QGMG_NAME,:QGMG_SORT)",
                               s.goodsGroups, [](db::Query& q, int i) {
                                   q.param("QGMG_ID").setInt(i);
                                   q.param("QGMG_CODE").setString("");
                                   q.param("QGMG_NAME").setString(QString::fromUtf8(kGoodsGroups[i - 1].name));
                                   q.param("QGMG_SORT").setInt(i);
                               });
        n.workerGroups = Insert(database, tr,
                                "insert into MASTER_SUPPLIER_GROUP(SMG_ID,SMG_CODE,SMG_NAME,SMG_SORT)"
                                "  values (:QSMG_ID,:QSMG_CODE,:QSMG_NAME,:QSMG_SORT)",
                                s.workerGroups, [](db::Query& q, int i) {
                                    q.param("QSMG_ID").setInt(i);
                                    q.param("QSMG_CODE").setString("");
                                    q.param("QSMG_NAME").setString(QString::fromUtf8(kWorkerGroups[i - 1]));
                                    q.param("QSMG_SORT").setInt(i);
                                });

        n.customers = Insert(
            database, tr,
            "insert into MASTER_CUST(CM_ID,CM_CODE,CM_NAME,CM_KANA,CM_POSTNO,CM_ADS1,CM_ADS2,CM_TEL,CM_FAX,"
            "CM_MAIL,CM_TANTOSYA_NAME,CM_SHITEICODE,CM_SHIMEBI,CM_NYUKINYOTEIMM,CM_NYUKINYOTEIDD,"
            "CM_TAK_POSTNO,CM_TAK_ADS1,CM_TAK_ADS2,CM_TAK_ATENA1,CM_TAK_ATENA2,CM_TORIHIKIJOUKYOU_IKBN,CM_MEMO,"
            "CM_MEMO_TANKA)  values (:QCM_ID,:QCM_CODE,:QCM_NAME,:QCM_KANA,:QCM_POSTNO,:QCM_ADS1,:QCM_ADS2,"
            ":QCM_TEL,:QCM_FAX,:QCM_MAIL,:QCM_TANTOSYA_NAME,:QCM_SHITEICODE,:QCM_SHIMEBI,:QCM_NYUKINYOTEIMM,"
            ":QCM_NYUKINYOTEIDD,:QCM_TAK_POSTNO,:QCM_TAK_ADS1,:QCM_TAK_ADS2,:QCM_TAK_ATENA1,:QCM_TAK_ATENA2,"
            ":QCM_TORIHIKIJOUKYOU_IKBN,:QCM_MEMO,:QCM_MEMO_TANKA)",
            s.customers, [&s](db::Query& q, int id) {
                Rng r = RowRng(s.seed, 1, id);
                const int kind = r.below(100);
                const Name nm = kind < 70 ? CompanyName(r) : kind < 92 ? PersonName(r) : InstitutionName(r);
                const Area& a = r.pick(kArea);
                const QString ads1 = QString::fromUtf8(a.city) + QString::fromUtf8(a.town);
                q.param("QCM_ID").setInt(id);
                q.param("QCM_CODE").setString(QString::number(id));
                q.param("QCM_NAME").setString(nm.name.left(30));
                q.param("QCM_KANA").setString(Kana(nm.kana, 20));
                q.param("QCM_POSTNO").setString(PostNo(r, a));
                q.param("QCM_ADS1").setString(ads1.left(22));
                q.param("QCM_ADS2").setString(Ads2(r));
                q.param("QCM_TEL").setString(nm.person && r.percent(50) ? Mobile(r) : Tel(r, a.tel));
                q.param("QCM_FAX").setString(nm.person ? QString() : Tel(r, a.tel));
                q.param("QCM_MAIL").setString(r.percent(60) ? QStringLiteral("info%1@example.jp").arg(id) : QString());
                q.param("QCM_TANTOSYA_NAME").setString(nm.person ? QString() : PersonName(r).name);
                q.param("QCM_SHITEICODE").setString(r.percent(10) ? QStringLiteral("T%1").arg(id, 6, 10, QLatin1Char('0')) : QString());
                q.param("QCM_SHIMEBI").setString(DayText(r));
                q.param("QCM_NYUKINYOTEIMM").setString(QString::fromUtf8(r.pick({"0", "1", "1", "1", "2"})));
                q.param("QCM_NYUKINYOTEIDD").setString(DayText(r));
                const bool tak = r.percent(15);
                q.param("QCM_TAK_POSTNO").setString(tak ? PostNo(r, a) : QString());
                q.param("QCM_TAK_ADS1").setString(tak ? ads1.left(22) : QString());
                q.param("QCM_TAK_ADS2").setString(tak ? Ads2(r) : QString());
                q.param("QCM_TAK_ATENA1").setString(tak ? nm.name.left(30) : QString());
                q.param("QCM_TAK_ATENA2").setString(tak ? QStringLiteral("経理部　御中") : QString());
                q.param("QCM_TORIHIKIJOUKYOU_IKBN").setInt(r.percent(88) ? 1 : 0);
                q.param("QCM_MEMO").setText(r.percent(10) ? QStringLiteral("請求書は郵送とメールの両方で送付。") : QString());
                q.param("QCM_MEMO_TANKA").setText(QString());
            });

        n.goods = Insert(database, tr,
                         "insert into MASTER_GOODS(GM_ID,GM_CODE,GM_GMGID,GM_NAME,GM_TEKIYOU,GM_TANI,GM_TANKA,"
                         "GM_HAIBAN_IKBN,GM_BUNRUI_IKBN,GM_MEMO)  values (:QGM_ID,:QGM_CODE,:QGM_GMGID,:QGM_NAME,"
                         ":QGM_TEKIYOU,:QGM_TANI,:QGM_TANKA,:QGM_HAIBAN_IKBN,:QGM_BUNRUI_IKBN,:QGM_MEMO)",
                         s.goods, [&s](db::Query& q, int id) {
                             const GoodsRow g = MakeGoods(id, s);
                             q.param("QGM_ID").setInt(id);
                             q.param("QGM_CODE").setString(QString::number(id));
                             q.param("QGM_GMGID").setInt(g.group);
                             q.param("QGM_NAME").setString(g.name);
                             q.param("QGM_TEKIYOU").setString(g.tekiyou);
                             q.param("QGM_TANI").setString(g.unit);
                             q.param("QGM_TANKA").setCurrency(Currency::fromInt(g.price));
                             q.param("QGM_HAIBAN_IKBN").setInt(g.active);
                             q.param("QGM_BUNRUI_IKBN").setInt(g.bunrui);
                             q.param("QGM_MEMO").setText(QString());
                         });

        n.workers = Insert(
            database, tr,
            "insert into MASTER_SUPPLIER(SM_ID,SM_CODE,SM_NAME,SM_KANA,SM_SHIMEBI,SM_SHIHARAIYOTEIMM,"
            "SM_SHIHARAIYOTEIDD,SM_POSTNO,SM_ADS1,SM_ADS2,SM_ATENA,SM_TEL,SM_FAX,SM_MAIL,SM_SMGID,"
            "SM_TORIHIKIJOUKYOU_IKBN,SM_KEITAI_IKBN,SM_MEMO,SM_MEMO_TANKA)  values (:QSM_ID,:QSM_CODE,:QSM_NAME,"
            ":QSM_KANA,:QSM_SHIMEBI,:QSM_SHIHARAIYOTEIMM,:QSM_SHIHARAIYOTEIDD,:QSM_POSTNO,:QSM_ADS1,:QSM_ADS2,"
            ":QSM_ATENA,:QSM_TEL,:QSM_FAX,:QSM_MAIL,:QSM_SMGID,:QSM_TORIHIKIJOUKYOU_IKBN,:QSM_KEITAI_IKBN,"
            ":QSM_MEMO,:QSM_MEMO_TANKA)",
            s.workers, [&s](db::Query& q, int id) {
                Rng r = RowRng(s.seed, 2, id);
                // 1 社員, 2 専属作業員, 3 協力会社, 4 仕入先, 5 その他
                const int roll = r.below(100);
                const int keitai = roll < 10 ? 1 : roll < 45 ? 2 : roll < 75 ? 3 : roll < 90 ? 4 : 5;
                const Name nm = keitai <= 2 ? PersonName(r) : CompanyName(r);
                // Groups by class: staff, trades crews, partner firms, suppliers, the rest.
                int group = 0;
                if (s.workerGroups > 0 && !r.percent(3)) {
                    const int g = keitai == 1 ? 1 : keitai == 2 ? r.between(2, 10) : keitai == 3 ? r.between(11, 13)
                                : keitai == 4 ? r.between(14, 18) : r.pick({16, 17, 19, 20});
                    group = (g - 1) % s.workerGroups + 1;
                }
                const Area& a = r.pick(kArea);
                q.param("QSM_ID").setInt(id);
                q.param("QSM_CODE").setString(QString::number(id));
                q.param("QSM_NAME").setString(nm.name.left(30));
                q.param("QSM_KANA").setString(Kana(nm.kana, 20));
                q.param("QSM_SHIMEBI").setString(QString::fromUtf8(r.pick({"20", "25", "99", "99"})));
                q.param("QSM_SHIHARAIYOTEIMM").setString(QString::fromUtf8(r.pick({"0", "1", "1", "2"})));
                q.param("QSM_SHIHARAIYOTEIDD").setString(QString::fromUtf8(r.pick({"10", "25", "99"})));
                q.param("QSM_POSTNO").setString(PostNo(r, a));
                q.param("QSM_ADS1").setString((QString::fromUtf8(a.city) + QString::fromUtf8(a.town)).left(22));
                q.param("QSM_ADS2").setString(Ads2(r));
                q.param("QSM_ATENA").setString((nm.name + (nm.person ? QStringLiteral("　様") : QStringLiteral("　御中"))).left(22));
                q.param("QSM_TEL").setString(nm.person ? Mobile(r) : Tel(r, a.tel));
                q.param("QSM_FAX").setString(nm.person ? QString() : Tel(r, a.tel));
                q.param("QSM_MAIL").setString(r.percent(50) ? QStringLiteral("w%1@example.jp").arg(id) : QString());
                q.param("QSM_SMGID").setInt(group);
                q.param("QSM_TORIHIKIJOUKYOU_IKBN").setInt(r.percent(85) ? 1 : 0);
                q.param("QSM_KEITAI_IKBN").setInt(keitai);
                q.param("QSM_MEMO").setText(QString());
                q.param("QSM_MEMO_TANKA").setText(QString());
            });

        // Partner prices: spread evenly over the partners that have any, each
        // partner with a run of goods IDs (a stride through the whole ledger).
        const int step = CoprimeStep(std::max(1, s.goods));
        auto partnerPrices = [&](const char* sql, int partners, int rows, int perPartner, uint64_t table,
                                 int pctLo, int pctHi, auto&& bindRow) {
            if (rows <= 0 || partners <= 0) return 0;
            const int withPrices = std::clamp(rows / perPartner, 1, partners);
            db::Query q(&database, &tr);
            q.setSQL(sql);
            int written = 0;
            for (int k = 0; k < withPrices; ++k) {
                const int partner = 1 + int(int64_t(k) * partners / withPrices);
                const int count = rows / withPrices + (k < rows % withPrices ? 1 : 0);
                Rng r = RowRng(s.seed, table, partner);
                const int start = r.below(s.goods);
                for (int j = 0; j < count; ++j) {
                    const int gm = 1 + int((start + int64_t(j) * step) % s.goods);
                    const GoodsRow g = MakeGoods(gm, s);
                    int64_t price = 0;
                    if (!r.percent(3)) {  // rows set back to 0: the standard price applies
                        const int64_t base = g.price > 0 ? g.price : r.between(100, 5000) * 10;
                        price = std::max<int64_t>(10, (base * r.between(pctLo, pctHi) / 100 + 5) / 10 * 10);
                    }
                    bindRow(q, r, partner, gm, Currency::fromInt(price));
                    q.execute();
                    ++written;
                }
            }
            return written;
        };
        n.custPrices = partnerPrices(
            "insert into MASTER_CUST_TANKA(CMT_CMID,CMT_GMID,CMT_KOKYAKU_CODE,CMT_TANKA)"
            "  values (:QCMT_CMID,:QCMT_GMID,:QCMT_KOKYAKU_CODE,:QCMT_TANKA)",
            s.customers, s.custPrices, 40, 4, 85, 110,
            [](db::Query& q, Rng& r, int cm, int gm, Currency price) {
                q.param("QCMT_CMID").setInt(cm);
                q.param("QCMT_GMID").setInt(gm);
                q.param("QCMT_KOKYAKU_CODE").setString(r.percent(20) ? QStringLiteral("K-%1").arg(gm, 5, 10, QLatin1Char('0')) : QString());
                q.param("QCMT_TANKA").setCurrency(price);
            });
        n.workerPrices = partnerPrices(
            "insert into MASTER_SUPPLIER_TANKA(SMT_SMID,SMT_GMID,SMT_TANKA)"
            "  values (:QSMT_SMID,:QSMT_GMID,:QSMT_TANKA)",
            s.workers, s.workerPrices, 100, 5, 55, 80,
            [](db::Query& q, Rng&, int sm, int gm, Currency price) {
                q.param("QSMT_SMID").setInt(sm);
                q.param("QSMT_GMID").setInt(gm);
                q.param("QSMT_TANKA").setCurrency(price);
            });
        WriteJobs(database, tr, s, n);
        n.jobPrices = partnerPrices(
            "insert into MASTER_KOUJI_TANKA(KMT_KMID,KMT_GMID,KMT_TANKA)  values (:QKMT_KMID,:QKMT_GMID,:QKMT_TANKA)",
            s.jobs, s.jobPrices, 20, 21, 90, 105, [](db::Query& q, Rng&, int km, int gm, Currency price) {
                q.param("QKMT_KMID").setInt(km);
                q.param("QKMT_GMID").setInt(gm);
                q.param("QKMT_TANKA").setCurrency(price);
            });
        tr.commit();
    } catch (...) {
        TUBRAData::RollbackQuietly(tr);
        throw;
    }
    n.slipJobs = GenerateSlipJobs(database, s);
    GenerateWorkSlips(database, s, n);
    n.seconds = clock.nsecsElapsed() / 1e9;
    return n;
}

// ---- data root ------------------------------------------------------------------------
struct BenchDataRoot::Impl {
    std::unique_ptr<QTemporaryDir> temp;
    QString root;
    std::unique_ptr<TUBRAData> data;
    TUBRAData* previous = nullptr;
};

BenchDataRoot::BenchDataRoot(const QString& dir) : d_(std::make_unique<Impl>()) {
    db::initFirebirdEnvironment();
    QString base = dir;
    if (base.isEmpty()) {
        d_->temp = std::make_unique<QTemporaryDir>(QDir::tempPath() + "/dovra-bench-XXXXXX");
        if (!d_->temp->isValid()) throw std::runtime_error("cannot make a temporary folder");
        base = d_->temp->path() + "/QXR_USERDATA";
    }
    d_->root = QDir(base).absolutePath() + "/";
    qputenv("DOVRA_DATA_ROOT", d_->root.toLocal8Bit());
    const bool fresh = !QFileInfo::exists(d_->root + kDbDir + "/QXR.FDB");
    PrepareDataRoot(d_->root);
    MainSettingsLoad(programFilePath(), d_->root);
    if (fresh) {
        // A bench database needs no synchronous writes.
        db::Database x;
        x.setUserName(DBUserName.toStdString());
        x.setPassword(DBPassword.toStdString());
        x.setDatabaseName(DBConnectString.toStdString());
        x.setForcedWrites(false);
        x.close();
    }
    d_->data = std::make_unique<TUBRAData>();
    d_->previous = UBRAData;
    UBRAData = d_->data.get();
    UBRAData->Connect(DBConnectString);
}

BenchDataRoot::~BenchDataRoot() {
    UBRAData = d_->previous;
    d_->data.reset();
}

DataGenCounts BenchDataRoot::Generate(const DataGenScale& scale) {
    return GenerateOfficeData(d_->data->UbraIBDatabase, scale);
}

QString BenchDataRoot::root() const { return d_->root; }

db::Database& BenchDataRoot::database() { return d_->data->UbraIBDatabase; }

void BenchDataRoot::Disconnect() { d_->data->UbraIBDatabase.close(); }

void BenchDataRoot::Reconnect() { d_->data->Connect(DBConnectString); }

void GeneratePrintInvoices(db::Database& database, int count, int lines) {
    db::Transaction tr(&database);
    db::Query q(&database, &tr);
    tr.start();
    q.setSQL("select count(*) from SYSTEM_INFO");
    q.open();
    const bool hasCompany = q.field(0).asInt() > 0;
    q.close();
    if (!hasCompany) {
        q.setSQL("insert into SYSTEM_INFO (SI_ID, SI_CORP_NAME, SI_POSTNO, SI_ADS, SI_TEL, SI_BANK_NAME1, "
                 "SI_BANK_SHITEN1, SI_BANK_SYURUI1, SI_BANK_NUMBER1, SI_TAK_IKBN, SI_SEIKYU_TITLE, SI_STAMP_TOP, "
                 "SI_STAMP_LEFT, SI_STAMP_LEFT2, SI_STAMP_HEN, SI_TAX_RATE) values (1, '株式会社山田工務店', "
                 "'123-4567', '東京都千代田区丸の内１-１', '03-1234-5678', 'みずほ銀行', '丸の内支店', '普通', "
                 "'1234567', 0, '請　求　書', 440, 1820, 2670, 210, 0.1)");
        q.execute();
    }
    for (int k = 1; k <= 3; ++k) {
        q.setSQL("update or insert into MASTER_KOUJI (KM_ID, KM_NAME) values (:QID, :QNAME) matching (KM_ID)");
        q.param("QID").setInt(k);
        q.param("QNAME").setString(QStringLiteral("駅前再開発ビル第%1工区改修工事").arg(k));
        q.execute();
    }
    db::Query inv(&database, &tr), line(&database, &tr);
    inv.setSQL("insert into SEIKYU (SEI_ID, SEI_CODE_YM, SEI_CODE_RENBAN, SEI_CODE_EDABAN, SEI_SEIKYU_PTN, "
               "SEI_SEIKYU_YMD, SEI_SHITEICODE, SEI_TAX_RATE, SEI_URIAGE_KINGAKU_GOUKEI, SEI_ZEI_KINGAKU, "
               "SEI_SEIKYU_KINGAKU, SEI_TAK_POSTNO, SEI_TAK_ADS1, SEI_TAK_ATENA1, SEI_TAK_ATENA3, SEI_BANK1_IKBN, "
               "SEI_BANK2_IKBN) values (:QID, '202404', :QREN, '00', :QPTN, '2024-04-30', 'K-55', 0.1, :QSUM, "
               ":QTAX, :QTOTAL, '100-0005', '東京都千代田区丸の内２-２', '佐藤建設株式会社', '御中', 1, 1)");
    line.setSQL("insert into URIAGE (URI_SEIID, URI_ID, URI_DENPYO_CODE, URI_URIAGE_YMD, URI_SORT, URI_HINMEI, "
                "URI_TEKIYOU, URI_SURYO, URI_TANI, URI_TANKA, URI_KINGAKU, URI_WRITE_IKBN, URI_KMID, URI_SORT_KM) "
                "values (:QSEI, :QID, :QCODE, '2024-04-05', :QID, '足場組立・解体', '外壁改修に伴う仮設足場', 12.5, "
                "'m2', 1800, 22500, 1, :QKM, :QSORTKM)");
    for (int i = 1; i <= count; ++i) {
        const Currency sum = Currency::fromInt(22500) * lines;
        inv.param("QID").setInt(i);
        inv.param("QREN").setString(QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0')));
        inv.param("QPTN").setInt(i % 2 == 0 ? 4 : 1);
        inv.param("QSUM").setCurrency(sum);
        inv.param("QTAX").setCurrency(Currency::fromInt(2250) * lines);
        inv.param("QTOTAL").setCurrency(Currency::fromInt(24750) * lines);
        inv.execute();
        for (int l = 1; l <= lines; ++l) {
            const int km = l % 5 == 0 ? 0 : 1 + l % 3;
            line.param("QSEI").setInt(i);
            line.param("QID").setInt(l);
            line.param("QCODE").setString(QStringLiteral("%1").arg(i * 100 + l, 9, 10, QLatin1Char('0')));
            line.param("QKM").setInt(km);
            line.param("QSORTKM").setInt(km > 0 ? 999 : 0);
            line.execute();
        }
    }
    tr.commit();
}

}  // namespace dovra::bench
