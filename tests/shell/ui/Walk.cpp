#include "tests/shell/ui/Walk.h"

#include "core/Messages.h"
#include "core/UBRA_DataControl.h"
#include "core/ui/TEntryFormBase.h"
#include "core/ui/TListFrame.h"
#include "core/ui/VTFuncUI.h"
#include "core/ui/Y_MsgWindow.h"
#include "platform/TextCodec.h"
#include "platform/ui/StringGrid.h"
#include "printing/ui/TplPrevForm1.h"
#include "tests/support/EventLoop.h"
#include "tests/support/ModalHelpers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDateTime>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace dovra::walk {

namespace {

// A window that stays up this long without an answer is a failure.
constexpr qint64 kStuckMs = 15000;

bool IsNotice(QWidget* w) { return qobject_cast<TY_MsgWindowForm*>(w) != nullptr; }

std::string S(const QString& s) { return s.toStdString(); }

// Closes a window the walk could not close its own way: questions on the
// way are answered Yes.
void ForceClose(QWidget* w) {
    QPointer<QWidget> p = w;
    for (int i = 0; i < 3 && p && p->isVisible(); ++i) {
        QPointer<QTimer> yes = test::WhenNewModal(
            [](QWidget* q) {
                if (auto* box = qobject_cast<QMessageBox*>(q)) {
                    if (QAbstractButton* b = box->button(QMessageBox::Yes)) b->click();
                    else if (QAbstractButton* ok = box->button(QMessageBox::Ok)) ok->click();
                    else box->reject();
                } else if (auto* d = qobject_cast<QDialog*>(q)) {
                    d->reject();
                }
            },
            IsNotice);
        if (i == 0) p->close();
        else if (auto* d = qobject_cast<QDialog*>(p.data())) d->done(QDialog::Rejected);
        else p->hide();
        delete yes.data();
    }
}

void Trace(const QString& what, QWidget* w);

}  // namespace

QString Describe(QWidget* w) {
    if (!w) return QStringLiteral("(none)");
    QString d = QString::fromLatin1(w->metaObject()->className());
    if (!w->objectName().isEmpty()) d += " " + w->objectName();
    if (!w->windowTitle().isEmpty()) d += " 「" + w->windowTitle() + "」";
    if (auto* box = qobject_cast<QMessageBox*>(w)) d += ": " + box->text();
    if (IsNotice(w)) {
        if (auto* l = w->findChild<QLabel*>("Panel1")) d += ": " + l->text();
    }
    if (auto* form = qobject_cast<TEntryFormBase*>(w)) {
        if (form->Title_Label) d += " [" + form->Title_Label->text() + "]";
    }
    return d;
}

namespace {
void Trace(const QString& what, QWidget* w) {
    if (qEnvironmentVariableIntValue("DOVRA_WALK_TRACE") >= 1)
        printf("  %s: %s\n", qPrintable(what), qPrintable(Describe(w)));
}
}  // namespace

QWidget* FindWidget(QWidget* root, const QString& name) {
    QWidget* w = root ? root->findChild<QWidget*>(name) : nullptr;
    if (!w) ADD_FAILURE() << "no control " << S(name) << " in " << S(Describe(root));
    return w;
}

namespace {
QString g_saveFolder;
int g_saveCount = 0;
}  // namespace

// ---- the watch ------------------------------------------------------------------------

ModalWatch::ModalWatch() : timer_(new QTimer) {
    previousHandler_ = SetMessageHandler(&ProgramMessages());
    InstallSelfClosingNotices();
    timer_->setInterval(10);
    QObject::connect(timer_, &QTimer::timeout, [this] {
        // A dialog that runs without being application-modal leaves the
        // main window usable under it: a fault; it is named and closed.
        // (The active window is a dialog above the modal one on top, or with
        // none at all, for more than one look.)
        {
            auto* d = qobject_cast<QDialog*>(QApplication::activeWindow());
            QWidget* amw = QApplication::activeModalWidget();
            const bool loose = d && d->isVisible() && amw != d && !IsNotice(d) &&
                               (!amw || amw->isAncestorOf(d));
            if (!loose) {
                loose_ = nullptr;
            } else if (loose_.data() != d) {
                loose_ = d;
            } else {
                ADD_FAILURE() << "a dialog is open without being application-modal: " << S(Describe(d));
                loose_ = nullptr;
                d->reject();
                return;
            }
        }
        QWidget* w = QApplication::activeModalWidget();
        if (!w || !w->isVisible()) {
            top_ = nullptr;
            return;
        }
        seen_.insert(QString::fromLatin1(w->metaObject()->className()).section("::", -1));
        if (IsNotice(w)) {
            if (auto* l = w->findChild<QLabel*>("Panel1")) notices << l->text();
            QTest::keyClick(w, Qt::Key_Escape);
            return;
        }
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        if (w != top_.data()) {
            top_ = w;
            topSince_ = now;
            return;
        }
        if (now - topSince_ > kStuckMs) {
            ADD_FAILURE() << "a window stayed unanswered: " << S(Describe(w));
            topSince_ = now;
            ForceClose(w);
        }
    });
    timer_->start();
}

