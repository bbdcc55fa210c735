/*
 * Builds the activity filter page of a query and carries its criteria between four forms: the
 * controls on screen, rows of saved control values, a TActivityTabBuffer2 for the query, and
 * readable summary lines. The three type boxes steer the page: UpdateTypeControls shows or hides
 * rows by them, and the save and summary code skips several of the hidden controls. A second piece
 * of shared state is the login lock, which ties cbUserName to the logged-in user. Loading in
 * either direction finishes with updateCompletedDates and updateLoginLock, so that what was loaded
 * cannot contradict the choice of completion or the lock.
 */
#include "features/query/ui/proffilterframes.h"
#include "features/activities/ui/tfrproffilteractivity.h"

#include "features/activities/ui/activityfilterchoices.h"

#include "features/query/ui/filterframelayout.h"
#include "features/query/ui/tintervalcombobox.h"
#include "ui/timeedit.h"
#include "features/activities/model/activitytabbuffer.h"
#include "features/query/model/managerquerybuffer.h"
#include "features/query/model/tabbufferfuncs.h"
#include "features/query/ui/tabvaluecontrols.h"
#include "client/loginnames.h"
#include "client/loginrights.h"
#include "client/lookupitemlists.h"
#include "client/tkscache.h"
#include "ui/kspenviron.h"
#include "ui/veloredits.h"
#include "util/lookuplist.h"
#include "util/lookupstring.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHash>
#include <QLineEdit>
#include <QPalette>

