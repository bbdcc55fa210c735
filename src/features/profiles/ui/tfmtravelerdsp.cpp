#include "features/profiles/ui/tfmtravelerdsp.h"

#include "client/tdmbaselocaldatasnap.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/profiles/client/tdmprofileclient.h"
#include "features/profiles/client/tdmselectprofileclient.h"
#include "features/profiles/client/tdmselecttravelerclient.h"
#include "features/profiles/client/tdmtravelerclone.h"
#include "features/profiles/ui/quickentrytravelersearch.h"
#include "features/profiles/ui/tfmprofiledsp.h"
#include "features/profiles/ui/tfmtravelersearch.h"
#include "features/profiles/ui/tfrprofcommunications.h"
#include "features/profiles/ui/tfrproftravelerdsp.h"
#include "features/profiles/ui/tfmcreditcard.h"
#include "features/profiles/ui/tfmpnrentry.h"
#include "features/profiles/ui/tfrtravelercards.h"
#include "features/profiles/ui/tfrtravelercommunications.h"
#include "features/profiles/ui/tfrtravpreferences.h"
#include "features/profiles/ui/tfrtravelerpnrs.h"
#include "features/profiles/ui/tfrtravelerprofiles.h"
#include "features/profiles/client/rescardtravelersreturn.h"
#include "features/settings/client/ksglobalsettings.h"
#include "features/settings/client/tdmvelorsettingsclient.h"
#include "client/tkscache.h"
#include "platform/exception.h"
#include "remote/serverexceptions.h"
#include "ui/cdslistview.h"
#include "ui/messagepresenter.h"
#include "ui/smartcapedit.h"
#include "util/ksenvironment.h"
#include "util/lookupstring.h"
#include "util/smartcap.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString PassengerNoCol = QStringLiteral("PASSENGERNO");

std::function<TravelerFormSources()> &travelerSourcesProvider()
{
    static std::function<TravelerFormSources()> provider;
    return provider;
}

QList<QPointer<TfmTravelerDSP>> &openTravelerForms()
{
    static QList<QPointer<TfmTravelerDSP>> forms;
    return forms;
}

/// The profile window the Travelers tab belongs to.
TfmProfileDSP *profileWindowOf(QWidget *frame)
{
    for (QWidget *at = frame; at; at = at->parentWidget())
        if (auto *form = qobject_cast<TfmProfileDSP *>(at))
            return form;
    return nullptr;
}

class TravelerWaitCursor
{
public:
    TravelerWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TravelerWaitCursor() { QApplication::restoreOverrideCursor(); }
    TravelerWaitCursor(const TravelerWaitCursor &) = delete;
    TravelerWaitCursor &operator=(const TravelerWaitCursor &) = delete;
};

} // namespace

TfmTravelerDSP::TfmTravelerDSP(QMdiArea *mdiArea, QMenu *windowsMenu)
    : TfmBaseTransactionRecord(mdiArea, windowsMenu)
    , m_clone(std::make_unique<TdmTravelerClone>())
{
    setObjectName(QStringLiteral("fmTravelerDSP"));
    setWindowTitle(QStringLiteral("Traveler/Contact"));
    if (travelerSourcesProvider())
        m_sources = travelerSourcesProvider()();
    buildForm();
    m_tmResize = new QTimer(this);
    m_tmResize->setSingleShot(true);
    m_tmResize->setInterval(25);
    connect(m_tmResize, &QTimer::timeout, this, &TfmTravelerDSP::ArrangeHeaderPanels);
    loadLists();
    openTravelerForms() << QPointer<TfmTravelerDSP>(this);
}

TfmTravelerDSP::~TfmTravelerDSP()
{
    openTravelerForms().removeAll(QPointer<TfmTravelerDSP>(this));
    openTravelerForms().removeAll(QPointer<TfmTravelerDSP>());
    for (TfrTravelerListView *frame : listFrames())
        if (frame == m_communicationsFrame || m_listFramesReady)
            frame->DoOnDestroyFrame();
    // A profile window opened only to show this traveler goes with it.
    if (m_profileForm && m_profileForm->GotoPassengerNoAfterLoad() != 0)
        QTimer::singleShot(0, m_profileForm.data(), &QWidget::close);
}

void TfmTravelerDSP::SetSourcesProvider(std::function<TravelerFormSources()> provider)
{
    travelerSourcesProvider() = std::move(provider);
}

