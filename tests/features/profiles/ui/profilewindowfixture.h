/*
 * Runs the real profile window on an emptied agency database, with its tab frames, balances and
 * message boxes replaced by simple ones. Registration happens once for a suite; SetUp then empties
 * the tables, connects agency 1, fills the context and gives the login its rights, after which a
 * test seeds rows and calls open. The windows made there are remembered and deleted in TearDown
 * before the connection ends. Statements and questions go to separate lists, so a test can tell
 * what the window said from what it asked.
 */
#pragma once

#include <functional>

#include "client/clientmodulefixture.h"
#include "common/settingssandbox.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/profiles/client/tdmprofileclient.h"
#include "features/profiles/client/profilecommandopeners.h"
#include "features/profiles/ui/tfmprofiledsp.h"
#include "features/profiles/ui/tfrbaseprofiledsp.h"
#include "features/accounting/client/accountingclientregistration.h"
#include "features/rescards/client/rescardsclientregistration.h"
#include "features/settings/client/ksglobalsettings.h"
#include "features/settings/client/velorsettingssource.h"
#include "ui/messagepresenter.h"
#include "util/ksenvironment.h"

#include <QPointer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace profilewindowfixture {

// The agency settings of a window test. Callers get a reference to `values`, so a change made
// while a window is open is seen at the next read.
class WindowSettings : public VelorSettingsSource
{
public:
    const VelorSettingsValues &velorSettingsValues() const override { return values; }
    VelorSettingsValues values;
};

/// Records what the window tells and asks; questions get `answer`.
class WindowMessages final : public MessagePresenter
{
public:
    // Becomes the presenter of the whole process and keeps the former one, which the destructor
    // puts back.
    WindowMessages() : m_previous(MessagePresenter::setInstance(this)) {}
    ~WindowMessages() override { MessagePresenter::setInstance(m_previous); }
    void showError(QWidget *, const QString &text) override { shown << text; }
    void showInformation(QWidget *, const QString &text) override { shown << text; }
    QMessageBox::StandardButton askYesNoCancel(QWidget *, const QString &text) override
    {
        // The order matters: the question is recorded first, then whileAsking runs, and `answer`
        // is read last, so the callback can look at the question and still change the reply.
        asked << text;
        if (whileAsking)
            whileAsking();
        return answer;
    }
    QStringList shown;
    QStringList asked;
    QMessageBox::StandardButton answer = QMessageBox::No;
    /// What happens elsewhere while a question is open (a list refreshed); nothing when empty.
    std::function<void()> whileAsking;

private:
    MessagePresenter *m_previous;
};

/// A tab frame that only shows.
class PlainFrame : public TfrBaseProfileDSP
{
public:
    using TfrBaseProfileDSP::TfrBaseProfileDSP;
    // Reads nothing from the profile, so a window test does not depend on the data of its tabs.
    void LoadFrameFromData() override {}
};

/// The window with its voucher and open balances answered by the test.
class WindowProbe : public TfmProfileDSP
{
public:
    using TfmProfileDSP::TfmProfileDSP;
    // Returned by the overrides below in place of a calculation, so a test of balances needs no
    // invoices. Set it before the action that asks for the balance.
    Currency vouchers;
    qint64 openBalance = 0;

protected:
    Currency ProfileVoucherBalance() override { return vouchers; }
    qint64 ProfileOpenBalance() override { return openBalance; }
};

} // namespace profilewindowfixture

/// A fresh agency database, a login with every profile right and tab, and profile windows on it.
class ProfileWindowFixture : public ClientModuleFixture
{
protected:
    // The registrations are kept by the process and not by a test, so doing them once for the
    // suite is enough.
    static void SetUpTestSuite()
    {
        ClientModuleFixture::SetUpTestSuite();
        // The profile's res cards come from the res cards feature, as the program registers it.
        RegisterRescardsClient();
        // Its travel history and voucher balance come from the invoices feature, as the program registers it.
        RegisterAccountingClient();
        // These eight tabs get the plain frame. The quick view is not among them, so its tests run
        // against the real panel. The maker captures nothing and can be called long after this
        // function has returned.
        for (ProfileTabType tab : {ProfileTabType::ptGeneral, ProfileTabType::ptCommunications, ProfileTabType::ptTravelers,
                                   ProfileTabType::ptResCards, ProfileTabType::ptRemarks, ProfileTabType::ptMarketing,
                                   ProfileTabType::ptGroups, ProfileTabType::ptCards})
            ProfileTabRegistry::instance().Register(
                tab, [](QWidget *parent) { return new profilewindowfixture::PlainFrame(parent); });
    }

