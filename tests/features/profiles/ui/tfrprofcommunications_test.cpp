/*
 * Opens the communications tab of a seeded profile and checks its filters, type texts, row order,
 * delete questions and the checks for primary entries. The rows mix the profile's own entries with
 * those of its travelers, and much of what is tested is how the tab treats the two differently. A
 * test opens the tab, selects an entry by number, calls the tab's method or clicks a button, and
 * then reads the rows, the recorded messages or the calls the form noted. The rules object comes
 * from the fixture's cache and outlives a single tab, whereas edits to the rows are gone once the
 * tab is opened anew.
 */
#include "features/profiles/ui/tfrprofcommunications.h"

#include "profiletabfixture.h"

#include "features/reference/client/manditoryfields.h"
#include "features/reference/client/tdmprofilemandatoryclient.h"
#include "ui/cdslistview.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QClipboard>
#include <QGuiApplication>
#include <QToolButton>

#include <gtest/gtest.h>

/**
 * Profile 700 (leisure): its own phone, e-mail, web site, Twitter id and FAX
 * in that order, then the entries of Jane (its primary traveler) and of Tom,
 * who also travels with profile 701.
 */
class CommunicationsTab : public ProfileTabsFixture
{
protected:
    void SetUp() override
    {
        ProfileTabsFixture::SetUp();
        startTabs({"COMMUNICATION", "PROFILEPASSENGER", "PASSENGER", "PROFILE"});
        seedProfile(700, "I");
        seedProfile(701, "C", "ACME");
        run("insert into PASSENGER (PASSENGERNO, NAME, AGENCY_LINKNO) values (95001, 'SMITH/JANE', 1)");
        run("insert into PASSENGER (PASSENGERNO, NAME, AGENCY_LINKNO) values (95002, 'SMITH/TOM', 1)");
        // The second traveler is in both profiles but is the primary one of 701 alone; the shared
        // delete question and the primary checks both rest on these three rows.
        const char *const links[] = {"(700, 95001, 'Y', 1)", "(700, 95002, 'N', 2)", "(701, 95002, 'Y', 1)"};
        for (const char *link : links)
            run(QStringLiteral("insert into PROFILEPASSENGER (PROFILE_LINKNO, PASSENGER_LINKNO, ISPRIMARY, SORTNO, "
                               "AGENCY_LINKNO) values ")
                + QString::fromLatin1(link).replace(u')', QStringLiteral(", 1)")));
        const char *const comms[] = {
            "(97001, 700, null, 2, null, 'Y', '+1 (416) 555-0001', 'Home', 1",
            "(97002, 700, null, 3, null, 'Y', 'john@example.com', 'Work', 2",
            "(97003, 700, null, 4, null, 'N', 'www.example.com', '', 3",
            "(97007, 700, null, 5, 2, 'N', 'johnsmith', '', 4",
            "(97008, 700, null, 1, null, 'N', '+1 (416) 555-0009', '', 5",
            "(97004, null, 95001, 2, null, 'Y', '+1 (416) 555-0002', 'Cell', 6",
            "(97005, null, 95001, 3, null, 'Y', 'jane@example.com', 'Home', 7",
            "(97006, null, 95002, 3, null, 'N', 'tom@example.com', 'Home', 8",
        };
        // The tuples are left open at the end and closed here. The replace used for the links
        // above would not do, because the phone numbers contain brackets themselves.
        for (const char *comm : comms)
            run(QStringLiteral("insert into COMMUNICATION (COMMNO, PROFILE_LINKNO, PASSENGER_LINKNO, COMMTYPE_LINKNO, "
                               "SOCMEDSUBTYPE_LINKNO, ISPRIMARY, COMMVALUE, DESCRIPTION, SORTNO, AGENCY_LINKNO) values ")
                + QString::fromLatin1(comm) + QStringLiteral(", 1)"));
    }

    // The old form is dropped first, so pointers from an earlier open must not be used afterwards.
    // The rules are handed to each new tab, because a fresh frame does not have them yet.
    TfrProfCommunications *open(qint64 profileNo = 700, const char *type = "I")
    {
        form.reset();
        auto *tab = openTab<TfrProfCommunications>(form, profileNo, QString::fromLatin1(type));
        tab->SetMandatoryRules(&rules());
        return tab;
    }

    // The same object is returned for each open, so flags set for one case are still there in the
    // next until they are cleared.
    TdmProfileMandatoryClient &rules() { return m_cache->dmProfMandatory(); }

