/*
 * Builds the level-3 activity criteria, shows the rows that fit the chosen activity type, and
 * moves the values to and from a TActivityTabBuffer2. Two choices steer the rest: the filter type
 * sets the operators and answers on offer, the activity type sets which rows are visible, and
 * visibility in turn decides which of the optional criteria are stored. A table of criteria ties
 * an operator box to its value controls, so that enabling and refilling run in loops. Code that
 * changes many controls holds a LoadingScope, which silences most handlers, and must then call the
 * apply and update methods itself. The login lock is applied after the other updates because they
 * can undo it.
 */
#include "features/activities/ui/tfrl3proffilteractivity.h"

#include "features/activities/ui/activityfilterchoices.h"
#include "features/activities/ui/tfrproffilteractivity.h"
#include "features/query/ui/filtertabregistry.h"
#include "features/activities/model/activitytabbuffer.h"
#include "features/query/model/managerquerybuffer.h"
#include "features/query/ui/filterframelayout.h"
#include "features/query/ui/l3opcombovalues.h"
#include "features/query/ui/proffilterframes.h"
#include "features/query/ui/tabvaluecontrols.h"
#include "features/query/ui/tfieldopbox.h"
#include "features/query/ui/tintervalcombobox.h"
#include "features/query/ui/uppercaseinput.h"
#include "client/loginnames.h"
#include "client/loginrights.h"
#include "client/lookupitemlists.h"
#include "client/tkscache.h"
#include "ui/hyperlabel.h"
#include "ui/messagepresenter.h"
#include "ui/opcombochecklist.h"
#include "ui/veloredits.h"
#include "ui/vlcombochecklist.h"
#include "util/lookuplist.h"
#include "util/lookupstring.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// These are the positions in cbActivityType: blank, Reminders, Notes, Mailers. Reordering that
// list without this enum would show the wrong rows.
enum ActivityL3Type { ActivityL3All = 0, ActivityL3Reminders = 1, ActivityL3Notes = 2, ActivityL3Mailers = 3 };

const QString ActivityL3Sysdba = QStringLiteral("SYSDBA");

// Sets the widgets' own hidden flag. SaveToBuffer reads the same flag with isHidden(), which does
// not change when only the surrounding group box is hidden.
void setActivityL3Rows(std::initializer_list<QWidget *> widgets, bool visible)
{
    for (QWidget *w : widgets)
        w->setHidden(!visible);
}

/// Refills a drop-down list with `items`, keeping the choice; answers whether the choice was lost.
bool refillActivityL3Choice(QComboBox *combo, const QStringList &items)
{
    // The choice is kept by position, so the new items must keep the order of the old ones. Index
    // 2 of three items refilled with two gives 2 >= 2: the choice is lost and falls back to 0. An
    // index of -1 becomes 0 and does not count as lost.
    const int chosen = combo->currentIndex();
    combo->clear();
    combo->addItems(items);
    const bool lost = chosen >= combo->count();
    combo->setCurrentIndex(lost ? 0 : qMax(0, chosen));
    return lost;
}

/// The subject separator: "------------ caption ------------".
QString activityL3Separator(const QString &caption)
{
    const QString dashes = LookupString(QStringLiteral("SUBJECTSEPARATORTEXT"), QStringLiteral("------------"));
    return dashes + u' ' + caption + u' ' + dashes;
}

} // namespace

// The order is fixed: wireHandlers finds the controls as children and walks m_criteria, both of
// which buildControls fills. Filling the lists before the handlers exist also keeps construction
// from marking the filter as changed.
TfrL3ProfFilterActivity2::TfrL3ProfFilterActivity2(QWidget *parent) : TfrBaseL3Filter(parent)
{
    setObjectName(QStringLiteral("frL3ProfFilterActivity2"));
    buildControls();
    wireHandlers();
}