    void SetUp() override
    {
        ClientModuleFixture::SetUp();
        // Tables with rows that belong to a profile or an address come before ADDRESS and PROFILE,
        // so no linked row is left behind when its owner is deleted.
        for (const char *table : {"CHANGELOG", "COMMUNICATION", "ADDRINSTANCE", "ADDRESS", "PROFILEPASSENGER", "PROFILE"})
            run(QStringLiteral("delete from ") + QLatin1String(table));
        connectClient(1);
        globalSettings.dmVelorSettings = &settingsValues;
        context.connection = m_manager.get();
        context.login = &login;
        context.globalSettings = &globalSettings;
        context.environment = &environment;
        context.documentsFolder = folder.path();
        const TSecAccessTypes all = TSecAccessType::atRead | TSecAccessType::atWrite | TSecAccessType::atDelete;
        using K = TLoginSecurity::ProfileKind;
        using A = TLoginSecurity::AccessKind;
        const ProfileTabTypes quickView{ProfileTabType::ptQuickView};
        // The quick view bit is added to the defaults of individuals and commercial profiles. The
        // other four kinds keep their default tabs unchanged.
        const std::pair<K, ProfileTabTypes> tabs[] = {
            {K::Individual, ProfileTabTypes::fromBits(DefaultIndividualProfileTabs.bits() | quickView.bits())},
            {K::Commercial, ProfileTabTypes::fromBits(DefaultCommercialProfileTabs.bits() | quickView.bits())},
            {K::Vendor, DefaultVendorProfileTabs},
            {K::ServiceProvider, DefaultServiceProviderProfileTabs},
            {K::Agent, DefaultAgentProfileTabs},
            {K::Other, DefaultOtherProfileTabs}};
        for (const auto &[kind, set] : tabs)
            login.SetProfTabs(kind, set);
        // Grants read, write and delete for these ten kinds. A test about a missing right has to
        // take it away again before it opens a window.
        for (A kind : {A::IndProf, A::ComProf, A::VenProf, A::ProvProf, A::AgtProf, A::OthProf, A::Reminder, A::Note,
                       A::Mailer, A::ResCard})
            login.SetAccess(kind, all);
    }

    void TearDown() override
    {
        // A window may have been deleted during the test. Its QPointer is then null, and deleting
        // null does nothing, so no window is deleted twice.
        for (const QPointer<QWidget> &window : std::as_const(windows))
            delete window.data();
        windows.clear();
        // The openers are shared by the process, so one that a test has set would still be called
        // in the next test.
        ProfileCommandOpeners::instance() = {};
        disconnectClient();
    }

    // With `, SERVICEPROVIDERONLY` and `, 'N'` for vendor 2 the statement ends in `AGENCY_LINKNO,
    // SERVICEPROVIDERONLY) values (2, 'V', 'A VENDOR', 1, 'N')`. The texts are filled in one after
    // another, so they must contain no place markers, and the name no apostrophe.
    static void seed(qint64 profileNo, const char *type, const QString &name, const QString &more = {},
                     const QString &values = {})
    {
        run(QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO%1) "
                           "values (%2, '%3', '%4', 1%5)")
                .arg(more)
                .arg(profileNo)
                .arg(QLatin1String(type), name)
                .arg(values));
    }

    // Reads the database and not the window, so it shows whether a change was really saved.
    static QString storedName(qint64 profileNo)
    {
        return value(QStringLiteral("select NAME from PROFILE where PROFILENO = %1").arg(profileNo)).toString();
    }

    /// A window showing `profileNo`, kept until the test ends.
    profilewindowfixture::WindowProbe *open(qint64 profileNo, DataSet *manager = nullptr)
    {
        // The window is returned without being shown. A test that clicks in it or checks
        // visibility has to call show() first.
        auto *window = new profilewindowfixture::WindowProbe(context);
        windows << window;
        window->resize(900, 600);
        window->LoadRecordNo(profileNo);
        window->SetProfManagerDataSet(manager);
        return window;
    }

    SettingsSandbox sandbox;
    QTemporaryDir folder;
    profilewindowfixture::WindowSettings settingsValues;
    TKSGlobalSettings globalSettings;
    TLoginSecurity login;
    TKSEnvironment environment;
    ProfileFormContext context;
    // Exists from before SetUp until after TearDown, so messages raised while windows are being
    // deleted are caught too.
    profilewindowfixture::WindowMessages presenter;
    QList<QPointer<QWidget>> windows;
};
