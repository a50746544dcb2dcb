#include "tests/support/SaveBurst.h"

#include "billing/Uriage.h"
#include "billing/dtSeikyu.h"
#include "core/UBRA_DataControl.h"
#include "core/dtSystem_Info.h"
#include "platform/SystemInfo.h"

#include <QElapsedTimer>
#include <QProcess>

#include <cstdio>
#include <memory>

namespace dovra::test {

SaveBurstResult SaveInvoicesWithSlips(int count, const QString& ym, int slipLines, int cmId) {
    SaveBurstResult r;
    auto problem = [&](const QString& m) {
        if (r.firstProblem.isEmpty()) r.firstProblem = m;
    };
    const QString date = ym.left(4) + "/" + ym.mid(4, 2) + "/15";
    for (int i = 0; i < count; ++i) {
        QElapsedTimer t;
        t.start();
        TSeikyu inv;
        inv.SEI_CMID = cmId;
        inv.SEI_SEIKYU_PTN = 1;
        inv.SEI_SEIKYUYM = ym;
        inv.SEI_SHIMEBI = QStringLiteral("99");
        inv.SEI_TAX_RATE = *Currency::parse("0.1");
        inv.SEI_TITLE = QStringLiteral("請　求　書");
        const SeikyuSaveResult made = InsertSeikyu(inv);
        if (made.status != SeikyuSaveStatus::Saved) {
            ++(made.status == SeikyuSaveStatus::Busy ? r.busy : r.failed);
            problem(made.message);
            continue;
        }
        std::vector<SlipRow> rows(slipLines);
        for (int k = 0; k < slipLines; ++k) {
            rows[k].hinmei = QStringLiteral("品名%1").arg(k + 1);
            rows[k].suryo = QString::number(k % 7 + 1);
            rows[k].tanka = QString::number((k % 13 + 1) * 1000);
            rows[k].tani = QStringLiteral("式");
        }
        SlipHeader h;
        h.seiId = made.id;
        h.seikyuPtn = 1;
        h.dateText = date;
        const SlipSaveResult slip = SaveSlip(h, rows);
        if (slip.status != SlipSaveStatus::Saved) {
            ++(slip.status == SlipSaveStatus::Busy ? r.busy : r.failed);
            problem(slip.issue.message);
            continue;
        }
        ++r.stored;
        r.ms.push_back(t.nsecsElapsed() / 1e6);
    }
    return r;
}

QString SaveBurstLine(const SaveBurstResult& r) {
    QString s = QStringLiteral("stored %1 busy %2 failed %3 ms").arg(r.stored).arg(r.busy).arg(r.failed);
    for (double v : r.ms) s += QLatin1Char(' ') + QString::number(v, 'f', 2);
    return s;
}

bool ParseSaveBurstLine(const QString& line, SaveBurstResult& r) {
    const QStringList w = line.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (w.size() < 7 || w[0] != QLatin1String("stored") || w[2] != QLatin1String("busy") ||
        w[4] != QLatin1String("failed") || w[6] != QLatin1String("ms"))
        return false;
    r = SaveBurstResult();
    r.stored = w[1].toInt();
    r.busy = w[3].toInt();
    r.failed = w[5].toInt();
    for (int i = 7; i < w.size(); ++i) r.ms.push_back(w[i].toDouble());
    return true;
}

std::vector<ChildRun> RunSideBySide(const QString& program, const QStringList& args,
                                    const QProcessEnvironment& env, int copies, int timeoutMs) {
    std::vector<std::unique_ptr<QProcess>> procs;
    for (int i = 0; i < copies; ++i) {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment e = env;
        e.insert(QStringLiteral("DOVRA_CHILD_INDEX"), QString::number(i));
        p->setProcessEnvironment(e);
        p->start(program, args);
        procs.push_back(std::move(p));
    }
    // Every copy is waited for in turn a little at a time, so that one that
    // ends early is collected at once (an uncollected one keeps its database
    // locks registered, and the others would wait for them).
    QElapsedTimer t;
    t.start();
    std::vector<ChildRun> out(copies);
    std::vector<bool> done(copies, false);
    for (int left = copies; left > 0 && t.elapsed() < timeoutMs;) {
        for (int i = 0; i < copies; ++i) {
            if (done[i]) continue;
            QProcess& p = *procs[i];
            if (!p.waitForFinished(20) && p.state() != QProcess::NotRunning) continue;
            done[i] = true;
            --left;
            if (p.exitStatus() == QProcess::NormalExit) out[i].exitCode = p.exitCode();
        }
    }
    for (int i = 0; i < copies; ++i) {
        QProcess& p = *procs[i];
        if (!done[i]) {
            p.kill();
            p.waitForFinished(5000);
        }
        out[i].out = QString::fromUtf8(p.readAllStandardOutput());
        out[i].err = QString::fromUtf8(p.readAllStandardError());
    }
    return out;
}

bool RunSaveBurstChild(int count, const QString& ym, int slipLines, SaveBurstResult& r) {
    MainSettingsLoad(programFilePath(), defaultDataRootPath());
    auto data = std::make_unique<TUBRAData>();
    UBRAData = data.get();
    bool ran = true;
    try {
        UBRAData->Connect(DBConnectString);
        dtSystem_Info.SI_ROUNDING_URIAGE_IKBN = 1;
        dtSystem_Info.SI_ROUNDING_TAX_IKBN = 1;
        r = SaveInvoicesWithSlips(count, ym, slipLines);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        ran = false;
    }
    data.reset();
    UBRAData = nullptr;
    if (!ran) return false;
    std::printf("%s\n", SaveBurstLine(r).toUtf8().constData());
    if (!r.firstProblem.isEmpty()) std::fprintf(stderr, "%s\n", r.firstProblem.toUtf8().constData());
    std::fflush(stdout);
    std::fflush(stderr);
    return true;
}

}  // namespace dovra::test