void TfrL3ProfFilterActivity2::buildControls()
{
    auto *top = new QVBoxLayout(this);
    Label5 = new QLabel(this);
    Label5->setObjectName(QStringLiteral("Label5"));
    cbMainFilterType = new TVlComboBox(this);
    AddFilterTypeRow(*top, Label5, cbMainFilterType, QStringLiteral("Activity"));
    Bevel5 = new QFrame(this);
    Bevel5->setObjectName(QStringLiteral("Bevel5"));
    Bevel5->setFrameShape(QFrame::HLine);
    top->addWidget(Bevel5);
    grActivity = new QGroupBox(tr("Activity"), this);
    grActivity->setObjectName(QStringLiteral("grActivity"));
    top->addWidget(grActivity);
    top->addStretch(1);

    FilterFrameLayout f(grActivity);
    const auto op = [&](const QString &name, int tag) { return f.make<TFieldOpBox>(name, tag); };
    const auto list = [&](const QString &name, int tag) { return f.make<TOpComboCheckList>(name, tag); };
    const auto drop = [&](const QString &name, int tag) { return f.make<TVlComboBox>(name, tag); };
    const auto date = [&](const QString &name, int tag) { return f.make<TVlDateEdit>(name, tag); };
    const auto hyper = [&](const QString &name, const QString &caption, int bufferId) {
        auto *label = new THyperLabel(grActivity);
        label->setObjectName(name);
        label->setText(caption);
        label->SetBufferID(bufferId);
        return label;
    };
    // These boxes are hidden and get no row of their own, but their state still goes through
    // SaveToBuffer and LoadFromBuffer.
    const auto check = [&](const QString &name, int tag, const QString &caption) {
        auto *box = f.make<QCheckBox>(name, tag);
        box->setText(caption);
        box->hide();
        return box;
    };

    cbActivityType = drop(QStringLiteral("cbActivityType"), 32);
    f.add(tr("Activity Type"), cbActivityType);
    fbActDate = op(QStringLiteral("fbActDate"), 24);
    deFromActDate = date(QStringLiteral("deFromActDate"), 4);
    deToActDate = date(QStringLiteral("deToActDate"), 5);
    f.add(tr("Activity Date"), fbActDate, deFromActDate, deToActDate);
    lbDuration = f.label(QStringLiteral("lbDuration"), tr("Duration"));
    fbActDuration = op(QStringLiteral("fbActDuration"), 25);
    icActDurationFrom = f.make<TIntervalComboBox>(QStringLiteral("icActDurationFrom"), 9);
    icActDurationTo = f.make<TIntervalComboBox>(QStringLiteral("icActDurationTo"), 10);
    f.add(lbDuration, fbActDuration, icActDurationFrom, icActDurationTo);
    fbUserName = op(QStringLiteral("fbUserName"), 26);
    cbUserName = list(QStringLiteral("cbUserName"), 11);
    f.add(tr("Login Name"), fbUserName, cbUserName);
    lbPriority = f.label(QStringLiteral("lbPriority"), tr("Priority"));
    cbPriority = f.make<TVLComboCheckList>(QStringLiteral("cbPriority"), 12);
    cbPriority->SetItems(ActivityFilterChoices::Priorities());
    f.add(lbPriority, cbPriority);
    lbPrivate = f.label(QStringLiteral("lbPrivate"), tr("Private"));
    cbPrivate = drop(QStringLiteral("cbPrivate"), 13);
    f.add(lbPrivate, cbPrivate);
    lbTimeless = f.label(QStringLiteral("lbTimeless"), tr("To Do"));
    cbTimeless = drop(QStringLiteral("cbTimeless"), 6);
    f.add(lbTimeless, cbTimeless);
    hlReminderType = hyper(QStringLiteral("hlReminderType"), tr("Reminder Type"), 17);
    fbReminderType = op(QStringLiteral("fbReminderType"), 28);
    cbReminderType = list(QStringLiteral("cbReminderType"), 14);
    f.add(hlReminderType, fbReminderType, cbReminderType);
    fbCreateDate = op(QStringLiteral("fbCreateDate"), 27);
    deActFromCreateDate = date(QStringLiteral("deActFromCreateDate"), 15);
    deActToCreateDate = date(QStringLiteral("deActToCreateDate"), 16);
    f.add(tr("Create Date"), fbCreateDate, deActFromCreateDate, deActToCreateDate);
    fbCreateUser = op(QStringLiteral("fbCreateUser"), 35);
    cbCreateUser = list(QStringLiteral("cbCreateUser"), 36);
    f.add(tr("Create User"), fbCreateUser, cbCreateUser);
    fbDescription = op(QStringLiteral("fbDescription"), 29);
    cbDescription = list(QStringLiteral("cbDescription"), 17);
    f.add(tr("Subject"), fbDescription, cbDescription);
    hlMailerType = hyper(QStringLiteral("hlMailerType"), tr("Mailer Type"), 48);
    fbMailerType = op(QStringLiteral("fbMailerType"), 37);
    cbMailerType = list(QStringLiteral("cbMailerType"), 38);
    f.add(hlMailerType, fbMailerType, cbMailerType);
    lbMailerID = f.label(QStringLiteral("lbMailerID"), tr("Mailer ID"));
    fbMailerID = op(QStringLiteral("fbMailerID"), 33);
    edMailerID = f.make<QLineEdit>(QStringLiteral("edMailerID"), 34);
    edMailerID->setMaxLength(30);
    SetUpperCaseInput(edMailerID, true);
    f.add(lbMailerID, fbMailerID, edMailerID);
    lbAlarm = f.label(QStringLiteral("lbAlarm"), tr("Alarm set?"));
    cbAlarmSet = drop(QStringLiteral("cbAlarmSet"), 19);
    f.add(lbAlarm, cbAlarmSet);
    // This caption and that of the date row below are only starting texts: applyActivityType
    // changes them to "Responded" and "Respond Date" for mailers.
    Label2 = f.label(QStringLiteral("Label2"), tr("Completed"));
    cbCompleted = drop(QStringLiteral("cbCompleted"), 21);
    f.add(Label2, cbCompleted);
    lbCompRespDate = f.label(QStringLiteral("lbCompRespDate"), tr("Completed Date"));
    deCompletedDateFrom = date(QStringLiteral("deCompletedDateFrom"), 22);
    deCompletedDateTo = date(QStringLiteral("deCompletedDateTo"), 23);
    f.add(lbCompRespDate, deCompletedDateFrom, deCompletedDateTo);
    chReminder = check(QStringLiteral("chReminder"), 1, tr("Reminders"));
    chNotes = check(QStringLiteral("chNotes"), 2, tr("Notes"));
    chMailer = check(QStringLiteral("chMailer"), 3, tr("Mailers"));
    fbReservation = op(QStringLiteral("fbReservation"), 30);
    fbReservation->setEnabled(false);
    fbReservation->hide();
    cbReservation = f.make<TLookupComboBox>(QStringLiteral("cbReservation"), 18);
    cbReservation->addItem(QString());
    cbReservation->hide();

    // Must stay in the order of the ActivityL3 values, since the index is compared with them
    // directly.
    cbActivityType->addItems({QString(), LookupString(QStringLiteral("REMINDERSTEXT"), QStringLiteral("Reminders")),
                              tr("Notes"), tr("Mailers")});
    cbCompleted->addItems(ActivityFilterChoices::Completed());
    cbPrivate->addItems({QString(), tr("Is Private"), tr("Is NOT Private")});
    cbTimeless->addItems({QString(), tr("Is a To Do"), tr("Is NOT a To Do")});
    cbAlarmSet->addItems({QString(), tr("Has Alarm"), tr("Does NOT have Alarm")});
    const QStringList durations{QStringLiteral("0 minutes"),  QStringLiteral("5 minutes"),  QStringLiteral("10 minutes"),
                                QStringLiteral("15 minutes"), QStringLiteral("20 minutes"), QStringLiteral("25 minutes"),
                                QStringLiteral("30 minutes"), QStringLiteral("45 minutes"), QStringLiteral("1 hour"),
                                QStringLiteral("2 hours"),    QStringLiteral("3 hours"),    QStringLiteral("4 hours"),
                                QStringLiteral("5 hours"),    QStringLiteral("6 hours"),    QStringLiteral("7 hours"),
                                QStringLiteral("8 hours"),    QStringLiteral("9 hours"),    QStringLiteral("10 hours")};
    // Adding items to an empty combo box selects the first, here "0 minutes". The index and the
    // text are reset so that an untouched duration is blank and not a bound of zero.
    for (TIntervalComboBox *duration : {icActDurationFrom, icActDurationTo}) {
        duration->clear();
        duration->addItems(durations);
        duration->setCurrentIndex(-1);
        duration->setEditText(QString());
    }

    // Registers an operator box with the data kinds it takes under the positive and the negated
    // filter type, and with the controls that hold its values. A list is passed only where the
    // value box has to be adapted to the operator; the Mailer ID, for example, has none and only
    // switches between read-only and writable.
    const auto criterion = [this](TFieldOpBox *box, TDataKind have, TDataKind notHave, std::vector<QWidget *> values,
                                  TOpComboCheckList *valueList = nullptr) {
        m_criteria.push_back({box, have, notHave, std::move(values), valueList});
    };
    criterion(fbActDate, dkRange, dkRange2, {deFromActDate, deToActDate});
    criterion(fbActDuration, dkRange, dkRange2, {icActDurationFrom, icActDurationTo});
    criterion(fbUserName, dkString3, dkString4, {cbUserName}, cbUserName);
    criterion(fbReminderType, dkString3, dkString4, {cbReminderType}, cbReminderType);
    criterion(fbCreateDate, dkRange, dkRange2, {deActFromCreateDate, deActToCreateDate});
    criterion(fbCreateUser, dkString3, dkString4, {cbCreateUser}, cbCreateUser);
    criterion(fbDescription, dkString3, dkString4, {cbDescription}, cbDescription);
    criterion(fbMailerType, dkString3, dkString4, {cbMailerType}, cbMailerType);
    criterion(fbMailerID, dkString3, dkString4, {edMailerID});
    criterion(fbReservation, dkLinkNo, dkLinkNo2, {cbReservation});
}

