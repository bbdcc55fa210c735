/*
 * Opens the card tab of a seeded profile and checks its filters, cell texts, columns, button
 * states, delete questions and card dialog hook. CardsTab writes the same cards for profile 700
 * before each test; a test then opens the tab, puts it on a card by number and reads back what the
 * list, the form or the database shows. A deletion reaches the CC table when the form saves, so
 * the database is read after SaveProfile. The last test needs no fixture: it asks the registry for
 * the frames that RegisterProfileTabs has put there.
 */
#include "features/profiles/ui/tfrprofcardsdsp.h"

#include "features/profiles/ui/profiletabsregistration.h"
#include "profiletabfixture.h"

#include "ui/cdslistview.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QPushButton>

#include <gtest/gtest.h>

class CardsTab : public ProfileTabsFixture
{
protected:
    void SetUp() override
    {
        ProfileTabsFixture::SetUp();
        startTabs({"CC", "PROFILEPASSENGER", "PASSENGER", "PROFILE"});
        seedProfile(700, "I");
        seedProfile(701, "C", "ACME");
        run("insert into PASSENGER (PASSENGERNO, NAME, AGENCY_LINKNO) values (95001, 'SMITH/JANE', 1)");
        // The traveler is linked to both profiles, which makes it a shared one; the longer delete
        // question depends on this second link.
        for (const char *profile : {"700", "701"})
            run(QStringLiteral("insert into PROFILEPASSENGER (PROFILE_LINKNO, PASSENGER_LINKNO, AGENCY_LINKNO) values (%1, "
                               "95001, 1)")
                    .arg(QLatin1String(profile)));
        // The traveler's card belongs to the traveler only; the profile loads it with its travelers.
        const char *cards[] = {"(96001, 700, null, 0, '************1111', 1)", "(96002, 700, null, 5, 'C5', 2)",
                               "(96003, 700, null, 4, 'O4', 0)",                 "(96004, 700, null, 6, 'SIX', 0)",
                               "(96005, null, 95001, 1, 'FF1', 0)",              "(96006, 700, null, 7, 'D7', null)"};
        // Each tuple lacks its last column, and the replace turns the closing bracket into ", 1)":
        // "(96002, 700, null, 5, 'C5', 2)" ends as "..., 'C5', 2, 1)". A value with a bracket of
        // its own would be torn apart by this.
        for (const char *card : cards)
            run(QStringLiteral("insert into CC (CCNO, PROFILE_LINKNO, PASSENGER_LINKNO, CARDTYPE_LINKNO, CCNUMBER, "
                               "MERGETOPNR, AGENCY_LINKNO) values ")
                + QString::fromLatin1(card).replace(u')', QStringLiteral(", 1)")));
    }

    // Finds the column by its field name and lets the tab fill in the text for the current record,
    // so select has to come first. A field that no column shows gives an empty string, the same as
    // a blank cell.
    static QString text(TfrProfCardsDSP *tab, const char *field)
    {
        QString shown;
        const TCDSListColumns &columns = tab->listview->QueryColFields();
        for (int i = 0; i < columns.Count(); ++i)
            if (columns.Items(i).FieldName().toUpper() == QLatin1String(field))
                tab->GetFieldText(i, shown);
        return shown;
    }

    static QStringList captions(TfrProfCardsDSP *tab)
    {
        QStringList shown;
        for (int i = 0; i < tab->listview->VisibleColumnCount(); ++i)
            shown << tab->listview->VisibleColumnCaption(i);
        return shown;
    }

    // Drops the old selection, moves the data set and then carries the position over to the list.
    // False means the card was not found; callers assert on it, since going on would judge another
    // record.
    bool select(TfrProfCardsDSP *tab, qint64 ccNo)
    {
        tab->ClearSelection();
        if (!tab->GetDataSet()->locate("CCNO", {QVariant(ccNo)}))
            return false;
        tab->SetFocusToCurrentRecord();
        return true;
    }

    // Supplies the answer to the tab's questions and keeps their texts in the order they were
    // asked.
    TabMessages messages;
};

