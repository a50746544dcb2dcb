#include "payments/ui/FRM_WK_SS_ShiharaiMain_SupplierFrame.h"

#include "billing/CloseRun.h"
#include "core/Messages.h"
#include "core/MessageTexts.h"
#include "core/UBRA_DataControl.h"
#include "core/VTFunc.h"
#include "core/X_HAITA_Hanyo.h"
#include "core/dtSystem_Info.h"
#include "payments/Meisai.h"
#include "payments/ShiharaiList.h"
#include "payments/ShiharaiWork.h"
#include "payments/ui/SHIHARAI_Input.h"
#include "core/UBRA_Common.h"
#include "printing/ui/InvoicePrints.h"
#include "printing/ui/ListPrints.h"
#include "printing/ui/TplPrevForm1.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QToolButton>

namespace dovra {

TFRM_WK_SS_ShiharaiMain_SupplierFrame* FRM_WK_SS_ShiharaiMain_SupplierFrame = nullptr;

namespace {

constexpr int kTickCol = 3;

TListFrame::Options listOptions() {
    TListFrame::Options o;
    o.heading = QStringLiteral(">> 支 払 一 覧 <<");
    o.kanaIndex = false;
    o.zoom = false;
    o.noDataCol = 7;
    o.nameCol = 4;
    o.dataHintD = QStringLiteral("ダブルクリックで支払書を編集します。");
    o.titleHint = o.dataHintD;
    o.csvFileName = QStringLiteral("支払一覧.csv");
    o.truncateWidthMenu = false;
    o.columns = {
        {"ShrID", 0, 0},
        {"CLOSE", 0, 0},
        {"SmID", 0, 0},
        {"✔", 0, 0, ColAlign::Center, false},
        {"支払コード", 100, 100},
        {"支払年月", 100, 100, ColAlign::Center},
        {"締日", 70, 70, ColAlign::Center},
        {"支払先", 250, 250},
        {"区分", 100, 100, ColAlign::Center},
        {"支払金額", 110, 110, ColAlign::Right, true, SortKind::Number},
        {"締め処理日", 110, 110, ColAlign::Center},
        {"処理日", 110, 110, ColAlign::Center},
        {"メモ", 300, 300},
    };
    return o;
}

QComboBox* MakeBox(QWidget* parent, const char* name, const QStringList& items, int width, bool editable = true) {
    auto* b = new QComboBox(parent);
    b->setObjectName(name);
    b->setEditable(editable);
    b->addItems(items);
    b->setFixedWidth(width);
    return b;
}

QLineEdit* MakeEdit(QWidget* parent, const char* name, int maxLen, int width) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    if (maxLen > 0) e->setMaxLength(maxLen);
    e->setFixedWidth(width);
    return e;
}

QString Today() { return SafeDateToStr(DateTime::today()); }

}  // namespace

