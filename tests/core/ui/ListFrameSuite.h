// The behaviours of the list base (core/ui/TListFrame) and of the ledger
// commands (ledgers/ui/TLedgerListFrame), tested once for every list. A list
// instantiates the suites with a traits type:
//
//   struct GoodsListTraits {
//       using Frame = TFRM_WK_Book_GoodsMainFrame;
//       static constexpr const char* kTable = "MASTER_GOODS";
//       static constexpr const char* kKey = "GM_ID";
//       static void InsertRows(int n);  // rows 1..n, code = ID, all listed by LoadAll()
//       static void InsertRow(int id);  // one more row of that ID, listed by LoadAll()
//       using Form = TMaster_Goods_InputForm;  // the entry form the list opens
//       static int ShownRow(const Form* f);     // the ID of the row the form shows (0: none)
//       // optional: static constexpr bool kUpgraded = true;  (start on the upgraded schema)
//       // optional: static void SetUpDatabase();             (rows every test needs)
//   };
//   INSTANTIATE_TYPED_TEST_SUITE_P(Goods, ListFrameSuite, GoodsListTraits);
//   INSTANTIATE_TYPED_TEST_SUITE_P(Goods, LedgerCommandSuite, GoodsListTraits);
#pragma once

#include "core/MessageTexts.h"
#include "core/Messages.h"
#include "core/UBRA_DataControl.h"
#include "core/X_HAITA_Hanyo.h"
#include "ledgers/ui/TLedgerListFrame.h"
#include "tests/support/DataRootFixture.h"
#include "tests/support/ModalHelpers.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace dovra::test {

template <class T>
class ListFrameSuite : public DataRootFixture {
protected:
    using Frame = typename T::Frame;
    void SetUp() override {
        // A ledger whose columns come with a schema upgrade starts on the
        // upgraded database (kUpgraded) or brings the database up first.
        if constexpr (requires { T::kUpgraded; }) {
            if (T::kUpgraded) SetUpUpgraded();
            else DataRootFixture::SetUp();
        } else {
            DataRootFixture::SetUp();
        }
        if constexpr (requires { T::SetUpDatabase(); }) T::SetUpDatabase();
    }
    void TearDown() override {
        f_.reset();
        TListFrame::SetSaveDialogHook({});
        DataRootFixture::TearDown();
    }
    // A frame in `mode`, shown at a fixed size, every row loaded.
    Frame* Open(const QString& mode = QStringLiteral("D")) {
        f_ = std::make_unique<Frame>();
        f_->resize(900, 420);
        f_->FormFieldClear(mode);
        f_->show();
        f_->LoadAll();
        QApplication::processEvents();
        return f_.get();
    }
    TStringGrid* grid() const { return f_->SStringGrid; }
    int RowOfId(int id) const {
        for (int r = 1; r < grid()->RowCount(); ++r)
            if (grid()->Cells(0, r) == QString::number(id)) return r;
        return -1;
    }
    // Whether the grid shows the row (some visible cell of it in the viewport).
    bool RowSeen(int row) const {
        for (int c = 0; c < grid()->ColCount(); ++c) {
            if (grid()->ColWidths(c) == 0) continue;
            const QRect r = grid()->visualRect(grid()->model()->index(row - grid()->FixedRows(), c));
            return r.isValid() && grid()->viewport()->rect().intersects(r);
        }
        return false;
    }
    // The first shown column.
    int FirstShownCol() const {
        int col = 0;
        while (col < grid()->ColCount() && grid()->ColWidths(col) <= 0) ++col;
        return col;
    }
    // The colour of a row: its first shown cell's background, near its top left.
    QColor RowLook(int row) const {
        const QImage img = grid()->viewport()->grab().toImage();
        const QRect r = grid()->CellRect(FirstShownCol(), row);
        return img.pixelColor(r.left() + 2, r.top() + 2);
    }
    static QString FocusName() {
        const QWidget* w = QApplication::focusWidget();
        return w ? w->objectName() : QStringLiteral("(none)");
    }
    RecordingMessages msgs_;
    std::unique_ptr<Frame> f_;
};

