#include "core/ui/Y_ZipSubForm.h"

#include "core/Messages.h"
#include "core/UBRA_DataControl.h"
#include "core/ui/ScreenFit.h"
#include "core/ui/VTFuncUI.h"
#include "platform/ui/Colors.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace dovra {

TY_ZipSubForm* Y_ZipSubForm = nullptr;

namespace {

QToolButton* makeButtonYZipSubForm(QWidget* parent, const QString& name, const QString& text) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(text);
    b->setMinimumSize(80, 44);
    return b;
}

}  // namespace

TY_ZipSubForm::TY_ZipSubForm(QWidget* parent) : TDialogBase(parent) {
    setObjectName("Y_ZipSubForm");
    setWindowTitle(QStringLiteral("郵便番号・住所"));

    auto* title = new QLabel(QStringLiteral("郵便番号・住所　取り込み"), this);
    title->setObjectName("Label_Title");

    ZipEdit = new QLineEdit(this);
    ZipEdit->setObjectName("ZipEdit");
    ZipEdit->setToolTip(QStringLiteral("ハイフンなしで入力してください。"));
    ZipEdit->setMaxLength(7);
    AddressEdit = new QLineEdit(this);
    AddressEdit->setObjectName("AddressEdit");

    StringGrid1 = new QTableWidget(1, 3, this);
    StringGrid1->setObjectName("StringGrid1");
    StringGrid1->setHorizontalHeaderLabels(
        {QStringLiteral("郵便番号"), QStringLiteral(" 住 所"), QStringLiteral(" 名 称")});
    StringGrid1->verticalHeader()->hide();
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setTabKeyNavigation(false);  // Tab moves on to the buttons
    StringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    StringGrid1->setStyleSheet(QString("QTableWidget::item:selected { background: %1; color: black; }")
                                   .arg(BgrColor(0x9DCEFF).name()));

    OK_SpeedButton = makeButtonYZipSubForm(this, "OK_SpeedButton", QStringLiteral("取込"));
    Cancel_SpeedButton = makeButtonYZipSubForm(this, "Cancel_SpeedButton", QStringLiteral("中止\r\n（F3）"));

    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setSingleShot(true);
    Timer1->setInterval(50);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName("StatusBar1");

    auto* edits = new QHBoxLayout;
    edits->addWidget(new QLabel(QStringLiteral("郵便番号"), this));
    edits->addWidget(ZipEdit);
    edits->addWidget(new QLabel(QStringLiteral("住所"), this));
    edits->addWidget(AddressEdit, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OK_SpeedButton);
    buttons->addWidget(Cancel_SpeedButton);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(title);
    lay->addLayout(edits);
    lay->addWidget(StringGrid1, 1);
    lay->addLayout(buttons);
    lay->addWidget(StatusBar1);
    resize(700, 450);
    // At the main window's top-left corner.
    PlaceAtMainWindowCorner(this);

    connect(ZipEdit, &QLineEdit::textChanged, this, [this] {
        if (Active_) SearchByCode();
    });
    connect(AddressEdit, &QLineEdit::textChanged, this, [this] { Timer1->start(); });
    connect(Timer1, &QTimer::timeout, this, [this] {
        if (Active_) SearchByAddress();
    });
    connect(StringGrid1, &QTableWidget::cellDoubleClicked, this, [this] { TakeRow(); });
    connect(OK_SpeedButton, &QToolButton::clicked, this, [this] { TakeRow(); });
    connect(Cancel_SpeedButton, &QToolButton::clicked, this, &QDialog::reject);

    for (QWidget* w : {static_cast<QWidget*>(ZipEdit), static_cast<QWidget*>(AddressEdit),
                       static_cast<QWidget*>(StringGrid1)})
        w->installEventFilter(this);
}

