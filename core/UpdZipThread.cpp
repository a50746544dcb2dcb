#include "core/UpdZipThread.h"

#include "core/TVTDBClass.h"
#include "core/UBRA_DataControl.h"
#include "core/dtSystem_Info.h"
#include "core/TVTFTPClass.h"
#include "platform/TextCodec.h"
#include "platform/ZipEntry.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringConverter>
#include <QStringDecoder>

#include <unzip.h>


namespace dovra {

// ---- names -----------------------------------------------------------------

const QStringList& ZipKenNames() {
    static const QStringList names = {
        QStringLiteral("全国一括"),
        QStringLiteral("北海道"), QStringLiteral("青森県"), QStringLiteral("岩手県"), QStringLiteral("宮城県"),
        QStringLiteral("秋田県"), QStringLiteral("山形県"), QStringLiteral("福島県"), QStringLiteral("茨城県"),
        QStringLiteral("栃木県"), QStringLiteral("群馬県"), QStringLiteral("埼玉県"), QStringLiteral("千葉県"),
        QStringLiteral("東京都"), QStringLiteral("神奈川県"), QStringLiteral("新潟県"), QStringLiteral("富山県"),
        QStringLiteral("石川県"), QStringLiteral("福井県"), QStringLiteral("山梨県"), QStringLiteral("長野県"),
        QStringLiteral("岐阜県"), QStringLiteral("静岡県"), QStringLiteral("愛知県"), QStringLiteral("三重県"),
        QStringLiteral("滋賀県"), QStringLiteral("京都府"), QStringLiteral("大阪府"), QStringLiteral("兵庫県"),
        QStringLiteral("奈良県"), QStringLiteral("和歌山県"), QStringLiteral("鳥取県"), QStringLiteral("島根県"),
        QStringLiteral("岡山県"), QStringLiteral("広島県"), QStringLiteral("山口県"), QStringLiteral("徳島県"),
        QStringLiteral("香川県"), QStringLiteral("愛媛県"), QStringLiteral("高知県"), QStringLiteral("福岡県"),
        QStringLiteral("佐賀県"), QStringLiteral("長崎県"), QStringLiteral("熊本県"), QStringLiteral("大分県"),
        QStringLiteral("宮崎県"), QStringLiteral("鹿児島県"), QStringLiteral("沖縄県"),
        QStringLiteral("大口事業所個別番号"),
    };
    return names;
}

QString ZipPrefectureName(int kenId) {
    if (kenId < 1 || kenId > 47) return {};
    return ZipKenNames().at(kenId);
}

bool IsAcceptableZipFileName(const QString& name) {
    static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9_\\-][A-Za-z0-9_.\\-]{0,99}\\.[Zz][Ii][Pp]$"));
    if (name.contains(u'/') || name.contains(u'\\') || name.contains(QStringLiteral(".."))) return false;
    return re.match(name).hasMatch();
}

// ---- text ------------------------------------------------------------------

namespace {

// Text in the system's ANSI code page (CP932) unless it starts with a byte-order mark.
QString decodeText(const QByteArray& bytes) {
    if (auto enc = QStringConverter::encodingForData(bytes)) {
        QStringDecoder d(*enc, QStringDecoder::Flag::Stateless);
        return d.decode(bytes);
    }
    return FromCp932(bytes);
}

// The lines of a text file the way a string list loads them.
bool loadLines(const QString& path, QStringList& lines) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    QString text = decodeText(f.readAll());
    if (!text.isEmpty() && text[0] == QChar(0xFEFF)) text.remove(0, 1);
    static const QRegularExpression eol(QStringLiteral("\r\n|\n|\r"));
    lines = text.split(eol);
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return true;
}

// The postal-code rows of a CSV file. Refused (false, with the reason) when
// the file holds no row at all, a NUL byte, or bytes that are not CP932 text:
// such a file would otherwise replace a prefecture's rows with nothing or
// with garbled addresses.
bool loadCsvLines(const QString& path, QStringList& lines, QString& why) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        why = QStringLiteral("cannot read %1").arg(path);
        return false;
    }
    const QByteArray bytes = f.readAll();
    const QString name = QFileInfo(path).fileName();
    if (bytes.contains('\0')) {
        why = QStringLiteral("%1 holds a NUL byte").arg(name);
        return false;
    }
    QString text;
    if (auto enc = QStringConverter::encodingForData(bytes)) {
        QStringDecoder d(*enc, QStringDecoder::Flag::Stateless);
        text = d.decode(bytes);
        if (d.hasError()) {
            why = QStringLiteral("%1 is not valid text").arg(name);
            return false;
        }
    } else {
        bool lossless = false;
        text = FromCp932(bytes, &lossless);
        if (!lossless) {
            why = QStringLiteral("%1 holds bytes that are not CP932 text").arg(name);
            return false;
        }
    }
    if (!text.isEmpty() && text[0] == QChar(0xFEFF)) text.remove(0, 1);
    static const QRegularExpression eol(QStringLiteral("\r\n|\n|\r"));
    lines = text.split(eol);
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    bool anyRow = false;
    for (const QString& l : lines) anyRow = anyRow || !l.trimmed().isEmpty();
    if (!anyRow) {
        why = QStringLiteral("%1 holds no row").arg(name);
        return false;
    }
    return true;
}

