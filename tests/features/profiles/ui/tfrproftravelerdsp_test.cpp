/*
 * Tests the traveler tab of a profile: its wording by profile type, its cells, unlinking,
 * reordering and the JSON export. SetUp seeds three travelers under profile 800 that differ in how
 * they are linked, and the unlink cases depend on those differences. A test opens the tab, selects
 * a traveler by number and calls the tab's methods. Host form flags and the tab's Hooks stand in
 * for the rest of the application, while RecordingMessagePresenter collects the messages for
 * comparison. The last test goes through the real dialogs instead of the hooks.
 */
#include "features/profiles/ui/tfrproftravelerdsp.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/profiles/client/tdmlocalnewprofile.h"
#include "features/profiles/ui/tfmexportprofiledetails.h"
#include "profiletabhost.h"
#include "shell/modaldriver.h"
#include "ui/cdslistview.h"
#include "ui/recordingmessagepresenter.h"

#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>
#include <QJsonDocument>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The unlink cases turn on the difference between these two sets: traveler 81 is refused with the
// first and unlinked with the second.
const TSecAccessTypes ReadWrite = TSecAccessType::atRead | TSecAccessType::atWrite;
const TSecAccessTypes ReadWriteDelete = ReadWrite | TSecAccessType::atDelete;

} // namespace

class TravelerTab : public ProfileTabFixture
{
protected:
    void SetUp() override
    {
        ProfileTabFixture::SetUp();
        clear({"RESCARDPASSENGERS", "RESCARD", "COMMUNICATION", "PROFILEPASSENGER", "PASSENGER", "PROFILE"});
        // One profile for each type in the wording test; the travelers are all linked to 800.
        for (const auto &[number, type] : {std::pair{800, "I"}, {801, "C"}, {802, "V"}, {803, "A"}})
            seedProfile(number, type, "TRAVEL/PROFILE");
        seedProfile(809, "I", "OTHER/PROFILE");
        // 81 only here (primary, with a phone), 82 also under 809, 83 a res card passenger with a sync id.
        seedTraveler(81, "ALPHA/ANN", 1, "Y", nullptr);
        seedTraveler(82, "BETA/BOB", 2, "N", nullptr);
        seedTraveler(83, "GAMMA/GUS", 3, "N", "SP-83");
        // This second link is what makes 82 "linked elsewhere", so that it can be unlinked without
        // the delete right.
        run("insert into PROFILEPASSENGER (PROFILE_LINKNO, PASSENGER_LINKNO, SORTNO, ISPRIMARY, AGENCY_LINKNO) "
            "values (809, 82, 1, 'N', 1)");
        run("insert into COMMUNICATION (COMMNO, PASSENGER_LINKNO, ISPRIMARY, COMMTYPE_LINKNO, COMMVALUE, SORTNO, "
            "AGENCY_LINKNO) values (901, 81, 'Y', 2, '555-0101', 1, 1)");
        run("insert into RESCARD (RESCARDNO, TRIPTITLE, AGENCY_LINKNO) values (880, 'Trip', 1)");
        run("insert into RESCARDPASSENGERS (RESCARDPASSENGERNO, RESCARD_LINKNO, PASSENGER_LINKNO, AGENCY_LINKNO) "
            "values (881, 880, 83, 1)");
    }

    void TearDown() override
    {
        form.reset();
        ProfileTabFixture::TearDown();
    }

    // Inserts a passenger and links it to profile 800. A null syncId becomes an SQL null without
    // quotes. The name is placed between quotes as it stands, so it must not contain an
    // apostrophe.
    static void seedTraveler(qint64 number, const char *name, int sortNo, const char *primary, const char *syncId)
    {
        // Name and sync id go into one arg() call, which replaces both in a single pass; a percent
        // sign with a digit in the name would not be taken for a placeholder.
        run(QStringLiteral("insert into PASSENGER (PASSENGERNO, NAME, BIRTHMDYYEAR, BIRTHMDYMONTH, BIRTHMDYDAY, "
                           "SPUNIQUEID, AGENCY_LINKNO) values (%1, '%2', 1980, 7, 5, %3, 1)")
                .arg(number)
                .arg(QLatin1String(name), syncId ? QStringLiteral("'%1'").arg(QLatin1String(syncId)) : QStringLiteral("null")));
        run(QStringLiteral("insert into PROFILEPASSENGER (PROFILE_LINKNO, PASSENGER_LINKNO, SORTNO, ISPRIMARY, "
                           "AGENCY_LINKNO) values (800, %1, %2, '%3', 1)")
                .arg(number)
                .arg(sortNo)
                .arg(QLatin1String(primary)));
    }

