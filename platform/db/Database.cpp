#include "platform/db/Database.h"

#include "platform/db/EngineEnvironment.h"
#include "platform/TextUnits.h"

#include <firebird/Interface.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <fcntl.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <thread>

using namespace Firebird;

namespace dovra::db {

namespace {

IMaster* master() {
    static IMaster* m = fb_get_master_interface();
    return m;
}

IUtil* util() {
    static IUtil* u = master()->getUtilInterface();
    return u;
}

// A status object for one call chain; converts errors into DbError.
struct Status {
    IStatus* raw = master()->getStatus();
    ThrowStatusWrapper w{raw};
    ~Status() { w.dispose(); }
    ThrowStatusWrapper* operator&() { return &w; }
};

DbError toDbError(const FbException& e) {
    char buf[2048];
    util()->formatStatus(buf, sizeof buf, e.getStatus());
    const intptr_t* v = e.getStatus()->getErrors();
    long gds = 0;
    std::vector<long> codes;
    for (const intptr_t* p = v; p && *p != isc_arg_end;) {
        intptr_t arg = *p++;
        intptr_t val = *p++;
        if (arg == isc_arg_gds) {
            codes.push_back(static_cast<long>(val));
            if (!gds) gds = static_cast<long>(val);
        }
    }
    int sqlcode = static_cast<int>(isc_sqlcode(reinterpret_cast<const ISC_STATUS*>(v)));
    DbError err(buf, sqlcode, gds);
    err.codes = std::move(codes);
    return err;
}

template <class F>
auto guarded(F&& f) -> decltype(f()) {
    try {
        return f();
    } catch (const FbException& e) {
        throw toDbError(e);
    }
}

std::string upper(std::string_view s) {
    std::string r(s);
    for (char& c : r)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return r;
}

// 1899-12-30 as a Modified Julian Day (the engine's ISC_DATE counts from 1858-11-17).
constexpr int64_t SerialToMjd = 15018;
constexpr int64_t TicksPerDay = DateTime::TicksPerDay;

ISC_TIMESTAMP toTimestamp(DateTime d) {
    int64_t t = d.ticks();
    int64_t day = t >= 0 ? t / TicksPerDay : -((-t + TicksPerDay - 1) / TicksPerDay);
    int64_t rest = t - day * TicksPerDay;
    ISC_TIMESTAMP ts;
    ts.timestamp_date = static_cast<ISC_DATE>(day + SerialToMjd);
    ts.timestamp_time = static_cast<ISC_TIME>(rest);
    return ts;
}

DateTime fromTimestamp(ISC_DATE date, ISC_TIME time) {
    return DateTime::fromTicks((static_cast<int64_t>(date) - SerialToMjd) * TicksPerDay +
                               static_cast<int64_t>(time));
}

// Rewrites ":NAME" placeholders as '?' outside quotes and comments.
void parseParams(const std::string& sql, std::string& out, std::vector<std::string>& names) {
    out.clear();
    names.clear();
    out.reserve(sql.size());
    size_t i = 0, n = sql.size();
    while (i < n) {
        char c = sql[i];
        if (c == '\'' || c == '"') {
            char q = c;
            out += c;
            ++i;
            while (i < n) {
                out += sql[i];
                if (sql[i] == q) {
                    if (i + 1 < n && sql[i + 1] == q) { out += sql[++i]; ++i; continue; }
                    ++i;
                    break;
                }
                ++i;
            }
            continue;
        }
        if (c == '-' && i + 1 < n && sql[i + 1] == '-') {
            while (i < n && sql[i] != '\n') out += sql[i++];
            continue;
        }
        if (c == '/' && i + 1 < n && sql[i + 1] == '*') {
            size_t e = sql.find("*/", i + 2);
            size_t stop = e == std::string::npos ? n : e + 2;
            out.append(sql, i, stop - i);
            i = stop;
            continue;
        }
        if (c == ':' && i + 1 < n &&
            (std::isalpha(static_cast<unsigned char>(sql[i + 1])) || sql[i + 1] == '_')) {
            size_t j = i + 1;
            while (j < n && (std::isalnum(static_cast<unsigned char>(sql[j])) || sql[j] == '_' || sql[j] == '$')) ++j;
            names.push_back(upper(std::string_view(sql).substr(i + 1, j - i - 1)));
            out += '?';
            i = j;
            continue;
        }
        out += c;
        ++i;
    }
}

// Gives up a blob that an error left open (the error itself goes on).
struct BlobGuard {
    IBlob* b;
    ~BlobGuard() {
        if (!b) return;
        try {
            Status st;
            b->cancel(&st);
        } catch (const FbException&) {
            b->release();
        }
    }
};

void appendBlob(IAttachment* att, ITransaction* tr, const std::string& bytes, ISC_QUAD& id) {
    Status st;
    BlobGuard g{att->createBlob(&st, tr, &id, 0, nullptr)};
    size_t pos = 0;
    while (pos < bytes.size()) {
        unsigned chunk = static_cast<unsigned>(std::min<size_t>(32768, bytes.size() - pos));
        g.b->putSegment(&st, chunk, bytes.data() + pos);
        pos += chunk;
    }
    g.b->close(&st);
    g.b = nullptr;
}

std::string readBlob(IAttachment* att, ITransaction* tr, ISC_QUAD id) {
    Status st;
    BlobGuard g{att->openBlob(&st, tr, &id, 0, nullptr)};
    std::string out;
    char buf[32768];
    for (;;) {
        unsigned got = 0;
        int rc = g.b->getSegment(&st, sizeof buf, buf, &got);
        if (rc == IStatus::RESULT_OK || rc == IStatus::RESULT_SEGMENT) out.append(buf, got);
        else break;
    }
    g.b->close(&st);
    g.b = nullptr;
    return out;
}

}  // namespace

bool DbError::hasCode(long code) const {
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

bool DbError::isLockConflict() const {
    return hasCode(isc_deadlock) || hasCode(isc_update_conflict) || hasCode(isc_lock_conflict) ||
           hasCode(isc_concurrent_transaction);
}

bool DbError::isUniqueViolation() const {
    return hasCode(isc_unique_key_violation) || hasCode(isc_no_dup);
}

bool localServerAnswers(int timeoutMs) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return false;
    ::fcntl(fd, F_SETFL, O_NONBLOCK);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(3050);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bool ok = false;
    int rc = ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    if (rc == 0) ok = true;
    else if (errno == EINPROGRESS) {
        pollfd p{fd, POLLOUT, 0};
        if (::poll(&p, 1, timeoutMs) == 1) {
            int err = 0;
            socklen_t len = sizeof err;
            ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len);
            ok = err == 0;
        }
    }
    ::close(fd);
    return ok;
}

