// Invoices for the print tests, inserted with plain SQL on the main
// connection: the company row, jobs, invoice headers and their lines.
#pragma once

#include <QString>

namespace dovra::test {

// The upgrade column of URIAGE, the company row (SI_ID 1) with two bank
// accounts and tax hidden when 0, and jobs 1 and 2.
void AddPrintCompany();
// An invoice numbered 202404 0007, dated 2024/04/30, tax rate 10 %, both
// bank lines; `extra` is an assignment list applied afterwards.
void AddPrintInvoice(int id, const QString& sales, const QString& tax, const QString& total, int pattern = 1,
                     const QString& extra = {});
// A line of quantity 2 at half the amount, description "摘要" + id.
void AddPrintLine(int seiId, int id, const QString& name, const QString& amount, int kmId = 0, int pattern = 1,
                  const QString& date = QStringLiteral("2024-04-05"));
// A small red picture at the seal file's place.
bool WriteSealPicture();
// A red ring on white, width × height pixels, at the seal file's place: a
// round seal in a picture that is not square.
bool WriteRoundSealPicture(int width, int height);

}  // namespace dovra::test
