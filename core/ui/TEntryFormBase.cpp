#include "core/ui/TEntryFormBase.h"
#include "core/ui/FieldFocusHints.h"
#include "core/ui/ScreenFit.h"
#include "core/ui/TitleBarLook.h"
#include "platform/ui/StatusPanels.h"

#include "core/Messages.h"
#include "core/UBRA_DataControl.h"
#include "core/ui/EditLockGuard.h"
#include "core/VTFunc.h"
#include "core/ui/System_Info_Enviroment.h"
#include "core/ui/VTFuncUI.h"
#include "core/ui/TplButton.h"
#include "platform/ui/StringGrid.h"
#include "platform/ui/WholeCharLimit.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

namespace dovra {

EntryMode EntryModeFromLetter(const QString& letter) {
    if (letter == QLatin1String("I")) return EntryMode::Insert;
    if (letter == QLatin1String("U")) return EntryMode::Update;
    if (letter == QLatin1String("C")) return EntryMode::Copy;
    return EntryMode::View;
}

QString EntryModeLetter(EntryMode mode) {
    switch (mode) {
    case EntryMode::Insert: return QStringLiteral("I");
    case EntryMode::Update: return QStringLiteral("U");
    case EntryMode::Copy: return QStringLiteral("C");
    case EntryMode::View: break;
    }
    return QStringLiteral("R");
}

namespace {
const char* const kHoverProp = "dovraEntryHover";
const char* const kPolicyProp = "dovraEntryFocusPolicy";
const char* const kKanaProp = "dovraEntryKana";
const char* const kTabToProp = "dovraEntryTabTo";
const char* const kClearKeysProp = "dovraEntryClearKeys";

QToolButton* bannerButton(const QString& name, const QString& text, QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(text);
    b->setFocusPolicy(Qt::NoFocus);
    b->setMinimumSize(76, 40);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

// The body's scroll area. It scrolls only when the form is smaller than its
// pages; the keys its fields leave go on to the form as they did without it
// (the arrows and page keys do not scroll it).
class EntryBodyScroll : public QScrollArea {
public:
    explicit EntryBodyScroll(QWidget* parent) : QScrollArea(parent) {}

protected:
    void keyPressEvent(QKeyEvent* e) override { e->ignore(); }
};
}  // namespace

TEntryFormBase::TEntryFormBase(QWidget* owner) : TDialogBase(owner) {
    // Escape hides the help beside the form before it asks to leave the
    // form, and the help goes when the form closes.
    OfferOnePointHelp();
    setWindowTitle(AppTitle);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    plButton1 = new QFrame(this);
    plButton1->setObjectName("plButton1");
    plButton1->setAutoFillBackground(true);
    // 保存 disabled (a total beyond the range) reads greyed.
    SetEntryBannerLook(plButton1);
    auto* bar = new QHBoxLayout(plButton1);
    bar->setContentsMargins(10, 4, 8, 4);
    Title_Label = new QLabel(plButton1);
    Title_Label->setObjectName("Title_Label");
    QFont tf = Title_Label->font();
    tf.setPointSizeF(tf.pointSizeF() * 1.4);
    tf.setBold(true);
    Title_Label->setFont(tf);
    Caption_Label = new QLabel(plButton1);
    Caption_Label->setObjectName("Caption_Label");
    Save_SpeedButton = bannerButton("Save_SpeedButton", QStringLiteral("保存\r\n（F5）"), plButton1);
    Cancel_SpeedButton = bannerButton("Cancel_SpeedButton", QStringLiteral("中止\r\n（F3）"), plButton1);
    Update_SpeedButton = bannerButton("Update_SpeedButton", QStringLiteral("編集（F2）"), plButton1);
    bar->addWidget(Title_Label);
    bar->addSpacing(16);
    bar->addWidget(Caption_Label);
    bar->addStretch(1);
    bar->addWidget(Update_SpeedButton);
    bar->addWidget(Save_SpeedButton);
    bar->addWidget(Cancel_SpeedButton);

    body_ = new QWidget(this);
    body_->setObjectName("Body");
    // The pages scroll where the form is made smaller than they are (a small
    // screen, a large display scale): the form then fits the free area of
    // the screen with its banner and status bar, and every field is within
    // reach. Where the form is as large as its pages nothing scrolls.
    bodyScroll_ = new EntryBodyScroll(this);
    bodyScroll_->setObjectName("BodyScroll");
    bodyScroll_->setFrameShape(QFrame::NoFrame);
    bodyScroll_->setFocusPolicy(Qt::NoFocus);
    bodyScroll_->setWidgetResizable(true);
    bodyScroll_->setWidget(body_);
    // As before: the form's own background shows through.
    bodyScroll_->viewport()->setAutoFillBackground(false);
    body_->setAutoFillBackground(false);
    // A field that takes the focus (Tab, a click, a check that puts the
    // focus back on a field) is scrolled into view; a grid or memo larger
    // than the view stays where the user scrolled it.
    connect(qApp, &QApplication::focusChanged, bodyScroll_, [scroll = bodyScroll_](QWidget*, QWidget* now) {
        if (!now || !scroll->widget() || !scroll->widget()->isAncestorOf(now)) return;
        const QSize view = scroll->viewport()->size();
        if (now->width() <= view.width() && now->height() <= view.height()) scroll->ensureWidgetVisible(now, 8, 8);
    });

    // The field hints are short; a long one ("現場担当者3メールアドレス：100字")
    // widens its panel rather than being cut.
    StatusBar1 = MakeTwoPanelStatusBar(this, {170, true, Qt::AlignCenter, 320}, {300, false}, /*framed*/ true,
                                       statusPanel_);
    fieldHints_ = new FieldFocusHints(this, [this](int panel, const QString& text) { SetStatusText(panel, text); });
    fieldHints_->SetQuiet([this] { return readOnly_; });

    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    v->addWidget(plButton1);
    v->addWidget(bodyScroll_, 1);
    v->addWidget(StatusBar1);

    connect(Save_SpeedButton, &QToolButton::clicked, this, &TEntryFormBase::Save_SpeedButtonClick);
    connect(Cancel_SpeedButton, &QToolButton::clicked, this, &TEntryFormBase::Cancel_SpeedButtonClick);
    connect(Update_SpeedButton, &QToolButton::clicked, this, &TEntryFormBase::Update_SpeedButtonClick);

    // Dialogs open at the main window's top-left corner.
    PlaceAtMainWindowCorner(this);
}

TEntryFormBase::~TEntryFormBase() = default;

void TEntryFormBase::BindFields(std::vector<FieldBinding> fields) {
    fields_ = std::move(fields);
    QWidget* prev = nullptr;
    for (const FieldBinding& f : fields_) {
        QWidget* w = f.widget;
        if (!w) continue;
        SetupBoundField(f);
        if (auto* memo = qobject_cast<QPlainTextEdit*>(w)) memo->setTabChangesFocus(true);
        if (f.options & kShownOnly) w->setFocusPolicy(Qt::ClickFocus);
        if (!(f.options & kNoHintFilter)) {
            QString explain = (f.options & kRequiredField) ? kMsgRequired : QString();
            explain += f.explain;
            InstallFieldHint(w, explain);
            // A combo's own edit receives the focus: it shows the combo's hint.
            if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->lineEdit())
                combo->lineEdit()->installEventFilter(this);
        }
        if (f.options & kNoTabStop) continue;
        if (prev) setTabOrder(prev, w);
        prev = w;
    }
}

void TEntryFormBase::BindFields(std::initializer_list<FieldGroup> groups) {
    std::vector<FieldBinding> all;
    for (const FieldGroup& g : groups) all.insert(all.end(), g.fields.begin(), g.fields.end());
    BindFields(std::move(all));
}

void TEntryFormBase::ClearFields() {
    for (const FieldBinding& f : fields_)
        if (f.clear) f.clear();
}

QString TEntryFormBase::FieldExplain(const QWidget* w) const { return FieldFocusHints::Explain(w); }

void TEntryFormBase::SetStatusText(int panel, const QString& text) {
    if (panel >= 0 && panel < 2) statusPanel_[panel]->setText(text);
}

QString TEntryFormBase::StatusText(int panel) const {
    return panel >= 0 && panel < 2 ? statusPanel_[panel]->text() : QString();
}

void TEntryFormBase::FormActivate() {
    firstActivate_ = false;
    FormFieldClear();
    Caption_Label->clear();
    if (Mode != EntryMode::Insert) {
        if (!FormDataLoad()) {
            ShowMsgBox(kEntryMsgDeleted);
            Cancel_SpeedButton->setVisible(false);
            QTimer::singleShot(0, this, [this] { close(); });
            return;
        }
        if (Mode == EntryMode::Copy) {
            FormCopyPrepare();
            Mode = EntryMode::Insert;
        }
    }
    // The load read the record again: one that a closing run has closed
    // meanwhile (another machine) is shown as it now stands, and not changed.
    const bool closedRefused = Mode == EntryMode::Update && FormRecordClosed();
    if (closedRefused) Mode = EntryMode::View;
    Title_Label->setText(FormTitle(Mode));
    setWindowTitle(AppTitle);
    SetFormReadOnly(Mode == EntryMode::View);
    if (Mode != EntryMode::View) FormFocusFirst();
    ShowTextsFromStart();
    if (closedRefused) {
        ShowMsgBox(kMsgClosedNoChange);
        return;
    }

    const EditLockGuard::Options lock = FormLockOptions();
    if (Mode == EntryMode::Update && !lock.target.isEmpty()) {
        if (!guard_ || guard_->options().target != lock.target || guard_->options().process != lock.process ||
            guard_->options().closingProcess != lock.closingProcess) {
            delete guard_;
            guard_ = new EditLockGuard(this, lock);
            guard_->onDenied = [this] { LockDenied(); };
            guard_->onAcquired = [this] { LockTaken(); };
        }
        guard_->arm();
    }
}

void TEntryFormBase::ShowTextsFromStart() {
    QWidget* focus = focusWidget();
    for (QLineEdit* e : body_->findChildren<QLineEdit*>()) {
        // The edits inside number boxes and grid cells keep their own cursor.
        bool own = false;
        for (QWidget* p = e->parentWidget(); p && p != body_ && !own; p = p->parentWidget())
            own = qobject_cast<QAbstractSpinBox*>(p) || qobject_cast<QAbstractItemView*>(p);
        if (own) continue;
        // The field being typed in (an editable combo box's focus is its edit or the box).
        if (focus && (focus == e || (qobject_cast<QComboBox*>(e->parentWidget()) && focus == e->parentWidget())))
            continue;
        if (e->cursorPosition() != 0) e->setCursorPosition(0);
    }
}

bool TEntryFormBase::ClosingRunRefuses() const {
    const QString closing = FormLockOptions().closingProcess;
    QString holders;
    if (closing.isEmpty() || !HAITA_GetHolders(closing, holders)) return false;
    ShowMsgBox(HAITA_MsgClosingRunsForm(holders));
    return true;
}

void TEntryFormBase::LockDenied() {
    FormShowFirstPage();
    Mode = EntryMode::View;
    FormActivate();
}

void TEntryFormBase::LockTaken() {
    // A closing run that finished between the load and the lock: the lock
    // is given back and the record shown closed.
    if (!FormRecordClosedNow()) return;
    guard_->release();
    ShowMsgBox(kMsgClosedNoChange);
    LockDenied();
}

void TEntryFormBase::SetFormReadOnly(bool readOnly) {
    readOnly_ = readOnly;
    Save_SpeedButton->setVisible(!readOnly);
    Cancel_SpeedButton->setVisible(!readOnly);
    Update_SpeedButton->setVisible(readOnly && FormViewMayEdit());
    FormReadOnlyColor(this, readOnly);
    plButton1->setEnabled(true);
    const bool editCaption = !readOnly && (Mode == EntryMode::Update || FormEditCaptionWhenNew());
    Caption_Label->setText(editCaption ? QStringLiteral("[ 編集中 ]") : QString());
    // In view mode no field takes the focus by itself (Tab, activation): the
    // fields can still be clicked to select and copy their text.
    for (QWidget* w : InputFields()) {
        if (!w->property(kPolicyProp).isValid()) w->setProperty(kPolicyProp, int(w->focusPolicy()));
        w->setFocusPolicy(readOnly ? Qt::ClickFocus : Qt::FocusPolicy(w->property(kPolicyProp).toInt()));
    }
    for (const FieldBinding& f : fields_)
        if (auto* e = qobject_cast<QLineEdit*>(f.widget); e && (f.options & kShownOnly)) SetShownOnly(e);
    FormReadOnlyExtra(readOnly);
    if (readOnly) {
        body_->setFocus();
        SetStatusText(0, {});
        SetStatusText(1, {});
    }
}

void TEntryFormBase::Save_SpeedButtonClick() {
    if (readOnly_) return;
    // The save button and F5 take no focus: a cell still being typed into
    // is taken as typed.
    for (TStringGrid* g : findChildren<TStringGrid*>()) g->CommitEditor();
    if (!FormSave()) return;
    Cancel_SpeedButton->setVisible(false);  // closing asks nothing now
    close();
}

void TEntryFormBase::Cancel_SpeedButtonClick() { close(); }

void TEntryFormBase::Update_SpeedButtonClick() {
    if (!FormViewMayEdit()) return;
    if (!FormRecordExists()) {
        ShowMsgBox(kEntryMsgDeleted);
        return;
    }
    FormBeforeEdit();
    Mode = EntryMode::Update;
    FormShowFirstPage();
    FormActivate();
}

void TEntryFormBase::InstallFieldHint(QWidget* field, const QString& explain) {
    if (!field) return;
    fieldHints_->Install(field, explain, this);
    if (std::find(hintedFields_.begin(), hintedFields_.end(), field) == hintedFields_.end())
        hintedFields_.emplace_back(field);
}

std::vector<QWidget*> TEntryFormBase::InputFields() const {
    std::vector<QWidget*> out;
    for (const FieldBinding& f : fields_)
        if (f.widget) out.push_back(f.widget);
    // Check boxes and buttons given the entry behaviour are left to their
    // forms: some of them (a display choice of a list) work in view mode.
    for (const QPointer<QWidget>& w : hintedFields_) {
        if (!w || std::find(out.begin(), out.end(), w.data()) != out.end()) continue;
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QPlainTextEdit*>(w) ||
            qobject_cast<QTextEdit*>(w))
            out.push_back(w);
    }
    return out;
}

