#include "billing/NumberedHeader.h"

#include "billing/SeikyuMoney.h"
#include "core/dtSystem_Info.h"

namespace dovra {

QString HeaderCode(const QString& ym, const QString& renban, const QString& edaban) {
    QString c = ym + renban;
    if (!edaban.isEmpty() && edaban != QLatin1String("00")) c += QLatin1Char('-') + edaban;
    return c;
}

void StartWritingTransaction(db::Transaction& tr) { tr.setParams({"read_committed", "rec_version", "write", "nowait"}); }

QString WithNewSerial(const QString& table, db::Transaction& tr, const QString& ym,
                      const std::function<void(const QString&)>& write) {
    for (int attempt = 1;; ++attempt) {
        try {
            return InsertWithNewCode(table, ym, tr, write);
        } catch (const NewNumberBusy&) {
            throw;
        } catch (const db::DbError& e) {
            TUBRAData::RollbackQuietly(tr);
            if (!e.isUniqueViolation() || attempt >= kNewNumberTries) {
                if (e.isUniqueViolation()) throw NewNumberBusy(table);
                throw;
            }
        }
        PauseBeforeNewNumberRetry(attempt);
    }
}

HeaderSaveResult HeaderSaveFailure(const std::exception& e) {
    HeaderSaveResult r;
    r.status = dynamic_cast<const NewNumberBusy*>(&e) ? HeaderSaveStatus::Busy : HeaderSaveStatus::Failed;
    r.message = r.status == HeaderSaveStatus::Busy ? kNewNumberBusyMsg : kMsgGeneralError;
    return r;
}

void LockOpenHeader(db::Query& q, const char* table, const char* idCol, const char* closeCol, int id) {
    q.close();
    q.setSQL(std::string("Select ") + closeCol + " From " + table + " where " + idCol + " = :QID with lock");
    q.param("QID").setInt(id);
    q.open();
    const bool gone = q.eof();
    const int closed = gone ? 0 : q.field(0).asInt();
    q.close();
    if (gone) throw db::DbError(std::string("the header is gone: ") + table);
    if (closed == 1) throw HeaderClosed();
}

void StoreHeaderTotals(db::Query& q, const HeaderTotalsTable& t, int id) {
    if (t.closeCol) LockOpenHeader(q, t.header, t.idCol, t.closeCol, id);
    q.close();
    q.setSQL(std::string("Select ") + t.manualCol + ", " + t.rateCol + " From " + t.header + " where " + t.idCol +
             " = :QID");
    q.param("QID").setInt(id);
    q.open();
    if (q.eof()) {
        q.close();
        throw db::DbError(std::string("the header of the lines is gone: ") + t.header);
    }
    const int manual = q.field(0).asInt();
    const Currency rate = q.field(1).asCurrency();
    q.close();
    if (manual == 1) return;
    q.setSQL(std::string("Select ") + t.lineAmountCol + " From " + t.lines + " where " + t.lineParentCol + " = :QID");
    q.param("QID").setInt(id);
    q.open();
    Currency sum;
    while (!q.eof()) {
        sum += q.field(0).asCurrency();
        q.next();
    }
    q.close();
    const InvoiceTotals tot = ComputeInvoiceTotals(sum, rate, dtSystem_Info.SI_ROUNDING_TAX_IKBN);
    q.setSQL(std::string("update ") + t.header + " set " + t.goukeiCol + " = :QG, " + t.zeiCol + " = :QZ, " +
             t.totalCol + " = :QS where " + t.idCol + " = :QID");
    q.param("QG").setCurrency(tot.goukei);
    q.param("QZ").setCurrency(tot.zei);
    q.param("QS").setCurrency(tot.seikyu);
    q.param("QID").setInt(id);
    if (q.execute() == 0) {
        q.close();
        throw db::DbError(std::string("the header of the lines is gone: ") + t.header);
    }
    q.close();
}

SlipWriteStatus WriteSlipNumbered(const QString& table, const QString& existingCode,
                                  const std::function<void(db::Query&, const QString& code)>& body,
                                  QString& storedCode) {
    db::Database* dbase = nullptr;
    try {
        dbase = &MainDatabase();
    } catch (const std::exception&) {
        return SlipWriteStatus::Failed;
    }
    db::Transaction tr(dbase);
    StartWritingTransaction(tr);
    db::Query q(dbase, &tr);
    const bool isNew = existingCode.isEmpty();
    for (int attempt = 1;; ++attempt) {
        try {
            const QString taken = InsertWithNewCode(table, QString(), tr, [&](const QString& nextCode) {
                body(q, isNew ? nextCode : existingCode);
                q.close();
            });
            storedCode = isNew ? taken : existingCode;
            return SlipWriteStatus::Written;
        } catch (const NewNumberBusy&) {
            TUBRAData::RollbackQuietly(tr);
            return SlipWriteStatus::Busy;
        } catch (const CurrencyOverflow&) {
            TUBRAData::RollbackQuietly(tr);
            return SlipWriteStatus::Overflow;
        } catch (const db::DbError& e) {
            TUBRAData::RollbackQuietly(tr);
            if (!e.isUniqueViolation()) return SlipWriteStatus::Failed;
            if (attempt >= kNewNumberTries) return SlipWriteStatus::Busy;
        } catch (const std::exception&) {
            TUBRAData::RollbackQuietly(tr);
            return SlipWriteStatus::Failed;
        }
        PauseBeforeNewNumberRetry(attempt);
    }
}

QString PreviousYM(const QString& ym) {
    if (ym.mid(4, 2) != QLatin1String("01")) return QString::number(ym.left(6).toInt() - 1);
    return QString::number(ym.left(4).toInt() - 1) + QStringLiteral("12");
}

}  // namespace dovra
