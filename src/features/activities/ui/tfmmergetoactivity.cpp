/*
 * Turns the rows of a result list into reminders, notes or mailers, using one set of values
 * entered in a dialog. The caller supplies the rows, through a grid or a dataset, and opens the
 * dialog with ShowMergeAct or ShowMergeLimitAct. The chosen kind, m_mergeAct, drives which
 * controls are shown, which lists are loaded and which rules apply. OK goes through okClicked, ok,
 * run and runPass: the checks come first, then the question, then a MergeToActivityPass fed row by
 * row. During the pass events are still processed, so m_running and m_cancelled keep OK from
 * starting a second run and let Cancel stop the first.
 */
#include "features/activities/ui/tfmmergetoactivity.h"

#include "client/tdmbaselocaldatasnap.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/activities/client/activitywindowrules.h"
#include "features/activities/client/batchreminders.h"
#include "features/activities/client/tdmactivityclient.h"
#include "features/activities/ui/activityformparts.h"
#include "features/query/client/managerview.h"
#include "features/query/ui/tintervalcombobox.h"
#include "features/query/ui/topdbgrid.h"
#include "features/reference/client/manditoryfields.h"
#include "features/security/client/tloginsecurity.h"
#include "features/settings/client/tdmksplookupitemsclient.h"
#include "platform/exception.h"
#include "ui/comboboxfuncs.h"
#include "ui/formbuilder.h"
#include "ui/mandatoryfieldchecks.h"
#include "ui/messagepresenter.h"
#include "ui/veloredits.h"
#include "ui/vlcombochecklist.h"
#include "util/lookupstring.h"
#include "util/privatetempdir.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QUrl>
#include <QVBoxLayout>

#include <optional>

namespace {

// Categories handed to LoadLookupCombo. The subject box has one per kind, so loadLists picks among
// 30, 29 and 28 by the current kind.
constexpr qint64 MergeReminderTypeList = 20;
constexpr qint64 MergeReminderSubjectList = 30;
constexpr qint64 MergeNoteSubjectList = 29;
constexpr qint64 MergeMailerSubjectList = 28;
constexpr qint64 MergeMailerTypeList = 47;

QString mergeActivityText(const char *text)
{
    return QCoreApplication::translate("TfmMergeToActivity", text);
}

// The number of the kind as stored in the item data, not its position in the list. Kinds the login
// may not create are left out, so without the reminder right Note sits at position 0 while its
// number is unchanged.
int mergeKindRow(TMergeActType kind)
{
    return int(kind);
}

} // namespace

// The order matters: connectControls and everything after it use the widgets that buildControls
// creates. SetManager with mNone hides the choice of records until the caller names a manager.
TfmMergeToActivity::TfmMergeToActivity(ActivityFormContext context, QWidget *parent)
    : TfmKSBase(parent, true), m_context(std::move(context))
{
    setObjectName(QStringLiteral("fmMergeToActivity"));
    setWindowTitle(mergeActivityText("Merge To Activity"));
    buildControls();
    connectControls();
    fillKinds(std::nullopt);
    loadLists();
    SetManager(TManager::mNone);
    applyTimelessRule();
}

TfmMergeToActivity::~TfmMergeToActivity() = default;

