/*
 * Shows one activity with its profile, res card, login name and remarks, and saves it; typed
 * activity windows build on it. ActivityRecord holds the stored values, which
 * DoAssignControlValues and DoAssignFieldValues carry to the controls and back. The linked profile
 * is a row loaded into m_profileRow, and the address, the menu text and ProfileNo() follow that
 * row, not the typed text. The profile has to be set before the res card, because it filters the
 * res cards on offer. SaveRecord checks, writes and applies in that order, and clears the changed
 * mark last.
 */
#include "features/activities/ui/tfmbaseactivitydsp.h"

#include "features/activities/ui/tfmactdetailrep.h"
#include "features/activities/ui/tfrprofactivitydsp.h"

#include "client/tkscache.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/debuglog.h"
#include "features/activities/client/activityrecord.h"
#include "features/activities/client/activitywindowrules.h"
#include "features/profiles/client/mailinglabelfuncs.h"
#include "features/profiles/model/profilescolumns.h"
#include "features/reference/client/tdmactivitymandatoryclient.h"
#include "features/settings/client/ksglobalsettings.h"
#include "features/query/ui/managerstyle.h"
#include "render/reportpreviewopener.h"
#include "features/query/ui/queryviewsframes.h"
#include "features/profiles/client/profileopener.h"
#include "features/profiles/client/tdmselectprofileclient.h"
#include "features/profiles/client/rescardformopener.h"
#include "features/rescards/client/tdmselectrescardclient.h"
#include "features/security/client/tdmselectuserprofileclient.h"
#include "features/security/client/tloginsecurity.h"
#include "platform/exception.h"
#include "ui/editcontrols.h"
#include "ui/formbuilder.h"
#include "ui/messagepresenter.h"
#include "ui/recordwindowregistry.h"
#include "ui/tvlprofileedit.h"
#include "ui/veloredits.h"
#include "ui/vllookuprecord.h"
#include "util/lookupstring.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Both texts are also the lookup keys for tr(), so a change of wording loses their translations.
// They are translated where they are used, because static strings are built before a translator
// can be installed.
const QString ProfileMissing = QStringLiteral("Please assign the activity to a valid Profile");
const QString DateMissing = QStringLiteral("An Activity date is require to save record.");

// A field the query does not have and a null field both give an empty string, which toLongLong()
// then turns into 0.
QString text(const DataSet &rows, QStringView name)
{
    const Field *field = rows.findField(name);
    return field && !field->isNull() ? field->asString() : QString();
}

// A closed dataset and an open one without rows both count as no record.
bool moduleHasRow(TDMBaseLocalDatasnap &module)
{
    const DataSet &rows = module.GetMainQueryDataset();
    return rows.isActive() && !rows.isEmpty();
}

// Frames holding other kinds of window are skipped. A window open in the area finds itself in the
// result too, so the caller has to leave it out.
QList<TfmBaseActivityDSP *> openActivityWindows(const QMdiArea *area)
{
    QList<TfmBaseActivityDSP *> windows;
    if (!area)
        return windows;
    for (QMdiSubWindow *frame : area->subWindowList())
        if (auto *window = qobject_cast<TfmBaseActivityDSP *>(frame->widget()))
            windows << window;
    return windows;
}

} // namespace

ActivityFormContext ActivityFormContext::FromCache(TKSCache &cache)
{
    // The context keeps pointers into the cache and lambdas that refer to it, so the cache must
    // outlive every window built with it.
    ActivityFormContext context;
    context.connection = &cache.DMAppServerClient();
    context.login = &cache.MyLogin();
    // Asked for when a window is created, so each window gets the names of that moment.
    context.loginNames = [&cache] {
        QStringList names;
        cache.dmSelectUserProfile().GetLoginNames(&names, true, true, false);
        return names;
    };
    context.activitySaved = [](qint64 profileNo, qint64 rescardNo) {
        // A save without a res card passes -1, which is not sent on.
        if (RescardFormOpener *rescards = RescardFormOpener::Instance(); rescards && rescardNo > 0)
            rescards->RefreshActivities(rescardNo);
        // The open profile window lists the activity on its Activities tab.
        TfrProfActivityDSP::RefreshOpenProfile(profileNo);
    };
    context.lookupItems = &cache.dmKSPLookupItems();
    // The three rule lookups run when called, so a window gets what the cache holds then and not
    // what it held when the context was made.
    context.reminderRules = [&cache]() -> const TActMandatoryField * {
        return &cache.dmActMandatory().GetActMandatory(TManActType::matReminder);
    };
    context.noteRules = [&cache]() -> const TActMandatoryField * {
        return &cache.dmActMandatory().GetActMandatory(TManActType::matNote);
    };
    context.mailerRules = [&cache]() -> const TActMandatoryField * {
        return &cache.dmActMandatory().GetActMandatory(TManActType::matMailer);
    };
    context.alarmDefault = [&cache] { return cache.GlobalSettings().AlarmSettings().RemindAlarmCheck; };
    return context;
}