void TfmTravelerDSP::SetSources(const TravelerFormSources &sources)
{
    m_sources = sources;
    if (m_travelPrefsFrame)
        m_travelPrefsFrame->SetSources(m_sources.travelPrefs);
    loadLists();
}

TfmProfileDSP *TfmTravelerDSP::ProfileForm() const
{
    return m_profileForm;
}

void TfmTravelerDSP::SetProfileForm(TfmProfileDSP *form)
{
    m_profileForm = form;
    const QColor colour = form ? form->HeaderColor() : QColor(Qt::blue);
    for (QLabel *label : findChildren<QLabel *>()) {
        if (!label->property("headerValue").toBool())
            continue;
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, colour);
        label->setPalette(palette);
    }
    SetReadOnlyMode(form ? form->ReadOnlyMode() : true);
    updateButtons();
}

qint64 TfmTravelerDSP::ProfileNo() const
{
    DataSet &rows = m_clone->dsPassengerCLONE();
    if (!rows.isActive() || rows.isEmpty())
        return -1;
    const_cast<TfmTravelerDSP *>(this)->ScrollToTravelerRecord();
    return rows.fieldByName(QStringLiteral("PROFILE_LINKNO")).asLargeInt();
}

DataSet *TfmTravelerDSP::AssociatedProfilesDataSet() const
{
    return m_selectAssocProf ? &m_selectAssocProf->GetMainQueryDataset() : nullptr;
}

void TfmTravelerDSP::ScrollToTravelerRecord()
{
    DataSet &rows = m_clone->dsPassengerCLONE();
    if (!rows.isActive() || m_recordNo < 0)
        return;
    if (!rows.isEmpty() && rows.fieldByName(PassengerNoCol).asLargeInt() == m_recordNo)
        return;
    if (!rows.locate(PassengerNoCol, {m_recordNo}))
        throw Exception(QStringLiteral("RecordNo does not exist in passenger dataset."));
}

std::unique_ptr<TPassengerInfo> TfmTravelerDSP::GetCCPassInfoItem() const
{
    auto info = std::make_unique<TPassengerInfo>();
    info->SetRecordNo(m_recordNo);
    info->SetFirstName(edFirstName->text());
    info->SetMiddleName(edMiddleInit->text());
    info->SetLastName(edLastName->text());
    info->SetIsNew(m_isNewRecord);
    return info;
}

QString TfmTravelerDSP::RecordWord() const
{
    const QString type = m_clone->dsProfileCLONE().isActive()
                             ? m_clone->dsProfileCLONE().fieldByName(QStringLiteral("PROFILETYPE_LINKCODE")).asString()
                             : QString();
    return type == u"I" || type == u"C" ? LookupString(QStringLiteral("TRAVELERTEXT"), QStringLiteral("Traveler"))
                                        : LookupString(QStringLiteral("CONTACTTEXT"), QStringLiteral("Contact"));
}

QString TfmTravelerDSP::GetFormStateRegKey()
{
    return m_profileForm && m_profileForm->Context().environment
               ? m_profileForm->Context().environment->GetTRAVELERFORMREGKEY()
               : QString();
}

QString TfmTravelerDSP::GetDefaultMenuItemText()
{
    return windowTitle();
}

// --- opening ---------------------------------------------------------------------------------

TfmTravelerDSP *TfmTravelerDSP::HaveTravelerOpen(qint64 PassengerNo, qint64 *ParentProfileNo)
{
    for (const QPointer<TfmTravelerDSP> &form : std::as_const(openTravelerForms())) {
        if (!form || form->m_closing || form->RecordNo() != PassengerNo)
            continue;
        if (ParentProfileNo)
            *ParentProfileNo = form->property("ParentProfileNo").toLongLong();
        return form;
    }
    return nullptr;
}

void TfmTravelerDSP::BringToFrontTraveler(qint64 PassengerNo, qint64 ParentProfileNo)
{
    for (const QPointer<TfmTravelerDSP> &form : std::as_const(openTravelerForms())) {
        if (!form || form->RecordNo() != PassengerNo
            || form->property("ParentProfileNo").toLongLong() != ParentProfileNo)
            continue;
        if (form->m_profileForm)
            form->m_profileForm->BringFormToFront();
        form->BringFormToFront();
        return;
    }
}

