/*
 * Runs profile forms against a live Firebird database and checks what a save leaves behind, both
 * in the tables and in the form itself. A form subclass notes the name of a check or write step as
 * it runs, so a test can compare the whole sequence with a fixed list. The fixture empties the
 * profile tables, connects the client and fills one context with pointers to its own settings,
 * login and environment, which tests adjust before they build a form on it. Later tests cover what
 * hangs on a save, namely the XML export and the agent logo, and the message texts, the list
 * dialog and the tab registry.
 */
#include "features/profiles/ui/tfmbaseprofile.h"

#include "client/clientmodulefixture.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/firebird/fbstatement.h"
#include "data/firebird/fbtransaction.h"
#include "features/profiles/client/tdmprofileclient.h"
#include "features/profiles/ui/agentlogofile.h"
#include "features/profiles/client/profileformhost.h"
#include "features/profiles/ui/profilexmlexporter.h"
#include "features/profiles/ui/profilexmlfileexporter.h"
#include "features/profiles/ui/tfrmprofilelistview.h"
#include "features/profiles/ui/tfrprofilelistview.h"
#include "features/settings/client/ksglobalsettings.h"
#include "features/settings/client/velorsettingssource.h"
#include "platform/exception.h"
#include "ui/cdslistview.h"
#include "ui/messagepresenter.h"
#include "util/commonstrings.h"
#include "util/ksenvironment.h"

#include <QBuffer>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <future>
#include <thread>

#include <gtest/gtest.h>

/// The agency settings a test sets.
class ProfileFormSettings : public VelorSettingsSource
{
public:
    // Returns a reference to the public member, so a test can change `values` after the fixture
    // has handed this object over, as the export test does once per case.
    const VelorSettingsValues &velorSettingsValues() const override { return values; }
    VelorSettingsValues values;
};

namespace {

// Takes the place of the message presenter for as long as it lives, so a message becomes a text in
// `shown` instead of a box that waits for a click. Instances have to be destroyed in reverse order
// of creation, because the destructor puts back the presenter found at construction.
class MessagesSeen final : public MessagePresenter
{
public:
    MessagesSeen() : m_previous(MessagePresenter::setInstance(this)) {}
    ~MessagesSeen() override { MessagePresenter::setInstance(m_previous); }
    void showError(QWidget *, const QString &text) override { shown << text; }
    void showInformation(QWidget *, const QString &text) override { shown << text; }
    // Questions are answered with No and leave no trace in `shown`; a test that counts messages
    // sees errors and information texts.
    QMessageBox::StandardButton askYesNoCancel(QWidget *, const QString &) override { return QMessageBox::No; }
    QStringList shown;

private:
    MessagePresenter *m_previous;
};

// Notes the requests it gets and writes no file, so a test can tell from `requests.size()` whether
// the form asked for an export and with which prefix.
class RecordingExporter : public ProfileXmlExporter
{
public:
    int Export(const ProfileXmlExportRequest &request, QString &) override
    {
        // Keeps a copy, since the request belongs to the caller. The 0 returned below is the
        // result the file exporter also gives for a successful export.
        requests.push_back(request);
        return 0;
    }
    std::vector<ProfileXmlExportRequest> requests;
};

// A profile form whose checks and write steps are plain: the name goes into
// the main row; `failingCheck` names the check that says no.
class HostProfileForm : public TfmBaseProfile
{
public:
    using TfmBaseProfile::TfmBaseProfile;

    // While this is empty every check passes, as it then equals none of the check names.
    QString failingCheck;
    // Differs from the names the tests seed, so reading it back from PROFILE proves that
    // SaveGeneralInfo ran and its row was stored.
    QString newName = QStringLiteral("SAVED/NAME");
    QStringList steps;