ModalWatch::~ModalWatch() {
    delete timer_;
    // DOVRA_WALK_SEEN=file: the kinds of window the walk met, one a line
    // (appended), to compare with the program's windows (docs/sanitize.md).
    const QString seenFile = qEnvironmentVariable("DOVRA_WALK_SEEN");
    QFile out(seenFile);
    if (!seenFile.isEmpty() && out.open(QIODevice::Append | QIODevice::Text))
        for (const QString& c : seen_) out.write((c + '\n').toUtf8());
    SetMessageHandler(static_cast<MessageHandler*>(previousHandler_));
}

QStringList ModalWatch::TakeNotices() {
    QStringList n = notices;
    notices.clear();
    return n;
}

// ---- user actions ------------------------------------------------------------------------

bool Click(QAbstractButton* b, const QString& what) {
    if (!b) {
        ADD_FAILURE() << "no button " << S(what);
        return false;
    }
    const QString name = what.isEmpty() ? b->objectName() + " 「" + b->text() + "」" : what;
    if (!b->isVisible()) {
        ADD_FAILURE() << "the button " << S(name) << " is not visible";
        return false;
    }
    if (!b->isEnabled()) {
        ADD_FAILURE() << "the button " << S(name) << " is disabled";
        return false;
    }
    b->click();
    return true;
}

void Key(QWidget* window, int key, Qt::KeyboardModifiers mods) {
    QWidget* target = QApplication::focusWidget();
    if (!target || target->window() != window) target = window;
    QTest::keyClick(target, Qt::Key(key), mods);
}

void TypeKeys(QWidget* w, const QString& text) {
    // Latin characters as keys; Japanese as the input method commits them.
    QString run;
    bool ascii = true;
    auto flush = [&] {
        if (run.isEmpty()) return;
        if (ascii) {
            QTest::keyClicks(w, run);
        } else {
            QInputMethodEvent ev;
            ev.setCommitString(run);
            QApplication::sendEvent(w, &ev);
        }
        run.clear();
    };
    for (QChar c : text) {
        const bool a = c.unicode() < 0x80;
        if (a != ascii) {
            flush();
            ascii = a;
        }
        run += c;
    }
    flush();
}

void Type(QLineEdit* e, const QString& text) {
    if (!e) {
        ADD_FAILURE() << "no field to type into";
        return;
    }
    if (!e->isVisible() || !e->isEnabled() || e->isReadOnly()) {
        ADD_FAILURE() << "the field " << S(e->objectName()) << " cannot be typed into";
        return;
    }
    e->setFocus(Qt::MouseFocusReason);
    e->selectAll();
    TypeKeys(e, text);
    QTest::keyClick(e, Qt::Key_Tab);
}

void ClickRow(TStringGrid* g, int row) {
    g->ScrollRowIntoView(row);
    int col = g->FixedCols();
    while (col < g->ColCount() && g->ColWidths(col) <= 0) ++col;
    const QRect r = g->CellRect(col, row);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
}

void ClickCell(TStringGrid* g, int col, int row) {
    g->ScrollRowIntoView(row);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->CellRect(col, row).center());
}

void ClickTitle(TStringGrid* g, int col) {
    QHeaderView* h = g->horizontalHeader();
    const int x = h->sectionViewportPosition(col) + h->sectionSize(col) / 2;
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(x, h->height() / 2));
}

void DoubleClickRow(TStringGrid* g, int row) {
    g->ScrollRowIntoView(row);
    int col = g->FixedCols();
    while (col < g->ColCount() && g->ColWidths(col) <= 0) ++col;
    const QRect r = g->CellRect(col, row);
    // The first press and release, then the second press that the system
    // delivers as the double click.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, r.center());
}

bool TypeCell(TStringGrid* g, int col, int row, const QString& text) {
    g->ScrollRowIntoView(row);
    g->scrollTo(g->model()->index(row - g->FixedRows(), col));
    const QRect r = g->CellRect(col, row);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
    if (g->Col() != col || g->Row() != row) {
        ADD_FAILURE() << "the click did not reach cell " << col << "," << row << " of " << S(g->objectName());
        return false;
    }
    // The first key opens the cell's editor with it, the rest follow.
    g->setFocus(Qt::MouseFocusReason);
    QTest::sendKeyEvent(QTest::Click, g, Qt::Key_unknown, text.left(1), Qt::NoModifier);
    QLineEdit* editor = nullptr;
    for (QLineEdit* e : g->viewport()->findChildren<QLineEdit*>())
        if (e->isVisible()) editor = e;
    if (!editor) {
        ADD_FAILURE() << "no editor opened on cell " << col << "," << row << " of " << S(g->objectName());
        return false;
    }
    // Whether the first key replaced the cell's text or was added to it,
    // the whole text is typed over a selection.
    editor->selectAll();
    TypeKeys(editor, text);
    QTest::keyClick(editor, Qt::Key_Tab);
    QApplication::processEvents();
    return true;
}

int RowWith(const TStringGrid* g, int col, const QString& text) {
    for (int r = g->FixedRows(); r < g->RowCount(); ++r)
        if (g->Cells(col, r) == text) return r;
    return -1;
}

