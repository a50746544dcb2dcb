#include "core/ui/Y_MemoEditor.h"

#include "core/ui/VTFuncUI.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QVBoxLayout>

namespace dovra {

TY_MemoEditorForm* Y_MemoEditorForm = nullptr;
TMemoEditorCall MemoEditorCall;

int TMemoLimitEdit::CountedLength(const QString& plain) { return int(plain.length() + plain.count(QLatin1Char('\n'))); }

void TMemoLimitEdit::insertFromMimeData(const QMimeData* source) {
    if (maxLength_ <= 0 || !source || !source->hasText()) return QPlainTextEdit::insertFromMimeData(source);
    QString text = source->text();
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const int selected = CountedLength(textCursor().selectedText().replace(QChar::ParagraphSeparator, '\n'));
    int room = maxLength_ - (CountedLength(toPlainText()) - selected);
    QString fits;
    for (const QChar c : text) {
        const int need = c == QLatin1Char('\n') ? 2 : 1;
        if (need > room) break;
        fits += c;
        room -= need;
    }
    // A surrogate pair is never cut in half.
    if (!fits.isEmpty() && fits.back().isHighSurrogate()) fits.chop(1);
    if (!fits.isEmpty() || selected > 0) textCursor().insertText(fits);
}

TY_MemoEditorForm::TY_MemoEditorForm(QWidget* owner) : TDialogBase(owner) {
    setObjectName("Y_MemoEditorForm");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFixedSize(550, 203);

    Label1 = new QLabel(this);
    Label1->setObjectName("Label1");
    Memo1 = new TMemoLimitEdit(this);
    Memo1->setObjectName("Memo1");
    Memo1->setTabChangesFocus(true);
    ImeHiragana(Memo1, true);
    Memo1->installEventFilter(this);
    Button1 = new QPushButton(QStringLiteral("設定"), this);
    Button1->setObjectName("Button1");
    Button1->setAutoDefault(false);

    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(8, 6, 8, 8);
    v->addWidget(Label1);
    v->addWidget(Memo1, 1);
    auto* h = new QHBoxLayout;
    h->addStretch(1);
    h->addWidget(Button1);
    v->addLayout(h);

    connect(Memo1, &QPlainTextEdit::textChanged, this, &TY_MemoEditorForm::MemoChanged);
    connect(Button1, &QPushButton::clicked, this, [this] {
        MemoEditorCall.Confirmed = true;
        close();
    });
}

TY_MemoEditorForm::~TY_MemoEditorForm() {
    if (Y_MemoEditorForm == this) Y_MemoEditorForm = nullptr;
}

void TY_MemoEditorForm::Get(const QString& pTitle, const QString& pStr, int pMaxLen, int pMaxLine, QString& pRet) {
    MemoEditorCall = {};
    MemoEditorCall.Title = pTitle;
    MemoEditorCall.Str = pStr;
    MemoEditorCall.MaxLen = pMaxLen;
    MemoEditorCall.MaxLine = pMaxLine;
    MemoEditorCall.Confirmed = false;
    // Centred on the screen.
    CentreOnScreen(this, size(), screen());
    exec();
    pRet = MemoEditorCall.Ret;
}

QString TY_MemoEditorForm::MemoText() const {
    return StoredMemoText(Memo1);
}

void TY_MemoEditorForm::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    setWindowTitle(MemoEditorCall.Title);
    reverting_ = true;
    QString text = MemoEditorCall.Str;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    Memo1->setPlainText(text);
    reverting_ = false;
    Memo1->setMaxLength(MemoEditorCall.MaxLen);
    Memo1->document()->clearUndoRedoStacks();
    lastGood_ = Memo1->toPlainText();
    lastCursor_ = Memo1->textCursor().position();
    Label1->setText(QStringLiteral("（ 最大") + QString::number(MemoEditorCall.MaxLen) + QStringLiteral(" 字 ／ 最大") +
                    QString::number(MemoEditorCall.MaxLine) + QStringLiteral(" 行 の範囲で入力してください。）"));
    Memo1->setFocus();
}

void TY_MemoEditorForm::MemoChanged() {
    if (reverting_) return;
    const QString now = Memo1->toPlainText();
    const int lines = Memo1->document()->blockCount();
    const int len = TMemoLimitEdit::CountedLength(now);
    const int maxLen = MemoEditorCall.MaxLen;
    // Over the line limit, or grown beyond the character limit (a text handed
    // in that is already too long may still shrink).
    const bool tooManyLines = lines > MemoEditorCall.MaxLine;
    const bool tooLong = maxLen > 0 && len > maxLen && len > TMemoLimitEdit::CountedLength(lastGood_);
    if (tooManyLines || tooLong) {
        reverting_ = true;
        Memo1->setPlainText(lastGood_);
        QTextCursor c = Memo1->textCursor();
        c.setPosition(std::min(lastCursor_, int(lastGood_.length())));
        Memo1->setTextCursor(c);
        reverting_ = false;
    } else {
        lastGood_ = now;
    }
    lastCursor_ = Memo1->textCursor().position();
    Memo1->document()->clearUndoRedoStacks();
}

bool TY_MemoEditorForm::eventFilter(QObject* o, QEvent* e) {
    if (o == Memo1) {
        if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) &&
                Memo1->textCursor().blockNumber() + 1 == MemoEditorCall.MaxLine) {
                // Enter on the last allowed line: back to the start of the text.
                QTextCursor c = Memo1->textCursor();
                c.movePosition(QTextCursor::Start);
                Memo1->setTextCursor(c);
                Memo1->verticalScrollBar()->setValue(0);
                lastCursor_ = 0;
                return true;
            }
        } else if (e->type() == QEvent::KeyRelease || e->type() == QEvent::MouseButtonRelease) {
            lastCursor_ = Memo1->textCursor().position();
        }
    }
    return QDialog::eventFilter(o, e);
}

void TY_MemoEditorForm::done(int r) {
    MemoEditorCall.Ret = MemoEditorCall.Confirmed ? MemoText() : MemoEditorCall.Str;
    QDialog::done(r);
}

QString EditMemo(const QString& title, const QString& text, int maxLen, int maxLine, QWidget* owner) {
    Y_MemoEditorForm = new TY_MemoEditorForm(owner);
    QString ret;
    Y_MemoEditorForm->Get(title, text, maxLen, maxLine, ret);
    return ret;
}

}  // namespace dovra