    void DoProfileTypeChanged() override {}
    void UpdateCaption() override {}
    void SaveGeneralInfo() override
    {
        steps << "SaveGeneralInfo";
        DataSet &main = dmProfile()->GetMainQueryDataset();
        // A dataset that is already inserting or editing keeps its state; edit() is needed only
        // when the row is merely being browsed.
        if (main.state() == DataSetState::Browse)
            main.edit();
        main.fieldByName("NAME").setAsString(newName);
        // The stored letter can differ from the form's own: a form of type "S" writes "V" here,
        // while "I" stays "I".
        main.fieldByName("PROFILETYPE_LINKCODE").setAsString(StoredProfileType(ProfileType()));
    }
    void SaveCurrentAddress() override { steps << "SaveCurrentAddress"; }
    void SaveSpecialDates() override { steps << "SaveSpecialDates"; }
    void SaveVendorInfo() override { steps << "SaveVendorInfo"; }
    void SaveMarketing() override { steps << "SaveMarketing"; }
    void SaveMoreFields() override { steps << "SaveMoreFields"; }
    void SaveAttachments() override { steps << "SaveAttachments"; }
    void SaveNewTravelers() override { steps << "SaveNewTravelers"; }
    // Notes the name before it answers, so a refusing check is itself the last entry of `steps`.
    // The order test relies on this when it cuts the expected list just after the failing name.
    bool check(const char *name)
    {
        steps << name;
        return failingCheck != QLatin1String(name);
    }
    bool CheckTravelerWindows(int) override { return check("CheckTravelerWindows"); }
    bool CheckMandatoryMarketing(int) override { return check("CheckMandatoryMarketing"); }
    bool CheckMandatoryMoreFields(int) override { return check("CheckMandatoryMoreFields"); }
    bool CheckPrimaryAddress(int) override { return check("CheckPrimaryAddress"); }
    bool CheckXMLExportFolder(int) override { return check("CheckXMLExportFolder"); }
    bool CheckMandatoryGeneral(int) override { return check("CheckMandatoryGeneral"); }
    bool CheckMandatoryCommunications(int) override { return check("CheckMandatoryCommunications"); }
    bool CheckMandatoryRemarks(int) override { return check("CheckMandatoryRemarks"); }
    bool CheckMandatoryAgencyRemarks(int) override { return check("CheckMandatoryAgencyRemarks"); }
    bool CheckPrimaryAgent(int) override { return check("CheckPrimaryAgent"); }
    bool CheckInterfaceID(int) override { return check("CheckInterfaceID"); }
    // Recorded while a new profile is being created, before any save. A test that compares the
    // steps of a save with a full list has to clear `steps` first.
    void PrepareNewProfile() override { steps << "PrepareNewProfile"; }
    void SetDefaultPrimaryAgent(const QString &) override { steps << "SetDefaultPrimaryAgent"; }
};

class AddressList : public TfrProfileListView
{
public:
    using TfrProfileListView::TfrProfileListView;
    // Gives null when no profile data can be found, so the list can also exist outside a profile
    // form.
    DataSet *GetDataSet() override { return ProfileData() ? &ProfileData()->dsAddress() : nullptr; }
};

// The order in which SaveProfile must call the checks, which is not the order of the overrides
// above: CheckMandatoryMarketing is declared second but runs ninth. Moving a check in the form
// means moving it here.
const QStringList AllChecks = {"CheckTravelerWindows",   "CheckPrimaryAddress",          "CheckXMLExportFolder",
                               "CheckMandatoryGeneral",  "CheckMandatoryCommunications", "CheckMandatoryRemarks",
                               "CheckMandatoryAgencyRemarks", "CheckPrimaryAgent",       "CheckMandatoryMarketing",
                               "CheckMandatoryMoreFields", "CheckInterfaceID"};
// The write steps in the order a passing save must run them, after the last check.
const QStringList AllWrites = {"SaveGeneralInfo", "SaveCurrentAddress", "SaveSpecialDates", "SaveVendorInfo",
                               "SaveMarketing",   "SaveMoreFields",     "SaveAttachments",  "SaveNewTravelers"};

} // namespace