// Connects by widget class, so a new control joins in by being created in buildControls. The date
// boxes and check-list boxes are line edits too and are reached by the first loop.
void TfrL3ProfFilterActivity2::wireHandlers()
{
    for (QLineEdit *e : findChildren<QLineEdit *>())
        connect(e, &QLineEdit::textChanged, this, &TfrBaseFilter::MarkFilterChanged);
    // Operator boxes are left out because operatorChanged marks the filter itself.
    for (QComboBox *c : findChildren<QComboBox *>())
        if (!qobject_cast<TFieldOpBox *>(c)) {
            // A text typed into an editable box need not change its index, so those boxes are
            // watched for both.
            connect(c, &QComboBox::currentIndexChanged, this, &TfrBaseFilter::MarkFilterChanged);
            if (c->isEditable())
                connect(c, &QComboBox::currentTextChanged, this, &TfrBaseFilter::MarkFilterChanged);
        }
    for (QCheckBox *b : findChildren<QCheckBox *>())
        connect(b, &QCheckBox::toggled, this, &TfrBaseFilter::MarkFilterChanged);
    // The handler captures the index and not a reference, which growth of m_criteria could leave
    // dangling. The entries must therefore keep their positions once the handlers are connected.
    for (size_t i = 0; i < m_criteria.size(); ++i)
        connect(m_criteria[i].box, &QComboBox::currentIndexChanged, this, [this, i] { operatorChanged(m_criteria[i]); });

    // While a LoadingScope is open the loading code sets several controls and calls
    // applyFilterType itself; reacting here as well would work on half-loaded values.
    connect(cbMainFilterType, &QComboBox::currentIndexChanged, this, [this] {
        if (LoadingFrame() == 0)
            applyFilterType();
    });
    connect(cbActivityType, &QComboBox::currentIndexChanged, this, [this] {
        if (LoadingFrame() == 0)
            applyActivityType();
    });
    for (QCheckBox *box : {chReminder, chMailer})
        connect(box, &QCheckBox::toggled, this, [this] {
            if (LoadingFrame() == 0)
                applyActivityType();
        });
    // Connected without a loading check because updateCompletedDates makes its own: it shows or
    // hides the dates at any time but erases them only outside a load.
    connect(cbCompleted, &QComboBox::currentIndexChanged, this, &TfrL3ProfFilterActivity2::updateCompletedDates);
    connect(cbPrivate, &QComboBox::currentIndexChanged, this, [this] {
        if (LoadingFrame() == 0)
            privateChanged();
    });
    // Makes the callback that puts the cache's current entries into the value box when the master
    // behind the hyperlink returns. The box and the list kind are captured by value, since the
    // callback outlives this method. The focus moves only to an enabled box.
    const auto reload = [](TOpComboCheckList *valueList, LookupItemLists::List items) {
        return [valueList, items](THyperLabel *, QStringList &) {
            if (!Cache())
                return;
            valueList->SetItems(LookupItemLists::Of(items));
            if (valueList->isEnabled())
                valueList->setFocus();
        };
    };
    hlReminderType->SetOnMasterReturn(reload(cbReminderType, LookupItemLists::List::ReminderType));
    hlMailerType->SetOnMasterReturn(reload(cbMailerType, LookupItemLists::List::MailerType));
}