void TEntryFormBase::InstallPanelColour(QFrame* panel, std::initializer_list<QWidget*> boxes) {
    for (QWidget* box : boxes) {
        FieldFocusHints::ColourPanel(box, panel);
        // A box that explains itself keeps its explanation.
        if (!FieldFocusHints::Installed(box)) InstallFieldHint(box);
    }
}

void TEntryFormBase::InstallHoverHint(QWidget* w, const QString& hint) {
    if (!w) return;
    w->setProperty(kHoverProp, hint);
    w->setStatusTip(hint);
    w->installEventFilter(this);
}

void TEntryFormBase::FocusFirstField(QWidget* w, QWidget* before) {
    if (before) before->setFocus();
    w->setFocus();
    fieldHints_->MarkFocusColoured(w);
    SetStatusText(0, FieldHint(w));
    SetStatusText(1, FieldExplain(w));
}

void TEntryFormBase::SetShownOnly(QLineEdit* e) {
    // Nothing to type there: Tab passes it by (a click still selects its text).
    SetShownOnlyField(e);
    QPalette pal = e->palette();
    pal.setColor(QPalette::Base, ReadOnlyColor());
    e->setPalette(pal);
}

void TEntryFormBase::InstallKanaField(QLineEdit* kana, QLineEdit* name, int limit) {
    kana->setProperty(kKanaProp, true);
    kana->installEventFilter(this);
    kanaFields_.emplace_back(kana);
    connect(ImeReadingTrack(name), &ImeReadingTracker::readingCommitted, this, [this, kana, limit](const QString& k) {
        if (EnvKanaGet != 1 || IsFormReadOnly()) return;
        kana->setText((kana->text() + k).left(limit));
    });
}