TfmTravelerDSP *TfmTravelerDSP::ShowTravelerForm(TfmProfileDSP *ProfileForm, bool IsNew, qint64 PassengerNo,
                                                 int GotoSection, qint64 ChildNo,
                                                 std::unique_ptr<NewTravelerInfo> NewTravSearchInfo)
{
    TdmProfileClient *data = ProfileForm ? ProfileForm->dmProfile() : nullptr;
    if (!data)
        return nullptr;
    DataSet &travelers = data->dsPassenger();
    if (!IsNew && (!travelers.isActive() || travelers.isEmpty())) {
        MessagePresenter::instance().showInformation(
            ProfileForm, LookupString(QStringLiteral("NOTRAVELERSELECTEDMSG"), QStringLiteral("No traveler selected!")));
        return nullptr;
    }
    const qint64 profileNo = data->GetMainQueryDataset().fieldByName(QStringLiteral("PROFILENO")).asLargeInt();
    const auto alreadyOpen = [] {
        return ERecordAlreadyOpen(LookupString(QStringLiteral("TRAVELERALREADYOPENED"), QStringLiteral("Traveler already opened")));
    };
    qint64 openParent = 0;
    if (IsNew && PassengerNo != -1 && HaveTravelerOpen(PassengerNo, &openParent)) {
        if (openParent != profileNo)
            throw alreadyOpen();
        ProfileForm->BringFormToFront();
        if (!travelers.isEmpty())
            BringToFrontTraveler(travelers.fieldByName(PassengerNoCol).asLargeInt(),
                                 travelers.fieldByName(QStringLiteral("PROFILE_LINKNO")).asLargeInt());
        return nullptr;
    }
    if (!IsNew && !travelers.eof()) {
        const qint64 current = travelers.fieldByName(PassengerNoCol).asLargeInt();
        const qint64 parent = travelers.fieldByName(QStringLiteral("PROFILE_LINKNO")).asLargeInt();
        if (HaveTravelerOpen(current, &openParent)) {
            if (openParent != parent)
                throw alreadyOpen();
            BringToFrontTraveler(current, parent);
            return nullptr;
        }
    }

    const TravelerWaitCursor wait;
    QPointer<TfmTravelerDSP> form = new TfmTravelerDSP(ProfileForm->MdiArea(), ProfileForm->WindowsMenu());
    try {
        form->SetProfileForm(ProfileForm);
        form->SetGoToChildNoOnShow(GotoSection);
        form->SetChildNoToGoToOnShow(ChildNo);
        if (IsNew)
            form->ShowNewRecord(data, PassengerNo, std::move(NewTravSearchInfo));
        else
            form->LoadFromDataSet(data);
    } catch (...) {
        delete form.data();
        throw;
    }
    ProfileForm->SetTravelerForm(form);
    if (form && (GotoSection == gsCommunications || GotoSection == gsCards))
        form->close();
    return form;
}

void TfmTravelerDSP::ShowNewRecord(TdmProfileClient *dmProfileData, qint64 CopyFromNo,
                                   std::unique_ptr<NewTravelerInfo> info)
{
    LoadTraveler(dmProfileData, true, nullptr, std::move(info), CopyFromNo);
}

void TfmTravelerDSP::LoadFromDataSet(TdmProfileClient *dmProfileData)
{
    LoadTraveler(dmProfileData, false, nullptr, nullptr, -1);
}

void TfmTravelerDSP::TakeSavePoints()
{
    m_passSP = m_profileData->dsPassenger().savePoint();
    m_passCommSP = m_profileData->dsPassCommun().isActive() ? m_profileData->dsPassCommun().savePoint() : -1;
    m_passCCSP = m_profileData->dsPassCCFF().isActive() ? m_profileData->dsPassCCFF().savePoint() : -1;
    m_passPNRSP = m_profileData->dsPassPNR().isActive() ? m_profileData->dsPassPNR().savePoint() : -1;
}

void TfmTravelerDSP::RestoreSavePoints()
{
    // The nested levels first: the travelers' point also rolls back the levels below it.
    if (m_passPNRSP >= 0 && m_profileData->dsPassPNR().isActive())
        m_profileData->dsPassPNR().restoreSavePoint(m_passPNRSP);
    if (m_passCCSP >= 0 && m_profileData->dsPassCCFF().isActive())
        m_profileData->dsPassCCFF().restoreSavePoint(m_passCCSP);
    if (m_passCommSP >= 0 && m_profileData->dsPassCommun().isActive())
        m_profileData->dsPassCommun().restoreSavePoint(m_passCommSP);
    m_profileData->dsPassenger().restoreSavePoint(m_passSP);
}