    // Moves the data set to the entry and then the list to the data set. It returns false when the
    // entry is not found, and the tests assert on that before they look at buttons.
    static bool select(TfrProfCommunications *tab, qint64 commNo)
    {
        tab->ClearSelection();
        if (!tab->GetDataSet()->locate("COMMNO", {QVariant(commNo)}))
            return false;
        tab->SetFocusToCurrentRecord();
        return true;
    }

    // Reads each row by its index instead of stepping through the data set, so the current record
    // stays where the test has put it.
    static QList<qint64> order(TfrProfCommunications *tab)
    {
        QList<qint64> numbers;
        DataSet &rows = *tab->GetDataSet();
        for (int row = 0; row < rows.recordCount(); ++row)
            numbers << rows.valueAt(row, rows.fieldByName("COMMNO")).toLongLong();
        return numbers;
    }

    // Gives the text shown for the current record in the column of that field, or an empty string
    // when no column has it.
    static QString text(TfrProfCommunications *tab, const char *field)
    {
        QString shown;
        const TCDSListColumns &columns = tab->listview->QueryColFields();
        for (int i = 0; i < columns.Count(); ++i)
            if (columns.Items(i).FieldName().toUpper() == QLatin1String(field))
                tab->GetFieldText(i, shown);
        return shown;
    }

    // Answers the tab's questions with the button set in answer and records what was asked.
    TabMessages messages;
};

TEST_F(CommunicationsTab, each_filter_shows_its_type)
{
    auto *tab = open();
    // The eight seeded entries split into 2 + 1 + 3 + 1 + 1, travelers' entries included: the two
    // phones are 97001 of the profile and 97004 of its primary traveler.
    const struct { const char *choice; int count; } cases[] = {{"All Communications", 8}, {"Phone", 2}, {"FAX", 1},
                                                               {"E-mail", 3},             {"Web Site", 1}, {"Social Media", 1}};
    for (int choice = 0; choice < 6; ++choice) {
        SCOPED_TRACE(cases[choice].choice);
        QAbstractButton *button = tab->rgFilters->button(choice);
        EXPECT_EQ(button->text(), cases[choice].choice);
        button->click();
        EXPECT_EQ(tab->listview->ItemCount(), cases[choice].count);
    }
}

TEST_F(CommunicationsTab, type_texts_and_the_copy_item)
{
    auto *tab = open();
    const struct { qint64 comm; const char *type; } cases[] = {
        {97001, "Phone"}, {97008, "FAX"}, {97002, "E-mail"}, {97003, "Web Site"}, {97007, "Twitter"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.comm);
        ASSERT_TRUE(select(tab, c.comm));
        EXPECT_EQ(text(tab, "COMMTYPE_LINKNO"), c.type);
        tab->pmListViewPopup();
        EXPECT_TRUE(tab->miCopyCommValue->isVisible());
        EXPECT_EQ(tab->miCopyCommValue->text(), QStringLiteral("Copy %1").arg(QLatin1String(c.type)));
    }
    // The loop leaves 97007 selected, so its value is what must arrive on the clipboard.
    tab->miCopyCommValueClick();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "johnsmith");
    EXPECT_EQ(CommTypeText(QVariant(), QVariant()), "");
    // For type 5 the second argument, the subtype, chooses the text; with both values null the
    // text is empty.
    EXPECT_EQ(CommTypeText(5, 4), "Google+");
    tab->ClearSelection();
    tab->pmListViewPopup();
    EXPECT_FALSE(tab->miCopyCommValue->isVisible());
}

TEST_F(CommunicationsTab, the_last_column_names_the_traveler_or_the_contact)
{
    for (const auto &[type, caption] : {std::pair{"C", "Primary Traveler"}, std::pair{"V", "Primary Contact"}}) {
        SCOPED_TRACE(type);
        // The stored type is changed before the tab is opened, so that the row and the type passed
        // to open agree.
        run(QStringLiteral("update PROFILE set PROFILETYPE_LINKCODE = '%1' where PROFILENO = 701").arg(QLatin1String(type)));
        auto *tab = open(701, type);
        EXPECT_EQ(tab->listview->VisibleColumnCaption(tab->listview->VisibleColumnCount() - 1), caption);
    }
}