void TEntryFormBase::InstallTabTo(QWidget* from, QWidget* to) {
    from->setProperty(kTabToProp, QVariant::fromValue(static_cast<QObject*>(to)));
    from->installEventFilter(this);
}

void TEntryFormBase::TabAfter(QWidget* after, std::initializer_list<QWidget*> next) {
    for (QWidget* w : next) {
        setTabOrder(after, w);
        after = w;
    }
}

void TEntryFormBase::TabBefore(QWidget* before, QWidget* w) {
    // The widget before `before` in the focus chain that does not hold it
    // (the page or panel that holds it comes earlier in the chain); `w`
    // goes after it and whatever it holds.
    QWidget* prev = before->previousInFocusChain();
    while (prev && prev != before && (prev == w || prev->isAncestorOf(before))) prev = prev->previousInFocusChain();
    if (!prev || prev == before) return;
    setTabOrder(prev, w);
}

void TEntryFormBase::InstallClearKeys(QComboBox* combo) {
    combo->setProperty(kClearKeysProp, true);
    combo->installEventFilter(this);
}

void TEntryFormBase::InstallLeaveAsk(QWidget* button, std::function<bool()> missing, std::function<void()> ask) {
    if (!button) return;
    leaveAsks_.push_back({button, std::move(missing), std::move(ask)});
    button->installEventFilter(this);
}