// The numbers given to the controls run from 1 to 26 without repeats, in no particular screen
// order. They are the keys by which saved rows find their control again, so a new control needs an
// unused number, and a changed number would send existing rows elsewhere.
TfrProfFilterActivity::TfrProfFilterActivity(QWidget *parent) : TfrBaseFilter(parent)
{
    setObjectName(QStringLiteral("frProfFilterActivity"));
    FilterFrameLayout f(this);
    const auto check = [&](const QString &name, int tag, const QString &caption) {
        auto *c = f.make<QCheckBox>(name, tag);
        c->setText(caption);
        return c;
    };
    // setEditable(true) has to come first, because a combo box that is not editable has no line
    // edit to limit. NoInsert keeps text confirmed with Enter from being added to the drop-down
    // list.
    const auto typed = [&](const QString &name, int tag, int maxLength) {
        auto *c = f.make<TVlComboBox>(name, tag);
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        c->lineEdit()->setMaxLength(maxLength);
        return c;
    };

    chReminder = check(QStringLiteral("chReminder"), 1, tr("Reminders"));
    chNotes = check(QStringLiteral("chNotes"), 2, tr("Notes"));
    chMailer = check(QStringLiteral("chMailer"), 3, tr("Mailers"));
    f.add(QString(), chReminder, chNotes, chMailer);
    lbCompleted = f.label(QStringLiteral("lbCompleted"), tr("Completed/Responded"));
    cbCompleted = f.make<TVlComboBox>(QStringLiteral("cbCompleted"), 21);
    f.add(lbCompleted, cbCompleted);
    lbCompletedDate = f.label(QStringLiteral("lbCompletedDate"), tr("Completed/Responded Date"));
    deCompletedDateFrom = f.make<TVlDateEdit>(QStringLiteral("deCompletedDateFrom"), 22);
    deCompletedDateTo = f.make<TVlDateEdit>(QStringLiteral("deCompletedDateTo"), 23);
    f.add(lbCompletedDate, deCompletedDateFrom, deCompletedDateTo);
    deFromActDate = f.make<TVlDateEdit>(QStringLiteral("deFromActDate"), 4);
    deToActDate = f.make<TVlDateEdit>(QStringLiteral("deToActDate"), 5);
    f.add(tr("Activity Date"), deFromActDate, deToActDate);
    chTimeless = check(QStringLiteral("chTimeless"), 6, tr("To Do (Timeless)"));
    f.add(QString(), chTimeless);
    teEventTime = f.make<TTimeEdit>(QStringLiteral("teEventTime"), 7);
    teEventEndTime = f.make<TTimeEdit>(QStringLiteral("teEventEndTime"), 8);
    // The two time edits are never placed in a row and stay hidden and disabled, yet
    // savedControls() still lists them, so they must exist.
    for (TTimeEdit *t : {teEventTime, teEventEndTime}) {
        t->hide();
        t->setEnabled(false);
    }
    icDurationFrom = f.make<TIntervalComboBox>(QStringLiteral("icDurationFrom"), 9);
    icDurationTo = f.make<TIntervalComboBox>(QStringLiteral("icDurationTo"), 10);
    lbDuration = f.label(QStringLiteral("lbDuration"), tr("Duration"));
    f.add(lbDuration, icDurationFrom, icDurationTo);
    cbUserName = typed(QStringLiteral("cbUserName"), 11, 15);
    f.add(tr("Login Name"), cbUserName);
    cbCreateUser = typed(QStringLiteral("cbCreateUser"), 25, 15);
    f.add(tr("Create User"), cbCreateUser);
    cbPriority = f.make<TVlComboBox>(QStringLiteral("cbPriority"), 12);
    lbPriority = f.label(QStringLiteral("lbPriority"), tr("Priority"));
    f.add(lbPriority, cbPriority);
    chPrivate = check(QStringLiteral("chPrivate"), 13, tr("Private"));
    chSetAlarm = check(QStringLiteral("chSetAlarm"), 19, tr("Alarm Set"));
    f.add(QString(), chPrivate, chSetAlarm);
    edAlarmPrior = f.make<TIntervalComboBox>(QStringLiteral("edAlarmPrior"), 20);
    edAlarmPrior->hide();
    edAlarmPrior->setEnabled(false);
    hlReminderType = f.label(QStringLiteral("hlReminderType"), tr("Reminder Type"));
    cbReminderType = typed(QStringLiteral("cbReminderType"), 14, 20);
    f.add(hlReminderType, cbReminderType);
    hlMailerType = f.label(QStringLiteral("hlMailerType"), tr("Mailer Type"));
    cbMailerType = typed(QStringLiteral("cbMailerType"), 26, 20);
    f.add(hlMailerType, cbMailerType);
    deActFromCreateDate = f.make<TVlDateEdit>(QStringLiteral("deActFromCreateDate"), 15);
    deActToCreateDate = f.make<TVlDateEdit>(QStringLiteral("deActToCreateDate"), 16);
    f.add(tr("Create Date"), deActFromCreateDate, deActToCreateDate);
    lbRegarding = f.label(QStringLiteral("lbRegarding"), tr("Subject"));
    cbDescription = typed(QStringLiteral("cbDescription"), 17, 50);
    f.add(lbRegarding, cbDescription);
    edMailerID = typed(QStringLiteral("edMailerID"), 24, 30);
    lbMailerID = f.label(QStringLiteral("lbMailerID"), tr("Mailer ID"));
    f.add(lbMailerID, edMailerID);
    // cbReservation has no row either; its value comes from a buffer or from saved rows. The blank
    // first item is the "no reservation" choice that ClearFrame selects.
    cbReservation = f.make<TLookupComboBox>(QStringLiteral("cbReservation"), 18);
    cbReservation->hide();
    cbReservation->addItem(QString());

    // The order of these choices matters: SaveToBuffer stores the index itself, and
    // updateCompletedDates treats index 1 as the completed choice. cbPriority gets a blank entry
    // in front, so there an index above 0 means that a priority was chosen.
    cbCompleted->addItems(ActivityFilterChoices::Completed());
    cbPriority->addItem(QString());
    cbPriority->addItems(ActivityFilterChoices::Priorities());
    cbCompleted->setCurrentIndex(0);
    cbPriority->setCurrentIndex(0);
    cbDescription->installEventFilter(this);
    // Has to follow the creation of the controls, since it finds them with findChildren; one made
    // later would not mark the filter as changed. Coming after the initial selections, it also
    // keeps those from counting as changes.
    wireHandlers();
    UpdateTypeControls();
}

// An event filter runs before the combo box handles the press itself, so the list is already
// refilled when it opens. Passing the event on to the base class lets the press go on to open it.
bool TfrProfFilterActivity::eventFilter(QObject *watched, QEvent *event)
{
    // The subject list follows the checked types each time it drops down.
    if (watched == cbDescription && event->type() == QEvent::MouseButtonPress)
        RefillSubjects();
    return TfrBaseFilter::eventFilter(watched, event);
}


