/*
 * Carries one profile through its editing life: the client module is created or handed in, the
 * type picks the tabs, the datasets are filled, and SaveProfile sends them back. A new profile
 * enters through prepareNew, while PrepareProfileDataSet takes a record number and either loads
 * that profile or starts an empty one. Loading and saving both work on the datasets of
 * m_dmProfile, so a client must be in place before either runs. What is shown and written comes
 * from virtual steps of the derived form; this code fixes only their order and what follows a
 * success or a failure.
 */
#include "features/profiles/ui/tfmbaseprofile.h"

#include "client/tdmbaselocaldatasnap.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/firebird/evelordatabaseexception.h"
#include "features/profiles/client/tdmprofileclient.h"
#include "features/profiles/model/profilescolumns.h"
#include "features/profiles/ui/profilexmlexporter.h"
#include "features/settings/client/ksglobalsettings.h"
#include "platform/exception.h"
#include "ui/messagepresenter.h"
#include "util/commonstrings.h"
#include "util/countrycodetype.h"
#include "util/ksenvironment.h"
#include "util/lookupstring.h"

#include <QDir>
#include <QAction>
#include <QGuiApplication>

namespace {

// The hourglass for the length of the writes, also when one fails.
class WaitCursor
{
public:
    // Qt keeps override cursors on a stack, so this push needs exactly one pop in the destructor.
    // Copying is deleted because a copy would pop a second time.
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

// Views bound to the profile's datasets read nothing while it is rebuilt or sent.
class ProfileControlsDisabled
{
public:
    // The datasets are gathered once and remembered, so the destructor enables exactly those
    // disabled here, even if the nested list changes during a load. The pointers are not owned and
    // must outlive this object.
    explicit ProfileControlsDisabled(TdmProfileClient &profile)
    {
        DataSet &main = profile.GetMainQueryDataset();
        m_dataSets.push_back(&main);
        for (DataSet *nested : main.nestedDataSets())
            m_dataSets.push_back(nested);
        for (DataSet *dataSet : m_dataSets)
            dataSet->disableControls();
    }
    ~ProfileControlsDisabled()
    {
        for (DataSet *dataSet : m_dataSets)
            dataSet->enableControls();
    }
    ProfileControlsDisabled(const ProfileControlsDisabled &) = delete;
    ProfileControlsDisabled &operator=(const ProfileControlsDisabled &) = delete;

private:
    std::vector<DataSet *> m_dataSets;
};

// The number is the letter's position in the string plus one: "V" is at index 2 and gives 3, "O"
// gives 6. The checks of SaveProfile receive this number, so reordering the letters changes what
// they are told. An empty, longer or unknown code throws.
int profileTypeNumber(const QString &type)
{
    static const QString types = QStringLiteral("ICVSAO");
    const qsizetype at = type.size() == 1 ? types.indexOf(type.at(0)) : -1;
    if (at < 0)
        throw Exception(QStringLiteral("ProfileType not supported"));
    return int(at) + 1;
}

} // namespace

// Without a connection no client is created, and m_dmProfile stays null until SetdmProfile
// supplies one.
TfmBaseProfile::TfmBaseProfile(const ProfileFormContext &context, QMdiArea *mdiArea, QMenu *windowsMenu,
                               QWidget *parent)
    : TfmBaseTransactionRecord(mdiArea, windowsMenu, parent)
    , m_context(context)
{
    m_isNewRecord = true;
    if (m_context.connection) {
        m_dmProfile = CreateClientDM<TdmProfileClient>(m_context.connection);
        m_dmProfile->SetServices(m_context.services);
        m_dmProfile->SetGlobalSettings(m_context.globalSettings);
    }
}

// Defined here because the unique_ptr member needs the complete TdmProfileClient to delete it, and
// the header only declares that class.
TfmBaseProfile::~TfmBaseProfile() = default;

// Called by NewProfile once the form is fully constructed, so the virtual calls reach the derived
// form. The type comes first because the later steps build on it. ProfileTabsChanged is called
// here too, since SetProfileType returns before its own call when the type is empty, unknown or
// refused by CanApplyProfileTabs.
void TfmBaseProfile::prepareNew(const QString &profType)
{
    m_isNewRecord = true;
    SetProfileType(profType);
    ProfileTabsChanged();
    PrepareNewProfile();
    SetDefaultPrimaryAgent(profType);
}

ProfileFormView::Shown TfmBaseProfile::ShownProfile() const
{
    return {m_profileType, m_dmProfile.get(), m_context.connection, m_context.login, m_context.environment};
}

QString TfmBaseProfile::StoredProfileType(const QString &type)
{
    return type == QStringLiteral("S") ? QStringLiteral("V") : type;
}

void TfmBaseProfile::DuplicateInterfaceIDMessage(const QString &profileType, const QString &interfaceID, QString &msg)
{
    if (profileType == QStringLiteral("I") || profileType == QStringLiteral("C")) {
        msg = LookupString(QStringLiteral("DUPLICATECLIENTINTERFACEIDMSG"),
                           QStringLiteral("A client profile already exists that has Interface ID \"%1\"."))
                  .arg(interfaceID);
        return;
    }
    // A type without a caption is named by its code. Both values go into one arg call, so a "%2"
    // inside the caption would not be taken for a placeholder.
    QString caption = ProfileTypeLookupList.TranslateItem(profileType);
    if (caption.isEmpty())
        caption = profileType;
    msg = LookupString(QStringLiteral("DUPLICATEPROFILEINTERFACEIDMSG"),
                       QStringLiteral("A Profile already exists of Type \"%1\" and Interface ID \"%2.\""))
              .arg(caption, interfaceID);
}

// DoProfileTypeChanged runs for every value, even an empty one, and before the tabs are touched.
// Only the first letter selects the tabs; an unknown letter keeps the current tabs and announces
// nothing.
void TfmBaseProfile::SetProfileType(const QString &value)
{
    m_profileType = value;
    DoProfileTypeChanged();
    if (value.isEmpty() || !CanApplyProfileTabs(value))
        return;
    switch (value.at(0).unicode()) {
    case 'A':
        SetAgentTabs();
        break;
    case 'C':
        SetCommercialTabs();
        break;
    case 'I':
        SetIndividualTabs();
        break;
    case 'O':
        SetOtherTabs();
        break;
    case 'S':
        SetServiceProviderTabs();
        break;
    case 'V':
        SetVendorTabs();
        break;
    default:
        return;
    }
    ProfileTabsChanged();
}

bool TfmBaseProfile::CanApplyProfileTabs(const QString &)
{
    return true;
}

// Like the five setters after it, takes the tabs the login grants for its type. With no login the
// tabs stay as they were, though SetProfileType still calls ProfileTabsChanged.
void TfmBaseProfile::SetIndividualTabs()
{
    if (m_context.login)
        SetProfileTabs(m_context.login->IndProfTabs());
}

void TfmBaseProfile::SetCommercialTabs()
{
    if (m_context.login)
        SetProfileTabs(m_context.login->ComProfTabs());
}

void TfmBaseProfile::SetVendorTabs()
{
    if (m_context.login)
        SetProfileTabs(m_context.login->VenProfTabs());
}

void TfmBaseProfile::SetServiceProviderTabs()
{
    if (m_context.login)
        SetProfileTabs(m_context.login->ProvProfTabs());
}

void TfmBaseProfile::SetAgentTabs()
{
    if (m_context.login)
        SetProfileTabs(m_context.login->AgtProfTabs());
}

void TfmBaseProfile::SetOtherTabs()
{
    if (m_context.login)
        SetProfileTabs(m_context.login->OthProfTabs());
}

void TfmBaseProfile::SetdmProfile(std::unique_ptr<TdmProfileClient> client)
{
    m_dmProfile = std::move(client);
}

// Returns 0 for "no profile": no client, a closed dataset or an empty one. Callers must not treat
// 0 as a record number.
qint64 TfmBaseProfile::GetRecordNo() const
{
    if (!m_dmProfile)
        return 0;
    DataSet &main = m_dmProfile->GetMainQueryDataset();
    return main.isActive() && !main.isEmpty() ? main.fieldByName(ProfilesTables::ProfileCols::ProfileNo).asLargeInt() : 0;
}

QString TfmBaseProfile::GetDefaultMenuItemText()
{
    UpdateCaption();
    return windowTitle();
}

bool TfmBaseProfile::DoSaveRecord()
{
    return SaveRecord();
}

// A profile is written by the Save steps of SaveProfile, so reaching this inherited hook is a
// programming error and throws.
void TfmBaseProfile::DoAssignFieldValues()
{
    throw Exception(QStringLiteral("SHOULD NOT CALL DoAssignFieldValues"));
}

void TfmBaseProfile::FormClose()
{
    if (m_dmProfile)
        m_dmProfile->GetMainQueryDataset().close();
    TfmBaseTransactionRecord::FormClose();
}

bool TfmBaseProfile::SaveProfile()
{
    // An unsupported type throws here, before any check can ask the user something.
    const int profType = profileTypeNumber(m_profileType);
    using Check = bool (TfmBaseProfile::*)(int);
    // The table order is the order in which the user meets the checks. Calls through these member
    // pointers are still virtual, so each reaches the derived form's override.
    static constexpr Check checks[] = {
        &TfmBaseProfile::CheckTravelerWindows,        &TfmBaseProfile::CheckPrimaryAddress,
        &TfmBaseProfile::CheckXMLExportFolder,        &TfmBaseProfile::CheckMandatoryGeneral,
        &TfmBaseProfile::CheckMandatoryCommunications, &TfmBaseProfile::CheckMandatoryRemarks,
        &TfmBaseProfile::CheckMandatoryAgencyRemarks, &TfmBaseProfile::CheckPrimaryAgent,
        &TfmBaseProfile::CheckMandatoryMarketing,     &TfmBaseProfile::CheckMandatoryMoreFields,
        &TfmBaseProfile::CheckInterfaceID,
    };
    for (Check check : checks)
        if (!(this->*check)(profType))
            return false;

    try {
        WaitCursor hourglass;
        SaveGeneralInfo();
        SaveCurrentAddress();
        SaveSpecialDates();
        SaveVendorInfo();
        SaveMarketing();
        SaveMoreFields();
        SaveAttachments();
        SaveNewTravelers();
        // Views are silenced only for the apply, after the write steps are done. Being declared
        // after the hourglass, this object goes first: the controls are enabled again, then the
        // cursor is restored, and on an exception both happen before the handler runs.
        ProfileControlsDisabled quiet(*m_dmProfile);
        m_dmProfile->ApplyProfileUpdates();
    } catch (const DatabaseLockConflictError &) {
        // Only a lock conflict is reworded; other exceptions pass through unchanged. In both cases
        // the lines after the handler are skipped, so the record still counts as changed.
        throw Exception(
            LookupString(QStringLiteral("PROFILEMODIFIEDBYANOTHERUSERMSG"),
                         QStringLiteral("This profile has been modified by another user while you were making changes! "
                                        "You will need to cancel your changes and reopen the profile."))
            + QLatin1Char('\n')
            + LookupString(QStringLiteral("PROFILELASTMODIFIEDMSG"),
                           QStringLiteral("After re-opening the profile, the last user to modify the profile can be "
                                          "found in the Profile Last Modified field.")));
    }

    SetRecordChanged(false);
    // The changed flag has just been cleared, so this second flag keeps the fact of the save when
    // another record or form is to follow.
    if (GotoRecordNoAfterClose() != 0 || !GotoFormAfterClose().isEmpty())
        m_passRecordChanged = true;
    // Runs after the apply, and exportProfile reports its own problems as messages, so an export
    // that returns an error does not turn the finished save into a failed one.
    exportProfile();
    // The test for a number above 0 matters because GetRecordNo also returns 0 when there is no
    // profile, and two zeros would match.
    if (m_context.login && m_context.login->DefAgentProfile_LinkNo() > 0
        && m_context.login->DefAgentProfile_LinkNo() == GetRecordNo())
        m_context.login->RefreshAgentLogo();
    return true;
}

// Every condition must hold, including at least one entry in WhatChanged; otherwise it returns
// silently. Messages appear only once an export is really due.
void TfmBaseProfile::exportProfile()
{
    if (!m_context.globalSettings || !m_context.environment
        || m_context.globalSettings->DBCountryCode() != TCountryCodeType::Ver_Australia
        || !m_context.environment->EnableXMLProfExp || WhatChanged.isEmpty()
        || !(m_profileType == QStringLiteral("C") || m_profileType == QStringLiteral("I")
             || m_profileType == QStringLiteral("V")))
        return;
    const QString folder = m_context.environment->XMLProfExpDir;
    if (folder.isEmpty() || !QDir(folder).exists()) {
        MessagePresenter::instance().showInformation(
            this, QStringLiteral("Auto XML Profile Export is enabled but the export directory doesn't exist."));
        return;
    }
    ProfileXmlExporter *exporter = m_context.xmlExporter ? m_context.xmlExporter : ProfileXmlExporter::Instance();
    if (!exporter) {
        MessagePresenter::instance().showInformation(
            this, QStringLiteral("Unable to create XML COM Object to export selected profile."));
        return;
    }
    ProfileXmlExportRequest request;
    request.connection = m_context.connection;
    request.databasePath = m_context.databasePath;
    request.loginName = m_context.login ? m_context.login->LoginName() : QString();
    request.profileNo = GetRecordNo();
    // For record 123 the prefix is "prof123_" inside the export folder.
    request.outputPrefix = QDir(folder).filePath(QStringLiteral("prof%1_").arg(request.profileNo));
    request.logFile = QDir(m_context.documentsFolder).filePath(QStringLiteral("xmllog.txt"));
    QString errorText;
    if (exporter->Export(request, errorText) != 0)
        MessagePresenter::instance().showError(this, errorText);
}

// Can be called repeatedly: a row already present is kept. The post is made only if NewProfile
// left the dataset in insert or edit state.
void TfmBaseProfile::EnsureNewProfile()
{
    DataSet &main = m_dmProfile->GetMainQueryDataset();
    if (main.isActive() && !main.isEmpty())
        return;
    m_dmProfile->NewProfile(m_profileType);
    if (main.state() == DataSetState::Insert || main.state() == DataSetState::Edit)
        main.post();
}

// The address is posted before its three instance rows, which get types 1, 2 and 3. Marketing
// permission is "Y" only when the setting equals 1; any other value, or no settings at all, gives
// "N".
void TfmBaseProfile::AddDefaultAddress()
{
    DataSet &addresses = m_dmProfile->dsAddress();
    addresses.append();
    const bool permit = m_context.globalSettings && m_context.globalSettings->DefAddrMarkPerm() == 1;
    addresses.fieldByName(ProfilesTables::AddressCols::PermitMarket).setAsString(permit ? QStringLiteral("Y") : QStringLiteral("N"));
    addresses.fieldByName(ProfilesTables::AddressCols::IsValid).setAsString(QStringLiteral("Y"));
    addresses.post();
    DataSet &instances = m_dmProfile->dsAddrInstance();
    for (int type = 1; type <= 3; ++type) {
        instances.append();
        instances.fieldByName(ProfilesTables::AddrInstanceCols::AddrType_LinkNo).setAsInteger(type);
        instances.post();
    }
}

// A negative number means a new profile; 0 and above is loaded. The new-record flag is set only
// after the step succeeds. On failure the main dataset is closed, so no half-filled profile stays
// open, and the exception goes on to the caller.
void TfmBaseProfile::PrepareProfileDataSet(qint64 profRecNo)
{
    try {
        ProfileControlsDisabled quiet(*m_dmProfile);
        if (profRecNo < 0) {
            EnsureNewProfile();
            m_isNewRecord = true;
        } else {
            m_dmProfile->LoadProfile(profRecNo, true);
            m_isNewRecord = false;
        }
    } catch (...) {
        m_dmProfile->GetMainQueryDataset().close();
        throw;
    }
    if (m_isNewRecord) {
        setWindowTitle(LookupString(QStringLiteral("StrNew"), QStringLiteral("New")) + QLatin1Char(' ')
                       + LookupString(QStringLiteral("StrProfile"), QStringLiteral("Profile")));
        LoadPreviewPanel();
        if (QAction *item = WindowMenuItem())
            item->setText(windowTitle());
    }
}