void TEntryFormBase::LeaveAskNote(QObject* o, QEvent* e) {
    if (e->type() != QEvent::FocusOut || leaveAsks_.empty()) return;
    // Only the user moving on inside the form: a dialog opening over it or
    // another window taken gives the reason ActiveWindowFocusReason, the
    // form's own setFocus OtherFocusReason.
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(e)->reason();
    if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason && reason != Qt::MouseFocusReason) return;
    for (const LeaveAsk& l : leaveAsks_) {
        if (l.button != o) continue;
        if (readOnly_ || leaveAskPending_ || !l.missing()) return;
        // Asked once the focus has arrived where the user took it: a
        // message box opened inside the focus change would take the focus
        // from a widget that has not got it yet.
        leaveAskPending_ = true;
        QTimer::singleShot(0, this, [this, missing = l.missing, ask = l.ask] {
            leaveAskPending_ = false;
            // Closed meanwhile, or a dialog of its own over the form now.
            if (!isVisible() || readOnly_) return;
            if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != this) return;
            if (missing()) ask();
        });
        return;
    }
}

void TEntryFormBase::InstallPostalButtons(const PostalFields& f, QAbstractButton* search,
                                          QAbstractButton* zipToAddress, QAbstractButton* addressToZip,
                                          const QString& searchHint) {
    InstallHoverHint(zipToAddress, QStringLiteral("入力した〒番号から住所を取得します。"));
    InstallHoverHint(addressToZip, QStringLiteral("入力した住所から〒番号を取得します。"));
    if (!searchHint.isEmpty()) InstallHoverHint(search, searchHint);
    connect(search, &QAbstractButton::clicked, this, [f] { PostalSearch(f); });
    connect(zipToAddress, &QAbstractButton::clicked, this, [f] { PostalZipToAddress(f); });
    connect(addressToZip, &QAbstractButton::clicked, this, [f] { PostalAddressToZip(f); });
}