namespace {

using namespace TabValueControls;

const QString ActivitySysdba = QStringLiteral("SYSDBA");


// Changes a copy of the control's own palette, so that its colours other than the background of
// the text stay as they were.
void setActivityColor(QWidget *control, const QColor &color)
{
    QPalette palette = control->palette();
    palette.setColor(QPalette::Base, color);
    control->setPalette(palette);
}

} // namespace

// Without a cache the name is empty, which does not equal SYSDBA, so callers then treat the user
// as an ordinary one.
QString TfrProfFilterActivity::loginName() const
{
    TKSCache *cache = Cache();
    return cache ? cache->MyLoginUser().LoginName() : QString();
}

// Returns 0 without a cache, which means no restriction, so ownActivitiesLock() is then false.
int TfrProfFilterActivity::viewOwnActivitiesOnly() const
{
    TKSCache *cache = Cache();
    return cache ? cache->MyLoginUser().ViewOwnActivitiesOnly() : 0;
}

void TfrProfFilterActivity::wireHandlers()
{
    // This also finds the line edits inside the editable combo boxes, so typing there marks the
    // filter as changed.
    for (QLineEdit *e : findChildren<QLineEdit *>())
        connect(e, &QLineEdit::textChanged, this, &TfrBaseFilter::MarkFilterChanged);
    // Both signals are needed: typed text can change while the index stays at -1, and two entries
    // with the same text differ only by index.
    for (QComboBox *c : findChildren<QComboBox *>()) {
        connect(c, &QComboBox::currentIndexChanged, this, &TfrBaseFilter::MarkFilterChanged);
        connect(c, &QComboBox::currentTextChanged, this, &TfrBaseFilter::MarkFilterChanged);
    }
    for (QCheckBox *b : findChildren<QCheckBox *>())
        connect(b, &QCheckBox::toggled, this, &TfrBaseFilter::MarkFilterChanged);
    for (QCheckBox *b : {chReminder, chNotes, chMailer})
        connect(b, &QCheckBox::toggled, this, &TfrProfFilterActivity::UpdateTypeControls);
    connect(cbCompleted, &QComboBox::currentIndexChanged, this, &TfrProfFilterActivity::updateCompletedDates);
    connect(chPrivate, &QCheckBox::toggled, this, &TfrProfFilterActivity::updateLoginLock);
    // textEdited reports typing by the user and not setText, so the correction does not call
    // itself again, and names set by the program pass unchanged. setText moves the cursor to the
    // end, so its position is put back: "b" typed into JOHN after JO gives JOBHN with the cursor
    // still after the B.
    for (QComboBox *c : {cbUserName, cbCreateUser})
        connect(c->lineEdit(), &QLineEdit::textEdited, c, [c](const QString &text) {
            // A blank becomes "_" and letters upper case, as login names are stored.
            QString name = text.toUpper();
            name.replace(u' ', u'_');
            if (name != text) {
                const int at = c->lineEdit()->cursorPosition();
                c->lineEdit()->setText(name);
                c->lineEdit()->setCursorPosition(at);
            }
        });
    // Mailer IDs are only raised to upper case; unlike in login names, blanks are kept.
    connect(edMailerID->lineEdit(), &QLineEdit::textEdited, edMailerID, [this](const QString &text) {
        if (text != text.toUpper()) {
            const int at = edMailerID->lineEdit()->cursorPosition();
            edMailerID->lineEdit()->setText(text.toUpper());
            edMailerID->lineEdit()->setCursorPosition(at);
        }
    });
}

void TfrProfFilterActivity::Translate() {}

// The lists from the cache are filled before ClearFrame, because adding items to an empty combo
// box selects the first one, which would otherwise stand as a criterion. Without a cache the lists
// stay empty, but the page is still reset.
void TfrProfFilterActivity::DoOnCreateFrame()
{
    TfrBaseFilter::DoOnCreateFrame();
    LoadingScope loading(*this);
    SetFrameGroupNo(GroupNo);
    icDurationFrom->setCurrentText(QString());
    icDurationTo->setCurrentText(QString());
    if (Cache()) {
        using List = LookupItemLists::List;
        SetComboItems(cbReminderType, LookupItemLists::Of(List::ReminderType).texts());
        SetComboItems(cbMailerType, LookupItemLists::Of(List::MailerType).texts());
        if (LoginNames::Instance()) {
            const QStringList names = LoginNames::Of();
            SetComboItems(cbUserName, names);
            SetComboItems(cbCreateUser, names);
        }
    }
    ClearFrame();
}