TFRM_WK_SS_ShiharaiMain_SupplierFrame::TFRM_WK_SS_ShiharaiMain_SupplierFrame(QWidget* owner)
    : TListFrame(listOptions(), owner) {
    FRM_WK_SS_ShiharaiMain_SupplierFrame = this;
    Ref_SpeedButton->hide();
    Mail_SpeedButton->hide();
    InstallHint(Insert_SpeedButton, QStringLiteral("支払書の登録を行います"));
    InstallHint(Update_SpeedButton, QStringLiteral("選択した支払書の閲覧・編集を行います"));
    InstallHint(Copy_SpeedButton, QStringLiteral("選択した支払書のデータをもとに登録を行います"));
    auto* tl = qobject_cast<QHBoxLayout*>(Panel_Title->layout());
    auto titleButton = [&](const char* name, const QString& caption, const QString& hint) {
        auto* b = new QToolButton(Panel_Title);
        b->setObjectName(name);
        b->setText(caption);
        b->setAutoRaise(true);
        if (tl) tl->addWidget(b);
        InstallHint(b, hint);
        return b;
    };
    List_SpeedButton = titleButton("List_SpeedButton", QStringLiteral("一覧印刷"), QStringLiteral("表示中の一覧を印刷します。"));
    Close_SpeedButton = titleButton(
        "Close_SpeedButton", QStringLiteral("〆 締め処理"),
        QStringLiteral("締め作業を実行すると支払データを確定させることができます（編集・削除不可）。締めは任意に解除することもできます。"));
    Shiharai_SpeedButton = titleButton(
        "Shiharai_SpeedButton", QStringLiteral("支払書"),
        QStringLiteral("支払書・宛名シール印刷を行います。処理日設定は支払書発行管理に使用頂けます（印刷日、送付日任意設定可能）"));
    InstallHint(Delete_SpeedButton, QStringLiteral("選択した支払書の削除を行います。"));
    InstallHint(CSV_SpeedButton, QStringLiteral("表示中の一覧をＣＳＶファイルに変換します。"));

    // The condition line.
    for (int i = 0; i < searchLayout_->count(); ++i)
        if (QWidget* w = searchLayout_->itemAt(i)->widget()) w->hide();
    QWidget* line = searchLayout_->parentWidget();
    auto add = [this](QWidget* w) {
        ownSearch_ << w;
        searchLayout_->insertWidget(searchLayout_->count() - 1, w);
    };
    auto label = [&](const QString& t) { add(new QLabel(t, line)); };
    QStringList years;
    for (int y = DateTime::today().year() + 1; y >= DateTime::today().year() - 20; --y) years << QString::number(y);
    QStringList months;
    for (int m = 1; m <= 12; ++m) months << QString::number(m);
    label(QStringLiteral("支払年月"));
    add(SHR_SHIHARAIYM_ComboBox1 = MakeBox(line, "SHR_SHIHARAIYM_ComboBox1", years, 70));
    SHR_SHIHARAIYM_ComboBox1->lineEdit()->setMaxLength(4);
    label(QStringLiteral("年"));
    add(SHR_SHIHARAIYM_ComboBox2 = MakeBox(line, "SHR_SHIHARAIYM_ComboBox2", months, 50));
    label(QStringLiteral("月"));
    add(kigo_ComboBox = MakeBox(line, "kigo_ComboBox", {"=", QStringLiteral("以降"), QStringLiteral("以前")}, 70, false));
    label(QStringLiteral("締 日"));
    add(SM_SHIMEBI_ComboBox =
            MakeBox(line, "SM_SHIMEBI_ComboBox", {"", "5", "10", "15", "20", "25", QStringLiteral("末")}, 60, false));
    label(QStringLiteral("支払コード"));
    add(SHR_CODE_YM_Edit = MakeEdit(line, "SHR_CODE_YM_Edit", 6, 70));
    add(SHR_CODE_RENBAN_Edit = MakeEdit(line, "SHR_CODE_RENBAN_Edit", 4, 50));
    label(QStringLiteral("支払先グループ"));
    add(SMG_ComboBox = MakeBox(line, "SMG_ComboBox", {}, 140, false));
    label(QStringLiteral("支払先"));
    add(NAME_Edit = MakeEdit(line, "NAME_Edit", 0, 140));
    label(QStringLiteral("メ モ"));
    add(SHR_MEMO_Edit = MakeEdit(line, "SHR_MEMO_Edit", 0, 120));

    for (QComboBox* b : {SHR_SHIHARAIYM_ComboBox1, SHR_SHIHARAIYM_ComboBox2, kigo_ComboBox, SM_SHIMEBI_ComboBox,
                         SMG_ComboBox})
        connect(b, &QComboBox::currentTextChanged, this, [this] { scheduleReload(500); });
    for (QLineEdit* e : {SHR_CODE_YM_Edit, SHR_CODE_RENBAN_Edit})
        connect(e, &QLineEdit::textChanged, this, [this] { scheduleReload(500); });
    for (QLineEdit* e : {NAME_Edit, SHR_MEMO_Edit})
        connect(e, &QLineEdit::textChanged, this, [this] { scheduleReload(50); });
    disconnect(ReloadTimer, nullptr, this, nullptr);
    connect(ReloadTimer, &QTimer::timeout, this, [this] {
        ReloadTimer->stop();
        RunGuarded([this] { DataReadSet_SHIHARAI(); });
    });
    disconnect(Reload_SpeedButton, nullptr, this, nullptr);
    connect(Reload_SpeedButton, &QToolButton::clicked, this, [this] { RunGuarded([this] { DataReadSet_SHIHARAI(); }); });

    // Footer and work panel under the grid.
    Label_TTLKIN = new QLabel(QStringLiteral("支払金額合計："), this);
    Label_TTLKIN->setObjectName("Label_TTLKIN");
    WK_Panel = new QFrame(this);
    WK_Panel->setObjectName("WK_Panel");
    auto* wl = new QHBoxLayout(WK_Panel);
    wl->setContentsMargins(6, 2, 6, 2);
    auto panelButton = [&](const char* name, const QString& caption) {
        auto* b = new QToolButton(WK_Panel);
        b->setObjectName(name);
        b->setText(caption);
        wl->addWidget(b);
        return b;
    };
    Shime_SpeedButton = panelButton("Shime_SpeedButton", QStringLiteral("締め処理"));
    Release_SpeedButton = panelButton("Release_SpeedButton", QStringLiteral("締め解除"));
    YMDSet_SpeedButton = panelButton("YMDSet_SpeedButton", QStringLiteral("処理日設定"));
    Print_SpeedButton = panelButton("Print_SpeedButton", QStringLiteral("支払書印刷"));
    Tak_SpeedButton = panelButton("Tak_SpeedButton", QStringLiteral("宛名印刷"));
    InstallHint(Tak_SpeedButton, QStringLiteral("宛名シールを印刷します。"));
    WK_YMD_Edit = MakeEdit(WK_Panel, "WK_YMD_Edit", 10, 90);
    wl->addWidget(WK_YMD_Edit);
    ComboBox_YOSHIKI_KBN_SHR = MakeBox(WK_Panel, "ComboBox_YOSHIKI_KBN_SHR",
                                   {QStringLiteral("縦様式1"), QStringLiteral("縦様式2"), QStringLiteral("横様式")}, 92,
                                   false);
    wl->addWidget(ComboBox_YOSHIKI_KBN_SHR);
    WK_BitBtn = panelButton("WK_BitBtn", QString());
    WK_Label = new QLabel(WK_Panel);
    wl->addWidget(WK_Label);
    wl->addStretch(1);
    Wkcancel_BitBtn = panelButton("Wkcancel_BitBtn", QStringLiteral("×"));
    if (auto* vl = qobject_cast<QBoxLayout*>(layout())) {
        vl->addWidget(Label_TTLKIN);
        vl->addWidget(WK_Panel);
    }
    connect(Shime_SpeedButton, &QToolButton::clicked, this, [this] { OpenPanel("shime"); });
    connect(Release_SpeedButton, &QToolButton::clicked, this, [this] { OpenPanel("release"); });
    connect(YMDSet_SpeedButton, &QToolButton::clicked, this, [this] { OpenPanel("ymdset"); });
    connect(Print_SpeedButton, &QToolButton::clicked, this, [this] { OpenPanel("print"); });
    connect(Tak_SpeedButton, &QToolButton::clicked, this, [this] { OpenPanel("tak"); });
    connect(WK_BitBtn, &QToolButton::clicked, this, [this] { RunPanel(); });
    connect(Wkcancel_BitBtn, &QToolButton::clicked, this, [this] { ClosePanel(); });
    connect(Close_SpeedButton, &QToolButton::clicked, this, [this] {
        if (!mode_.isEmpty() || !HasData) return;
        const bool show = Shime_SpeedButton->isHidden();
        Shime_SpeedButton->setVisible(show);
        Release_SpeedButton->setVisible(show);
        WK_Panel->setVisible(show || !YMDSet_SpeedButton->isHidden());
    });
    connect(Shiharai_SpeedButton, &QToolButton::clicked, this, [this] {
        if (!mode_.isEmpty() || !HasData) return;
        const bool show = YMDSet_SpeedButton->isHidden();
        YMDSet_SpeedButton->setVisible(show);
        Print_SpeedButton->setVisible(show);
        Tak_SpeedButton->setVisible(show);
        WK_Panel->setVisible(show || !Shime_SpeedButton->isHidden());
    });
    connect(List_SpeedButton, &QToolButton::clicked, this, [this] { PrintList(); });
    SStringGrid->viewport()->installEventFilter(this);
    InstallWheelProc();
}