TEST_F(CardsTab, the_filter_lists_each_type_and_never_type_six)
{
    auto *tab = openTab<TfrProfCardsDSP>(form, 700, "I");
    // Six cards are seeded, but "All Cards" counts 5, because 96004 has type 6. A card of -1 skips
    // the look at the first row, where the choice shows several cards or none.
    const struct { const char *choice; int count; qint64 card; } cases[] = {
        {"All Cards", 5, -1},        {"Credit Card", 1, 96001},   {"Frequent Flyer", 1, 96005}, {"Hotel Program", 0, -1},
        {"Car Program", 0, -1},     {"Cruise Program", 1, 96002}, {"Other", 1, 96003},          {"Discount Card", 1, 96006}};
    // The choice is a button position and not a card type: position 5 shows the card of type 5,
    // but position 6 shows the one of type 4 and position 1 the one of type 0.
    for (int choice = 0; choice < 8; ++choice) {
        SCOPED_TRACE(cases[choice].choice);
        QAbstractButton *button = tab->rgFilters->button(choice);
        EXPECT_EQ(button->text(), cases[choice].choice);
        button->click();
        EXPECT_EQ(tab->listview->ItemCount(), cases[choice].count);
        if (cases[choice].card >= 0) {
            // The cursor may stand anywhere after a filter change, so it is moved to the one row
            // left before the number is compared.
            tab->GetDataSet()->first();
            EXPECT_EQ(tab->GetDataSet()->fieldByName("CCNO").asLargeInt(), cases[choice].card);
        }
    }
}

TEST_F(CardsTab, texts_of_type_number_and_merge_rule)
{
    auto *tab = openTab<TfrProfCardsDSP>(form, 700, "I");
    // MERGETOPNR 1, 2 and 0 each have a text, while the null of 96006 must stay blank and not read
    // as 0.
    const struct { qint64 card; const char *type; const char *number; const char *merge; } cases[] = {
        {96001, "Credit Card", "************1111", "Always"}, {96002, "Cruise Program", "C5", "Optional"},
        {96003, "Other", "O4", "Use Global PNR Rule"},        {96006, "Discount Card", "D7", ""}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.card);
        ASSERT_TRUE(select(tab, c.card));
        EXPECT_EQ(CardTypeName(tab->GetDataSet()->fieldByName("CARDTYPE_LINKNO").asLargeInt()), c.type);
        EXPECT_EQ(text(tab, "CCNUMBER"), c.number);
        EXPECT_EQ(text(tab, "MERGETOPNR"), c.merge);
    }
    EXPECT_EQ(CardTypeName(6), "");
}

TEST_F(CardsTab, the_security_code_column_follows_the_setting_whatever_the_saved_layout)
{
    // The third pass matters most: the column has to come back after a frame that was closed
    // without it.
    for (const bool enabled : {true, false, true}) {
        SCOPED_TRACE(enabled);
        settingsValues.values.enableCCSecurityCode = enabled;
        auto *tab = openTab<TfrProfCardsDSP>(form, 700, "I");
        EXPECT_EQ(captions(tab).contains("Security Code"), enabled);
        EXPECT_TRUE(captions(tab).contains("Traveler"));
        tab->DoOnDestroyFrame();
    }
    auto *tab = openTab<TfrProfCardsDSP>(form, 701, "C");
    EXPECT_TRUE(captions(tab).contains("Traveler"));
    form.reset();
    // The profile is turned from corporate into vendor while no form is open, and the caption
    // changes from Traveler to Contact with it.
    run("update PROFILE set PROFILETYPE_LINKCODE = 'V' where PROFILENO = 701");
    tab = openTab<TfrProfCardsDSP>(form, 701, "V");
    EXPECT_TRUE(captions(tab).contains("Contact"));
}