bool GridHas(const TStringGrid* g, const QString& text) {
    for (int r = 0; r < g->RowCount(); ++r)
        for (int c = 0; c < g->ColCount(); ++c)
            if (g->Cells(c, r) == text) return true;
    return false;
}

// ---- windows --------------------------------------------------------------------------------

bool Modal(const QString& what, const std::function<void()>& trigger, const std::function<void(QWidget*)>& answer) {
    bool opened = false;
    QPointer<QTimer> wait = test::WhenNewModal(
        [&](QWidget* w) {
            opened = true;
            Trace(what, w);
            QPointer<QWidget> p = w;
            answer(w);
            if (p && p->isVisible()) {
                ADD_FAILURE() << S(what) << ": the window stayed open: " << S(Describe(p));
                ForceClose(p);
            }
        },
        IsNotice);
    trigger();
    if (!opened) {
        delete wait.data();
        ADD_FAILURE() << S(what) << ": no window opened";
    }
    return opened;
}

bool Modals(const QString& what, const std::function<void()>& trigger,
            const std::vector<std::function<void(QWidget*)>>& answers) {
    if (answers.empty()) return false;
    int came = 0;
    // Each answer arms the wait for the next window before it closes its own.
    std::function<void(size_t)> arm;
    std::vector<QPointer<QTimer>> waits;
    arm = [&](size_t i) {
        waits.push_back(test::WhenNewModal(
            [&, i](QWidget* w) {
                ++came;
                Trace(what, w);
                QPointer<QWidget> p = w;
                if (i + 1 < answers.size()) arm(i + 1);
                answers[i](w);
                if (p && p->isVisible()) {
                    ADD_FAILURE() << S(what) << " (" << i + 1 << "): the window stayed open: " << S(Describe(p));
                    ForceClose(p);
                }
            },
            IsNotice));
    };
    arm(0);
    trigger();
    for (QPointer<QTimer>& t : waits) delete t.data();
    if (came < int(answers.size()))
        ADD_FAILURE() << S(what) << ": " << came << " of " << answers.size() << " windows opened";
    return came == int(answers.size());
}

bool ModalAfter(const QString& what, const std::function<void()>& trigger,
                const std::vector<std::function<void(QWidget*)>>& first, const std::function<void(QWidget*)>& answer,
                int required) {
    if (first.empty()) return Modal(what, trigger, answer);
    auto isForm = [](QWidget* w) { return qobject_cast<TEntryFormBase*>(w) != nullptr; };
    bool formCame = false;
    size_t came = 0;
    const size_t need = required < 0 ? first.size() : size_t(required);
    // The event-loop level the last window over the form was answered in:
    // the form is walked only once that window's exec has returned (a
    // picker's choice reaches the form after its exec, and the wait for the
    // form can come due in the picker's own loop, after it was closed).
    int answeredLevel = -1;
    auto level = [] { return QThread::currentThread()->loopLevel(); };
    std::vector<QPointer<QTimer>> waits;
    // The form itself: only once it is on top.
    waits.push_back(test::WhenNewModal(
        [&](QWidget* w) {
            formCame = true;
            Trace(what, w);
            // The start is over: windows still awaited over it do not come now.
            for (size_t i = 1; i < waits.size(); ++i) delete waits[i].data();
            QPointer<QWidget> p = w;
            answer(w);
            if (p && p->isVisible()) {
                ADD_FAILURE() << S(what) << ": the window stayed open: " << S(Describe(p));
                ForceClose(p);
            }
        },
        // (Only once the windows over it have come: while the next of them
        // is being made the form may be on top for a moment.)
        [isForm, &came, need, &answeredLevel, level](QWidget* w) {
            return IsNotice(w) || !isForm(w) || came < need || (answeredLevel >= 0 && level() >= answeredLevel);
        }));
    // The windows over it, one after the other.
    std::function<void(size_t)> arm = [&](size_t i) {
        waits.push_back(test::WhenNewModal(
            [&, i](QWidget* w) {
                Trace(what + " (start)", w);
                if (i + 1 < first.size()) arm(i + 1);
                answeredLevel = level();
                first[i](w);
                // Counted once answered: the form is not walked before.
                ++came;
            },
            [isForm](QWidget* w) { return IsNotice(w) || isForm(w); }));
    };
    arm(0);
    trigger();
    for (QPointer<QTimer>& t : waits) delete t.data();
    if (came < need) ADD_FAILURE() << S(what) << ": " << came << " of " << need << " windows came first";
    if (!formCame) ADD_FAILURE() << S(what) << ": the form did not open";
    return formCame && came >= need;
}

bool WaitForModals(const QString& what, const std::vector<std::function<void(QWidget*)>>& answers) {
    size_t done = 0;
    std::vector<std::function<void(QWidget*)>> counted;
    for (const auto& a : answers)
        counted.push_back([a, &done](QWidget* w) {
            a(w);
            ++done;
        });
    return Modals(what, [&] { test::RunUntil([&] { return done == answers.size(); }); }, counted);
}

