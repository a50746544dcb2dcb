// Not a test: grabs the job list, each page of the job form and the lists
// opened from the job list to PNG files in $DOVRA_SHOT_DIR (default /tmp),
// for looking at them. Run with --gtest_also_run_disabled_tests.
#include "core/DB_TABLE_UPDATE.h"
#include "core/Messages.h"
#include "jobs/ui/FRM_WK_Book_KoujiMainFrame.h"
#include "jobs/ui/Master_Kouji_Input.h"
#include "jobs/ui/Master_Kouji_Jitsuseki.h"
#include "jobs/ui/Master_Kouji_Keireki.h"
#include "jobs/ui/Master_Kouji_Mitumori_Kensaku.h"
#include "ledgers/ui/LedgerPages.h"
#include "tests/support/DataRootFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QThread>
#include <QToolButton>

#include <gtest/gtest.h>

namespace dovra::test {
namespace {

class KoujiScreens : public DataRootFixture {};

QString Dir() {
    const QByteArray d = qgetenv("DOVRA_SHOT_DIR");
    return d.isEmpty() ? QStringLiteral("/tmp") : QString::fromLocal8Bit(d);
}

void Shot(QWidget* w, const QString& name) {
    QApplication::processEvents();
    w->grab().save(Dir() + "/kouji-" + name + ".png");
}

TEST_F(KoujiScreens, DISABLED_Grab) {
    RecordingMessages quiet;
    for (DBUpdateStep s : kDBUpdateSteps) DBUpdateRun(s);
    Exec("insert into MASTER_CUST(CM_ID, CM_CODE, CM_NAME, CM_KANA) values (1, '1', '山田工務店', 'ﾔﾏﾀﾞ')");
    const char* subs[] = {"元請", "下請", "元請", "応援"};
    for (int i = 1; i <= 40; ++i) {
        Exec(QStringLiteral("insert into MASTER_KOUJI(KM_ID, KM_CODE, KM_CMID, KM_NAME, KM_KANA, KM_KEIZOKU_IKBN, KM_TEL,"
                            " KM_TANTOSYA_NAME, KM_TANTOSYA_MAIL, KM_ORDER_NAME, KM_MOTOUKE_NAME, KM_SEKOUSYA_NAME,"
                            " KM_H_NAME, KM_H_ORDER_NAME, KM_H_SUB_SKBN, KM_H_KENCHIKU, KM_H_ZEI_SKBN, KM_KANMIN_SKBN,"
                            " KM_H_SUM_KEIYAKU_KINGAKU, KM_H_KANSEI_YM, KM_H_CHAKOU_YM, KM_JUTAKU_YMD, KM_H_GIJYUTSUSHA_SKBN,"
                            " KM_H_GIJYUTSUSHA_NAME, KM_H_KEN_GENBA, KM_H_SHI_GENBA, KM_H_SCALE)"
                            " values (%1, '%1', 1, '駅前ビル改修工事 第%1期', 'ｴｷﾏｴ%1', 1, '03-1234-%1', '田中', 'tanaka%1@example.jp',"
                            " '東西商事', '大和建設', '山田工務店', '駅前ビル改修 %1', '東西商事', '%2', '建築一式', '税抜', '民間',"
                            " %3, '%4', '202301', '2023-01-15', '主任技術者', '鈴木一郎', '東京都', '千代田区', 'RC造 3階')")
                 .arg(i)
                 .arg(QString::fromUtf8(subs[i % 4]))
                 .arg(int64_t(i) * 1250000)
                 .arg(i % 5 == 0 ? QString() : QStringLiteral("2025%1").arg(1 + i % 12, 2, 10, QChar('0'))));
    }
    Exec("insert into LIST(LIST_ID, LIST_ITEM_ID, LIST_ITEM_NAME) values (5, 1, '建築一式')");
    Exec("insert into LIST(LIST_ID, LIST_ITEM_ID, LIST_ITEM_NAME) values (1, 1, '施工計画書')");
    Exec("insert into LIST(LIST_ID, LIST_ITEM_ID, LIST_ITEM_NAME) values (1, 2, '工程表')");
    Exec("insert into MASTER_KOUJI_MITUMORI(KMM_KMID, KMM_ID, KMM_TEISYUTU_YMD, KMM_GAIBUTANTO, KMM_SHANAITANTO_SMID,"
         " KMM_GOUKEI_KINGAKU, KMM_ZEI_KINGAKU, KMM_MITUMORI_KINGAKU, KMM_NAIYO, KMM_FILE_PATH)"
         " values (3, 1, '2024-05-01', '鈴木', 0, 1000000, 100000, 1100000, '外壁改修一式', 'C:\\見積\\a.xlsx')");

    TFRM_WK_Book_KoujiMainFrame frame;
    frame.resize(1200, 600);
    frame.FormFieldClear("D");
    frame.show();
    frame.SpeedButton_ALL->click();
    Shot(&frame, "list");
    frame.SpeedButtonKoujiDaichou->click();
    for (int i = 0; i < 20; ++i) {
        QApplication::processEvents();
        QThread::msleep(15);
    }
    frame.SStringGrid->SetObjects(kKmColTick, 2, 0);
    Shot(&frame, "list-print-panel");
    frame.Wkcancel_BitBtn->click();

    auto* form = new TMaster_Kouji_InputForm;
    form->Prepare("U", 3, 1, 0);
    form->show();
    const char* subNames[] = {"basic", "details", "amounts", "documents", "persons"};
    for (int s = 0; s < 5; ++s) {
        form->ShowSubPage(s);
        Shot(form, QStringLiteral("form-%1").arg(subNames[s]));
    }
    form->SpeedButton9->click();
    Shot(form, "form-estimate");
    Exec("insert into MASTER_GOODS_GROUP (GMG_ID, GMG_CODE, GMG_NAME, GMG_SORT) values (1, '1', '仮設', 1)");
    Exec("insert into MASTER_GOODS (GM_ID, GM_CODE, GM_NAME, GM_BUNRUI_IKBN, GM_GMGID, GM_TANKA) values "
         "(1, '101', '足場組立', 2, 1, 1200)");
    Exec("insert into MASTER_GOODS (GM_ID, GM_CODE, GM_NAME, GM_BUNRUI_IKBN, GM_GMGID, GM_TANKA) values "
         "(2, '102', '養生シート', 1, 1, 350)");
    Exec("insert into MASTER_KOUJI_TANKA (KMT_KMID, KMT_GMID, KMT_TANKA) values (3, 1, 1100)");
    for (int i = 0; i < 6; ++i)
        Exec(QStringLiteral("insert into SEIKYU (SEI_ID, SEI_CMID, SEI_KMID, SEI_SEIKYUYM, SEI_SEIKYU_YMD, "
                            "SEI_SEIKYU_KINGAKU, SEI_URIAGE_KINGAKU_GOUKEI, SEI_NYUKIN_YMD, SEI_NYUKIN_KINGAKU) values "
                            "(%1, 1, 3, '2024%2', '2024-%2-25', 550000, 500000, %3, %4)")
                 .arg(i + 1)
                 .arg(i + 4, 2, 10, QChar('0'))
                 .arg(i < 5 ? QStringLiteral("'2024-%1-28'").arg(i + 5, 2, 10, QChar('0')) : QStringLiteral("null"))
                 .arg(i < 5 ? 550000 : 0));
    form->SpeedButton2->click();
    form->TankaPage->KensakuAdd_Btn->click();
    Shot(form, "form-prices");
    form->SpeedButton3->click();
    Shot(form, "form-sales");
    form->SpeedButton16->click();
    Shot(form, "form-invoices");
    form->Cancel_SpeedButton->setVisible(false);
    form->close();
    QApplication::processEvents();

    auto* newForm = new TMaster_Kouji_InputForm;
    newForm->Prepare("I", 0, 1, 0);
    newForm->show();
    Shot(newForm, "form-new");
    newForm->Cancel_SpeedButton->setVisible(false);
    newForm->close();
    QApplication::processEvents();

    TMaster_Kouji_KeirekiForm keireki;
    keireki.show();
    for (QCheckBox* c : keireki.CheckBox) c->setChecked(false);
    keireki.Reload();
    Shot(&keireki, "keireki");
    TMaster_Kouji_JitsusekiForm jitsu;
    jitsu.show();
    Shot(&jitsu, "jitsuseki");
    TMaster_Kouji_Mitumori_KensakuForm mit;
    mit.show();
    mit.KensakuAdd_Btn->click();  // the date panel with its pickers
    Shot(&mit, "mitumori");
}

}  // namespace
}  // namespace dovra::test