TFRM_WK_SS_ShiharaiMain_SupplierFrame::~TFRM_WK_SS_ShiharaiMain_SupplierFrame() {
    if (!lockTarget_.isEmpty()) ShiharaiCloseUnlock(lockTarget_);
    if (FRM_WK_SS_ShiharaiMain_SupplierFrame == this) FRM_WK_SS_ShiharaiMain_SupplierFrame = nullptr;
}

void TFRM_WK_SS_ShiharaiMain_SupplierFrame::scheduleReload(int ms) {
    if (Initialising) return;
    ReloadTimer->start(ms);
}

void TFRM_WK_SS_ShiharaiMain_SupplierFrame::FormFieldClear() {
    Initialising = true;
    FormFieldClearBase(QStringLiteral("D"));
    Ref_SpeedButton->hide();
    Mail_SpeedButton->hide();
    for (int i = 0; i < searchLayout_->count(); ++i)
        if (QWidget* w = searchLayout_->itemAt(i)->widget(); w && !ownSearch_.contains(w)) w->hide();
    ClosePanel();
    for (QWidget* w : {static_cast<QWidget*>(Shime_SpeedButton), static_cast<QWidget*>(Release_SpeedButton),
                       static_cast<QWidget*>(YMDSet_SpeedButton), static_cast<QWidget*>(Print_SpeedButton),
                       static_cast<QWidget*>(Tak_SpeedButton)})
        w->hide();
    WK_Panel->hide();
    for (QLineEdit* e : {SHR_CODE_YM_Edit, SHR_CODE_RENBAN_Edit, NAME_Edit, SHR_MEMO_Edit}) e->clear();
    kigo_ComboBox->setCurrentIndex(0);
    SM_SHIMEBI_ComboBox->setCurrentIndex(0);
    SMG_ComboBox->clear();
    groupIds_.clear();
    SMG_ComboBox->addItem(QString());
    groupIds_ << 0;
    RunGuarded([this] {
        ReadInOwnTransaction([this](db::Query& q) {
            q.setSQL("Select SMG_ID, SMG_NAME From Master_Supplier_Group order by SMG_SORT");
            q.open();
            while (!q.eof()) {
                groupIds_ << q.field(0).asInt();
                SMG_ComboBox->addItem(q.field(1).asQString());
                q.next();
            }
            return 0;
        });
    });
    const QString today = Today();
    SHR_SHIHARAIYM_ComboBox1->setCurrentText(today.left(4));
    SHR_SHIHARAIYM_ComboBox2->setCurrentText(QString::number(today.mid(5, 2).toInt()));
    RunGuarded([this] { DataReadSet_SHIHARAI(); });
    Initialising = false;
}