    // Replaces the form, so the tab from an earlier call is no longer usable. The data is loaded
    // anew from the database each time.
    TfrProfTravelerDSP *openTab(const char *type = "I", qint64 profileNo = 800)
    {
        form = hostFor(type, profileNo);
        auto *frame = new TfrProfTravelerDSP(form.get());
        frame->DoOnCreateFrame(form.get());
        frame->LoadFrameFromData();
        return frame;
    }

    // Looks the row up by passenger number, so tests do not depend on the display order. If the
    // number is not in the list, the selection stays as it was.
    static void select(TfrProfTravelerDSP &tab, qint64 passengerNo)
    {
        DataSet &rows = *tab.GetDataSet();
        for (int row = 0; row < rows.recordCount(); ++row)
            if (rows.valueAt(row, rows.fieldByName("PASSENGERNO")).toLongLong() == passengerNo)
                tab.listview->SelectRow(row);
    }

    // Returns the text the tab shows for a field in the selected row. GetFieldText takes an index,
    // which is worked out here as the distance between the column's address and that of the first
    // column. The columns must therefore lie next to each other in memory, and the field must name
    // a defined column.
    static QString cell(TfrProfTravelerDSP &tab, const char *field)
    {
        QString text;
        const int index = int(&*tab.listview->DefinedColumns().ColumnByFieldName(QString::fromLatin1(field))
                              - &tab.listview->DefinedColumns().Items(0));
        tab.GetFieldText(index, text);
        return text;
    }

    std::unique_ptr<TabHostForm> form;
};

TEST_F(TravelerTab, words_position_column_and_reset_sorting_follow_the_profile_type)
{
    // Words and column caption do not split the same way: "C" shares its words with "I" but its
    // "Position" caption with "V" and "A". The reset button is shown for "C" and "V".
    const struct
    {
        const char *type;
        qint64 profile;
        const char *singular;
        const char *plural;
        const char *relationship;
        bool resetShown;
        const char *exportText;
    } cases[] = {
        {"I", 800, "Traveler", "Travelers", "Relationship", false, "Export Traveler"},
        {"C", 801, "Traveler", "Travelers", "Position", true, "Export Traveler"},
        {"V", 802, "Contact", "Contacts", "Position", true, "Export Contact"},
        {"A", 803, "Contact", "Contacts", "Position", false, "Export Contact"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.type);
        TfrProfTravelerDSP *tab = openTab(c.type, c.profile);
        EXPECT_EQ(tab->SingularWord(), c.singular);
        EXPECT_EQ(tab->PluralWord(), c.plural);
        // The column is found by its field name, which stays "Relationship" even where the caption
        // reads "Position".
        EXPECT_EQ(tab->listview->DefinedColumns().ColumnByFieldName("Relationship")->Caption, c.relationship);
        // isHidden() reads the widget's own flag, so the check holds even if the form is not on
        // screen; isVisible() would also depend on the parents.
        EXPECT_EQ(!tab->btnResetSort->isHidden(), c.resetShown);
        EXPECT_EQ(tab->ExportTraveler1->text(), c.exportText);
    }
}

TEST_F(TravelerTab, columns_show_age_birthday_primary_phone_and_hide_associate_columns)
{
    TfrProfTravelerDSP *tab = openTab();
    select(*tab, 81);
    EXPECT_EQ(cell(*tab, "COMMVALUE_PHONE"), "555-0101");
    // Only a phone was seeded for 81, so the e-mail cell must be empty and not repeat the phone.
    EXPECT_EQ(cell(*tab, "COMMVALUE_EMAIL"), "");
    // Tested only for having some text, since an age changes with the day the test runs.
    EXPECT_FALSE(cell(*tab, "BirthMDYYear").isEmpty());
    EXPECT_TRUE(cell(*tab, "BirthMDYMonth").contains("1980"));
    // seedTraveler writes no value for this column, so "U" is what an unset one shows.
    EXPECT_EQ(cell(*tab, "Smoking"), "U");
    const int associate = int(tab->listview->DefinedColumns().ColumnByFieldName("TravelerID")
                              - &tab->listview->DefinedColumns().Items(0));
    EXPECT_EQ(tab->listview->ExcludedColumns.count(associate), 1u) << "DisplayAssociateId is off";
    EXPECT_FALSE(tab->btnAdd->isEnabled()) << "no traveler editor yet";
    EXPECT_FALSE(tab->btnSearch->isEnabled());
}