// ---------------------------------------------------------------- Database

Database::Database() = default;

Database::~Database() {
    try { close(); } catch (...) {}
    for (Transaction* t : std::set<Transaction*>(transactions_)) t->setDatabase(nullptr);
    for (Query* q : std::set<Query*>(queries_)) q->setDatabase(nullptr);
}

std::string Database::resolveConnectString(const std::string& name, bool& embedded) {
    embedded = false;
    size_t colon = name.find(':');
    // A one-letter prefix is a drive, not a host. A host is a name or address,
    // optionally followed by "/port"; any other '/' or '\\' before the colon
    // belongs to a path.
    auto isHost = [](const std::string& h) {
        size_t slash = h.find('/');
        std::string nm = h.substr(0, slash);
        if (nm.empty()) return false;
        for (char c : nm)
            if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '_')) return false;
        if (slash == std::string::npos) return true;
        std::string port = h.substr(slash + 1);
        if (port.empty()) return false;
        for (char c : port)
            if (!std::isdigit(static_cast<unsigned char>(c))) return false;
        return true;
    };
    // An empty host (":path", a child without its parent's name) is a server
    // connection that cannot succeed, never a local file.
    bool hasHost = colon != std::string::npos && colon != 1 && (colon == 0 || isHost(name.substr(0, colon)));
    if (!hasHost) {
        embedded = true;
        return name;
    }
    std::string host = name.substr(0, colon);
    std::string path = name.substr(colon + 1);
    if (upper(host) == "LOCALHOST" && !localServerAnswers()) {
        embedded = true;
        return path;
    }
    return name;
}

