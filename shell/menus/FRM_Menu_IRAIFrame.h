// Menu frame of the work requests (the 作業依頼 tab).
#pragma once

#include "core/ui/MenuButtonPanel.h"

class QLabel;
class QLineEdit;
class QProgressBar;
class QToolButton;

namespace dovra {

template <class F>
struct MenuTable;

class TFRM_Menu_IRAIFrame : public TMenuFrame {
    Q_OBJECT
public:
    explicit TFRM_Menu_IRAIFrame(QWidget* owner = nullptr);

    TMenuButtonPanel* plButton_SS_SagyoIrai;
    QToolButton* SpeedButton_SS_SagyoIrai;
    // Mail-run controls, hidden from creation.
    QLabel *MailMSG_Label, *SendCountLabel;
    QProgressBar* MailProgressBar;
    QToolButton* Cancel_SpeedButton;
    QLineEdit* CancelEdit;

public slots:
    void SpeedButton_SS_SagyoIraiClick();
    void Cancel_SpeedButtonClick();

private:
    static const MenuTable<TFRM_Menu_IRAIFrame>& Table();
};

}  // namespace dovra