void TEntryFormBase::InstallPostalButtons(const ContactSlots& c) {
    InstallPostalButtons(c.Postal(), c.search, c.zipToAddress, c.addressToZip);
}

bool TEntryFormBase::QuietRead(const std::function<bool()>& read) {
    try {
        return read();
    } catch (const std::exception&) {
        return false;
    }
}

void TEntryFormBase::DescribeRecord(EntryRecordFacts facts, int& id) {
    facts_ = std::move(facts);
    recordId_ = &id;
}

QString TEntryFormBase::FormTitle(EntryMode mode) const {
    if (mode == EntryMode::Insert || mode == EntryMode::Copy) return facts_.newTitle;
    if (mode == EntryMode::Update) return facts_.editTitle;
    return facts_.viewTitle;
}

bool TEntryFormBase::FormRecordExists() {
    if (!facts_.exists || !recordId_) return true;
    const int id = *recordId_;
    return QuietRead([&] { return facts_.exists(id); });
}

EditLockGuard::Options TEntryFormBase::FormLockOptions() const {
    if (!recordId_ || *recordId_ <= 0) return {facts_.lockProcess, QString()};
    return {facts_.lockProcess, QString::number(*recordId_)};
}

void TEntryFormBase::PrepareMode(const QString& mode) {
    Mode = EntryModeFromLetter(mode);
    recordStored_ = false;
}

void TEntryFormBase::PrepareMode(const QString& mode, int id) {
    PrepareMode(mode);
    if (recordId_) *recordId_ = id;
}

void TEntryFormBase::NoteStored(bool inserted, int id, int& recordId, QLineEdit* codeField) {
    if (!inserted || id <= 0) return;
    recordId = id;
    recordStored_ = true;
    codeField->setText(QString::number(id));
}

void TEntryFormBase::ShowCheckFailure(const QString& message, QWidget* field) {
    ShowMsgBox(message);
    FormShowFirstPage();
    FocusField(field);
}

void TEntryFormBase::InstallKanaSettingsButton(QAbstractButton* b, const QString& hint) {
    if (!hint.isEmpty()) InstallHoverHint(b, hint);
    connect(b, &QAbstractButton::clicked, this, [this] {
        System_Info_EnviromentForm = new TSystem_Info_EnviromentForm(this);
        System_Info_EnviromentForm->exec();
    });
}