// Each row gives the rights, the traveler and the sync state, and the exact questions expected in
// order. Take 83 with profiles synchronised: it is linked only here, is on a res card and has a
// sync id, so three questions follow one another. With 82 the single milder question is asked,
// even when synchronising.
TEST_F(TravelerTab, unlinking_asks_or_refuses_by_rights_links_res_cards_and_profile_sync)
{
    const QString onlyHere = "This Traveler is only linked to this Profile. Choosing to Unlink will delete the Traveler "
                             "from the system entirely.\r\n Do you want to continue?";
    const QString linked = "Unlink this Traveler? It will continue to exist in any other Profiles it is linked to.";
    const QString resCards = "This Traveler is linked to res cards.  Are you sure you want to delete this traveler?";
    const QString sync = "Your database is syncing with Teskar Profiles. Deleting Travelers/Contacts is not recommended. "
                         "Do you wish to delete anyway?";
    const QString refused = "Delete Not Allowed.  Reason:  Traveler is only linked to this profile.";
    const struct
    {
        const char *name;
        TSecAccessTypes rights;
        qint64 traveler;
        bool syncing;
        QStringList questions;
        QString error;
        bool unlinked;
    } cases[] = {
        {"delete right, only here", ReadWriteDelete, 81, false, {onlyHere}, {}, true},
        {"write right, linked elsewhere", ReadWrite, 82, false, {linked}, {}, true},
        {"write right, only here", ReadWrite, 81, false, {}, refused, false},
        {"res card passenger", ReadWriteDelete, 83, false, {onlyHere, resCards}, {}, true},
        {"res card passenger, profiles synchronised", ReadWriteDelete, 83, true, {onlyHere, resCards, sync}, {}, true},
        {"linked elsewhere, synchronised: no warning", ReadWriteDelete, 82, true, {linked}, {}, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        login.SetAccess(TLoginSecurity::AccessKind::IndProf, c.rights);
        // A fresh tab for each case also brings the travelers back. The first case unlinks 81 and
        // the third needs it again, which works because the unlink stays in the tab's data set and
        // is not saved to the database here.
        TfrProfTravelerDSP *tab = openTab();
        // Any text from this hook counts as synchronising, and an empty string as not.
        tab->Hooks.profileSyncPCCs = [&c] { return c.syncing ? QStringLiteral("\r\nABC1") : QString(); };
        select(*tab, c.traveler);
        EXPECT_EQ(tab->CanDelete(), c.error.isEmpty());
        // A new presenter per case starts with empty lists. No answer is set, so its default has
        // to let the unlink go ahead.
        RecordingMessagePresenter messages;
        const int before = tab->GetDataSet()->recordCount();
        EXPECT_EQ(tab->DoDeleteRecord(), c.unlinked);
        EXPECT_EQ(messages.questions, c.questions);
        EXPECT_EQ(messages.errors, c.error.isEmpty() ? QStringList() : QStringList{c.error});
        EXPECT_EQ(tab->GetDataSet()->recordCount(), before - (c.unlinked ? 1 : 0));
        // The primary traveler preview is reloaded after an unlink and left alone after a refusal.
        EXPECT_EQ(form->calls.contains("LoadPreviewPrimaryTraveler"), c.unlinked);
    }
}

// Two separate guards stop the unlink before a question is asked. An open form on the host gives
// an information message, and a traveler open from another profile gives an error. The first flag
// is cleared before the second guard is tried, otherwise the first message would come up again.
TEST_F(TravelerTab, an_open_traveler_editor_or_main_window_record_stops_the_unlink)
{
    login.SetAccess(TLoginSecurity::AccessKind::IndProf, ReadWriteDelete);
    TfrProfTravelerDSP *tab = openTab();
    select(*tab, 82);
    RecordingMessagePresenter messages;
    form->travelerFormsOpen = true;
    EXPECT_FALSE(tab->DoDeleteRecord());
    EXPECT_EQ(messages.informations, QStringList{"A traveler is already open. To delete another traveler, you must "
                                                 "close the record that is currently open."});
    form->travelerFormsOpen = false;
    tab->Hooks.haveTravelerOpen = [](qint64 passNo) { return passNo == 82; };
    EXPECT_FALSE(tab->DoDeleteRecord());
    EXPECT_EQ(messages.errors, QStringList{"This Traveler is already open from another profile. Please close it before "
                                           "unlink from this profile."});
    EXPECT_TRUE(messages.questions.isEmpty());
}

TEST_F(TravelerTab, moving_the_first_traveler_up_changes_nothing_and_down_swaps_sort_numbers)
{
    TfrProfTravelerDSP *tab = openTab();
    DataSet &rows = *tab->GetDataSet();
    // The data set's current record and the list's selection are both put on the first traveler
    // before moving.
    rows.first();
    select(*tab, rows.fieldByName("PASSENGERNO").asLargeInt());
    const qint64 first = rows.fieldByName("PASSENGERNO").asLargeInt();
    tab->MoveRecordUp();
    // A move that is not possible must not mark the profile as changed, nor reload the preview.
    EXPECT_FALSE(form->RecordChanged());
    EXPECT_FALSE(form->calls.contains("LoadPreviewCommun"));
    rows.first();
    EXPECT_EQ(rows.fieldByName("PASSENGERNO").asLargeInt(), first);

    // The argument false means down. The seeded sort numbers are 1, 2 and 3, so the first traveler
    // goes from 1 to 2.
    EXPECT_TRUE(tab->DoMoveRecord(false));
    EXPECT_EQ(rows.fieldByName("PASSENGERNO").asLargeInt(), first) << "stays on the moved traveler";
    EXPECT_EQ(rows.fieldByName("SORTNO").asInteger(), 2);
    EXPECT_TRUE(form->calls.contains("LoadPreviewCommun"));
}

TEST_F(TravelerTab, the_export_is_enabled_by_authorization_and_writes_the_travelers_json)
{
    const struct
    {
        int authorization;
        bool exportCommand;
        bool enabled;
    } cases[] = {{2, false, true}, {0, true, true}, {0, false, false}, {1, true, false}};
    // Authorization 2 enables the export even without the command, 0 leaves it to the command, and
    // 1 disables it even with the command.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.authorization);
        login.SetAuthorizationNo(c.authorization);
        TfrProfTravelerDSP *tab = openTab();
        tab->Hooks.exportCommandEnabled = [&c] { return c.exportCommand; };
        select(*tab, 81);
        // The hook is set after the tab has loaded, so the enabled state must be worked out again.
        tab->UpdateExportEnabled();
        EXPECT_EQ(tab->ExportTraveler1->isEnabled(), c.enabled);
    }

    login.SetAuthorizationNo(2);
    TfrProfTravelerDSP *tab = openTab();
    QTemporaryDir folder;
    const QString file = folder.filePath("traveler.json");
    bool noticeForTraveler = false;
    // This hook and the next replace the notice and the save dialog, so no modal handler is needed
    // here. The flag records that the notice was asked for a traveler.
    tab->Hooks.confirmExport = [&noticeForTraveler](bool traveler) {
        noticeForTraveler = traveler;
        return true;
    };
    tab->Hooks.chooseExportFile = [&file](const QString &) { return file; };
    select(*tab, 81);
    RecordingMessagePresenter messages;
    tab->ExportTravelerClick();
    EXPECT_TRUE(noticeForTraveler);
    EXPECT_EQ(messages.informations, QStringList{"Traveler data saved."});
    EXPECT_TRUE(messages.errors.isEmpty());

    // jq must be installed and on the path; if it cannot start, waitForFinished returns false and
    // the test stops there. It serves as a second parser, independent of Qt.
    QProcess jq;
    jq.start("jq", {"-c", ".", file});
    ASSERT_TRUE(jq.waitForFinished(30000));
    EXPECT_EQ(jq.exitCode(), 0) << "jq parses the file";
    const QJsonDocument expected =
        QJsonDocument::fromJson(CreateClientDM<TDMLocalNewProfile>(m_manager.get())->TravelerToJSON(800, 81).toUtf8());
    // Without this check, two documents that both failed to parse would compare as equal.
    // Comparing parsed documents also makes layout and key order irrelevant.
    EXPECT_FALSE(expected.isNull());
    EXPECT_EQ(QJsonDocument::fromJson(jq.readAllStandardOutput()), expected);
}

