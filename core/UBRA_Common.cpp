#include "core/UBRA_Common.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <random>
#include <thread>

namespace dovra {

namespace {

QString ZeroPadded(long long n, int width) {
    QString s = QString::number(n);
    if (s.size() < width) s = QString(width - s.size(), QLatin1Char('0')) + s;
    return s;
}

// The statement of NewCodeGet and the code's width; empty for an unknown table.
// The month is the parameter QYM where the statement has one.
std::string CodeStatement(const QString& table, int& width) {
    if (table == "SEIKYU") { width = 4; return "Select Max(SEI_CODE_RENBAN) from SEIKYU where SEI_CODE_YM = :QYM"; }
    if (table == "SHIHARAI") { width = 4; return "Select Max(SHR_CODE_RENBAN) from SHIHARAI where SHR_CODE_YM = :QYM"; }
    if (table == "URIAGE") { width = 9; return "Select Max(URI_DENPYO_CODE) from URIAGE"; }
    if (table == "MEISAI") { width = 9; return "Select Max(MEI_DENPYO_CODE) from MEISAI"; }
    width = 0;
    return {};
}

// Reads the next code on `q` (bound to a started transaction); empty for an
// unknown table. Database errors propagate.
QString ReadNextCode(db::Query& q, const QString& table, const QString& ym) {
    int width = 0;
    const std::string sql = CodeStatement(table, width);
    if (sql.empty()) return {};
    q.setSQL(sql);
    if (q.hasParam("QYM")) q.param("QYM").setString(ym);
    q.open();
    QString top = q.eof() ? QString() : q.field(0).asQString();
    q.close();
    bool ok = false;
    long long n = top.trimmed().toLongLong(&ok);
    if (!ok) n = 0;
    const long long next = n <= 0 ? 1 : n + 1;
    return ZeroPadded(next, width);
}

// The row whose update serialises code numbering of one table between
// machines: a HAITA row with no machine name (the lock clearing, which works
// by machine name, never removes it).
const char* const kNumberingProcess = "Numbering";

}  // namespace

int SkipReservedGoodsID(int id) { return id == kNoGoodsID ? id + 1 : id; }

namespace {

// The statement of NewIDGet for a table; null for an unknown table.
const std::string* IdStatement(const QString& table) {
    static const std::map<QString, std::string> statements = {
        {"Master_Cust", "Select Max(CM_ID) from Master_Cust"},
        {"Master_Kouji", "Select Max(KM_ID) from Master_Kouji"},
        {"Master_Goods", "Select Max(GM_ID) from Master_Goods"},
        {"Master_Goods_Group", "Select Max(GMG_ID) from Master_Goods_Group"},
        {"Master_Supplier", "Select Max(SM_ID) from Master_Supplier"},
        {"Master_Supplier_Group", "Select Max(SMG_ID) from Master_Supplier_Group"},
        {"SEIKYU", "Select Max(SEI_ID) from SEIKYU"},
        {"URIAGE", "Select Max(URI_ID) from URIAGE  where URI_SEIID = :QKEY"},
        {"SAGYO", "Select Max(SGY_ID) from SAGYO"},
        {"SHIHARAI", "Select Max(SHR_ID) from SHIHARAI"},
        {"SHIHARAI_KOUJI", "Select Max(SHRK_ID) from SHIHARAI_KOUJI"},
        {"MEISAI", "Select Max(MEI_ID) from MEISAI  where MEI_SHRID = :QKEY"},
    };
    auto it = statements.find(table);
    return it == statements.end() ? nullptr : &it->second;
}

// NewIDGet's reading on `q` (bound to a started transaction): 0 for an
// unknown table or a Key that is not an integer; database errors propagate.
int ReadNextId(db::Query& q, const QString& table, const QString& key) {
    const std::string* sql = IdStatement(table);
    if (!sql) return 0;
    q.setSQL(*sql);
    if (q.hasParam("QKEY")) {
        bool ok = false;
        const int parent = key.trimmed().toInt(&ok);
        if (!ok) return 0;
        q.param("QKEY").setInt(parent);
    }
    q.open();
    const long long top = q.eof() ? 0 : q.field(0).asInt64();
    q.close();
    long long next = top + 1;
    if (table == QLatin1String("Master_Goods")) next = SkipReservedGoodsID(static_cast<int>(next));
    return next > 0 && next <= 0x7fffffff ? static_cast<int>(next) : 0;
}

}  // namespace

int NewIDGet(const QString& TableName, const QString& Key) {
    if (!IdStatement(TableName) || !UBRAData) return 0;
    try {
        db::Transaction tr(&MainDatabase());
        db::Query q(&MainDatabase(), &tr);
        tr.startReadOnly();
        const int id = ReadNextId(q, TableName, Key);
        tr.rollback();
        return id;
    } catch (const std::exception&) {
        return 0;
    }
}

int NewIDGetIn(db::Query& q, const QString& TableName, const QString& Key) {
    q.close();
    const int id = ReadNextId(q, TableName, Key);
    q.close();
    return id;
}

void NewCodeGet(const QString& TableName, const QString& YM, QString& Code) {
    Code.clear();
    if (!UBRAData) return;
    try {
        db::Transaction tr(&MainDatabase());
        db::Query q(&MainDatabase(), &tr);
        tr.startReadOnly();
        Code = ReadNextCode(q, TableName, YM);
        tr.rollback();
    } catch (const std::exception&) {
        Code.clear();
    }
}

void NameGet(const QString& TableName, int ID, QString& Name) {
    static const std::map<QString, std::string> statements = {
        {"Master_Cust", "Select CM_NAME from Master_Cust where CM_ID = :QID"},
        {"Master_Kouji", "Select KM_NAME from Master_Kouji where KM_ID = :QID"},
        {"Master_Supplier", "Select SM_NAME from Master_Supplier where SM_ID = :QID"},
        {"Master_Supplier_Group", "Select SMG_NAME from Master_Supplier_Group where SMG_ID = :QID"},
        {"Master_Goods", "Select GM_NAME from Master_Goods where GM_ID = :QID"},
        {"Master_Goods_Group", "Select GMG_NAME from Master_Goods_Group where GMG_ID = :QID"},
    };
    Name.clear();
    auto it = statements.find(TableName);
    if (it == statements.end() || !UBRAData) return;
    try {
        db::ReadOnce(
            MainDatabase(), it->second, [&](db::Query& q) { if (!q.eof()) Name = q.field(0).asQString(); },
            [&](db::Query& q) { q.param("QID").setInt(ID); });
    } catch (const std::exception&) {
        Name.clear();
    }
}

void BunruiNameGet(int Kbn, QString& Name) {
    switch (Kbn) {
    case 1: Name = QStringLiteral("材料費"); break;
    case 2: Name = QStringLiteral("労務費"); break;
    case 3: Name = QStringLiteral("外注費"); break;
    case 4: Name = QStringLiteral("経費"); break;
    case 5: Name = QStringLiteral("その他"); break;
    default: Name.clear(); break;
    }
}

namespace {

bool RowExists(const std::string& sql, int id) {
    return ReadInOwnTransaction([&](db::Query& q) {
        q.setSQL(sql);
        q.param("QID").setInt(id);
        q.open();
        return !q.eof();
    });
}

}  // namespace

bool CheckExsist_KM(int ID) { return RowExists("Select KM_ID From MASTER_KOUJI where KM_ID =:QID", ID); }
bool CheckExsist_GM(int ID) { return RowExists("Select GM_ID From MASTER_GOODS where GM_ID =:QID", ID); }
bool CheckExsist_GMG(int ID) { return RowExists("Select GMG_ID From MASTER_GOODS_GROUP where GMG_ID =:QID", ID); }
bool CheckExsist_SM(int ID) { return RowExists("Select SM_ID From MASTER_SUPPLIER where SM_ID =:QID", ID); }
bool CheckExsist_SMG(int ID) {
    return RowExists("Select SMG_ID From MASTER_SUPPLIER_GROUP where SMG_ID =:QID", ID);
}
bool CheckExsist_SGY(int ID) { return RowExists("Select SGY_ID From SAGYO where SGY_ID =:QID", ID); }
bool CheckExsist_SHR(int ID) { return RowExists("Select SHR_ID From SHIHARAI where SHR_ID =:QID", ID); }
bool CheckExsist_SEI(int ID) { return RowExists("Select SEI_ID From SEIKYU where SEI_ID =:QID", ID); }

namespace {

std::atomic<int> numberingWaitSeconds{kNumberingWaitSeconds};
std::atomic<long long> numberingGateNs{0};

}  // namespace

int NumberingWaitSeconds() { return numberingWaitSeconds.load(); }
double NumberingGateMs() { return numberingGateNs.load() / 1e6; }
void SetNumberingWaitSeconds(int seconds) { numberingWaitSeconds.store(std::max(1, seconds)); }

std::vector<std::string> NumberingTransactionParams(int lockTimeoutSeconds) {
    return {"read_committed", "rec_version", "write", "wait",
            "lock_timeout=" + std::to_string(std::max(1, lockTimeoutSeconds))};
}

QString InsertWithNewCodeImpl(const QString& table, const QString& ym, db::Transaction& tr,
                              const std::function<void(const QString&)>& insertFn) {
    using Clock = std::chrono::steady_clock;
    int width = 0;
    if (CodeStatement(table, width).empty()) throw db::DbError("no display code for " + table.toStdString());
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(NumberingWaitSeconds());
    bool gateMade = false;
    int txWaitSeconds = 0;  // the lock timeout of `tr`
    for (;;) {
        try {
            if (!tr.active()) {
                // Each try waits at most for what is left of the whole wait.
                const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
                txWaitSeconds = static_cast<int>((left.count() + 999) / 1000);
                tr.setParams(NumberingTransactionParams(txWaitSeconds));
                tr.start();
            }
            db::Query gate(tr.database(), &tr);
            gate.setSQL(
                "update HAITA set HAI_PC_NAME = HAI_PC_NAME"
                " where HAI_PROCESS = :QHAI_PROCESS and HAI_TARGET_CODE = :QHAI_TARGET_CODE"
                " and HAI_PC_NAME is null");
            gate.param("QHAI_PROCESS").setString(kNumberingProcess);
            gate.param("QHAI_TARGET_CODE").setString(table);
            const Clock::time_point gateStart = Clock::now();
            const auto gateTaken = [&] {
                const auto spent = Clock::now() - gateStart;
                numberingGateNs += std::chrono::duration_cast<std::chrono::nanoseconds>(spent).count();
            };
            int64_t rows = 0;
            for (;;) {
                try {
                    rows = gate.execute();
                    break;
                } catch (const db::DbError& e) {
                    // The other machine's save has ended (its committed gate
                    // update conflicts with this waiting one): the same update
                    // again in this transaction, which reads committed rows and
                    // so takes the gate now or waits for the next save. A new
                    // transaction would cost a synchronous write of the
                    // database header with forced writes, while the other
                    // machines take the gate. Only while a whole wait of this
                    // transaction still ends within the wait of the save (its
                    // lock timeout counts in whole seconds).
                    if (e.isLockConflict() &&
                        Clock::now() + std::chrono::seconds(txWaitSeconds) <= deadline + std::chrono::seconds(1))
                        continue;
                    gateTaken();
                    throw;
                } catch (...) {
                    gateTaken();
                    throw;
                }
            }
            gateTaken();
            if (rows == 0) {
                if (gateMade) throw db::DbError("numbering gate could not be taken");
                // First use on this database: create the gate row, then start over.
                tr.rollback();
                db::Transaction w(tr.database());
                db::Query ins(tr.database(), &w);
                w.start();
                ins.setSQL(
                    "insert into HAITA(HAI_PROCESS,HAI_TARGET_CODE,HAI_PC_NAME)"
                    " values (:QHAI_PROCESS,:QHAI_TARGET_CODE,NULL)");
                ins.param("QHAI_PROCESS").setString(kNumberingProcess);
                ins.param("QHAI_TARGET_CODE").setString(table);
                ins.execute();
                w.commit();
                gateMade = true;
                continue;
            }
            db::Query read(tr.database(), &tr);
            const QString code = ReadNextCode(read, table, ym);
            insertFn(code);
            tr.commit();
            return code;
        } catch (const db::DbError& e) {
            TUBRAData::RollbackQuietly(tr);
            if (!e.isLockConflict()) throw;
            // The engine waited until the other machine's save ended (its
            // gate update then conflicts with the one committed meanwhile)
            // or until the lock timeout: again at once, while the wait lasts.
            if (Clock::now() >= deadline) throw NewNumberBusy(table);
        } catch (...) {
            TUBRAData::RollbackQuietly(tr);
            throw;
        }
    }
}

namespace {
std::mutex pauseMutex;
std::function<void(int)>& pauseHook() {
    static std::function<void(int)> f;
    return f;
}
}  // namespace

NewNumberBusy::NewNumberBusy(const QString& table)
    : db::DbError("every try to save a new row of " + table.toStdString() +
                  " met another machine's save of the same number") {}

void SetNewNumberRetryPause(std::function<void(int)> pause) {
    std::lock_guard<std::mutex> lk(pauseMutex);
    pauseHook() = std::move(pause);
}

void PauseBeforeNewNumberRetry(int attempt) {
    std::function<void(int)> hook;
    {
        std::lock_guard<std::mutex> lk(pauseMutex);
        hook = pauseHook();
    }
    if (hook) {
        hook(attempt);
        return;
    }
    // 5-30 ms after the first collision, up to 5-150 ms after later ones.
    const int upper = 30 * std::min(attempt, 5);
    thread_local std::minstd_rand rng{std::random_device{}()};
    std::uniform_int_distribution<int> ms(5, upper);
    std::this_thread::sleep_for(std::chrono::milliseconds(ms(rng)));
}

}  // namespace dovra
