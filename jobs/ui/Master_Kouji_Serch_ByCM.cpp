#include "jobs/ui/Master_Kouji_Serch_ByCM.h"

#include "core/MessageTexts.h"
#include "core/Messages.h"
#include "core/UBRA_Common.h"
#include "core/UBRA_DataControl.h"
#include "core/VTFunc.h"
#include "core/ui/GridMouseTrack.h"
#include "core/ui/ScreenFit.h"
#include "core/ui/TListFrame.h"
#include "core/ui/VTFuncUI.h"
#include "jobs/dtMaster_Kouji.h"
#include "jobs/ui/Master_Kouji_Input.h"
#include "platform/ui/StatusPanels.h"
#include "platform/ui/StringGrid.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <exception>

namespace dovra {

TMaster_Kouji_Serch_ByCMForm* Master_Kouji_Serch_ByCMForm = nullptr;

QList<QStringList> KoujiRowsOfCustomer(int cmId) {
    return ReadInOwnTransaction([&](db::Query& q) {
        QList<QStringList> rows;
        q.setSQL("Select KM_ID,KM_CODE,KM_NAME,CM_NAME,KM_SEKOUSYA_NAME From MASTER_KOUJI,Master_Cust"
                 " where KM_KEIZOKU_IKBN = 1 and KM_ID > 0 and KM_CMID =:QKM_CMID and KM_CMID = CM_ID"
                 " order by KM_KANA,KM_ID");
        q.param("QKM_CMID").setInt(cmId);
        q.open();
        while (!q.eof()) {
            QStringList r;
            for (int c = 0; c < 5; ++c) r << q.field(c).asQString();
            rows << r;
            q.next();
        }
        return rows;
    });
}

TMaster_Kouji_Serch_ByCMForm::TMaster_Kouji_Serch_ByCMForm(QWidget* owner) : TDialogBase(owner) {
    setObjectName("Master_Kouji_Serch_ByCMForm");
    setWindowTitle(AppTitle);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    QFrame* bar = MakeListTitleBar(this);
    auto* bl = static_cast<QHBoxLayout*>(bar->layout());
    auto button = [&](const char* name, const QString& caption) {
        auto* b = new QToolButton(bar);
        b->setObjectName(name);
        b->setText(caption);
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus);
        bl->addWidget(b);
        return b;
    };
    Insert_SpeedButton = button("Insert_SpeedButton", QStringLiteral("追加"));
    Copy_SpeedButton = button("Copy_SpeedButton", QStringLiteral("複製"));
    Update_SpeedButton = button("Update_SpeedButton", QStringLiteral("開 く"));
    Ref_SpeedButton = button("Ref_SpeedButton", QStringLiteral("取込"));
    bl->addStretch(1);
    v->addWidget(bar);
    auto* head = new QLabel(QStringLiteral(">> 工 事 一 覧 <<"), this);
    QFont hf = head->font();
    hf.setBold(true);
    head->setFont(hf);
    v->addWidget(head);
    Label_CmNAME = new QLabel(QStringLiteral("請求先："), this);
    Label_CmNAME->setObjectName("Label_CmNAME");
    v->addWidget(Label_CmNAME);
    Gr1 = new TStringGrid(this);
    Gr1->setObjectName("Gr1");
    Gr1->SetRowSelect(true);
    Gr1->SetColCount(5);
    Gr1->SetFixedRows(1);
    Gr1->SetDefaultRowHeight(20);
    const char* titles[5] = {"KM_ID", "コード", "工事名", "請求先", "施工者"};
    const int widths[5] = {0, 50, 450, 0, 300};
    for (int c = 0; c < 5; ++c) {
        Gr1->SetCells(c, 0, QString::fromUtf8(titles[c]));
        Gr1->SetColWidths(c, widths[c]);
    }
    Gr1->SetRowCount(2);
    ZoomGrid(Gr1);
    v->addWidget(Gr1, 1);
    StatusBar1 = MakeTwoPanelStatusBar(this, {30, true, Qt::AlignCenter}, {600, false}, false, status_);
    v->addWidget(StatusBar1);
    connect(Ref_SpeedButton, &QToolButton::clicked, this, &TMaster_Kouji_Serch_ByCMForm::Take);
    connect(Insert_SpeedButton, &QToolButton::clicked, this, &TMaster_Kouji_Serch_ByCMForm::Add);
    connect(Update_SpeedButton, &QToolButton::clicked, this, &TMaster_Kouji_Serch_ByCMForm::Open);
    connect(Copy_SpeedButton, &QToolButton::clicked, this, &TMaster_Kouji_Serch_ByCMForm::Copy);
    connect(Gr1, &QAbstractItemView::doubleClicked, this, &TMaster_Kouji_Serch_ByCMForm::Take);
    Gr1->installEventFilter(this);
    auto hint = [this](const QString& text) { status_[1]->setText(text); };
    TrackHoverHint(Insert_SpeedButton, QStringLiteral("工事台帳の登録を行います。"), hint);
    TrackHoverHint(Update_SpeedButton, QStringLiteral("選択した台帳の閲覧・編集を行います。"), hint);
    TrackHoverHint(Copy_SpeedButton, QStringLiteral("選択した台帳のデータをもとに登録を行います。"), hint);
    new TGridMouseTrack(
        Gr1, [](int, int) { return TGridMouseTrack::Look{Qt::ArrowCursor, QStringLiteral("ダブルクリックで取り込みます。")}; },
        hint);
    resize(880, 680);
    PlaceAtMainWindowCorner(this);
}