void TfrL3ProfFilterActivity2::operatorChanged(const Criterion &criterion)
{
    MarkFilterChanged();
    // During a load the value boxes are adapted in one pass by UpdateValueBoxes, after the
    // operators and values are in.
    if (LoadingFrame() > 0)
        return;
    if (criterion.list)
        UpdateValueBoxForOp(criterion.box, criterion.list);
    UpdateControlStates();
}

QString TfrL3ProfFilterActivity2::loginName() const
{
    // Without a cached login the name is empty, which also makes isSysdba answer false.
    TKSCache *cache = Cache();
    return cache && cache->IsAvailable(TKSCache::Item::MyLogin) ? cache->MyLoginUser().LoginName() : QString();
}

bool TfrL3ProfFilterActivity2::isSysdba() const
{
    return loginName().compare(ActivityL3Sysdba, Qt::CaseInsensitive) == 0;
}

bool TfrL3ProfFilterActivity2::loginLocked() const
{
    // The tests run from the exemptions to the locks: no login and SYSDBA are never locked. Then
    // "Is Private" (index 1) locks while its row is showing; with mailers chosen the row is hidden
    // and its old index does not count. What remains is the restricted login, and only when the
    // filter belongs to the activity manager.
    TKSCache *cache = Cache();
    if (!cache || !cache->IsAvailable(TKSCache::Item::MyLogin) || isSysdba())
        return false;
    // A private activity is always the user's own, whichever manager asks.
    if (!cbPrivate->isHidden() && cbPrivate->currentIndex() == 1)
        return true;
    return cache->MyLoginUser().ViewOwnActivitiesOnly() == 1 && OwnerManagerType() == TManager::mActivity;
}

void TfrL3ProfFilterActivity2::lockUserName()
{
    // Changing the operator would otherwise run operatorChanged, then UpdateControlStates, and
    // from there come back into this method.
    const LoadingScope loading(*this);
    fbUserName->SetFieldOp(foEqual);
    // The value box is adapted to "equal" before the name goes in, so that the name is written to
    // a box already in its final form.
    UpdateValueBoxForOp(fbUserName, cbUserName);
    fbUserName->setEnabled(false);
    cbUserName->setText(loginName());
    SetControlReadOnly(cbUserName, true);
}

void TfrL3ProfFilterActivity2::ProcessMyLogin()
{
    // Call this after anything that can change the lock: the Private choice, the visibility of its
    // row, or loaded values. Unlocking enables the operator again and lets UpdateControlStates
    // work out the value box; the operator and name the lock had put in stay until they are
    // changed.
    if (loginLocked()) {
        lockUserName();
        return;
    }
    fbUserName->setEnabled(true);
    UpdateControlStates();
}

void TfrL3ProfFilterActivity2::privateChanged()
{
    ProcessMyLogin();
    MarkFilterChanged();
}

void TfrL3ProfFilterActivity2::UpdateValueBoxes()
{
    // Criteria without a list, such as dates and durations, have nothing to adapt and are passed
    // over.
    for (const Criterion &c : m_criteria)
        if (c.list)
            UpdateValueBoxForOp(c.box, c.list);
}

