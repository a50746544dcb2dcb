#include "printing/ui/Print_Tak_Dlg.h"

#include "core/ui/ScreenFit.h"
#include "core/ui/VTFuncUI.h"

#include <QButtonGroup>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>

namespace dovra {

TPrint_TAK_DlgForm* Print_TAK_DlgForm = nullptr;

namespace {

const QString FullDigits = QStringLiteral("１２３４５６７");

// The label sheet with its measures in mm: A4, 14 labels of 86.4 × 38.1 in
// 2 columns and 7 rows, 12.5 from the top edge and 19 from the left edge.
class LabelSheetDrawing : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const double s = std::min((width() - 40) / 210.0, (height() - 30) / 297.0);
        const QPointF o(30, 20);
        auto mm = [&](double x, double y) { return o + QPointF(x * s, y * s); };
        p.setPen(Qt::black);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(mm(0, 0), mm(210, 297)));
        p.setBrush(Qt::NoBrush);
        for (int r = 0; r < 7; ++r)
            for (int c = 0; c < 2; ++c)
                p.drawRect(QRectF(mm(19 + c * 86.4, 12.5 + r * 38.1), mm(19 + (c + 1) * 86.4, 12.5 + (r + 1) * 38.1)));
        QFont f = font();
        f.setPixelSize(10);
        p.setFont(f);
        p.drawText(QRectF(mm(0, -7), mm(210, 0)), Qt::AlignCenter, QStringLiteral("210"));
        p.drawText(QRectF(mm(-12, 0), mm(0, 297)), Qt::AlignCenter, QStringLiteral("297"));
        p.drawText(QRectF(mm(19, 12.5), mm(105.4, 50.6)), Qt::AlignCenter, QStringLiteral("86.4 × 38.1"));
        p.drawText(QRectF(mm(0, 0), mm(19, 12.5)), Qt::AlignCenter, QStringLiteral("19"));
        p.drawText(QRectF(mm(19, 0), mm(60, 12.5)), Qt::AlignCenter, QStringLiteral("12.5"));
    }
};

// The sheet of label cells, white: its outline and each cell's box drawn by
// the sheet itself, every side a strip one pixel wide. At a display scale
// such as 125 % a cell lies at a fraction of a screen pixel, and the line a
// framed cell drew along its own last row could fall outside what the cell
// paints: some cells lost their bottom edge. A strip of one pixel covers at
// least one screen pixel wherever it lies.
class LabelSheetPanel : public QFrame {
public:
    using QFrame::QFrame;
    QList<QWidget*> cells;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing, false);
        const QColor line = palette().color(QPalette::WindowText);
        auto box = [&](const QRect& r) {
            p.fillRect(QRectF(r.left(), r.top(), r.width(), 1), line);
            p.fillRect(QRectF(r.left(), r.bottom(), r.width(), 1), line);  // the last row: top + height - 1
            p.fillRect(QRectF(r.left(), r.top(), 1, r.height()), line);
            p.fillRect(QRectF(r.right(), r.top(), 1, r.height()), line);
        };
        box(rect());
        for (QWidget* c : cells) box(c->geometry());
    }
};

}  // namespace