// The modules are created on m_context.connection, so m_context must be declared ahead of them in
// the class. m_profileSearch serves the searching in the edit and m_profileRow holds the linked
// profile, so a search does not disturb the link.
TfmBaseActivityDSP::TfmBaseActivityDSP(ActivityFormContext context, int newActType, QMdiArea *mdiArea,
                                       QMenu *windowsMenu, QWidget *parent)
    : TfmBaseTransactionRecord(mdiArea, windowsMenu, parent)
    , m_context(std::move(context))
    , m_newActType(newActType)
    , m_record(std::make_unique<ActivityRecord>(m_context.connection))
    , m_profileSearch(CreateClientDM<TdmSelectProfileClient>(m_context.connection))
    , m_profileRow(CreateClientDM<TdmSelectProfileClient>(m_context.connection))
    , m_rescards(CreateClientDM<TdmSelectRescardClient>(m_context.connection))
{
    setObjectName(QStringLiteral("fmBaseActivityDSP"));
    setWindowTitle(tr("Activity"));
    buildForm();
    connectControls();
}

// The modules run on the connection manager: they go with the window.
TfmBaseActivityDSP::~TfmBaseActivityDSP() = default;

void TfmBaseActivityDSP::buildForm()
{
    pnlHeader = Named(new QFrame(this), "pnlHeader");
    pnlHeader->setAutoFillBackground(true);
    lblHeader = Named(new QLabel(tr("Activity"), pnlHeader), "lblHeader");
    btnGoToProfile = Named(new QToolButton(pnlHeader), "btnGoToProfile");
    btnGoToProfile->setText(tr("Go To Profile"));
    btnPrintDetail = Named(new QToolButton(pnlHeader), "btnPrintDetail");
    btnPrintDetail->setText(tr("Print Detail"));
    auto *header = new QHBoxLayout(pnlHeader);
    header->addWidget(lblHeader, 1);
    header->addWidget(btnGoToProfile);
    header->addWidget(btnPrintDetail);

    auto *address = new QVBoxLayout;
    // Five labels to match the five lines that refreshAddress gets from FillAddressLabels. The
    // names count from 1, the array from 0.
    for (int i = 0; i < 5; ++i) {
        lblAddress[i] = new QLabel(this);
        lblAddress[i]->setObjectName(QStringLiteral("lblAddress%1").arg(i + 1));
        address->addWidget(lblAddress[i]);
    }
    lblPhoneCaption = Named(new QLabel(tr("Phone:"), this), "lblPhoneCaption");
    lblPhone = Named(new QLabel(this), "lblPhone");
    lblEmailCaption = Named(new QLabel(tr("E-mail:"), this), "lblEmailCaption");
    lblEmail = Named(new QLabel(this), "lblEmail");
    auto *contact = new QGridLayout;
    contact->addWidget(lblPhoneCaption, 0, 0);
    contact->addWidget(lblPhone, 0, 1);
    contact->addWidget(lblEmailCaption, 1, 0);
    contact->addWidget(lblEmail, 1, 1);
    contact->setColumnStretch(1, 1);
    address->addLayout(contact);

    edDate = Named(new TVlDateEdit(this), "edDate");
    edProfile = Named(new TVLProfileEdit(this), "edProfile");
    edProfile->SetProfileTypes(AllProfileTypes);
    edProfile->SetIncServiceProviderOnly(true);
    edProfile->SetAllowBlank(true);
    edProfile->SetAllowNew(false);
    edProfile->SetShowPreview(true);
    edProfile->SetMaxHeight(8);
    edProfile->SetDataset(m_profileSearch.get());
    edResCard = Named(new TVlLookupRecord(this), "edResCard");
    // rescardFound reads the number and title of the card found from this same module.
    edResCard->SetDataset(m_rescards.get());
    // linkProfile supplies the value for this link, which ties the res cards on offer to the
    // chosen profile.
    edResCard->SetFilterLinkName(QStringLiteral("PROFILE_LINKNO"));
    edResCard->SetLookupFilterCaption(tr("Res Card Reservations"));
    // The translated caption is joined on after the last semicolon, so the field names stay out of
    // the translation.
    edResCard->SetLookupFilterFields({QStringLiteral("S;TRIPTITLE;UPPER;") + tr("Trip Name"),
                                      QStringLiteral("S;TRIPLOCATOR;UPPER;") + tr("Locator No."),
                                      QStringLiteral("S;DESTINATION;UPPER;") + tr("Destination"),
                                      QStringLiteral("S;RESCYCLE;UPPER;") + tr("Reservation Cycle"),
                                      QStringLiteral("S;TRIPSOURCE;UPPER;") + tr("Marketing Source"),
                                      QStringLiteral("S;GROUPNAME;UPPER;") + tr("Group Name")});
    edResCard->SetDisplayColumns({QStringLiteral("RESCARDNO;") + tr("Res Card No."),
                                  QStringLiteral("TRIPTITLE;") + tr("Trip Name"),
                                  QStringLiteral("CREATEDATE;") + tr("Create Date"),
                                  QStringLiteral("TRIPLOCATOR;") + tr("Locator No."),
                                  QStringLiteral("DESTINATIONBYREGION;") + tr("Destination"),
                                  QStringLiteral("RESCYCLE;") + tr("Reservation Cycle"),
                                  QStringLiteral("TRIPSOURCE;") + tr("Marketing Source"),
                                  QStringLiteral("GROUPNAME;") + tr("Group Name")});
    edResCard->SetSortBy(QStringLiteral("TRIPTITLE"));
    // Hidden until a profile is linked; linkProfile shows it.
    edResCard->Button()->setVisible(false);
    btnGoToResCard = Named(new QToolButton(this), "btnGoToResCard");
    btnGoToResCard->setText(tr("Go To Res Card"));
    // rescardFound shows this once access to the card is confirmed.
    btnGoToResCard->setVisible(false);
    auto *rescard = new QHBoxLayout;
    rescard->addWidget(edResCard, 1);
    rescard->addWidget(btnGoToResCard);

    cbLoginName = Named(new QComboBox(this), "cbLoginName");
    // Creates the line edit, which is null in a combo box that cannot be edited; the length limit
    // and the validator below need it.
    cbLoginName->setEditable(true);
    cbLoginName->setInsertPolicy(QComboBox::NoInsert);
    cbLoginName->lineEdit()->setMaxLength(15);
    // The validator matches the whole text, so one lower-case letter from a to z is enough to
    // refuse it: AGENT2 passes, Agent2 does not.
    cbLoginName->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^a-z]*")), cbLoginName));
    lblCreateDateCaption = Named(new QLabel(tr("Create Date"), this), "lblCreateDateCaption");
    lblCreateDate = Named(new QLabel(this), "lblCreateDate");
    lblCreateUserCaption = Named(new QLabel(tr("Create User"), this), "lblCreateUserCaption");
    lblCreateUser = Named(new QLabel(this), "lblCreateUser");

    auto *fields = new QFormLayout;
    fields->addRow(tr("Date of Activity"), edDate);
    fields->addRow(tr("Profile"), edProfile);
    fields->addRow(tr("Res Card"), rescard);
    fields->addRow(tr("Login Name"), cbLoginName);
    fields->addRow(lblCreateDateCaption, lblCreateDate);
    fields->addRow(lblCreateUserCaption, lblCreateUser);

    mmDetails = Named(new QPlainTextEdit(this), "mmDetails");

    btnOk = NamedButton(this, "btnOk", LookupString(QStringLiteral("OK"), tr("Ok")));
    btnApply = NamedButton(this, "btnApply", LookupString(QStringLiteral("APPLY"), tr("Apply")));
    btnClose = NamedButton(this, "btnClose", LookupString(QStringLiteral("TEXT_CLOSE"), tr("Close")));
    // RecordChangedColors enables both once there is something to save.
    btnOk->setEnabled(false);
    btnApply->setEnabled(false);

    auto *top = new QHBoxLayout;
    top->addLayout(address, 1);
    top->addLayout(fields, 2);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pnlHeader);
    layout->addLayout(top);
    layout->addWidget(mmDetails, 1);
    layout->addLayout(ButtonRow({btnOk, btnApply, btnClose}));
}

