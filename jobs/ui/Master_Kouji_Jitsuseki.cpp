#include "jobs/ui/Master_Kouji_Jitsuseki.h"

#include "core/MessageTexts.h"
#include "core/Messages.h"
#include "core/VTFunc.h"
#include "core/X_CSV_DOWN.h"
#include "core/dtSystem_Info.h"
#include "core/ui/TplButton.h"
#include "core/ui/VTFuncUI.h"
#include "jobs/dtMaster_Kouji.h"
#include "jobs/ui/FRM_WK_Book_KoujiMainFrame.h"
#include "platform/ui/WholeCharLimit.h"
#include "platform/DateTime.h"
#include "printing/Print_KoujiJitsuseki.h"
#include "printing/ui/TplPrevForm1.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace dovra {

TMaster_Kouji_JitsusekiForm* Master_Kouji_JitsusekiForm = nullptr;

namespace {
const char* const kTitles[kJitsuCols] = {"ID", "✔", "受託日", "工期(着工)", "工期(完成)", "工事名", "施工者", "発注者",
                                         "元請会社", "受注金額", "工法・規模", "業務内容・担当業務"};
const int kWidths[kJitsuCols] = {0, 30, 90, 75, 75, 210, 190, 135, 135, 100, 130, 130};
}  // namespace