QToolButton* TEntryFormBase::BannerOnePointButton(const char* name, const QString& page, int haba) {
    QToolButton* b = OnePointButton(name, page, haba);
    auto* bar = static_cast<QHBoxLayout*>(plButton1->layout());
    bar->insertWidget(bar->indexOf(Update_SpeedButton), b);
    return b;
}

bool TEntryFormBase::eventFilter(QObject* o, QEvent* e) {
    LeaveAskNote(o, e);
    if (o->property(kKanaProp).isValid()) {
        auto* kana = static_cast<QLineEdit*>(o);
        if (e->type() == QEvent::FocusIn) {
            ImeHankakuKana(kana, true);
        } else if (e->type() == QEvent::FocusOut) {
            ImeHiragana(kana, true);
            kana->setText(ToHalfWidth(kana->text()));
        }
    }
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (const QVariant to = o->property(kTabToProp); to.isValid() && k->key() == Qt::Key_Tab &&
                                                         k->modifiers() == Qt::NoModifier) {
            // A target that Tab cannot reach now (disabled, hidden, a field in
            // view mode): Tab as usual.
            auto* target = qobject_cast<QWidget*>(to.value<QObject*>());
            if (target && target->isEnabled() && target->isVisible() && (target->focusPolicy() & Qt::TabFocus)) {
                target->setFocus(Qt::TabFocusReason);
                return true;
            }
        }
        if (o->property(kClearKeysProp).isValid() && (k->key() == Qt::Key_Delete || k->key() == Qt::Key_Backspace)) {
            static_cast<QComboBox*>(o)->setCurrentIndex(-1);
            return true;
        }
    }
    // Focus colour and hints of an input field (a combo's own edit counts as its combo).
    fieldHints_->Note(o, e);
    auto* w = qobject_cast<QWidget*>(o);
    if (auto* le = qobject_cast<QLineEdit*>(o); le && qobject_cast<QComboBox*>(le->parentWidget()) &&
                                                  !FieldFocusHints::Installed(le) &&
                                                  FieldFocusHints::Installed(le->parentWidget()))
        w = le->parentWidget();
    if (w && w->property(kHoverProp).isValid()) {
        // Under the mouse, and while the button has the focus; a disabled
        // button hears the pointer as well but explains nothing.
        if ((e->type() == QEvent::Enter && w->isEnabled()) || e->type() == QEvent::FocusIn)
            SetStatusText(1, w->property(kHoverProp).toString());
        else if (e->type() == QEvent::Leave || e->type() == QEvent::FocusOut)
            SetStatusText(1, {});
    }
    return QDialog::eventFilter(o, e);
}

void TEntryFormBase::showEvent(QShowEvent* e) {
    // Enter in a field does nothing here (F5 saves): no push button of the
    // form becomes the dialog's default, which Enter anywhere would press.
    // A focused button still takes Enter (InstallEnterPressesButtons).
    for (QPushButton* b : findChildren<QPushButton*>())
        if (!b->isDefault()) b->setAutoDefault(false);
    QDialog::showEvent(e);
    MakeRoomForScrollBar();
    if (firstActivate_) FormActivate();
}

void TEntryFormBase::MakeRoomForScrollBar() {
    if (layout()) layout()->activate();
    const QSize need = body_->minimumSizeHint().expandedTo(body_->minimumSize());
    const QRect area = bodyScroll_->contentsRect();
    if (need.height() <= area.height()) return;
    const int bar = bodyScroll_->verticalScrollBar()->sizeHint().width();
    const int shortfall = need.width() + bar - area.width();
    // The base keeps the widened form within the screen (narrowed again
    // where the screen has no room, the pages scroll sideways).
    if (shortfall > 0) resize(width() + shortfall, height());
}

void TEntryFormBase::keyPressEvent(QKeyEvent* e) {
    if (!DialogFunctionKey(this, e, Save_SpeedButton, Cancel_SpeedButton, Update_SpeedButton)) QDialog::keyPressEvent(e);
}

void TEntryFormBase::closeEvent(QCloseEvent* e) {
    if (Cancel_SpeedButton->isVisibleTo(this) && !AskYesNo(kEntryMsgCancelEdit)) {
        e->ignore();
        return;
    }
    FormClosing();
    for (QLineEdit* kana : kanaFields_)
        if (kana) ImeHiragana(kana, true);
    if (guard_) guard_->release();
    e->accept();
    done(QDialog::Rejected);
}

}  // namespace dovra
