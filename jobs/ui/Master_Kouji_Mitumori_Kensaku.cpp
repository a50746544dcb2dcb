#include "jobs/ui/Master_Kouji_Mitumori_Kensaku.h"
#include "ledgers/dtMaster_Supplier.h"
#include "ledgers/ui/FRM_WK_Book_SupplierMainFrame.h"

#include "core/Messages.h"
#include "core/VTFunc.h"
#include "core/ui/ScreenRegistry.h"
#include "core/ui/TplButton.h"
#include "core/ui/VTFuncUI.h"
#include "core/ui/Y_DateGet.h"
#include "jobs/dtMaster_Kouji.h"
#include "jobs/ui/FRM_WK_Book_KoujiMainFrame.h"
#include "ledgers/dtMaster_Cust.h"
#include "platform/DateTime.h"
#include "platform/ui/ButtonKeys.h"
#include "platform/ui/Shell.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QUrl>

namespace dovra {

TMaster_Kouji_Mitumori_KensakuForm* Master_Kouji_Mitumori_KensakuForm = nullptr;

namespace {
const char* const kTitlesKoujiMitumoriKensaku[kMitumoriCols] = {"ID", "Path", "見積日", "請求先", "工事名", "見積先担当者", "社内担当者",
                                            "見積金額", "内消費税", "見積内容", "見積書"};
const int kWidthsKoujiMitumoriKensaku[kMitumoriCols] = {0, 0, 100, 150, 250, 120, 120, 100, 100, 200, 60};
}  // namespace

TMaster_Kouji_Mitumori_KensakuForm::TMaster_Kouji_Mitumori_KensakuForm(QWidget* owner)
    : TKoujiListDialog(QStringLiteral(">> 見 積 一 覧 <<"), owner) {
    setObjectName("Master_Kouji_Mitumori_KensakuForm");
    const QString rowHint = QStringLiteral("選択行に対して実行します。");
    SpeedButton1 = AddCommand("SpeedButton1", QStringLiteral("工事台帳"), rowHint);
    SpeedButton2 = AddCommand("SpeedButton2", QStringLiteral("見積書ファイル"), rowHint);
    QHBoxLayout* l = HeadLine();
    KensakuAdd_Btn = new QToolButton(Panel_Head);
    KensakuAdd_Btn->setObjectName("KensakuAdd_Btn");
    KensakuAdd_Btn->setText(QStringLiteral("＋見積日"));
    l->addWidget(KensakuAdd_Btn);
    FlowPanel3 = new QFrame(Panel_Head);
    FlowPanel3->setObjectName("FlowPanel3");
    auto* fl = new QHBoxLayout(FlowPanel3);
    fl->setContentsMargins(0, 0, 0, 0);
    Date_MaskEdit1 = new QLineEdit(FlowPanel3);
    Date_MaskEdit1->setObjectName("Date_MaskEdit1");
    Date_MaskEdit1->setInputMask(QStringLiteral("9999/99/99;_"));
    Date_MaskEdit2 = new QLineEdit(FlowPanel3);
    Date_MaskEdit2->setObjectName("Date_MaskEdit2");
    Date_MaskEdit2->setInputMask(QStringLiteral("9999/99/99;_"));
    plButton1 = new TplButton(QStringLiteral("･･･"), FlowPanel3);
    plButton1->setObjectName("plButton1");
    plButton3 = new TplButton(QStringLiteral("･･･"), FlowPanel3);
    plButton3->setObjectName("plButton3");
    fl->addWidget(new QLabel(QStringLiteral("見積日"), FlowPanel3));
    fl->addWidget(Date_MaskEdit1);
    fl->addWidget(plButton1);
    fl->addWidget(new QLabel(QStringLiteral("～"), FlowPanel3));
    fl->addWidget(Date_MaskEdit2);
    fl->addWidget(plButton3);
    connect(plButton1, &QToolButton::clicked, this, [this] { PickDateInto(Date_MaskEdit1, this); });
    connect(plButton3, &QToolButton::clicked, this, [this] { PickDateInto(Date_MaskEdit2, this); });
    CtrlEnterPresses(Date_MaskEdit1, plButton1);
    CtrlEnterPresses(Date_MaskEdit2, plButton3);
    FlowPanel3->hide();
    l->addWidget(FlowPanel3);
    KensakuItem1_ComboBox = new QComboBox(Panel_Head);
    KensakuItem1_ComboBox->setObjectName("KensakuItem1_ComboBox");
    KensakuItem1_ComboBox->addItems({QStringLiteral("工 事"), QStringLiteral("請求先"), QStringLiteral("社内担当者"),
                                     QStringLiteral("見積先担当者"), QStringLiteral("見積内容")});
    KensakuItem1_ComboBox->setCurrentIndex(-1);
    NAME_Edit = new QLineEdit(Panel_Head);
    NAME_Edit->setObjectName("NAME_Edit");
    NAME_Edit->setReadOnly(true);
    NAME_Edit->setFixedWidth(220);
    auto* pick = new TplButton(QStringLiteral("･･･"), Panel_Head);
    pick->setObjectName("KM_plButton");
    auto* clear = new QPushButton(QStringLiteral("クリア"), Panel_Head);
    clear->setObjectName("plButton2");
    auto* search = new QPushButton(QStringLiteral("検 索"), Panel_Head);
    search->setObjectName("BitBtn1");
    for (QWidget* w : {static_cast<QWidget*>(KensakuItem1_ComboBox), static_cast<QWidget*>(NAME_Edit),
                       static_cast<QWidget*>(pick), static_cast<QWidget*>(clear), static_cast<QWidget*>(search)})
        l->addWidget(w);
    l->addStretch(1);

    connect(KensakuAdd_Btn, &QToolButton::clicked, this, [this] {
        const bool show = FlowPanel3->isHidden();
        FlowPanel3->setVisible(show);
        KensakuAdd_Btn->setText(show ? QStringLiteral("－見積日") : QStringLiteral("＋見積日"));
        Reload();
    });
    for (QLineEdit* e : {Date_MaskEdit1, Date_MaskEdit2})
        connect(e, &QLineEdit::textChanged, this, [this] { if (isVisible() && FlowPanel3->isVisible()) Reload(); });
    connect(KensakuItem1_ComboBox, &QComboBox::currentIndexChanged, this, [this, pick](int i) {
        ChosenKmID = ChosenCmID = ChosenSmID = 0;
        NAME_Edit->clear();
        const bool typed = i == 3 || i == 4;
        NAME_Edit->setReadOnly(!typed);
        pick->setEnabled(!typed);
        if (typed) NAME_Edit->setFocus();
    });
    connect(NAME_Edit, &QLineEdit::textChanged, this, [this] {
        const int i = KensakuItem1_ComboBox->currentIndex();
        if (i == 3 || i == 4) Reload();
    });
    connect(pick, &QToolButton::clicked, this, &TMaster_Kouji_Mitumori_KensakuForm::Pick);
    connect(clear, &QPushButton::clicked, this, [this] {
        KensakuItem1_ComboBox->setCurrentIndex(-1);
        ChosenKmID = ChosenCmID = ChosenSmID = 0;
        NAME_Edit->clear();
        Reload();
    });
    connect(search, &QPushButton::clicked, this, [this] { Reload(); });

    StringGrid1->SetColCount(kMitumoriCols);
    StringGrid1->SetFixedRows(1);
    for (int c = 0; c < kMitumoriCols; ++c) {
        StringGrid1->SetCells(c, 0, QString::fromUtf8(kTitlesKoujiMitumoriKensaku[c]));
        StringGrid1->SetColWidths(c, kWidthsKoujiMitumoriKensaku[c]);
    }
    // 見積金額 and 内消費税 right, 見積書 (有り / -) centred.
    StringGrid1->SetColAlignment(7, Qt::AlignRight);
    StringGrid1->SetColAlignment(8, Qt::AlignRight);
    StringGrid1->SetColAlignment(10, Qt::AlignHCenter);
    const QString today = SafeDateToStr(DateTime::today());
    Date_MaskEdit1->setText(today);
    Date_MaskEdit2->setText(today);
    InstallHint(StringGrid1, QStringLiteral("リンクした見積書はダブルクリックで参照します。　　 右クリックでマウスカーソル位置の列幅を調整します。"));
    connect(SpeedButton1, &QToolButton::clicked, this, &TMaster_Kouji_Mitumori_KensakuForm::OpenJob);
    connect(SpeedButton2, &QToolButton::clicked, this, &TMaster_Kouji_Mitumori_KensakuForm::OpenFile);
    connect(StringGrid1, &QAbstractItemView::doubleClicked, this, &TMaster_Kouji_Mitumori_KensakuForm::OpenFile);
}

MitumoriQuery TMaster_Kouji_Mitumori_KensakuForm::Query() const {
    MitumoriQuery k;
    k.datesOn = FlowPanel3->isVisible();
    k.from = SafeStrToDate(Date_MaskEdit1->text(), DateTime());
    k.to = SafeStrToDate(Date_MaskEdit2->text(), DateTime());
    k.kmId = ChosenKmID;
    k.cmId = ChosenCmID;
    k.smId = ChosenSmID;
    k.wordItem = KensakuItem1_ComboBox->currentIndex();
    k.word = NAME_Edit->text();
    return k;
}

void TMaster_Kouji_Mitumori_KensakuForm::DataRead() {
    const QList<QStringList> rows = MitumoriRows(Query());
    TStringGrid* g = StringGrid1;
    g->BeginUpdate();
    g->SetRowCount(2);
    g->ClearRow(1);
    HasRows = !rows.isEmpty();
    if (!HasRows) g->SetCells(4, 1, QStringLiteral("データはありません"));
    else {
        g->SetRowCount(int(rows.size()) + 1);
        for (int r = 0; r < rows.size(); ++r)
            for (int c = 0; c < kMitumoriCols; ++c) {
                QString t = rows[r].value(c);
                if (c == 7 || c == 8) t = FormatNumStr(t, 9).trimmed();
                g->SetCells(c, r + 1, t);
            }
    }
    g->EndUpdate();
}

void TMaster_Kouji_Mitumori_KensakuForm::Pick() {
    const int item = KensakuItem1_ComboBox->currentIndex();
    ChosenKmID = ChosenCmID = ChosenSmID = 0;
    if (item < 0) {
        ShowMsgBox(QStringLiteral("検索対象を選択してください。"));
        KensakuItem1_ComboBox->setFocus();
        return;
    }
    if (item == 0) {
        if (!PickKouji(this)) return;
        ChosenKmID = dtMaster_Kouji.KM_ID;
        NAME_Edit->setText(dtMaster_Kouji.KM_NAME);
    } else if (item == 1) {
        QDialog* d = Picker(QStringLiteral("Cust"), MainWindowOf(this));
        if (!d) return;
        Kensaku_CM_OK = false;
        d->exec();
        if (!Kensaku_CM_OK) return;
        ChosenCmID = dtMaster_Cust.CM_ID;
        NAME_Edit->setText(dtMaster_Cust.CM_NAME);
    } else if (item == 2) {
        auto* picker = dynamic_cast<TMaster_Supplier_KensakuForm*>(Picker(QString::fromLatin1(kPickerSupplier)));
        if (!picker) return;
        Kensaku_SM_OK = false;
        picker->Main(QStringLiteral("only"));
        if (!Kensaku_SM_OK) return;
        ChosenSmID = dtMaster_Supplier.SM_ID;
        NAME_Edit->setText(dtMaster_Supplier.SM_NAME);
    } else {
        return;
    }
    Reload();
}

void TMaster_Kouji_Mitumori_KensakuForm::OpenJob() {
    const int id = StringGrid1->Cells(0, StringGrid1->Row()).toInt();
    if (id <= 0) return;
    const bool opened = TKoujiListDialog::OpenJob(id, 2);
    Reload();
    if (!opened) return;
    for (int r = 1; r < StringGrid1->RowCount(); ++r)
        if (StringGrid1->Cells(0, r).toInt() == id) {
            StringGrid1->SetRow(r);
            break;
        }
}

void TMaster_Kouji_Mitumori_KensakuForm::OpenFile() {
    if (!HasRows) return;
    const int row = StringGrid1->Row();
    if (StringGrid1->Cells(10, row) != QStringLiteral("有り")) {
        ShowMsgBox(QStringLiteral("選択したデータは見積書ファイルのリンクがありません。"));
        return;
    }
    // Only an existing regular file is handed to the desktop, after asking.
    const QFileInfo fi(QDir::fromNativeSeparators(StringGrid1->Cells(1, row)));
    if (!fi.exists() || !fi.isFile()) {
        ShowMsgBox(QStringLiteral("見積書ファイルが見つかりません。\r\n") + StringGrid1->Cells(1, row));
        return;
    }
    if (!AskYesNo(QStringLiteral("見積書ファイルを開きますか？\r\n") + fi.absoluteFilePath())) return;
    const QString file = fi.absoluteFilePath();
    ShellOpen(QUrl::fromLocalFile(file).toString(),
              [file] { ShowMsgBox(QStringLiteral("見積書ファイルを開けませんでした。\r\n") + file); });
    StringGrid1->setFocus();
    StringGrid1->SetRow(row);
}

}  // namespace dovra
