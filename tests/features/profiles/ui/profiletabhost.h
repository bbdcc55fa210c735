/*
 * Gives tab tests a loaded profile on a bare host form, with an agency database and a client
 * connection behind it. SetUp registers the features that profile data draws on, connects agency 1
 * and fills the context; a test then seeds rows and gets a form of its own from hostFor. Calls for
 * previews and payments are recorded, tab visibility is kept in a set, and the remaining host
 * calls do nothing or give a fixed answer. A form uses the connection and the context, so it has
 * to be destroyed before TearDown disconnects.
 */
#pragma once

#include "features/accounting/client/accountingclientregistration.h"
#include "features/rescards/client/rescardsclientregistration.h"
#include "client/clientmodulefixture.h"
#include "features/profiles/client/tdmprofileclient.h"
#include "features/profiles/client/profileformhost.h"
#include "features/profiles/ui/tfmbaseprofile.h"
#include "features/settings/client/ksglobalsettings.h"
#include "features/settings/client/velorsettingssource.h"
#include "util/ksenvironment.h"

#include <QSet>
#include <QStringList>

/// A profile window reduced to what tab frames ask of it: it loads a profile and records the host calls.
class TabHostForm : public TfmBaseProfile, public ProfileFormHost
{
public:
    using TfmBaseProfile::TfmBaseProfile;

    // Grows in call order; a payments request for invoice 1001 is kept as `ViewPayments 1001`.
    QStringList calls;
    // What TravelerFormsExist answers. Set it to true before the action to test how a frame
    // behaves while traveler windows are open.
    bool travelerFormsOpen = false;
    // Keeps the visible tabs, so a new form reports every tab as hidden until one is added here or
    // through SetTabVisible.
    QSet<ProfileTabType> visibleTabs;

    void LoadPreviewPrimaryTraveler() override { calls << "LoadPreviewPrimaryTraveler"; }
    void LoadPreviewCommun() override { calls << "LoadPreviewCommun"; }
    void LoadPreviewGroups() override { calls << "LoadPreviewGroups"; }
    void LoadPreviewMarketingCodes() override { calls << "LoadPreviewMarketingCodes"; }
    bool TravelerFormsExist() override { return travelerFormsOpen; }
    // This call and the other empty ones leave nothing in `calls`, so a test that has to see them
    // needs another host.
    void GotoAndOpenPassengerCard(qint64, qint64) override {}
    void btnCreateResCardClick(QWidget *) override {}
    void ModifyCurrentAttachmentFile(TfrBaseRecord *) override {}
    // This host has no res cards, so a frame under test must cope with null here.
    DataSet *GetRescardsDataSet() override { return nullptr; }
    void RefreshRescardsDataset() override {}
    void ViewPaymentsForInvoiceNumber(const QString &number) override { calls << "ViewPayments " + number; }
    void SetQuickViewActive(bool) override {}
    bool IsTabVisible(ProfileTabType tab) const override { return visibleTabs.contains(tab); }
    void SetTabVisible(ProfileTabType tab, bool visible) override
    {
        // Inserting a tab twice or removing one that is not there leaves the set as it was, so
        // repeated calls do no harm.
        if (visible)
            visibleTabs.insert(tab);
        else
            visibleTabs.remove(tab);
    }

    void DoProfileTypeChanged() override {}
    void UpdateCaption() override {}
    void SaveGeneralInfo() override {}
    void SaveCurrentAddress() override {}
    void SaveSpecialDates() override {}
    void SaveVendorInfo() override {}
    void SaveMarketing() override {}
    void SaveMoreFields() override {}
    void SaveAttachments() override {}
    void SaveNewTravelers() override {}
    // The checks answer true whatever number they get, so the rules they stand for do not get in
    // the way of a test about one frame.
    bool CheckTravelerWindows(int) override { return true; }
    bool CheckMandatoryMarketing(int) override { return true; }
    bool CheckMandatoryMoreFields(int) override { return true; }
    bool CheckPrimaryAddress(int) override { return true; }
    bool CheckXMLExportFolder(int) override { return true; }
    bool CheckMandatoryGeneral(int) override { return true; }
    bool CheckMandatoryCommunications(int) override { return true; }
    bool CheckMandatoryRemarks(int) override { return true; }
    bool CheckMandatoryAgencyRemarks(int) override { return true; }
    bool CheckPrimaryAgent(int) override { return true; }
    bool CheckInterfaceID(int) override { return true; }
    void PrepareNewProfile() override {}
    void SetDefaultPrimaryAgent(const QString &) override {}
};

/// The agency settings a test sets.
class TabHostSettings : public VelorSettingsSource
{
public:
    // Returns a reference to `values`, so a test may change a setting after SetUp has stored the
    // pointer to this object.
    const VelorSettingsValues &velorSettingsValues() const override { return values; }
    VelorSettingsValues values;
};

/// A real agency database, a connection manager on it and the context a profile window gets.
class ProfileTabFixture : public ClientModuleFixture
{
protected:
    void SetUp() override
    {
        ClientModuleFixture::SetUp();
        // The profile's res cards come from the res cards feature, as the program registers it.
        RegisterRescardsClient();
        // Its travel history and voucher balance come from the invoices feature, as the program registers it.
        RegisterAccountingClient();
        // Comes before the context is filled, since the connection is taken from m_manager below.
        // Agency 1 is also what seedProfile uses when no other is named.
        connectClient(1);
        globalSettings.dmVelorSettings = &settingsValues;
        context.connection = m_manager.get();
        context.login = &login;
        context.globalSettings = &globalSettings;
        context.environment = &environment;
    }

    void TearDown() override { disconnectClient(); }

    /// A host form of `type` with profile `profileNo` loaded.
    std::unique_ptr<TabHostForm> hostFor(const char *type, qint64 profileNo)
    {
        // The caller owns the form. It is built from the fixture's context, so the settings a test
        // wants from the start must be in place before this call. The type is set before the
        // profile is loaded.
        auto form = std::make_unique<TabHostForm>(context);
        form->SetProfileType(QString::fromLatin1(type));
        form->PrepareProfileDataSet(profileNo);
        return form;
    }

    // Pass another agency to get a profile that does not belong to the connected one. The agency
    // is filled in after the name, so the name must hold no place marker such as %1, and no
    // apostrophe either, since it is quoted as it is.
    static void seedProfile(qint64 profileNo, const char *type, const char *name, qint64 agency = 1)
    {
        run(QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) "
                           "values (%1, '%2', '%3', %4)")
                .arg(profileNo)
                .arg(QLatin1String(type), QLatin1String(name))
                .arg(agency));
    }

    // The tables are emptied in the order given. Where a foreign key links two of them, name the
    // one with the referring rows first.
    static void clear(const QStringList &tables)
    {
        for (const QString &table : tables)
            run(QStringLiteral("delete from ") + table);
    }

    TabHostSettings settingsValues;
    TKSGlobalSettings globalSettings;
    TLoginSecurity login;
    TKSEnvironment environment;
    // Holds pointers to the members above. It is declared last and so destroyed first, before the
    // objects it points at.
    ProfileFormContext context;
};