void TfmBaseActivityDSP::connectControls()
{
    // Wraps an action so that its exception ends in a message, because Qt does not support
    // exceptions leaving a slot. The inner lambda copies the member pointer, as it outlives this
    // call.
    const auto guarded = [this](void (TfmBaseActivityDSP::*action)()) {
        return [this, action] {
            try {
                (this->*action)();
            } catch (const std::exception &error) {
                MessagePresenter::instance().showError(this, messageOf(error));
            }
        };
    };
    connect(btnOk, &QPushButton::clicked, this, guarded(&TfmBaseActivityDSP::OkClicked));
    connect(btnApply, &QPushButton::clicked, this, guarded(&TfmBaseActivityDSP::ApplyClicked));
    connect(btnClose, &QPushButton::clicked, this, guarded(&TfmBaseActivityDSP::CloseClicked));
    connect(btnGoToProfile, &QToolButton::clicked, this, guarded(&TfmBaseActivityDSP::GoToProfile));
    connect(btnGoToResCard, &QToolButton::clicked, this, guarded(&TfmBaseActivityDSP::GoToResCard));
    // PrintDetail returns a bool and does not fit the pointer type that guarded takes, so the same
    // handling is written out.
    connect(btnPrintDetail, &QToolButton::clicked, this, [this] {
        try {
            PrintDetail();
        } catch (const std::exception &error) {
            MessagePresenter::instance().showError(this, messageOf(error));
        }
    });
    connect(edProfile, &TVLProfileEdit::OnValueChanged, this, guarded(&TfmBaseActivityDSP::profileEdited));
    // Called after the edit has been given a record number; rescardFound replaces the shown text
    // through the reference.
    edResCard->OnAfterSetRecordNo = [this](QString &shown) { rescardFound(shown); };
    edResCard->OnSetParams = [](TDMBaseLocalDatasnap &module) {
        module.GetParams().paramByName(QStringLiteral("INCDEST")).setAsString(QStringLiteral("Y"));
    };
    watchOwnedEdits();
}