TEST_F(CommunicationsTab, the_arrows_move_a_profile_entry_only_past_another)
{
    auto *tab = open();
    // The profile's own five entries come first and the travelers' three after them. The moves
    // below are judged against this order.
    const QList<qint64> loaded{97001, 97002, 97003, 97007, 97008, 97004, 97005, 97006};
    ASSERT_EQ(order(tab), loaded);

    ASSERT_TRUE(select(tab, 97001));
    EXPECT_FALSE(tab->btnUp->isEnabled());
    EXPECT_TRUE(tab->btnDown->isEnabled());
    tab->MoveRecordDown();
    EXPECT_EQ(order(tab).mid(0, 2), (QList<qint64>{97002, 97001}));
    EXPECT_TRUE(form->WhatChanged.contains(TfmBaseProfile::ProfilePart::Communication));
    // One move has been made so far, and it must have refreshed the preview once.
    EXPECT_EQ(form->calls.count("LoadPreviewCommun"), 1);

    // 97008 is the last of the profile's own entries and the next row belongs to a traveler, so
    // moving it down must change nothing.
    ASSERT_TRUE(select(tab, 97008));
    tab->MoveRecordDown();
    ASSERT_TRUE(select(tab, 97004));
    EXPECT_FALSE(tab->btnUp->isEnabled());
    EXPECT_FALSE(tab->btnDown->isEnabled());
    // The button is disabled, but the method is called all the same: it has to refuse the move by
    // itself. Rows 4 to 7 must still be 97008, 97004, 97005 and 97006.
    tab->MoveRecordUp();
    EXPECT_EQ(order(tab).mid(4), loaded.mid(4));
}

TEST_F(CommunicationsTab, deleting_asks_and_names_a_shared_traveler)
{
    const QString shared = "This traveler is associated with multiple profiles.  Deleting this communication will "
                           "remove entry from those profiles also.\r\n\r\nDelete?";
    // The cases share one tab and run in this order: 97003 has to survive the No before the Yes
    // can delete it. 97005 belongs to a traveler of this profile alone and gets the short
    // question, 97006 to one who is also in 701.
    const struct { qint64 comm; QMessageBox::StandardButton answer; QString question; bool gone; } cases[] = {
        {97003, QMessageBox::No, "Delete?", false},
        {97003, QMessageBox::Yes, "Delete?", true},
        {97005, QMessageBox::Yes, "Delete?", true},
        {97006, QMessageBox::Yes, shared, true},
    };
    auto *tab = open();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.comm);
        messages.shown.clear();
        messages.answer = c.answer;
        ASSERT_TRUE(select(tab, c.comm));
        tab->DeleteRecord();
        EXPECT_EQ(messages.shown, QStringList{c.question});
        EXPECT_EQ(!order(tab).contains(c.comm), c.gone);
    }
    // The deletions above changed the data set; this call writes them to the table, which is
    // checked next. 97004 was never touched and shows that no other entry went with them.
    form->dmProfile()->ApplyProfileUpdates();
    EXPECT_EQ(value("select count(*) from COMMUNICATION where COMMNO in (97003, 97005, 97006)").toInt(), 0);
    EXPECT_EQ(value("select count(*) from COMMUNICATION where COMMNO = 97004").toInt(), 1);
}

TEST_F(CommunicationsTab, a_travelers_entry_is_not_modified_or_deleted_here_without_the_travelers_tab)
{
    auto *tab = open();
    form->SetTabVisible(ProfileTabType::ptTravelers, false);
    ASSERT_TRUE(select(tab, 97004));
    EXPECT_FALSE(tab->miModify->isEnabled());
    EXPECT_FALSE(tab->miDelete->isEnabled());
    form->SetTabVisible(ProfileTabType::ptTravelers, true);
    ASSERT_TRUE(select(tab, 97004));
    EXPECT_TRUE(tab->miDelete->isEnabled());
    EXPECT_FALSE(tab->miModify->isEnabled()) << "no traveler editor to open it in";
    ASSERT_TRUE(select(tab, 97001));
    EXPECT_TRUE(tab->miModify->isEnabled());

    QList<std::pair<qint64, qint64>> opened;
    TfrProfCommunications::SetTravelerCommOpener(
        [&opened](ProfileFormHost *, qint64 passNo, qint64 commNo) { opened << std::pair{passNo, commNo}; });
    ASSERT_TRUE(select(tab, 97004));
    // The opener receives the traveler and the entry, yet ModifyRecord returns false for an entry
    // that is opened elsewhere.
    EXPECT_FALSE(tab->ModifyRecord());
    TfrProfCommunications::SetTravelerCommOpener({});
    EXPECT_EQ(opened, (QList<std::pair<qint64, qint64>>{{95001, 97004}}));
}

