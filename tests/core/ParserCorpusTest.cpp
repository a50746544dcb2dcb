// The parsers of outside input (postal-code and program-update archives,
// postal-code rows, amounts, dates) against the corpus of bad inputs under
// tests/corpus/, and against mutations of it. Each corpus input is refused
// cleanly; the mutations only have to be survived. scripts/sanitize runs
// these tests under AddressSanitizer and UndefinedBehaviorSanitizer with
// many more mutations (DOVRA_FUZZ_ROUNDS).
#include "core/ProgramUpdate.h"
#include "core/UpdZipThread.h"
#include "core/VTFunc.h"
#include "tests/support/TempDir.h"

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

const QString kCorpus = QStringLiteral(DOVRA_SOURCE_DIR "/tests/corpus/");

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
    for (const QString& f : FilesOf("zip") + FilesOf("postal-csv")) {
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