bool TFRM_WK_SS_ShiharaiMain_SupplierFrame::DataReadSet(int, const QString&) { return DataReadSet_SHIHARAI(); }

bool TFRM_WK_SS_ShiharaiMain_SupplierFrame::DataReadSet_SHIHARAI() {
    ShiharaiListConditions c;
    c.year = SHR_SHIHARAIYM_ComboBox1->currentText();
    c.month = SHR_SHIHARAIYM_ComboBox2->currentText();
    c.kigo = kigo_ComboBox->currentText();
    c.shimebi = SM_SHIMEBI_ComboBox->currentText();
    c.codeYM = SHR_CODE_YM_Edit->text();
    c.codeRenban = SHR_CODE_RENBAN_Edit->text();
    const int g = SMG_ComboBox->currentIndex();
    c.groupId = g > 0 && g < groupIds_.size() ? groupIds_[g] : 0;
    c.name = NAME_Edit->text();
    c.memo = SHR_MEMO_Edit->text();
    const ShiharaiListResult r = LoadShiharaiList(c);
    QList<QStringList> rows(r.rows.begin(), r.rows.end());
    ticks_.clear();
    FillGrid(rows);
    Label_TTLKIN->setText(r.footer);
    for (QToolButton* b : {Delete_SpeedButton, CSV_SpeedButton, List_SpeedButton, Close_SpeedButton,
                           Shiharai_SpeedButton})
        b->setEnabled(HasData && mode_.isEmpty());
    for (QToolButton* b : {Update_SpeedButton, Copy_SpeedButton}) b->setEnabled(HasData && mode_.isEmpty());
    return true;
}

void TFRM_WK_SS_ShiharaiMain_SupplierFrame::SetTicked(int row, bool on) {
    if (on) ticks_.insert(row);
    else ticks_.remove(row);
    SStringGrid->SetObjects(kTickCol, row, on ? 1 : 0);
    SStringGrid->viewport()->update();
}

