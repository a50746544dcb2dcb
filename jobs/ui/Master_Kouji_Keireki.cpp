#include "jobs/ui/Master_Kouji_Keireki.h"

#include "core/MessageTexts.h"
#include "core/Messages.h"
#include "core/PickList.h"
#include "core/VTFunc.h"
#include "core/X_CSV_DOWN.h"
#include "core/ui/Y_TextFileEditor_ForTABLE.h"
#include "core/dtSystem_Info.h"
#include "platform/DateTime.h"
#include "platform/ui/StringGrid.h"
#include "platform/ui/WholeCharLimit.h"
#include "printing/Print_Keirekisyo.h"
#include "printing/ui/TplPrevForm1.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>
#include <QToolButton>

#include <algorithm>

namespace dovra {

TMaster_Kouji_KeirekiForm* Master_Kouji_KeirekiForm = nullptr;

namespace {
const char* const kTitlesKoujiKeireki[kKeirekiCols] = {"ID", "区分", "✔", "No.", "注文者", "元請\n下請", "JV", "工事名",
                                           "都道府県", "市区町村", "配置技術者", "主任", "監理", "請負代金の額\n（千円）",
                                           "(工事進行当期)", "うち", "(工事進行当期)", "受付年月", "着工", "完成予定",
                                           "完成", ""};
const int kWidthsKoujiKeireki[kKeirekiCols] = {0, 0, 28, 28, 107, 38, 28, 149, 63, 63, 75, 36, 36, 105, 88, 105, 88, 64, 64, 64, 64, 0};
QString ymSlash(const QString& s) { return s.size() >= 6 ? s.left(4) + "/" + s.mid(4, 2) : s; }
QString ymKanji(const QString& s) {
    if (s.isEmpty()) return s;
    QString t = s;
    t.remove(u'/');
    return t.left(4) + QStringLiteral("年") + t.mid(4, 2) + QStringLiteral("月");
}
}  // namespace

TMaster_Kouji_KeirekiForm::TMaster_Kouji_KeirekiForm(QWidget* owner)
    : TKoujiListDialog(QStringLiteral(">> 工 事 経 歴 一 覧 <<"), owner) {
    setObjectName("Master_Kouji_KeirekiForm");
    GridItemFirstCol = 3;  // not the tick
    SpeedButton1 = AddCommand("SpeedButton1", QStringLiteral("工事台帳"), QStringLiteral("選択行に対して実行します。"));
    CSV_SpeedButton = AddCommand("CSV_SpeedButton", QStringLiteral("工事経歴書CSV"),
                                 QStringLiteral("表示中の一覧をＣＳＶファイルに変換します。"));
    SpeedButton3 = AddCommand("SpeedButton3", QStringLiteral("工事経歴書印刷"), QStringLiteral("工事経歴書の印刷を行います。"));
    const QString tip = QStringLiteral("修正内容は保存されません。一時的に修正するだけとなります。");
    SpeedButton2 = AddCommand("SpeedButton2", QStringLiteral(" 注文者 修正"), QStringLiteral("選択行に対して実行します。"));
    SpeedButton4 = AddCommand("SpeedButton4", QStringLiteral("工事名 修正"), QStringLiteral("選択行に対して実行します。"));
    SpeedButton2->setToolTip(tip);
    SpeedButton4->setToolTip(tip);
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { Correct(4); });
    connect(SpeedButton4, &QToolButton::clicked, this, [this] { Correct(7); });
    const QString captions[4] = {QStringLiteral("完成年月"), QStringLiteral("完成予定年月"), QStringLiteral("着工年月"),
                                 QStringLiteral("受付年月")};
    QStringList months;
    for (int m = 1; m <= 12; ++m) months << QString::number(m);
    QHBoxLayout* line = nullptr;
    for (int i = 0; i < 4; ++i) {
        if (i % 2 == 0) {
            if (line) line->addStretch(1);
            line = HeadLine();
        }
        CheckBox[i] = new QCheckBox(QStringLiteral("　") + captions[i], Panel_Head);
        CheckBox[i]->setObjectName(QStringLiteral("CheckBox%1").arg(i + 1));
        line->addWidget(CheckBox[i]);
        for (int j = 0; j < 4; ++j) {
            auto* c = new QComboBox(Panel_Head);
            c->setEditable(true);
            c->setFixedWidth(j % 2 == 0 ? 70 : 50);
            if (j % 2 == 1) c->addItems(months);
            Period[i][j] = c;
            line->addWidget(c);
            if (j == 1) line->addWidget(new QLabel(QStringLiteral("～"), Panel_Head));
            connect(c, &QComboBox::currentTextChanged, this, [this] { if (isVisible()) Reload(); });
        }
        if (i % 2 == 0) line->addSpacing(20);  // between the two periods of a line
        connect(CheckBox[i], &QCheckBox::clicked, this, [this] { Reload(); });
    }
    // The row order buttons end the second line of periods, which has room
    // for them: after the kind and tax choices they made the form wider than
    // a 1366-pixel screen at 125 %.
    line->addStretch(1);
    AddRowOrderButtons(line, [this](const QString& how) { MoveRow(how); });
    line = HeadLine();
    line->addWidget(new QLabel(QStringLiteral("建築工事の種類"), Panel_Head));
    ComboBox_KM_H_KENCHIKU = new QComboBox(Panel_Head);
    ComboBox_KM_H_KENCHIKU->setObjectName("ComboBox_KM_H_KENCHIKU");
    ComboBox_KM_H_KENCHIKU->setEditable(true);
    // No longer than the jobs' column it is compared with: a longer text
    // (pasted) made the list's statement fail.
    SetWholeCharMaxLength(ComboBox_KM_H_KENCHIKU->lineEdit(), 40);
    ComboBox_KM_H_KENCHIKU->setFixedWidth(220);
    line->addWidget(ComboBox_KM_H_KENCHIKU);
    KM_plButton = new QToolButton(Panel_Head);
    KM_plButton->setObjectName("KM_plButton");
    KM_plButton->setText(QStringLiteral("･･･"));
    line->addWidget(KM_plButton);
    line->addWidget(new QLabel(QStringLiteral("　税区分"), Panel_Head));
    KM_H_ZEI_SKBN_RadioButton2 = new QRadioButton(QStringLiteral("税抜"), Panel_Head);
    KM_H_ZEI_SKBN_RadioButton1 = new QRadioButton(QStringLiteral("税込"), Panel_Head);
    line->addWidget(KM_H_ZEI_SKBN_RadioButton2);
    line->addWidget(KM_H_ZEI_SKBN_RadioButton1);
    line->addWidget(new QLabel(QStringLiteral("　うち"), Panel_Head));
    ComboBox_KM_H_UCHI_SKBN = new QComboBox(Panel_Head);
    ComboBox_KM_H_UCHI_SKBN->setObjectName("ComboBox_KM_H_UCHI_SKBN");
    ComboBox_KM_H_UCHI_SKBN->addItems({QString(), QStringLiteral("PC"), QStringLiteral("法面処理"), QStringLiteral("鋼橋上部")});
    line->addWidget(ComboBox_KM_H_UCHI_SKBN);
    CheckBox_Kansei = new QCheckBox(QStringLiteral("完成工事"), Panel_Head);
    CheckBox_Kansei->setObjectName("CheckBox_Kansei");
    CheckBox_Motouke = new QCheckBox(QStringLiteral("元請工事"), Panel_Head);
    CheckBox_Motouke->setObjectName("CheckBox_Motouke");
    CheckBox_Kansei->setChecked(true);
    CheckBox_Motouke->setChecked(true);
    line->addSpacing(8);
    line->addWidget(CheckBox_Kansei);
    line->addWidget(CheckBox_Motouke);
    line->addStretch(1);
    connect(ComboBox_KM_H_KENCHIKU, &QComboBox::currentTextChanged, this, [this] { if (isVisible()) Reload(); });
    connect(KM_H_ZEI_SKBN_RadioButton1, &QRadioButton::clicked, this, [this] { Reload(); });
    connect(KM_H_ZEI_SKBN_RadioButton2, &QRadioButton::clicked, this, [this] { Reload(); });
    connect(ComboBox_KM_H_UCHI_SKBN, &QComboBox::currentIndexChanged, this, [this] { if (isVisible()) Reload(); });