TMaster_Kouji_Serch_ByCMForm::~TMaster_Kouji_Serch_ByCMForm() {
    if (Master_Kouji_Serch_ByCMForm == this) Master_Kouji_Serch_ByCMForm = nullptr;
}

int TMaster_Kouji_Serch_ByCMForm::Execute(int pCmID) {
    StCmID = pCmID;
    RetKmID = 0;
    Kensaku_KM_OK = false;
    exec();  // freed once back in the event loop
    return RetKmID;
}

bool TMaster_Kouji_Serch_ByCMForm::eventFilter(QObject* o, QEvent* e) {
    if (o == Gr1 && e->type() == QEvent::KeyPress) {
        const auto* ke = static_cast<QKeyEvent*>(e);
        if ((ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) &&
            (ke->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            Take();
            return true;
        }
    }
    return TDialogBase::eventFilter(o, e);
}

void TMaster_Kouji_Serch_ByCMForm::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (!first_) return;
    first_ = false;
    DataRead();
    Gr1->SetRow(1);
}

void TMaster_Kouji_Serch_ByCMForm::DataRead() {
    QList<QStringList> rows;
    try {
        rows = KoujiRowsOfCustomer(StCmID);
    } catch (const std::exception&) {
        ShowMsgBox(kMsgGeneralError);
    }
    Gr1->BeginUpdate();
    Gr1->SetRowCount(2);
    Gr1->ClearRow(1);
    if (rows.isEmpty()) {
        Gr1->SetCells(2, 1, QStringLiteral("データはありません"));
    } else {
        Gr1->SetRowCount(int(rows.size()) + 1);
        Label_CmNAME->setText(QStringLiteral("請求先：　") + rows[0][3]);
        for (int r = 0; r < rows.size(); ++r)
            for (int c = 0; c < 5; ++c) Gr1->SetCells(c, r + 1, rows[r][c]);
    }
    Gr1->EndUpdate();
}

QString TMaster_Kouji_Serch_ByCMForm::StatusText(int panel) const {
    return panel >= 0 && panel < 2 && status_[panel] ? status_[panel]->text() : QString();
}

int TMaster_Kouji_Serch_ByCMForm::CurrentId() const { return SafeStrToInt(Gr1->Cells(0, Gr1->Row()), 0); }

bool TMaster_Kouji_Serch_ByCMForm::SelectId(int id) {
    for (int r = 1; r < Gr1->RowCount(); ++r)
        if (id > 0 && Gr1->Cells(0, r) == QString::number(id)) {
            Gr1->SetRow(r);
            Gr1->setFocus();
            return true;
        }
    return false;
}

void TMaster_Kouji_Serch_ByCMForm::Take() {
    const int id = CurrentId();
    if (id == 0) return;
    if (!CheckExsist_KM(id)) {
        ShowMsgBox(kMsgDeletedByOther);
        DataRead();
        return;
    }
    if (!DataGet_KM(id)) return;
    Kensaku_KM_OK = true;
    RetKmID = id;
    accept();
}

void TMaster_Kouji_Serch_ByCMForm::Add() {
    LastID_KM = 0;
    OpenKoujiInputForm(this, QStringLiteral("I"), 0, 1, StCmID);
    DataRead();
    SelectId(LastID_KM);
}

void TMaster_Kouji_Serch_ByCMForm::Open() {
    const int id = CurrentId();
    if (id == 0) return;
    if (!CheckExsist_KM(id)) {
        ShowMsgBox(kMsgDeletedByOther);
        DataRead();
        return;
    }
    OpenKoujiInputForm(this, QStringLiteral("R"), id, 1, 0);
    DataRead();
    SelectId(id);
}

void TMaster_Kouji_Serch_ByCMForm::Copy() {
    LastID_KM = 0;
    const int id = CurrentId();
    if (id == 0) return;
    if (!CheckExsist_KM(id)) {
        ShowMsgBox(kMsgDeletedByOther);
        DataRead();
        return;
    }
    const int before = Gr1->Row();
    OpenKoujiInputForm(this, QStringLiteral("C"), id, 1, 0);
    DataRead();
    if (!SelectId(LastID_KM) && before < Gr1->RowCount()) Gr1->SetRow(before);
}

}  // namespace dovra