TMaster_Kouji_JitsusekiForm::TMaster_Kouji_JitsusekiForm(QWidget* owner)
    : TKoujiListDialog(QStringLiteral(">> 工事実績一覧<<"), owner) {
    setObjectName("Master_Kouji_JitsusekiForm");
    const QString rowHint = QStringLiteral("選択行に対して実行します。");
    SpeedButton1 = AddCommand("SpeedButton1", QStringLiteral("工事台帳"), rowHint);
    SpeedButton3 = AddCommand("SpeedButton3", QStringLiteral("工事実績 (1)"), QStringLiteral("工事実績(1)の印刷を行います。"));
    SpeedButton2 = AddCommand("SpeedButton2", QStringLiteral("工事実績(2)"), QStringLiteral("工事実績(2)の印刷を行います。"));
    CSV_SpeedButton = AddCommand("CSV_SpeedButton", QStringLiteral("工事実績CSV"),
                                 QStringLiteral("表示中の一覧をＣＳＶファイルに変換します。"));
    const QString tip = QStringLiteral("修正内容は保存されません。一時的に修正するだけとなります。");
    SpeedButton4 = AddCommand("SpeedButton4", QStringLiteral(" 注文者 修正"), rowHint);
    SpeedButton5 = AddCommand("SpeedButton5", QStringLiteral("工事名 修正"), rowHint);
    SpeedButton4->setToolTip(tip);
    SpeedButton5->setToolTip(tip);
    connect(SpeedButton4, &QToolButton::clicked, this, [this] { Correct(7); });
    connect(SpeedButton5, &QToolButton::clicked, this, [this] { Correct(5); });
    connect(SpeedButton3, &QToolButton::clicked, this, [this] { PrintRecords(27); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { PrintRecords(28); });
    QStringList months;
    for (int m = 1; m <= 12; ++m) months << QString::number(m);
    auto combo = [&](const char* name, bool month) {
        auto* c = new QComboBox(Panel_Head);
        c->setObjectName(name);
        c->setEditable(true);
        SetWholeCharMaxLength(c->lineEdit(), month ? 2 : 4);  // a longer text failed the list's statement
        c->setFixedWidth(month ? 50 : 70);
        if (month) c->addItems(months);
        connect(c, &QComboBox::currentTextChanged, this, [this] { if (isVisible()) Reload(); });
        return c;
    };
    QHBoxLayout* l = HeadLine();
    l->addWidget(new QLabel(QStringLiteral("　工期     (着工月～完成月)"), Panel_Head));
    KM_H_CHAKOU_YM_ComboBox1 = combo("KM_H_CHAKOU_YM_ComboBox1", false);
    KM_H_CHAKOU_YM_ComboBox2 = combo("KM_H_CHAKOU_YM_ComboBox2", true);
    KM_H_KANSEI_YM_ComboBox1 = combo("KM_H_KANSEI_YM_ComboBox1", false);
    KM_H_KANSEI_YM_ComboBox2 = combo("KM_H_KANSEI_YM_ComboBox2", true);
    auto* clear1 = new QPushButton(QStringLiteral("クリア"), Panel_Head);
    for (QWidget* w : {static_cast<QWidget*>(KM_H_CHAKOU_YM_ComboBox1), static_cast<QWidget*>(KM_H_CHAKOU_YM_ComboBox2),
                       static_cast<QWidget*>(new QLabel(QStringLiteral("～"), Panel_Head)),
                       static_cast<QWidget*>(KM_H_KANSEI_YM_ComboBox1), static_cast<QWidget*>(KM_H_KANSEI_YM_ComboBox2),
                       static_cast<QWidget*>(clear1)})
        l->addWidget(w);
    l->addWidget(new QLabel(QStringLiteral("　受託日  (受付日)"), Panel_Head));
    KM_JUTAKU_YM_ComboBox1 = combo("KM_JUTAKU_YM_ComboBox1", false);
    KM_JUTAKU_YM_ComboBox2 = combo("KM_JUTAKU_YM_ComboBox2", true);
    KM_JUTAKU_YM_ComboBox3 = combo("KM_JUTAKU_YM_ComboBox3", false);
    KM_JUTAKU_YM_ComboBox4 = combo("KM_JUTAKU_YM_ComboBox4", true);
    auto* clear2 = new QPushButton(QStringLiteral("クリア"), Panel_Head);
    for (QWidget* w : {static_cast<QWidget*>(KM_JUTAKU_YM_ComboBox1), static_cast<QWidget*>(KM_JUTAKU_YM_ComboBox2),
                       static_cast<QWidget*>(new QLabel(QStringLiteral("～"), Panel_Head)),
                       static_cast<QWidget*>(KM_JUTAKU_YM_ComboBox3), static_cast<QWidget*>(KM_JUTAKU_YM_ComboBox4),
                       static_cast<QWidget*>(clear2)})
        l->addWidget(w);
    l->addStretch(1);
    connect(clear1, &QPushButton::clicked, this, [this] {
        for (QComboBox* c : {KM_H_CHAKOU_YM_ComboBox1, KM_H_CHAKOU_YM_ComboBox2, KM_H_KANSEI_YM_ComboBox1, KM_H_KANSEI_YM_ComboBox2}) {
            c->blockSignals(true);
            c->setCurrentIndex(-1);
            c->setEditText(QString());
            c->blockSignals(false);
        }
        Reload();
    });
    connect(clear2, &QPushButton::clicked, this, [this] {
        for (QComboBox* c : {KM_JUTAKU_YM_ComboBox1, KM_JUTAKU_YM_ComboBox2, KM_JUTAKU_YM_ComboBox3, KM_JUTAKU_YM_ComboBox4}) {
            c->blockSignals(true);
            c->setCurrentIndex(-1);
            c->setEditText(QString());
            c->blockSignals(false);
        }
        Reload();
    });

    l = HeadLine();
    KensakuItem1_ComboBox = new QComboBox(Panel_Head);
    KensakuItem1_ComboBox->setObjectName("KensakuItem1_ComboBox");
    KensakuItem1_ComboBox->addItems({QStringLiteral("工 事"), QStringLiteral("施工者"), QStringLiteral("発注者"),
                                     QStringLiteral("元請会社"), QStringLiteral("工法・規模"),
                                     QStringLiteral("業務内容・担当業務")});
    KensakuItem1_ComboBox->setCurrentIndex(-1);
    NAME_Edit = new QLineEdit(Panel_Head);
    NAME_Edit->setObjectName("NAME_Edit");
    NAME_Edit->setFixedWidth(220);
    auto* pick = new TplButton(QStringLiteral("･･･"), Panel_Head);
    pick->setObjectName("KM_plButton");
    auto* clear3 = new QPushButton(QStringLiteral("クリア"), Panel_Head);
    l->addWidget(KensakuItem1_ComboBox);
    l->addWidget(NAME_Edit);
    l->addWidget(pick);
    l->addWidget(clear3);
    auto check = [&](const char* name, const QString& text) {
        auto* c = new QCheckBox(text, Panel_Head);
        c->setObjectName(name);
        connect(c, &QCheckBox::clicked, this, [this] { Reload(); });
        return c;
    };
    l->addWidget(new QLabel(QStringLiteral("　受注区分"), Panel_Head));
    KM_H_SUB_SKBN_CheckBox1 = check("KM_H_SUB_SKBN_CheckBox1", QStringLiteral("元請"));
    KM_H_SUB_SKBN_CheckBox2 = check("KM_H_SUB_SKBN_CheckBox2", QStringLiteral("下請"));
    KM_H_SUB_SKBN_CheckBox3 = check("KM_H_SUB_SKBN_CheckBox3", QStringLiteral("応援"));
    l->addWidget(KM_H_SUB_SKBN_CheckBox1);
    l->addWidget(KM_H_SUB_SKBN_CheckBox2);
    l->addWidget(KM_H_SUB_SKBN_CheckBox3);
    l->addWidget(new QLabel(QStringLiteral("　工事区分"), Panel_Head));
    KM_KANMIN_SKBN_CheckBox2 = check("KM_KANMIN_SKBN_CheckBox2", QStringLiteral("民間"));
    KM_KANMIN_SKBN_CheckBox1 = check("KM_KANMIN_SKBN_CheckBox1", QStringLiteral("官庁"));
    l->addWidget(KM_KANMIN_SKBN_CheckBox2);
    l->addWidget(KM_KANMIN_SKBN_CheckBox1);
    BitBtn1 = new QPushButton(QStringLiteral("検 索"), Panel_Head);
    BitBtn1->setObjectName("BitBtn1");
    Reload_SpeedButton = new QToolButton(Panel_Head);
    Reload_SpeedButton->setObjectName("Reload_SpeedButton");
    Reload_SpeedButton->setText(QStringLiteral("↻"));
    l->addWidget(BitBtn1);
    l->addWidget(Reload_SpeedButton);
    l->addStretch(1);
    // The prints and the CSV take the ticked rows in the order shown.
    l = HeadLine();
    AddRowOrderButtons(l, [this](const QString& how) { MoveRow(how); });
    l->addStretch(1);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { Reload(); });
    connect(Reload_SpeedButton, &QToolButton::clicked, this, [this] { Reload(); });
    connect(KensakuItem1_ComboBox, &QComboBox::currentIndexChanged, this, [this, pick](int i) {
        ChosenKmID = 0;
        NAME_Edit->clear();
        NAME_Edit->setReadOnly(i == 0);
        pick->setEnabled(i == 0);
        if (i != 0) NAME_Edit->setFocus();
    });
    connect(NAME_Edit, &QLineEdit::textChanged, this, [this] {
        if (KensakuItem1_ComboBox->currentIndex() >= 1) Reload();
    });
    connect(pick, &QToolButton::clicked, this, &TMaster_Kouji_JitsusekiForm::PickJob);
    connect(clear3, &QPushButton::clicked, this, [this] {
        KensakuItem1_ComboBox->setCurrentIndex(-1);
        ChosenKmID = 0;
        NAME_Edit->clear();
        Reload();
    });

    StringGrid1->SetColCount(kJitsuCols);
    StringGrid1->SetFixedRows(1);
    for (int c = 0; c < kJitsuCols; ++c) {
        StringGrid1->SetCells(c, 0, QString::fromUtf8(kTitles[c]));
        StringGrid1->SetColWidths(c, kWidths[c]);
    }
    StringGrid1->SetColAlignment(9, Qt::AlignRight);  // 受注金額
    connect(StringGrid1, &TStringGrid::cellClicked, this, [this](int col, int row) {
        if (col == 1) TickRow(row);
    });
    connect(StringGrid1, &TStringGrid::titleClicked, this, [this](int col) {
        if (col == 1) TickAll();
    });
    TrackGridMouse([](int col, int row) {
        if (row == 0) return TGridMouseTrack::Look{Qt::PointingHandCursor, col == 1 ? kTickTitleHint : kGridWidthHint};
        return TGridMouseTrack::Look{Qt::ArrowCursor, kGridWidthHint};
    });
    connect(SpeedButton1, &QToolButton::clicked, this, &TMaster_Kouji_JitsusekiForm::OpenJob);
    connect(CSV_SpeedButton, &QToolButton::clicked, this, &TMaster_Kouji_JitsusekiForm::ExportCsv);
}

