// The work slip form ("作業伝票"): one work slip created, viewed, changed or
// copied, with its workers ("＜支払予定＞") and planned sales items
// ("＜売上予定＞"). Reading and saving are jobs/SagyoLoad.h and
// jobs/SagyoSave.h; a new slip asks for its period first
// (Sagyo_Denpyo_Input_TorokuForm). The job, worker and goods buttons open the
// pickers "Kouji" (single pick, read through TListPickerDialog::PickedRow),
// "Supplier" and "Goods" (multiple pick, "dup") of the screen table; each
// does nothing while its picker is not registered.
#pragma once

#include "core/ui/TEntryFormBase.h"

#include <functional>

#ifndef Q_MOC_RUN
#include "jobs/SagyoLoad.h"
#endif

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;

namespace dovra {

class TStringGrid;

class TSagyo_Denpyo_InputForm : public TEntryFormBase {
    Q_OBJECT
public:
    explicit TSagyo_Denpyo_InputForm(QWidget* owner = nullptr);
    ~TSagyo_Denpyo_InputForm() override;

    // Stores mode ("I", "R", "C") and slip ID and shows the form modally; the
    // form frees itself when closed. `workDayText` is the day a new slip starts
    // on (the work-request screen's day).
    void Main(const QString& mode, int id, const QString& workDayText = {});
    // The same without showing (tests show the form themselves).
    void Prepare(const QString& mode, int id, const QString& workDayText = {});

    int PSGY_ID = 0;
    // How a save waits for another machine's save: pause and limit, and how
    // many tries pass between the questions whether to go on waiting.
    TSagyoPostWait PostWait;
    int PostAskEvery = 20;
    int JobID = 0, CustID = 0;
    // "保存中です..." while a save runs, then "保存しました。" for SavedShowMs
    // before the form closes.
    QLabel* Panel_MSG = nullptr;
    int SavedShowMs = 1000;

    QLineEdit* SGY_DENPYO_CODE_Edit = nullptr;
    QToolButton* SpeedButton13 = nullptr;  // one-point help
    QLineEdit* SGY_SAGYO_YMD_MaskEdit = nullptr;
    QToolButton* YMDplButton = nullptr;
    QLineEdit* SGY_KMID_Edit = nullptr;
    QToolButton* KM_plButton = nullptr;
    QLabel* KoujiKbn_Label = nullptr;
    QLineEdit* Sekousya_Name_Edit = nullptr;
    QComboBox* SGY_AREA_ComboBox = nullptr;
    QToolButton* plButton6 = nullptr;  // area list
    QLineEdit* SGY_JIKAN_FROM_MaskEdit = nullptr;
    QLineEdit* SGY_JIKAN_TO_MaskEdit = nullptr;
    QLineEdit* SGY_DOCUMENT_Edit = nullptr;
    QToolButton* plButton2 = nullptr;  // the job's documents as a check list
    QToolButton *plButton4 = nullptr, *SpeedButton1 = nullptr;  // submission dates in the job form
    QPlainTextEdit* SGY_NAIYO_Memo = nullptr;
    QComboBox* SGY_KASYO_ComboBox = nullptr;
    QToolButton* plButton3 = nullptr;  // place list
    QComboBox* SGY_SYURUI_ComboBox = nullptr;
    QToolButton* plButton7 = nullptr;  // method list
    QPlainTextEdit* SGY_ATTENTION_Memo = nullptr;

    TStringGrid* StringGrid1 = nullptr;  // workers
    QToolButton* Worker_Add = nullptr;
    QToolButton* Worker_Del = nullptr;
    QToolButton* Worker_Comment = nullptr;
    TStringGrid* StringGrid2 = nullptr;  // items
    QToolButton* Item_Add = nullptr;
    QToolButton* Item_Del = nullptr;

    // Grid rows (tests and the pickers' results).
    void WorkerAdd(int smId, const QString& name, const QString& className);
    void ItemAdd(int gmId, const QString& code, const QString& name, const QString& tekiyou, const QString& unit);
    // The job chosen (the job picker's result): name, class label, customer
    // line and the site notes from the job's.
    void JobSet(int kmId, int cmId, const QString& kmName, const QString& label, const QString& sekousya,
                const QString& attention);
    // Takes over the job `kmId` as the job picker's result does (false with a
    // message when it is gone).
    bool JobTake(int kmId);
    // The documents button: the job's submitted documents as a check list.
    void DocumentPick();
    // The submission-date buttons: the job form on its documents page.
    void DocumentDatesEdit();
    void Worker_DelClick();
    void Item_DelClick();

protected:
    // Panel_MSG with `text`, drawn at once.
    void ShowSaveMessage(const QString& text);
    QString FormTitle(EntryMode mode) const override;
    void FormFieldClear() override;
    bool FormDataLoad() override;
    void FormCopyPrepare() override;
    bool FormSave() override;
    bool FormRecordExists() override;
    void FormReadOnlyExtra(bool readOnly) override;
    void FormFocusFirst() override;
    EditLockGuard::Options FormLockOptions() const override;

private:
    void GridsClear();
    void WorkerPick();
    void GoodsPick();
    void JobPick();
    void ListEdit(int which);
    // The job ledger's check list of the job's documents: the ticked names
    // joined by a full-width space, empty when nothing was taken.
    static QString DocumentChecklist(int kmId, const QString& jobName, QWidget* owner);
    std::vector<TSagyoWorkerRow> WorkerRows() const;
    std::vector<TSagyoItemRow> ItemRows() const;

    QString workDayText_;
    bool uriageTaken_ = false;
    bool copied_ = false;  // opened as a copy ("C")
    QString comment_;  // SGY_COMMENT: kept, never shown
};

extern TSagyo_Denpyo_InputForm* Sagyo_Denpyo_InputForm;

}  // namespace dovra
