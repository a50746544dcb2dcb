// The postal-code and address lookup dialog: search by code (codes that begin
// with the text) or by address (addresses that contain it) and take a row.
#pragma once

#include "core/ZipLookup.h"

#include "core/ui/TDialogBase.h"

class QLineEdit;
class QTableWidget;
class QTimer;
class QToolButton;
class QStatusBar;

namespace dovra {

class TY_ZipSubForm : public TDialogBase {
    Q_OBJECT
public:
    explicit TY_ZipSubForm(QWidget* parent = nullptr);

    // Shows the dialog modally in mode pMode (1 by code, 2 by address) with
    // the three values as starting texts; true when a row was taken (the
    // values are then its code without hyphen, address and office name).
    bool GetZipDataFromZipList(int pMode, QString& pCode, QString& pAddress, QString& pName);

    // The searches (the dialog runs them on edits; tests call them too).
    void SearchByCode();
    void SearchByAddress();
    // Takes the selected row (double click or "取込").
    void TakeRow();

    QLineEdit* ZipEdit = nullptr;
    QLineEdit* AddressEdit = nullptr;
    QTableWidget* StringGrid1 = nullptr;
    QToolButton* OK_SpeedButton = nullptr;
    QToolButton* Cancel_SpeedButton = nullptr;
    QTimer* Timer1 = nullptr;
    QStatusBar* StatusBar1 = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void FillGrid(const std::vector<ZipRow>& rows);
    void ClearGrid();

    int Mode_ = 1;
    QString Code_, Address_, Name_;
    bool Active_ = false;
    bool FirstShow_ = true;
};

extern TY_ZipSubForm* Y_ZipSubForm;

// Makes the direct lookups (ZipToAddress, AddressToZip) open this dialog.
void InstallZipSubForm();

}  // namespace dovra