// The members below outlive the forms, which are local to the test bodies. That matters because
// the context holds plain pointers to several of them.
class ProfileFormBase : public ClientModuleFixture
{
protected:
    void SetUp() override
    {
        ClientModuleFixture::SetUp();
        // Linking tables come before the tables they point to, for example ATTACHMENTPROFILE
        // before ATTACHMENT and PROFILE last, so the deletes also work where foreign keys tie the
        // rows together.
        for (const char *table : {"CHANGELOG", "ATTACHMENTPROFILE", "ATTACHMENT", "ADDRINSTANCE", "COMMUNICATION", "PROFILEPASSENGER", "ADDRESS",
                                  "PROFILE"})
            run(QStringLiteral("delete from ") + QLatin1String(table));
        connectClient(1);
        globalSettings.dmVelorSettings = &settingsValues;
        // Apart from the folder path, these are addresses and not copies. A later change to
        // `login`, `globalSettings` or `environment` therefore reaches a form through the same
        // context.
        context.connection = m_manager.get();
        context.login = &login;
        context.globalSettings = &globalSettings;
        context.environment = &environment;
        context.documentsFolder = folder.path();
    }

    void TearDown() override { disconnectClient(); }

    /// True once the monitoring tables show a statement of another attachment running.
    static bool foreignStatementRuns()
    {
        // A new transaction per call is essential: Firebird fixes the contents of its monitoring
        // tables at their first use in a transaction, so polling inside one transaction would keep
        // returning the same answer.
        FbTransaction transaction(database(), {.readOnly = true});
        // The test's own attachment is left out because this very query is a running statement
        // there and would make the count at least 1.
        FbStatement statement(database(), transaction,
                              "select count(*) from MON$STATEMENTS where MON$ATTACHMENT_ID <> CURRENT_CONNECTION "
                              "and MON$STATE = 1");
        statement.execute(transaction);
        return statement.next() && statement.value(0).toLongLong() > 0;
    }

    // Adds a bare PROFILE row without addresses or communications; tests that need those insert
    // them or call AddDefaultAddress. The number is chosen by the test and must be free.
    static void seedProfile(qint64 profileNo, const char *type, const char *name)
    {
        run(QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) "
                           "values (%1, '%2', '%3', 1)")
                .arg(profileNo)
                .arg(QLatin1String(type), QLatin1String(name)));
    }

    // Reads the table and not the form's dataset, which is how a test tells a stored value from
    // one that is still only an edit in the form.
    static QString stored(qint64 profileNo, const char *column)
    {
        return value(QStringLiteral("select %1 from PROFILE where PROFILENO = %2").arg(QLatin1String(column)).arg(profileNo))
            .toString();
    }

    // Serves as the documents folder and, in the table of export cases, as the export folder too.
    // QTemporaryDir removes it with its contents at the end of the test.
    QTemporaryDir folder;
    ProfileFormSettings settingsValues;
    TKSGlobalSettings globalSettings;
    TLoginSecurity login;
    TKSEnvironment environment;
    ProfileFormContext context;
};

TEST_F(ProfileFormBase, a_failing_check_writes_nothing_and_a_passing_save_runs_every_step_in_order)
{
    // One row serves the three rounds. The round with no failing check must come last, since it
    // renames the row and the refused rounds expect to find OLD/NAME.
    seedProfile(500, "I", "OLD/NAME");
    for (const QString &failing : {QString("CheckTravelerWindows"), QString("CheckInterfaceID"), QString()}) {
        SCOPED_TRACE(failing.toStdString());
        HostProfileForm form(context);
        form.SetProfileType("I");
        form.PrepareProfileDataSet(500);
        form.SetRecordChanged(true);
        form.failingCheck = failing;
        // Drops whatever was recorded while the form was prepared, leaving just the steps of
        // SaveProfile.
        form.steps.clear();
        const bool saved = form.SaveProfile();
        EXPECT_EQ(saved, failing.isEmpty());
        // A refused save must leave the form marked as changed, or the user's edits could be lost
        // on closing without a question.
        EXPECT_EQ(form.RecordChanged(), !saved);
        // The first failing check ends the run. For CheckTravelerWindows indexOf gives 0 and one
        // name is expected; for CheckInterfaceID it gives 10 and all eleven are, yet no write step
        // follows.
        const QStringList checks = failing.isEmpty() ? AllChecks : AllChecks.mid(0, AllChecks.indexOf(failing) + 1);
        EXPECT_EQ(form.steps, saved ? checks + AllWrites : checks);
        EXPECT_EQ(stored(500, "NAME"), saved ? "SAVED/NAME" : "OLD/NAME");
    }
}

