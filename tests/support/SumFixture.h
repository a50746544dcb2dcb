// Rows for the summary tests, inserted with plain SQL on the main
// connection (each statement committed on its own). Amounts and quantities
// are decimal texts ("150000", "-500", "2.5"); dates "yyyy-mm-dd".
#pragma once

#include <QString>

namespace dovra::test {

void AddCustomer(int id, const QString& code, const QString& name);
void AddSupplier(int id, const QString& code, const QString& name);
void AddJob(int id, int cmId, const QString& name, const QString& kanmin, const QString& juchu);
void AddGoodsGroup(int id, const QString& name, int sort);
void AddGoods(int id, const QString& code, const QString& name, int groupId);
// An invoice of billing month `ym` (yyyymm) with its sales total and billed
// amount (tax included); `closed` 1 closed, 0 open.
void AddInvoice(int id, int cmId, int kmId, const QString& ym, const QString& sales, const QString& billed,
                int closed = 1);
void AddSalesLine(int seiId, int id, const QString& ymd, const QString& code, const QString& qty,
                  const QString& amount);
void AddPaymentNotice(int id, int smId, const QString& ym, const QString& amount);
void AddPaymentLine(int shrId, int id, const QString& ymd, int kmId, const QString& code, const QString& qty,
                    const QString& amount);

}  // namespace dovra::test