bool TMaster_Kouji_JitsusekiForm::TickRow(int row) {
    if (!HasRows || row < 1 || row >= StringGrid1->RowCount()) return false;
    const int t = StringGrid1->Objects(1, row) == 1 ? 0 : 1;
    StringGrid1->SetObjects(1, row, t);
    StringGrid1->SetCells(1, row, t ? QStringLiteral("☑") : QStringLiteral("☐"));
    return true;
}

void TMaster_Kouji_JitsusekiForm::TickAll() {
    if (!HasRows) return;
    for (int r = 1; r < StringGrid1->RowCount(); ++r) {
        StringGrid1->SetObjects(1, r, MarkSw ? 1 : 0);
        StringGrid1->SetCells(1, r, MarkSw ? QStringLiteral("☑") : QStringLiteral("☐"));
    }
    MarkSw = !MarkSw;
}

void TMaster_Kouji_JitsusekiForm::FirstActivate() {
    const QStringList years = YearListGet(dtSystem_Info.SI_INSERT_YMD, DateTime::today());
    int y, m, d;
    DateTime::civilFromDays(DateTime::today().serialDay(), y, m, d);
    int y3, m3, d3;
    DateTime::civilFromDays(DateTime::today().serialDay() - 36 * 30, y3, m3, d3);
    y3 = y - 3;
    for (QComboBox* c : {KM_H_CHAKOU_YM_ComboBox1, KM_H_KANSEI_YM_ComboBox1, KM_JUTAKU_YM_ComboBox1, KM_JUTAKU_YM_ComboBox3}) {
        c->blockSignals(true);
        c->addItems(years);
        c->setCurrentIndex(-1);
        c->setEditText(QString());
        c->blockSignals(false);
    }
    for (QComboBox* c : {KM_JUTAKU_YM_ComboBox2, KM_JUTAKU_YM_ComboBox4}) {
        c->blockSignals(true);
        c->setCurrentIndex(-1);
        c->setEditText(QString());
        c->blockSignals(false);
    }
    const std::pair<QComboBox*, QString> init[4] = {{KM_H_CHAKOU_YM_ComboBox1, QString::number(y3)},
                                                    {KM_H_CHAKOU_YM_ComboBox2, ZeroPad(QString::number(m), 2)},
                                                    {KM_H_KANSEI_YM_ComboBox1, QString::number(y)},
                                                    {KM_H_KANSEI_YM_ComboBox2, ZeroPad(QString::number(m), 2)}};
    for (const auto& [c, t] : init) {
        c->blockSignals(true);
        c->setEditText(t);
        c->blockSignals(false);
    }
    for (QCheckBox* c : {KM_H_SUB_SKBN_CheckBox1, KM_H_SUB_SKBN_CheckBox2, KM_H_SUB_SKBN_CheckBox3, KM_KANMIN_SKBN_CheckBox1,
                         KM_KANMIN_SKBN_CheckBox2})
        c->setChecked(true);
}