void TfmTravelerDSP::FillEmptyFieldsFrom(const DataSet &defaults)
{
    DataSet &row = m_clone->dsPassengerCLONE();
    row.edit();
    for (int i = 0; i < defaults.fieldCount(); ++i) {
        const Field &from = defaults.field(i);
        if (from.dataType() == ftDataSet || from.isNull())
            continue;
        Field *to = row.findField(from.fieldName());
        if (to && to->isNull() && !to->isReadOnly())
            to->setValue(from.value());
    }
    row.post();
}

void TfmTravelerDSP::LoadTraveler(TdmProfileClient *dmProfileData, bool IsNew, DataSet *DefaultsDataSet,
                                  std::unique_ptr<NewTravelerInfo> info, qint64 CopyFromNo)
{
    m_profileData = dmProfileData;
    {
        const LoadingScope loading(*this);
        SetIsNewRecord(IsNew);
        TakeSavePoints();
        m_scanForDupes = IsNew && CopyFromNo == -1 && !info && !DefaultsDataSet;
        qint64 newNo = -1;
        if (IsNew) {
            m_clone->CloneCurrentTraveler(*dmProfileData);
            const int sortNo = dmProfileData->GetNextTravelerSortNo();
            DataSet &row = m_clone->dsPassengerCLONE();
            if (CopyFromNo == -1) {
                row.append();
                row.fieldByName(QStringLiteral("NAME")).setAsString(QStringLiteral("/"));
                row.fieldByName(QStringLiteral("SORTNO")).setAsInteger(sortNo);
                if (info) {
                    const QString name = info->lastName + QLatin1Char('/') + info->firstName;
                    row.fieldByName(QStringLiteral("NAME")).setAsString(name);
                    if (Field *upper = row.findField(QStringLiteral("NAMEUPPER")))
                        upper->setAsString(name.toUpper());
                    row.fieldByName(QStringLiteral("FIRSTNAME")).setAsString(info->firstName);
                    row.fieldByName(QStringLiteral("LASTNAME")).setAsString(info->lastName);
                    row.fieldByName(QStringLiteral("MIDDLEINIT")).setAsString(info->middleName);
                }
                row.post();
                newNo = row.fieldByName(PassengerNoCol).asLargeInt();
                const TKSGlobalSettings *agency = m_sources.agency;
                const auto addComm = [this](int type, const QString &value, int permission) {
                    DataSet &comms = m_clone->dsPassCommunCLONE();
                    comms.append();
                    comms.fieldByName(QStringLiteral("ISPRIMARY")).setAsString(QStringLiteral("Y"));
                    comms.fieldByName(QStringLiteral("COMMTYPE_LINKNO")).setAsInteger(type);
                    comms.fieldByName(QStringLiteral("COMMVALUE")).setAsString(value);
                    comms.fieldByName(QStringLiteral("PERMITMARKET"))
                        .setAsString(permission == 1 ? QStringLiteral("Y") : QStringLiteral("N"));
                    comms.post();
                };
                if (info && !info->phone.isEmpty())
                    addComm(2, info->phone, agency ? agency->DefPhoneMarkPerm() : 0);
                if (info && !info->email.isEmpty())
                    addComm(3, info->email, agency ? agency->DefEmailMarkPerm() : 0);
                info.reset();
                const auto *general =
                    m_profileForm ? qobject_cast<TfrProfGenInfoDSP *>(m_profileForm->TabFrame(ProfileTabType::ptGeneral))
                                  : nullptr;
                if (general && general->cmbPCC && general->cmbPCC->currentIndex() > 0) {
                    row.edit();
                    row.fieldByName(QStringLiteral("PCC")).setAsString(general->cmbPCC->currentText());
                    row.post();
                }
            } else {
                auto origin = CreateClientDM<TdmProfileClient>(&dmProfileData->DMAppServerClient());
                const qint64 copied = dmProfileData->CopyPassenger(*origin, CopyFromNo);
                origin.reset();
                m_clone->CloneCurrentTraveler(*dmProfileData);
                m_clone->dsPassengerCLONE().locate(PassengerNoCol, {copied});
                newNo = copied;
                row.edit();
                row.fieldByName(QStringLiteral("SORTNO")).setAsInteger(sortNo);
                row.post();
            }
        }
        m_clone->CloneCurrentTraveler(*dmProfileData);
        if (newNo != -1)
            m_clone->dsPassengerCLONE().locate(PassengerNoCol, {newNo});
        SetRecordNo(m_clone->dsPassengerCLONE().fieldByName(PassengerNoCol).asLargeInt());
        setProperty("ParentProfileNo", ProfileNo());
        if (DefaultsDataSet)
            FillEmptyFieldsFrom(*DefaultsDataSet);
        if (!m_selectAssocProf)
            m_selectAssocProf = CreateClientDM<TdmSelectProfileClient>(&dmProfileData->DMAppServerClient());
        DoAssignControlValues();
        ArrangeForProfileType();
        if (IsNew && CopyFromNo == -1)
            DefaultWithProfFields();
        if (!m_listFramesReady) {
            // Their columns follow the agency's settings and the user's layout, known with the profile window.
            m_listFramesReady = true;
            for (TfrTravelerListView *frame : listFrames()) {
                if (frame == m_communicationsFrame)
                    continue;
                frame->DoOnCreateFrame(this);
                frame->SetReadOnlyMode(ReadOnlyMode());
            }
        }
        for (TfrTravelerListView *frame : listFrames())
            frame->LoadFrameFromData();
        if (m_travelPrefsFrame) {
            m_travelPrefsFrame->SetdmTravelerClone(m_clone.get());
            m_travelPrefsFrame->LoadFrameFromData();
        }
    }
    SetRecordChanged(IsNew);
    CommChanged = false;
    updateButtons();
    LinkMenuItem(m_profileForm ? m_profileForm->WindowsMenu() : nullptr, windowTitle(), 32);
    SetIsModal(false);
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->show();
    show();
    openChildOnShow();
}