// Offers the subjects of the ticked types, or of all three when none is ticked, in the order
// reminders, mailers, notes. The text is saved first and written back at the end, because emptying
// and refilling the list overwrites what the user typed.
void TfrProfFilterActivity::RefillSubjects()
{
    const QString text = cbDescription->currentText();
    cbDescription->clear();
    if (Cache()) {
        using List = LookupItemLists::List;
        const bool none = !chReminder->isChecked() && !chNotes->isChecked() && !chMailer->isChecked();
        if (none || chReminder->isChecked())
            cbDescription->addItems(LookupItemLists::Of(List::ReminderRegarding).texts());
        if (none || chMailer->isChecked())
            cbDescription->addItems(LookupItemLists::Of(List::MailerRegarding).texts());
        if (none || chNotes->isChecked())
            cbDescription->addItems(LookupItemLists::Of(List::NotesRegarding).texts());
    }
    // The first item added has become the current one; deselecting it before restoring the text
    // keeps the typed subject from being tied to an unrelated entry.
    cbDescription->setCurrentIndex(-1);
    cbDescription->setEditText(text);
}

void TfrProfFilterActivity::ClearFrame()
{
    TfrBaseFilter::ClearFrame();
    // Boxes go first: unticking chPrivate runs updateLoginLock, which may enable cbUserName again,
    // and the login loop below empties enabled boxes only.
    for (QCheckBox *b : findChildren<QCheckBox *>())
        b->setChecked(false);
    for (TVlDateEdit *d : findChildren<TVlDateEdit *>())
        d->clear();
    for (QComboBox *c : {static_cast<QComboBox *>(teEventTime), static_cast<QComboBox *>(teEventEndTime),
                         static_cast<QComboBox *>(icDurationFrom), static_cast<QComboBox *>(icDurationTo),
                         static_cast<QComboBox *>(edAlarmPrior), cbReminderType, cbMailerType, cbDescription,
                         edMailerID}) {
        // Both calls are needed. When the index is already -1, setting it again does nothing, and
        // freely typed text would remain.
        c->setCurrentIndex(-1);
        c->setEditText(QString());
    }
    // A disabled cbUserName holds the login the user is bound to, so it is skipped.
    for (QComboBox *c : {cbUserName, cbCreateUser})
        if (c->isEnabled()) {
            c->setCurrentIndex(-1);
            c->setEditText(QString());
        }
    for (QComboBox *c : {static_cast<QComboBox *>(cbPriority), static_cast<QComboBox *>(cbReservation),
                         cbCompleted})
        c->setCurrentIndex(c->count() > 0 ? 0 : -1);
    // Runs even if no box changed its state and so no toggled signal came. ProcessMyLogin follows
    // to put the user's own login back where the restriction applies.
    UpdateTypeControls();
    ProcessMyLogin();
}

// The restriction needs three things at once: the user may view only their own activities, the
// page belongs to an mActivity manager, and the login is not SYSDBA. In another kind of manager
// the same user can filter by any login.
bool TfrProfFilterActivity::ownActivitiesLock() const
{
    return viewOwnActivitiesOnly() != 0 && OwnerManagerType() == TManager::mActivity
        && loginName().compare(ActivitySysdba, Qt::CaseInsensitive) != 0;
}

// Overwrites whatever name was there. Nothing here remembers the earlier name, so releasing the
// lock later leaves the login's own name in the box.
void TfrProfFilterActivity::lockUserName()
{
    cbUserName->setEnabled(false);
    cbUserName->setEditText(loginName());
    setActivityColor(cbUserName, ReadOnlyColor());
}

void TfrProfFilterActivity::ProcessMyLogin()
{
    if (ownActivitiesLock())
        lockUserName();
}

// Private activities tie an ordinary user to their own login, while SYSDBA stays free to choose.
// Unticking chPrivate releases the box only if the own-activities restriction does not hold; if it
// does, neither branch runs and ProcessMyLogin sets the lock again.
void TfrProfFilterActivity::updateLoginLock()
{
    const bool sysdba = loginName().compare(ActivitySysdba, Qt::CaseInsensitive) == 0;
    if (!sysdba && chPrivate->isChecked()) {
        lockUserName();
    } else if (sysdba || viewOwnActivitiesOnly() == 0 || OwnerManagerType() != TManager::mActivity) {
        cbUserName->setEnabled(true);
        setActivityColor(cbUserName, UnchangedColor());
    }
    ProcessMyLogin();
}