void TfrL3ProfFilterActivity2::UpdateControlStates()
{
    // The values of a locked criterion stay: only the criteria shown are stored, and a load puts them back.
    for (const Criterion &c : m_criteria) {
        const bool readOnly = TakesNoValue(c.box->GetFieldOp());
        for (QWidget *control : c.values)
            SetControlReadOnly(control, readOnly);
    }
    // Must come after the loop, which judges the login box by its operator alone and could make a
    // locked name editable again.
    if (loginLocked())
        lockUserName();
}

void TfrL3ProfFilterActivity2::applyFilterType()
{
    bool warn = false;
    {
        // Refilling Completed moves its index through -1 and 0 before the old choice is restored.
        // With "Completed" chosen, updateCompletedDates would see those steps and erase both dates
        // if no load were in progress.
        const LoadingScope loading(*this);
        const int type = cbMainFilterType->currentIndex();
        const bool notHave = type == 2;
        for (const Criterion &c : m_criteria)
            c.box->SetDataKind(notHave ? c.notHaveKind : c.haveKind);
        // Index 2 is the negated filter type, and it offers only the positive answer. Someone who
        // had chosen "Does NOT have Alarm" (index 2 of three) and switches to it is left with two
        // entries, so the choice returns to blank and the warning is raised.
        const auto choices = [notHave](const QString &positive, const QString &negative) {
            return notHave ? QStringList{QString(), positive} : QStringList{QString(), positive, negative};
        };
        warn |= refillActivityL3Choice(cbAlarmSet, choices(tr("Has Alarm"), tr("Does NOT have Alarm")));
        warn |= refillActivityL3Choice(cbTimeless, choices(tr("Is a To Do"), tr("Is NOT a To Do")));
        warn |= refillActivityL3Choice(cbPrivate, choices(tr("Is Private"), tr("Is NOT Private")));
        // A lost "Not Completed" goes back to blank without a word.
        refillActivityL3Choice(cbCompleted, notHave ? ActivityFilterChoices::Completed().mid(0, 2)
                                                    : ActivityFilterChoices::Completed());
        // The steps run from content to state: first the date row follows the refilled Completed
        // list, then the value boxes follow the new operator kinds, then the read-only states, and
        // the login lock comes last.
        updateCompletedDates();
        UpdateValueBoxes();
        UpdateControlStates();
        ProcessMyLogin();
        grActivity->setVisible(type > 0);
    }
    // The check stands outside the inner scope, so the count is 0 only when no caller is loading.
    // Clearing the frame or loading a buffer therefore resets lost choices without a message.
    if (warn && LoadingFrame() == 0)
        MessagePresenter::instance().showInformation(this, ResetFiltersMessage);
}

void TfrL3ProfFilterActivity2::applyActivityType()
{
    // Changes the visibility of rows but leaves most of their values alone. Someone who looks at
    // Mailers and returns to Reminders finds the priority as it was, and while it is hidden
    // SaveToBuffer leaves it out.
    const int type = cbActivityType->currentIndex();
    const std::initializer_list<QWidget *> completed{Label2, cbCompleted};
    const std::initializer_list<QWidget *> duration{lbDuration, fbActDuration, icActDurationFrom, icActDurationTo};
    const std::initializer_list<QWidget *> toDo{lbTimeless, cbTimeless};
    const std::initializer_list<QWidget *> priority{lbPriority, cbPriority};
    const std::initializer_list<QWidget *> privacy{lbPrivate, cbPrivate};
    const std::initializer_list<QWidget *> reminderType{hlReminderType, fbReminderType, cbReminderType};
    const std::initializer_list<QWidget *> mailerType{hlMailerType, fbMailerType, cbMailerType};
    const std::initializer_list<QWidget *> mailerId{lbMailerID, fbMailerID, edMailerID};
    const std::initializer_list<QWidget *> alarm{lbAlarm, cbAlarmSet};
    switch (type) {
    case ActivityL3Reminders:
        Label2->setText(tr("Completed"));
        lbCompRespDate->setText(tr("Completed Date"));
        for (auto shown : {completed, duration, toDo, priority, privacy, reminderType, alarm})
            setActivityL3Rows(shown, true);
        for (auto hidden : {mailerId, mailerType})
            setActivityL3Rows(hidden, false);
        break;
    case ActivityL3Mailers:
        Label2->setText(tr("Responded"));
        lbCompRespDate->setText(tr("Respond Date"));
        for (auto shown : {completed, mailerType, mailerId})
            setActivityL3Rows(shown, true);
        for (auto hidden : {duration, toDo, priority, privacy, reminderType, alarm})
            setActivityL3Rows(hidden, false);
        break;
    case ActivityL3Notes:
        // Of the rows switched here, a note keeps only the Private one.
        for (auto hidden : {completed, duration, toDo, priority, reminderType, mailerType, alarm, mailerId})
            setActivityL3Rows(hidden, false);
        setActivityL3Rows(privacy, true);
        break;
    default:
        setActivityL3Rows(completed, false);
        for (auto shown : {toDo, priority, privacy, reminderType, mailerType, alarm, mailerId})
            setActivityL3Rows(shown, true);
        break;
    }
    // Both types hide the Completed row. It is also set to blank, because the date row follows the
    // index of cbCompleted and not its visibility: left at 1, the dates would stay on screen and
    // be stored.
    if (type == ActivityL3All || type == ActivityL3Notes) {
        cbCompleted->setCurrentIndex(0);
        deCompletedDateFrom->clear();
        deCompletedDateTo->clear();
    }
    updateCompletedDates();
    // Showing or hiding the Private row can change loginLocked. During a load this is left out,
    // and LoadFromBuffer ends with the same call once its values are in.
    if (LoadingFrame() == 0)
        ProcessMyLogin();
}

