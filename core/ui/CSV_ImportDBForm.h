// The CSV import dialogs: the start dialog (which ledger, which file) and
// the preview (the file in a grid, checked row by row, saved by the import
// thread in one transaction).
#pragma once

#include "core/CsvImport.h"
#include "core/ui/TToolDialog.h"
#include "core/ui/WorkQuestion.h"

#include <QPointer>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QRadioButton;
class QToolButton;

namespace dovra {

class TStringGrid;

class TCSV_ImportDBForm : public TToolDialog {
    Q_OBJECT
public:
    explicit TCSV_ImportDBForm(QWidget* owner = nullptr);
    ~TCSV_ImportDBForm() override;

    QRadioButton *RadioButton1, *RadioButton2;
    QLabel *Label_CUST, *Label_GOODS;
    QLineEdit* FileEdit;
    QToolButton* SpeedButton_File;
    QPlainTextEdit* Memo1;
    QCheckBox* CheckBox1;
    QToolButton* SpeedButton5;

    // Runs before the preview is shown modally (tests drive it from here).
    std::function<void(class TCSV_ImportDB_SubForm&)> onPreview;

    void Save_SpeedButtonClick() override;
    void SpeedButton_FileClick();

protected:
    void FirstActivate() override;
    bool CloseQuery() override;

private:
    void RadioClick();
};

class TCSV_ImportDB_SubForm : public TToolDialog {
    Q_OBJECT
public:
    explicit TCSV_ImportDB_SubForm(QWidget* owner = nullptr);
    ~TCSV_ImportDB_SubForm() override;

    QLabel* Label1;
    TStringGrid* StringGrid1;
    QFrame* Panel_bar;
    QProgressBar* ProgressBar1;

    QString pDBName, pFileName;
    bool pInit = false;
    bool UpdSW = false;
    QStringList SysInfoSL;
    QPointer<TCSVImportThread> ImportThread;
    int FinishWaitMs = 1500;
    TWorkQuestion stopQuestion_;

    // Stores the arguments and shows the dialog modally.
    int Main(const QString& dbName, const QString& fileName, bool init);
    // Loads the file into the grid and checks it (the first activation).
    void LoadAndCheck();
    // The data rows of the grid.
    QList<QStringList> GridRows() const;

    void Save_SpeedButtonClick() override;
    void Cancel_SpeedButtonClick() override;
    void ThreadFinished();

protected:
    void FirstActivate() override;
    bool CloseQuery() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // The message of the load or of the row checks, shown once the grid has
    // been drawn, so that the user sees the rows it speaks of.
    void ShowWhenDrawn(const QString& message);
    const CsvImportKind* kind_ = nullptr;
    QString pendingMessage_;
};

extern TCSV_ImportDBForm* CSV_ImportDBForm;
extern TCSV_ImportDB_SubForm* CSV_ImportDB_SubForm;

}  // namespace dovra
