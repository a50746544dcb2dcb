// Our database layer over the Firebird client's own C++ interface: a
// connection with any number of transactions open on it, queries with
// named parameters (":QSEI_ID") and fields by name.
//
//   Database db; db.setDatabaseName("/path/QXR.FDB"); db.open();
//   Transaction tr(&db); tr.start();
//   Query q(&db, &tr);
//   q.setSQL("select CM_NAME from MASTER_CUST where CM_ID = :QID");
//   q.param("QID").setInt(5); q.open();
//   while (!q.eof()) { use(q.field("CM_NAME").asString()); q.next(); }
//   q.close(); tr.rollback();
#pragma once

#include "platform/Currency.h"
#include "platform/DateTime.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace dovra::db {

// An error of the database or of this layer, with Firebird's message and codes.
class DbError : public std::runtime_error {
public:
    DbError(const std::string& message, int sqlCode = 0, long gdsCode = 0)
        : std::runtime_error(message), sqlCode_(sqlCode), gdsCode_(gdsCode) {}
    int sqlCode() const { return sqlCode_; }
    long gdsCode() const { return gdsCode_; }
    // Every Firebird error code the status carried, outermost first.
    std::vector<long> codes;
    bool hasCode(long code) const;
    // Update conflict / deadlock / lock conflict on a nowait transaction.
    bool isLockConflict() const;
    // The primary key or a unique index refused the row.
    bool isUniqueViolation() const;

private:
    int sqlCode_;
    long gdsCode_;
};

// Sets up the process for the in-process engine before the first database
// call: a private configuration folder with ServerMode Classic, so that two
// processes may open the same file at once, and this user's own lock folder
// (see EngineEnvironment.h). Idempotent. Returns the configuration folder.
std::string initFirebirdEnvironment();

// Whether a Firebird server answers on this machine (TCP port 3050 on loopback).
bool localServerAnswers(int timeoutMs = 300);

// The page size of the database files this program creates (a new data
// folder, a restored backup, an online copy). With forced writes every page
// a commit changed is one synchronous write, and the rows a save touches
// together (a slip's lines, the invoices of a closing run) fill half as many
// 16 KB pages as 8 KB ones. A file keeps the page size it was made with.
inline constexpr int kNewDatabasePageSize = 16384;

// How long an attach through a server may take to reach the server and
// hear its answer to the opening handshake, in seconds. Without a bound
// the client waits three minutes for a host that accepts the connection
// but never answers (and as long for a host that is switched off). A
// server on the office network answers within a fraction of a second.
inline constexpr int kRemoteConnectTimeoutSeconds = 10;

class Transaction;
class Query;
struct AttachmentHandle;

class Database {
public:
    Database();
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // The connection string: "host:path" through a server, a bare path
    // in-process, "Localhost:path" in-process when no local server answers.
    void setDatabaseName(const std::string& name) { name_ = name; }
    const std::string& databaseName() const { return name_; }
    void setUserName(const std::string& u) { user_ = u; }
    void setPassword(const std::string& p) { password_ = p; }
    const std::string& userName() const { return user_; }

    void open();
    // Closes every query and rolls back every transaction bound to it.
    void close();
    // What closing and opening again does to the work on the connection,
    // without leaving the database: every query bound to it is closed (its
    // statement stays prepared) and every active transaction bound to it is
    // rolled back, so that whatever reads next starts a transaction of its
    // own and sees what was committed. The connection with its caches stays.
    // Throws DbError when a rollback fails (the connection is broken).
    void endWork();
    bool connected() const { return att_ != nullptr; }

    void setDefaultTransaction(Transaction* t) { defaultTr_ = t; }
    Transaction* defaultTransaction() const { return defaultTr_; }

    // Creates a new database file (in-process) with UNICODE_FSS as the
    // default character set, then leaves this object connected to it.
    // With `forcedWrites` false the file is written without synchronous
    // writes until `setForcedWrites(true)` (fast bulk set-up).
    // New files get kNewDatabasePageSize.
    void createDatabase(const std::string& path, bool forcedWrites = true);
    // Switches synchronous writes of the database file (reconnects).
    void setForcedWrites(bool on);
    // Runs a script of ';'-terminated statements. Consecutive definitions
    // share one transaction; data statements run after the definitions
    // before them were committed.
    void executeScript(const std::string& text);
    // One statement in its own transaction, committed.
    void executeImmediate(const std::string& sql);