void TfrL3ProfFilterActivity2::updateCompletedDates()
{
    // Index 1 is the positive answer, completed or responded; blank and the negative answer have
    // no date to ask for.
    const bool shown = cbCompleted->currentIndex() == 1;
    setActivityL3Rows({lbCompRespDate, deCompletedDateFrom, deCompletedDateTo}, shown);
    // During a load the index may pass through other values, so the dates are only hidden then and
    // their text is kept.
    if (!shown && LoadingFrame() == 0) {
        deCompletedDateFrom->clear();
        deCompletedDateTo->clear();
    }
}

void TfrL3ProfFilterActivity2::SetAlwaysInclude(bool alwaysInclude)
{
    // Remembered because ClearFrame uses it to choose between filter type 1 and 0, and
    // DoOnCreateFrame applies it again once the frame is ready.
    m_alwaysInclude = alwaysInclude;
    for (QWidget *w : std::initializer_list<QWidget *>{Label5, cbMainFilterType, Bevel5})
        w->setHidden(alwaysInclude);
    // Always included, the criteria always show: the hidden filter type stands on Does Have.
    if (alwaysInclude && cbMainFilterType->currentIndex() < 1) {
        {
            // The scope keeps the filter-type handler from running, so applyFilterType is called
            // once, by hand, after it. A type already at 1 or 2 is left as it is.
            const LoadingScope loading(*this);
            cbMainFilterType->setCurrentIndex(1);
        }
        applyFilterType();
    }
}

void TfrL3ProfFilterActivity2::loadSubjects()
{
    // Joins three subject lists into one, with a caption line above each group. Without a cache
    // the box is given an empty list.
    LookupList subjects;
    if (Cache()) {
        using List = LookupItemLists::List;
        const std::pair<QString, const LookupList *> groups[] = {
            {tr("Reminder"), &LookupItemLists::Of(List::ReminderRegarding)},
            {tr("Note"), &LookupItemLists::Of(List::NotesRegarding)},
            {tr("Mailer"), &LookupItemLists::Of(List::MailerRegarding)}};
        for (const auto &[caption, items] : groups) {
            // The caption carries DisabledObject in place of an entry's number, which sets it
            // apart from the subjects below it.
            subjects.add(activityL3Separator(caption), TOpComboCheckList::DisabledObject);
            for (qsizetype i = 0; i < items->count(); ++i) {
                // A list may open with a blank entry numbered -1. It is dropped, since it would
                // otherwise turn up in the middle of the joined list after a caption; only the
                // first position is tested.
                if (i == 0 && items->text(i).isEmpty() && items->object(i) == -1)
                    continue;
                subjects.add(items->text(i), items->object(i));
            }
        }
    }
    cbDescription->SetItems(subjects);
}

void TfrL3ProfFilterActivity2::loadLists()
{
    if (!Cache())
        return;
    using List = LookupItemLists::List;
    cbReminderType->SetItems(LookupItemLists::Of(List::ReminderType));
    cbMailerType->SetItems(LookupItemLists::Of(List::MailerType));
    cbReminderType->clear();
    cbMailerType->clear();
    // The login names have a source of their own, which may be absent even when there is a cache.
    // The two user boxes then keep the items they had.
    if (LoginNames::Instance()) {
        const QStringList names = LoginNames::Of();
        LookupList logins;
        for (const QString &name : names)
            logins.add(name);
        cbUserName->SetItems(logins);
        cbCreateUser->SetItems(logins);
    }
    loadSubjects();
}

void TfrL3ProfFilterActivity2::Translate()
{
    LoadTranslations(QStringLiteral("frL3ProfFilterActivity2"));
    TfrBaseL3Filter::Translate();
}

void TfrL3ProfFilterActivity2::DoOnCreateFrame()
{
    TfrBaseL3Filter::DoOnCreateFrame();
    TKSCache *cache = Cache();
    if (cache && cache->hcUserDefine())
        for (THyperLabel *label : {hlReminderType, hlMailerType})
            label->SetMasterControler(cache->hcUserDefine());
    {
        // One scope covers the first filling. The lists are loaded before ClearFrame, which resets
        // the choices, and the rows are then fitted to the blank activity type.
        const LoadingScope loading(*this);
        SetFrameGroupNo(GroupNo);
        loadLists();
        ClearFrame();
        applyActivityType();
    }
    // Applies a setting that may have been made before the frame was created. ClearFrame has
    // already used the flag for the filter type, so what is left here is mainly to hide the type
    // row and its line.
    SetAlwaysInclude(m_alwaysInclude);
}

