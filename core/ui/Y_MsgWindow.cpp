#include "core/ui/Y_MsgWindow.h"

#include "core/Messages.h"
#include "core/ui/VTFuncUI.h"
#include "platform/ui/Colors.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QTimer>

namespace dovra {

TY_MsgWindowForm* Y_MsgWindowForm = nullptr;
QString MsgWindowMessage;

namespace {
const QColor kFrameColour = BgrColor(0xEAB062);
const QColor kFaceColour = BgrColor(0xF4EDD9);
}  // namespace

TY_MsgWindowForm::TY_MsgWindowForm(QWidget* owner)
    : TDialogBase(owner) {
    setObjectName("Y_MsgWindowForm");
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(283, 107);

    Label_Logo = new QLabel(this);
    Label_Logo->setObjectName("Label_Logo");
    Label_Logo->setGeometry(4, 2, 60, 14);

    Panel1 = new QLabel(this);
    Panel1->setObjectName("Panel1");
    Panel1->setGeometry(12, 8, 262, 89);
    Panel1->setAlignment(Qt::AlignCenter);
    Panel1->setWordWrap(true);
    QFont f(MapFontFamily(QStringLiteral("メイリオ")));
    f.setPixelSize(16);
    Panel1->setFont(f);
    QPalette p = Panel1->palette();
    p.setColor(QPalette::Window, kFaceColour);
    p.setColor(QPalette::WindowText, Qt::black);
    Panel1->setPalette(p);
    Panel1->setAutoFillBackground(false);

    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setSingleShot(true);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &TY_MsgWindowForm::Timer1Timer);
}

TY_MsgWindowForm::~TY_MsgWindowForm() {
    if (Y_MsgWindowForm == this) Y_MsgWindowForm = nullptr;
}

void TY_MsgWindowForm::Main(const QString& PMessage) {
    MsgWindowMessage = PMessage;
    exec();  // freed once back in the event loop
}

void TY_MsgWindowForm::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    CentreOnScreen(this, size(), screen());
    Label_Logo->clear();
    Panel1->setText(MsgWindowMessage);
    Panel1->repaint();
    Timer1->start();
}

void TY_MsgWindowForm::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), kFrameColour);
    p.setPen(QPen(kFrameColour, 3));
    p.setBrush(kFaceColour);
    p.drawRoundedRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5), 12, 12);
}

void TY_MsgWindowForm::Timer1Timer() {
    Timer1->stop();
    TY_MsgWindowForm* w = Y_MsgWindowForm ? Y_MsgWindowForm : this;
    w->close();
}

void ShowSelfClosingMessage(const QString& text, QWidget* parent) {
    if (!qApp) return;  // no widgets without an application
    auto* w = new TY_MsgWindowForm(parent);
    Y_MsgWindowForm = w;
    w->Main(text);
}

namespace {

class SelfClosingNotices : public MessageHandler {
public:
    MessageHandler* inner = nullptr;  // nullptr: the default handler
    void message(const QString& text, const QString& caption) override {
        if (inner) inner->message(text, caption);
        else WithDefault([&] { Messages().message(text, caption); });
    }
    bool question(const QString& text, const QString& caption, bool defaultNo) override {
        if (inner) return inner->question(text, caption, defaultNo);
        bool r = false;
        WithDefault([&] { r = Messages().question(text, caption, defaultNo); });
        return r;
    }
    void notice(const QString& text) override {
        if (qApp) ShowSelfClosingMessage(text, MessageOwner());
        else if (inner) inner->notice(text);
        else WithDefault([&] { Messages().notice(text); });
    }

private:
    template <class F>
    void WithDefault(F f) {
        MessageHandler* me = SetMessageHandler(nullptr);
        f();
        SetMessageHandler(me);
    }
};

SelfClosingNotices g_notices;

}  // namespace

void InstallSelfClosingNotices() {
    if (&Messages() == &g_notices) return;
    MessageHandler* prev = SetMessageHandler(&g_notices);
    g_notices.inner = prev;
}

}  // namespace dovra