// No type ticked means all types, so the rows for mailers and for reminders both show. With just
// Notes ticked, both groups disappear.
void TfrProfFilterActivity::UpdateTypeControls()
{
    const bool none = !chReminder->isChecked() && !chNotes->isChecked() && !chMailer->isChecked();
    const bool mailers = chMailer->isChecked() || none;
    const bool reminders = chReminder->isChecked() || none;
    for (QWidget *w : {static_cast<QWidget *>(lbMailerID), static_cast<QWidget *>(edMailerID),
                       static_cast<QWidget *>(hlMailerType), static_cast<QWidget *>(cbMailerType)})
        w->setVisible(mailers);
    for (QWidget *w : {static_cast<QWidget *>(hlReminderType), static_cast<QWidget *>(cbReminderType),
                       static_cast<QWidget *>(lbDuration), static_cast<QWidget *>(icDurationFrom),
                       static_cast<QWidget *>(icDurationTo), static_cast<QWidget *>(lbPriority),
                       static_cast<QWidget *>(cbPriority), static_cast<QWidget *>(chTimeless)})
        w->setVisible(reminders);
    // Completion needs a ticked type: with no box ticked it stays hidden, although the mailer and
    // reminder rows are shown then.
    const bool completion = chReminder->isChecked() || chMailer->isChecked();
    lbCompleted->setVisible(completion);
    cbCompleted->setVisible(completion);
    // A hidden choice must not go on filtering, so it returns to the first entry. The date update
    // below comes last because it reads both the visibility and the index set here.
    if (!completion)
        cbCompleted->setCurrentIndex(cbCompleted->count() > 0 ? 0 : -1);
    updateCompletedDates();
}

// isHidden() tells whether the control itself was hidden, not whether it is on screen, so the test
// also works while the whole page is out of view. Dates are emptied when they are hidden, so they
// cannot narrow the result unseen.
void TfrProfFilterActivity::updateCompletedDates()
{
    // The completion dates narrow completed activities only, so they are offered with that choice.
    const bool shown = !cbCompleted->isHidden() && cbCompleted->currentIndex() == 1;
    for (QWidget *w : {static_cast<QWidget *>(lbCompletedDate), static_cast<QWidget *>(deCompletedDateFrom),
                       static_cast<QWidget *>(deCompletedDateTo)})
        w->setVisible(shown);
    if (!shown) {
        deCompletedDateFrom->clear();
        deCompletedDateTo->clear();
    }
}

// Leaves out type-dependent controls that are hidden. With just Notes ticked, for example, no rows
// are written for chTimeless, the durations, cbPriority, the two type lists or edMailerID.
QList<QWidget *> TfrProfFilterActivity::savedControls() const
{
    QList<QWidget *> list{chReminder, chNotes, chMailer, deFromActDate, deToActDate};
    if (!chTimeless->isHidden())
        list << chTimeless;
    list << teEventTime << teEventEndTime;
    // One test covers both duration boxes, since UpdateTypeControls shows and hides them together.
    if (!icDurationFrom->isHidden())
        list << icDurationFrom << icDurationTo;
    list << cbUserName << cbCreateUser;
    if (!cbPriority->isHidden())
        list << cbPriority;
    list << chPrivate;
    if (!cbReminderType->isHidden())
        list << cbReminderType;
    if (!cbMailerType->isHidden())
        list << cbMailerType;
    list << deActFromCreateDate << deActToCreateDate << cbDescription << cbReservation << chSetAlarm << edAlarmPrior
         << cbCompleted << deCompletedDateFrom << deCompletedDateTo;
    if (!edMailerID->isHidden())
        list << edMailerID;
    return list;
}

void TfrProfFilterActivity::SaveControlsToDataSet(DataSet &controls, qint64 dialogLinkNo)
{
    for (QWidget *control : savedControls())
        SaveTaggedControl(*control, controls, dialogLinkNo, FrameGroupNo());
}