    // Where the connection string leads, as decided at open().
    bool isEmbedded() const { return embedded_; }

    // Internal: used by transactions and queries.
    void* attachmentPtr() const { return att_; }
    void registerTransaction(Transaction* t) { transactions_.insert(t); }
    void unregisterTransaction(Transaction* t) { transactions_.erase(t); }
    void registerQuery(Query* q) { queries_.insert(q); }
    void unregisterQuery(Query* q) { queries_.erase(q); }

    // Resolves a connection string into the name handed to the client
    // library and whether it opens in-process.
    static std::string resolveConnectString(const std::string& name, bool& embedded);

private:
    std::string name_;
    std::string user_;  // the caller's login (the settings file's); none of its own
    std::string password_;
    void* att_ = nullptr;  // Firebird::IAttachment*
    bool embedded_ = false;
    std::shared_ptr<void> claim_;  // this process's registration on an in-process file
    Transaction* defaultTr_ = nullptr;
    std::set<Transaction*> transactions_;
    std::set<Query*> queries_;
};

class Transaction {
public:
    explicit Transaction(Database* db = nullptr);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void setDatabase(Database* db);
    Database* database() const { return db_; }
    // Parameter names as the transaction components take them: "concurrency",
    // "read_committed", "rec_version", "no_rec_version", "consistency",
    // "wait", "nowait", "read", "write", "lock_timeout=N". None: the
    // engine's defaults (concurrency, wait, write).
    void setParams(const std::vector<std::string>& params) { params_ = params; }

    void start();
    // Starts a short read of its own: sees what is committed, writes
    // nothing and holds nothing (read committed, read only).
    void startReadOnly();
    void commit();
    void rollback();
    void commitRetaining();
    bool active() const { return tr_ != nullptr; }

    // Internal.
    void* handle() const { return tr_; }
    void detachForClose();  // rollback without raising (connection going away)

private:
    void end(bool commit, bool retaining);
    Database* db_ = nullptr;
    void* tr_ = nullptr;  // Firebird::ITransaction*
    std::vector<std::string> params_;
};

class Query;

class Param {
public:
    enum class Kind { Null, Int, Currency, DateTime, String, Text, Blob };
    void setInt(int64_t v) { kind_ = Kind::Int; i_ = v; }
    void setCurrency(Currency v) { kind_ = Kind::Currency; i_ = v.raw(); }
    void setDateTime(DateTime v) { kind_ = Kind::DateTime; i_ = v.ticks(); }
    void setString(std::string v) { kind_ = Kind::String; s_ = std::move(v); }
    // A QString goes in as UTF-8 without its lone surrogates (half of a
    // pair that a cut left), which the conversion would write as "?" and the
    // column would keep, and with a character outside the Basic Multilingual
    // Plane as "〓" (StorableText: the columns cannot keep it, and a backup
    // holding it would not restore); setText alike.
    void setString(const QString& v);
    void setString(const char* v) { setString(std::string(v)); }
    // Text for a text blob (also accepted by VARCHAR columns).
    void setText(std::string v) { kind_ = Kind::Text; s_ = std::move(v); }
    void setText(const QString& v);
    void setBlob(std::string bytes) { kind_ = Kind::Blob; s_ = std::move(bytes); }
    void setNull() { kind_ = Kind::Null; }
    Kind kind() const { return kind_; }
    int64_t intValue() const { return i_; }
    const std::string& stringValue() const { return s_; }

private:
    Kind kind_ = Kind::Null;
    int64_t i_ = 0;
    std::string s_;
};

class Field {
public:
    bool isNull() const;
    int64_t asInt64() const;
    int asInt() const { return static_cast<int>(asInt64()); }
    Currency asCurrency() const;
    DateTime asDateTime() const;   // no date for NULL and values at or below day 0
    std::string asString() const;  // empty for NULL; text of numbers and dates
    QString asQString() const;     // asString() as UTF-8 text
    std::string asBlob() const;    // raw bytes of a blob, or the text of other columns
    const std::string& name() const;

private:
    friend class Query;
    Field(const Query* q, int idx) : q_(q), idx_(idx) {}
    const Query* q_;
    int idx_;
};