void TFRM_WK_SS_ShiharaiMain_SupplierFrame::OpenPanel(const QString& mode) {
    if (!HasData) return;
    const QString target = CloseRunTarget(mode);
    if (!target.isEmpty()) {
        QString msg;
        if (!ShiharaiCloseLock(target, msg)) {
            ShowMsgBox(msg);
            return;
        }
        lockTarget_ = target;
    }
    mode_ = mode;
    for (int r = 1; r < SStringGrid->RowCount(); ++r) {
        const bool closed = SStringGrid->Cells(1, r) == QLatin1String("1");
        // Processing dates here go to the notices without one.
        const bool on = mode == "ymdset" ? SStringGrid->Cells(11, r).isEmpty() : CloseRunPresetTick(mode, closed);
        SetTicked(r, on);
    }
    static const QHash<QString, QString> captions{{"shime", QStringLiteral("締め処理の実行")},
                                                   {"release", QStringLiteral("締め解除の実行")},
                                                   {"ymdset", QStringLiteral("処理日の設定")},
                                                   {"print", QStringLiteral("支払書の印刷")},
                                                   {"tak", QStringLiteral("宛名印刷")}};
    WK_BitBtn->setText(captions.value(mode));
    WK_Label->setText(QStringLiteral("対象にチェックを付けて「%1」を押してください。").arg(captions.value(mode)));
    for (QToolButton* b : {Shime_SpeedButton, Release_SpeedButton, YMDSet_SpeedButton, Print_SpeedButton,
                           Tak_SpeedButton})
        b->hide();
    WK_YMD_Edit->setVisible(mode == "ymdset");
    WK_YMD_Edit->setText(Today());
    ComboBox_YOSHIKI_KBN_SHR->setVisible(mode == "print");
    const int st = dtSystem_Info.SI_YOSHIKI_KBN_SHR;
    ComboBox_YOSHIKI_KBN_SHR->setCurrentIndex(st == 1 ? 0 : st == 2 ? 1 : 2);
    WK_BitBtn->show();
    WK_Label->show();
    Wkcancel_BitBtn->show();
    WK_Panel->show();
    SStringGrid->SetColWidths(kTickCol, 40);
    SStringGrid->SetFixedCols(3);
    for (QWidget* w : {static_cast<QWidget*>(Panel_Title), searchLayout_->parentWidget()}) w->setEnabled(false);
}

void TFRM_WK_SS_ShiharaiMain_SupplierFrame::ClosePanel() {
    if (!lockTarget_.isEmpty()) ShiharaiCloseUnlock(lockTarget_);
    lockTarget_.clear();
    mode_.clear();
    for (QWidget* w : {static_cast<QWidget*>(WK_BitBtn), static_cast<QWidget*>(WK_Label),
                       static_cast<QWidget*>(Wkcancel_BitBtn), static_cast<QWidget*>(WK_YMD_Edit),
                       static_cast<QWidget*>(ComboBox_YOSHIKI_KBN_SHR)})
        w->hide();
    WK_Panel->hide();
    SStringGrid->SetColWidths(kTickCol, 0);
    SStringGrid->SetFixedCols(4);
    Panel_Title->setEnabled(true);
    searchLayout_->parentWidget()->setEnabled(true);
}