void TfmTravelerDSP::openChildOnShow()
{
    if (m_goToChildNoOnShow == gsCommunications && m_communicationsFrame) {
        showTab(tabCommunications);
        DataSet &comms = m_clone->dsPassCommunCLONE();
        if (!comms.isActive())
            return;
        for (int row = 0; row < comms.recordCount(); ++row) {
            if (comms.valueAt(row, comms.fieldByName(QStringLiteral("COMMNO"))).toLongLong() != m_childNoToGoToOnShow)
                continue;
            m_communicationsFrame->listview->SelectRow(row);
            m_communicationsFrame->ModifyRecord();
            return;
        }
    }
    if (m_goToChildNoOnShow == gsCards && m_cardsFrame) {
        showTab(tabCCFF);
        DataSet &cards = m_clone->dsPassCCFFCLONE();
        if (!cards.isActive())
            return;
        for (int row = 0; row < cards.recordCount(); ++row) {
            if (cards.valueAt(row, cards.fieldByName(QStringLiteral("CCNO"))).toLongLong() != m_childNoToGoToOnShow)
                continue;
            m_cardsFrame->listview->SelectRow(row);
            m_cardsFrame->ModifyRecord();
            return;
        }
    }
}

QList<TfrTravelerListView *> TfmTravelerDSP::listFrames() const
{
    QList<TfrTravelerListView *> frames;
    for (TfrTravelerListView *frame : {static_cast<TfrTravelerListView *>(m_profilesFrame),
                                       static_cast<TfrTravelerListView *>(m_pnrsFrame),
                                       static_cast<TfrTravelerListView *>(m_communicationsFrame),
                                       static_cast<TfrTravelerListView *>(m_cardsFrame)})
        if (frame)
            frames << frame;
    return frames;
}

bool TfmTravelerDSP::inListFrame(const QWidget *widget) const
{
    for (const TfrTravelerListView *frame : listFrames())
        if (frame->isAncestorOf(widget))
            return true;
    return false;
}

// --- duplicates ------------------------------------------------------------------------------