TEST_F(CardsTab, a_travelers_card_goes_to_the_travelers_tab_and_only_while_it_is_visible)
{
    auto *tab = openTab<TfrProfCardsDSP>(form, 700, "I");
    form->SetTabVisible(ProfileTabType::ptTravelers, false);
    ASSERT_TRUE(select(tab, 96005));
    EXPECT_FALSE(tab->btnModify->isEnabled());
    EXPECT_FALSE(tab->btnDelete->isEnabled());
    form->SetTabVisible(ProfileTabType::ptTravelers, true);
    // The card is selected again after the tab's visibility changes, so that the buttons are
    // judged on a fresh selection.
    ASSERT_TRUE(select(tab, 96005));
    ASSERT_TRUE(tab->btnModify->isEnabled());
    tab->btnModify->click();
    EXPECT_EQ(form->calls, QStringList{"GotoAndOpenPassengerCard 95001 96005"});
    ASSERT_TRUE(select(tab, 96001));
    EXPECT_FALSE(tab->btnModify->isEnabled()) << "no card dialog registered";
    EXPECT_FALSE(tab->btnAdd->isEnabled());
}

TEST_F(CardsTab, delete_asks_with_the_traveler_word_for_a_shared_traveler_and_a_saved_profile_loses_the_card)
{
    auto *tab = openTab<TfrProfCardsDSP>(form, 700, "I");
    // With No to both questions the cards stay, which is why 96001 can be selected again for the
    // real deletion below.
    messages.answer = QMessageBox::No;
    ASSERT_TRUE(select(tab, 96005));
    tab->btnDelete->click();
    ASSERT_TRUE(select(tab, 96001));
    tab->btnDelete->click();
    EXPECT_EQ(messages.shown,
              (QStringList{"This Traveler is associated with multiple profiles. Deleting this card will remove it from "
                           "those profiles also. Delete?",
                           "Delete Card?"}));
    messages.answer = QMessageBox::Yes;
    ASSERT_TRUE(select(tab, 96001));
    tab->btnDelete->click();
    ASSERT_TRUE(form->SaveProfile());
    EXPECT_EQ(value("select count(*) from CC where CCNO = 96001").toInt(), 0);
    // Five seeded rows carry profile 700, the hidden type 6 among them; one deletion leaves 4. The
    // traveler's card has no profile number and is counted on the next line.
    EXPECT_EQ(value("select count(*) from CC where PROFILE_LINKNO = 700").toInt(), 4);
    EXPECT_EQ(value("select count(*) from CC where CCNO = 96005").toInt(), 1);
}

TEST_F(CardsTab, a_registered_card_dialog_adds_and_opens_profile_cards)
{
    std::vector<ProfileCardRequest> requests;
    TfrProfCardsDSP::SetCardEditor([&](const ProfileCardRequest &request) {
        requests.push_back(request);
        return false;
    });
    // A shared_ptr runs its deleter even for a null pointer, so the editor is taken out on each
    // way out of the test, a failed ASSERT included. The editor is static and refers to the local
    // vector; declared after it, this guard runs before the vector goes.
    const std::shared_ptr<void> unregister(nullptr, [](void *) { TfrProfCardsDSP::SetCardEditor({}); });
    auto *tab = openTab<TfrProfCardsDSP>(form, 700, "I");
    ASSERT_TRUE(tab->btnAdd->isEnabled());
    tab->btnAdd->click();
    // Switched on after the add, so the second request is the one that has to carry the flag.
    tab->SetReadOnlyMode(true);
    tab->GoToAndModifyCard(96002);
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_TRUE(requests[0].isNew);
    EXPECT_EQ(requests[0].profileNo, 700);
    EXPECT_FALSE(requests[1].isNew);
    EXPECT_EQ(requests[1].ccNo, 96002);
    EXPECT_TRUE(requests[1].readOnly);
}

TEST(ProfileTabRegistration, the_tabs_of_this_library_are_registered_by_type)
{
    RegisterProfileTabs();
    QWidget parent;
    const struct { ProfileTabType tab; const char *name; } cases[] = {
        {ProfileTabType::ptGroups, "frProfGroupsDSP"},   {ProfileTabType::ptProviders, "frProfProvidersDSP"},
        {ProfileTabType::ptMoreFields, "frProfMoreFieldsDSP"}, {ProfileTabType::ptPNR, "frProfPnrsDSP"},
        {ProfileTabType::ptResCards, "frProfResCardsDSP"}, {ProfileTabType::ptCards, "frProfCardsDSP"},
        {ProfileTabType::ptAttachments, "frProfAttachmentsDSP"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TfrBaseRecord *frame = ProfileTabRegistry::instance().Make(c.tab, &parent);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->objectName(), c.name);
    }
}
