#include "core/NumberedHeader.h"

#include "core/SlipMoney.h"
#include "core/VTFunc.h"
#include "core/dtSystem_Info.h"

namespace dovra {

QString HeaderCode(const QString& ym, const QString& renban, const QString& edaban) {
    QString c = ym + renban;
    if (!edaban.isEmpty() && edaban != QLatin1String("00")) c += QLatin1Char('-') + edaban;
    return c;
}

QString HeaderPrintCode(const QString& ym, const QString& renban, const QString& edaban) {
    QString c = ym + QLatin1Char(' ') + renban;
    if (SafeStrToInt(edaban, 0) > 0) c += QLatin1Char('-') + edaban;
    return c;
}

void StartWritingTransaction(db::Transaction& tr) { tr.setParams({"read_committed", "rec_version", "write", "nowait"}); }

void RunWritingTransaction(const std::function<void(db::Query&)>& work) {
    db::Database& dbase = MainDatabase();
    db::Transaction tr(&dbase);
    StartWritingTransaction(tr);
    db::Query q(&dbase, &tr);
    try {
        tr.start();
        work(q);
        q.close();
        tr.commit();
    } catch (...) {
        TUBRAData::RollbackQuietly(tr);
        throw;
    }
}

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

HeaderSaveResult HeaderRateRefused() {
    HeaderSaveResult r;
    r.status = HeaderSaveStatus::Failed;
    r.message = kMsgTaxRateInvalid;
    return r;
}

namespace {

std::string PartnerWhere(const HeaderPartner& partner) {
    std::string w;
    for (size_t i = 0; i < partner.size(); ++i)
        w += std::string(partner[i].first) + " = :QP" + std::to_string(i) + " and ";
    return w;
}

void BindPartner(db::Query& q, const HeaderPartner& partner) {
    for (size_t i = 0; i < partner.size(); ++i) q.param("QP" + std::to_string(i)).setInt(partner[i].second);
}

}  // namespace

YMCheck HeaderMonthCheck(const char* table, const char* idCol, const char* monthCol, const char* closedCol,
                         const HeaderPartner& partner, const QString& ym, int exceptId, bool closedOnly) {
    try {
        const bool found = ReadInOwnTransaction([&](db::Query& q) {
            std::string sql = std::string("Select ") + idCol + " from " + table + " where " + PartnerWhere(partner) +
                              monthCol + " = :QYM and " + idCol + " <> :QEXCEPT";
            if (closedOnly) sql += std::string(" and ") + closedCol + " = 1";
            q.setSQL(sql);
            BindPartner(q, partner);
            q.param("QYM").setString(ym);
            q.param("QEXCEPT").setInt(exceptId);
            q.open();
            return !q.eof();
        });
        return found ? YMCheck::Found : YMCheck::None;
    } catch (const std::exception&) {
        return YMCheck::Error;
    }
}

bool HeaderClosedNow(const char* table, const char* idCol, const char* closedCol, int id) {
    return ReadInOwnTransaction([&](db::Query& q) {
        q.setSQL(std::string("Select ") + closedCol + " From " + table + " where " + idCol + " = :QID");
        q.param("QID").setInt(id);
        q.open();
        return !q.eof() && q.field(0).asInt() == 1;
    });
}

DateTime HeaderPrevClose(const char* table, const char* monthCol, const char* closedCol, const char* closeDateCol,
                         const HeaderPartner& partner, const QString& ym) {
    if (ym.size() < 6) return {};
    const QString prev = PreviousYM(ym);
    try {
        return ReadInOwnTransaction([&](db::Query& q) {
            q.setSQL(std::string("Select max(") + closeDateCol + ") From " + table + " where " +
                     PartnerWhere(partner) + closedCol + " = 1 and " + monthCol + " = :QYM");
            BindPartner(q, partner);
            q.param("QYM").setString(prev);
            q.open();
            return q.eof() ? DateTime() : q.field(0).asDateTime();
        });
    } catch (const std::exception&) {
        return {};
    }
}

void WriteHeaderClosing(db::Query& q, const char* table, const char* idCol, const char* closedCol,
                        const char* closeDateCol, const std::vector<int>& ids, bool close, DateTime today) {
    const std::string set = std::string("update ") + table + " set " + closedCol + (close ? " = 1, " : " = 0, ") +
                            closeDateCol + " = :QYMD where " + idCol + " = :QID and " + closedCol +
                            (close ? " <> 1" : " = 1");
    q.close();
    q.setSQL(set);
    for (int id : ids) {
        q.param("QYMD").setDateTime(close ? today.datePart() : DateTime());
        q.param("QID").setInt(id);
        q.execute();
    }
    q.close();
}

void WriteHeaderDate(db::Query& q, const char* table, const char* idCol, const QString& column,
                     const std::vector<int>& ids, DateTime date) {
    q.close();
    q.setSQL(std::string("update ") + table + " set " + column.toStdString() + " = :QYMD where " + idCol + " = :QID");
    for (int id : ids) {
        q.param("QYMD").setDateTime(date.ticks() > 0 ? date : DateTime());
        q.param("QID").setInt(id);
        q.execute();
    }
    q.close();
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

namespace {

// "YYYY/MM" into year and month; false when it is none.
bool SplitYM(const QString& ym, int& y, int& m) {
    const QStringList p = ym.split(QLatin1Char('/'));
    if (p.size() != 2) return false;
    bool ok1 = false, ok2 = false;
    y = p[0].trimmed().toInt(&ok1);
    m = p[1].trimmed().toInt(&ok2);
    return ok1 && ok2 && y >= 1 && m >= 1 && m <= 12;
}

bool IsMonthEnd(const QString& shimebi) {
    return shimebi == QLatin1String("99") || shimebi == QStringLiteral("末");
}

}  // namespace

DateTime PeriodEndYMDGet(const QString& pYM, const QString& pShimebi) {
    int y = 0, m = 0;
    if (!SplitYM(pYM, y, m)) return {};
    if (IsMonthEnd(pShimebi)) return DateTime::fromYMD(y, m, DateTime::daysInMonth(y, m)).value_or(DateTime());
    bool ok = false;
    const int d = pShimebi.trimmed().toInt(&ok);
    if (!ok) return {};
    return DateTime::fromYMD(y, m, d).value_or(DateTime());
}

DateTime PeriodStartYMDGet(const QString& pYM, const QString& pShimebi) {
    int y = 0, m = 0;
    if (!SplitYM(pYM, y, m)) return {};
    if (IsMonthEnd(pShimebi)) return DateTime::fromYMD(y, m, 1).value_or(DateTime());
    if (PeriodEndYMDGet(pYM, pShimebi).ticks() <= 0) return {};
    const int d = pShimebi.trimmed().toInt();
    int py = y, pm = m - 1;
    if (pm == 0) { pm = 12; --py; }
    const int pd = std::min(d, DateTime::daysInMonth(py, pm));
    const auto prev = DateTime::fromYMD(py, pm, pd);
    if (!prev) return {};
    return DateTime::fromSerialDay(prev->ticks() / DateTime::TicksPerDay + 1);
}

QString PreviousYM(const QString& ym) {
    if (ym.mid(4, 2) != QLatin1String("01")) return QString::number(ym.left(6).toInt() - 1);
    return QString::number(ym.left(4).toInt() - 1) + QStringLiteral("12");
}

DateTime SlipPeriodStart(DateTime preShime, DateTime kikanStart, DateTime kikanEnd) {
    if (preShime.ticks() <= 0) return kikanStart;
    const DateTime after = preShime.datePart().addDays(1);
    if (kikanStart.ticks() > 0 && kikanEnd.ticks() > 0 && kikanEnd < after) return kikanStart;
    return after;
}

}  // namespace dovra
