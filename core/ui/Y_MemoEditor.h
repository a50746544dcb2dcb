// The memo editor: one multi-line text within a limit of characters and of
// lines, for grid cells whose text is longer than the cell shows.
//
//   Y_MemoEditorForm = new TY_MemoEditorForm(this);
//   QString text;
//   Y_MemoEditorForm->Get(QStringLiteral("備考"), cellText, 200, 5, text);
//
// Line breaks count as two characters (CR-LF), and the text handed back uses
// CR-LF between lines; a text handed in may use CR-LF or LF.
#pragma once

#include "core/ui/TDialogBase.h"
#include <QPlainTextEdit>
#include <QString>

class QLabel;
class QPushButton;

namespace dovra {

// The memo of the editor: refuses input beyond `maxLength` characters
// (line breaks counted as two; a paste is cut to what still fits).
class TMemoLimitEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TMemoLimitEdit(QWidget* parent = nullptr) : QPlainTextEdit(parent) {}
    void setMaxLength(int n) { maxLength_ = n; }
    int maxLength() const { return maxLength_; }
    // The length as the limit counts it.
    static int CountedLength(const QString& plain);

protected:
    void insertFromMimeData(const QMimeData* source) override;

private:
    int maxLength_ = 0;  // 0: no limit
};

class TY_MemoEditorForm : public TDialogBase {
    Q_OBJECT
public:
    explicit TY_MemoEditorForm(QWidget* owner = nullptr);
    ~TY_MemoEditorForm() override;

    // Shows pStr under the caption pTitle within pMaxLen characters and
    // pMaxLine lines, modally; pRet is the edited text when "設定" confirmed
    // it, else pStr as handed in. The dialog frees itself when it closes.
    void Get(const QString& pTitle, const QString& pStr, int pMaxLen, int pMaxLine, QString& pRet);

    QLabel* Label1 = nullptr;  // the guide
    TMemoLimitEdit* Memo1 = nullptr;
    QPushButton* Button1 = nullptr;  // "設定"

    // The memo's text with CR-LF line breaks.
    QString MemoText() const;

protected:
    void showEvent(QShowEvent* e) override;
    // Every way of closing ends here: the result is fixed.
    void done(int r) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void MemoChanged();

    QString lastGood_;    // the memo's text after the last accepted change
    int lastCursor_ = 0;  // and the caret there
    bool reverting_ = false;
};

extern TY_MemoEditorForm* Y_MemoEditorForm;

// The values of the current call: title, text handed in, the two limits, the
// result and whether "設定" confirmed it.
struct TMemoEditorCall {
    QString Title, Str, Ret;
    int MaxLen = 0, MaxLine = 0;
    bool Confirmed = false;
};
extern TMemoEditorCall MemoEditorCall;

// Creates the dialog (owned by `owner`) into Y_MemoEditorForm and runs Get.
QString EditMemo(const QString& title, const QString& text, int maxLen, int maxLine, QWidget* owner = nullptr);

}  // namespace dovra