bool isSevenDigits(const QString& s) {
    if (s.size() != 7) return false;
    for (QChar c : s)
        if (c < u'0' || c > u'9') return false;
    return true;
}

// Prefecture code from the local-government code: its first two digits, 1-47; 0 when not.
int kenIdOf(const QString& localGovCode) {
    if (localGovCode.size() < 2 || !localGovCode[0].isDigit() || !localGovCode[1].isDigit()) return 0;
    int n = (localGovCode[0].unicode() - u'0') * 10 + (localGovCode[1].unicode() - u'0');
    return (n >= 1 && n <= 47) ? n : 0;
}

// ---- archive ---------------------------------------------------------------

// Writes the entry named `entryName` (no folder part, any case) of the
// archive to `outPath`. Other entries are never written.
bool extractEntry(const QString& zipPath, const QString& entryName, const QString& outPath) {
    unzFile uf = unzOpen64(QFile::encodeName(zipPath).constData());
    if (!uf) return false;
    bool ok = false;
    bool found = false;
    for (int rc = unzGoToFirstFile(uf); rc == UNZ_OK && !found; rc = unzGoToNextFile(uf)) {
        unz_file_info64 info{};
        QByteArray raw;
        if (!CurrentZipEntry(uf, info, raw)) break;  // unreadable, or a name too long to be ours
        QString n = (info.flag & 0x800) ? QString::fromUtf8(raw) : decodeText(raw);
        if (n.compare(entryName, Qt::CaseInsensitive) != 0) continue;
        found = true;
        if (unzOpenCurrentFile(uf) != UNZ_OK) break;
        QFile out(outPath);
        bool written = out.open(QIODevice::WriteOnly | QIODevice::Truncate);
        char buf[65536];
        int got = 0;
        while (written && (got = unzReadCurrentFile(uf, buf, sizeof buf)) > 0)
            written = out.write(buf, got) == got;
        out.close();
        int closeRc = unzCloseCurrentFile(uf);  // a CRC error shows here
        ok = written && got == 0 && closeRc == UNZ_OK;
        if (!ok) QFile::remove(outPath);
    }
    unzClose(uf);
    return ok;
}

// The program's FTP session behind the worker's small interface.
class TVTFTPZip : public ZipFtpSession {
public:
    bool VT_Connect(const QString& host, const QString& user, const QString& pass) override {
        ftp_.VT_TlsRequired = NetFTPTlsRequired;  // set on the main thread before the update starts
        return ftp_.VT_Connect(host, user, pass);
    }
    bool VT_ChangeDir(const QString& dir) override { return ftp_.VT_ChangeDir(dir); }
    bool VT_Get(const QString& src, const QString& dst) override { return ftp_.VT_Get(src, dst); }
    void VT_DisConnect() override {
        try {
            ftp_.VT_DisConnect();
        } catch (...) {
        }
    }

private:
    TVTFTPInfo ftp_;
};

}  // namespace

std::unique_ptr<ZipFtpSession> NewZipFtpSession() { return std::make_unique<TVTFTPZip>(); }

bool LoadZipCsv(const QString& path, QStringList& lines, QString& why) { return loadCsvLines(path, lines, why); }

bool ExtractZipEntry(const QString& zipPath, const QString& entryName, const QString& outPath) {
    return extractEntry(zipPath, entryName, outPath);
}