std::function<void(QWidget*)> Answer(const QString& text, QMessageBox::StandardButton button) {
    return [text, button](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        if (!box) {
            ADD_FAILURE() << "expected the message 「" << S(text) << "」, got " << S(Describe(w));
            ForceClose(w);
            return;
        }
        EXPECT_TRUE(box->text().contains(text)) << "expected 「" << S(text) << "」, got 「" << S(box->text()) << "」";
        QAbstractButton* b = box->button(button);
        if (!b) {
            ADD_FAILURE() << "the message 「" << S(box->text()) << "」 has no such button";
            box->reject();
            return;
        }
        b->click();
    };
}

bool Box(const QString& what, const std::function<void()>& trigger, const QString& text,
         QMessageBox::StandardButton button) {
    bool ok = false;
    Modal(what, trigger, [&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ok = box && box->text().contains(text);
        Answer(text, button)(w);
    });
    return ok;
}

void WalkPreview(QWidget* w, int minPages) {
    auto* prev = qobject_cast<TplPrevForm1*>(w);
    if (!prev) {
        ADD_FAILURE() << "expected the print preview, got " << S(Describe(w));
        ForceClose(w);
        return;
    }
    const int pages = prev->plPrev1.pageCount();
    EXPECT_GE(pages, minPages) << S(prev->request().PrintReportLabel);
    if (pages > 1) {
        Click(prev->NextButton, "次頁");
        if (prev->LastButton->isEnabled()) Click(prev->LastButton, "最終頁");
        EXPECT_FALSE(prev->NextButton->isEnabled()) << "the last page is not reached";
        Click(prev->PriorButton, "前頁");
        if (prev->FirstButton->isEnabled()) Click(prev->FirstButton, "先頭頁");
        EXPECT_FALSE(prev->PriorButton->isEnabled()) << "the first page is not reached";
    }
    EXPECT_FALSE(prev->StatusPanel1->text().isEmpty());
    Click(prev->CloseButton, "閉じる");
}

std::function<void(QWidget*)> SaveFileAs(const QString& path) {
    return [path](QWidget* w) {
        auto* dlg = qobject_cast<QFileDialog*>(w);
        if (!dlg) {
            ADD_FAILURE() << "expected a file dialog, got " << S(Describe(w));
            ForceClose(w);
            return;
        }
        QFile::remove(path);
        // The whole path typed into the name box, then 保存.
        auto* name = dlg->findChild<QLineEdit*>("fileNameEdit");
        if (!name) {
            ADD_FAILURE() << "the file dialog has no name box";
            dlg->reject();
            return;
        }
        name->setText(path);
        EXPECT_EQ(dlg->selectedFiles().value(0), path);
        static_cast<QDialog*>(dlg)->accept();
        EXPECT_FALSE(dlg->isVisible()) << "the file dialog did not take " << S(path);
    };
}

void CancelDialog(QWidget* w) {
    if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
    else ForceClose(w);
}

// ---- any window ------------------------------------------------------------------------------

namespace {

QString Plain(const QString& t) {
    QString s = t;
    s.remove(' ').remove(QChar(0x3000)).remove('\n').remove('\r');
    return s;
}

// The button of `w` a user presses to accept: ＯＫ, 設定, 決定 ...
QAbstractButton* AcceptButton(QWidget* w) {
    static const QStringList kTexts = {QStringLiteral("設定"), QStringLiteral("ＯＫ"), QStringLiteral("OK"),
                                       QStringLiteral("決定"), QStringLiteral("取込"), QStringLiteral("確定"),
                                       QStringLiteral("選択"), QStringLiteral("はい"), QStringLiteral("実行"),
                                       QStringLiteral("保存")};
    const QList<QAbstractButton*> buttons = w->findChildren<QAbstractButton*>();
    // The dialog's own OK button first, whatever it reads ("印刷").
    for (QAbstractButton* b : buttons)
        if (b->isVisible() && b->isEnabled() && b->objectName() == QLatin1String("OKBtn")) return b;
    for (const QString& t : kTexts)
        for (QAbstractButton* b : buttons)
            if (b->isVisible() && b->isEnabled() && Plain(b->text()).startsWith(t)) return b;
    return nullptr;
}

// The button of `w` a user presses to leave it: 中止, キャンセル, 閉じる ...
QAbstractButton* LeaveButton(QWidget* w) {
    static const QStringList kTexts = {QStringLiteral("中止"), QStringLiteral("キャンセル"), QStringLiteral("閉じる"),
                                       QStringLiteral("戻る"), QStringLiteral("Cancel"), QStringLiteral("終了")};
    const QList<QAbstractButton*> buttons = w->findChildren<QAbstractButton*>();
    for (const QString& t : kTexts)
        for (QAbstractButton* b : buttons)
            if (b->isVisible() && b->isEnabled() && Plain(b->text()).startsWith(t)) return b;
    return nullptr;
}

}  // namespace