TEST_F(ProfileFormBase, a_service_provider_gets_its_tab_rights_and_is_stored_as_a_vendor)
{
    const ProfileTabTypes providerTabs{ProfileTabType::ptGeneral, ProfileTabType::ptProviders};
    login.SetProfTabs(TLoginSecurity::ProfileKind::ServiceProvider, providerTabs);
    // NewProfile hands over a form that the caller must delete, hence the unique_ptr. The type
    // letter "S" selects the ServiceProvider rights set above.
    std::unique_ptr<HostProfileForm> form(TfmBaseProfile::NewProfile<HostProfileForm>(context, "S"));
    EXPECT_EQ(form->ProfileTabs(), providerTabs);
    EXPECT_EQ(form->steps, (QStringList{"PrepareNewProfile", "SetDefaultPrimaryAgent"}));
    // The number -1 stands for a profile that has no row yet.
    form->PrepareProfileDataSet(-1);
    EXPECT_TRUE(form->IsNewRecord());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("New Profile"));
    form->AddDefaultAddress();
    ASSERT_TRUE(form->SaveProfile());
    // Read after the save, since the form was prepared with -1 and the number of the stored row is
    // known from the form alone.
    const qint64 profileNo = form->RecordNo();
    EXPECT_EQ(stored(profileNo, "PROFILETYPE_LINKCODE"), "V");
    // The default address is linked to address types 1, 2 and 3. The sorted inner select feeds
    // list() in order, so the result can be compared with one fixed text.
    EXPECT_EQ(value(QStringLiteral("select list(ADDRTYPE_LINKNO, ',') from (select ADDRTYPE_LINKNO from ADDRINSTANCE "
                                   "where PROFILE_LINKNO = %1 order by ADDRTYPE_LINKNO)")
                        .arg(profileNo))
                  .toString(),
              "1,2,3");
    // Joins both flags into one value: "YY" needs both to be Y, and a null in either column would
    // make the whole result null.
    EXPECT_EQ(value(QStringLiteral("select PERMITMARKET || ISVALID from ADDRESS where PROFILE_LINKNO = %1").arg(profileNo))
                  .toString(),
              "YY");
    // A letter without a stored counterpart must end the save with an exception, so that it never
    // reaches PROFILETYPE_LINKCODE.
    form->SetProfileType("X");
    EXPECT_THROW(form->SaveProfile(), Exception) << "no type letter outside ICVSAO";
}

TEST_F(ProfileFormBase, another_sessions_update_ends_in_the_conflict_text_and_keeps_the_edits)
{
    seedProfile(501, "C", "ACME");
    HostProfileForm form(context);
    form.SetProfileType("C");
    form.PrepareProfileDataSet(501);
    form.SetRecordChanged(true);
    form.newName = "MINE";

    // This transaction holds its update of row 501 uncommitted while the form saves, so the save
    // runs into a row that another session has claimed.
    FbTransaction other(database());
    setAgency(other, 1);
    // Another session's save stamps the row as every save does; whether it commits before or while
    // this save claims the row, this save must meet it.
    execute(other, "update PROFILE set NAME = 'THEIRS', MODIFYDATETIME = current_timestamp where PROFILENO = 501");
    // Tells the committer thread that the save is over. Without it the thread would poll forever
    // if the save ended before its statement was seen waiting.
    std::promise<void> done;
    std::future<void> finished = done.get_future();
    std::thread committer([&] {
        // Commit once the save waits for the row, so that it meets a concurrent update.
        while (!foreignStatementRuns() && finished.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        }
        // Reached on both ways out of the loop, so the other session's change is committed whether
        // or not the save was seen waiting for it.
        other.commit();
    });
    QString failure;
    try {
        form.SaveProfile();
    } catch (const Exception &error) {
        failure = error.message();
    }
    // Must come before join(), because the thread may still be looping and this is what releases
    // it.
    done.set_value();
    committer.join();
    EXPECT_EQ(failure, "This profile has been modified by another user while you were making changes! You will need "
                       "to cancel your changes and reopen the profile.\nAfter re-opening the profile, the last user to "
                       "modify the profile can be found in the Profile Last Modified field.");
    // After the conflict the form still holds the user's edit and its changed mark, while the
    // table holds the other session's name. Nothing is merged or overwritten.
    EXPECT_TRUE(form.RecordChanged());
    EXPECT_EQ(form.dmProfile()->GetMainQueryDataset().fieldByName("NAME").asString(), "MINE");
    EXPECT_EQ(stored(501, "NAME"), "THEIRS");
}

