// Insert and read speed of our database layer against Firebird's own isql
// on the same machine: 100,000 rows of ten columns in one transaction, then
// every row read back. Run in a Release build:
//   bench_db [rows]
#include "platform/Currency.h"
#include "platform/DateTime.h"
#include "platform/db/Database.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

using namespace dovra;
namespace fs = std::filesystem;

namespace {

const char* kTable =
    "CREATE TABLE BENCH (ID INTEGER NOT NULL PRIMARY KEY, QTY INTEGER, KBN INTEGER,"
    " PRICE NUMERIC(18,4), AMOUNT NUMERIC(18,4), TAX NUMERIC(18,4),"
    " NAME VARCHAR(100) CHARACTER SET UNICODE_FSS, MEMO VARCHAR(100) CHARACTER SET UNICODE_FSS,"
    " D1 TIMESTAMP, D2 TIMESTAMP)";

struct Row {
    int id, qty, kbn;
    Currency price, amount, tax;
    std::string name, memo;
    DateTime d1, d2;
};

Row MakeRow(int i) {
    Row r;
    r.id = i;
    r.qty = i % 100;
    r.kbn = i % 3;
    r.price = Currency::fromRaw(static_cast<int64_t>(i) * 12345 % 100000000);
    r.amount = Currency::fromRaw(static_cast<int64_t>(i) * 98765 % 1000000000);
    r.tax = Currency::fromRaw(static_cast<int64_t>(i) * 777 % 10000000);
    r.name = "品名" + std::to_string(i);
    r.memo = "摘要：駅前ビル改修工事 第" + std::to_string(i % 1000) + "工区";
    r.d1 = DateTime::fromSerialDay(45000 + i % 365);
    r.d2 = DateTime::fromTicks(DateTime::fromSerialDay(45000 + i % 400).ticks() +
                               (i % 86400) * DateTime::TicksPerSecond);
    return r;
}

std::string SqlTimestamp(DateTime d) {
    int y, m, dd, hh, mi, ss, t;
    d.decode(y, m, dd);
    d.decodeTime(hh, mi, ss, t);
    char buf[64];
    std::snprintf(buf, sizeof buf, "TIMESTAMP '%04d-%02d-%02d %02d:%02d:%02d'", y, m, dd, hh, mi, ss);
    return buf;
}

double Seconds(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

int RunIsql(const std::string& fbDir, const fs::path& script) {
    std::string cmd = "FIREBIRD='" + fbDir + "' isql-fb -q -ch UTF8 -i '" + script.string() + "' > /dev/null";
    return std::system(cmd.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    const int rows = argc > 1 ? std::atoi(argv[1]) : 100000;
    const std::string fbDir = db::initFirebirdEnvironment();
    fs::path dir = fs::temp_directory_path() / ("dovra-bench-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    using clock = std::chrono::steady_clock;

    // ---- our layer
    double layerInsert = 0, layerRead = 0;
    int64_t check = 0;
    {
        db::Database d;
        d.createDatabase((dir / "layer.fdb").string());
        d.executeImmediate(kTable);
        db::Transaction t(&d);
        db::Query q(&d, &t);
        auto t0 = clock::now();
        t.start();
        q.setSQL("insert into BENCH (ID, QTY, KBN, PRICE, AMOUNT, TAX, NAME, MEMO, D1, D2) values "
                 "(:QID, :QQTY, :QKBN, :QPRICE, :QAMOUNT, :QTAX, :QNAME, :QMEMO, :QD1, :QD2)");
        for (int i = 1; i <= rows; ++i) {
            Row r = MakeRow(i);
            q.param("QID").setInt(r.id);
            q.param("QQTY").setInt(r.qty);
            q.param("QKBN").setInt(r.kbn);
            q.param("QPRICE").setCurrency(r.price);
            q.param("QAMOUNT").setCurrency(r.amount);
            q.param("QTAX").setCurrency(r.tax);
            q.param("QNAME").setString(std::move(r.name));
            q.param("QMEMO").setString(std::move(r.memo));
            q.param("QD1").setDateTime(r.d1);
            q.param("QD2").setDateTime(r.d2);
            q.execute();
        }
        t.commit();
        auto t1 = clock::now();
        layerInsert = Seconds(t0, t1);

        t.start();
        q.setSQL("select ID, QTY, KBN, PRICE, AMOUNT, TAX, NAME, MEMO, D1, D2 from BENCH");
        int n = 0;
        auto t2 = clock::now();
        q.open();
        while (!q.eof()) {
            check += q.field("ID").asInt() + q.field("QTY").asInt() + q.field("KBN").asInt();
            check += q.field("PRICE").asCurrency().raw() + q.field("AMOUNT").asCurrency().raw() +
                     q.field("TAX").asCurrency().raw();
            check += static_cast<int64_t>(q.field("NAME").asString().size() + q.field("MEMO").asString().size());
            check += q.field("D1").asDateTime().ticks() % 1000 + q.field("D2").asDateTime().ticks() % 1000;
            ++n;
            q.next();
        }
        q.close();
        auto t3 = clock::now();
        t.rollback();
        layerRead = Seconds(t2, t3);
        if (n != rows) {
            std::fprintf(stderr, "read %d rows, expected %d\n", n, rows);
            return 1;
        }
    }

    // ---- isql on its own database file, same engine settings
    const std::string isqlDb = (dir / "isql.fdb").string();
    {
        std::ofstream s(dir / "create.sql");
        s << "SET SQL DIALECT 3;\nCREATE DATABASE '" << isqlDb
          << "' USER 'SYSDBA' PAGE_SIZE 8192 DEFAULT CHARACTER SET UNICODE_FSS;\n"
          << kTable << ";\nCOMMIT;\n";
    }
    {
        std::ofstream s(dir / "insert.sql");
        s << "CONNECT '" << isqlDb << "' USER 'SYSDBA';\nSET AUTODDL OFF;\n";
        for (int i = 1; i <= rows; ++i) {
            Row r = MakeRow(i);
            s << "INSERT INTO BENCH (ID, QTY, KBN, PRICE, AMOUNT, TAX, NAME, MEMO, D1, D2) VALUES (" << r.id
              << ", " << r.qty << ", " << r.kbn << ", " << r.price.toString() << ", " << r.amount.toString()
              << ", " << r.tax.toString() << ", '" << r.name << "', '" << r.memo << "', "
              << SqlTimestamp(r.d1) << ", " << SqlTimestamp(r.d2) << ");\n";
        }
        s << "COMMIT;\n";
    }
    {
        std::ofstream s(dir / "select.sql");
        s << "CONNECT '" << isqlDb << "' USER 'SYSDBA';\nOUTPUT /dev/null;\n"
          << "SELECT ID, QTY, KBN, PRICE, AMOUNT, TAX, NAME, MEMO, D1, D2 FROM BENCH;\nOUTPUT;\n"
          << "SELECT COUNT(*) FROM BENCH;\n";
    }
    if (RunIsql(fbDir, dir / "create.sql") != 0) {
        std::fprintf(stderr, "isql-fb could not create its database (is firebird3.0-utils installed?)\n");
        return 1;
    }
    auto i0 = clock::now();
    int rc1 = RunIsql(fbDir, dir / "insert.sql");
    auto i1 = clock::now();
    int rc2 = RunIsql(fbDir, dir / "select.sql");
    auto i2 = clock::now();
    if (rc1 != 0 || rc2 != 0) {
        std::fprintf(stderr, "isql-fb failed (%d, %d)\n", rc1, rc2);
        return 1;
    }
    double isqlInsert = Seconds(i0, i1), isqlRead = Seconds(i1, i2);
    // The isql rows must all be there.
    {
        db::Database d;
        d.setDatabaseName(isqlDb);
        d.open();
        db::Transaction t(&d);
        t.start();
        db::Query q(&d, &t);
        q.setSQL("select count(*) from BENCH");
        q.open();
        int n = q.field(0).asInt();
        t.rollback();
        if (n != rows) {
            std::fprintf(stderr, "isql inserted %d rows, expected %d\n", n, rows);
            return 1;
        }
    }

    auto rate = [&](double s) { return rows / s; };
    std::printf("rows: %d (10 columns: 3 integer, 3 NUMERIC(18,4), 2 VARCHAR(100), 2 TIMESTAMP)\n", rows);
    std::printf("%-8s %12s %14s %12s %14s\n", "", "insert s", "insert rows/s", "read s", "read rows/s");
    std::printf("%-8s %12.3f %14.0f %12.3f %14.0f\n", "layer", layerInsert, rate(layerInsert), layerRead,
                rate(layerRead));
    std::printf("%-8s %12.3f %14.0f %12.3f %14.0f\n", "isql-fb", isqlInsert, rate(isqlInsert), isqlRead,
                rate(isqlRead));
    std::printf("layer time / isql time: insert %.2f, read %.2f (target: at most 1.5)\n",
                layerInsert / isqlInsert, layerRead / isqlRead);
    std::printf("(checksum %lld)\n", static_cast<long long>(check));
    std::error_code ec;
    fs::remove_all(dir, ec);
    return 0;
}