void TfmBaseActivityDSP::FormCreate()
{
    TfmBaseTransactionRecord::FormCreate();
    for (QLabel *label : {lblPhone, lblEmail})
        label->clear();
    if (m_context.loginNames) {
        // Adding to an empty combo box selects its first entry; the loading scope keeps that from
        // counting as a change by the user.
        const LoadingScope loading(*this);
        cbLoginName->addItems(m_context.loginNames());
    }
}

void TfmBaseActivityDSP::Translate()
{
    // The typed windows share the base window's translation rows.
    LoadTranslations(QStringLiteral("fmBaseActivityDSP"));
}

void TfmBaseActivityDSP::applyWriteAccess()
{
    // Without write access to the activity's kind the window only shows it.
    const TLoginSecurity *login = m_context.login;
    using A = TLoginSecurity::AccessKind;
    // Read from the record if it has a type, so callers load or create the record before they call
    // this.
    const int type = ActivityType();
    // 0 is a reminder, 1 a note and 2 a mailer. Another number also lands on Mailer here, but the
    // range test below refuses it write access. Without a login the window is read-only as well.
    const A kind = type == 0 ? A::Reminder : type == 1 ? A::Note : A::Mailer;
    const bool mayWrite = login && type >= 0 && type <= 2 && login->Access(kind).testFlag(TSecAccessType::atWrite);
    // Equal values mean that the mode has to flip: writing is allowed while read-only, or refused
    // while editable. If they differ, the mode already fits.
    if (mayWrite == ReadOnlyMode())
        SetReadOnlyMode(!mayWrite);
}

void TfmBaseActivityDSP::SetDefaultBounds()
{
    // The window opens at the size that shows every field; it may grow, the memo taking the height.
    const QSize size = sizeHint().expandedTo(QSize(720, 460));
    // Each side is the larger of the two: a size hint of 800 by 400 gives 800 by 460.
    setMinimumSize(size);
    resize(size);
}

void TfmBaseActivityDSP::InitControls()
{
    TfmBaseTransactionRecord::InitControls();
    // The header band looks like the activity manager's.
    const ViewsTitleColors colors = TfrActivityViews::TitleColors();
    // The style is bound to the object name pnlHeader, so the label and buttons inside keep their
    // own look. Renaming the frame would drop the gradient.
    pnlHeader->setStyleSheet(
        QStringLiteral("#pnlHeader { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 %1, stop:1 %2); }")
            .arg(colors.gradientStart.name(), colors.gradientEnd.name()));
    ManagerView::StyleManagerControl(lblHeader);
    // Without blur this draws a sharp copy one pixel to the right and down. The label takes
    // ownership of the effect.
    auto *shadow = new QGraphicsDropShadowEffect(lblHeader);
    shadow->setColor(colors.shadow);
    shadow->setOffset(1, 1);
    shadow->setBlurRadius(0);
    lblHeader->setGraphicsEffect(shadow);
}

QString TfmBaseActivityDSP::loginName() const
{
    return m_context.login ? m_context.login->LoginName() : QString();
}

void TfmBaseActivityDSP::ClearForm()
{
    TfmBaseTransactionRecord::ClearForm();
    // Comes after the base has cleared the form, so the name is not wiped again. Without a login
    // it stays blank.
    cbLoginName->setCurrentText(loginName());
}

void TfmBaseActivityDSP::SetColors(const QColor &color)
{
    for (QWidget *control : std::initializer_list<QWidget *>{edDate, edProfile, edResCard, mmDetails})
        EditControls::SetBackground(control, color);
    SetControlColor(color, cbLoginName);
}

void TfmBaseActivityDSP::SetControlsEnabled(bool enabled)
{
    // Login name and date are disabled, while the remarks turn read-only and can still be scrolled
    // and copied.
    cbLoginName->setEnabled(enabled);
    edDate->setEnabled(enabled);
    edDate->SetReadOnly(!enabled);
    edProfile->setReadOnly(!enabled);
    edResCard->SetReadOnly(!enabled);
    mmDetails->setReadOnly(!enabled);
    edResCard->Button()->setVisible(enabled && ProfileNo() > 0);
    // Enabling does not switch these two back on; RecordChangedColors does that when there is a
    // change.
    if (!enabled) {
        btnOk->setEnabled(false);
        btnApply->setEnabled(false);
    }
    refreshGoToProfile();
}