TEST_F(ProfileFormBase, saving_the_default_agent_profile_reloads_the_logo_and_another_does_not)
{
    seedProfile(600, "A", "AGENT/ME");
    seedProfile(601, "A", "AGENT/OTHER");
    login.SetDefAgentProfile_LinkNo(600);
    const QString logo = folder.filePath("logo.png");
    // The uncommon size of 4 by 3 identifies the image: finding it in the login later shows that
    // this file was loaded.
    QImage(4, 3, QImage::Format_RGB32).save(logo);
    int reads = 0;
    // The writer is set for the whole class and captures locals by reference, so it has to be
    // replaced by an empty one before the test ends. It returns the path of the logo file, or an
    // empty path when there is none.
    TLoginSecurity::SetAgentLogoFileWriter([&](qint64 profileNo) {
        ++reads;
        return profileNo == 600 ? logo : QString();
    });
    // Profile 601 is an agent but not the default one, so its save must not call the writer; 600
    // must call it once. Together that makes one read.
    for (qint64 profileNo : {601, 600}) {
        HostProfileForm form(context);
        form.SetProfileType("A");
        form.PrepareProfileDataSet(profileNo);
        ASSERT_TRUE(form.SaveProfile());
    }
    TLoginSecurity::SetAgentLogoFileWriter({});
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(login.AgentLogo().size(), QSize(4, 3));
}

TEST_F(ProfileFormBase, the_automatic_export_runs_only_under_its_conditions)
{
    const QString warnFolder = "Auto XML Profile Export is enabled but the export directory doesn't exist.";
    const QString warnExporter = "Unable to create XML COM Object to export selected profile.";
    struct Case
    {
        const char *name;
        TCountryCodeType country;
        bool switchOn;
        bool changed;
        const char *type;
        // False passes a null exporter. In the rows where another condition already stops the
        // export this also proves that the exporter is not looked for, as the exporter warning
        // would otherwise appear.
        bool exporter;
        bool folderExists;
        bool exported;
        QString warning;
    };
    // The first two rows export. The next six break one condition each, by edition, switch,
    // changes or profile type, and must stay silent. The last two meet the conditions but lack the
    // exporter or the folder, and must show the matching text.
    const Case cases[] = {
        {"all conditions", TCountryCodeType::Ver_Australia, true, true, "I", true, true, true, {}},
        {"vendor", TCountryCodeType::Ver_Australia, true, true, "V", true, true, true, {}},
        {"another edition", TCountryCodeType::Ver_US, true, true, "I", false, true, false, {}},
        {"switch off", TCountryCodeType::Ver_Australia, false, true, "I", false, true, false, {}},
        {"nothing changed", TCountryCodeType::Ver_Australia, true, false, "C", false, true, false, {}},
        {"service provider", TCountryCodeType::Ver_Australia, true, true, "S", false, true, false, {}},
        {"agent", TCountryCodeType::Ver_Australia, true, true, "A", false, true, false, {}},
        {"other", TCountryCodeType::Ver_Australia, true, true, "O", false, true, false, {}},
        {"no exporter", TCountryCodeType::Ver_Australia, true, true, "C", false, true, false, warnExporter},
        {"no folder", TCountryCodeType::Ver_Australia, true, true, "C", true, false, false, warnFolder},
    };
    qint64 profileNo = 700;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A separate row per case, numbered from 701, keeps the save of one case from affecting
        // the next.
        seedProfile(++profileNo, c.type, "EXPORT/ME");
        settingsValues.values.dbCountryCode = c.country;
        environment.EnableXMLProfExp = c.switchOn;
        environment.XMLProfExpDir = c.folderExists ? folder.path() : folder.filePath("missing");
        RecordingExporter exporter;
        context.xmlExporter = c.exporter ? &exporter : nullptr;
        // Created anew in each round, so `shown` starts empty and a message can be put down to its
        // own case.
        MessagesSeen messages;
        HostProfileForm form(context);
        form.SetProfileType(c.type);
        form.PrepareProfileDataSet(profileNo);
        // An entry in WhatChanged is what makes a profile count as changed for the export; one
        // part is enough.
        if (c.changed)
            form.WhatChanged.insert(TfmBaseProfile::ProfilePart::Address);
        ASSERT_TRUE(form.SaveProfile());
        EXPECT_EQ(exporter.requests.size(), c.exported ? 1u : 0u);
        if (c.exported) {
            EXPECT_EQ(exporter.requests[0].profileNo, profileNo);
            // The request carries only the start of a file name, such as "prof701_" in the export
            // folder; the exporter adds the rest.
            EXPECT_EQ(exporter.requests[0].outputPrefix, folder.filePath(QStringLiteral("prof%1_").arg(profileNo)));
        }
        EXPECT_EQ(messages.shown, c.warning.isEmpty() ? QStringList() : QStringList{c.warning});
    }
}