    StringGrid1->SetColCount(kKeirekiCols);
    StringGrid1->SetFixedRows(1);
    StringGrid1->SetTitleLines(2);
    for (int c = 0; c < kKeirekiCols; ++c) {
        StringGrid1->SetCells(c, 0, QString::fromUtf8(kTitlesKoujiKeireki[c]));
        StringGrid1->SetColWidths(c, kWidthsKoujiKeireki[c]);
    }
    StringGrid1->SetRowCount(2);
    // Each amount and its current-period figure read as one cell ("200,700  (" and
    // "0) ", right-aligned in their own widths); the heading row shows no
    // amounts and the total rows are in the button colour.
    StringGrid1->SetDrawCellHook([this](QPainter* p, const QRect& rc, int col, int row, unsigned state) {
        const int i = row - 1;
        if (i < 0 || i >= Rows.size()) return false;
        const KeirekiRow& kr = Rows[i];
        const bool total = !kr.isJob() && i >= Rows.size() - 3;
        const bool amount = col == 13 || col == 15;
        if (!total && !amount) return false;
        const QColor bg = total && !(state & gdSelected) ? palette().color(QPalette::Button)
                                                          : StringGrid1->DefaultCellBackground(col, row, state);
        p->fillRect(rc, bg);
        p->setPen(StringGrid1->FontColor());
        const int flags = Qt::AlignVCenter | Qt::TextSingleLine;
        if (!amount) {
            p->drawText(rc.adjusted(2, 0, -2, 0), flags | Qt::AlignLeft, StringGrid1->Cells(col, row));
            return true;
        }
        if (!kr.isJob() && !total) return true;  // the heading row
        const QRect left(rc.left(), rc.top(), StringGrid1->ColWidths(col), rc.height());
        const QRect right(left.right() + 1, rc.top(), rc.right() - left.right(), rc.height());
        DrawCellText(p, left.adjusted(2, 0, 0, 0), flags | Qt::AlignRight,
                    StringGrid1->Cells(col, row) + QStringLiteral("  ("));
        DrawCellText(p, right.adjusted(0, 0, -2, 0), flags | Qt::AlignRight,
                    StringGrid1->Cells(col + 1, row) + QStringLiteral(") "));
        return true;
    });
    connect(StringGrid1, &TStringGrid::cellClicked, this, [this](int col, int row) {
        if (col == 2) ToggleTick(row);
    });
    connect(StringGrid1, &TStringGrid::titleClicked, this, [this](int col) {
        if (col == 2) TickAll();
    });
    TrackGridMouse([](int col, int row) {
        if (row == 0 && col == 2) return TGridMouseTrack::Look{Qt::PointingHandCursor, kTickTitleHint};
        return TGridMouseTrack::Look{};
    });
    connect(SpeedButton1, &QToolButton::clicked, this, &TMaster_Kouji_KeirekiForm::OpenJob);
    connect(KM_plButton, &QToolButton::clicked, this, &TMaster_Kouji_KeirekiForm::KM_plButtonClick);
    connect(SpeedButton3, &QToolButton::clicked, this, &TMaster_Kouji_KeirekiForm::PrintStatement);
    connect(CSV_SpeedButton, &QToolButton::clicked, this, &TMaster_Kouji_KeirekiForm::ExportCsv);
}