TEST_F(CommunicationsTab, primary_checks_count_the_profile_and_its_primary_traveler)
{
    const QString mandatory = " field is mandatory and must be completed before saving this record.";
    const QString optional = " field is not completed. Save Profile anyway?";
    // One run of the check: rule is the flag for the field ("M" stops the save, "O" asks, empty
    // does nothing), and notPrimary lists the entries that lose their primary mark beforehand. An
    // empty message means that no box may appear.
    struct Case
    {
        const char *name;
        ProfField field;
        const char *rule;
        QList<qint64> notPrimary;
        QMessageBox::StandardButton answer;
        bool allowed;
        QString message;
    };
    // With 97001 unmarked the primary traveler's phone 97004 still meets the phone rule; with both
    // unmarked nothing does. The FAX and the web site are seeded as not primary, so their rules
    // fail without any change. 97006 belongs to the other traveler and cannot meet the e-mail
    // rule.
    const Case cases[] = {
        {"the profile's phone", ProfField::PrimPhoneNo, "M", {}, QMessageBox::Yes, true, {}},
        {"the primary traveler's phone", ProfField::PrimPhoneNo, "M", {97001}, QMessageBox::Yes, true, {}},
        {"no primary phone", ProfField::PrimPhoneNo, "M", {97001, 97004}, QMessageBox::Yes, false,
         "Primary Phone Number" + mandatory},
        {"no primary phone, saved anyway", ProfField::PrimPhoneNo, "O", {97001, 97004}, QMessageBox::Yes, true,
         "Primary Phone Number" + optional},
        {"no primary phone, not saved", ProfField::PrimPhoneNo, "O", {97001, 97004}, QMessageBox::No, false,
         "Primary Phone Number" + optional},
        {"an empty phone description", ProfField::PrimPhoneDesc, "M", {97001}, QMessageBox::Yes, true, {}},
        {"no primary FAX", ProfField::PrimFAXDesc, "M", {}, QMessageBox::Yes, false,
         "Primary FAX Description" + mandatory},
        {"no primary web site", ProfField::PrimWebAddr, "O", {}, QMessageBox::No, false,
         "Primary Web Site Address" + optional},
        {"a not primary traveler's e-mail", ProfField::PrimEmailAddr, "M", {97002, 97005}, QMessageBox::Yes, false,
         "Primary E-mail Address" + mandatory},
        {"no rule", ProfField::PrimEmailAddr, "", {97002, 97005}, QMessageBox::Yes, true, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Opening again loads the seeded rows, so the marks removed for one case do not reach the
        // next.
        auto *tab = open();
        TProfManditoryField &set = rules().GetProfMandatory(TProfType::ptIndividual);
        // The rules object is shared by the cases, so the six flags are emptied before the one
        // under test is set.
        for (ProfField field : {ProfField::PrimPhoneNo, ProfField::PrimPhoneDesc, ProfField::PrimFAXNo,
                                ProfField::PrimFAXDesc, ProfField::PrimEmailAddr, ProfField::PrimWebAddr})
            set.SetFlag(field, QString());
        set.SetFlag(c.field, QString::fromLatin1(c.rule));
        DataSet &rows = *tab->GetDataSet();
        for (qint64 comm : c.notPrimary) {
            ASSERT_TRUE(rows.locate("COMMNO", {QVariant(comm)}));
            rows.edit();
            rows.fieldByName("ISPRIMARY").setAsString("N");
            rows.post();
        }
        // The phone filter hides the FAX, e-mail and web entries while the check runs. The check
        // must find them anyway and then put back the filter, its two rows and the position on
        // 97001.
        tab->rgFilters->button(1)->click();
        ASSERT_TRUE(select(tab, 97001));
        messages.shown.clear();
        messages.answer = c.answer;
        EXPECT_EQ(tab->ProcessMandatoryFields(), c.allowed);
        EXPECT_EQ(messages.shown, c.message.isEmpty() ? QStringList() : QStringList{c.message});
        EXPECT_EQ(tab->listview->ItemCount(), 2);
        EXPECT_TRUE(rows.filtered());
        EXPECT_EQ(rows.fieldByName("COMMNO").asLargeInt(), 97001);
    }
}