void TfmBaseActivityDSP::RecordChangedColors(bool changed)
{
    TfmBaseTransactionRecord::RecordChangedColors(changed);
    // Read-only mode wins over a change, for instance on a new record, which counts as changed
    // even without write access.
    btnOk->setEnabled(changed && !ReadOnlyMode());
    btnApply->setEnabled(changed && !ReadOnlyMode());
    // Just the text changes; the button runs CloseClicked in both states.
    btnClose->setText(changed ? LookupString(QStringLiteral("TEXT_CANCEL"), tr("Cancel"))
                              : LookupString(QStringLiteral("TEXT_CLOSE"), tr("Close")));
}

// --- the record -----------------------------------------------------------------------------------

qint64 TfmBaseActivityDSP::ActivityNo() const
{
    return m_record->ActivityNo();
}

qint64 TfmBaseActivityDSP::ActDateTimeNo() const
{
    return m_record->ActDateTimeNo();
}

int TfmBaseActivityDSP::ActivityType() const
{
    // The record's own type comes first. A negative one means it has none, and the type given at
    // construction counts.
    const int stored = m_record->ActType();
    return stored >= 0 ? stored : m_newActType;
}

bool TfmBaseActivityDSP::GetIsNewRecord() const
{
    // Once the saved activity is read back it is no longer new.
    return m_isNewRecord;
}

void TfmBaseActivityDSP::SetIsNewRecord(bool isNew)
{
    // A new record counts as changed and a saved one as unchanged, so the two marks move together
    // here.
    m_isNewRecord = isNew;
    SetRecordChanged(isNew);
}

qint64 TfmBaseActivityDSP::GetRecordNo() const
{
    return m_record->ActivityNo();
}

void TfmBaseActivityDSP::SetRecordNo(qint64 recordNo)
{
    m_isNewRecord = false;
    // A negative number closes the record, the linked profile and the res cards together.
    // ApplyClicked uses this to force a fresh read, because asking for the number already loaded
    // returns early below.
    if (recordNo < 0) {
        m_record->Close();
        m_profileRow->GetMainQueryDataset().close();
        m_rescards->GetMainQueryDataset().close();
        return;
    }
    if (recordNo == m_record->ActivityNo())
        return;
    // The order matters: the type in the loaded record decides the write access, and the profile
    // is linked before the res card because it sets the filter the card is looked up with.
    m_record->Load(recordNo);
    applyWriteAccess();
    SetProfileNo(m_record->ProfileLinkNo());
    SetResCardNo(m_record->ResCardLinkNo());
}

void TfmBaseActivityDSP::DoPrepareNewRecord()
{
    edDate->SetDate(QDate::currentDate());
    lblCreateDate->setText(QLocale().toString(QDate::currentDate(), QLocale::ShortFormat));
    lblCreateUser->setText(loginName());
    cbLoginName->setCurrentText(loginName());
    edResCard->Button()->setVisible(false);
    // Comes before the access check, which reads the type from the record, and before the two
    // links, which are taken from the record as well.
    m_record->New(m_newActType);
    applyWriteAccess();
    m_isNewRecord = true;
    // There is no stored time yet, so midnight stands in.
    m_loadedTime = QTime(0, 0);
    SetProfileNo(m_record->ProfileLinkNo());
    SetResCardNo(m_record->ResCardLinkNo());
    setWindowTitle(tr("New") + u' ' + windowTitle());
    // A new record counts as changed before the user has edited anything.
    SetRecordChanged(true);
}

// Profile and res card are not filled here; SetRecordNo and DoPrepareNewRecord link them from the
// record.
void TfmBaseActivityDSP::DoAssignControlValues()
{
    const QDateTime shown = m_record->ShownDateTime();
    edDate->SetDate(shown.isValid() ? shown.date() : QDate());
    // The date edit is given no time, so the time of day is remembered here. A record without a
    // valid date and time gives an empty date and midnight.
    m_loadedTime = shown.isValid() ? shown.time() : QTime(0, 0);
    const QDateTime created = m_record->CreateDate();
    lblCreateDate->setText(created.isValid() ? QLocale().toString(created.date(), QLocale::ShortFormat) : QString());
    const QString creator = m_record->CreateUser();
    lblCreateUser->setText(creator);
    lblCreateUserCaption->setVisible(!creator.isEmpty());
    lblCreateUser->setVisible(!creator.isEmpty());
    cbLoginName->setCurrentText(m_record->UserName());
    mmDetails->setPlainText(m_record->Remarks());
    refreshAddress();
}

void TfmBaseActivityDSP::DoAssignFieldValues()
{
    ActivityRecord::Values values;
    // A blank edit is not asked for its date; the date and time then stay unset in the values
    // written.
    const QDate date = edDate->text().trimmed().isEmpty() ? QDate() : edDate->Date();
    if (date.isValid())
        values.localDateTime = QDateTime(date, ActivityTimeOfDay());
    // An invalid entry in the profile edit counts as no profile, whatever row m_profileRow still
    // holds.
    values.profileNo = edProfile->IsInvalid() ? -1 : ProfileNo();
    values.rescardNo = ResCardNo();
    values.remarks = mmDetails->toPlainText();
    values.userName = cbLoginName->currentText();
    m_record->Write(values);
}