void TMaster_Kouji_KeirekiForm::FillKinds() {
    const QString text = ComboBox_KM_H_KENCHIKU->currentText();
    ComboBox_KM_H_KENCHIKU->blockSignals(true);
    ComboBox_KM_H_KENCHIKU->clear();
    ComboBox_KM_H_KENCHIKU->addItems(ListItemsGet(kList_BuildingWork.id));
    ComboBox_KM_H_KENCHIKU->setEditText(text);
    ComboBox_KM_H_KENCHIKU->blockSignals(false);
}

void TMaster_Kouji_KeirekiForm::KM_plButtonClick() {
    EditPickList(kList_BuildingWork, this);
    FillKinds();
}

void TMaster_Kouji_KeirekiForm::FirstActivate() {
    const QStringList kinds = ListItemsGet(kList_BuildingWork.id);
    ComboBox_KM_H_KENCHIKU->blockSignals(true);
    ComboBox_KM_H_KENCHIKU->addItems(kinds);
    ComboBox_KM_H_KENCHIKU->setCurrentIndex(kinds.isEmpty() ? -1 : 0);
    ComboBox_KM_H_KENCHIKU->blockSignals(false);
    KM_H_ZEI_SKBN_RadioButton2->setChecked(true);
    const QStringList years = YearListGet(dtSystem_Info.SI_INSERT_YMD, DateTime::today());
    int y, m, d;
    DateTime::civilFromDays(DateTime::today().serialDay(), y, m, d);
    for (int i = 0; i < 4; ++i) {
        CheckBox[i]->setChecked(i < 2);
        for (int j = 0; j < 4; ++j) {
            QComboBox* c = Period[i][j];
            c->blockSignals(true);
            if (j % 2 == 0) c->addItems(years);
            c->setEditText(j % 2 == 0 ? QString::number(y) : ZeroPad(QString::number(m), 2));
            c->blockSignals(false);
        }
    }
}

