// The parsers of outside input (postal-code and program-update archives,
// postal-code rows, CSV import files, settings values, test-mail addresses,
// amounts, dates) against the corpus of bad inputs under tests/corpus/, and
// against mutations of it. Each corpus input is refused cleanly; the
// mutations have to be survived, and where a property is stated, kept.
// scripts/sanitize runs these tests under AddressSanitizer and
// UndefinedBehaviorSanitizer with many more mutations (DOVRA_FUZZ_ROUNDS).
#include "core/CsvImport.h"
#include "core/ProgramUpdate.h"
#include "core/SampleMail.h"
#include "core/UpdZipThread.h"
#include "core/VTFunc.h"
#include "platform/IniFile.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

using namespace dovra;

namespace {

const QString kCorpus = test::SourceDir() + "/tests/corpus/";

QStringList FilesOf(const QString& sub) {
    QStringList out;
    const QDir d(kCorpus + sub);
    for (const QString& f : d.entryList(QDir::Files, QDir::Name)) out << d.filePath(f);
    return out;
}

QByteArray ReadAll(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

void WriteAll(const QString& path, const QByteArray& b) {
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(b);
}

// The non-comment lines of a corpus text file.
std::vector<std::string> Lines(const QString& path) {
    std::ifstream in(path.toStdString());
    std::vector<std::string> out;
    for (std::string l; std::getline(in, l);)
        if (!l.empty() && l[0] != '#') out.push_back(l);
    return out;
}

// A postal-code file is refused when it cannot be loaded or holds a row
// that is no postal-code record.
bool CsvRefused(const QString& path, bool office) {
    QStringList lines;
    QString why;
    if (!LoadZipCsv(path, lines, why)) return true;
    for (const QString& l : lines) {
        if (l.trimmed().isEmpty()) continue;
        ZipCsvRow row;
        if (ParseZipCsvRow(l, office, row) == ZipRowKind::Bad) return true;
    }
    return false;
}

// A corpus text line with the escapes \r \n \t \0 \xHH \\ decoded.
QString Unescape(const std::string& line) {
    QByteArray out;
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] != '\\' || i + 1 >= line.size()) {
            out += line[i];
            continue;
        }
        const char e = line[++i];
        if (e == 'r') out += '\r';
        else if (e == 'n') out += '\n';
        else if (e == 't') out += '\t';
        else if (e == '0') out += '\0';
        else if (e == 'x' && i + 2 < line.size()) {
            out += static_cast<char>(std::stoi(line.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else out += e;
    }
    return QString::fromUtf8(out);
}

// A CSV import file is refused when a row check fails.
bool ImportRefused(const QString& path, const CsvImportKind& kind, int* row = nullptr) {
    QList<QStringList> rows;
    if (!CsvImportReadFile(path, kind, rows)) return true;
    QString msg;
    const int at = CsvImportCheckRows(kind, rows, false, msg);
    if (row) *row = at;
    return at >= 0;
}

// The sections and keys of an ini file, in order.
QStringList IniShape(const QString& path) {
    QStringList shape;
    for (const QByteArray& raw : ReadAll(path).split('\n')) {
        const QString l = QString::fromUtf8(raw).trimmed();
        if (l.startsWith(u'[')) shape << l;
        else if (l.indexOf(u'=') > 0) shape << l.left(l.indexOf(u'=')).trimmed();
    }
    return shape;
}

int Rounds() {
    const char* r = std::getenv("DOVRA_FUZZ_ROUNDS");
    return r ? std::max(1, std::atoi(r)) : 25;
}

// One mutation of the bytes: flips, cuts, long runs, copies of a piece, and
// for archives large name lengths in the headers.
QByteArray Mutate(QByteArray b, std::mt19937& rng) {
    auto pick = [&](int n) { return n <= 0 ? 0 : static_cast<int>(rng() % static_cast<unsigned>(n)); };
    switch (pick(6)) {
        case 0:
            for (int i = 0, n = 1 + pick(8); i < n && !b.isEmpty(); ++i) b[pick(b.size())] = static_cast<char>(rng());
            break;
        case 1: b.truncate(pick(b.size() + 1)); break;
        case 2: b.insert(pick(b.size() + 1), QByteArray(1 + pick(3000), static_cast<char>(rng()))); break;
        case 3: {
            const int from = pick(b.size()), len = pick(b.size() - from + 1);
            b.insert(pick(b.size() + 1), b.mid(from, len));
            break;
        }
        case 4:  // a name length field of a local or central header
            for (const char* sig : {"PK\x03\x04", "PK\x01\x02"}) {
                const int at = b.indexOf(QByteArray(sig, 4));
                const int off = sig[2] == 3 ? 26 : 28;
                if (at >= 0 && at + off + 2 <= b.size()) {
                    const int v = 1000 + pick(64536);
                    b[at + off] = static_cast<char>(v & 0xFF);
                    b[at + off + 1] = static_cast<char>(v >> 8);
                }
            }
            break;
        default: b.append(QByteArray(1 + pick(64), static_cast<char>(0x80 + pick(128)))); break;
    }
    return b;
}

TEST(ParserCorpus, ArchivesAreRefused) {
    const QStringList files = FilesOf("zip");
    ASSERT_FALSE(files.isEmpty());
    test::TempDir t;
    const QString out = QString::fromStdString(t.str()) + "/out";
    for (const QString& f : files) {
        EXPECT_FALSE(ExtractZipEntry(f, "13KEN.CSV", out)) << f.toStdString();
        EXPECT_FALSE(QFileInfo::exists(out)) << f.toStdString();
        EXPECT_FALSE(UnzipSingleFile(f, "DovraMain", out)) << f.toStdString();
        EXPECT_FALSE(QFileInfo::exists(out)) << f.toStdString();
    }
}

TEST(ParserCorpus, PostalCodeFilesAreRefused) {
    const QStringList files = FilesOf("postal-csv");
    ASSERT_FALSE(files.isEmpty());
    for (const QString& f : files) {
        EXPECT_TRUE(CsvRefused(f, false)) << f.toStdString();
        EXPECT_TRUE(CsvRefused(f, true)) << f.toStdString();
    }
}

// Quoted fields of the postal data are read whole: a comma inside one stays
// part of the address.
TEST(ParserCorpus, PostalCodeFilesWithQuotedCommasAreRead) {
    const QStringList files = FilesOf("postal-csv-ok");
    ASSERT_FALSE(files.isEmpty());
    for (const QString& f : files) EXPECT_FALSE(CsvRefused(f, false)) << f.toStdString();
    QStringList lines;
    QString why;
    ASSERT_TRUE(LoadZipCsv(kCorpus + "postal-csv-ok/comma-in-quotes.csv", lines, why));
    ZipCsvRow row;
    ASSERT_EQ(ParseZipCsvRow(lines.last(), false, row), ZipRowKind::Row);
    EXPECT_EQ(row.address, QStringLiteral("東京都千代田区大手町（１,２丁目）"));
    ASSERT_TRUE(LoadZipCsv(kCorpus + "postal-csv-ok/doubled-quote.csv", lines, why));
    ASSERT_EQ(ParseZipCsvRow(lines.last(), false, row), ZipRowKind::Row);
    EXPECT_EQ(row.address, QStringLiteral("東京都千代田区\"丸の内\""));
}

// Customer and goods files whose second row holds a control character.
TEST(ParserCorpus, ImportFilesWithControlCharactersAreRefused) {
    const QStringList files = FilesOf("csv-import");
    ASSERT_FALSE(files.isEmpty());
    for (const QString& f : files) {
        const bool cust = QFileInfo(f).fileName().startsWith("cust-");
        int row = -1;
        EXPECT_TRUE(ImportRefused(f, cust ? CustImportKind() : GoodsImportKind(), &row)) << f.toStdString();
        EXPECT_EQ(row, 1) << f.toStdString();
    }
}

// Values with a line break are refused and the file stays as it was.
TEST(ParserCorpus, SettingsValuesWithLineBreaksAreRefused) {
    test::TempDir t;
    const QString path = QString::fromStdString(t.str()) + "/UBRA_Path.ini";
    IniFile ini(path);
    ASSERT_TRUE(ini.writeString("UBRA_SERVER_LOGIN", "pass", "right"));
    ASSERT_TRUE(ini.writeString("UBRA_BACKUP", "lastfile", "/b.FDB"));
    const QByteArray before = ReadAll(path);
    const auto values = Lines(kCorpus + "ini-values.txt");
    ASSERT_FALSE(values.empty());
    for (const std::string& v : values) {
        EXPECT_FALSE(ini.writeString("UBRA_BACKUP", "lastfile", Unescape(v))) << v;
        EXPECT_EQ(ReadAll(path), before) << v;
    }
}

// Addresses with control characters are refused before anything is sent.
TEST(ParserCorpus, MailAddressesWithControlCharactersAreRefused) {
    const auto addresses = Lines(kCorpus + "mail-addresses.txt");
    ASSERT_FALSE(addresses.empty());
    for (const std::string& a : addresses) {
        EXPECT_FALSE(SampleMailAddressAcceptable(Unescape(a))) << a;
        SampleMailAccount acc;
        acc.host = "127.0.0.1";
        acc.port = 9;  // nothing is ever connected to
        acc.to = Unescape(a);
        QString error;
        EXPECT_FALSE(SendSampleMail(acc, error, 1)) << a;
        EXPECT_EQ(error, kSampleMailBadAddress) << a;
    }
}

TEST(ParserCorpus, AmountsAndDatesGiveTheirDefault) {
    const Currency defC = *Currency::parse("7.5");
    for (const std::string& s : Lines(kCorpus + "money.txt"))
        EXPECT_EQ(SafeStrToCurr(QString::fromStdString(s), defC), defC) << s;
    const DateTime defD = *DateTime::fromYMD(2001, 2, 3);
    for (const std::string& s : Lines(kCorpus + "dates.txt")) {
        EXPECT_EQ(SafeStrToDate(QString::fromStdString(s), defD), defD) << s;
        EXPECT_EQ(SafeStrToDateTime(QString::fromStdString(s), defD), defD) << s;
    }
}

// Mutations of the corpus: whatever they hold, the parsers answer.
TEST(ParserCorpus, MutationsAreSurvived) {
    std::mt19937 rng(20241214);
    test::TempDir t;
    const QString dir = QString::fromStdString(t.str());
    const int rounds = Rounds();
    int refusedArchives = 0;
    for (const QString& f : FilesOf("zip") + FilesOf("postal-csv") + FilesOf("postal-csv-ok")) {
        const QByteArray seed = ReadAll(f);
        const bool zip = f.endsWith(".zip");
        for (int i = 0; i < rounds; ++i) {
            const QString path = dir + (zip ? "/m.zip" : "/m.csv");
            WriteAll(path, Mutate(seed, rng));
            if (zip) {
                refusedArchives += ExtractZipEntry(path, "13KEN.CSV", dir + "/o.csv") ? 0 : 1;
                UnzipSingleFile(path, "DovraMain", dir + "/o.bin");
            } else {
                CsvRefused(path, false);
                CsvRefused(path, true);
            }
        }
    }
    EXPECT_GT(refusedArchives, 0);
    // Import files: read and checked whatever they hold; a row the check
    // passes holds no control character.
    for (const QString& f : FilesOf("csv-import")) {
        const QByteArray seed = ReadAll(f);
        const CsvImportKind& kind = QFileInfo(f).fileName().startsWith("cust-") ? CustImportKind() : GoodsImportKind();
        for (int i = 0; i < rounds; ++i) {
            const QString path = dir + "/m-import.csv";
            QByteArray m = Mutate(seed, rng);
            if (rng() % 2) m.insert(static_cast<int>(rng() % static_cast<unsigned>(m.size() + 1)), static_cast<char>(rng() % 32));
            WriteAll(path, m);
            QList<QStringList> rows;
            ASSERT_TRUE(CsvImportReadFile(path, kind, rows));
            QString msg;
            const int bad = CsvImportCheckRows(kind, rows, true, msg);
            for (int r = 0; r < (bad < 0 ? rows.size() : bad); ++r)
                for (const QString& cell : rows[r])
                    for (QChar c : cell) ASSERT_NE(c.category(), QChar::Other_Control) << i;
        }
    }
    // Settings values: a value is written so that it reads back the same
    // (blanks at its ends aside) and no section or key appears or goes, or
    // it is refused and the file is unchanged.
    {
        const QString path = dir + "/m.ini";
        IniFile ini(path);
        std::vector<std::string> seeds = Lines(kCorpus + "ini-values.txt");
        seeds.push_back("/backup/Dovra_backup.FDB");
        for (const std::string& v : seeds) {
            for (int i = 0; i < rounds; ++i) {
                QFile::remove(path);
                ASSERT_TRUE(ini.writeString("UBRA_SERVER_LOGIN", "pass", "right"));
                ASSERT_TRUE(ini.writeString("UBRA_BACKUP", "lastfile", "old"));
                const QByteArray before = ReadAll(path);
                const QStringList shape = IniShape(path);
                QByteArray m = Mutate(Unescape(v).toUtf8(), rng);
                if (rng() % 3 == 0) m.insert(static_cast<int>(rng() % static_cast<unsigned>(m.size() + 1)), "\n[UBRA_FTP]\nhost=x");
                const QString value = QString::fromUtf8(m);
                if (ini.writeString("UBRA_BACKUP", "lastfile", value)) {
                    ASSERT_EQ(ini.readString("UBRA_BACKUP", "lastfile"), value.trimmed()) << i;
                    ASSERT_EQ(IniShape(path), shape) << i;
                    ASSERT_EQ(ini.readString("UBRA_SERVER_LOGIN", "pass"), "right") << i;
                } else {
                    ASSERT_TRUE(value.contains(u'\r') || value.contains(u'\n')) << i;
                    ASSERT_EQ(ReadAll(path), before) << i;
                }
            }
        }
    }
    // Test-mail addresses: an address that is taken adds no header line.
    {
        SampleMailAccount plain;
        plain.to = "support@example.jp";
        const int headerLines = static_cast<int>(SampleMailMessage(plain).split('\n').size());
        std::vector<std::string> seeds = Lines(kCorpus + "mail-addresses.txt");
        seeds.push_back("support@example.jp");
        for (const std::string& a : seeds) {
            for (int i = 0; i < rounds; ++i) {
                SampleMailAccount acc;
                acc.to = QString::fromUtf8(Mutate(Unescape(a).toUtf8(), rng));
                if (!SampleMailAddressAcceptable(acc.to)) continue;
                ASSERT_EQ(static_cast<int>(SampleMailMessage(acc).split('\n').size()), headerLines) << i;
                ASSERT_FALSE(SampleMailMessage(acc).contains('\0')) << i;
            }
        }
    }
    for (const auto& file : {"money.txt", "dates.txt"}) {
        for (const std::string& s : Lines(kCorpus + file)) {
            for (int i = 0; i < rounds; ++i) {
                const QByteArray m = Mutate(QByteArray::fromStdString(s), rng);
                const QString text = QString::fromUtf8(m);
                SafeStrToCurr(text, Currency());
                SafeStrToDate(text, DateTime());
                SafeStrToDateTime(text, DateTime());
                Currency::parse(m.toStdString());
                DateTime::parse(m.toStdString());
            }
        }
    }
}

}  // namespace