bool TfmTravelerDSP::CheckDuplicateTravelers()
{
    m_dupeSearchCriteraHasChanged = false;
    QuickEntryTravelerSearch *search = QuickEntryTravelerSearch::Instance();
    if (!search)
        return false;
    QuickEntryTravelerSearch::Criteria criteria;
    criteria.firstName = edFirstName->text().trimmed();
    criteria.middleName = edMiddleInit->text().trimmed();
    criteria.lastName = edLastName->text().trimmed();
    criteria.useCommunications = true;
    criteria.communications = TdmSelectTravelerClient::ReadCommunications(m_clone->dsPassCommunCLONE());
    if (!search->SearchParametersAreValid(criteria))
        return false;
    qint64 chosen = -1;
    const QuickEntryTravelerSearch::Answer answer = search->ShowSimilarTravelers(this, criteria, chosen);
    if (answer == QuickEntryTravelerSearch::Answer::NotFound)
        return false;
    if (answer != QuickEntryTravelerSearch::Answer::Link)
        return true;
    if (HaveTravelerOpen(chosen)) {
        m_dupeSearchCriteraHasChanged = true;
        MessagePresenter::instance().showError(
            this, QStringLiteral("%1 is currently opened in another profile. Please close it before linking to this "
                                 "profile.")
                      .arg(SmartCapEdit::CapitalizeWords(RecordWord())));
        return true;
    }
    // The typed values fill the empty fields of the chosen traveler.
    DataSet typed;
    {
        FieldDefs defs;
        const DataSet &row = m_clone->dsPassengerCLONE();
        for (int i = 0; i < row.fieldCount(); ++i) {
            const Field &field = row.field(i);
            if (field.dataType() != ftDataSet)
                defs.add(field.fieldName(), field.dataType(), field.size());
        }
        typed.setFieldDefs(defs);
        typed.createDataSet();
        typed.append();
        typed.post();
    }
    WritePassengerFields(typed);
    WriteProfileLinkFields(typed);
    WriteAddressFields(typed);
    RestoreSavePoints();
    LoadTraveler(m_profileData, true, &typed, nullptr, chosen);
    btnOk->setText(LookupString(QStringLiteral("LINK"), QStringLiteral("Link")));
    return true;
}

// --- saving and closing ---------------------------------------------------------------------

void TfmTravelerDSP::DoAssignFieldValues()
{
    ScrollToTravelerRecord();
    DataSet &row = m_clone->dsPassengerCLONE();
    WritePassengerFields(row);
    WriteProfileLinkFields(row);
    WriteAddressFields(row);
    if (m_travelPrefsFrame)
        m_travelPrefsFrame->WriteFrameToData();
    const Field &addressNo = row.fieldByName(QStringLiteral("ADDR_ADDRESSNO"));
    Field &addressLink = row.fieldByName(QStringLiteral("ADDRESS_LINKNO"));
    if (!addressNo.isNull() && (addressLink.isNull() || addressLink.asLargeInt() != addressNo.asLargeInt())) {
        row.edit();
        addressLink.setAsLargeInt(addressNo.asLargeInt());
        row.post();
    }
    EnforceSinglePrimaryCommunication();
    EnforceSinglePrimaryTraveler();
}

void TfmTravelerDSP::EnforceSinglePrimaryCommunication()
{
    DataSet &comms = m_clone->dsPassCommunCLONE();
    if (!comms.isActive() || comms.isEmpty())
        return;
    const Field &type = comms.fieldByName(QStringLiteral("COMMTYPE_LINKNO"));
    const Field &primary = comms.fieldByName(QStringLiteral("ISPRIMARY"));
    const int at = comms.recNo();
    QList<int> typesWithPrimary;
    for (int row = 0; row < comms.recordCount(); ++row) {
        if (comms.valueAt(row, primary).toString() != u"Y")
            continue;
        const int commType = comms.valueAt(row, type).toInt();
        if (!typesWithPrimary.contains(commType)) {
            typesWithPrimary << commType;
            continue;
        }
        comms.setRecNo(row + 1);
        comms.edit();
        comms.fieldByName(QStringLiteral("ISPRIMARY")).setAsString(QStringLiteral("N"));
        comms.post();
    }
    if (at >= 1 && at <= comms.recordCount())
        comms.setRecNo(at);
}