KeirekiQuery TMaster_Kouji_KeirekiForm::Query() const {
    KeirekiQuery k;
    k.kenchiku = ComboBox_KM_H_KENCHIKU->currentText();
    k.zeikomi = KM_H_ZEI_SKBN_RadioButton1->isChecked();
    k.uchi = ComboBox_KM_H_UCHI_SKBN->currentText();
    YMRange* r[4] = {&k.kansei, &k.kanseiYotei, &k.chakou, &k.jutaku};
    for (int i = 0; i < 4; ++i) {
        r[i]->on = CheckBox[i]->isChecked();
        r[i]->fromYear = Period[i][0]->currentText();
        r[i]->fromMonth = Period[i][1]->currentText();
        r[i]->toYear = Period[i][2]->currentText();
        r[i]->toMonth = Period[i][3]->currentText();
    }
    return k;
}

void TMaster_Kouji_KeirekiForm::DataRead() {
    TickAllValue = false;
    Rows = KeirekiRows(Query());
    HasRows = !Rows.isEmpty();
    ShowRows();
}

void TMaster_Kouji_KeirekiForm::ShowRows() {
    TStringGrid* g = StringGrid1;
    g->BeginUpdate();
    g->SetRowCount(2);
    g->ClearRow(1);
    if (Rows.isEmpty()) {
        g->SetCells(4, 1, QStringLiteral("データはありません"));
    } else {
        g->SetRowCount(int(Rows.size()) + 1);
        for (int r = 0; r < Rows.size(); ++r) {
            const KeirekiRow& row = Rows[r];
            for (int c = 0; c < kKeirekiCols; ++c) {
                QString t = row.cells[c];
                if (c >= 18 && c <= 20) t = ymSlash(t);
                if (c >= 13 && c <= 16 && !t.isEmpty()) t = FormatIntComma(t.toLongLong());
                g->SetCells(c, r + 1, t);
            }
            g->SetCells(2, r + 1, row.cells[1] == QLatin1String("T") && r >= Rows.size() - 3 ? QString()
                                  : row.tick == 1                                          ? QStringLiteral("☑")
                                                                                           : QStringLiteral("☐"));
            g->SetObjects(2, r + 1, row.tick);
        }
    }
    g->EndUpdate();
    // The amounts with their current-period figures, one cell each.
    for (int r = 0; r < Rows.size(); ++r)
        for (int c : {13, 15}) g->SetCellSpan(c, r + 1, 2);
}

void TMaster_Kouji_KeirekiForm::ShowRowsKeepingCell() {
    const bool current = StringGrid1->currentIndex().isValid();
    const int row = StringGrid1->Row();
    const int col = StringGrid1->Col();
    ShowRows();
    if (!current || row >= StringGrid1->RowCount()) return;
    StringGrid1->SetRow(row);
    if (StringGrid1->ColWidths(col) > 0) StringGrid1->SetCol(col);
}

void TMaster_Kouji_KeirekiForm::ToggleTick(int row) {
    const int i = row - 1;
    if (i < 0 || i >= Rows.size() || !Rows[i].isJob()) return;
    Rows[i].tick = Rows[i].tick == 1 ? 0 : 1;
    KeirekiTotals(Rows);
    ShowRowsKeepingCell();
    StringGrid1->SetRow(row);
}

bool TMaster_Kouji_KeirekiForm::TickRow(int row) {
    const int i = row - 1;
    if (!HasRows || i < 0 || i >= Rows.size() || !Rows[i].isJob()) return false;
    ToggleTick(row);
    return true;
}

void TMaster_Kouji_KeirekiForm::TickAll() {
    if (!HasRows) return;
    for (KeirekiRow& r : Rows)
        if (r.isJob()) r.tick = TickAllValue ? 1 : 0;
    TickAllValue = !TickAllValue;
    KeirekiTotals(Rows);
    ShowRowsKeepingCell();
}

void TMaster_Kouji_KeirekiForm::MoveRow(const QString& how) {
    const int row = StringGrid1->Row();
    const int i = row - 1;
    const int jobs = int(Rows.size()) - 3;  // rows above the totals
    if (!HasRows || i < 0 || i >= jobs) return;
    int to = i;
    if (how == QLatin1String("up")) to = std::max(0, i - 1);
    else if (how == QLatin1String("fullup")) to = 0;
    else if (how == QLatin1String("down")) to = i + 1 < jobs ? i + 1 : i;
    else if (how == QLatin1String("fulldown")) to = jobs - 1;
    if (to == i) return;
    Rows.move(i, to);
    KeirekiTotals(Rows);
    ShowRowsKeepingCell();
    StringGrid1->SetRow(to + 1);
}