namespace {

// Attaches to (or creates) a database with the parameters every connection
// of ours uses: the login, UTF8 as the connection character set and, for a
// file opened in-process, only the embedded engine. `extra` adds the
// parameters of one caller.
IAttachment* attachWith(const std::string& target, bool create, bool embedded, const std::string& user,
                        const std::string& password,
                        const std::function<void(IXpbBuilder*, ThrowStatusWrapper*)>& extra) {
    Status st;
    IXpbBuilder* dpb = util()->getXpbBuilder(&st, IXpbBuilder::DPB, nullptr, 0);
    IProvider* prov = master()->getDispatcher();
    struct Release {
        IXpbBuilder* d;
        IProvider* p;
        ~Release() { p->release(); d->dispose(); }
    } release{dpb, prov};
    if (!user.empty()) dpb->insertString(&st, isc_dpb_user_name, user.c_str());
    if (!password.empty()) dpb->insertString(&st, isc_dpb_password, password.c_str());
    dpb->insertString(&st, isc_dpb_lc_ctype, "UTF8");
    if (extra) extra(dpb, &st);
    if (embedded) dpb->insertString(&st, isc_dpb_config, "Providers = Engine12");
    // Bounds the connect and the protocol handshake (the client's own
    // default is ConnectionTimeout, 180 s).
    else dpb->insertInt(&st, isc_dpb_connect_timeout, kRemoteConnectTimeoutSeconds);
    if (create) return prov->createDatabase(&st, target.c_str(), dpb->getBufferLength(&st), dpb->getBuffer(&st));
    for (int attempt = 0;; ++attempt) {
        try {
            return prov->attachDatabase(&st, target.c_str(), dpb->getBufferLength(&st), dpb->getBuffer(&st));
        } catch (const FbException& e) {
            // A Classic newcomer may rarely meet a file in transition; try again briefly.
            if (attempt >= 2 || !embedded || !toDbError(e).hasCode(isc_io_error)) throw;
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
    }
}

}  // namespace

void Database::open() {
    if (att_) return;
    if (name_.empty()) throw DbError("database name is empty");
    initFirebirdEnvironment();
    bool embedded = false;
    std::string target = resolveConnectString(name_, embedded);
    std::shared_ptr<void> claim = embedded ? ClaimInProcessUse(target) : nullptr;
    att_ = guarded([&] { return attachWith(target, false, embedded, user_, password_, {}); });
    embedded_ = embedded;
    claim_ = std::move(claim);
}

void Database::close() {
    if (!att_) return;
    for (Query* q : std::set<Query*>(queries_)) q->releaseStatement();
    for (Transaction* t : std::set<Transaction*>(transactions_)) t->detachForClose();
    auto* a = static_cast<IAttachment*>(att_);
    att_ = nullptr;
    try {
        Status st;
        a->detach(&st);
    } catch (const FbException&) {
        a->release();
    }
    claim_.reset();
}

void Database::endWork() {
    if (!att_) throw DbError("database is not connected");
    for (Query* q : std::set<Query*>(queries_)) q->close();
    bool failed = false;
    for (Transaction* t : std::set<Transaction*>(transactions_)) {
        if (!t->active()) continue;
        try {
            t->rollback();
        } catch (const DbError&) {
            t->detachForClose();
            failed = true;
        }
    }
    if (failed) throw DbError("a transaction could not be rolled back");
}

void Database::setForcedWrites(bool on) {
    close();
    initFirebirdEnvironment();
    bool embedded = false;
    std::string target = resolveConnectString(name_, embedded);
    std::shared_ptr<void> claim = embedded ? ClaimInProcessUse(target) : nullptr;
    att_ = guarded([&] {
        return attachWith(target, false, embedded, user_, password_, [on](IXpbBuilder* dpb, ThrowStatusWrapper* st) {
            dpb->insertInt(st, isc_dpb_force_write, on ? 1 : 0);
        });
    });
    embedded_ = embedded;
    claim_ = std::move(claim);
}

void Database::createDatabase(const std::string& path, bool forcedWrites) {
    close();
    initFirebirdEnvironment();
    att_ = guarded([&] {
        return attachWith(path, true, true, user_, {}, [forcedWrites](IXpbBuilder* dpb, ThrowStatusWrapper* st) {
            dpb->insertString(st, isc_dpb_set_db_charset, "UNICODE_FSS");
            dpb->insertInt(st, isc_dpb_page_size, kNewDatabasePageSize);
            dpb->insertInt(st, isc_dpb_sql_dialect, 3);
            dpb->insertInt(st, isc_dpb_force_write, forcedWrites ? 1 : 0);
        });
    });
    name_ = path;
    embedded_ = true;
    try {
        claim_ = ClaimInProcessUse(path);
    } catch (...) {
        close();
        throw;
    }
}

void Database::executeImmediate(const std::string& sql) {
    Transaction tr(this);
    tr.start();
    Query q(this, &tr);
    q.setSQL(sql);
    try {
        q.execute();
        tr.commit();
    } catch (...) {
        if (tr.active()) tr.rollback();
        throw;
    }
}

void Database::executeScript(const std::string& text) {
    // Statements end with ';' at the end of a line; "--" lines are comments.
    // Definitions are gathered in one transaction; it is committed before
    // a data statement runs (which then shares the next transaction).
    Transaction tr(this);
    Query q(this, &tr);
    bool pendingDdl = false;
    auto run = [&](const std::string& s) {
        std::string head = upper(s.substr(0, 16));
        if (head.rfind("COMMIT", 0) == 0 || head.rfind("SET SQL DIALECT", 0) == 0 ||
            head.rfind("SET NAMES", 0) == 0)
            return;
        bool ddl = head.rfind("CREATE", 0) == 0 || head.rfind("ALTER", 0) == 0 ||
                   head.rfind("DROP", 0) == 0 || head.rfind("RECREATE", 0) == 0;
        if (!ddl && pendingDdl) {
            tr.commit();
            pendingDdl = false;
        }
        if (!tr.active()) tr.start();
        q.setSQL(s);
        q.execute();
        q.releaseStatement();
        if (ddl) pendingDdl = true;
    };
    std::string stmt;
    size_t pos = 0;
    auto flush = [&] {
        std::string s = stmt;
        stmt.clear();
        while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.pop_back();
        if (!s.empty() && s.back() == ';') s.pop_back();
        size_t b = s.find_first_not_of(" \t\r\n");
        if (b == std::string::npos) return;
        run(s.substr(b));
    };
    try {
        while (pos <= text.size()) {
            size_t e = text.find('\n', pos);
            std::string line = text.substr(pos, e == std::string::npos ? std::string::npos : e - pos);
            pos = e == std::string::npos ? text.size() + 1 : e + 1;
            std::string trimmed = line;
            while (!trimmed.empty() && std::isspace(static_cast<unsigned char>(trimmed.back()))) trimmed.pop_back();
            size_t first = trimmed.find_first_not_of(" \t");
            if (first != std::string::npos && trimmed.compare(first, 2, "--") == 0) continue;
            stmt += line;
            stmt += '\n';
            if (!trimmed.empty() && trimmed.back() == ';') flush();
        }
        flush();
        if (tr.active()) tr.commit();
    } catch (...) {
        if (tr.active()) {
            try { tr.rollback(); } catch (...) {}
        }
        throw;
    }
}

// ------------------------------------------------------------- Transaction

Transaction::Transaction(Database* db) { setDatabase(db); }

Transaction::~Transaction() {
    detachForClose();
    if (db_) db_->unregisterTransaction(this);
}

void Transaction::setDatabase(Database* db) {
    if (db_ == db) return;
    if (db_) {
        detachForClose();
        db_->unregisterTransaction(this);
    }
    db_ = db;
    if (db_) db_->registerTransaction(this);
}

void Transaction::start() {
    if (!db_) throw DbError("transaction has no database");
    if (tr_) throw DbError("transaction is already active");
    if (!db_->connected()) throw DbError("database is not connected");
    guarded([&] {
        Status st;
        IXpbBuilder* tpb = util()->getXpbBuilder(&st, IXpbBuilder::TPB, nullptr, 0);
        for (const std::string& p0 : params_) {
            std::string p = p0;
            for (char& c : p) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if (p == "concurrency") tpb->insertTag(&st, isc_tpb_concurrency);
            else if (p == "consistency") tpb->insertTag(&st, isc_tpb_consistency);
            else if (p == "read_committed") tpb->insertTag(&st, isc_tpb_read_committed);
            else if (p == "rec_version") tpb->insertTag(&st, isc_tpb_rec_version);
            else if (p == "no_rec_version") tpb->insertTag(&st, isc_tpb_no_rec_version);
            else if (p == "wait") tpb->insertTag(&st, isc_tpb_wait);
            else if (p == "nowait") tpb->insertTag(&st, isc_tpb_nowait);
            else if (p == "read") tpb->insertTag(&st, isc_tpb_read);
            else if (p == "write") tpb->insertTag(&st, isc_tpb_write);
            else if (p.rfind("lock_timeout=", 0) == 0)
                tpb->insertInt(&st, isc_tpb_lock_timeout, std::atoi(p.c_str() + 13));
            else {
                tpb->dispose();
                throw DbError("unknown transaction parameter: " + p0);
            }
        }
        auto* att = static_cast<IAttachment*>(db_->attachmentPtr());
        ITransaction* t = nullptr;
        try {
            t = att->startTransaction(&st, tpb->getBufferLength(&st), tpb->getBuffer(&st));
        } catch (...) {
            tpb->dispose();
            throw;
        }
        tpb->dispose();
        tr_ = t;
    });
}

void Transaction::end(bool commit, bool retaining) {
    if (!tr_) throw DbError("transaction is not active");
    // Cursors of this transaction end with it.
    if (!retaining && db_) {
        // queries keep their prepared statements; only open cursors are closed
    }
    auto* t = static_cast<ITransaction*>(tr_);
    guarded([&] {
        Status st;
        if (commit && retaining) t->commitRetaining(&st);
        else if (commit) t->commit(&st);
        else t->rollback(&st);
    });
    if (!retaining) tr_ = nullptr;
}

void Transaction::commit() { end(true, false); }
void Transaction::rollback() { end(false, false); }

void Transaction::startReadOnly() {
    setParams({"read_committed", "rec_version", "read"});
    start();
}
void Transaction::commitRetaining() { end(true, true); }

void Transaction::detachForClose() {
    if (!tr_) return;
    auto* t = static_cast<ITransaction*>(tr_);
    tr_ = nullptr;
    try {
        Status st;
        t->rollback(&st);
    } catch (const FbException&) {
        t->release();
    }
}

// ------------------------------------------------------------------- Query

Query::Query(Database* db, Transaction* tr) : tr_(tr) { setDatabase(db); }

Query::~Query() {
    try { releaseStatement(); } catch (...) {}
    if (db_) db_->unregisterQuery(this);
}

void Query::setDatabase(Database* db) {
    if (db_ == db) return;
    releaseStatement();
    if (db_) db_->unregisterQuery(this);
    db_ = db;
    if (db_) db_->registerQuery(this);
}

void Query::setSQL(const std::string& sql) {
    close();
    if (sql == sql_) return;
    releaseStatement();
    sql_ = sql;
    parseParams(sql_, fbSql_, placeholder_);
    std::map<std::string, Param> kept;
    for (const std::string& n : placeholder_) {
        auto it = params_.find(n);
        kept[n] = it != params_.end() ? it->second : Param{};
    }
    params_ = std::move(kept);
}

void Query::setRawSQL(const std::string& sql) {
    close();
    releaseStatement();
    sql_ = sql;
    fbSql_ = sql;
    placeholder_.clear();
    params_.clear();
}

// Half of a surrogate pair is no character: QString's UTF-8 conversion
// writes it as "?", which the column would then keep. It is dropped
// instead, and a character outside what the columns keep is marked "〓"
// (StorableText): stored, it would make every backup fail to restore.
void Param::setString(const QString& v) { setString(StorableText(v).toStdString()); }
void Param::setText(const QString& v) { setText(StorableText(v).toStdString()); }

Param& Query::param(std::string_view name) {
    auto it = params_.find(upper(name));
    if (it == params_.end()) throw DbError("parameter not found: " + std::string(name));
    return it->second;
}

bool Query::hasParam(std::string_view name) const { return params_.count(upper(name)) != 0; }

void Query::clearParams() {
    for (auto& [n, p] : params_) p.setNull();
}

void Query::releaseStatement() {
    close();
    auto release = [](void*& p) {
        if (p) { static_cast<IReferenceCounted*>(p)->release(); p = nullptr; }
    };
    release(inUsed_);
    release(inMeta_);
    release(outMeta_);
    inShape_.clear();
    if (stmt_) {
        auto* s = static_cast<IStatement*>(stmt_);
        stmt_ = nullptr;
        try {
            Status st;
            s->free(&st);
        } catch (const FbException&) {
            s->release();
        }
    }
    stmtAtt_ = nullptr;
    fields_.clear();
    fieldIndex_.clear();
}

void Query::requireTransaction() const {
    if (!db_ || !db_->connected()) throw DbError("database is not connected");
    if (!tr_ || !tr_->active()) throw DbError("transaction is not active");
}

void Query::ensurePrepared() {
    requireTransaction();
    if (stmt_ && stmtAtt_ == db_->attachmentPtr()) return;
    releaseStatement();
    guarded([&] {
        Status st;
        auto* att = static_cast<IAttachment*>(db_->attachmentPtr());
        IStatement* s = att->prepare(&st, static_cast<ITransaction*>(tr_->handle()),
                                     static_cast<unsigned>(fbSql_.size()), fbSql_.c_str(), SQL_DIALECT_V6,
                                     IStatement::PREPARE_PREFETCH_METADATA);
        stmt_ = s;
        stmtAtt_ = att;
        isSelect_ = (s->getFlags(&st) & IStatement::FLAG_HAS_CURSOR) != 0;
        inMeta_ = s->getInputMetadata(&st);
        IMessageMetadata* om = s->getOutputMetadata(&st);
        outMeta_ = om;
        unsigned n = om->getCount(&st);
        fields_.resize(n);
        for (unsigned i = 0; i < n; ++i) {
            Column& c = fields_[i];
            c.name = upper(om->getAlias(&st, i));
            if (c.name.empty()) c.name = upper(om->getField(&st, i));
            c.type = om->getType(&st, i) & ~1u;
            c.subType = om->getSubType(&st, i);
            c.scale = om->getScale(&st, i);
            c.length = om->getLength(&st, i);
            c.offset = om->getOffset(&st, i);
            c.nullOffset = om->getNullOffset(&st, i);
            c.charset = om->getCharSet(&st, i);
            fieldIndex_.emplace(c.name, static_cast<int>(i));
        }
        outBuf_.assign(om->getMessageLength(&st), 0);
    });
}

void Query::prepare() { ensurePrepared(); }

void Query::buildInput() {
    guarded([&] {
        Status st;
        auto* in = static_cast<IMessageMetadata*>(inMeta_);
        unsigned n = in->getCount(&st);
        if (n != placeholder_.size()) throw DbError("parameter count mismatch");
        // The shape of this run: our value's type for each placeholder.
        std::vector<std::pair<unsigned, unsigned>> shape(n);
        for (unsigned i = 0; i < n; ++i) {
            const Param& p = params_[placeholder_[i]];
            unsigned described = in->getType(&st, i) & ~1u;
            unsigned dlen = in->getLength(&st, i);
            switch (p.kind()) {
            case Param::Kind::Null: shape[i] = {described, dlen}; break;
            case Param::Kind::Int: shape[i] = {SQL_INT64, 0}; break;
            case Param::Kind::Currency: shape[i] = {SQL_INT64, 4}; break;
            case Param::Kind::DateTime: shape[i] = {SQL_TIMESTAMP, 0}; break;
            case Param::Kind::String:
            case Param::Kind::Text:
            case Param::Kind::Blob:
                if (described == SQL_BLOB) shape[i] = {SQL_BLOB, 0};
                else {
                    unsigned need = static_cast<unsigned>(p.stringValue().size());
                    unsigned len = std::max(dlen, (need + 255) / 256 * 256);
                    if (len == 0) len = 256;
                    if (len > 32765) len = 32765;
                    shape[i] = {SQL_VARYING, len};
                }
                break;
            }
        }
        if (!inUsed_ || shape != inShape_) {
            if (inUsed_) { static_cast<IMessageMetadata*>(inUsed_)->release(); inUsed_ = nullptr; }
            IMetadataBuilder* b = in->getBuilder(&st);
            for (unsigned i = 0; i < n; ++i) {
                const Param& p = params_[placeholder_[i]];
                if (p.kind() == Param::Kind::Null) continue;
                auto [type, extra] = shape[i];
                if (type == SQL_INT64) {
                    b->setType(&st, i, SQL_INT64 + 1);
                    b->setLength(&st, i, sizeof(ISC_INT64));
                    b->setScale(&st, i, -static_cast<int>(extra));
                } else if (type == SQL_TIMESTAMP) {
                    b->setType(&st, i, SQL_TIMESTAMP + 1);
                    b->setLength(&st, i, sizeof(ISC_TIMESTAMP));
                } else if (type == SQL_VARYING) {
                    b->setType(&st, i, SQL_VARYING + 1);
                    b->setLength(&st, i, extra);
                    b->setCharSet(&st, i, p.kind() == Param::Kind::Blob ? 1 /*OCTETS*/ : 4 /*UTF8*/);
                }
                // SQL_BLOB keeps the described type
            }
            IMessageMetadata* used = b->getMetadata(&st);
            b->release();
            inUsed_ = used;
            inShape_ = shape;
        }
        auto* used = static_cast<IMessageMetadata*>(inUsed_);
        inBuf_.assign(used->getMessageLength(&st), 0);
        auto* att = static_cast<IAttachment*>(db_->attachmentPtr());
        for (unsigned i = 0; i < n; ++i) {
            const Param& p = params_[placeholder_[i]];
            unsigned char* data = inBuf_.data() + used->getOffset(&st, i);
            auto* nul = reinterpret_cast<short*>(inBuf_.data() + used->getNullOffset(&st, i));
            if (p.kind() == Param::Kind::Null) { *nul = -1; continue; }
            *nul = 0;
            switch (shape[i].first) {
            case SQL_INT64: {
                ISC_INT64 v = p.intValue();
                std::memcpy(data, &v, sizeof v);
                break;
            }
            case SQL_TIMESTAMP: {
                ISC_TIMESTAMP ts = toTimestamp(DateTime::fromTicks(p.intValue()));
                std::memcpy(data, &ts, sizeof ts);
                break;
            }
            case SQL_VARYING: {
                const std::string& s = p.stringValue();
                if (s.size() > shape[i].second) throw DbError("string parameter too long");
                auto len = static_cast<ISC_USHORT>(s.size());
                std::memcpy(data, &len, sizeof len);
                std::memcpy(data + sizeof len, s.data(), s.size());
                break;
            }
            case SQL_BLOB: {
                ISC_QUAD id;
                std::string bytes;
                if (p.kind() == Param::Kind::String || p.kind() == Param::Kind::Text || p.kind() == Param::Kind::Blob)
                    bytes = p.stringValue();
                appendBlob(att, static_cast<ITransaction*>(tr_->handle()), bytes, id);
                std::memcpy(data, &id, sizeof id);
                break;
            }
            default: break;
            }
        }
    });
}

namespace {
Query::OpenObserver openObserver = nullptr;
}  // namespace

void Query::setOpenObserver(OpenObserver observer) { openObserver = observer; }

void Query::open() {
    if (openObserver) openObserver(*this);
    close();
    ensurePrepared();
    buildInput();
    guarded([&] {
        Status st;
        auto* s = static_cast<IStatement*>(stmt_);
        auto* tr = static_cast<ITransaction*>(tr_->handle());
        if (!isSelect_) {
            s->execute(&st, tr, static_cast<IMessageMetadata*>(inUsed_), inBuf_.data(),
                       static_cast<IMessageMetadata*>(outMeta_), outBuf_.data());
            open_ = true;
            eof_ = fields_.empty();
            return;
        }
        cursor_ = s->openCursor(&st, tr, static_cast<IMessageMetadata*>(inUsed_), inBuf_.data(),
                                static_cast<IMessageMetadata*>(outMeta_), 0);
        open_ = true;
    });
    if (cursor_) fetch();
}

void Query::fetch() {
    guarded([&] {
        Status st;
        auto* rs = static_cast<IResultSet*>(cursor_);
        int rc = rs->fetchNext(&st, outBuf_.data());
        eof_ = rc != IStatus::RESULT_OK;
        if (eof_) {
            rs->close(&st);
            cursor_ = nullptr;
        }
    });
}

void Query::next() {
    if (!open_) throw DbError("query is not open");
    if (!cursor_) { eof_ = true; return; }
    fetch();
}

void Query::close() {
    if (cursor_) {
        auto* rs = static_cast<IResultSet*>(cursor_);
        cursor_ = nullptr;
        try {
            Status st;
            rs->close(&st);
        } catch (const FbException&) {
            rs->release();
        }
    }
    open_ = false;
    eof_ = true;
}

int64_t Query::execute() {
    close();
    ensurePrepared();
    buildInput();
    int64_t affected = 0;
    guarded([&] {
        Status st;
        auto* s = static_cast<IStatement*>(stmt_);
        auto* tr = static_cast<ITransaction*>(tr_->handle());
        if (isSelect_) {
            IResultSet* rs = s->openCursor(&st, tr, static_cast<IMessageMetadata*>(inUsed_), inBuf_.data(),
                                           static_cast<IMessageMetadata*>(outMeta_), 0);
            rs->close(&st);
            return;
        }
        s->execute(&st, tr, static_cast<IMessageMetadata*>(inUsed_), inBuf_.data(),
                   static_cast<IMessageMetadata*>(outMeta_), outBuf_.empty() ? nullptr : outBuf_.data());
        affected = static_cast<int64_t>(s->getAffectedRecords(&st));
    });
    return affected;
}

Field Query::field(int index) const {
    if (index < 0 || index >= static_cast<int>(fields_.size())) throw DbError("field index out of range");
    return Field(this, index);
}

Field Query::field(std::string_view name) const {
    auto it = fieldIndex_.find(upper(name));
    if (it == fieldIndex_.end()) throw DbError("field not found: " + std::string(name));
    return Field(this, it->second);
}

bool Query::hasField(std::string_view name) const { return fieldIndex_.count(upper(name)) != 0; }

std::string Query::fieldName(int index) const { return fields_.at(static_cast<size_t>(index)).name; }

const unsigned char* Query::columnData(int idx) const {
    if (!open_ || (eof_ && cursor_ == nullptr && isSelect_)) return nullptr;
    return outBuf_.data() + fields_[static_cast<size_t>(idx)].offset;
}

// ------------------------------------------------------------------- Field

const std::string& Field::name() const { return q_->fields_[static_cast<size_t>(idx_)].name; }

bool Field::isNull() const {
    if (!q_->open_ || q_->eof_) return true;
    const auto& c = q_->fields_[static_cast<size_t>(idx_)];
    short n;
    std::memcpy(&n, q_->outBuf_.data() + c.nullOffset, sizeof n);
    return n != 0;
}

namespace {
int64_t pow10i(int n) {
    int64_t r = 1;
    while (n-- > 0) r *= 10;
    return r;
}
}  // namespace

int64_t Field::asInt64() const {
    if (isNull()) return 0;
    const auto& c = q_->fields_[static_cast<size_t>(idx_)];
    const unsigned char* d = q_->outBuf_.data() + c.offset;
    switch (c.type) {
    case SQL_SHORT: case SQL_LONG: case SQL_INT64: case SQL_BOOLEAN: {
        int64_t v = 0;
        if (c.type == SQL_SHORT) { int16_t x; std::memcpy(&x, d, 2); v = x; }
        else if (c.type == SQL_LONG) { int32_t x; std::memcpy(&x, d, 4); v = x; }
        else if (c.type == SQL_BOOLEAN) { v = *d ? 1 : 0; }
        else { int64_t x; std::memcpy(&x, d, 8); v = x; }
        if (c.scale < 0) {
            // rounded like the components do when reading a scaled number as integer
            return Currency::fromScaled(v, -c.scale).toScaled(0);
        }
        return v;
    }
    case SQL_FLOAT: { float f; std::memcpy(&f, d, 4); return static_cast<int64_t>(f); }
    case SQL_DOUBLE: case SQL_D_FLOAT: { double f; std::memcpy(&f, d, 8); return static_cast<int64_t>(f); }
    case SQL_TIMESTAMP: return asDateTime().serialDay();
    default: {
        std::string s = asString();
        auto v = Currency::parse(s);
        if (!v) throw DbError("'" + s + "' is not a valid integer value");
        return v->toScaled(0);
    }
    }
}

Currency Field::asCurrency() const {
    if (isNull()) return {};
    const auto& c = q_->fields_[static_cast<size_t>(idx_)];
    const unsigned char* d = q_->outBuf_.data() + c.offset;
    switch (c.type) {
    case SQL_SHORT: { int16_t x; std::memcpy(&x, d, 2); return Currency::fromScaled(x, -c.scale); }
    case SQL_LONG: { int32_t x; std::memcpy(&x, d, 4); return Currency::fromScaled(x, -c.scale); }
    case SQL_INT64: { int64_t x; std::memcpy(&x, d, 8); return Currency::fromScaled(x, -c.scale); }
    case SQL_FLOAT: case SQL_DOUBLE: case SQL_D_FLOAT: {
        // Only aggregates such as AVG over floats reach here; go through text.
        double f;
        if (c.type == SQL_FLOAT) { float x; std::memcpy(&x, d, 4); f = x; } else std::memcpy(&f, d, 8);
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.4f", f);
        return Currency::parse(buf).value_or(Currency{});
    }
    default: {
        std::string s = asString();
        auto v = Currency::parse(s);
        if (!v) throw DbError("'" + s + "' is not a valid currency value");
        return *v;
    }
    }
}

DateTime Field::asDateTime() const {
    if (isNull()) return {};
    const auto& c = q_->fields_[static_cast<size_t>(idx_)];
    const unsigned char* d = q_->outBuf_.data() + c.offset;
    DateTime v;
    if (c.type == SQL_TIMESTAMP) {
        ISC_TIMESTAMP ts;
        std::memcpy(&ts, d, sizeof ts);
        v = fromTimestamp(ts.timestamp_date, ts.timestamp_time);
    } else if (c.type == SQL_TYPE_DATE) {
        ISC_DATE x;
        std::memcpy(&x, d, sizeof x);
        v = fromTimestamp(x, 0);
    } else if (c.type == SQL_TYPE_TIME) {
        ISC_TIME x;
        std::memcpy(&x, d, sizeof x);
        return DateTime::fromTicks(x);
    } else {
        auto p = DateTime::parse(asString());
        if (!p) throw DbError("'" + asString() + "' is not a valid date");
        v = *p;
    }
    return v.isEmpty() ? DateTime{} : v;
}

QString Field::asQString() const {
    if (isNull()) return {};
    const auto& c = q_->fields_[static_cast<size_t>(idx_)];
    if (c.type == SQL_VARYING) {  // the usual text column: straight from the row's buffer
        const unsigned char* d = q_->outBuf_.data() + c.offset;
        ISC_USHORT len;
        std::memcpy(&len, d, sizeof len);
        return QString::fromUtf8(reinterpret_cast<const char*>(d + sizeof len), len);
    }
    return QString::fromStdString(asString());
}

std::string Field::asString() const {
    if (isNull()) return {};
    const auto& c = q_->fields_[static_cast<size_t>(idx_)];
    const unsigned char* d = q_->outBuf_.data() + c.offset;
    switch (c.type) {
    case SQL_VARYING: {
        ISC_USHORT len;
        std::memcpy(&len, d, sizeof len);
        return std::string(reinterpret_cast<const char*>(d + sizeof len), len);
    }
    case SQL_TEXT: {
        std::string s(reinterpret_cast<const char*>(d), c.length);
        while (!s.empty() && s.back() == ' ') s.pop_back();
        return s;
    }
    case SQL_SHORT: case SQL_LONG: case SQL_INT64:
        if (c.scale < 0) return asCurrency().toFixed(std::min(4, -c.scale));
        return std::to_string(asInt64());
    case SQL_BOOLEAN: return *d ? "True" : "False";
    case SQL_FLOAT: case SQL_DOUBLE: case SQL_D_FLOAT: return asCurrency().toString();
    case SQL_TIMESTAMP: {
        DateTime v = asDateTime();
        int hh, mi, ss, tk;
        v.decodeTime(hh, mi, ss, tk);
        return (hh || mi || ss) ? v.toDateTimeString() : v.toDateString();
    }
    case SQL_TYPE_DATE: return asDateTime().toDateString();
    case SQL_BLOB: return asBlob();
    default: return {};
    }
}

std::string Field::asBlob() const {
    if (isNull()) return {};
    const auto& c = q_->fields_[static_cast<size_t>(idx_)];
    if (c.type != SQL_BLOB) return asString();
    ISC_QUAD id;
    std::memcpy(&id, q_->outBuf_.data() + c.offset, sizeof id);
    return guarded([&] {
        return readBlob(static_cast<IAttachment*>(q_->db_->attachmentPtr()),
                        static_cast<ITransaction*>(q_->tr_->handle()), id);
    });
}

void ReadOnce(Database& d, const std::string& sql, const std::function<void(Query&)>& read,
              const std::function<void(Query&)>& bind) {
    Transaction t(&d);
    t.startReadOnly();
    Query q(&d, &t);
    q.setSQL(sql);
    if (bind) bind(q);
    q.open();
    read(q);
    q.close();
    t.rollback();
}

}  // namespace dovra::db