QString TfmBaseActivityDSP::GetDefaultMenuItemText()
{
    return ActivityWindowRules::MenuItemText(GetProfileName(), ProfileNo() > 0, IsNewRecord());
}

bool TfmBaseActivityDSP::SaveRecord()
{
    // Throws where OkClicked shows a message, so a caller needs a handler; the buttons get theirs
    // from guarded.
    if (edProfile->IsInvalid() || ProfileNo() <= 0) {
        edProfile->setFocus();
        throw Exception(tr(qPrintable(ProfileMissing)));
    }
    // A refusal here stops the save before anything is written to the record.
    if (!ProcessMandatoryFields())
        return false;
    DoAssignFieldValues();
    // The changed mark stays until the server has taken the activity, so a refused save still asks on closing.
    m_record->Apply();
    // Reached once Apply has succeeded; an exception from it leaves both marks set. The new mark
    // has to go before the menu text below is rebuilt, as that text depends on it.
    SetIsNewRecord(false);
    SetRecordChanged(false);
    if (QAction *item = WindowMenuItem())
        item->setText(GetDefaultMenuItemText());
    // Called after the save, so the windows it refreshes can read the stored activity.
    if (m_context.activitySaved)
        m_context.activitySaved(ProfileNo(), ResCardNo());
    return true;
}

bool TfmBaseActivityDSP::DoSaveRecord()
{
    // SaveRecord does not test the date itself, so each of its callers makes this check first.
    if (dateMissing())
        return false;
    return SaveRecord();
}

bool TfmBaseActivityDSP::dateMissing()
{
    // Returns true when the save has to stop, after telling the user and moving the focus to the
    // edit. Text of nothing but spaces counts as empty.
    if (!edDate->text().trimmed().isEmpty())
        return false;
    edDate->setFocus();
    MessagePresenter::instance().showInformation(this, tr(qPrintable(DateMissing)));
    return true;
}

// --- buttons --------------------------------------------------------------------------------------

void TfmBaseActivityDSP::OkClicked()
{
    // Comes first, so a missing profile is reported before a missing date.
    if (ProfileNo() < 0) {
        edProfile->setFocus();
        MessagePresenter::instance().showInformation(this, tr(qPrintable(ProfileMissing)) + u'.');
        return;
    }
    if (dateMissing() || !SaveRecord())
        return;
    // A modal window ends with a result for its caller, while one in the MDI area just closes. The
    // changed mark is gone by now.
    if (IsModal())
        accept();
    else
        close();
}

void TfmBaseActivityDSP::ApplyClicked()
{
    if (dateMissing() || !SaveRecord())
        return;
    // The number is taken before the record is closed. SetRecordNo(-2) then makes the same number
    // count as a different one, so the activity is read back as it was stored.
    const qint64 activityNo = ActivityNo();
    SetRecordNo(-2);
    // The reload fills the controls, and the loading scope stops profileEdited from taking that
    // for a change by the user.
    const LoadingScope loading(*this);
    SetRecordNo(activityNo);
    DoAssignControlValues();
    if (QAction *item = WindowMenuItem())
        item->setText(GetDefaultMenuItemText());
}

void TfmBaseActivityDSP::CloseClicked()
{
    if (IsModal())
        reject();
    else
        close();
}

bool TfmBaseActivityDSP::PrintDetail()
{
    // The report is read through the connection by activity number, so unsaved edits would be
    // missing from it and a new activity could not be found.
    if (RecordChanged() || IsNewRecord()) {
        MessagePresenter::instance().showInformation(this, tr("Please save changes before continuing."));
        return false;
    }
    ReportPreviewOpener *preview = ReportPreviewOpener::Instance();
    if (!preview)
        throw Exception(tr("The report preview is not available."));
    ActivityQueryReportSource source(m_context.connection);
    // The title is translated under the report's own context and not under this window's.
    preview->PreviewReport(RecordActivityDetail(source, ActivityNo(), loginName()),
                           QCoreApplication::translate("TfmActDetailRep", "Activity Detail Report"));
    return true;
}

void TfmBaseActivityDSP::GoToProfile()
{
    const qint64 profileNo = ProfileNo();
    if (profileNo <= 0)
        return;
    // A profile that is already open comes to the front instead of opening twice. Without a
    // registry it is opened directly.
    if (RecordWindowRegistry *windows = RecordWindowRegistry::Instance(); windows && windows->HaveProfileOpen(profileNo))
        windows->BringProfileWindowToFront(profileNo);
    else
        ProfileOpener::OpenProfile(profileNo);
}

void TfmBaseActivityDSP::GoToResCard()
{
    const qint64 rescardNo = ResCardNo();
    if (rescardNo <= 0)
        return;
    if (RescardFormOpener *rescards = RescardFormOpener::Instance())
        rescards->ShowRescard(rescardNo);
}

