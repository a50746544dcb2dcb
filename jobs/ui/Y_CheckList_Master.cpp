#include "jobs/ui/Y_CheckList_Master.h"

#include "core/MessageTexts.h"
#include "core/Messages.h"
#include "core/UBRA_DataControl.h"
#include "core/ui/ScreenFit.h"
#include "jobs/dtMaster_Kouji.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>

namespace dovra {

TY_CheckList_MasterForm::TY_CheckList_MasterForm(QWidget* owner) : TDialogBase(owner) {
    setObjectName("Y_CheckList_MasterForm");
    setWindowTitle(QStringLiteral("リストの選択"));
    auto* v = new QVBoxLayout(this);
    Label_Title = new QLabel(this);
    Label_Title->setObjectName("Label_Title");
    Label1 = new QLabel(this);
    Label1->setObjectName("Label1");
    CheckListBox1 = new QListWidget(this);
    CheckListBox1->setObjectName("CheckListBox1");
    SpeedButton1 = new QPushButton(QStringLiteral("取込"), this);
    SpeedButton1->setObjectName("SpeedButton1");
    v->addWidget(Label_Title);
    v->addWidget(Label1);
    v->addWidget(CheckListBox1, 1);
    v->addWidget(SpeedButton1);
    connect(SpeedButton1, &QPushButton::clicked, this, [this] {
        QStringList picked;
        for (int i = 0; i < CheckListBox1->count(); ++i)
            if (CheckListBox1->item(i)->checkState() == Qt::Checked) picked << CheckListBox1->item(i)->text();
        Result = picked.join(QStringLiteral("　"));
        accept();
    });
    resize(360, 420);
    PlaceAtMainWindowCorner(this);
}

QString TY_CheckList_MasterForm::ListGet(int pSyori, int pID, const QString& pName) {
    Result.clear();
    syori_ = pSyori;
    id_ = pID;
    name_ = pName;
    exec();
    const QString r = Result;
    deleteLater();
    return r;
}

void TY_CheckList_MasterForm::Fill() {
    if (syori_ != 1) return;
    CheckListBox1->clear();
    Label_Title->setText(QStringLiteral("提出書類"));
    Label1->setText(name_);
    QStringList names;
    try {
        names = KoujiDocNames(id_);
    } catch (const std::exception&) {
        ShowMsgBox(kMsgGeneralError);
    }
    for (const QString& n : names) {
        auto* it = new QListWidgetItem(n, CheckListBox1);
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        it->setCheckState(Qt::Unchecked);
    }
}

void TY_CheckList_MasterForm::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (!first_) return;
    first_ = false;
    Fill();
}

}  // namespace dovra