// Works from the full list and not from savedControls(), because which controls are visible
// depends on the type boxes, whose saved state is only now being read.
void TfrProfFilterActivity::ReadControlsFromDataSet(DataSet &controls)
{
    const QList<QWidget *> all{chReminder,     chNotes,        chMailer,         deFromActDate,    deToActDate,
                               chTimeless,     teEventTime,    teEventEndTime,   icDurationFrom,   icDurationTo,
                               cbUserName,     cbPriority,     chPrivate,        cbReminderType,   deActFromCreateDate,
                               deActToCreateDate, cbDescription, cbReservation,  chSetAlarm,       edAlarmPrior,
                               cbCompleted,    deCompletedDateFrom, deCompletedDateTo, edMailerID, cbCreateUser,
                               cbMailerType};
    QHash<int, QWidget *> byTag;
    // With a repeated number the later control would replace the earlier one here, and the earlier
    // one would never be loaded. Rows whose number is unknown are skipped below.
    for (QWidget *control : all)
        byTag.insert(SaveViewDatasetFuncs::ControlTag(control), control);
    ReadControlRows(controls, [&](int tag) {
        if (QWidget *control = byTag.value(tag))
            LoadTaggedControl(*control, controls, FrameGroupNo());
    });
    // Settles the page once all rows are in, whatever order they came in: dates without the
    // completed choice are emptied, and a locked user name is set back to the login, whatever name
    // the rows held.
    updateCompletedDates();
    updateLoginLock();
}

// Appends one line per criterion, leaving alone the lines already in the list; start marks where
// this page's own lines begin. SaveToBuffer also relies on the result, to decide whether the page
// filters at all.
void TfrProfFilterActivity::FiltersToStrings(QStringList &lines)
{
    const qsizetype start = lines.size();
    const auto resolver = [](const QString &e) { return TabValues::Date::Resolve(e); };
    // One filled end is enough for a line, so ranges open at either side are described too.
    const auto dateRange = [&](const QString &caption, const QLineEdit &from, const QLineEdit &to) {
        if (!from.text().trimmed().isEmpty() || !to.text().trimmed().isEmpty())
            lines << TabBufferFuncs::DateRangeSummary(caption, from.text().trimmed(), to.text().trimmed(), resolver);
    };

    if (chReminder->isChecked() || chNotes->isChecked() || chMailer->isChecked()) {
        QString line;
        // Added after reminders and after mailers but not after notes, since the completion choice
        // applies to the first two.
        const auto completion = [&] {
            if (!cbCompleted->currentText().isEmpty())
                line += QStringLiteral(" (") + cbCompleted->currentText() + QStringLiteral(") ");
            if (!deCompletedDateFrom->text().trimmed().isEmpty() || !deCompletedDateTo->text().trimmed().isEmpty())
                line += TabBufferFuncs::DateRangeSummary(lbCompletedDate->text(), deCompletedDateFrom->text().trimmed(),
                                                         deCompletedDateTo->text().trimmed(), resolver);
        };
        if (chReminder->isChecked()) {
            line += chReminder->text();
            completion();
            line += QStringLiteral(", ");
        }
        if (chNotes->isChecked())
            line += chNotes->text() + QStringLiteral(", ");
        if (chMailer->isChecked()) {
            line += chMailer->text();
            completion();
            line += QStringLiteral(", ");
        }
        // Each type ends with a comma and a blank, so the last pair is cut off: "Reminders, Notes,
        // " becomes "Reminders, Notes". The enclosing test ensures that there is at least one type
        // to cut from.
        line.chop(2);
        lines << line;
    }
    dateRange(tr("Activity Date"), *deFromActDate, *deToActDate);
    if (!icDurationFrom->isHidden()
        && (!icDurationFrom->currentText().isEmpty() || !icDurationTo->currentText().isEmpty()))
        lines << lbDuration->text() + QStringLiteral(": ") + icDurationFrom->currentText() + QStringLiteral(" to ")
                     + icDurationTo->currentText();
    if (!chTimeless->isHidden() && chTimeless->isChecked())
        lines << chTimeless->text();
    if (!cbUserName->currentText().isEmpty())
        lines << tr("Login Name") + QStringLiteral("=\"") + cbUserName->currentText() + u'"';
    if (!cbCreateUser->currentText().isEmpty())
        lines << tr("Create User") + QStringLiteral("=\"") + cbCreateUser->currentText() + u'"';
    if (!cbPriority->isHidden() && cbPriority->currentIndex() > 0)
        lines << lbPriority->text() + u'=' + cbPriority->currentText();
    if (chPrivate->isChecked())
        lines << chPrivate->text();
    if (!cbReminderType->isHidden() && !cbReminderType->currentText().isEmpty())
        lines << TabBufferFuncs::StartsWithSummary(hlReminderType->text(), cbReminderType->currentText());
    if (!cbMailerType->isHidden() && !cbMailerType->currentText().isEmpty())
        lines << TabBufferFuncs::StartsWithSummary(hlMailerType->text(), cbMailerType->currentText());
    dateRange(tr("Create Date"), *deActFromCreateDate, *deActToCreateDate);
    if (!cbDescription->currentText().isEmpty())
        lines << TabBufferFuncs::StartsWithSummary(lbRegarding->text(), cbDescription->currentText());
    if (!edMailerID->isHidden() && !edMailerID->currentText().isEmpty())
        lines << TabBufferFuncs::StartsWithSummary(lbMailerID->text(), edMailerID->currentText());
    if (chSetAlarm->isChecked())
        lines << chSetAlarm->text();

    ProfFilterFrames::FrameLines(lines, start, LookupString(QStringLiteral("ACTIVITIESTABTEXT"), QStringLiteral("Activities")));
}

