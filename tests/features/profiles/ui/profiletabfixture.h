/*
 * Hosts a single profile tab on a simplified profile window, on top of an agency session with the
 * application cache. A test calls startTabs to start the session and fill the context, seeds
 * profiles, and then calls openTab to load a profile and put a frame on the window. The frame
 * reaches the window through the ProfileFormHost calls, several of which leave a line in `calls`
 * for the test to compare. The context points at members of the fixture, so windows have to be
 * gone before those members are; TearDown resets the form for that reason.
 */
#pragma once

#include "features/rescards/client/rescardsclientregistration.h"
#include "common/settingssandbox.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/profiles/client/tdmprofileclient.h"
#include "features/profiles/ui/attachmentfiletracker.h"
#include "features/profiles/client/profileformhost.h"
#include "features/profiles/ui/tfmbaseprofile.h"
#include "features/settings/client/cachesessionfixture.h"
#include "features/settings/client/ksglobalsettings.h"
#include "features/settings/client/velorsettingssource.h"
#include "ui/messagepresenter.h"
#include "util/ksenvironment.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <set>

/// The agency settings a tab test sets.
class TabTestSettings : public VelorSettingsSource
{
public:
    // Hands out a reference, so a value the test changes later is seen the next time the settings
    // are read.
    const VelorSettingsValues &velorSettingsValues() const override { return values; }
    VelorSettingsValues values;
};

/// Records the message boxes and answers questions with `answer`.
class TabMessages final : public MessagePresenter
{
public:
    // Takes the place of the current presenter and remembers it for the destructor. Two recorders
    // alive at once must therefore end in the reverse order of their creation, or the wrong
    // presenter is put back.
    TabMessages() : m_previous(MessagePresenter::setInstance(this)) {}
    ~TabMessages() override { MessagePresenter::setInstance(m_previous); }
    void showError(QWidget *, const QString &text) override { shown << text; }
    void showInformation(QWidget *, const QString &text) override { shown << text; }
    QMessageBox::StandardButton askYesNoCancel(QWidget *, const QString &text) override
    {
        // Questions land in the same list as errors and information, in the order they came up.
        shown << text;
        return answer;
    }
    QStringList shown;
    // Read at the moment of the question, so it has to be set before the action that asks.
    QMessageBox::StandardButton answer = QMessageBox::Yes;

private:
    MessagePresenter *m_previous;
};

/// A profile window for tab tests: plain save steps, and the window operations recorded in `calls`.
class ProfileTabsHostForm : public TfmBaseProfile, public ProfileFormHost
{
public:
    using TfmBaseProfile::TfmBaseProfile;

    // Arguments follow the name after a space: passenger 7 with card 11 is recorded as
    // `GotoAndOpenPassengerCard 7 11`.
    QStringList calls;
    // Handed out by GetRescardsDataSet as it stands and not deleted here; it is null until a test
    // sets it.
    DataSet *rescards = nullptr;
    std::function<void()> refreshRescards;
    // Keeps the hidden tabs and not the visible ones, so a new form reports every tab as visible.
    std::set<ProfileTabType> hiddenTabs;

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
    // The checks from here on accept whatever they get, so a test of one tab needs no data to
    // satisfy the rules of another.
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

    void LoadPreviewPrimaryTraveler() override { calls << "LoadPreviewPrimaryTraveler"; }
    void LoadPreviewCommun() override { calls << "LoadPreviewCommun"; }
    void LoadPreviewGroups() override { calls << "LoadPreviewGroups"; }
    void LoadPreviewMarketingCodes() override { calls << "LoadPreviewMarketingCodes"; }
    bool TravelerFormsExist() override { return false; }
    void GotoAndOpenPassengerCard(qint64 passNo, qint64 ccNo) override
    {
        calls << QStringLiteral("GotoAndOpenPassengerCard %1 %2").arg(passNo).arg(ccNo);
    }
    void btnCreateResCardClick(QWidget *sender) override
    {
        // A null sender is allowed and leaves nothing after the trailing space.
        calls << QStringLiteral("btnCreateResCardClick ") + (sender ? sender->objectName() : QString());
    }
    void ModifyCurrentAttachmentFile(TfrBaseRecord *frame) override
    {
        calls << "ModifyCurrentAttachmentFile";
        // The call is recorded and then really carried out by the tracker, so a test can check the
        // request as well as its effect on the file.
        tracker.ModifyCurrentAttachmentFile(frame);
    }
    void CheckAttachmentsChanged() override { tracker.CheckAttachmentsChanged(); }
    AttachmentFileTracker tracker{this};
    DataSet *GetRescardsDataSet() override { return rescards; }
    void RefreshRescardsDataset() override
    {
        calls << "RefreshRescardsDataset";
        // Calling an empty std::function throws std::bad_function_call, so a test that sets no
        // callback needs this check.
        if (refreshRescards)
            refreshRescards();
    }
    void ViewPaymentsForInvoiceNumber(const QString &number) override { calls << "ViewPayments " + number; }
    void SetQuickViewActive(bool) override {}
    bool IsTabVisible(ProfileTabType tab) const override { return hiddenTabs.count(tab) == 0; }
    void SetTabVisible(ProfileTabType tab, bool visible) override
    {
        if (visible)
            hiddenTabs.erase(tab);
        else
            hiddenTabs.insert(tab);
    }
};

