#include "core/ui/Y_Denpyo_GetForm.h"

#include "core/DenpyoGet.h"
#include "core/MessageTexts.h"
#include "core/VTFunc.h"
#include "core/ui/ScreenFit.h"
#include "core/ui/VTFuncUI.h"
#include "platform/DateTime.h"
#include "platform/ui/WholeCharLimit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace dovra {

TY_Denpyo_GetForm* Y_Denpyo_GetForm = nullptr;

namespace {
QString gGamen, gSyurui;
TDenpyoGetResult gResult;
bool gFirst = true;
}  // namespace

TY_Denpyo_GetForm::TY_Denpyo_GetForm(QWidget* owner) : TDialogBase(owner) {
    setObjectName("Y_Denpyo_GetForm");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowTitle(QStringLiteral("工事の区分選択"));

    Label_Title = new QLabel(QStringLiteral("工事の区分選択"), this);
    Label_Title->setObjectName("Label_Title");
    QFont tf = Label_Title->font();
    tf.setBold(true);
    Label_Title->setFont(tf);
    Button_Kensaku = new QPushButton(QStringLiteral("検索"), this);
    Button_Kensaku->setObjectName("Button_Kensaku");
    Button_Kensaku->setDefault(true);
    Label_Symbol = new QLabel(QStringLiteral("W"), this);
    Label_Symbol->setObjectName("Label_Symbol");
    QFont sf = Label_Symbol->font();
    sf.setPixelSize(20);
    sf.setBold(true);
    Label_Symbol->setFont(sf);
    Label_Guide = new QLabel(QStringLiteral("コードを入力してください。"), this);
    Label_Guide->setObjectName("Label_Guide");
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName("Edit1");
    Edit1->setAttribute(Qt::WA_InputMethodEnabled, false);
    SetFigureField(Edit1);
    Edit1->setFixedWidth(140);

    auto* top = new QHBoxLayout;
    top->addWidget(Label_Title, 1);
    top->addWidget(Button_Kensaku);
    auto* row = new QHBoxLayout;
    row->addWidget(Label_Symbol);
    row->addWidget(Edit1);
    row->addStretch(1);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(10, 8, 10, 10);
    lay->addLayout(top);
    lay->addWidget(Label_Guide);
    lay->addLayout(row);

    connect(Button_Kensaku, &QPushButton::clicked, this, &TY_Denpyo_GetForm::Kensaku_ButtonClick);
    PlaceAtMainWindowCorner(this);
}

TY_Denpyo_GetForm::~TY_Denpyo_GetForm() {
    if (Y_Denpyo_GetForm == this) Y_Denpyo_GetForm = nullptr;
}

void TY_Denpyo_GetForm::Execute(const QString& pGamen, const QString& pSyurui, int& pID, QString& pY, QString& pM,
                                DateTime& pDate) {
    Prepare(pGamen, pSyurui);
    exec();  // freed once back in the event loop
    pID = gResult.id;
    pY = gResult.y;
    pM = gResult.m;
    pDate = gResult.date;
}

void TY_Denpyo_GetForm::Prepare(const QString& pGamen, const QString& pSyurui) {
    gResult = {};
    gGamen = pGamen;
    gSyurui = pSyurui;
    gFirst = true;
    ApplyCaptions();
}

std::optional<TDenpyoGetResult> DenpyoLookup(QWidget* owner, const QString& pGamen) {
    TDenpyoGetResult r;
    Y_Denpyo_GetForm = new TY_Denpyo_GetForm(owner);
    Y_Denpyo_GetForm->Execute(pGamen, QStringLiteral("sgy"), r.id, r.y, r.m, r.date);
    if (r.id <= 0) return std::nullopt;
    return r;
}

int TY_Denpyo_GetForm::FoundID() const { return gResult.id; }

namespace {
struct Caption {
    const char* syurui;
    const char* caption;
    const char* title;
    const char* symbol;
    const char* guide;
};
const Caption kCaptions[] = {
    {"uri", "売上伝票", "売上伝票検索", "U", "売上伝票コードを入力してください。"},
    {"mei", "支払伝票", "支払伝票検索", "S", "支払伝票コードを入力してください。"},
    {"sgy", "作業伝票", "作業伝票検索", "W", "作業伝票コードを入力してください。"},
};
}  // namespace

void TY_Denpyo_GetForm::ApplyCaptions() {
    for (const Caption& c : kCaptions) {
        if (gSyurui != QLatin1String(c.syurui)) continue;
        setWindowTitle(QString::fromUtf8(c.caption));
        Label_Title->setText(QString::fromUtf8(c.title));
        Label_Symbol->setText(QString::fromUtf8(c.symbol));
        Label_Guide->setText(QString::fromUtf8(c.guide));
    }
    // Wide enough for the frame to show the title whole.
    setMinimumWidth(TitleBarWidth(this));
}

void TY_Denpyo_GetForm::FormActivate() {
    ApplyCaptions();
    Edit1->clear();
    Edit1->setFocus();
}

void TY_Denpyo_GetForm::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (gFirst) {
        gFirst = false;
        FormActivate();
    }
}

void TY_Denpyo_GetForm::Kensaku_ButtonClick() {
    TDenpyoGetResult r;
    try {
        r = DenpyoSearch(gGamen, SafeStrToInt(Edit1->text().trimmed(), 0));
    } catch (const std::exception&) {
        ShowMsgBox(kMsgGeneralError);
        return;
    }
    if (r.id > 0) {
        gResult = r;
        accept();
        return;
    }
    ShowMsgBox(kDenpyoNotFoundMsg);
    Edit1->setFocus();
}

}  // namespace dovra