void Operate(QWidget* w, Way way) {
    QPointer<QWidget> p = w;
    if (auto* box = qobject_cast<QMessageBox*>(w)) {
        // Taking answers Yes; leaving answers Yes only to "…中止しますか？"
        // and No to anything else it asks ("保存しますか？").
        const bool yes = way == Way::Take || box->text().contains(QStringLiteral("中止"));
        QAbstractButton* b = box->button(yes ? QMessageBox::Yes : QMessageBox::No);
        if (!b) b = box->button(QMessageBox::Ok);
        if (b) b->click();
        else box->reject();
        return;
    }
    if (auto* prev = qobject_cast<TplPrevForm1*>(w)) {
        WalkPreview(prev);
        return;
    }
    if (auto* fd = qobject_cast<QFileDialog*>(w)) {
        if (way == Way::Take && fd->acceptMode() == QFileDialog::AcceptSave && !g_saveFolder.isEmpty()) {
            const QString path = g_saveFolder + QStringLiteral("/file%1.csv").arg(++g_saveCount);
            SaveFileAs(path)(fd);
            return;
        }
        fd->reject();
        return;
    }
    if (auto* picker = qobject_cast<TListPickerDialog*>(w)) {
        if (way == Way::Cancel) {
            Key(picker, Qt::Key_Escape);
            return;
        }
        auto* frame = picker->findChild<TListFrame*>();
        // The user waits until the list shows its rows, clicks the first and takes it.
        test::RunUntil([frame] { return frame && frame->HasData && !frame->ReloadTimer->isActive(); });
        if (!frame || !frame->HasData) {
            ADD_FAILURE() << "the picker lists nothing: " << S(Describe(w));
            picker->reject();
            return;
        }
        ClickRow(frame->SStringGrid, 1);
        const int id = frame->CurrentID();
        EXPECT_GT(id, 0) << "the click chose no row in " << S(Describe(w));
        Click(frame->Ref_SpeedButton, "取込");
        QApplication::processEvents();
        if (qEnvironmentVariableIntValue("DOVRA_WALK_TRACE") >= 1)
            printf("  picker row 1 id %d, %s\n", id, p && p->isVisible() ? "still open" : "closed");
        return;
    }
    if (way == Way::Take) {
        // A list to choose from: its first data row.
        for (TStringGrid* g : w->findChildren<TStringGrid*>())
            if (g->isVisible() && g->RowCount() > g->FixedRows() && !g->Cells(0, g->FixedRows()).isEmpty()) {
                ClickRow(g, g->FixedRows());
                break;
            }
        if (QAbstractButton* b = AcceptButton(w)) {
            b->click();
            QApplication::processEvents();
            if (!p || !p->isVisible()) return;
        }
    }
    Key(w, Qt::Key_Escape);
    QApplication::processEvents();
    if (!p || !p->isVisible()) return;
    // A window that Escape does not close: its own button.
    if (QAbstractButton* b = LeaveButton(w)) b->click();
}

QStringList Poke(const QString& what, const std::function<void()>& trigger, Way way, bool expect,
                 const std::function<void(QWidget*)>& first) {
    QStringList seen;
    // Windows count as new from the poke's start, not from each arming: a
    // form shown before the questions it asks first (show(), the
    // questions, then exec()) is answered once they are.
    QList<QPointer<QWidget>> before;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) before << w;
    auto armed = std::make_shared<QPointer<QTimer>>();
    auto alive = std::make_shared<bool>(true);
    std::shared_ptr<std::function<void()>> arm = std::make_shared<std::function<void()>>();
    std::weak_ptr<std::function<void()>> weakArm = arm;
    // Windows answered already (one whose answer is still running shows up
    // again once a window it opened has closed).
    auto handled = std::make_shared<QList<QPointer<QWidget>>>();
    auto skip = [handled](QWidget* w) {
        if (IsNotice(w)) return true;
        for (const QPointer<QWidget>& h : *handled)
            if (h.data() == w) return true;
        return false;
    };
    auto firstDone = std::make_shared<bool>(false);
    *arm = [&seen, armed, alive, weakArm, way, what, handled, skip, &first, firstDone, &before] {
        *armed = test::WhenModalNotIn(
            before,
            [&seen, alive, weakArm, way, what, handled, &first, firstDone](QWidget* w) {
                if (!*alive) return;
                // The steps inside belong to the first window that is not a
                // question on the way (answered the usual way).
                const bool isFirst = !qobject_cast<QMessageBox*>(w) && !*firstDone;
                if (isFirst) *firstDone = true;
                handled->append(w);
                seen << QString::fromLatin1(w->metaObject()->className()).remove("dovra::");
                if (qEnvironmentVariableIntValue("DOVRA_WALK_TRACE") == 2) {
                    printf("  [%s]\n", qPrintable(Describe(w)));
                    for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
                        if (b->isVisible()) printf("    button %s 「%s」\n", qPrintable(b->objectName()), qPrintable(Plain(b->text())));
                }
                QPointer<QWidget> p = w;
                // The next window: one this one opens, or one after it.
                if (isFirst && first) {
                    // The steps inside answer their own windows.
                    first(w);
                    if (auto a = weakArm.lock()) (*a)();
                    if (p && p->isVisible()) Operate(w, way);
                } else {
                    if (auto a = weakArm.lock()) (*a)();
                    Operate(w, way);
                }
                QApplication::processEvents();
                if (p && p->isVisible()) {
                    ADD_FAILURE() << S(what) << ": the window stayed open: " << S(Describe(p));
                    ForceClose(p);
                }
            },
            skip);
    };
    (*arm)();
    trigger();
    *alive = false;
    delete armed->data();
    if (expect && seen.isEmpty()) ADD_FAILURE() << S(what) << ": no window opened";
    if (qEnvironmentVariableIntValue("DOVRA_WALK_TRACE")) printf("  %s -> %s\n", qPrintable(what), qPrintable(seen.join(", ")));
    return seen;
}