void TFRM_WK_SS_ShiharaiMain_SupplierFrame::RunPanel() {
    std::vector<int> ids;
    TPrintRows rows;
    for (int r = 1; r < SStringGrid->RowCount(); ++r)
        if (ticks_.contains(r)) {
            ids.push_back(SafeStrToInt(SStringGrid->Cells(0, r), 0));
            rows << QStringList{SStringGrid->Cells(0, r)};
        }
    if (ids.empty()) {
        ShowMsgBox(QStringLiteral("対象にチェックを付けてください。"));
        return;
    }
    bool ok = true;
    QString done;
    if (mode_ == "shime") {
        ok = ShimeSyori_SHR(ids, "shime", DateTime::today());
        done = QStringLiteral("締め処理は正常に処理されました。");
    } else if (mode_ == "release") {
        ok = ShimeSyori_SHR(ids, "release", DateTime::today());
        done = QStringLiteral("締めは解除されました。");
    } else if (mode_ == "ymdset") {
        ok = YMDSet_SHR(ids, SafeStrToDate(WK_YMD_Edit->text(), DateTime()));
        done = QStringLiteral("処理日設定は正常に処理されました。");
    } else if (mode_ == "print") {
        TPrintRequest r;
        r.PrintReportNo = 15;
        r.Style = ComboBox_YOSHIKI_KBN_SHR->currentIndex();
        r.PrintReportLabel =
            r.Style == 2 ? QStringLiteral("支払書　A4（横)") : QStringLiteral("支払書　A4（縦)");
        r.Texts.insert("Edit_TITLE", dtSystem_Info.SI_SHIHARAI_TITLE);
        r.Grids.insert("StringGrid1", rows);
        r.PrinterErrorMessage =
            QStringLiteral("管理者権限の必要なプリンターでは処理できません。\r\n他のプリンターを設定してください。");
        ShowPrintPreviewGuarded(this, r);
        ClosePanel();
        return;
    } else if (mode_ == "tak") {
        // Cancelled at the label-position dialog or failed: the panel stays open.
        QList<int> shrIds(ids.begin(), ids.end());
        if (PrintPaymentLabels(this, shrIds)) ClosePanel();
        return;
    }
    if (!ok) {
        ShowMsgBox(kMsgGeneralError);
        return;
    }
    ShowMsgBox(done);
    ClosePanel();
    RunGuarded([this] { DataReadSet_SHIHARAI(); });
}

void TFRM_WK_SS_ShiharaiMain_SupplierFrame::DoDelete() {
    if (!HasData || !mode_.isEmpty()) return;
    const int row = SStringGrid->Row();
    const int id = SafeStrToInt(SStringGrid->Cells(0, row), 0);
    if (id == 0) return;
    QString pcs;
    if (HAITA_GetHolders(kHAI_Shiharai_Close, pcs)) {
        pcs.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        ShowMsgBox(QStringLiteral("【排他情報】\r\n現在 ") + pcs.trimmed() +
                   QStringLiteral(" が締め処理または処理日設定実行中のため実行できません。"));
        return;
    }
    if (SStringGrid->Cells(1, row) == QLatin1String("1")) {
        ShowMsgBox(QStringLiteral("締め処理の終了しているデータは削除できません。"));
        return;
    }
    const QString q = SStringGrid->Cells(11, row).isEmpty()
                          ? QStringLiteral("「") + SStringGrid->Cells(4, row) + QStringLiteral("」を削除しますか？")
                          : QStringLiteral("処理日が設定されていますが削除しますか？");
    if (!AskYesNo(q)) return;
    QString pc;
    if (HAITA_GetHolder(kHAI_Shiharai, QString::number(id), pc)) {
        ShowMsgBox(QStringLiteral("【排他情報】\r\n現在 ") + pc + QStringLiteral(" が編集中のため削除機能が使用できません。"));
        return;
    }
    QString msg;
    if (!DeleteNotice(id, true, msg)) {
        ShowMsgBox(msg);
        RunGuarded([this] { DataReadSet_SHIHARAI(); });
        return;
    }
    RunGuarded([this] { DataReadSet_SHIHARAI(); });
    if (SStringGrid->RowCount() > 1) SStringGrid->SetRow(1);
}

void TFRM_WK_SS_ShiharaiMain_SupplierFrame::GridDoubleClick() {
    if (mode_.isEmpty()) DoUpdate();
}

bool TFRM_WK_SS_ShiharaiMain_SupplierFrame::CloseRunRefuses() {
    QString pcs;
    bool held = false;
    RunGuarded([&] { held = HAITA_GetHolders(kHAI_Shiharai_Close, pcs); });
    if (!held) return false;
    pcs.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    ShowMsgBox(QStringLiteral("【排他情報】\r\n現在 ") + pcs.trimmed() +
               QStringLiteral(" が締め処理または処理日設定実行中のため実行できません。"));
    return true;
}

void TFRM_WK_SS_ShiharaiMain_SupplierFrame::OpenNotice(const QString& mode, int id) {
    auto* f = new TSHIHARAI_InputForm(this);
    f->Prepare(mode, id, SHR_SHIHARAIYM_ComboBox1->currentText(), SHR_SHIHARAIYM_ComboBox2->currentText());
    f->exec();
    RunGuarded([this] { DataReadSet_SHIHARAI(); });
    if (LastID_SHR > 0) SelectRowByID(LastID_SHR);
}