void TfmTravelerDSP::EnforceSinglePrimaryTraveler()
{
    DataSet &travelers = m_clone->dsPassengerCLONE();
    ScrollToTravelerRecord();
    const bool editedIsPrimary = travelers.fieldByName(QStringLiteral("ISPRIMARY")).asString() == u"Y";
    const Field &key = travelers.fieldByName(PassengerNoCol);
    const Field &primary = travelers.fieldByName(QStringLiteral("ISPRIMARY"));
    bool kept = editedIsPrimary;
    for (int row = 0; row < travelers.recordCount(); ++row) {
        if (travelers.valueAt(row, primary).toString() != u"Y" || travelers.valueAt(row, key).toLongLong() == m_recordNo)
            continue;
        if (!kept) {
            kept = true;
            continue;
        }
        travelers.setRecNo(row + 1);
        travelers.edit();
        travelers.fieldByName(QStringLiteral("ISPRIMARY")).setAsString(QStringLiteral("N"));
        travelers.post();
    }
    ScrollToTravelerRecord();
}

bool TfmTravelerDSP::SaveAndClose()
{
    bool result = false;
    if (!ReadOnlyMode() && RecordChanged()) {
        if (m_scanForDupes && m_dupeSearchCriteraHasChanged && CheckDuplicateTravelers())
            return false;
        result = SaveRecord();
    } else {
        result = ProcessMandatoryFields();
    }
    if (!result)
        return false;
    m_clone->ApplyTravelerCommCCToProfCommCC();
    if (m_profileForm) {
        if (m_profileForm->RecordChanged() && m_profileForm->GotoPassengerNoAfterLoad() != 0)
            m_profileForm->SetGotoPassengerNoAfterLoad(0);
        m_profileForm->SetRecordChanged(true);
    }
    DataSet &travelers = m_profileData->dsPassenger();
    if (!travelers.locate(PassengerNoCol, {m_recordNo}))
        throw Exception(QString::number(m_recordNo) + QStringLiteral(" does not exist in ") + travelers.name());
    if (m_profileForm) {
        m_profileForm->LoadPreviewPrimaryTraveler();
        m_profileForm->LoadPreviewCommun();
        if (auto *tab = qobject_cast<TfrProfTravelerDSP *>(m_profileForm->TabFrame(ProfileTabType::ptTravelers)))
            tab->SetFocusToCurrentRecord();
    }
    if (!m_closing) {
        m_closing = true;
        SetRecordChanged(false);
        close();
    }
    return true;
}

bool TfmTravelerDSP::FormCloseQuery()
{
    if (!RecordChanged())
        return true;
    BringFormToFront();
    QMessageBox::StandardButton answer = QMessageBox::Yes;
    if (m_goToChildNoOnShow != gsCommunications && m_goToChildNoOnShow != gsCards)
        answer = MessagePresenter::instance().askYesNoCancel(
            this, LookupString(QStringLiteral("SAVECHANGESBEFORECLOSINGMSG"), QStringLiteral("Save changes before closing?")));
    if (answer == QMessageBox::Yes) {
        const bool wasClosing = m_closing;
        m_closing = true;
        try {
            if (SaveAndClose())
                return true;
        } catch (const Exception &error) {
            MessagePresenter::instance().showError(this, error.message());
        }
        m_closing = wasClosing;
        return false;
    }
    if (answer == QMessageBox::No) {
        RestoreSavePoints();
        return true;
    }
    return false;
}

void TfmTravelerDSP::FormClose()
{
    m_closing = true;
    SaveFormState();
    TfmBaseTransactionRecord::FormClose();
    TfmProfileDSP *profile = m_profileForm;
    if (!profile)
        return;
    profile->SetTravelerForm(nullptr);
    if (m_goToChildNoOnShow == gsCommunications) {
        profile->GoToTab(ProfileTabType::ptCommunications);
        return;
    }
    if (m_goToChildNoOnShow == gsCards) {
        profile->GoToTab(ProfileTabType::ptCards);
        return;
    }
    if (profile->GotoPassengerNoAfterLoad() == 0 && profile->GotoRecordNoAfterClose() != 0
        && profile->GotoFormAfterClose() == QLatin1String("TfmResCardPassengers")) {
        const bool applied = profile->RecordChanged() && profile->ApplyChanges();
        if (RescardTravelersReturn *travelers = RescardTravelersReturn::Instance())
            travelers->ReturnToRescardTravelers(profile->GotoRecordNoAfterClose(), applied);
        profile->SetGotoRecordNoAfterClose(0);
    }
}

void TfmTravelerDSP::updateButtons()
{
    updateButtonsFor(RecordChanged());
}

void TfmTravelerDSP::updateButtonsFor(bool changed)
{
    const bool editing = changed && !ReadOnlyMode();
    btnOk->setVisible(editing);
    btnCancel->setText(editing ? LookupString(QStringLiteral("CANCEL"), QStringLiteral("Cancel"))
                               : LookupString(QStringLiteral("CLOSE"), QStringLiteral("Close")));
}