void TfrL3ProfFilterActivity2::ClearFrame()
{
    TfrBaseL3Filter::ClearFrame();
    const LoadingScope loading(*this);
    for (QCheckBox *box : {chReminder, chNotes, chMailer})
        box->setChecked(false);
    for (QLineEdit *e : std::initializer_list<QLineEdit *>{deFromActDate, deToActDate, deActFromCreateDate,
                                                           deActToCreateDate, cbReminderType, cbMailerType,
                                                           cbDescription, edMailerID, deCompletedDateFrom,
                                                           deCompletedDateTo})
        e->clear();
    for (TIntervalComboBox *duration : {icActDurationFrom, icActDurationTo}) {
        // The index alone is not enough: a typed duration has no index, so setting -1 over -1
        // changes nothing and would leave the text standing.
        duration->setCurrentIndex(-1);
        duration->setEditText(QString());
    }
    // A disabled box keeps its content, here and for the operators below. The operator set by the
    // login lock therefore survives a clear.
    for (TOpComboCheckList *user : {cbUserName, cbCreateUser})
        if (user->isEnabled())
            user->clear();
    // The cleared state of the priorities is all checked, unlike the other lists, which are
    // emptied.
    cbPriority->SetAllChecked(true);
    for (QComboBox *c : std::initializer_list<QComboBox *>{cbTimeless, cbPrivate, cbAlarmSet, cbCompleted, cbReservation})
        c->setCurrentIndex(c->count() > 0 ? 0 : -1);
    for (const Criterion &c : m_criteria)
        if (c.box->isEnabled())
            c.box->SetFieldOp(foNoOp);
    // The handler is silent inside the scope, so the filter type is applied by hand. It comes
    // after the choices are blank, so refilling their lists has nothing to lose.
    cbMainFilterType->setCurrentIndex(m_alwaysInclude ? 1 : 0);
    applyFilterType();
    updateCompletedDates();
    UpdateControlStates();
}

void TfrL3ProfFilterActivity2::SaveToBuffer(TManagerQueryBuffer &buffer)
{
    // A buffer without this tab gives null, and the frame then stores nothing.
    auto *b = ProfFilterFrames::TabIn<TActivityTabBuffer2>(buffer, QStringLiteral("TActivityTabBuffer2"));
    if (!b)
        return;
    using TabValueControls::ToValue;
    using TabValueControls::ToValues;
    const auto shown = [](const QWidget *w) { return !w->isHidden(); };
    // A combo box with no selection answers -1; it is stored as 0, the blank entry.
    const auto index = [](const QComboBox *combo, TabValues::Index &value) { value.value = qMax(0, combo->currentIndex()); };
    const auto opCombo = [](const TFieldOpBox *box, const TOpComboCheckList *valueList, TabValues::Op &op,
                            TabValues::OpCombo &value) {
        L3OpComboValues::ToValue(*box, op);
        L3OpComboValues::ToValue(*valueList, value);
    };

    // Reset comes first because hidden criteria are skipped below. Without it, a priority stored
    // earlier would remain in the buffer after the user switched to Mailers.
    b->Reset();
    index(cbMainFilterType, b->cbMainFilterType);
    ToValue(*deFromActDate, b->deFromActDate);
    ToValue(*deToActDate, b->deToActDate);
    ToValue(*deActFromCreateDate, b->deActFromCreateDate);
    ToValue(*deActToCreateDate, b->deActToCreateDate);
    index(cbActivityType, b->cbActivityType);
    b->chReminder.checked = chReminder->isChecked();
    b->chNotes.checked = chNotes->isChecked();
    b->chMailer.checked = chMailer->isChecked();
    opCombo(fbUserName, cbUserName, b->fbUserName, b->cbUserName);
    opCombo(fbCreateUser, cbCreateUser, b->fbCreateUser, b->cbCreateUser);
    opCombo(fbDescription, cbDescription, b->fbDescription, b->cbDescription);
    L3OpComboValues::ToValue(*fbCreateDate, b->fbCreateDate);
    L3OpComboValues::ToValue(*fbActDate, b->fbActDate);

    // The rest only while the activity type shows it.
    if (shown(icActDurationFrom)) {
        ToValues(*icActDurationFrom, *icActDurationTo, foNoOp, b->icActDurationFrom, b->icActDurationTo);
        L3OpComboValues::ToValue(*fbActDuration, b->fbActDuration);
    }
    if (shown(cbPriority))
        ToValue(*cbPriority, b->cbPriority);
    if (shown(cbPrivate))
        index(cbPrivate, b->cbPrivate);
    if (shown(cbTimeless))
        index(cbTimeless, b->cbTimeless);
    if (shown(cbReminderType))
        opCombo(fbReminderType, cbReminderType, b->fbReminderType, b->cbReminderType);
    if (shown(cbMailerType))
        opCombo(fbMailerType, cbMailerType, b->fbMailerType, b->cbMailerType);
    if (shown(edMailerID)) {
        b->edMailerID.text = edMailerID->text();
        L3OpComboValues::ToValue(*fbMailerID, b->fbMailerID);
    }
    if (shown(cbAlarmSet))
        index(cbAlarmSet, b->cbAlarmSet);
    if (shown(cbCompleted))
        index(cbCompleted, b->cbCompleted);
    // The date row shows only while Completed stands on index 1, so dates kept in hidden boxes do
    // not reach the buffer.
    if (shown(deCompletedDateFrom)) {
        ToValue(*deCompletedDateFrom, b->deCompletedDateFrom);
        ToValue(*deCompletedDateTo, b->deCompletedDateTo);
    }
    if (shown(cbReservation)) {
        // A number of 0 or less means no reservation and is stored as -1 with an empty text, so
        // number and text cannot disagree. LoadFromBuffer in turn selects only numbers above 0.
        const qint64 reservation = cbReservation->ObjectNo();
        b->cbReservation.recordNo = reservation > 0 ? reservation : -1;
        b->cbReservation.text = reservation > 0 ? cbReservation->currentText() : QString();
        L3OpComboValues::ToValue(*fbReservation, b->fbReservation);
    }
}