void TfmBaseActivityDSP::ShowRecordMDIChild(qint64 recNo)
{
    EnsureCreated();
    QMdiArea *area = MdiArea();
    // Null while the window has no MDI frame; its own size at the origin then stands in for the
    // frame below.
    auto *own = qobject_cast<QMdiSubWindow *>(parentWidget());
    if (area && !(own && own->isMaximized())) {
        // This window's own position is left out, so Placement is given just the visible
        // neighbours.
        QList<QPoint> others;
        for (TfmBaseActivityDSP *window : openActivityWindows(area))
            if (window != this && window->parentWidget()->isVisible())
                others << window->parentWidget()->pos();
        const QRect frame = own ? own->geometry() : QRect(QPoint(0, 0), size());
        // Worked out before the base call but applied after it, because showing the window may
        // create its frame or move it. That is why the parent is looked up again.
        const QPoint spot = ActivityWindowRules::Placement(frame, others, area->viewport()->size());
        TfmBaseTransactionRecord::ShowRecordMDIChild(recNo);
        // A window the area shows maximized (its neighbours are) stays so.
        if (auto *child = qobject_cast<QMdiSubWindow *>(parentWidget()); child && !child->isMaximized())
            child->move(spot);
        return;
    }
    TfmBaseTransactionRecord::ShowRecordMDIChild(recNo);
}

// --- profile and res card -------------------------------------------------------------------------

qint64 TfmBaseActivityDSP::ProfileNo() const
{
    // Comes from the loaded row and not from the edit, so a number whose query finds nothing reads
    // as -1, the same as no profile at all.
    if (!moduleHasRow(*m_profileRow))
        return -1;
    return m_profileRow->GetMainQueryDataset().fieldByName(ProfilesTables::ProfileCols::ProfileNo).asLargeInt();
}

QString TfmBaseActivityDSP::GetProfileName() const
{
    return moduleHasRow(*m_profileRow) ? text(m_profileRow->GetMainQueryDataset(),
        ProfilesTables::ProfileCols::Name) : QString();
}

void TfmBaseActivityDSP::SetProfileNo(qint64 value)
{
    if (value == ProfileNo())
        return;
    // The link comes first, because GetProfileName reads the row that this loads. The edit then
    // gets name and number together.
    linkProfile(value);
    if (value < 0)
        edProfile->SetProfileNo(0);
    else
        edProfile->SetProfileNameAndNo(GetProfileName(), value);
}

void TfmBaseActivityDSP::linkProfile(qint64 value)
{
    // Shared by SetProfileNo, which rewrites the edit afterwards, and profileEdited, which leaves
    // it alone.
    if (value < 0) {
        m_profileRow->GetMainQueryDataset().close();
    } else {
        m_profileRow->PrepareQuery();
        m_profileRow->GetParams().paramByName(QStringLiteral("LookupValue")).setAsLargeInt(value);
        m_profileRow->RunQuery();
    }
    // Read back from the row instead of trusting value: if the profile was not found this is -1,
    // and the res card button stays hidden.
    const qint64 linked = ProfileNo();
    edResCard->SetFilterLinkNo(linked);
    edResCard->Button()->setVisible(linked > 0 && !ReadOnlyMode());
    refreshAddress();
    if (QAction *item = WindowMenuItem())
        item->setText(GetDefaultMenuItemText());
}

qint64 TfmBaseActivityDSP::ResCardNo() const
{
    // A number counts once the edit has found its record; before that, and for zero or less, the
    // answer is -1.
    return edResCard->FoundRecordNo() && edResCard->RecordNo() > 0 ? edResCard->RecordNo() : -1;
}

void TfmBaseActivityDSP::SetResCardNo(qint64 value)
{
    if (value == ResCardNo())
        return;
    // Setting the number leads to rescardFound, which decides whether the button shows. It is
    // hidden below when no card was found.
    edResCard->SetRecordNo(value < 0 ? -1 : value);
    if (ResCardNo() <= 0)
        btnGoToResCard->setVisible(false);
}

void TfmBaseActivityDSP::profileEdited()
{
    // Values set while a record is loading are not edits by the user.
    if (LoadingRecord() > 0)
        return;
    // Invalid text counts as -1, the value of ProfileNo() without a profile, so it changes nothing
    // if none was linked.
    const qint64 edited = edProfile->IsInvalid() ? -1 : edProfile->Value();
    if (edited == ProfileNo())
        return;
    SetRecordChanged(true);
    // The edit keeps what the user typed or picked.
    linkProfile(edited > 0 ? edited : -1);
    // A res card goes with the profile it was filtered by. Moving from profile 10 with card 77 to
    // profile 12 links 12, sets the card to -1 and tells the user.
    if (edResCard->RecordNo() > 0) {
        edResCard->SetRecordNo(-1);
        btnGoToResCard->setVisible(false);
        edResCard->Button()->setVisible(false);
        MessagePresenter::instance().showInformation(this, tr("Res Card link has been reset."));
    }
}