// Creates the controls with their defaults, then lays them out. Apart from the upper-casing of the
// mailer ID, the signals are connected afterwards in connectControls, so setting the defaults here
// runs no handler.
void TfmMergeToActivity::buildControls()
{
    const auto label = [this](const char *text, const char *name) { return Named(new QLabel(mergeActivityText(text), this), name); };
    const auto check = [this](const char *text, const char *name) {
        return Named(new QCheckBox(mergeActivityText(text), this), name);
    };
    const auto listCombo = [this](const char *name, int maxLength) {
        auto *box = Named(new QComboBox(this), name);
        box->setEditable(true);
        box->setInsertPolicy(QComboBox::NoInsert);
        box->lineEdit()->setMaxLength(maxLength);
        return box;
    };
    const QString login = m_context.login ? m_context.login->LoginName() : QString();

    lbActType = Named(new QListWidget(this), "lbActType");
    lbActType->setMaximumWidth(120);
    dpEventDate = Named(new TVlDateEdit(this), "dpEventDate");
    dpEventDate->SetDate(QDate::currentDate());
    lblEventDate = label("Date of %", "lblEventDate");
    teEventTime = Named(new QComboBox(this), "teEventTime");
    lblEventTime = label("Start Time", "lblEventTime");
    icDuration = Named(new TIntervalComboBox(this), "icDuration");
    // A duration runs from minutes to hours.
    for (const QString &day : {QStringLiteral("1 day"), QStringLiteral("2 days")})
        icDuration->removeItem(icDuration->findText(day));
    icDuration->SetAsMinutes(15);
    lblDuration = label("Duration", "lblDuration");
    chTimeless = check("To Do (Timeless)", "chTimeless");
    cbLoginNameList = Named(new TVLComboCheckList(this), "cbLoginNameList");
    cbLoginNameList->setToolTip(mergeActivityText("[None]"));
    // Without a callback for the names the list holds just the current login, or an empty name
    // when there is no login.
    const QStringList logins = m_context.loginNames ? m_context.loginNames() : QStringList{login};
    cbLoginNameList->SetItems(logins);
    // The user's own login starts out ticked, so a reminder has a user from the start; a login
    // that is not in the list leaves nothing ticked.
    if (const int own = logins.indexOf(login); own >= 0)
        cbLoginNameList->SetChecked(own, true);
    cbLoginName = listCombo("cbLoginName", 15);
    cbLoginName->addItems(logins);
    cbLoginName->setCurrentText(login);
    lblLoginName = label("Login Name", "lblLoginName");
    cbPriority = Named(new QComboBox(this), "cbPriority");
    cbPriority->addItems({mergeActivityText("High"), mergeActivityText("Medium"), mergeActivityText("Low")});
    cbPriority->setCurrentIndex(1);
    lblPriority = label("Priority", "lblPriority");
    chPrivate = check("Private", "chPrivate");
    lblReminderType = label("Reminder Type", "lblReminderType");
    cbReminderType = listCombo("cbReminderType", 20);
    lblDescription = label("Subject", "lblDescription");
    cbDescription = listCombo("cbDescription", 50);
    chSetAlarm = check("Set Alarm", "chSetAlarm");
    // Set before the signals are connected, so a default of "on" does not bring up the alarm
    // advice while the dialog is being built.
    chSetAlarm->setChecked(m_context.alarmDefault && m_context.alarmDefault());
    edAlarmPrior = Named(new TIntervalComboBox(this), "edAlarmPrior");
    // The same pairing as in the toggle handler: 0 minutes ahead with the alarm on, 15 kept ready
    // with it off.
    edAlarmPrior->SetAsMinutes(chSetAlarm->isChecked() ? 0 : 15);
    lblAlarmPrior = label("prior to scheduled time of Reminder", "lblAlarmPrior");
    chCompleted = check("Completed", "chCompleted");
    dpCompletedDate = Named(new TVlDateEdit(this), "dpCompletedDate");
    chResponse = check("Response Date", "chResponse");
    dpResponseDate = Named(new TVlDateEdit(this), "dpResponseDate");
    lblMailerID = label("Mailer ID", "lblMailerID");
    edMailerID = Named(new QLineEdit(this), "edMailerID");
    edMailerID->setMaxLength(30);
    // Typing fires textEdited but setText does not, so this cannot loop; the cursor is restored
    // because setText sends it to the end.
    connect(edMailerID, &QLineEdit::textEdited, this, [this](const QString &text) {
        const int cursor = edMailerID->cursorPosition();
        edMailerID->setText(text.toUpper());
        edMailerID->setCursorPosition(cursor);
    });
    lblLink = label("Link to Details", "lblLink");
    edLink = Named(new QLineEdit(this), "edLink");
    btnGo = Named(new QPushButton(mergeActivityText("Go"), this), "btnGo");
    lblMailerType = label("Mailer Type", "lblMailerType");
    cbMailerType = listCombo("cbMailerType", 20);
    mmDetails = Named(new QPlainTextEdit(this), "mmDetails");
    lblCreateDate = Named(new QLabel(QLocale().toString(QDate::currentDate(), QLocale::ShortFormat), this), "lblCreateDate");
    lblCreateUser = Named(new QLabel(login, this), "lblCreateUser");
    chkEmailiCal = check("Add to E-mail Calendar after Saving Changes", "chkEmailiCal");

    rbCurrent = Named(new QRadioButton(mergeActivityText("Current Results"), this), "rbCurrent");
    rbCurrent->setChecked(true);
    rbSelected = Named(new QRadioButton(mergeActivityText("Selected Results"), this), "rbSelected");
    rbRequery = Named(new QRadioButton(mergeActivityText("Re-query"), this), "rbRequery");
    btnRun = Named(new QPushButton(mergeActivityText("Run"), this), "btnRun");
    // Stays off until "Re-query" is chosen; the radio button handler switches it.
    btnRun->setEnabled(false);
    lblEstimate = label("Estimated % created:", "lblEstimate");
    lbNumCount = Named(new QLabel(QStringLiteral("0"), this), "lbNumCount");
    lbActual = Named(new QLabel(QStringLiteral("0"), this), "lbActual");
    lbIgnored = Named(new QLabel(QStringLiteral("0"), this), "lbIgnored");
    lbSkipped = Named(new QLabel(QStringLiteral("0"), this), "lbSkipped");
    btnOK = Named(new QPushButton(mergeActivityText("OK"), this), "btnOK");
    btnOK->setDefault(true);
    btnCancel = Named(new QPushButton(mergeActivityText("Cancel"), this), "btnCancel");

    auto *kinds = new QGroupBox(mergeActivityText("Activity Type"), this);
    (new QVBoxLayout(kinds))->addWidget(lbActType);
    gbMain = Named(new QGroupBox(this), "gbMain");
    auto *grid = new QGridLayout(gbMain);
    // Fills one grid row from column 0 on, one widget per column; controls that span several
    // columns are added to the grid directly.
    const auto row = [grid](int at, std::initializer_list<QWidget *> widgets) {
        int column = 0;
        for (QWidget *widget : widgets)
            grid->addWidget(widget, at, column++);
    };
    row(0, {lblEventDate, dpEventDate, lblEventTime, teEventTime});
    row(1, {lblDuration, icDuration, chTimeless});
    // A reminder's users are checked in the list; a note or mailer names one login in the combo beneath it.
    row(2, {lblLoginName, cbLoginNameList});
    grid->addWidget(cbLoginName, 2, 1);
    row(3, {lblPriority, cbPriority, chPrivate});
    grid->addWidget(lblReminderType, 4, 0);
    grid->addWidget(cbReminderType, 4, 1, 1, 3);
    grid->addWidget(lblMailerType, 5, 0);
    grid->addWidget(cbMailerType, 5, 1, 1, 3);
    grid->addWidget(lblDescription, 6, 0);
    grid->addWidget(cbDescription, 6, 1, 1, 3);
    row(7, {chSetAlarm, edAlarmPrior, lblAlarmPrior});
    row(8, {chCompleted, dpCompletedDate, chResponse, dpResponseDate});
    row(9, {lblMailerID, edMailerID});
    row(10, {lblLink, edLink, btnGo});
    grid->addWidget(mmDetails, 11, 0, 1, 4);
    grid->setRowStretch(11, 1);
    row(12, {new QLabel(mergeActivityText("Create Date"), this), lblCreateDate, new QLabel(mergeActivityText("Create User"), this),
             lblCreateUser});
    grid->addWidget(chkEmailiCal, 13, 0, 1, 4);
    grid->setColumnStretch(3, 1);

    gbInclude = Named(new QGroupBox(this), "gbInclude");
    auto *include = new QGridLayout(gbInclude);
    include->addWidget(rbCurrent, 0, 0);
    include->addWidget(rbSelected, 1, 0);
    include->addWidget(rbRequery, 2, 0);
    include->addWidget(btnRun, 2, 1);
    include->addWidget(lblEstimate, 0, 2);
    include->addWidget(lbNumCount, 0, 3);
    const std::pair<const char *, QLabel *> counts[] = {
        {"Actual:", lbActual}, {"Ignored:", lbIgnored}, {"Skipped:", lbSkipped}};
    // Matched to the counts above by position, so the two arrays must keep the same order and
    // length. Row 0 of the grid holds the estimate, which is why entry 0 lands in row 1.
    const char *const hints[] = {
        "Actual means the actual number of Activities created during this merge process",
        "Ignored means an Activity has already been created for these profiles earlier in this merge process",
        "Skipped means the number of Activities skipped for various reasons including errors and profile may not "
        "exist anymore"};
    for (int at = 0; at < 3; ++at) {
        auto *caption = new QLabel(mergeActivityText(counts[at].first), this);
        caption->setToolTip(mergeActivityText(hints[at]));
        counts[at].second->setToolTip(caption->toolTip());
        include->addWidget(caption, at + 1, 2);
        include->addWidget(counts[at].second, at + 1, 3);
    }

    auto *top = new QHBoxLayout;
    top->addWidget(kinds);
    top->addWidget(gbMain, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(gbInclude);
    layout->addLayout(buttons);
    resize(760, 640);
}

// Several handlers set other controls whose own handlers then run before the first one continues,
// so the order of the lines inside them decides the final state.
void TfmMergeToActivity::connectControls()
{
    connect(lbActType, &QListWidget::currentItemChanged, this, [this](QListWidgetItem *item) {
        // Without a current item the last kind stays in force.
        if (!item)
            return;
        m_mergeAct = TMergeActType(item->data(Qt::UserRole).toInt());
        layoutForKind();
        UpdateCount();
    });
    connect(chTimeless, &QCheckBox::toggled, this, [this](bool timeless) {
        // Unticking the alarm runs its handler at once, which resets the lead time to 15 minutes,
        // before the timeless rule is applied.
        if (timeless)
            chSetAlarm->setChecked(false);
        applyTimelessRule();
        refreshCalendarDefault();
    });
    connect(chSetAlarm, &QCheckBox::toggled, this, [this](bool checked) {
        // Any estimate other than exactly 1 brings up the advice, including 0.
        if (checked && Estimate() != 1)
            MessagePresenter::instance().showInformation(this, mergeActivityText(AlarmAdvice.toUtf8().constData()));
        edAlarmPrior->SetAsMinutes(checked ? 0 : 15);
        applyAlarmRule();
        refreshCalendarDefault();
    });
    // Ticking puts in today's date each time, replacing an earlier one. The calendar box is
    // cleared after the alarm because unticking the alarm runs refreshCalendarDefault, which sets
    // that box anew.
    connect(chCompleted, &QCheckBox::toggled, this, [this](bool completed) {
        dpCompletedDate->setVisible(completed && m_mergeAct == TMergeActType::mgaReminder);
        if (completed) {
            chSetAlarm->setChecked(false);
            dpCompletedDate->SetDate(QDate::currentDate());
            chkEmailiCal->setChecked(false);
        }
        applyTimelessRule();
    });
    connect(chResponse, &QCheckBox::toggled, this, [this](bool response) {
        dpResponseDate->setVisible(response);
        // Keeps a date entered earlier when the box is unticked and ticked again.
        if (response && dpResponseDate->text().trimmed().isEmpty())
            dpResponseDate->SetDate(QDate::currentDate());
    });
    for (QRadioButton *choice : {rbCurrent, rbSelected, rbRequery})
        connect(choice, &QRadioButton::toggled, this, [this](bool checked) {
            // Changing the choice fires twice, once for the button going off and once for the one
            // going on; only the second is acted on, so the count is refreshed once.
            if (!checked)
                return;
            btnRun->setEnabled(rbRequery->isChecked());
            UpdateCount();
        });
    connect(btnRun, &QPushButton::clicked, this, [this] {
        if (!m_rerun)
            return;
        try {
            // An empty result means no new count, and the old one stays. After an exception the
            // old count also stays, and the estimate is refreshed in either case.
            if (const std::optional<qint64> rows = m_rerun())
                m_curCount = *rows;
        } catch (const std::exception &error) {
            MessagePresenter::instance().showError(this, messageOf(error));
        }
        UpdateCount();
    });
    // The number of ticked users is part of the estimate.
    connect(cbLoginNameList, &TVLComboCheckList::OnValueChanged, this, [this] { UpdateCount(); });
    connect(btnGo, &QPushButton::clicked, this, [this] {
        if (!edLink->text().trimmed().isEmpty())
            QDesktopServices::openUrl(QUrl::fromUserInput(edLink->text().trimmed()));
    });
    connect(btnOK, &QPushButton::clicked, this, &TfmMergeToActivity::okClicked);
    connect(btnCancel, &QPushButton::clicked, this, &TfmMergeToActivity::reject);
}

// Without a login no kind is allowed, which leaves the list of kinds empty. The last return
// answers for a value outside the three kinds.
bool TfmMergeToActivity::kindAllowed(TMergeActType kind) const
{
    const TLoginSecurity *login = m_context.login;
    if (!login)
        return false;
    switch (kind) {
    case TMergeActType::mgaReminder: return login->MergeToReminderEnabled();
    case TMergeActType::mgaNote: return login->MergeToNoteEnabled();
    case TMergeActType::mgaMailer: return login->MergeToMailerEnabled();
    }
    return false;
}

// Lists the permitted kinds, or just the one asked for if it is permitted. The list's signals are
// blocked, so the handler in connectControls does not run and the kind and the layout are set by
// hand at the end. If nothing is permitted, m_mergeAct keeps its earlier value; ShowMergeLimitAct
// looks at the item count and ok asks for the right again.
void TfmMergeToActivity::fillKinds(std::optional<TMergeActType> only)
{
    const QSignalBlocker quiet(lbActType);
    lbActType->clear();
    const std::pair<TMergeActType, const char *> kinds[] = {
        {TMergeActType::mgaReminder, "Reminder"}, {TMergeActType::mgaNote, "Note"}, {TMergeActType::mgaMailer, "Mailer"}};
    for (const auto &[kind, word] : kinds) {
        if ((only && *only != kind) || !kindAllowed(kind))
            continue;
        auto *item = new QListWidgetItem(mergeActivityText(word), lbActType);
        item->setData(Qt::UserRole, mergeKindRow(kind));
    }
    if (lbActType->count() > 0) {
        lbActType->setCurrentRow(0);
        m_mergeAct = TMergeActType(lbActType->item(0)->data(Qt::UserRole).toInt());
    }
    layoutForKind();
}

// Shows and captions the controls for the current kind. The visibility flags have to be set before
// applyTimelessRule, because the alarm rule it calls asks whether chSetAlarm is shown. Changing
// the kind also refills the time list and returns it to the present time, so a time picked before
// is lost.
void TfmMergeToActivity::layoutForKind()
{
    const bool reminder = m_mergeAct == TMergeActType::mgaReminder;
    const bool mailer = m_mergeAct == TMergeActType::mgaMailer;
    const QString word = kindWord();
    // The percent sign stands for the kind, so "Date of %" becomes "Date of Note" in the English
    // text.
    lblEventDate->setText(mergeActivityText("Date of %").replace(u'%', word));
    lblEstimate->setText(mergeActivityText("Estimated %(s) will be created:").replace(u'%', word));
    gbMain->setTitle(word);
    lblEventTime->setText(reminder ? mergeActivityText("Start Time")
                                   : mailer ? mergeActivityText("Time of Mailer") : mergeActivityText("Time of Note"));
    // Reminders are offered in steps of 15 minutes, notes and mailers in steps of 30.
    ActivityFormParts::FillTimeList(teEventTime, reminder ? 15 : 30);
    ActivityFormParts::SelectClosestTime(teEventTime, QTime::currentTime());
    for (QWidget *widget : std::initializer_list<QWidget *>{chTimeless, cbLoginNameList, cbPriority, lblPriority, lblReminderType,
                            cbReminderType, chSetAlarm, chCompleted})
        widget->setVisible(reminder);
    // Shares its grid cell with cbLoginNameList, so exactly one of the two may be visible.
    cbLoginName->setVisible(!reminder);
    chPrivate->setVisible(!mailer);
    for (QWidget *widget : std::initializer_list<QWidget *>{chResponse, lblMailerID, edMailerID, lblLink, edLink, btnGo,
                            lblMailerType, cbMailerType})
        widget->setVisible(mailer);
    dpResponseDate->setVisible(mailer && chResponse->isChecked());
    dpCompletedDate->setVisible(reminder && chCompleted->isChecked());
    // UpdateCount narrows this further by the number of rows, so it has to run after the layout,
    // as it does in the list's handler and in ShowMergeAct.
    chkEmailiCal->setVisible(reminder);
    applyTimelessRule();
    loadLists();
    refreshCalendarDefault();
}

// Being timeless counts for reminders alone: a tick left over from that kind does not hide the
// time of a note or mailer. Ends with applyAlarmRule, so callers need not call that themselves.
void TfmMergeToActivity::applyTimelessRule()
{
    const bool reminder = m_mergeAct == TMergeActType::mgaReminder;
    const bool timeless = reminder && chTimeless->isChecked();
    lblEventTime->setVisible(!timeless);
    teEventTime->setVisible(!timeless);
    lblDuration->setVisible(reminder && !timeless);
    icDuration->setVisible(reminder && !timeless);
    // Both a timeless and a completed reminder rule out changing the alarm.
    chSetAlarm->setEnabled(!timeless && !chCompleted->isChecked());
    applyAlarmRule();
}

void TfmMergeToActivity::applyAlarmRule()
{
    // isVisibleTo tells whether the box would show once the dialog does. isVisible would be false
    // for every control while the dialog is still being set up, and the lead time would stay
    // hidden.
    const bool shown = chSetAlarm->isChecked() && chSetAlarm->isVisibleTo(this);
    edAlarmPrior->setVisible(shown);
    lblAlarmPrior->setVisible(shown);
    const bool enabled = !chTimeless->isChecked() && !chCompleted->isChecked();
    edAlarmPrior->setEnabled(enabled);
    lblAlarmPrior->setEnabled(enabled);
}

// Works the calendar tick out afresh from the login's e-mail address and setting and the
// completed, timeless and alarm boxes. It runs on each change of kind, timeless or alarm, so it
// replaces a tick the user set by hand. Without a ReminderCalendarMailer the box is both unticked
// and disabled.
void TfmMergeToActivity::refreshCalendarDefault()
{
    const TLoginSecurity *me = m_context.login;
    const bool hasEmail = me && !me->UserProfileEmail().trimmed().isEmpty();
    const bool checked = ActivityWindowRules::CalendarEmailDefault(hasEmail, chCompleted->isChecked(),
                                                                    me ? me->ExportToEmailCalendar() : 0,
                                                                    chTimeless->isChecked(), chSetAlarm->isChecked());
    chkEmailiCal->setChecked(checked && ReminderCalendarMailer::Instance());
    chkEmailiCal->setEnabled(ReminderCalendarMailer::Instance() != nullptr);
}

// Runs on each change of kind, since the subjects come from a different list for each. Without a
// lookup client the boxes are left as they are.
void TfmMergeToActivity::loadLists()
{
    TdmKSPLookupItemsClient *items = m_context.lookupItems;
    if (!items)
        return;
    const auto load = [items](QComboBox *box, const LookupList &list, qint64 category) {
        ActivityFormParts::LoadLookupCombo(*items, box, list, category);
    };
    load(cbReminderType, items->ReminderTypeItemList(), MergeReminderTypeList);
    load(cbMailerType, items->MailerTypeItemList(), MergeMailerTypeList);
    switch (m_mergeAct) {
    case TMergeActType::mgaReminder: load(cbDescription, items->ReminderRegardingItemList(), MergeReminderSubjectList); break;
    case TMergeActType::mgaNote: load(cbDescription, items->NotesRegardingItemList(), MergeNoteSubjectList); break;
    case TMergeActType::mgaMailer: load(cbDescription, items->MailerRegardingItemList(), MergeMailerSubjectList); break;
    }
}

QString TfmMergeToActivity::kindWord() const
{
    switch (m_mergeAct) {
    case TMergeActType::mgaReminder: return mergeActivityText("Reminder");
    case TMergeActType::mgaNote: return mergeActivityText("Note");
    case TMergeActType::mgaMailer: return mergeActivityText("Mailer");
    }
    return {};
}

// Whole words are translated instead of adding an ending to kindWord, because other languages form
// the plural differently.
QString TfmMergeToActivity::pluralKindWord() const
{
    switch (m_mergeAct) {
    case TMergeActType::mgaReminder: return mergeActivityText("Reminders");
    case TMergeActType::mgaNote: return mergeActivityText("Notes");
    case TMergeActType::mgaMailer: return mergeActivityText("Mailers");
    }
    return {};
}

// --- what the caller sets ----------------------------------------------------------------------

void TfmMergeToActivity::SetManager(TManager manager)
{
    // Kept so that ShowMergeAct can apply it again.
    m_manager = manager;
    // For these three managers the user may choose which records to include; for others the
    // choices are hidden and the title is empty, while the counts in the same group stay.
    const bool offers = manager == TManager::mProfile || manager == TManager::mActivity || manager == TManager::mResCard;
    gbInclude->setTitle(offers ? mergeActivityText("Include Records in % ").replace(u'%', ManagerView::ManagerCaption(manager))
                               : QString());
    rbCurrent->setVisible(offers);
    rbSelected->setVisible(offers);
    // "Re-query" and its button need a rerun callback from the caller.
    rbRequery->setVisible(offers && bool(m_rerun));
    btnRun->setVisible(offers && bool(m_rerun));
}

// Any type other than mrtSelected chooses the current results.
void TfmMergeToActivity::SetMergeType(TMergeResultType type)
{
    (type == TMergeResultType::mrtSelected ? rbSelected : rbCurrent)->setChecked(true);
}

// Setting the row runs the list's handler, which changes the layout and the estimate. A kind that
// is not in the list leaves the selection alone.
void TfmMergeToActivity::SetMergeAct(TMergeActType kind)
{
    for (int row = 0; row < lbActType->count(); ++row)
        if (lbActType->item(row)->data(Qt::UserRole).toInt() == mergeKindRow(kind))
            lbActType->setCurrentRow(row);
}

// Takes the rows from the grid and counts its selection. The count is taken once, here, and
// Estimate goes on using it. A null grid sets the count to 0 and leaves the dataset as it was.
void TfmMergeToActivity::SetGrid(TOPDBGrid *grid)
{
    m_grid = grid;
    m_selCount = 0;
    if (!grid)
        return;
    if (DataSet *rows = grid->DataSource()) {
        m_dataset = rows;
        // With nothing selected, the current record is selected so that "Selected Results" has a
        // row to work on. Record numbers start at 1 and grid rows at 0: record 5 is row 4, and a
        // record number below 1 selects nothing.
        if (rows->isActive() && !rows->isEmpty() && grid->selectionModel() && !grid->selectionModel()->hasSelection()
            && rows->recNo() >= 1)
            grid->selectRow(rows->recNo() - 1);
    }
    m_selCount = grid->SelectedRowCount();
}

// A dataset passed in before SetGrid is replaced when the grid brings one of its own.
void TfmMergeToActivity::SetDataset(DataSet *dataset)
{
    // The grid's rows win when there are any.
    if (!m_grid || !m_grid->DataSource())
        m_dataset = dataset;
}

// The box is editable, so the subject need not be in the list; text beyond its 50 characters is
// cut off.
void TfmMergeToActivity::SetSubject(const QString &subject)
{
    cbDescription->setCurrentText(subject);
}

void TfmMergeToActivity::SetBody(const QString &body)
{
    mmDetails->setPlainText(body);
}

// Offers a single kind. If the login may not create it, the result is Rejected and the dialog is
// not shown at all.
int TfmMergeToActivity::ShowMergeLimitAct(TMergeActType kind)
{
    fillKinds(kind);
    if (lbActType->count() == 0)
        return QDialog::Rejected;
    SetMergeAct(kind);
    return ShowMergeAct();
}

int TfmMergeToActivity::ShowMergeAct()
{
    UpdateCount();
    // Applied again with the same manager because the rerun callback may have been set since, and
    // the "Re-query" controls depend on it.
    SetManager(m_manager);
    return exec();
}

// Rows times activities per row. With 40 current rows, 3 of them selected and 2 activities per
// row, "Selected Results" gives 6 and "Current Results" 80. A negative current count is used as it
// stands, even when the selection is chosen.
qint64 TfmMergeToActivity::Estimate() const
{
    qint64 rows = m_curCount;
    if (rbSelected->isChecked())
        rows = m_curCount < 0 ? m_curCount : m_selCount;
    // Only the kind and the users count: the dates may hold text still being typed.
    MergeActivityValues kind;
    kind.kind = m_mergeAct;
    if (m_mergeAct == TMergeActType::mgaReminder)
        kind.users = checkedUsers();
    return rows * MergeToActivityPass::PerRowCount(kind);
}

void TfmMergeToActivity::UpdateCount()
{
    qint64 rows = m_curCount;
    if (rbSelected->isChecked())
        rows = m_curCount < 0 ? m_curCount : m_selCount;
    // The label shows activities, but the calendar box below goes by rows: a single row with
    // several ticked users still offers it.
    lbNumCount->setText(QString::number(Estimate()));
    chkEmailiCal->setVisible(rows <= 1 && m_mergeAct == TMergeActType::mgaReminder);
}

// --- OK and the run ----------------------------------------------------------------------------

QStringList TfmMergeToActivity::checkedUsers() const
{
    // Keeps the order of the list; with nothing ticked the result is empty.
    QStringList users;
    const QStringList items = cbLoginNameList->Items();
    for (int at = 0; at < items.size(); ++at)
        if (cbLoginNameList->GetChecked(at))
            users << items.at(at);
    return users;
}

// Gives an empty text without a mailer or for a blank login. emailCalendars takes that as a reason
// to pass over the user, and the pass receives this same lookup.
QString TfmMergeToActivity::loginEmail(const QString &login) const
{
    ReminderCalendarMailer *mailer = ReminderCalendarMailer::Instance();
    return mailer && !login.trimmed().isEmpty() ? mailer->LoginEmail(login) : QString();
}

// Takes a snapshot of the controls for the checks after a run and for the pass itself. Date() can
// throw on text that is not a date, so callers need a handler such as the one in okClicked.
MergeActivityValues TfmMergeToActivity::values() const
{
    MergeActivityValues v;
    v.kind = m_mergeAct;
    v.date = dpEventDate->text().trimmed().isEmpty() ? QDate() : dpEventDate->Date();
    v.time = ActivityFormParts::ListedTime(teEventTime);
    v.timeless = chTimeless->isChecked();
    // Adding 0.5 before the cut to int rounds to the nearest minute: 14.6 becomes 15.1 and then
    // 15, where a plain cut would give 14.
    v.durationMinutes = int(icDuration->AsMinutes() + 0.5);
    if (m_mergeAct == TMergeActType::mgaReminder)
        v.users = checkedUsers();
    v.loginName = cbLoginName->currentText();
    // A box with no choice has index -1, which becomes 0, the entry "High".
    v.priority = qMax(0, cbPriority->currentIndex());
    v.isPrivate = chPrivate->isChecked();
    v.reminderType = cbReminderType->currentText();
    v.subject = cbDescription->currentText();
    v.details = mmDetails->toPlainText();
    v.setAlarm = chSetAlarm->isChecked();
    v.alarmMinutes = int(edAlarmPrior->AsMinutes() + 0.5);
    v.completed = chCompleted->isChecked();
    // An empty completion date counts as today, whereas an empty event or response date is passed
    // on as an invalid date.
    v.completedDate = dpCompletedDate->text().trimmed().isEmpty() ? QDate::currentDate() : dpCompletedDate->Date();
    v.response = chResponse->isChecked();
    v.responseDate = dpResponseDate->text().trimmed().isEmpty() ? QDate() : dpResponseDate->Date();
    // Upper-cased again, because the handler on the box sees typed text only.
    v.mailerID = edMailerID->text().toUpper();
    v.linkDetails = edLink->text();
    v.mailerType = cbMailerType->currentText();
    v.currentLogin = m_context.login ? m_context.login->LoginName() : QString();
    // A hidden box can still be ticked, so both its visibility and its tick are asked.
    v.calendarUIDs = m_mergeAct == TMergeActType::mgaReminder && chkEmailiCal->isVisibleTo(this) && chkEmailiCal->isChecked();
    return v;
}

// Without rules for the kind everything passes. The checks run in the order type, subject,
// remarks, and the first that fails ends the method, so the later ones are not made.
bool TfmMergeToActivity::mandatoryPasses()
{
    using namespace ManditoryFieldGUIFuncs;
    const QString word = kindWord();
    const auto rules = [this]() -> const TActMandatoryField * {
        switch (m_mergeAct) {
        case TMergeActType::mgaReminder: return m_context.reminderRules ? m_context.reminderRules() : nullptr;
        case TMergeActType::mgaNote: return m_context.noteRules ? m_context.noteRules() : nullptr;
        case TMergeActType::mgaMailer: return m_context.mailerRules ? m_context.mailerRules() : nullptr;
        }
        return nullptr;
    }();
    if (!rules)
        return true;
    if (m_mergeAct == TMergeActType::mgaReminder
        && !CheckComboBoxField(lblReminderType->text(), word, cbReminderType, rules->ReminderType))
        return false;
    // A mailer's type follows the rule of the reminder type in the mailer rules.
    if (m_mergeAct == TMergeActType::mgaMailer
        && !CheckComboBoxField(lblMailerType->text(), word, cbMailerType, rules->ReminderType))
        return false;
    return CheckComboBoxField(lblDescription->text(), word, cbDescription, rules->Subject)
           && CheckMemoField(mergeActivityText("Remarks"), word, mmDetails, rules->Remarks);
}

// Asks about the calendar when the visible box is ticked for a reminder, and otherwise passes at
// once without touching m_doICal. Stop keeps the dialog open; any choice other than WithCalendar
// goes on with the merge but sends no calendar.
bool TfmMergeToActivity::calendarPasses()
{
    ReminderCalendarMailer *mailer = ReminderCalendarMailer::Instance();
    if (m_mergeAct != TMergeActType::mgaReminder || !chkEmailiCal->isVisibleTo(this) || !chkEmailiCal->isChecked() || !mailer)
        return true;
    const ActivityFormParts::CalendarChoice choice = ActivityFormParts::AskCalendarChoice(
        this, *mailer, checkedUsers(), m_context.login ? m_context.login->LoginName() : QString());
    m_doICal = choice == ActivityFormParts::CalendarChoice::WithCalendar;
    return choice != ActivityFormParts::CalendarChoice::Stop;
}

void TfmMergeToActivity::okClicked()
{
    // The pass processes events between rows, so OK can be clicked again while it runs; without
    // this check a second pass would start inside the first.
    if (m_running)
        return;
    // A date that cannot be read says so, as a save does; the dialog stays open.
    try {
        ok();
    } catch (const std::exception &error) {
        MessagePresenter::instance().showError(this, messageOf(error));
    }
}

// Each check that fails returns with the dialog still open, and nothing is created until all of
// them have passed.
void TfmMergeToActivity::ok()
{
    // Cleared first, because calendarPasses can return without setting it and the answer from an
    // earlier OK would still stand.
    m_doICal = false;
    // Adds the grid's current row to the selection, so a run over the selected rows includes it
    // even if it was not marked.
    if (m_grid && rbSelected->isChecked() && m_grid->currentIndex().isValid())
        m_grid->selectionModel()->select(m_grid->currentIndex(),
                                         QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // The right is asked again: it may have changed since the dialog opened.
    if (!kindAllowed(m_mergeAct)) {
        MessagePresenter::instance().showError(this, mergeActivityText("ACTIVITY insert/update permissions denied"));
        return;
    }
    if (dpEventDate->text().trimmed().isEmpty()) {
        dpEventDate->setFocus();
        MessagePresenter::instance().showInformation(this, mergeActivityText(NoDateText.toUtf8().constData()));
        return;
    }
    if (!mandatoryPasses() || !calendarPasses())
        return;
    // False means the question was answered with No. A pass that was cancelled or stopped by an
    // error still counts as run, and the dialog closes afterwards.
    if (!run())
        return;
    const MergeActivityValues v = values();
    // An alarm dated today or earlier may already be due, so the check for active alarms runs at
    // once. On the 10th, a reminder for the 9th or 10th triggers it and one for the 11th does not.
    if (v.kind == TMergeActType::mgaReminder && v.setAlarm && !v.completed && v.date <= QDate::currentDate()
        && m_context.checkForActiveAlarms)
        m_context.checkForActiveAlarms();
    accept();
}

// Any estimate other than 1 is confirmed first, 0 included; a single activity is made without a
// question.
bool TfmMergeToActivity::run()
{
    const bool selected = rbSelected->isChecked();
    const qint64 estimate = Estimate();
    if (estimate != 1) {
        QString question = selected ? mergeActivityText("Merge Selected results to % $?") : mergeActivityText("Merge Current results to % $?");
        // With an estimate of 12 notes the English text reads "Merge Current results to 12
        // Notes?".
        question.replace(u'%', QString::number(estimate)).replace(u'$', pluralKindWord());
        if (!MessagePresenter::instance().askYesNo(this, question))
            return false;
    }
    runPass(selected);
    return true;
}

DataSet *TfmMergeToActivity::source() const
{
    return m_grid && m_grid->DataSource() ? m_grid->DataSource() : m_dataset;
}

// Row numbers counted from 0; without a grid the list is empty and a run over the selection adds
// nothing.
QList<int> TfmMergeToActivity::selectedRows() const
{
    QList<int> rows;
    if (m_grid && m_grid->selectionModel())
        for (const QModelIndex &index : m_grid->selectionModel()->selectedRows())
            rows << index.row();
    return rows;
}

// Feeds the rows to one MergeToActivityPass and keeps the counts up to date. The values are read
// once before the loop, so edits made while events are processed do not reach activities still to
// come. Without an active dataset it returns without a message.
void TfmMergeToActivity::runPass(bool selected)
{
    DataSet *rows = source();
    if (!rows || !rows->isActive())
        return;
    const MergeActivityValues v = values();
    const std::unique_ptr<TdmActivityClient> activities = CreateClientDM<TdmActivityClient>(m_context.connection);
    MergeToActivityPass pass(*activities, v, [this](const QString &login) { return loginEmail(login); });
    pass.SetProfileNoList(m_profileNoList);
    // The counts add up over the life of the dialog: 5 created earlier and 3 in this pass show as
    // 8.
    const MergeCounts before = m_counts;
    m_running = true;
    m_cancelled = false;
    // Keeps attached controls from following the dataset through every row of the loop.
    rows->disableControls();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const int kept = rows->recNo();
    // Runs on every way out, including the return after an error. The record position is restored
    // before the controls are enabled, so they come back to the row where the user was.
    const auto restore = qScopeGuard([this, rows, kept] {
        rows->setRecNo(kept);
        rows->enableControls();
        QApplication::restoreOverrideCursor();
        m_running = false;
    });
    const auto progress = [&] {
        const MergeCounts &now = pass.Counts();
        m_counts = {before.actual + now.actual, before.ignored + now.ignored, before.skipped + now.skipped};
        showCounts();
        // Cancel is read between rows.
        QCoreApplication::processEvents();
    };
    int sourceRows = 0;
    try {
        if (selected) {
            // The row list is built before the first step, so a change of selection while events
            // are processed does not alter which rows are handled.
            for (int row : selectedRows()) {
                if (m_cancelled)
                    break;
                // Grid row 0 is record 1.
                rows->setRecNo(row + 1);
                pass.AddRow(MergeToActivityPass::KeysOfRow(*rows, m_singleResNo));
                ++sourceRows;
                progress();
            }
        } else {
            // After a cancel the dataset still moves on one row, but the loop ends before that row
            // is added.
            for (rows->first(); !rows->eof() && !m_cancelled; rows->next()) {
                pass.AddRow(MergeToActivityPass::KeysOfRow(*rows, m_singleResNo));
                ++sourceRows;
                progress();
            }
        }
        // Reached after a cancel as well, so the rows taken so far are finished properly. The
        // counts are shown once more to take in whatever Finish changed.
        pass.Finish();
        progress();
    } catch (const std::exception &error) {
        // Shows what was done up to the error; no calendar and no summary follow.
        progress();
        MessagePresenter::instance().showError(this, messageOf(error));
        return;
    }
    // A calendar goes out only when the run made a single reminder.
    if (m_doICal && pass.Counts().actual == 1)
        emailCalendars(pass.CalendarReminders());
    // More than one row brings up the summary. One row does so only when it was selected and
    // nothing was created from it, since otherwise the user would see no sign of that. No rows, no
    // summary.
    const bool summary = selected ? (sourceRows > 1 || (sourceRows == 1 && pass.Counts().actual == 0)) : sourceRows > 1;
    if (summary)
        showSummary();
}

void TfmMergeToActivity::showCounts()
{
    lbActual->setText(QString::number(m_counts.actual));
    lbIgnored->setText(QString::number(m_counts.ignored));
    lbSkipped->setText(QString::number(m_counts.skipped));
}

// Reports the running totals, the same figures as the labels in the dialog.
void TfmMergeToActivity::showSummary()
{
    MessagePresenter::instance().showInformation(
        this, LookupString(QStringLiteral("DONEMSG"), mergeActivityText("Done.")) + QStringLiteral("\n\n") + mergeActivityText("Actual:")
                  + u' ' + QString::number(m_counts.actual) + u'\n' + mergeActivityText("Ignored:") + u' '
                  + QString::number(m_counts.ignored) + u'\n' + mergeActivityText("Skipped:") + u' '
                  + QString::number(m_counts.skipped));
}

// Sends a calendar for each pair of activity key and user. Users without an address and activities
// that load empty are passed over. An error ends the loop and is shown, but the activities already
// created stay.
void TfmMergeToActivity::emailCalendars(const std::vector<std::pair<qint64, QString>> &reminders)
{
    ReminderCalendarMailer *mailer = ReminderCalendarMailer::Instance();
    if (!mailer || reminders.empty())
        return;
    try {
        // The calendar files live in a folder only the user can read, removed after the send.
        PrivateTempDir folder(QStringLiteral("ics"));
        const std::unique_ptr<TdmActivityClient> activities = CreateClientDM<TdmActivityClient>(m_context.connection);
        for (const auto &[key, user] : reminders) {
            const QString address = loginEmail(user);
            if (address.isEmpty())
                continue;
            // The reminder is read back through a client of its own, so the calendar is made from
            // the stored row and not from the dialog's controls.
            activities->LoadActivity(key);
            const DataSet &row = activities->GetMainQueryDataset();
            if (row.isEmpty())
                continue;
            QString subject;
            // Fills in the subject as well, so it has to come before SendCalendar uses it.
            const QString text = mailer->CalendarText(row, subject);
            const QString path = folder.writeFile(QStringLiteral("ics.ics"), text.toUtf8());
            mailer->SendCalendar(address, subject, text, path);
        }
    } catch (const std::exception &error) {
        MessagePresenter::instance().showError(this, messageOf(error));
    }
}

// QDialog also sends Escape and the window's close button through here, so during a run they stop
// it in the same way as Cancel instead of closing the dialog under the loop.
void TfmMergeToActivity::reject()
{
    // During a run Cancel stops it between rows; the activities made so far stay.
    if (m_running) {
        m_cancelled = true;
        return;
    }
    TfmKSBase::reject();
}