JitsusekiQuery TMaster_Kouji_JitsusekiForm::Query() const {
    JitsusekiQuery k;
    k.keywordItem = KensakuItem1_ComboBox->currentIndex();
    k.kmId = ChosenKmID;
    k.word = NAME_Edit->text();
    k.motouke = KM_H_SUB_SKBN_CheckBox1->isChecked();
    k.shitauke = KM_H_SUB_SKBN_CheckBox2->isChecked();
    k.ouen = KM_H_SUB_SKBN_CheckBox3->isChecked();
    k.minkan = KM_KANMIN_SKBN_CheckBox2->isChecked();
    k.kancho = KM_KANMIN_SKBN_CheckBox1->isChecked();
    k.chakouYear = KM_H_CHAKOU_YM_ComboBox1->currentText();
    k.chakouMonth = KM_H_CHAKOU_YM_ComboBox2->currentText();
    k.kanseiYear = KM_H_KANSEI_YM_ComboBox1->currentText();
    k.kanseiMonth = KM_H_KANSEI_YM_ComboBox2->currentText();
    k.jutakuFromYear = KM_JUTAKU_YM_ComboBox1->currentText();
    k.jutakuFromMonth = KM_JUTAKU_YM_ComboBox2->currentText();
    k.jutakuToYear = KM_JUTAKU_YM_ComboBox3->currentText();
    k.jutakuToMonth = KM_JUTAKU_YM_ComboBox4->currentText();
    return k;
}