TYPED_TEST_SUITE_P(ListFrameSuite);

// The list opens with the focus in its search line, in the search box shown
// (a list searching by category shows its category choice there).
TYPED_TEST_P(ListFrameSuite, OpensWithTheFocusInTheShownSearchBox) {
    TypeParam::InsertRows(3);
    auto* f = this->Open();
    f->activateWindow();
    QApplication::processEvents();
    QWidget* w = QApplication::focusWidget();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(f->template findChild<QFrame*>(QStringLiteral("Panel_Kensaku"))->isAncestorOf(w))
        << w->objectName().toStdString();
    EXPECT_TRUE(w->isVisible()) << w->objectName().toStdString();
}

// A list is one stop of the tab order: Tab and Shift+Tab leave it (Tab for
// the line under it), whatever its current row.
TYPED_TEST_P(ListFrameSuite, TabLeavesTheList) {
    TypeParam::InsertRows(3);
    auto* f = this->Open();
    f->activateWindow();
    for (Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab}) {
        this->grid()->setFocus();
        this->grid()->SetRow(2);
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), this->grid());
        QTest::keyClick(this->grid(), key);
        EXPECT_NE(QApplication::focusWidget(), this->grid()) << int(key);
        EXPECT_NE(QApplication::focusWidget(), f->Edit_GridItem) << int(key);  // shows no focus
        EXPECT_EQ(this->grid()->Row(), 2);
    }
}

// The focused list lights its current row. A reload draws the list as not
// focused; a click on a row, or an arrow key, of the list that kept the
// focus lights the row again.
TYPED_TEST_P(ListFrameSuite, ClickOrArrowInTheFocusedListLightsTheRow) {
    TypeParam::InsertRows(4);
    auto* f = this->Open();
    f->activateWindow();
    this->grid()->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), this->grid());
    const QColor lit(255, 206, 157);
    f->DataReadSet(2, QString());  // a reload, the focus kept
    ASSERT_TRUE(f->HasData);
    EXPECT_NE(this->RowLook(1), lit);
    QTest::mouseClick(this->grid()->viewport(), Qt::LeftButton, {},
                      this->grid()->CellRect(this->FirstShownCol(), 2).center());
    EXPECT_EQ(this->grid()->Row(), 2);
    EXPECT_EQ(this->RowLook(2), lit);
    EXPECT_NE(this->RowLook(1), lit);
    f->DataReadSet(2, QString());
    EXPECT_NE(this->RowLook(1), lit);
    QTest::keyClick(this->grid(), Qt::Key_Down);
    EXPECT_EQ(this->grid()->Row(), 2);
    EXPECT_EQ(this->RowLook(2), lit);
}

TYPED_TEST_P(ListFrameSuite, EmptyListShowsTheNoDataRow) {
    auto* f = this->Open();
    EXPECT_FALSE(f->HasData);
    EXPECT_EQ(this->grid()->RowCount(), 2);
    EXPECT_EQ(this->grid()->Cells(f->options().noDataCol, 1), QStringLiteral("データはありません"));
    EXPECT_EQ(f->CurrentID(), 0);
}

TYPED_TEST_P(ListFrameSuite, ColumnsFollowTheDeclarationPerMode) {
    for (const char* mode : {"D", "K"}) {
        SCOPED_TRACE(mode);
        auto* f = this->Open(QString::fromLatin1(mode));
        const auto& cols = f->options().columns;
        ASSERT_EQ(this->grid()->ColCount(), int(cols.size()));
        for (int c = 0; c < int(cols.size()); ++c) {
            EXPECT_EQ(this->grid()->Cells(c, 0), QString::fromUtf8(cols[c].title));
            EXPECT_EQ(this->grid()->ColWidths(c), mode[0] == 'K' ? cols[c].widthK : cols[c].widthD);
        }
        const bool picker = mode[0] == 'K';
        EXPECT_EQ(f->Ref_SpeedButton->isVisibleTo(f), picker);
        EXPECT_EQ(f->Delete_SpeedButton->isVisibleTo(f), !picker);
        EXPECT_EQ(f->CSV_SpeedButton->isVisibleTo(f), !picker);
    }
}