void TfrL3ProfFilterActivity2::LoadFromBuffer(TManagerQueryBuffer &buffer)
{
    auto *b = ProfFilterFrames::TabIn<TActivityTabBuffer2>(buffer, QStringLiteral("TActivityTabBuffer2"));
    if (!b)
        return;
    using TabValueControls::FromValue;
    using TabValueControls::SelectIndex;
    // Stays open to the end of the method, so the handlers do not react to single values and the
    // calls at the end do their work once.
    const LoadingScope loading(*this);
    SetAlwaysInclude(b->AlwaysInclude());
    // The filter type goes first: applyFilterType sets the operators' data kinds and refills the
    // choice lists, and the values below are selected from those. Run later, it could drop a
    // choice just loaded.
    SelectIndex(*cbMainFilterType, b->AlwaysInclude() ? 1 : b->cbMainFilterType.value);
    applyFilterType();

    SelectIndex(*cbActivityType, b->cbActivityType.value);
    chReminder->setChecked(b->chReminder.checked);
    chNotes->setChecked(b->chNotes.checked);
    chMailer->setChecked(b->chMailer.checked);
    FromValue(b->deFromActDate, *deFromActDate);
    FromValue(b->deToActDate, *deToActDate);
    FromValue(b->deActFromCreateDate, *deActFromCreateDate);
    FromValue(b->deActToCreateDate, *deActToCreateDate);
    FromValue(b->icActDurationFrom, *icActDurationFrom);
    FromValue(b->icActDurationTo, *icActDurationTo);
    L3OpComboValues::FromValue(b->cbUserName, *cbUserName);
    L3OpComboValues::FromValue(b->cbCreateUser, *cbCreateUser);
    L3OpComboValues::FromValue(b->cbDescription, *cbDescription);
    L3OpComboValues::FromValue(b->cbReminderType, *cbReminderType);
    L3OpComboValues::FromValue(b->cbMailerType, *cbMailerType);
    FromValue(b->cbPriority, *cbPriority);
    SelectIndex(*cbPrivate, b->cbPrivate.value);
    SelectIndex(*cbTimeless, b->cbTimeless.value);
    SelectIndex(*cbAlarmSet, b->cbAlarmSet.value);
    SelectIndex(*cbCompleted, b->cbCompleted.value);
    FromValue(b->deCompletedDateFrom, *deCompletedDateFrom);
    FromValue(b->deCompletedDateTo, *deCompletedDateTo);
    edMailerID->setText(b->edMailerID.text);
    if (b->cbReservation.recordNo > 0)
        cbReservation->SetDesiredNo(b->cbReservation.recordNo);

    // Pairs the stored operators with their boxes. A new criterion needs an entry here as well as
    // in m_criteria, or its operator would be saved but not restored.
    const std::pair<const TabValues::Op *, TFieldOpBox *> ops[] = {
        {&b->fbActDate, fbActDate},           {&b->fbActDuration, fbActDuration}, {&b->fbUserName, fbUserName},
        {&b->fbCreateDate, fbCreateDate},     {&b->fbReminderType, fbReminderType},
        {&b->fbDescription, fbDescription},   {&b->fbReservation, fbReservation}, {&b->fbMailerID, fbMailerID},
        {&b->fbCreateUser, fbCreateUser},     {&b->fbMailerType, fbMailerType}};
    for (const auto &[value, box] : ops)
        L3OpComboValues::FromValue(*value, *box);

    // Does by hand what the silenced handlers would have done, now that values and operators are
    // all in.
    applyActivityType();
    updateCompletedDates();
    UpdateValueBoxes();
    UpdateControlStates();
    // Comes last so that the lock wins over the buffer: when loginLocked answers true, a filter
    // stored with another user's name ends up with "equal" and the current login's name.
    ProcessMyLogin();
}

void RegisterActivityFilterTab()
{
    // Registers two factories under one key, the second of which makes the level-3 frame above. A
    // call creates a new frame without a parent, so whoever asks for it has to give it one or
    // delete it.
    FilterTabRegistry::Register(FilterTabRegistry::Activity,
                                {[] { return new TfrProfFilterActivity; }, [] { return new TfrL3ProfFilterActivity2; }});
}

void UnregisterActivityFilterTab()
{
    FilterTabRegistry::Unregister(FilterTabRegistry::Activity);
}