QStringList PokeButton(QWidget* root, const QString& name, Way way, bool expect,
                       const std::function<void(QWidget*)>& first) {
    // Of several buttons of that name (a form's and its list's), the one shown.
    QAbstractButton* b = nullptr;
    for (QAbstractButton* c : root->findChildren<QAbstractButton*>(name))
        if (!b || (c->isVisible() && !b->isVisible())) b = c;
    if (!b) {
        ADD_FAILURE() << "no button " << S(name) << " in " << S(Describe(root));
        return {};
    }
    return Poke(name + " 「" + Plain(b->text()) + "」", [&] { Click(b); }, way, expect, first);
}

void SetSaveFolder(const QString& dir) { g_saveFolder = dir; }

namespace {
QStringList g_skipped;
}  // namespace

bool WalkKnownFaults() { return qEnvironmentVariableIntValue("DOVRA_WALK_FAULTS") == 1; }

bool Skipped(const char* fault) {
    if (!fault || WalkKnownFaults()) return false;
    const QString f = QString::fromUtf8(fault);
    if (!g_skipped.contains(f)) g_skipped << f;
    return true;
}

QStringList SkippedFaults() { return g_skipped; }
void ClearSkipped() { g_skipped.clear(); }

void RunPokes(QWidget* root, const std::vector<PokeStep>& steps) {
    for (const PokeStep& st : steps) {
        if (!root) return;
        if (Skipped(st.fault)) continue;
        if (st.prepare) st.prepare(root);
        if (st.page) {
            auto* pb = root->findChild<QAbstractButton*>(st.page);
            if (!pb) {
                ADD_FAILURE() << "no page button " << st.page << " in " << S(Describe(root));
                continue;
            }
            Click(pb);
            QApplication::processEvents();
        }
        if (!st.button) continue;
        std::function<void(QWidget*)> inside;
        if (!st.inside.empty()) inside = [&st](QWidget* w) { RunPokes(w, st.inside); };
        const QStringList seen = PokeButton(root, st.button, st.way, st.window, inside);
        if (st.expect)
            EXPECT_TRUE(seen.contains(QString::fromLatin1(st.expect)))
                << st.button << " opened " << S(seen.join(", ")) << ", not " << st.expect;
    }
}

PokeStep Do(std::function<void(QWidget* root)> prepare) {
    PokeStep s;
    s.prepare = std::move(prepare);
    return s;
}

std::function<void(QWidget*)> ClickGridRow(const char* grid, int row) {
    return [grid, row](QWidget* root) {
        TStringGrid* g = nullptr;
        for (TStringGrid* c : root->findChildren<TStringGrid*>())
            if ((grid && c->objectName() == QLatin1String(grid)) || (!grid && c->isVisible())) {
                g = c;
                break;
            }
        if (!g) {
            ADD_FAILURE() << "no grid " << grid << " in " << S(Describe(root));
            return;
        }
        if (!g->isVisible() || g->RowCount() <= row) {
            ADD_FAILURE() << "the grid " << grid << " shows no row " << row;
            return;
        }
        ClickRow(g, row);
    };
}

void ExpectHidden(QWidget* root, const std::vector<const char*>& names) {
    for (const char* n : names) {
        auto* w = root->findChild<QWidget*>(n);
        if (!w) continue;  // not made at all
        EXPECT_FALSE(w->isVisible()) << n << " is shown on " << S(Describe(root));
    }
}

// ---- entry forms ------------------------------------------------------------------------------

namespace {

QLineEdit* FieldOf(QWidget* form, const FormSteps& steps) {
    auto* e = form->findChild<QLineEdit*>(steps.field);
    if (!e) ADD_FAILURE() << "no field " << S(steps.field) << " in " << S(Describe(form));
    return e;
}

// 編集（F2） when the form opened for view.
void StartEditing(QWidget* form, const FormSteps& steps) {
    auto* f = qobject_cast<TEntryFormBase*>(form);
    if (!steps.opensForView || !f) return;
    EXPECT_TRUE(f->IsFormReadOnly()) << S(Describe(form)) << " did not open for view";
    EXPECT_TRUE(f->Update_SpeedButton && f->Update_SpeedButton->isVisible()) << "no 編集（F2）";
    Key(form, Qt::Key_F2);
    EXPECT_FALSE(f->IsFormReadOnly()) << "F2 did not start editing " << S(Describe(form));
}

}  // namespace

void SaveKey(QWidget* form) {
    Poke(QStringLiteral("保存（F5）"), [form] { Key(form, Qt::Key_F5); }, Way::Take, false);
}