TYPED_TEST_P(ListFrameSuite, SelectedRowIsScrolledIntoView) {
    TypeParam::InsertRows(200);
    auto* f = this->Open();
    ASSERT_TRUE(f->HasData);
    const int last = this->grid()->RowCount() - 1;
    const int id = this->grid()->Cells(0, last).toInt();
    ASSERT_FALSE(this->RowSeen(last));
    ASSERT_TRUE(f->SelectRowByID(id));
    QApplication::processEvents();
    EXPECT_EQ(f->CurrentID(), id);
    EXPECT_TRUE(this->RowSeen(last));
}

TYPED_TEST_P(ListFrameSuite, TitleClickSortsTheCodeColumnByNumber) {
    TypeParam::InsertRows(12);
    auto* f = this->Open();
    const int code = ListColumnOf(f->options().columns, SortKind::Code);
    ASSERT_GE(code, 0);
    f->GridTitleClick(code);
    QStringList first;
    for (int r = 1; r <= 3; ++r) first << this->grid()->Cells(code, r);
    EXPECT_EQ(first, (QStringList{"1", "2", "3"}));
    f->GridTitleClick(code);
    EXPECT_EQ(this->grid()->Cells(code, 1), "12");
}

TYPED_TEST_P(ListFrameSuite, CsvWritesTheTitleRowAndEveryListedRow) {
    TypeParam::InsertRows(5);
    auto* f = this->Open();
    const QString path = this->root() + "/list.csv";
    TListFrame::SetSaveDialogHook([&](const QString&) { return path; });
    f->ExportCsv();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    int nonEmpty = 0;
    for (const QByteArray& l : lines)
        if (!l.trimmed().isEmpty()) ++nonEmpty;
    EXPECT_EQ(nonEmpty, this->grid()->RowCount());
    EXPECT_EQ(this->msgs_.notices, QStringList{kMsgCreated});
}