// The result can be null; SaveToBuffer and LoadFromBuffer then return without changing anything.
TActivityTabBuffer2 *TfrProfFilterActivity::tab(TManagerQueryBuffer &buffer)
{
    return ProfFilterFrames::TabIn<TActivityTabBuffer2>(buffer, QStringLiteral("TActivityTabBuffer2"));
}

// Passes a fixed comparison with each value: equality for logins, dates and durations, "starts
// with" for types, subject and mailer ID. That is why LoadFromBuffer reads back the values and not
// the operators.
void TfrProfFilterActivity::SaveToBuffer(TManagerQueryBuffer &buffer)
{
    TActivityTabBuffer2 *b = tab(buffer);
    if (!b)
        return;
    b->chReminder.checked = chReminder->isChecked();
    b->chNotes.checked = chNotes->isChecked();
    b->chMailer.checked = chMailer->isChecked();
    // Ticking just Notes counts 1 and gives the value 2; ticking Reminders and Mailers counts 2
    // and gives 0.
    const int checkedTypes = int(chReminder->isChecked()) + int(chNotes->isChecked()) + int(chMailer->isChecked());
    // One type names it; none or several leave the types to the three flags.
    b->cbActivityType.value = checkedTypes != 1 ? 0 : chReminder->isChecked() ? 1 : chNotes->isChecked() ? 2 : 3;
    // With nothing selected the index is -1, which is stored as 0, the first choice.
    b->cbCompleted.value = qMax(0, cbCompleted->currentIndex());
    ToValue(*deCompletedDateFrom, b->deCompletedDateFrom);
    ToValue(*deCompletedDateTo, b->deCompletedDateTo);
    ToValues(*deFromActDate, *deToActDate, foEqual, b->deFromActDate, b->deToActDate, &b->fbActDate);
    ToValues(*icDurationFrom, *icDurationTo, foEqual, b->icActDurationFrom, b->icActDurationTo, &b->fbActDuration);
    b->cbTimeless.value = chTimeless->isChecked() ? 1 : 0;
    ToValue(*cbUserName, foEqual, b->cbUserName, &b->fbUserName);
    ToValue(*cbCreateUser, foEqual, b->cbCreateUser, &b->fbCreateUser);
    b->cbPriority.Reset();
    // The buffer holds a check mark per priority while the page offers a single choice, so at most
    // the entry with the same text, ignoring case, is checked. The blank entry at index 0 checks
    // none.
    for (int i = 0; i < b->cbPriority.Items().size(); ++i)
        b->cbPriority.checked[i] = cbPriority->currentIndex() > 0
            && b->cbPriority.Items().at(i).compare(cbPriority->currentText(), Qt::CaseInsensitive) == 0;
    b->cbPrivate.value = chPrivate->isChecked() ? 1 : 0;
    ToValue(*cbReminderType, foStartsWith, b->cbReminderType, &b->fbReminderType);
    ToValue(*cbMailerType, foStartsWith, b->cbMailerType, &b->fbMailerType);
    ToValues(*deActFromCreateDate, *deActToCreateDate, foEqual, b->deActFromCreateDate, b->deActToCreateDate,
             &b->fbCreateDate);
    ToValue(*cbDescription, foStartsWith, b->cbDescription, &b->fbDescription);
    if (!edMailerID->isHidden() && !edMailerID->currentText().isEmpty()) {
        b->edMailerID.text = edMailerID->currentText();
        b->fbMailerID.op = foStartsWith;
    } else {
        b->edMailerID.text.clear();
        b->fbMailerID.op = foNoOp;
    }
    // Numbers of 0 or below mean no reservation; they are stored as -1 with an empty text and no
    // comparison.
    const qint64 reservation = cbReservation->ObjectNo();
    b->cbReservation.recordNo = reservation > 0 ? reservation : -1;
    b->cbReservation.text = reservation > 0 ? cbReservation->currentText() : QString();
    b->fbReservation.op = reservation > 0 ? foEqual : foNoOp;
    b->cbAlarmSet.value = chSetAlarm->isChecked() ? 1 : 0;
    // The page counts as a filter when its summary is not empty, so a new criterion also needs its
    // line in FiltersToStrings to be noticed here.
    QStringList lines;
    FiltersToStrings(lines);
    b->cbMainFilterType.value = lines.isEmpty() ? 0 : 1;
}