bool EditAndSave(QWidget* form, const FormSteps& steps, const QString& text, bool tryControls) {
    QPointer<QWidget> p = form;
    StartEditing(form, steps);
    if (tryControls) {
        ExpectHidden(form, steps.hidden);
        RunPokes(form, steps.pokes);
        if (steps.afterPokes) steps.afterPokes(form);
    }
    Type(FieldOf(form, steps), text);
    SaveKey(form);
    QApplication::processEvents();
    if (p && p->isVisible()) {
        ADD_FAILURE() << "保存（F5） did not close " << S(Describe(p));
        return false;
    }
    return true;
}

void CancelBothWays(QWidget* form, const FormSteps& steps) {
    auto* f = qobject_cast<TEntryFormBase*>(form);
    QPointer<QWidget> p = form;
    StartEditing(form, steps);
    Type(FieldOf(form, steps), QStringLiteral("取り消す文字"));
    QAbstractButton* cancel = f ? static_cast<QAbstractButton*>(f->Cancel_SpeedButton)
                                : form->findChild<QAbstractButton*>("Cancel_SpeedButton");
    Box("中止 (いいえ)", [&] { Click(cancel, "中止"); }, QStringLiteral("中止"), QMessageBox::No);
    EXPECT_TRUE(p && p->isVisible()) << "中止 answered いいえ closed the form";
    if (!p) return;
    Box("中止 (はい)", [&] { Click(cancel, "中止"); }, QStringLiteral("中止"), QMessageBox::Yes);
    EXPECT_TRUE(!p || !p->isVisible()) << "中止 answered はい left the form open";
}

void CloseByEscape(QWidget* form) {
    QPointer<QWidget> p = form;
    // A form being edited asks first; one in view mode closes at once.
    QPointer<QTimer> yes = test::WhenNewModal(Answer(QString(), QMessageBox::Yes), IsNotice);
    Key(form, Qt::Key_Escape);
    QApplication::processEvents();
    delete yes.data();
    EXPECT_TRUE(!p || !p->isVisible()) << "Escape did not close " << S(Describe(p));
}

void CloseByCloseBox(QWidget* form) {
    QPointer<QWidget> p = form;
    QPointer<QTimer> yes = test::WhenNewModal(Answer(QString(), QMessageBox::Yes), IsNotice);
    // What the window manager's close box sends.
    QCloseEvent ev;
    QApplication::sendEvent(form, &ev);
    if (ev.isAccepted() && p && p->isVisible()) p->hide();
    QApplication::processEvents();
    delete yes.data();
    EXPECT_TRUE(!p || !p->isVisible()) << "the close box did not close " << S(Describe(p));
}

// ---- lists ------------------------------------------------------------------------------------

QString Scalar(const QString& sql) {
    db::Transaction t(&UBRAData->UbraIBDatabase);
    t.start();
    db::Query q(&UBRAData->UbraIBDatabase, &t);
    q.setSQL(sql.toStdString());
    q.open();
    QString v = q.eof() ? QString() : QString::fromStdString(q.field(0).asString());
    q.close();
    t.rollback();
    return v;
}

int Count(const QString& sql) { return Scalar(sql).toInt(); }

ListHandle HandleOf(TListFrame* list) {
    ListHandle h;
    if (!list) return h;
    h.frame = list;
    h.grid = list->SStringGrid;
    h.insert = list->Insert_SpeedButton;
    h.open = list->Update_SpeedButton;
    h.copy = list->Copy_SpeedButton;
    h.remove = list->Delete_SpeedButton;
    h.csv = list->CSV_SpeedButton;
    h.currentId = [list] { return list->CurrentID(); };
    return h;
}

ListHandle HandleOf(QWidget* frame, TStringGrid* grid, int idCol) {
    ListHandle h;
    h.frame = frame;
    h.grid = grid;
    auto b = [frame](const char* n) { return frame->findChild<QAbstractButton*>(n); };
    h.insert = b("Insert_SpeedButton");
    h.open = b("Update_SpeedButton");
    h.copy = b("Copy_SpeedButton");
    h.remove = b("Delete_SpeedButton");
    h.csv = b("CSV_SpeedButton");
    h.currentId = [grid, idCol] { return grid->Cells(idCol, grid->Row()).toInt(); };
    return h;
}

