// The slip lookup by work-slip code: the user types a work slip's number and
// the dialog finds the invoice, payment notice, payment group or work slip
// that belongs to it (core/DenpyoGet.h).
#pragma once

#include "core/DenpyoGet.h"
#include "core/ui/TDialogBase.h"

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace dovra {

class DateTime;

class TY_Denpyo_GetForm : public TDialogBase {
    Q_OBJECT
public:
    explicit TY_Denpyo_GetForm(QWidget* owner = nullptr);
    ~TY_Denpyo_GetForm() override;

    // pGamen: "seikyu", "shiharai", "shiharai_kouji" or "sagyo"; pSyurui the
    // captions ("uri", "mei", "sgy"). Shows the dialog modally; pID is 0 when
    // it was closed without a find, and pY, pM, pDate mean something only
    // with pID > 0. Frees itself when closed.
    void Execute(const QString& pGamen, const QString& pSyurui, int& pID, QString& pY, QString& pM, DateTime& pDate);

    QLabel* Label_Title = nullptr;
    QLabel* Label_Symbol = nullptr;
    QLabel* Label_Guide = nullptr;
    QLineEdit* Edit1 = nullptr;
    QPushButton* Button_Kensaku = nullptr;  // 検索

    // Keeps the search and caption kinds and clears the result (Execute does
    // this before it shows the dialog).
    void Prepare(const QString& pGamen, const QString& pSyurui);
    // The ID found by the last "検索" (0: none).
    int FoundID() const;
    // Prepares the captions by pSyurui (done when first shown).
    void FormActivate();
    // "検索": closes the dialog on a find, else says so and stays open.
    void Kensaku_ButtonClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    // The captions of the kind, and a width that shows the title whole.
    void ApplyCaptions();
};

extern TY_Denpyo_GetForm* Y_Denpyo_GetForm;

inline const QString kDenpyoNotFoundMsg = QStringLiteral("入力したコードは見つかりませんでした。");
// The caption of the lists' button that opens the lookup.
inline const QString kDenpyoLookupCaption = QStringLiteral("作業伝票からの検索");

// The lookup as the lists offer it: the dialog, owned by `owner`, asks for a
// work slip's number with the work-slip captions and searches `pGamen`.
// What was found, or nothing when the dialog was closed without a find.
std::optional<TDenpyoGetResult> DenpyoLookup(QWidget* owner, const QString& pGamen);

}  // namespace dovra