bool TY_ZipSubForm::eventFilter(QObject* o, QEvent* e) {
    // Enter on a row takes it, as a double click does.
    if (o == StringGrid1 && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            TakeRow();
            return true;
        }
    }
    if (e->type() == QEvent::Enter) {
        if (o == ZipEdit) StatusBar1->showMessage(QStringLiteral("入力した文字列と前方一致したデータが表示されます。"));
        if (o == AddressEdit) StatusBar1->showMessage(QStringLiteral("入力した文字列で検索を行います。"));
        if (o == StringGrid1) StatusBar1->showMessage(QStringLiteral("ダブルクリックで取り込みます。"));
    } else if (e->type() == QEvent::Leave) {
        StatusBar1->clearMessage();
    } else if (o == ZipEdit && e->type() == QEvent::FocusIn) {
        StatusBar1->showMessage(QStringLiteral("郵便番号はハイフンなしで入力してください。"));
    } else if (o == ZipEdit && e->type() == QEvent::FocusOut) {
        StatusBar1->clearMessage();
    }
    return QDialog::eventFilter(o, e);
}

void TY_ZipSubForm::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (!FirstShow_) return;
    FirstShow_ = false;
    ZipEdit->setText(Code_);
    AddressEdit->setText(Address_);
    Timer1->stop();
    StringGrid1->setColumnWidth(0, 100 * ZoomRate / 100);
    StringGrid1->setColumnWidth(1, 300 * ZoomRate / 100);
    StringGrid1->setColumnWidth(2, 250 * ZoomRate / 100);
    StringGrid1->verticalHeader()->setDefaultSectionSize(21 * ZoomRate / 100);
    ClearGrid();
    if (Mode_ == 1)
        SearchByCode();
    else
        SearchByAddress();
    Active_ = true;
    ZipEdit->setFocus();
}

void TY_ZipSubForm::keyPressEvent(QKeyEvent* e) {
    // F3 and Escape cancel as "中止" does (while it can be pressed).
    if ((e->key() == Qt::Key_F3 || e->key() == Qt::Key_Escape) && e->modifiers() == Qt::NoModifier) {
        if (Cancel_SpeedButton->isVisible() && Cancel_SpeedButton->isEnabled()) Cancel_SpeedButton->click();
        return;
    }
    QDialog::keyPressEvent(e);
}

void TY_ZipSubForm::ClearGrid() {
    StringGrid1->clearContents();
    StringGrid1->setRowCount(1);
}

void TY_ZipSubForm::FillGrid(const std::vector<ZipRow>& rows) {
    if (rows.empty()) {
        ClearGrid();
        return;
    }
    StringGrid1->clearContents();
    StringGrid1->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        StringGrid1->setItem(r, 0, new QTableWidgetItem(rows[r].code));
        StringGrid1->setItem(r, 1, new QTableWidgetItem(rows[r].address));
        StringGrid1->setItem(r, 2, new QTableWidgetItem(rows[r].officeName));
    }
    StringGrid1->selectRow(0);
}

void TY_ZipSubForm::SearchByCode() {
    if (auto rows = ZipSearchByCode(ZipEdit->text())) FillGrid(*rows);
}

void TY_ZipSubForm::SearchByAddress() {
    if (auto rows = ZipSearchByAddress(AddressEdit->text())) FillGrid(*rows);
}

void TY_ZipSubForm::TakeRow() {
    const int r = StringGrid1->currentRow();
    auto cell = [&](int c) {
        QTableWidgetItem* it = r >= 0 ? StringGrid1->item(r, c) : nullptr;
        return it ? it->text() : QString();
    };
    if (cell(0).isEmpty()) {
        ShowMsgBox(QStringLiteral("下リストから住所を選択してください。"));
        return;
    }
    Code_ = cell(0);
    Address_ = cell(1);
    Name_ = cell(2);
    accept();
}

bool TY_ZipSubForm::GetZipDataFromZipList(int pMode, QString& pCode, QString& pAddress, QString& pName) {
    Mode_ = pMode;
    Code_ = pCode;
    Address_ = pAddress;
    Name_ = pName;
    const bool ok = exec() == QDialog::Accepted;  // freed once back in the event loop
    if (ok) {
        pCode = Code_;
        pAddress = Address_;
        pName = Name_;
    }
    if (Y_ZipSubForm == this) Y_ZipSubForm = nullptr;
    return ok;
}

void InstallZipSubForm() {
    SetZipPicker([](int mode, QString& code, QString& address, QString& name) {
        Y_ZipSubForm = new TY_ZipSubForm(nullptr);
        return Y_ZipSubForm->GetZipDataFromZipList(mode, code, address, name);
    });
}

}  // namespace dovra