// The mouse over the grid: the hand and the titles' hint over the titles, the
// arrow and the rows' hint over the rows, nothing once it leaves; the column
// under it is the one the width menu works on.
TYPED_TEST_P(ListFrameSuite, MouseOverTheGridSetsCursorHintAndColumn) {
    TypeParam::InsertRows(3);
    auto* f = this->Open();
    QStringList hints;
    f->SetHintSink([&](const QString& t) { hints << t; });
    QHeaderView* h = this->grid()->horizontalHeader();
    int col = 0;
    while (col < this->grid()->ColCount() && this->grid()->ColWidths(col) <= 0) ++col;
    auto move = [](QWidget* part, const QPoint& p) {
        QMouseEvent me(QEvent::MouseMove, QPointF(p), part->mapToGlobal(QPointF(p)), Qt::NoButton, Qt::NoButton,
                       Qt::NoModifier);
        QCoreApplication::sendEvent(part, &me);
    };
    move(h->viewport(), QPoint(h->sectionViewportPosition(col) + h->sectionSize(col) / 2, h->height() / 2));
    EXPECT_EQ(h->viewport()->cursor().shape(), Qt::PointingHandCursor);
    const QString titleHint = f->options().titleHint.isEmpty()
                                  ? QStringLiteral("クリックすると並び替えを行います。　　 右クリックでマウスカーソル位置の列幅を調整します。")
                                  : f->options().titleHint;
    EXPECT_EQ(hints.value(hints.size() - 1), titleHint);
    EXPECT_EQ(f->MouseCol, col);
    EXPECT_EQ(f->MouseRow, 0);
    move(this->grid()->viewport(), this->grid()->CellRect(col, 2).center());
    EXPECT_EQ(this->grid()->viewport()->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(hints.value(hints.size() - 1), f->options().dataHintD);
    EXPECT_EQ(f->MouseRow, 2);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(this->grid()->viewport(), &leave);
    EXPECT_EQ(hints.value(hints.size() - 1), "");
}

REGISTER_TYPED_TEST_SUITE_P(ListFrameSuite, EmptyListShowsTheNoDataRow, ColumnsFollowTheDeclarationPerMode,
                            SelectedRowIsScrolledIntoView, TitleClickSortsTheCodeColumnByNumber,
                            CsvWritesTheTitleRowAndEveryListedRow, MouseOverTheGridSetsCursorHintAndColumn,
                            OpensWithTheFocusInTheShownSearchBox, TabLeavesTheList,
                            ClickOrArrowInTheFocusedListLightsTheRow);

// ---- the ledger commands ----------------------------------------------------------

// The ID in the name a row of the suites is given ("品名12": 12; 0: empty).
inline int IdInName(const QLineEdit* name) {
    QString digits = name->text();
    digits.remove(QRegularExpression(QStringLiteral("\\D")));
    return digits.toInt();
}

template <class T>
class LedgerCommandSuite : public ListFrameSuite<T> {
protected:
    void SetUp() override {
        ListFrameSuite<T>::SetUp();
        MyPCName = "PC-A";
        // The list opens the real entry form (its own exec()); each opening
        // is noted with the form's mode and the row it shows, and the form is
        // closed unchanged.
        forms_ = std::make_unique<AnswerModals>([this](QWidget* w) {
            auto* f = qobject_cast<typename T::Form*>(w);
            if (!f) return;
            const QString mode = EntryModeLetter(f->Mode);
            const int id = T::ShownRow(f);
            opened_ << mode + QString::number(id);
            if (onOpen_) onOpen_(mode, id);
            f->Cancel_SpeedButton->hide();  // no question on the way out
            f->close();
        });
    }
    void TearDown() override {
        forms_.reset();
        ListFrameSuite<T>::TearDown();
    }
    void DeleteRow(int id) {
        this->Exec(QStringLiteral("delete from %1 where %2 = %3").arg(T::kTable, T::kKey).arg(id));
    }
    QStringList opened_;
    std::function<void(const QString&, int)> onOpen_;
    std::unique_ptr<AnswerModals> forms_;
};

TYPED_TEST_SUITE_P(LedgerCommandSuite);

TYPED_TEST_P(LedgerCommandSuite, AddMakesTheSavedRowCurrentAndSeen) {
    TypeParam::InsertRows(200);
    auto* f = this->Open();
    const int newId = 201;
    this->onOpen_ = [&](const QString&, int) {
        TypeParam::InsertRow(newId);
        *f->ledger().lastId = newId;
    };
    f->Insert_SpeedButton->click();
    QApplication::processEvents();
    EXPECT_EQ(this->opened_, QStringList{"I0"});
    EXPECT_EQ(f->CurrentID(), newId);
    EXPECT_TRUE(this->RowSeen(this->RowOfId(newId)));
}

TYPED_TEST_P(LedgerCommandSuite, OpenOfARowDeletedMeanwhileReportsAndReloads) {
    TypeParam::InsertRows(3);
    auto* f = this->Open();
    const int id = f->CurrentID();
    ASSERT_GT(id, 0);
    this->DeleteRow(id);  // another machine
    f->Update_SpeedButton->click();
    EXPECT_TRUE(this->opened_.isEmpty());
    EXPECT_EQ(this->msgs_.messages, QStringList{kMsgDeletedByOther});
    EXPECT_EQ(this->RowOfId(id), -1);
}

TYPED_TEST_P(LedgerCommandSuite, OpenAndCopyPassTheModeAndTheRow) {
    TypeParam::InsertRows(3);
    auto* f = this->Open();
    const int id = f->CurrentID();
    f->Update_SpeedButton->click();
    f->Copy_SpeedButton->click();
    // The copy is a new record filled from the row.
    EXPECT_EQ(this->opened_, (QStringList{"R" + QString::number(id), "I" + QString::number(id)}));
}

TYPED_TEST_P(LedgerCommandSuite, DeleteIsRefusedWhileAnotherMachineEditsTheRow) {
    TypeParam::InsertRows(3);
    auto* f = this->Open();
    const int id = f->CurrentID();
    ASSERT_TRUE(HAITA_Lock(f->ledger().lockProcess, QString::number(id), "PC-B"));
    f->Delete_SpeedButton->click();
    ASSERT_EQ(this->msgs_.questions.size(), 1);
    EXPECT_EQ(this->msgs_.messages, QStringList{HAITA_MsgDelete("PC-B")});
    EXPECT_EQ(this->Scalar(QStringLiteral("select count(*) from %1 where %2 = %3").arg(TypeParam::kTable, TypeParam::kKey).arg(id)),
              "1");
}

TYPED_TEST_P(LedgerCommandSuite, PickerTakesTheRowAndClosesItsDialog) {
    TypeParam::InsertRows(3);
    auto* f = this->Open(QStringLiteral("K"));
    const int id = f->CurrentID();
    *f->ledger().picked = false;
    f->Ref_SpeedButton->click();
    EXPECT_TRUE(*f->ledger().picked);
    EXPECT_TRUE(this->msgs_.all.isEmpty());
    (void)id;
}

// Enter (and keypad Enter) on the current row does what a double click on
// it does: the ledger opens the row, the picker takes it; on the row of an
// empty list nothing happens.
TYPED_TEST_P(LedgerCommandSuite, EnterOpensTheRowInTheLedgerAndTakesItInThePicker) {
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
    } keys[] = {{Qt::Key_Return, Qt::NoModifier}, {Qt::Key_Enter, Qt::KeypadModifier}};
    for (const auto& k : keys) {
        SCOPED_TRACE(int(k.key));
        this->opened_.clear();
        auto* f = this->Open();
        QTest::keyClick(this->grid(), k.key, k.mods);  // データはありません
        f = this->Open(QStringLiteral("K"));
        *f->ledger().picked = false;
        QTest::keyClick(this->grid(), k.key, k.mods);
        EXPECT_FALSE(*f->ledger().picked);
        EXPECT_TRUE(this->opened_.isEmpty());
    }
    TypeParam::InsertRows(3);
    for (const auto& k : keys) {
        SCOPED_TRACE(int(k.key));
        this->opened_.clear();
        auto* f = this->Open();
        this->grid()->SetRow(2);
        const int id = f->CurrentID();
        ASSERT_GT(id, 0);
        QTest::keyClick(this->grid(), k.key, k.mods);
        EXPECT_EQ(this->opened_, QStringList{"R" + QString::number(id)});
        f = this->Open(QStringLiteral("K"));
        this->grid()->SetRow(2);
        *f->ledger().picked = false;
        QTest::keyClick(this->grid(), k.key, k.mods);
        EXPECT_TRUE(*f->ledger().picked);
    }
    EXPECT_TRUE(this->msgs_.all.isEmpty());
}

REGISTER_TYPED_TEST_SUITE_P(LedgerCommandSuite, AddMakesTheSavedRowCurrentAndSeen,
                            OpenOfARowDeletedMeanwhileReportsAndReloads, OpenAndCopyPassTheModeAndTheRow,
                            DeleteIsRefusedWhileAnotherMachineEditsTheRow, PickerTakesTheRowAndClosesItsDialog,
                            EnterOpensTheRowInTheLedgerAndTakesItInThePicker);

}  // namespace dovra::test