class Query {
public:
    Query(Database* db = nullptr, Transaction* tr = nullptr);
    ~Query();
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    void setDatabase(Database* db);
    void setTransaction(Transaction* tr) { tr_ = tr; }
    Database* database() const { return db_; }
    Transaction* transaction() const { return tr_; }

    // Closes the query; the parameters are kept by name where the new text
    // has them.
    void setSQL(const std::string& sql);
    // A text handed to the engine as it stands, without named parameters
    // (a procedure or trigger body, whose ":NAME" are its own variables).
    void setRawSQL(const std::string& sql);
    const std::string& sql() const { return sql_; }
    // A parameter of the current text by name (without the colon, any case);
    // throws DbError for a name the text does not have.
    Param& param(std::string_view name);
    bool hasParam(std::string_view name) const;
    void clearParams();

    void prepare();
    // Runs a select and moves to its first row.
    void open();
    bool eof() const { return eof_; }
    bool isOpen() const { return cursor_ != nullptr || (open_ && eof_); }
    void next();
    void close();
    // Runs a statement; the number of rows it inserted, updated or deleted.
    int64_t execute();

    int fieldCount() const { return static_cast<int>(fields_.size()); }
    Field field(int index) const;
    Field field(std::string_view name) const;  // throws DbError when unknown
    bool hasField(std::string_view name) const;
    std::string fieldName(int index) const;

    // Internal: called by the database when its connection closes.
    void releaseStatement();

    // The named parameters of the text in their order (upper case), and a
    // parameter's value by such a name (null when the text has none).
    const std::vector<std::string>& paramNames() const { return placeholder_; }
    const Param* paramValue(const std::string& upperName) const {
        auto it = params_.find(upperName);
        return it == params_.end() ? nullptr : &it->second;
    }
    // Called with every query that opens a select, before it runs (the
    // benchmarks use it to see what a screen reads); none by default.
    using OpenObserver = void (*)(const Query& q);
    static void setOpenObserver(OpenObserver observer);

private:
    friend class Field;
    struct Column {
        std::string name;
        unsigned type = 0;
        int subType = 0;
        int scale = 0;
        unsigned length = 0;
        unsigned offset = 0;
        unsigned nullOffset = 0;
        unsigned charset = 0;
    };
    void ensurePrepared();
    void buildInput();
    void fetch();
    const unsigned char* columnData(int idx) const;
    void requireTransaction() const;

    Database* db_ = nullptr;
    Transaction* tr_ = nullptr;
    std::string sql_;
    std::string fbSql_;                    // with '?' placeholders
    std::vector<std::string> placeholder_; // parameter name of each '?'
    std::map<std::string, Param> params_;  // by upper-case name

    void* stmt_ = nullptr;     // Firebird::IStatement*
    void* stmtAtt_ = nullptr;  // the attachment it was prepared on
    void* cursor_ = nullptr;   // Firebird::IResultSet*
    void* outMeta_ = nullptr;  // Firebird::IMessageMetadata*
    void* inMeta_ = nullptr;   // described input
    void* inUsed_ = nullptr;   // input metadata of the last run
    std::vector<std::pair<unsigned, unsigned>> inShape_;  // (type,len) of inUsed_
    std::vector<unsigned char> inBuf_;
    std::vector<unsigned char> outBuf_;
    std::vector<Column> fields_;
    std::map<std::string, int> fieldIndex_;
    bool isSelect_ = false;
    bool eof_ = true;
    bool open_ = false;
};

// Runs `sql` on `d` in a short read of its own (Transaction::startReadOnly):
// `bind`, when given, sets the parameters; `read` is called with the query
// open, on its first row or at its end when there is none. Database errors
// propagate.
void ReadOnce(Database& d, const std::string& sql, const std::function<void(Query&)>& read,
              const std::function<void(Query&)>& bind = {});

}  // namespace dovra::db