int WalkList(const ListHandle& l, const ListSteps& s, const QString& csvDir, int round) {
    if (!l.frame || !l.frame->isVisible()) {
        ADD_FAILURE() << S(s.name) << ": the list is not shown";
        return 0;
    }
    TStringGrid* g = l.grid;
    struct {
        const ListHandle& h;
        QAbstractButton *Insert_SpeedButton, *Update_SpeedButton, *Copy_SpeedButton, *Delete_SpeedButton,
            *CSV_SpeedButton;
        int CurrentID() const { return h.currentId(); }
    } obj{l, l.insert, l.open, l.copy, l.remove, l.csv};
    auto* list = &obj;
    const QString countSql = "select count(*) from " + s.table;
    const QString tag = QStringLiteral("歩%1").arg(round);

    // A record of the office: 開く, 編集（F2）, its controls tried, a field
    // typed, 保存（F5）; the stored value read back and shown in the list.
    const int id = s.existing ? s.existing() : 0;
    if (id <= 0) {
        ADD_FAILURE() << S(s.name) << ": no record to open";
        return 0;
    }
    if (s.showExisting) s.showExisting(l.frame, id);
    const int row = RowWith(g, s.idCol, QString::number(id));
    if (row <= 0) {
        ADD_FAILURE() << S(s.name) << ": the list does not show record " << id;
        return 0;
    }
    ClickRow(g, row);
    if (list->CurrentID() != id) {
        ADD_FAILURE() << S(s.name) << ": the click did not select record " << id;
        return 0;
    }
    const QString text = tag + QStringLiteral("変更");
    Modal(s.name + " 開く", [&] { Click(list->Update_SpeedButton, s.name + " 開く"); },
          [&](QWidget* form) { EditAndSave(form, s.form, text, true); });
    EXPECT_EQ(s.form.stored(id), text) << S(s.name);
    EXPECT_EQ(list->CurrentID(), id) << S(s.name) << " row " << g->Row() << " of " << g->RowCount();
    if (s.shownCol >= 0) EXPECT_EQ(g->Cells(s.shownCol, g->Row()), text) << S(s.name);

    // Reopened by a double click: 中止 both ways; then Escape, the close box.
    Modal(s.name + " ダブルクリック", [&] { DoubleClickRow(g, g->Row()); },
          [&](QWidget* form) { CancelBothWays(form, s.form); });
    EXPECT_EQ(s.form.stored(id), text) << S(s.name) << ": 中止 changed the record";
    Modal(s.name + " 開く (Escape)", [&] { Click(list->Update_SpeedButton); }, [](QWidget* f) { CloseByEscape(f); });
    Modal(s.name + " 開く (閉じる)", [&] { Click(list->Update_SpeedButton); }, [](QWidget* f) { CloseByCloseBox(f); });

    if (Skipped(s.addFault)) {
        RunPokes(l.frame, s.pokes);
        return id;
    }

    // 追加: a new record saved and current.
    const int before = Count(countSql);
    ModalAfter(
        s.name + " 追加", [&] { Click(list->Insert_SpeedButton, s.name + " 追加"); }, s.form.startNew,
        [&](QWidget* form) {
            if (s.form.fillNew) s.form.fillNew(form);
            Type(FieldOf(form, s.form), tag + QStringLiteral("新規"));
            SaveKey(form);
        },
        s.form.startNewRequired);
    EXPECT_EQ(Count(countSql), before + 1) << S(s.name) << ": 追加 stored no row";
    const int newId = s.lastId ? s.lastId() : 0;
    if (newId <= 0) {
        ADD_FAILURE() << S(s.name) << ": 追加 gave no ID";
        return 0;
    }
    EXPECT_EQ(list->CurrentID(), newId) << S(s.name) << ": the new row is not current";
    EXPECT_EQ(s.form.stored(newId), tag + QStringLiteral("新規"));

    // 複製 of the new record saved, then 削除 of the copy: No, then Yes.
    if (s.copy) {
        const int n = Count(countSql);
        Modal(s.name + " 複製", [&] { Click(list->Copy_SpeedButton, s.name + " 複製"); },
              [&](QWidget* form) {
                  if (s.form.fillCopy) s.form.fillCopy(form);
                  Type(FieldOf(form, s.form), tag + QStringLiteral("複製"));
                  SaveKey(form);
              });
        EXPECT_EQ(Count(countSql), n + 1) << S(s.name) << ": 複製 stored no row";
        const int copyId = s.lastId ? s.lastId() : 0;
        EXPECT_NE(copyId, newId);
        EXPECT_EQ(list->CurrentID(), copyId) << S(s.name);
        EXPECT_EQ(s.form.stored(copyId), tag + QStringLiteral("複製"));
        if (s.remove && copyId > 0) {
            Box(s.name + " 削除 (いいえ)", [&] { Click(list->Delete_SpeedButton, s.name + " 削除"); },
                s.askDelete, QMessageBox::No);
            EXPECT_EQ(Count(countSql), n + 1);
            Box(s.name + " 削除 (はい)", [&] { Click(list->Delete_SpeedButton, s.name + " 削除"); },
                s.askDelete, QMessageBox::Yes);
            EXPECT_EQ(Count(countSql), n) << S(s.name) << ": 削除 left the row";
            EXPECT_EQ(RowWith(g, s.idCol, QString::number(copyId)), -1) << S(s.name) << ": the list still shows it";
        }
    }

    RunPokes(l.frame, s.pokes);

    // CSV: cancelled, then written.
    if (s.csv) {
        Modal(s.name + " 抽出 (キャンセル)", [&] { Click(list->CSV_SpeedButton, s.name + " 抽出"); }, CancelDialog);
        const QString path = csvDir + "/" + s.name + QString::number(round) + ".csv";
        Modal(s.name + " 抽出", [&] { Click(list->CSV_SpeedButton, s.name + " 抽出"); }, SaveFileAs(path));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << S(path);
        const QString csv = FromCp932(f.readAll());
        EXPECT_FALSE(csv.isEmpty()) << S(s.name) << ": empty CSV";
        if (s.shownCol >= 0) EXPECT_TRUE(csv.contains("\"" + text + "\"")) << S(s.name) << ": the CSV lacks the changed row";
    }
    return newId;
}

}  // namespace dovra::walk