TEST_F(TravelerTab, a_name_typed_without_an_extension_in_the_save_dialog_is_written_as_json)
{
    login.SetAuthorizationNo(2);
    TfrProfTravelerDSP *tab = openTab();
    select(*tab, 81);
    QTemporaryDir folder;
    QString title;
    // Both handlers are registered before the click, in the order in which the dialogs appear: the
    // export notice first, then the file dialog.
    whenModal<TfmExportProfileDetails>([](TfmExportProfileDetails *notice) { notice->btnExport->click(); });
    whenModal<QFileDialog>([&](QFileDialog *save) {
        title = save->windowTitle();
        save->setDirectory(folder.path());
        // This is the object name of the name field in Qt's own file dialog; a native system
        // dialog would not offer such a child.
        auto *name = save->findChild<QLineEdit *>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        QTest::keyClicks(name, "alice");
        QTest::keyClick(name, Qt::Key_Return);
    });
    RecordingMessagePresenter messages;
    tab->ExportTravelerClick();
    EXPECT_EQ(title, "Export Traveler");
    EXPECT_EQ(messages.informations, QStringList{"Traveler data saved."}) << messages.errors.join('|').toStdString();
    // The pair of checks shows that the extension was added to the name before writing, with no
    // second file left under the bare name.
    EXPECT_TRUE(QFile::exists(folder.filePath("alice.json")));
    EXPECT_FALSE(QFile::exists(folder.filePath("alice")));
}