void TfmTravelerDSP::RecordChangedColors(bool changed)
{
    TfmBaseTransactionRecord::RecordChangedColors(changed);
    // The changed state is stored after the colours are set: the buttons follow the state being set.
    if (btnOk)
        updateButtonsFor(changed);
}

void TfmTravelerDSP::resizeEvent(QResizeEvent *event)
{
    TfmBaseTransactionRecord::resizeEvent(event);
    if (m_tmResize)
        m_tmResize->start();
}

// --- installation ----------------------------------------------------------------------------

void TfmTravelerDSP::Install(std::function<QString()> profileSyncPCCs, std::function<bool()> exportCommandEnabled)
{
    TfrProfTravelerDSP::SetHooksInstaller([profileSyncPCCs, exportCommandEnabled](TfrProfTravelerDSP &tab) {
        QPointer<TfrProfTravelerDSP> frame(&tab);
        tab.Hooks.profileSyncPCCs = profileSyncPCCs;
        tab.Hooks.exportCommandEnabled = exportCommandEnabled;
        tab.Hooks.openTravelerEditor = [frame](qint64 passNo, int gotoSection, qint64 childNo) {
            TfmProfileDSP *profile = frame ? profileWindowOf(frame) : nullptr;
            if (!profile || !profile->dmProfile())
                return;
            DataSet &travelers = profile->dmProfile()->dsPassenger();
            // A traveler of this profile opens; any other number is linked as a new traveler.
            if (passNo != -1 && travelers.isActive() && travelers.locate(PassengerNoCol, {passNo}))
                ShowTravelerForm(profile, false, -1, gotoSection, childNo);
            else
                ShowTravelerForm(profile, true, passNo, gsNone, -1, profile->TakeNewTraveler());
        };
        if (TravelerSearchIsRegistered()) {
            tab.Hooks.searchTraveler = [frame](qint64 &passNo) {
                TfmProfileDSP *profile = frame ? profileWindowOf(frame) : nullptr;
                if (!profile || !profile->dmProfile())
                    return false;
                std::optional<NewTravelerInfo> newTraveler;
                if (!SearchTravelerForProfile(profile, profile->dmProfile(), profile->ProfileType(), passNo,
                                              newTraveler))
                    return false;
                // A new traveler starts with the criteria the search was given.
                profile->SetNewTraveler(std::move(newTraveler));
                return true;
            };
        }
        tab.Hooks.openTravelerNo = [frame]() -> qint64 {
            TfmProfileDSP *profile = frame ? profileWindowOf(frame) : nullptr;
            for (const QPointer<TfmTravelerDSP> &form : std::as_const(openTravelerForms()))
                if (form && profile && form->ProfileForm() == profile)
                    return form->RecordNo();
            return -1;
        };
        tab.Hooks.haveTravelerOpen = [](qint64 passNo) { return HaveTravelerOpen(passNo) != nullptr; };
    });
    TfrProfCommunications::SetTravelerCommOpener([](ProfileFormHost *host, qint64 passNo, qint64 commNo) {
        auto *profile = dynamic_cast<TfmProfileDSP *>(host);
        if (!profile || !profile->GoToTab(ProfileTabType::ptTravelers))
            return;
        auto *tab = qobject_cast<TfrProfTravelerDSP *>(profile->TabFrame(ProfileTabType::ptTravelers));
        DataSet &travelers = profile->dmProfile()->dsPassenger();
        if (!tab || !travelers.locate(PassengerNoCol, {passNo}))
            return;
        tab->SetFocusToCurrentRecord();
        tab->ModifyPassengerAndOpenComm(commNo);
    });
}

void RegisterTravelerEditor(TKSCache &cache, std::function<bool()> exportCommandEnabled)
{
    RegisterPNREntryDialog(cache);
    RegisterCardDialog(cache);
    TfmTravelerDSP::SetSourcesProvider([&cache] { return TravelerFormSources::fromCache(cache); });
    // Agency setting 2070: the pseudo-city codes of the profile synchronisation, empty when it is off.
    TfmTravelerDSP::Install([&cache] { return cache.dmVelorSettings().GetVelorSettingsValue(2070, QString()); },
                            std::move(exportCommandEnabled));
}