void TMaster_Kouji_KeirekiForm::OpenJob() {
    const int i = StringGrid1->Row() - 1;
    if (i < 0 || i >= Rows.size() || !Rows[i].isJob()) return;
    const int id = Rows[i].cells[0].toInt();
    if (TKoujiListDialog::OpenJob(id, 1)) {
        Reload();
        for (int r = 0; r < Rows.size(); ++r)
            if (Rows[r].cells[0].toInt() == id && Rows[r].isJob()) StringGrid1->SetRow(r + 1);
    }
}

void TMaster_Kouji_KeirekiForm::Correct(int col) {
    const int i = StringGrid1->Row() - 1;
    if (!HasRows || i < 0 || i >= Rows.size() || !Rows[i].isJob()) return;
    bool anyTicked = false;
    for (const KeirekiRow& r : Rows) anyTicked = anyTicked || (r.isJob() && r.tick == 1);
    if (!anyTicked) return;
    ShowCorrection(col == 4 ? QStringLiteral("＜注文者の修正＞") : QStringLiteral("＜工事名の修正＞"), Rows[i].cells[col],
                   [this, i, col](const QString& text) {
                       if (i < Rows.size()) Rows[i].cells[col] = text;
                       ShowRowsKeepingCell();
                       StringGrid1->SetRow(i + 1);
                   });
}

void TMaster_Kouji_KeirekiForm::PrintStatement() {
    TPrintRows rows;
    if (HasRows)
        for (const KeirekiRow& r : Rows)
            if (r.tick == 1) rows << QStringList(r.cells.begin(), r.cells.end());
    if (rows.isEmpty()) {
        ShowMsgBox(QStringLiteral("対象にチェックを付けてください。"));
        return;
    }
    for (QWidget* w : {static_cast<QWidget*>(Panel_Title), static_cast<QWidget*>(Panel_Head)}) w->setEnabled(false);
    bool failed = false;
    try {
        ShowPrintPreview(this, KeirekisyoRequest(rows, ComboBox_KM_H_KENCHIKU->currentText(),
                                                 KM_H_ZEI_SKBN_RadioButton1->isChecked(),
                                                 ComboBox_KM_H_UCHI_SKBN->currentText(), CheckBox_Kansei->isChecked(),
                                                 CheckBox_Motouke->isChecked()));
    } catch (const std::exception&) {
        failed = true;
    }
    for (QWidget* w : {static_cast<QWidget*>(Panel_Title), static_cast<QWidget*>(Panel_Head)}) w->setEnabled(true);
    if (failed) ShowMsgBox(QStringLiteral("印刷時にエラーが発生しました。"));
}

void TMaster_Kouji_KeirekiForm::ExportCsv() {
    // Only with a ticked row (the heading row counts): with none there is
    // nothing to write, not even the titles and the totals.
    if (!HasRows || std::none_of(Rows.begin(), Rows.end(), [](const KeirekiRow& r) { return r.tick == 1; })) return;
    const QString path = AskCsvPath(QStringLiteral("工事経歴書.csv"));
    if (path.isEmpty()) return;
    QStringList titles{QStringLiteral("No."), QStringLiteral("注文者"), QStringLiteral("元請/下請"), QStringLiteral("JV"),
                       QStringLiteral("工事名"), QStringLiteral("工事現場(都道府県)"), QStringLiteral("工事現場(市区町村)"),
                       QStringLiteral("配置技術者(氏名)"), QStringLiteral("配置技術者(主任)"), QStringLiteral("配置技術者(監理)"),
                       QStringLiteral("請負代金(千円)"), QStringLiteral("請負代金/工事進行当期(千円)"),
                       ComboBox_KM_H_UCHI_SKBN->currentText().isEmpty()
                           ? QStringLiteral("請負代金うち(千円)")
                           : QStringLiteral("請負代金うち(") + ComboBox_KM_H_UCHI_SKBN->currentText() + QStringLiteral(")(千円)"),
                       QStringLiteral("請負代金うち/工事進行当期(千円)"), QStringLiteral("受付年月"), QStringLiteral("工期(着工)"),
                       QStringLiteral("工期(完成予定)"), QStringLiteral("工期(完成)")};
    QList<QStringList> out{titles};
    for (const KeirekiRow& r : Rows) {
        if (!(r.tick == 1 || r.cells[1] == QLatin1String("T"))) continue;
        QStringList line;
        for (int c = 3; c <= 20; ++c) {
            QString t = r.cells[c];
            if (c >= 13 && c <= 16 && !t.isEmpty()) t = FormatIntComma(t.toLongLong());
            if (c >= 17 && c <= 20) t = ymKanji(t);
            line << t;
        }
        out << line;
    }
    QList<int> cols;
    for (int i = 0; i < 18; ++i) cols << i;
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