// The order follows the dependencies: types first, then the completion choice, then its dates.
// UpdateTypeControls may reset cbCompleted, and updateCompletedDates may empty the dates, so
// running either after its values were set could lose them.
void TfrProfFilterActivity::LoadFromBuffer(TManagerQueryBuffer &buffer)
{
    TActivityTabBuffer2 *b = tab(buffer);
    if (!b)
        return;
    LoadingScope loading(*this);
    chReminder->setChecked(b->chReminder.checked);
    chNotes->setChecked(b->chNotes.checked);
    chMailer->setChecked(b->chMailer.checked);
    UpdateTypeControls();
    SelectIndex(*cbCompleted, b->cbCompleted.value);
    updateCompletedDates();
    FromValue(b->deCompletedDateFrom, *deCompletedDateFrom);
    FromValue(b->deCompletedDateTo, *deCompletedDateTo);
    FromValue(b->deFromActDate, *deFromActDate);
    FromValue(b->deToActDate, *deToActDate);
    FromValue(b->icActDurationFrom, *icDurationFrom);
    FromValue(b->icActDurationTo, *icDurationTo);
    chTimeless->setChecked(b->cbTimeless.value == 1);
    // A locked box keeps the login's own name instead of taking the one from the buffer.
    if (cbUserName->isEnabled())
        FromValue(b->cbUserName, *cbUserName);
    FromValue(b->cbCreateUser, *cbCreateUser);
    cbPriority->setCurrentIndex(0);
    // The combo box can show one priority, so the loop stops at the first one checked. If its text
    // is not in the list, the blank entry selected above remains.
    for (int i = 0; i < b->cbPriority.checked.size(); ++i)
        if (b->cbPriority.checked[i]) {
            const int at = cbPriority->findText(b->cbPriority.Items().at(i), Qt::MatchFixedString);
            if (at >= 0)
                cbPriority->setCurrentIndex(at);
            break;
        }
    chPrivate->setChecked(b->cbPrivate.value == 1);
    FromValue(b->cbReminderType, *cbReminderType);
    FromValue(b->cbMailerType, *cbMailerType);
    FromValue(b->deActFromCreateDate, *deActFromCreateDate);
    FromValue(b->deActToCreateDate, *deActToCreateDate);
    FromValue(b->cbDescription, *cbDescription);
    edMailerID->setEditText(b->edMailerID.text);
    if (b->cbReservation.recordNo > 0)
        cbReservation->SetDesiredNo(b->cbReservation.recordNo);
    chSetAlarm->setChecked(b->cbAlarmSet.value == 1);
    // Empties dates that were just loaded although the completed choice is not on offer, for
    // example when only Notes is ticked. Both calls are made directly, because a box set to the
    // state it already has sends no toggled signal.
    updateCompletedDates();
    updateLoginLock();
}