void TMaster_Kouji_JitsusekiForm::DataRead() {
    const QList<QStringList> rows = JitsusekiRows(Query());
    TStringGrid* g = StringGrid1;
    g->BeginUpdate();
    g->SetRowCount(2);
    g->ClearRow(1);
    HasRows = !rows.isEmpty();
    if (!HasRows) g->SetCells(5, 1, QStringLiteral("データはありません"));
    else {
        g->SetRowCount(int(rows.size()) + 1);
        for (int r = 0; r < rows.size(); ++r) {
            for (int c = 0; c < kJitsuCols; ++c) g->SetCells(c, r + 1, rows[r].value(c));
            g->SetCells(1, r + 1, QStringLiteral("☑"));
            g->SetObjects(1, r + 1, 1);
            g->SetCells(9, r + 1, FormatIntComma(rows[r].value(9).toLongLong()));
        }
    }
    g->EndUpdate();
}

void TMaster_Kouji_JitsusekiForm::MoveRow(const QString& how) {
    if (!HasRows) return;
    GridRowMove(how, StringGrid1);
}

void TMaster_Kouji_JitsusekiForm::PickJob() {
    if (KensakuItem1_ComboBox->currentIndex() < 0) {
        ShowMsgBox(QStringLiteral("検索対象を選択してください。"));
        KensakuItem1_ComboBox->setFocus();
        return;
    }
    if (!PickKouji(this)) return;
    ChosenKmID = dtMaster_Kouji.KM_ID;
    NAME_Edit->setText(dtMaster_Kouji.KM_NAME);
    Reload();
}

void TMaster_Kouji_JitsusekiForm::OpenJob() {
    const int id = StringGrid1->Cells(0, StringGrid1->Row()).toInt();
    if (id <= 0) return;
    const bool opened = TKoujiListDialog::OpenJob(id, 1);
    Reload();
    if (!opened) return;
    for (int r = 1; r < StringGrid1->RowCount(); ++r)
        if (StringGrid1->Cells(0, r).toInt() == id) StringGrid1->SetRow(r);
}

void TMaster_Kouji_JitsusekiForm::Correct(int col) {
    const int row = StringGrid1->Row();
    if (!HasRows || row < 1) return;
    ShowCorrection(col == 7 ? QStringLiteral("＜注文者の修正＞") : QStringLiteral("＜工事名の修正＞"),
                   StringGrid1->Cells(col, row),
                   [this, row, col](const QString& text) { StringGrid1->SetCells(col, row, text); });
}

QList<QStringList> TMaster_Kouji_JitsusekiForm::TickedRows() const {
    QList<QStringList> rows;
    if (!HasRows || StringGrid1->Cells(5, 1) == QStringLiteral("データはありません")) return rows;
    for (int r = 1; r < StringGrid1->RowCount(); ++r) {
        if (StringGrid1->Objects(1, r) != 1) continue;
        QStringList line;
        for (int c = 0; c < kJitsuCols; ++c) line << StringGrid1->Cells(c, r);
        rows << line;
    }
    return rows;
}

void TMaster_Kouji_JitsusekiForm::PrintRecords(int reportNo) {
    const QList<QStringList> rows = TickedRows();
    if (rows.isEmpty()) {
        ShowMsgBox(QStringLiteral("対象にチェックを付けてください。"));
        return;
    }
    ShowPrintPreview(this, KoujiJitsusekiRequest(reportNo, rows));
}

void TMaster_Kouji_JitsusekiForm::ExportCsv() {
    if (!HasRows) return;
    QList<QStringList> out;
    QStringList titles;
    for (int c = 2; c < kJitsuCols; ++c) titles << QString::fromUtf8(kTitles[c]);
    out << titles;
    for (int r = 1; r < StringGrid1->RowCount(); ++r) {
        if (StringGrid1->Objects(1, r) != 1) continue;
        QStringList line;
        for (int c = 2; c < kJitsuCols; ++c) {
            QString t = StringGrid1->Cells(c, r);
            if ((c == 3 || c == 4) && !t.isEmpty())
                t = t.section(u'/', 0, 0) + QStringLiteral("年") + t.section(u'/', 1, 1) + QStringLiteral("月");
            line << t;
        }
        out << line;
    }
    if (out.size() < 2) return;
    const QString path = AskCsvPath(QStringLiteral("工事実績.csv"));
    if (path.isEmpty()) return;
    QList<int> cols;
    for (int i = 0; i < kJitsuCols - 2; ++i) cols << i;
    CsvResult res;
    try {
        res = CSV_Write([&](int col, int row) { return out[row].value(col); }, int(out.size()), cols, QLatin1Char(','),
                        path);
    } catch (const CsvWriteError& e) {
        ShowMsgBox(e.message);
        return;
    }
    ShowCsvWritten(res);
}

}  // namespace dovra