/**
 * One agency's session with the application cache and a profile window to
 * host a tab on; `tables` are emptied first.
 */
class ProfileTabsFixture : public CacheSessionFixture
{
protected:
    // Has to run before openTab, which builds its form from the context filled here. The session
    // is for agency 1, the agency seedProfile writes into its rows.
    void startTabs(const QStringList &tables)
    {
        startSession(1, tables);
        grantEveryRecordRight(*m_session);
        // The profile's res cards come from the res cards feature, as the program registers it.
        RegisterRescardsClient();
        m_cache = makeCache();
        globalSettings.dmVelorSettings = &settingsValues;
        // Both lookups come from the cache made above, so makeCache has to come first. The agency
        // settings come from the test's own object instead.
        globalSettings.dmTravelType = m_cache->GlobalSettings().dmTravelType;
        globalSettings.dmKSPLookupItems = m_cache->GlobalSettings().dmKSPLookupItems;
        context.connection = m_factory->dmDBConnection();
        context.login = &login;
        context.globalSettings = &globalSettings;
        context.environment = &environment;
        context.documentsFolder = folder.path();
    }

    /// The windows and modules go before the connection manager and the session they use.
    void TearDown() override
    {
        releaseTabs();
        form.reset();
        CacheSessionFixture::TearDown();
    }
    // For derived fixtures that hold windows or modules of their own. It runs before `form` is
    // reset, so what is released here may still refer to the form.
    virtual void releaseTabs() {}

    // The texts are placed between quotes as they are, so a name must not contain an apostrophe.
    // Type and name go in with one arg call, so a percent sign in the name is not taken for a
    // place marker.
    static void seedProfile(qint64 profileNo, const char *type, const char *name = "SMITH/JOHN")
    {
        run(QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) "
                           "values (%1, '%2', '%3', 1)")
                .arg(profileNo)
                .arg(QLatin1String(type), QLatin1String(name)));
    }

    /// A profile window showing profile `profileNo` (of type `type`) with the tab `Frame` on it.
    template<typename Frame>
    Frame *openTab(std::unique_ptr<ProfileTabsHostForm> &form, qint64 profileNo, const QString &type)
    {
        // Destroys the window `form` held before. The parameter hides the member of the same name:
        // TearDown resets the member, while a pointer local to the test body is gone before
        // TearDown starts.
        form = std::make_unique<ProfileTabsHostForm>(context);
        form->SetProfileType(type);
        form->PrepareProfileDataSet(profileNo);
        auto *frame = new Frame(form.get());
        frame->DoOnCreateFrame(form.get());
        frame->LoadFrameFromData();
        return frame;
    }

    /// Runs `act` on the next modal dialog once it shows (the caller then opens it).
    static void onNextDialog(std::function<void(QWidget *dialog)> act)
    {
        // A modal dialog blocks its caller in an event loop of its own, so the action must be
        // queued beforehand. With an interval of zero the timer fires whenever that loop is idle,
        // until a modal widget is there.
        auto *timer = new QTimer;
        timer->setInterval(0);
        QObject::connect(timer, &QTimer::timeout, [timer, act] {
            if (QWidget *dialog = QApplication::activeModalWidget()) {
                // Stopped before `act` runs, because `act` may process events itself and would
                // then be started a second time on the same dialog. The deletion is deferred since
                // the timer is still delivering its signal.
                timer->stop();
                timer->deleteLater();
                act(dialog);
            }
        });
        timer->start();
    }

    // Saved column layouts go to a folder of the test's own.
    SettingsSandbox settingsSandbox;
    // Members are destroyed in reverse order, so the context and settings below would go before
    // this form if TearDown did not reset it first.
    std::unique_ptr<ProfileTabsHostForm> form;
    QTemporaryDir folder;
    TabTestSettings settingsValues;
    TKSGlobalSettings globalSettings;
    TLoginSecurity login;
    TKSEnvironment environment;
    ProfileFormContext context;
};