void TfmBaseActivityDSP::rescardFound(QString &shown)
{
    // Both are hidden first, so the early return below leaves them hidden for a profile type whose
    // res cards this login may not open.
    btnGoToResCard->setVisible(false);
    edResCard->Button()->setVisible(false);
    const DataSet &rows = m_rescards->GetMainQueryDataset();
    // Card 77 with the title Alaska is shown as "[77] Alaska".
    shown = u'[' + text(rows, u"RESCARDNO") + QStringLiteral("] ") + text(rows, u"TRIPTITLE");
    const QString profileType = moduleHasRow(*m_profileRow) ? text(m_profileRow->GetMainQueryDataset(),
        ProfilesTables::ProfileCols::ProfileType_LinkCode)
                                                      : QString();
    if (!mayOpenRescardsOfType(profileType))
        return;
    const qint64 rescardNo = text(rows, u"RESCARDNO").toLongLong();
    bool allowed = false;
    try {
        // The question gets a module of its own, so the rows in m_rescards stay as they are.
        auto check = CreateClientDM<TdmSelectRescardClient>(m_context.connection);
        allowed = check->CheckAllowedToGoToRescardNo(rescardNo);
    } catch (const std::exception &error) {
        // Without an answer the button stays hidden; the res card stays linked.
        DebugLog().Add(QStringLiteral("Activity window: res card access: ") + messageOf(error));
    }
    btnGoToResCard->setVisible(allowed);
    // Does not depend on the access answer: a card the user may not go to can still be exchanged
    // for another.
    edResCard->Button()->setVisible(!ReadOnlyMode());
}

bool TfmBaseActivityDSP::mayOpenRescardsOfType(const QString &profileType) const
{
    const TLoginSecurity *login = m_context.login;
    // Without a login nothing may be opened. The profile type starts to matter when the res card
    // manager is disabled for the login; otherwise each type is allowed.
    if (!login)
        return false;
    if (!login->DisableResCardManager())
        return true;
    using K = TLoginSecurity::ProfileKind;
    // Maps the one-letter type to the kind whose tabs are checked. V looks for the res card tab
    // among the vendor tabs; an empty or unlisted code matches nothing and is refused.
    const std::pair<QChar, K> kinds[] = {
        {u'I', K::Individual}, {u'C', K::Commercial}, {u'V', K::Vendor}, {u'A', K::Agent}, {u'O', K::Other}};
    for (const auto &[code, kind] : kinds)
        if (profileType == code)
            return login->ProfTabs(kind).contains(ProfileTabType::ptResCards);
    return false;
}

void TfmBaseActivityDSP::refreshAddress()
{
    // Without a linked profile the strings stay empty, so the code that fills the labels also
    // clears them.
    const bool linked = moduleHasRow(*m_profileRow);
    std::array<QString, 5> lines;
    QString phone;
    QString email;
    if (linked) {
        const DataSet &row = m_profileRow->GetMainQueryDataset();
        MailingLabelFuncs::TAddressItem address;
        address.Address1 = text(row, u"ADDRESS1");
        address.Address2 = text(row, u"ADDRESS2");
        address.AptSuite = text(row, u"APTSUITE");
        address.City = text(row, u"CITY");
        address.State = text(row, u"STATE");
        address.Zip = text(row, u"ZIP");
        address.Country = text(row, u"COUNTRY");
        lines = MailingLabelFuncs::FillAddressLabels(text(row, u"PROFILETYPE_LINKCODE"), text(row, u"NAME"),
                                                     text(row, u"COURTESYTITLE"), text(row, u"FIRSTNAME"),
                                                     text(row, u"MIDDLEINIT"), text(row, u"LASTNAME"),
                                                     text(row, u"ADDITIONALNAME"), &address);
        phone = text(row, u"PHONE");
        email = text(row, u"EMAIL");
    }
    for (int i = 0; i < 5; ++i)
        lblAddress[i]->setText(lines[std::size_t(i)]);
    lblPhone->setText(phone);
    lblEmail->setText(email);
    // The button depends on the same row, so it is updated whenever the address is.
    refreshGoToProfile();
}

void TfmBaseActivityDSP::refreshGoToProfile()
{
    bool available = !ReadOnlyMode() && moduleHasRow(*m_profileRow);
    if (available && m_context.login && m_context.login->ViewOwnProfilesOnly()) {
        const DataSet &row = m_profileRow->GetMainQueryDataset();
        const QString type = text(row, ProfilesTables::ProfileCols::ProfileType_LinkCode);
        // A login limited to its own profiles may still go to types V and O; other types need
        // access to the profile's primary agent. A profile without one is checked with agent
        // number 0.
        available = type == QLatin1String("V") || type == QLatin1String("O")
                    || m_context.login->CanAccessAgent(text(row,
                        ProfilesTables::ProfileCols::PrimaryAgent_LinkNo).toLongLong());
    }
    btnGoToProfile->setEnabled(available);
}