void TFRM_WK_SS_ShiharaiMain_SupplierFrame::DoInsert() {
    if (!mode_.isEmpty() || CloseRunRefuses()) return;
    LastID_SHR = 0;
    OpenNotice(QStringLiteral("I"), 0);
}

void TFRM_WK_SS_ShiharaiMain_SupplierFrame::DoUpdate() {
    if (!HasData || !mode_.isEmpty() || CloseRunRefuses()) return;
    const int id = CurrentID();
    if (id <= 0) return;
    if (!CheckExsist_SHR(id)) {
        ShowMsgBox(kMsgDeletedByOther);
        RunGuarded([this] { DataReadSet_SHIHARAI(); });
        return;
    }
    LastID_SHR = id;
    OpenNotice(QStringLiteral("U"), id);
}

void TFRM_WK_SS_ShiharaiMain_SupplierFrame::DoCopy() {
    if (!HasData || !mode_.isEmpty() || CloseRunRefuses()) return;
    const int id = CurrentID();
    if (id <= 0) return;
    if (!CheckExsist_SHR(id)) {
        ShowMsgBox(kMsgDeletedByOther);
        RunGuarded([this] { DataReadSet_SHIHARAI(); });
        return;
    }
    LastID_SHR = 0;
    OpenNotice(QStringLiteral("C"), id);
}

void TFRM_WK_SS_ShiharaiMain_SupplierFrame::PrintList() {
    if (!HasData) return;
    TMonthListConditions c;
    c.fromYear = SHR_SHIHARAIYM_ComboBox1->currentText();
    c.fromMonth = SHR_SHIHARAIYM_ComboBox2->currentText();
    c.kigoIndex = kigo_ComboBox->currentIndex();
    c.shimebi = SM_SHIMEBI_ComboBox->currentText();
    c.totalLabel = Label_TTLKIN->text();
    ListPrintShiharai(this, CaptureGridRows(SStringGrid), c);
}

QString TFRM_WK_SS_ShiharaiMain_SupplierFrame::CellText(int col, int row) const {
    if (col == 9 && row > 0) return FormatNumStr(SStringGrid->Cells(col, row), 0);
    return TListFrame::CellText(col, row);
}

bool TFRM_WK_SS_ShiharaiMain_SupplierFrame::DrawCell(QPainter* p, const QRect& rect, int col, int row,
                                                     unsigned state) {
    const bool closed = row > 0 && SStringGrid->Cells(1, row) == QLatin1String("1");
    if (closed && col != kTickCol) {
        p->fillRect(rect, QColor(160, 160, 164));
        p->setPen(Qt::white);
        p->drawText(rect.adjusted(3, 0, -3, 0), ColAlign(col) | Qt::AlignVCenter, CellText(col, row));
        return true;
    }
    const bool r = TListFrame::DrawCell(p, rect, col, row, state);
    if (col == kTickCol && row > 0 && rect.width() > 0) {
        const int side = rect.height() - 4;
        const QRect box(rect.left() + 5, rect.top() + 2, side, side);
        p->setPen(Qt::black);
        p->setBrush(Qt::white);
        p->drawRect(box);
        if (ticks_.contains(row)) {
            p->drawLine(box.left() + 3, box.center().y(), box.center().x(), box.bottom() - 3);
            p->drawLine(box.center().x(), box.bottom() - 3, box.right() - 3, box.top() + 3);
        }
    }
    return r;
}

bool TFRM_WK_SS_ShiharaiMain_SupplierFrame::eventFilter(QObject* o, QEvent* e) {
    if (o == SStringGrid->viewport() && e->type() == QEvent::MouseButtonPress && !mode_.isEmpty()) {
        auto* me = static_cast<QMouseEvent*>(e);
        const int col = SStringGrid->ColAt(me->position().toPoint());
        const int row = SStringGrid->RowAt(me->position().toPoint());
        if (col == kTickCol && row > 0 && me->button() == Qt::LeftButton) {
            const bool closed = SStringGrid->Cells(1, row) == QLatin1String("1");
            if (CloseRunTickable(mode_, closed)) SetTicked(row, !ticks_.contains(row));
            return true;
        }
    }
    return TListFrame::eventFilter(o, e);
}

}  // namespace dovra
