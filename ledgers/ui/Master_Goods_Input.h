// The goods input form ("品名台帳"): one goods item entered, viewed, changed
// or copied, with its amounts page ("売上情報": sales per billing month of a
// period, a total row, CSV and print). The group is chosen through the goods
// group list ("･･･") and cleared with "取消".
#pragma once

#include "core/ui/TEntryFormBase.h"
#include "ledgers/Master_Goods_Save.h"
#include "platform/db/Database.h"
#include "platform/ui/StringGrid.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QToolButton;

namespace dovra {

class TplButton;

class TMaster_Goods_InputForm : public TEntryFormBase {
    Q_OBJECT
public:
    explicit TMaster_Goods_InputForm(QWidget* owner = nullptr);
    ~TMaster_Goods_InputForm() override;

    // Stores the mode ("I", "R", "C") and the goods ID and shows the form
    // modally; returns when it is closed (LastID_GM: the saved row, else 0
    // as the caller set it).
    void Main(const QString& mode, int id);
    // The same without showing (tests show the form themselves).
    void Prepare(const QString& mode, int id);

    int PGM_ID = 0;
    int GroupID = 0;  // the chosen group (GMG_ID), 0 = none

    // ---- basic page ----
    QStackedWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr;
    QWidget* TabSheet3 = nullptr;
    QLineEdit* GM_CODE_Edit = nullptr;
    QLineEdit* GM_NAME_Edit = nullptr;
    QComboBox* GM_BUNRUI_IKBN_ComboBox = nullptr;
    QLineEdit* GM_GMGID_Edit = nullptr;
    TplButton* plButton5 = nullptr;  // "･･･" the group list
    TplButton* plButton3 = nullptr;  // "取消"
    QLineEdit* GM_TEKIYOU_Edit = nullptr;
    QLineEdit* GM_TANI_Edit = nullptr;
    QLineEdit* GM_TANKA_Edit = nullptr;
    QPlainTextEdit* GM_MEMO_Memo = nullptr;
    QComboBox* GM_HAIBAN_IKBN_ComboBox = nullptr;
    QLabel* NameLabel1 = nullptr;
    QLabel* NameLabel2 = nullptr;
    QPushButton* SpeedButton1 = nullptr;  // basic information
    QPushButton* SpeedButton2 = nullptr;  // amounts
    QToolButton* SpeedButton13 = nullptr;  // one-point help

    // ---- amounts page ----
    QComboBox *From_YM_ComboBox1 = nullptr, *From_YM_ComboBox2 = nullptr, *To_YM_ComboBox1 = nullptr,
              *To_YM_ComboBox2 = nullptr;
    QToolButton* SpeedButton7 = nullptr;  // 抽出 (CSV)
    QToolButton* SpeedButton6 = nullptr;  // 印刷
    TStringGrid* StringGrid2 = nullptr;

    void SpeedButton1Click();
    void SpeedButton2Click();
    void plButton5Click();  // the group list
    void plButton3Click();  // no group
    void GoodsKingaku_Start();
    bool GoodsKingaku_Read();
    void GoodsKingaku_CSV();
    void SpeedButton6Click();  // print

    // The basic page's values as the save sees them, and the typed price.
    TMaster_Goods FieldsGet() const;

    // "today" of the amounts page (tests fix it).
    static void SetToday(const QString& yyyymmdd);

protected:
    void FormFieldClear() override;
    bool FormDataLoad() override;
    void FormCopyPrepare() override;
    bool FormSave() override;
    void FormBeforeEdit() override;
    void FormReadOnlyExtra(bool readOnly) override;
    void FormFocusFirst() override;
    void FormShowFirstPage() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void BuildPages();
    void ShowPage(int index);
    void SetNameLabels(const QString& text);
    // The field a failed check names.
    QWidget* FieldOf(GoodsField f) const;

    db::Transaction Master_Goods_IBTransaction;
    db::Query Master_Goods_IBQuery;
    bool amountsLoaded_ = false;   // the amounts page was built
    bool amountsBuilding_ = false;
};

extern TMaster_Goods_InputForm* Master_Goods_InputForm;

}  // namespace dovra