/// The program's own exporter registered as the start-up registers it, and put back afterwards.
class RegisteredXmlExport
{
public:
    // The initializer reads the current exporter before the body replaces it. The order matters,
    // since afterwards the previous one could no longer be found.
    RegisteredXmlExport() : m_previous(ProfileXmlExporter::Instance()) { RegisterProfileXmlExport(); }
    ~RegisteredXmlExport() { ProfileXmlExporter::SetInstance(m_previous); }

private:
    ProfileXmlExporter *m_previous;
};

/// The text of each child element of `parent` as "name=text", in document order.
QStringList childTexts(const QDomElement &parent, const QStringList &names)
{
    // Entries follow the order of `names`, one for each name. A missing child yields its name with
    // nothing after the equals sign, because text() of a null element is empty, so a comparison
    // fails visibly.
    QStringList texts;
    for (const QString &name : names)
        texts << name + u'=' + parent.firstChildElement(name).text();
    return texts;
}

TEST_F(ProfileFormBase, a_saved_profile_is_exported_as_one_xml_file_in_the_export_folder)
{
    seedProfile(900, "C", "EXPORT/CO");
    run("update PROFILE set INTERFACEID = 'CO900' where PROFILENO = 900");
    run("insert into ADDRESS (ADDRESSNO, PROFILE_LINKNO, ADDRESS1, CITY, AGENCY_LINKNO) values (91, 900, '1 Quay St', "
        "'Sydney', 1)");
    run("insert into ADDRINSTANCE (PROFILE_LINKNO, ADDRTYPE_LINKNO, ADDRESS_LINKNO, AGENCY_LINKNO) values (900, 1, 91, 1)");
    run("insert into COMMUNICATION (COMMNO, PROFILE_LINKNO, COMMTYPE_LINKNO, COMMVALUE, ISPRIMARY, AGENCY_LINKNO) "
        "values (92, 900, 1, '02 9999 0000', 'Y', 1)");
    settingsValues.values.dbCountryCode = TCountryCodeType::Ver_Australia;
    environment.EnableXMLProfExp = true;
    // Kept apart from the documents folder because xmllog.txt is written there and would count as
    // a second file in the check below.
    QTemporaryDir exportFolder;
    environment.XMLProfExpDir = exportFolder.path();
    // With no exporter in the context the form turns to the registered one. For the same reason
    // RegisteredXmlExport puts back the earlier instance: the "no exporter" case depends on none
    // being registered.
    context.xmlExporter = nullptr;
    RegisteredXmlExport registered;
    MessagesSeen messages;
    HostProfileForm form(context);
    form.SetProfileType("C");
    form.PrepareProfileDataSet(900);
    form.WhatChanged.insert(TfmBaseProfile::ProfilePart::Profile);
    ASSERT_TRUE(form.SaveProfile());
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join('|').toStdString();

    // One whole file under the prefix, nothing staged left beside it.
    const QStringList files = QDir(exportFolder.path()).entryList(QDir::Files);
    // Stops the test here if the folder is empty, since the lines below read files[0].
    ASSERT_EQ(files.size(), 1) << files.join('|').toStdString();
    EXPECT_TRUE(files[0].startsWith("prof900_")) << files[0].toStdString();
    EXPECT_TRUE(files[0].endsWith(".xml")) << files[0].toStdString();
    QFile file(QDir(exportFolder.path()).filePath(files[0]));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QDomDocument document;
    ASSERT_TRUE(document.setContent(&file));
    const QDomElement root = document.documentElement();
    EXPECT_EQ(root.tagName(), "ProfileExport");
    EXPECT_EQ(root.attribute("Version"), "1");
    const QDomElement profile = root.firstChildElement("Profile");
    EXPECT_EQ(profile.attribute("ProfileNo"), "900");
    // The file holds the profile as saved (the host form writes its name on saving).
    EXPECT_EQ(childTexts(profile, {"Name", "InterfaceID"}), (QStringList{"Name=SAVED/NAME", "InterfaceID=CO900"}));
    // If the Addresses element were missing, the lookup on a null element would give an empty list
    // and the size check would end the test.
    const QDomNodeList addresses = profile.firstChildElement("Addresses").elementsByTagName("Address");
    ASSERT_EQ(addresses.size(), 1);
    EXPECT_EQ(childTexts(addresses.at(0).toElement(), {"Address1", "City"}),
              (QStringList{"Address1=1 Quay St", "City=Sydney"}));
    const QDomNodeList communications = profile.firstChildElement("Communications").elementsByTagName("Communication");
    ASSERT_EQ(communications.size(), 1);
    EXPECT_EQ(childTexts(communications.at(0).toElement(), {"CommValue", "IsPrimary"}),
              (QStringList{"CommValue=02 9999 0000", "IsPrimary=Y"}));
    // The log in the documents folder names the file written.
    QFile log(QDir(folder.path()).filePath("xmllog.txt"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // The search uses the bare file name, so it matches whether the log gives a full path or not.
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains(files[0]));
}

TEST_F(ProfileFormBase, an_export_file_that_cannot_be_written_says_so_and_leaves_nothing_behind)
{
    seedProfile(901, "I", "EXPORT/ME");
    // Called directly, without a form, to see the result code and the error text that a save would
    // not hand back.
    ProfileXmlFileExporter exporter;
    ProfileXmlExportRequest request;
    request.connection = m_manager.get();
    request.profileNo = 901;
    QTemporaryDir exportFolder;
    // A prefix whose folder is gone by the time the file is written.
    request.outputPrefix = QDir(exportFolder.path()).filePath("gone/prof901_");
    QString error;
    EXPECT_EQ(exporter.Export(request, error), 2);
    EXPECT_TRUE(error.startsWith("Unable to write XML to ")) << error.toStdString();
    // The filter lists folders as well as files, so the exporter may neither leave a partial file
    // nor create the missing "gone" folder.
    EXPECT_TRUE(QDir(exportFolder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());

    // The same request with a reachable folder succeeds, which shows that the folder alone caused
    // the 2 above.
    request.outputPrefix = QDir(exportFolder.path()).filePath("prof901_");
    error.clear();
    EXPECT_EQ(exporter.Export(request, error), 0);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
}

TEST_F(ProfileFormBase, a_list_in_the_profile_list_dialog_finds_the_profile_data_of_the_form_behind_it)
{
    seedProfile(800, "I", "LIST/ME");
    HostProfileForm form(context);
    form.SetProfileType("I");
    form.PrepareProfileDataSet(800);
    form.AddDefaultAddress();
    auto *tab = new TfrBaseRecord(&form); // the dialog is opened from a tab of the form
    // Declared after the form, so it is destroyed first. The other way round, the form would
    // delete its child tab and with it this dialog, which lives on the stack.
    TfrmProfileListView dialog(tab);
    auto *list = dialog.LoadFrame<AddressList>();
    EXPECT_EQ(dialog.ProfileData(), form.dmProfile());
    EXPECT_EQ(list->ProfileData(), form.dmProfile());
    // The one item is the address AddDefaultAddress put into the form's dataset, so the list reads
    // unsaved data.
    EXPECT_EQ(list->listview->ItemCount(), 1);
    EXPECT_TRUE(list->SyncCopyCanMakeChanges());

    // Without a parent there is no form to search, and the answer must be null.
    TfrmProfileListView alone;
    EXPECT_EQ(alone.ProfileData(), nullptr);
}

TEST(ProfileFormTexts, duplicate_interface_id_messages_by_type)
{
    LoadGlobalConsts();
    // The match is exact, punctuation included: the vendor text has its full stop inside the
    // closing quotes, the client text after them.
    const struct { const char *type; const char *expected; } cases[] = {
        {"I", "A client profile already exists that has Interface ID \"X1\"."},
        {"C", "A client profile already exists that has Interface ID \"X1\"."},
        {"V", "A Profile already exists of Type \"Vendor\" and Interface ID \"X1.\""},
    };
    for (const auto &c : cases) {
        QString msg;
        TfmBaseProfile::DuplicateInterfaceIDMessage(c.type, "X1", msg);
        EXPECT_EQ(msg, QString::fromLatin1(c.expected)) << c.type;
    }
    EXPECT_EQ(TfmBaseProfile::StoredProfileType("S"), "V");
    EXPECT_EQ(TfmBaseProfile::StoredProfileType("I"), "I");
}

TEST_F(ProfileFormBase, the_agent_logo_is_the_first_logo_attachment_of_the_default_agent_profile)
{
    seedProfile(900, "A", "AGENT/LOGO");
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImage(5, 2, QImage::Format_RGB32).save(&buffer, "PNG");
    // The letter has the lower number and is inserted first, so an implementation that took the
    // first attachment of whatever type would fail here.
    const struct { qint64 attachNo; int type; const char *file; QByteArray data; } attachments[] = {
        {90, 1, "letter.txt", QByteArray("not a logo")},
        {91, 2, "logo.png", png},
    };
    for (const auto &a : attachments) {
        // The image goes in as a Firebird hex literal, two digits per byte. The bytes are stored
        // as they are, in keeping with ISCOMPRESSED 'N'.
        run(QStringLiteral("insert into ATTACHMENT (ATTACHNO, ATTACHTYPE, FILENAME, DATA, ISCOMPRESSED, AGENCY_LINKNO) "
                           "values (%1, %2, '%3', x'%4', 'N', 1)")
                .arg(a.attachNo)
                .arg(a.type)
                .arg(QLatin1String(a.file), QString::fromLatin1(a.data.toHex())));
        run(QStringLiteral("insert into ATTACHMENTPROFILE (ATTACHMENT_LINKNO, PROFILE_LINKNO, AGENCY_LINKNO) "
                           "values (%1, 900, 1)")
                .arg(a.attachNo));
    }
    // Has to be installed before RefreshAgentLogo, which gets the logo file through this writer.
    InstallAgentLogoFileWriter(m_manager.get(), folder.path());
    login.SetDefAgentProfile_LinkNo(900);
    login.RefreshAgentLogo();
    EXPECT_EQ(login.AgentLogo().size(), QSize(5, 2));
    // The number 0 means no default agent profile; refreshing must then clear the logo loaded
    // before.
    login.SetDefAgentProfile_LinkNo(0);
    login.RefreshAgentLogo();
    EXPECT_TRUE(login.AgentLogo().isNull());
    // The installed writer was given this fixture's connection, so it must not stay behind for
    // later tests.
    TLoginSecurity::SetAgentLogoFileWriter({});
}

TEST(ProfileTabs, tab_frames_are_made_from_what_their_feature_registered)
{
    // The registry is one shared instance. The test needs ptQuickView to be unregistered at the
    // start and does not take its own entry back.
    ProfileTabRegistry &registry = ProfileTabRegistry::instance();
    QWidget host;
    EXPECT_EQ(registry.Make(ProfileTabType::ptQuickView, &host), nullptr);
    registry.Register(ProfileTabType::ptQuickView, [](QWidget *parent) {
        auto *frame = new TfrBaseRecord(parent);
        frame->setObjectName("frQuickView");
        return frame;
    });
    EXPECT_TRUE(registry.Has(ProfileTabType::ptQuickView));
    // The registered function runs now, with `host` as parent, so the frame is deleted together
    // with `host`.
    TfrBaseRecord *frame = registry.Make(ProfileTabType::ptQuickView, &host);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->parentWidget(), &host);
    EXPECT_EQ(frame->objectName(), "frQuickView");
}
