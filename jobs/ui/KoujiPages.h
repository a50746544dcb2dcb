// The amount pages of the job form: sales and payments by month ("売上情報",
// printed as report 7) and invoices and receipts ("請求入金情報", printed as
// the job ledger, report 26). Logic in ledgers/LedgerAmounts.h; the period
// boxes, grids and CSV are those of the other ledger forms' amount pages.
#pragma once

#include "platform/ui/StringGrid.h"

#include <QWidget>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace dovra {

class TKoujiSalesPage : public QWidget {
    Q_OBJECT
public:
    explicit TKoujiSalesPage(QWidget* parent = nullptr);

    QLabel* NameLabel2 = nullptr;
    QComboBox *From_YM_ComboBox1 = nullptr, *From_YM_ComboBox2 = nullptr, *To_YM_ComboBox1 = nullptr,
              *To_YM_ComboBox2 = nullptr;
    QToolButton *SpeedButton4 = nullptr, *SpeedButton6 = nullptr;
    TStringGrid* StringGrid2 = nullptr;
    QLineEdit *Info_Term_Edit = nullptr, *Info_Keiyaku_kingaku_Edit = nullptr, *Info_Ruikei_Kingaku_Edit = nullptr,
              *Info_Sagaku_Edit = nullptr;

    // Page load for the job (the name for the label, the CSV and the print).
    void Start(int kmId, const QString& name);
    bool Started() const { return started_; }
    void Reset() { started_ = false; }
    void Read();
    void Csv();
    void Print();
    // Whether the job is public-sector (官庁), for the print's heading.
    std::function<bool()> IsKancho;

private:
    int kmId_ = 0;
    QString name_;
    bool started_ = false, filling_ = false;
};

class TKoujiInvoicePage : public QWidget {
    Q_OBJECT
public:
    explicit TKoujiInvoicePage(QWidget* parent = nullptr);

    QLabel* NameLabel9 = nullptr;
    QComboBox *From_SeikyuYM_ComboBox1 = nullptr, *From_SeikyuYM_ComboBox2 = nullptr,
              *To_SeikyuYM_ComboBox1 = nullptr, *To_SeikyuYM_ComboBox2 = nullptr;
    QToolButton *SpeedButton54 = nullptr, *SpeedButton55 = nullptr;
    TStringGrid* StringGrid7 = nullptr;

    void Start(int kmId, const QString& name);
    bool Started() const { return started_; }
    void Reset() { started_ = false; }
    void Read();
    void Csv();
    // The job ledger print (report 26) with the form's code, order date and
    // in-house person texts.
    std::function<void()> PrintLedger;

private:
    int kmId_ = 0;
    QString name_;
    bool started_ = false, filling_ = false;
};

}  // namespace dovra