bool SplitPostalCsvLine(const QString& line, QStringList& fields) {
    fields.clear();
    const qsizetype n = line.size();
    qsizetype i = 0;
    for (;;) {
        QString field;
        if (i < n && line[i] == u'"') {
            // Quoted: up to the closing quote; a doubled quote stands for one.
            ++i;
            for (;;) {
                if (i >= n) return false;  // no closing quote
                if (line[i] == u'"') {
                    if (i + 1 < n && line[i + 1] == u'"') {
                        field += u'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += line[i++];
            }
            if (i < n && line[i] != u',') return false;  // text after the closing quote
        } else {
            const qsizetype comma = line.indexOf(u',', i);
            const qsizetype end = comma < 0 ? n : comma;
            field = line.mid(i, end - i);
            if (field.contains(u'"')) return false;  // a quote inside an unquoted field
            i = end;
        }
        fields << field;
        if (i >= n) return true;
        ++i;  // the comma
    }
}

ZipRowKind ParseZipCsvRow(const QString& line, bool office, ZipCsvRow& row) {
    row = ZipCsvRow{};
    QStringList f;
    if (!SplitPostalCsvLine(line, f)) return ZipRowKind::Bad;
    if (office) {
        if (f.size() >= 13 && f[12] == QStringLiteral("5")) return ZipRowKind::Skip;
        if (f.size() >= 13) {
            row.kenId = kenIdOf(f[0]);
            row.kenmei = f[3];
            row.code = f[7];
            row.address = f[3] + f[4] + f[5] + f[6];
            row.officeName = f[2];
        }
    } else if (f.size() >= 9) {
        row.kenId = kenIdOf(f[0]);
        row.kenmei = f[6];
        row.code = f[2];
        row.address = f[6] + f[7] + f[8];
    }
    if (row.kenId == 0 || !isSevenDigits(row.code) || (office && row.officeName.isEmpty())) return ZipRowKind::Bad;
    return ZipRowKind::Row;
}

// ---- the worker -------------------------------------------------------------

TUpdZipThread::TUpdZipThread(const QStringList& sysInfo, const QStringList& useKenName, QObject* parent)
    : QThread(parent), wUseKenName(useKenName) {
    auto at = [&](int i) { return i < sysInfo.size() ? sysInfo[i] : QString(); };
    wSystemPath = at(0);
    wDBPath = at(1);
    wFTPHost = at(2);
    wFTPUserName = at(3);
    wFTPPass = at(4);
    wFTPZipDir = at(5);
}

TUpdZipThread::~TUpdZipThread() {
    if (isRunning()) {
        RequestCancel();
        wait();
    }
}

bool TUpdZipThread::CancelCheck() {
    if (cancelMark_) canRet_ = true;
    return canRet_;
}

void TUpdZipThread::Fail(const QString& why) {
    if (lastError_.isEmpty()) lastError_ = why;
}

void TUpdZipThread::RemoveLocalFiles() {
    for (const QString& p : wLCZipPathList) QFile::remove(p);
    for (const QString& p : wLCCSVPathList) QFile::remove(p);
    wLCZipPathList.clear();
    wLCCSVPathList.clear();
}

void TUpdZipThread::Execute() {
    canRet_ = false;
    finishOK_ = false;
    lastError_.clear();
    wLCZipPathList.clear();
    wLCCSVPathList.clear();
    if (Download() && Store()) {
        finishOK_ = true;
        emit finishMark();
    }
    RemoveLocalFiles();
}

bool TUpdZipThread::FetchList(const QString& serverName, QStringList& into) {
    QString local = wZipDir + u'/' + QFileInfo(serverName).completeBaseName() + QStringLiteral(".txt");
    auto ftp = ftpSession_;
    bool ok = ftp->VT_Get(serverName, local) && loadLines(local, into);
    QFile::remove(local);
    if (!ok) Fail(QStringLiteral("list %1 not fetched").arg(serverName));
    return ok;
}

bool TUpdZipThread::Download() {
    emit statusText(QStringLiteral("郵便ファイルをダウンロードしています ・・・"));
    wPBPos = 0;
    wPBMax = static_cast<int>(wUseKenName.size()) + 2;
    emit progressMax(wPBMax);

    std::unique_ptr<ZipFtpSession> ftp = ftpFactory ? ftpFactory() : NewZipFtpSession();
    ftpSession_ = ftp.get();
    bool ok = false;
    if (!ftp->VT_Connect(wFTPHost, wFTPUserName, wFTPPass)) {
        Fail(QStringLiteral("FTP login failed"));
    } else {
        wZipDir = wSystemPath + QStringLiteral("QXR_EX_WORK");
        QDir().mkpath(wZipDir);
        ok = ftp->VT_ChangeDir(wFTPZipDir);
        if (!ok) Fail(QStringLiteral("server folder not found"));
        ok = ok && FetchList(QStringLiteral("file_list.cgi"), wKenFileList);
        if (ok) emit progressPos(++wPBPos);
        ok = ok && FetchList(QStringLiteral("name_list.cgi"), wKenNameList);
        if (ok) emit progressPos(++wPBPos);
        for (int i = 0; ok && i < wUseKenName.size(); ++i) {
            if (CancelCheck()) {
                ok = false;
                break;
            }
            const int idx = static_cast<int>(wKenNameList.indexOf(wUseKenName[i]));
            if (idx < 0 || idx >= wKenFileList.size()) {
                Fail(QStringLiteral("%1 is not on the server's list").arg(wUseKenName[i]));
                ok = false;
                break;
            }
            const QString fileName = wKenFileList[idx].trimmed();
            if (!IsAcceptableZipFileName(fileName)) {
                Fail(QStringLiteral("refused file name on the server's list: %1").arg(fileName));
                ok = false;
                break;
            }
            const QString zipPath = wZipDir + u'/' + fileName;
            wLCZipPathList << zipPath;
            if (!ftp->VT_Get(fileName, zipPath) || !QFileInfo::exists(zipPath)) {
                Fail(QStringLiteral("%1 not downloaded").arg(fileName));
                ok = false;
                break;
            }
            const QString csvName = fileName.left(fileName.size() - 4) + QStringLiteral(".csv");
            const QString csvPath = wZipDir + u'/' + csvName;
            if (!extractEntry(zipPath, csvName, csvPath)) {
                Fail(QStringLiteral("%1 holds no readable %2").arg(fileName, csvName));
                ok = false;
                break;
            }
            wLCCSVPathList << csvPath;
            QFile::remove(zipPath);
            wLCZipPathList.removeAll(zipPath);
            emit progressPos(++wPBPos);
        }
    }
    ftp->VT_DisConnect();
    ftpSession_ = nullptr;
    if (!ok) RemoveLocalFiles();
    return ok;
}

int TUpdZipThread::DeleteRows(TVTDBInfo& s, int n) {
    db::Query& q = *s.pVTSQL;
    std::string sql = "delete from ZIP";
    if (n >= 1 && n <= 47)
        sql += " where ZIP_OFFICE_NAME =:QZIP_OFFICE_NAME and   ZIP_KEN_ID      =:QZIP_KEN_ID";
    else if (n == 49)
        sql += " where ZIP_OFFICE_NAME !=:QZIP_OFFICE_NAME ";
    else
        sql += " where ZIP_OFFICE_NAME =:QZIP_OFFICE_NAME ";
    q.close();
    q.setSQL(sql);
    q.param("QZIP_OFFICE_NAME").setString(std::string());
    if (n >= 1 && n <= 47) q.param("QZIP_KEN_ID").setInt(n);
    return static_cast<int>(q.execute());
}

bool TUpdZipThread::InsertCsv(TVTDBInfo& s, const QString& csvPath, bool office) {
    QStringList lines;
    QString why;
    bool ok = loadCsvLines(csvPath, lines, why);
    QFile::remove(csvPath);
    wLCCSVPathList.removeAll(csvPath);
    if (!ok) {
        Fail(why);
        return false;
    }
    db::Query& q = *s.pVTSQL;
    q.close();
    q.setSQL(
        "insert into ZIP(ZIP_KEN_ID,ZIP_KENMEI,ZIP_CODE,ZIP_ADDRESS,ZIP_OFFICE_NAME)  values "
        "(:QZIP_KEN_ID,:QZIP_KENMEI,:QZIP_CODE,:QZIP_ADDRESS,:QZIP_OFFICE_NAME)");
    const QString name = QFileInfo(csvPath).fileName();
    for (int ln = 0; ln < lines.size(); ++ln) {
        if (CancelCheck()) return false;
        const QString& line = lines[ln];
        if (line.trimmed().isEmpty()) {  // a blank line carries no row
            ++wPBPos;
            continue;
        }
        ZipCsvRow row;
        const ZipRowKind kind = ParseZipCsvRow(line, office, row);
        if (kind == ZipRowKind::Skip) {  // abolished number
            ++wPBPos;
            continue;
        }
        if (kind == ZipRowKind::Bad) {
            Fail(QStringLiteral("%1 line %2 is not a postal-code record").arg(name).arg(ln + 1));
            return false;
        }
        const int kenId = row.kenId;
        const QString &kenmei = row.kenmei, &code = row.code, &address = row.address, &officeName = row.officeName;
        q.param("QZIP_KEN_ID").setInt(kenId);
        q.param("QZIP_KENMEI").setString(kenmei);
        q.param("QZIP_CODE").setString(code);
        q.param("QZIP_ADDRESS").setString(address);
        q.param("QZIP_OFFICE_NAME").setString(officeName);
        if (q.execute() == 0) {
            Fail(QStringLiteral("%1 line %2 not inserted").arg(name).arg(ln + 1));
            return false;
        }
        ++wInsCount;
        ++wPBPos;
        emit insertedCount(wInsCount);
        emit progressPos(wPBPos);
    }
    return true;
}

bool TUpdZipThread::Store() {
    emit statusText(QStringLiteral("郵便データを保存しています ・・・"));
    // Every file is checked before anything is deleted.
    int total = 0;
    for (const QString& p : wLCCSVPathList) {
        QStringList l;
        QString why;
        if (!loadCsvLines(p, l, why)) {
            Fail(why);
            RemoveLocalFiles();
            return false;
        }
        total += static_cast<int>(l.size());
    }
    wPBPos = 0;
    wPBMax = total;
    emit progressMax(wPBMax);
    wDelCount = 0;
    wInsCount = 0;
    emit deletedCount(0);
    emit insertedCount(0);

    TVTDBInfo s;
    bool ok = s.VT_DBConnect(wDBPath) && s.VT_SQLInit() && s.VT_StartTransaction();
    if (!ok) Fail(QStringLiteral("database session not opened"));
    const QStringList csvFiles = wLCCSVPathList;
    try {
        for (int i = 0; ok && i < wUseKenName.size(); ++i) {
            if (CancelCheck()) {
                ok = false;
                break;
            }
            const int idx = static_cast<int>(wKenNameList.indexOf(wUseKenName[i]));
            if (idx < 0 || i >= csvFiles.size()) {
                ok = false;
                break;
            }
            const int number = idx + 1;
            wDelCount += DeleteRows(s, number);
            emit deletedCount(wDelCount);
            ok = InsertCsv(s, csvFiles[i], number == 49);
        }
    } catch (const std::exception& e) {
        Fail(QString::fromStdString(e.what()));
        ok = false;
    }
    if (ok) {
        ok = s.VT_Commit();
        if (!ok) Fail(QStringLiteral("commit failed"));
    }
    if (!ok) {
        RemoveLocalFiles();
        s.VT_Rollback();
    }
    s.VT_SQLClose();
    s.VT_DBDisConnect();
    return ok;
}

// ---- the dialog's reads and writes -------------------------------------------

namespace {

QStringList readNames(const std::string& sql, bool withParam) {
    QStringList names;
    db::Transaction t(&UBRAData->UbraIBDatabase);
    db::Query q(&UBRAData->UbraIBDatabase, &t);
    try {
        t.start();
        q.setSQL(sql);
        if (withParam) q.param("QZIP_OFFICE_NAME").setString(std::string());
        q.open();
        while (!q.eof()) {
            names << q.field(0).asQString();
            q.next();
        }
        q.close();
    } catch (...) {
    }
    TUBRAData::RollbackQuietly(t);
    return names;
}

}  // namespace

QStringList ZipAreaPrefectures() {
    return readNames("Select ZIP_KENMEI from ZIP where ZIP_OFFICE_NAME = :QZIP_OFFICE_NAME Group by ZIP_KENMEI",
                     true);
}

bool ZipHasOfficeRows() {
    QStringList n = readNames("Select Count(*) as wCnt from ZIP where ZIP_OFFICE_NAME != :QZIP_OFFICE_NAME", true);
    return !n.isEmpty() && n[0].toInt() > 0;
}

QString ZipLoadedPrefecturesText() {
    const QStringList names =
        readNames("Select ZIP_KENMEI from Zip Group by ZIP_KEN_ID,ZIP_KENMEI order by ZIP_KEN_ID", false);
    if (names.isEmpty()) return QStringLiteral("更新した都道府県はありません。");
    if (names.size() == 47) return QStringLiteral("47都道府県全て取込済みです。");
    QString text;
    for (int i = 0; i < names.size(); ++i) {
        text += names[i] + (names[i].size() == 3 ? QStringLiteral(",　　") : QStringLiteral(",　"));
        if ((i + 1) % 5 == 0) text += QStringLiteral("\r\n");
    }
    text.chop(1);
    return text;
}

bool ZipUpdateDateSave() {
    db::Transaction t(&UBRAData->UbraIBDatabase);
    db::Query q(&UBRAData->UbraIBDatabase, &t);
    try {
        t.start();
        q.setSQL("Update SYSTEM_INFO Set SI_ZIP_UPDATE =:QSI_ZIP_UPDATE");
        q.param("QSI_ZIP_UPDATE").setDateTime(DateTime::today());
        q.execute();
        t.commit();
        q.close();
    } catch (...) {
        TUBRAData::RollbackQuietly(t);
        return false;
    }
    try {
        UBRAData->RefreshAfterSave();
        DataGet_SI(false);
    } catch (...) {
        return false;
    }
    return true;
}

}  // namespace dovra
