// The pages of the customer and worker forms beyond their basic page:
//   TTankaPage           the partner price page (customers "顧客別単価",
//                        workers "支払先別単価", jobs "工事別単価"), logic in
//                        ledgers/TankaPage.h;
//   TCustSalesPage       the customer sales page (monthly, by job);
//   TSupplierPaymentsPage the worker payments page;
// logic of the two amount pages in ledgers/LedgerAmounts.h.
#pragma once

#include "ledgers/TankaPage.h"
#include "platform/ui/StringGrid.h"

#include <QWidget>

#include <functional>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QToolButton;

namespace dovra {

// The CSV save dialog of the pages (tests replace it; returns the chosen
// path, empty = cancelled). Returns the previous hook.
using PageSaveDialogHook = std::function<QString(const QString& defaultName)>;
PageSaveDialogHook SetPageSaveDialogHook(PageSaveDialogHook hook);

// How a page's form shows a hint of a control in its status bar (the entry
// form's InstallHoverHint).
using PageHintInstaller = std::function<void(QWidget* w, const QString& hint)>;

class TTankaPage : public QWidget {
    Q_OBJECT
public:
    TTankaPage(TankaPartner partner, QWidget* parent = nullptr);

    QLabel* NameLabel = nullptr;
    // The page's one-point help (customers "SpeedButton13", jobs
    // "SpeedButton12"; the worker form has one button for all its pages).
    QToolButton* Help_Btn = nullptr;
    QComboBox* KensakuItem_ComboBox = nullptr;  // "分類", "グループ"
    QComboBox* KensakuWord_Edit = nullptr;      // classes, or groups (GMG_ID as item data)
    QToolButton* KensakuAdd_Btn = nullptr;      // "＋単価入力補助"
    QFrame* Panel_hojo = nullptr;
    QToolButton* StdSet_Btn = nullptr;          // customers and jobs: "標準単価セット"
    QToolButton* CustSet_Btn = nullptr;         // jobs: "請求先単価セット"
    QLineEdit* Kakeme_Edit = nullptr;           // workers: percentage
    QToolButton* Rate_Btn = nullptr;            // workers: "実行"
    QToolButton* Copy_Btn = nullptr;            // workers: "他の作業者単価を流用"
    TStringGrid* StringGrid1 = nullptr;

    // Loads the page for the partner `ownerId` (0 for one not saved yet) with
    // the prices of `priceFrom` (a copy's source; same as ownerId otherwise).
    // Resets the filter to "分類"/"全て". A database error reaches the caller.
    void Start(int ownerId, int priceFrom);
    bool Started() const { return started_; }
    // The next showing loads the page again.
    void Reset() { started_ = false; }
    // Re-reads with the current filter; asks first when typed prices would be
    // lost (false: the user kept them and nothing was reloaded).
    bool Reload();
    // The copy from another partner (the worker picker through the screen
    // registry, "Supplier"); `pickedId` > 0 skips the picker (tests).
    void CopyFrom(int pickedId = 0);
    // Saves for `ownerId`; false after a database failure.
    bool Save(int ownerId);
    void SetReadOnly(bool readOnly);
    void SetStdAll();
    void ApplyRate();
    // Jobs: the billing customer's prices ("請求先単価セット").
    void SetCustPrices();
    // Jobs: the billing customer being edited (ID 0 = none, and its name).
    std::function<std::pair<int, QString>()> BillingCustomer;
    // Panel 1 of the form's status bar: the mouse hints of the set buttons
    // ("請求先単価セット" names the billing customer as it is at that moment).
    std::function<void(const QString& text)> StatusHint;

    // The rows as the page holds them (the grid's typed prices taken over).
    const QList<TankaRow>& Rows();
    QList<TankaRow>& MutableRows();
    int OwnerId() const { return ownerId_; }
    int PriceFrom() const { return priceFrom_; }
    // The grid's price column of data row `i` (0-based).
    void SetTypedPrice(int i, const QString& text);

    // The question before typed prices are dropped (tests answer it).
    std::function<bool()> AskDiscard;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void FillFilterItems();
    void FillGrid();
    void SyncFromGrid();
    TankaFilter Filter() const;
    int PriceCol() const { return 4; }

    TankaPartner partner_;
    QList<TankaRow> rows_;
    int ownerId_ = 0, priceFrom_ = 0;
    bool started_ = false, readOnly_ = false, filling_ = false;
    int lastItem_ = 0, lastWord_ = 0;
};

class TCustSalesPage : public QWidget {
    Q_OBJECT
public:
    explicit TCustSalesPage(QWidget* parent = nullptr);

    QLabel* NameLabel2 = nullptr;
    QComboBox *From_YM_ComboBox1 = nullptr, *From_YM_ComboBox2 = nullptr, *To_YM_ComboBox1 = nullptr,
              *To_YM_ComboBox2 = nullptr;
    TStringGrid* StringGrid2 = nullptr;
    TStringGrid* StringGrid3 = nullptr;
    QLabel* Label_YM = nullptr;
    QToolButton *SpeedButton7 = nullptr, *SpeedButton8 = nullptr, *SpeedButton10 = nullptr, *SpeedButton9 = nullptr;

    // Page load for the customer (name for the label, CSV and print).
    void Start(int cmId, const QString& name);
    bool Started() const { return started_; }
    void Read();
    void ShowBreakdown(int row);
    void CsvMonths();
    void CsvJobs();
    void PrintMonths();
    void PrintJobs();
    // The hints of the buttons and grids, through the form's status bar.
    void InstallHints(const PageHintInstaller& install);

private:
    int cmId_ = 0;
    QString name_;
    bool started_ = false, filling_ = false;
};

class TSupplierPaymentsPage : public QWidget {
    Q_OBJECT
public:
    explicit TSupplierPaymentsPage(QWidget* parent = nullptr);

    QLabel* NameLabel2 = nullptr;
    QComboBox *From_YM_ComboBox1 = nullptr, *From_YM_ComboBox2 = nullptr, *To_YM_ComboBox1 = nullptr,
              *To_YM_ComboBox2 = nullptr;
    TStringGrid* StringGrid2 = nullptr;
    QToolButton *SpeedButton4 = nullptr, *SpeedButton6 = nullptr;

    void Start(int smId, const QString& name);
    bool Started() const { return started_; }
    void Reset() { started_ = false; }
    void Read();
    void Csv();
    void Print();
    // The hints of the buttons, through the form's status bar.
    void InstallHints(const PageHintInstaller& install);

private:
    int smId_ = 0;
    QString name_;
    bool started_ = false, filling_ = false;
};

}  // namespace dovra
