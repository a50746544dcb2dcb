#include "platform/ui/ComboPopupAtText.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

using namespace dovra;

namespace {

enum class Open { AltDown, F4, F4OnEdit, ArrowClick };

struct ListCase {
    const char* name;
    QStringList items;
    int currentBefore;   // the entry current before the text is set
    const char* text;    // the text the box shows
    bool typed;          // typed in (else set with setEditText)
    Open open;
    int litRow;          // the entry lit in the opened list
};

void OpenList(QComboBox* box, Open how) {
    switch (how) {
    case Open::AltDown: QTest::keyClick(box, Qt::Key_Down, Qt::AltModifier); break;
    case Open::F4: QTest::keyClick(box, Qt::Key_F4); break;
    case Open::F4OnEdit: QTest::keyClick(box->lineEdit(), Qt::Key_F4); break;
    case Open::ArrowClick: {
        QStyleOptionComboBox opt;
        opt.initFrom(box);
        opt.editable = true;
        opt.subControls = QStyle::SC_All;
        const QRect arrow =
            box->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxArrow, box);
        QTest::mouseClick(box, Qt::LeftButton, {}, arrow.center());
        break;
    }
    }
}

QStringList ComboMonths() {
    QStringList m;
    for (int i = 1; i <= 12; ++i) m << QString::number(i);
    return m;
}

QStringList ComboYears() {
    QStringList y;
    for (int i = 2026; i >= 2000; --i) y << QString::number(i);
    return y;
}

}  // namespace

// An editable combo's list opens on the entry its text shows, however the
// list is opened and however the text came; Enter in the list then keeps
// the text. No change signal is sent on the way; a text no entry has leaves
// the list on the entry that was current.
TEST(ComboPopupAtText, ListOpensOnTheEntryShown) {
    InstallComboPopupAtText(qApp);
    const ListCase cases[] = {
        {"month set, Alt+Down", ComboMonths(), 0, "12", false, Open::AltDown, 11},
        {"month set, F4", ComboMonths(), 0, "7", false, Open::F4, 6},
        {"month typed, F4 in the edit", ComboMonths(), 0, "9", true, Open::F4OnEdit, 8},
        {"month set, arrow clicked", ComboMonths(), 0, "12", false, Open::ArrowClick, 11},
        {"year typed, Alt+Down", ComboYears(), 0, "2020", true, Open::AltDown, 6},
        {"year set, arrow clicked", ComboYears(), 3, "2001", false, Open::ArrowClick, 25},
        {"no entry has the text", ComboMonths(), 2, "13", true, Open::AltDown, 2},
        {"a year not listed", ComboYears(), 4, "1999", true, Open::F4, 4},
    };
    for (const ListCase& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        window.resize(300, 120);
        auto* box = new QComboBox(&window);
        box->setEditable(true);
        box->setInsertPolicy(QComboBox::NoInsert);
        box->setGeometry(10, 10, 90, 26);
        box->addItems(c.items);
        box->setCurrentIndex(c.currentBefore);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        box->setFocus();
        if (c.typed) {
            box->lineEdit()->selectAll();
            QTest::keyClicks(box->lineEdit(), QString::fromLatin1(c.text));
        } else {
            box->setEditText(QString::fromLatin1(c.text));
        }
        ASSERT_EQ(box->currentText(), QString::fromLatin1(c.text));

        int indexChanges = 0, textChanges = 0, editChanges = 0;
        QObject::connect(box, &QComboBox::currentIndexChanged, [&] { ++indexChanges; });
        QObject::connect(box, &QComboBox::editTextChanged, [&] { ++textChanges; });
        QObject::connect(box, &QComboBox::currentTextChanged, [&] { ++textChanges; });
        QObject::connect(box->lineEdit(), &QLineEdit::textChanged, [&] { ++editChanges; });

        OpenList(box, c.open);
        ASSERT_TRUE(box->view()->isVisible());
        EXPECT_EQ(box->view()->currentIndex().row(), c.litRow);
        EXPECT_EQ(box->currentText(), QString::fromLatin1(c.text));
        EXPECT_EQ(indexChanges, 0);
        EXPECT_EQ(textChanges, 0);
        EXPECT_EQ(editChanges, 0);

        // Enter takes the lit entry: the text shown stays where one matched.
        QTest::keyClick(box->view(), Qt::Key_Return);
        EXPECT_FALSE(box->view()->isVisible());
        EXPECT_EQ(box->currentText(), c.items.at(c.litRow));
        if (c.items.at(c.litRow) == QString::fromLatin1(c.text)) {
            EXPECT_EQ(indexChanges, 0);
            EXPECT_EQ(textChanges, 0);
            EXPECT_EQ(editChanges, 0);
        }
    }
}