TPrint_TAK_DlgForm::TPrint_TAK_DlgForm(QWidget* parent) : TDialogBase(parent, DialogLife::Kept) {
    setObjectName(QStringLiteral("Print_TAK_DlgForm"));
    setWindowTitle(QStringLiteral("宛名印刷ダイアログ"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(346, 505);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(215, 228, 242));
    setPalette(pal);

    auto* label = new QLabel(QStringLiteral("印刷開始位置を指定して下さい。"), this);
    label->setObjectName(QStringLiteral("Label1"));
    label->setGeometry(16, 10, 280, 22);

    HelpBtn = new QToolButton(this);
    HelpBtn->setObjectName(QStringLiteral("HelpBtn"));
    HelpBtn->setIcon(style()->standardIcon(QStyle::SP_MessageBoxQuestion));
    HelpBtn->setGeometry(306, 6, 30, 30);

    // The sheet: 14 framed cells, 2 columns and 7 rows.
    auto* sheet = new LabelSheetPanel(this);
    sheet->setObjectName(QStringLiteral("SheetPanel"));
    sheet->setGeometry(20, 40, 306, 400);
    sheet->setAutoFillBackground(true);
    QPalette white = sheet->palette();
    white.setColor(QPalette::Window, Qt::white);
    sheet->setPalette(white);
    auto* group = new QButtonGroup(this);
    for (int row = 1; row <= 7; ++row)
        for (int col = 0; col < 2; ++col) {
            auto* cell = new QFrame(sheet);  // its box is the sheet's to draw
            cell->setGeometry(10 + col * 145, 8 + (row - 1) * 55, 141, 50);
            sheet->cells << cell;
            const QString text = (col == 0 ? QStringLiteral("左　") : QStringLiteral("右　")) + FullDigits[row - 1] +
                                 QStringLiteral("段目");
            auto* b = new QRadioButton(text, cell);
            b->setObjectName(QStringLiteral("RadioButton%1").arg(2 * (row - 1) + col + 1));
            b->setGeometry(14, 12, 120, 26);
            group->addButton(b);
            Positions << b;
        }

    HelpPanel = new QFrame(this);
    HelpPanel->setObjectName(QStringLiteral("HelpPanel"));
    HelpPanel->setGeometry(8, 4, 330, 496);
    HelpPanel->setFrameShape(QFrame::Box);
    HelpPanel->setAutoFillBackground(true);
    HelpPanel->setPalette(white);
    int y = 8;
    for (const QString& t : {QStringLiteral("－ワンポイント－"),
                             QStringLiteral("宛名シールは下記掲載の指定サイズでお願い致します。 "),
                             QStringLiteral("メーカーの指定はございません。")}) {
        auto* l = new QLabel(t, HelpPanel);
        l->setGeometry(10, y, 300, 20);
        y += 22;
    }
    auto* drawing = new LabelSheetDrawing(HelpPanel);
    drawing->setGeometry(10, y + 4, 310, 390);
    auto* unit = new QLabel(QStringLiteral("※図面の寸法単位は全てmmです。"), HelpPanel);
    unit->setGeometry(10, 466, 300, 20);
    HelpCloseBtn = new QToolButton(HelpPanel);
    HelpCloseBtn->setObjectName(QStringLiteral("HelpCloseBtn"));
    HelpCloseBtn->setText(QStringLiteral("×"));
    HelpCloseBtn->setGeometry(296, 6, 26, 26);
    HelpPanel->hide();
    connect(HelpBtn, &QToolButton::clicked, this, [this] {
        HelpPanel->show();
        HelpPanel->raise();
    });
    connect(HelpCloseBtn, &QToolButton::clicked, HelpPanel, &QWidget::hide);

    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setGeometry(60, 456, 106, 32);
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("キャンセル"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    CancelBtn->setGeometry(180, 456, 106, 32);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    Positions.first()->setChecked(true);
}

void TPrint_TAK_DlgForm::showEvent(QShowEvent* event) {
    Positions.first()->setChecked(true);
    HelpPanel->hide();
    // The choice takes the keys: the arrows move it, Enter answers OK.
    Positions.first()->setFocus();
    QDialog::showEvent(event);
}

bool TPrint_TAK_DlgForm::Execute() {
    // At the main window's top-left corner at every opening, placed before
    // the window is shown: the first time before its native window is made,
    // so that the window manager puts its frame there.
    PlaceAtMainWindowCorner(this);
    if (exec() != QDialog::Accepted) return false;
    for (int i = 0; i < Positions.size(); ++i) {
        if (!Positions[i]->isChecked()) continue;
        const bool left = i % 2 == 0;
        TakRetu = left ? 1 : 2;
        TakDan = i / 2 + 1;
        TakInitMaisu = 2 * (TakDan - 1) + (left ? 0 : 1);
        break;
    }
    return true;
}

}  // namespace dovra
