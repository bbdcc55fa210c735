/*
 * Opens the communication entry dialog on a seeded profile, works its widgets as a user would and
 * checks the outcome at up to three levels: the dialog, the form's datasets and the COMMUNICATION
 * table. The dialog is modal, so a test hands over a function that runs once the dialog shows and
 * has to close it before the opening call returns. Edits stay in the datasets until
 * ApplyProfileUpdates writes them. The fixture sets the dialog's class-wide source of codes and
 * descriptions and removes it again after the test. Two tests at the top check the e-mail list
 * validation by itself.
 */
#include "features/profiles/ui/tfmcommunentry.h"

#include "profiletabfixture.h"

#include "features/profiles/client/parentrecordinfo.h"
#include "features/profiles/ui/tfrprofcommunications.h"
#include "ui/screenshot.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

TEST(IsValidEmailList, accepts_addresses_and_lists)
{
    // Addresses are separated by semicolons. Blanks around an address are ignored, and so are
    // empty entries, whether they come first, last or between two addresses.
    const char *const accepted[] = {
        "ann@example.com",
        "ann.lee@mail.example.co.uk",
        "ann@example.com;bob@example.org",
        "ann@example.com ; bob@example.org",
        "  ann@example.com  ",
        "ann@example.com;",
        ";ann@example.com",
        "ann@example.com;;bob@example.org",
        "a!#$%&'*+/=?^_`{|}~-b@example.com",
        "ann@my-host.example.com",
        "ANN99@EXAMPLE.COM",
    };
    for (const char *text : accepted) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(IsValidEmailList(QString::fromLatin1(text)));
    }
}

TEST(IsValidEmailList, rejects_malformed_text)
{
    // An entry fails as soon as one address in it is bad, and at least one address is required: "
    // ; ;" has only empty entries and is refused, although empty entries beside a good address are
    // accepted.
    const char *const rejected[] = {
        "",                              // empty
        " ; ;",                          // separators only
        "ann@example",                   // no dot after the at sign
        "ann.example.com",               // no at sign
        "ann@example.com.",              // ends with a dot
        "ann@example.com-",              // ends with a hyphen
        "ann..lee@example.com",          // two dots in a row
        ".ann@example.com",              // dot first
        "ann.@example.com",              // dot before the at sign
        "ann@.example.com",              // dot after the at sign
        "ann@-example.com",              // hyphen after the at sign
        "ann@example-.com",              // hyphen before a dot of the domain
        "ann lee@example.com",           // blank inside an address
        "ann@example.com bob@example.org", // blank instead of ";"
        "ann@lee@example.com",           // second at sign
        "ann@exa+mple.com",              // special character after the at sign
        "@example.com",                  // at sign first
        "ann@example.com;bob@example",   // one bad address spoils the list
        "ann(at)example.com",            // other characters
    };
    for (const char *text : rejected) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(IsValidEmailList(QString::fromLatin1(text)));
    }
}

/**
 * Profile 700 (leisure) with travelers Jane (primary, a primary phone and
 * e-mail) and Tom (an e-mail that is not primary); the profile has a primary
 * phone and e-mail of its own.
 */
class CommunEntry : public ProfileTabsFixture
{
protected:
    void SetUp() override
    {
        ProfileTabsFixture::SetUp();
        // The communication descriptions the cache offers (the dialog's own tests use sources of their own).
        run("delete from KSPLOOKUPITEM");
        // Deleted after the items, because KSPLOOKUPITEM rows point to their category.
        run("delete from KSPLOOKUPCAT");
        // MAXLEN 12 and ISFREEFLOW 'N' come back in the cache test as the maximum description
        // length and as free text being off.
        run("insert into KSPLOOKUPCAT (KSPLOOKUPCATNO, DESCRIPTION, MAXLEN, ISFREEFLOW, AGENCY_LINKNO) "
            "values (5, 'Phone', 12, 'N', 1)");
        // The closing bracket is replaced by the category and agency numbers, so "(9801,
        // 'Office')" becomes "(9801, 'Office', 5, 1)". An item text must not contain a closing
        // bracket itself, as each one would be replaced.
        for (const char *item : {"(9801, 'Office')", "(9802, 'Cell')"})
            run(QStringLiteral("insert into KSPLOOKUPITEM (KSPLOOKUPITEMNO, ITEMVALUE, KSPLOOKUPCAT_LINKNO, "
                               "AGENCY_LINKNO) values ")
                + QString::fromLatin1(item).replace(u')', QStringLiteral(", 5, 1)")));
        startTabs({"COMMUNICATION", "PROFILEPASSENGER", "PASSENGER", "PROFILE"});
        seedProfile(700, "I");
        run("insert into PASSENGER (PASSENGERNO, NAME, FIRSTNAME, LASTNAME, AGENCY_LINKNO) values "
            "(95001, 'SMITH/JANE', 'JANE', 'SMITH', 1)");
        run("insert into PASSENGER (PASSENGERNO, NAME, FIRSTNAME, LASTNAME, AGENCY_LINKNO) values "
            "(95002, 'SMITH/TOM', 'TOM', 'SMITH', 1)");
        run("insert into PROFILEPASSENGER (PROFILE_LINKNO, PASSENGER_LINKNO, ISPRIMARY, SORTNO, AGENCY_LINKNO) "
            "values (700, 95001, 'Y', 1, 1)");
        run("insert into PROFILEPASSENGER (PROFILE_LINKNO, PASSENGER_LINKNO, ISPRIMARY, SORTNO, AGENCY_LINKNO) "
            "values (700, 95002, 'N', 2, 1)");
        // A row names either the profile or a traveler as its owner, with null for the other. Type
        // 2 rows hold phones and type 3 rows e-mails. The texts lack the closing bracket on
        // purpose: the agency number and the bracket are added when the insert is built.
        const char *const comms[] = {
            "(97001, 700, null, 2, 'Y', '+1 (416) 555-0001', 'Home', 1",
            "(97002, 700, null, 3, 'Y', 'john@example.com', 'Work', 2",
            "(97004, null, 95001, 2, 'Y', '+1 (416) 555-0002', 'Cell', 3",
            "(97005, null, 95001, 3, 'Y', 'jane@example.com', 'Home', 4",
            "(97006, null, 95002, 3, 'N', 'tom@example.com', 'Home', 5",
        };
        for (const char *comm : comms)
            run(QStringLiteral("insert into COMMUNICATION (COMMNO, PROFILE_LINKNO, PASSENGER_LINKNO, COMMTYPE_LINKNO, "
                               "ISPRIMARY, COMMVALUE, DESCRIPTION, SORTNO, AGENCY_LINKNO) values ")
                + QString::fromLatin1(comm) + QStringLiteral(", 1)"));
        // The country and area codes are what the dialog fills in for a new phone, and the two
        // default descriptions are what it selects for a new phone or e-mail.
        CommunEntrySources sources;
        sources.countryCode = QStringLiteral("1");
        sources.areaCode = QStringLiteral("416");
        sources.phoneDesc = QStringLiteral("Home");
        sources.emailDesc = QStringLiteral("Work");
        sources.descriptions = {QStringLiteral("Home"), QStringLiteral("Work"), QStringLiteral("Cell")};
        // The provider belongs to the class and not to one dialog. The lambda holds its own copy
        // of `sources`, so it stays usable after SetUp returns.
        TfmCommunEntry::SetSourcesProvider([sources] { return sources; });
        tab = openTab<TfrProfCommunications>(form, 700, "I");
    }

    void TearDown() override
    {
        // Takes the provider away while the fixture still exists, since a test may have set one
        // that points to the fixture's settings.
        TfmCommunEntry::SetSourcesProvider({});
        ProfileTabsFixture::TearDown();
    }

    // The datasets of the open form. Changes made here are not in the database until
    // ApplyProfileUpdates is called.
    TdmProfileClient &data() { return *form->dmProfile(); }

    /// Opens the dialog, runs `act` on it once it shows; `act` must close it.
    bool edit(bool isNew, qint64 commNo, TParentRecordInfo &parent, DataSet *rows,
              std::function<void(TfmCommunEntry &dialog)> act)
    {
        // Registered before the dialog opens, because EditCommunication does not return until the
        // dialog is closed. The function is copied into the handler. The `false` passed below is
        // the read-only argument, and the result tells whether an entry was saved.
        onNextDialog([act](QWidget *shown) { act(*qobject_cast<TfmCommunEntry *>(shown)); });
        return EditCommunication(tab, isNew, commNo, false, &parent, &data(), rows);
    }

    static void cancel(TfmCommunEntry &dialog)
    {
        // Clearing the mark first matters: with unsaved changes, the Cancel button asks whether to
        // save them, which would add a message and could store the entry.
        dialog.SetRecordChanged(false);
        dialog.btnCancel->click();
    }

    /// Positions the combined list on `commNo`.
    DataSet &row(qint64 commNo)
    {
        // The caller gets the shared dataset itself and not a copy of the row, so the next call of
        // row() or locate() also moves a reference obtained earlier.
        DataSet &rows = data().dsProfileCommun();
        EXPECT_TRUE(rows.locate("COMMNO", {QVariant(commNo)})) << commNo;
        return rows;
    }

    TProfileInfo profileInfo()
    {
        // Makes the profile itself the owner of the entry; tests that start from a traveler pass a
        // TPassengerInfo instead.
        TProfileInfo info;
        info.SetRecordNo(700);
        return info;
    }

    TabMessages messages;
    TfrProfCommunications *tab = nullptr;
};

TEST_F(CommunEntry, a_phone_is_the_typed_parts_beyond_the_users_codes)
{
    // `focus`: where "Invalid entry." puts the cursor (0 country, 1 area, 2 number); -1 for a valid number.
    const struct { const char *cc, *ac, *number, *phone; int focus; } cases[] = {
        {"1", "416", "", "", 2},
        {"", "416", "", "", 0},
        {"1", "", "", "", 1},
        {"1", "416", "555 1234", "+1 (416) 555 1234", -1},
        {"44", "", "2071234567", "+44 2071234567", -1},
    };
    // The prefilled codes alone are not a phone: with 1 and 416 but no number the result is empty
    // and the cursor goes to the number. An empty country code is reported first, then an empty
    // area code. Country code 44 needs no area code, so 44 and 2071234567 give "+44 2071234567".
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.cc) + "/" + c.ac + "/" + c.number);
        messages.shown.clear();
        TProfileInfo info = profileInfo();
        QString phone;
        // The dialog's state is copied out to these locals, because the expectations run after it
        // has closed. The widget pointers kept in `parts` are only compared, not followed.
        bool stillOpen = false;
        QWidget *focused = nullptr;
        QList<QWidget *> parts;
        edit(true, -1, info, &data().dsProfileCommun(), [&](TfmCommunEntry &dialog) {
            EXPECT_EQ(dialog.cbType->currentIndex(), TfmCommunEntry::ctPhone);
            EXPECT_EQ(dialog.edCC->text(), "1");
            EXPECT_EQ(dialog.edAC->text(), "416");
            parts = {dialog.edCC, dialog.edAC, dialog.edNumber};
            dialog.activateWindow();
            // Qt reports a focus widget only while one of the program's windows is active, so the
            // focus check below would fail without this wait.
            EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
            dialog.edCC->setText(QLatin1String(c.cc));
            dialog.edAC->setText(QLatin1String(c.ac));
            dialog.edNumber->setText(QLatin1String(c.number));
            phone = dialog.GetPhoneNumber();
            dialog.btnOk->click();
            // A dialog that is still visible after OK has refused the entry.
            stillOpen = dialog.isVisible();
            focused = QApplication::focusWidget();
            // A refused entry leaves the modal dialog open, and edit() would not return until
            // something closes it.
            if (stillOpen)
                cancel(dialog);
        });
        EXPECT_EQ(phone, QLatin1String(c.phone));
        EXPECT_EQ(stillOpen, c.focus >= 0);
        EXPECT_EQ(messages.shown, c.focus >= 0 ? QStringList{"Invalid entry."} : QStringList());
        if (c.focus >= 0) {
            EXPECT_EQ(focused, parts.value(c.focus));
        }
    }
    // Saving tidies the number: the dialog gave "+1 (416) 555 1234" for the text as typed, while
    // the stored value has a hyphen in place of the blank.
    EXPECT_TRUE(data().dsProfileCommun().locate("COMMVALUE", {QStringLiteral("+1 (416) 555-1234")}));
    // Reads the row found by the locate just above. A null traveler link marks the entry as the
    // profile's own.
    EXPECT_TRUE(data().dsProfileCommun().fieldByName("PASSENGER_LINKNO").isNull());
}

TEST_F(CommunEntry, a_new_entry_is_primary_only_while_its_owner_has_none_of_the_type)
{
    TPassengerInfo jane;
    jane.SetRecordNo(95001);
    edit(true, -1, jane, &data().dsPassCommun(), [](TfmCommunEntry &dialog) {
        // The expected ticks follow from the seeded rows. Jane has a primary phone, so a second
        // one starts unticked. Tom has no phone, and his e-mail is not primary, so both types
        // start ticked. The profile has a primary e-mail but no web site.
        const struct { const char *owner; int type; bool primary; const char *caption; } cases[] = {
            {"SMITH/JANE", TfmCommunEntry::ctPhone, false, "Traveler's Primary"},
            {"SMITH/TOM", TfmCommunEntry::ctPhone, true, "Traveler's Primary"},
            {"SMITH/TOM", TfmCommunEntry::ctEmail, true, "Traveler's Primary"},
            {"", TfmCommunEntry::ctEmail, false, "Profile's Primary"},
            {"", TfmCommunEntry::ctWebSite, true, "Profile's Primary"},
        };
        EXPECT_EQ(dialog.cbTraveler->currentText(), "SMITH/JANE");
        saveScreenshot(&dialog, QStringLiteral("communication-dialog"));
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(c.owner) + " " + std::to_string(c.type));
            // Owner and type are switched in one open dialog, so the tick and its caption must be
            // worked out again after a change and not just on opening.
            dialog.cbTraveler->setCurrentIndex(dialog.cbTraveler->findText(QLatin1String(c.owner)));
            dialog.cbType->setCurrentIndex(c.type);
            EXPECT_EQ(dialog.chPrimary->isChecked(), c.primary);
            EXPECT_EQ(dialog.chPrimary->text(), c.caption);
        }
        cancel(dialog);
    });
}

TEST_F(CommunEntry, a_new_primary_email_clears_only_its_owners_other_primary_email)
{
    // With no row selected in the tab, the new entry belongs to the profile and not to a traveler.
    tab->ClearSelection();
    onNextDialog([this](QWidget *shown) {
        auto &dialog = *qobject_cast<TfmCommunEntry *>(shown);
        dialog.cbType->setCurrentIndex(TfmCommunEntry::ctEmail);
        EXPECT_EQ(dialog.cbDescription->currentText(), "Work");
        // Starts unticked because the profile already has primary e-mail 97002. The test ticks the
        // box itself further down to force the change of primary.
        EXPECT_FALSE(dialog.chPrimary->isChecked());
        dialog.edEntry->setFocus();
        QTest::keyClicks(dialog.edEntry, "new@@example.com");
        // Answers the question that EmailExit is about to ask; Yes keeps the malformed address.
        messages.answer = QMessageBox::Yes;
        dialog.EmailExit();
        EXPECT_EQ(messages.shown, QStringList{"The following E-mail is in an invalid format:\r\n\r\nnew@@example.com"
                                              "\r\n\r\nAccept E-mail?"});
        // An address the user has accepted is not questioned again, so the count of messages stays
        // at 1.
        dialog.EmailExit();
        EXPECT_EQ(messages.shown.size(), 1);
        dialog.chPrimary->setChecked(true);
        dialog.btnOk->click();
    });
    // Runs the handler above while the dialog is open; the datasets below therefore already hold
    // its result.
    ASSERT_TRUE(tab->AddRecord());
    // The profile's former primary e-mail loses its flag, while Jane's keeps hers, since "primary"
    // counts per owner.
    EXPECT_EQ(row(97002).fieldByName("ISPRIMARY").asString(), "N");
    EXPECT_EQ(row(97005).fieldByName("ISPRIMARY").asString(), "Y");
    // The same dataset that row() has just moved, hence the new locate before its fields are read.
    DataSet &added = data().dsProfileCommun();
    ASSERT_TRUE(added.locate("COMMVALUE", {QStringLiteral("new@@example.com")}));
    EXPECT_EQ(added.fieldByName("ISPRIMARY").asString(), "Y");
    EXPECT_EQ(added.fieldByName("COMMTYPE_LINKNO").asInteger(), 3);
    EXPECT_EQ(added.fieldByName("PROFILE_LINKNO").asLargeInt(), 700);
    EXPECT_TRUE(form->WhatChanged.contains(TfmBaseProfile::ProfilePart::Communication));

    data().ApplyProfileUpdates();
    EXPECT_EQ(value("select ISPRIMARY from COMMUNICATION where COMMNO = 97002").toString(), "N");
    EXPECT_EQ(value("select ISPRIMARY from COMMUNICATION where COMMNO = 97005").toString(), "Y");
    // Exactly one primary e-mail of the profile shows that the new row and the cleared flag of the
    // old one were both written.
    EXPECT_EQ(value("select count(*) from COMMUNICATION where PROFILE_LINKNO = 700 and COMMTYPE_LINKNO = 3 and "
                    "ISPRIMARY = 'Y' and PASSENGER_LINKNO is null")
                  .toInt(),
              1);
}

TEST_F(CommunEntry, a_primary_entry_keeps_its_owner)
{
    // The same entry is opened twice, first as primary and then not, so the flag is the one
    // difference between the rounds.
    for (const bool primary : {true, false}) {
        SCOPED_TRACE(primary);
        row(97001).edit();
        data().dsProfileCommun().fieldByName("ISPRIMARY").setAsString(primary ? "Y" : "N");
        data().dsProfileCommun().post();
        TProfileInfo info = profileInfo();
        edit(false, 97001, info, &data().dsProfileCommun(), [primary](TfmCommunEntry &dialog) {
            EXPECT_EQ(dialog.WasPrimary(), primary);
            // The owner of a primary entry is fixed; the list of owners opens up only for an entry
            // that was not primary when loaded.
            EXPECT_EQ(dialog.cbTraveler->isEnabled(), !primary);
            EXPECT_EQ(dialog.chPrimary->text(), "Primary");
            // The stored text is split into country code, area code and number on loading, and
            // joining the parts must give the same text again.
            EXPECT_EQ(dialog.GetPhoneNumber(), "+1 (416) 555-0001");
            EXPECT_EQ(dialog.cbDescription->currentText(), "Home");
            cancel(dialog);
        });
    }
}

TEST_F(CommunEntry, a_travelers_entry_moved_to_the_profile_is_stored_as_the_profiles)
{
    TPassengerInfo tom;
    tom.SetRecordNo(95002);
    // The names set here appear in the owner list as "Smith/Tom", although the stored name is
    // SMITH/TOM: for the traveler passed in, the dialog goes by these names.
    tom.SetFirstName(QStringLiteral("Tom"));
    tom.SetLastName(QStringLiteral("Smith"));
    ASSERT_TRUE(data().dsPassenger().locate("PASSENGERNO", {QVariant(95002)}));
    const bool saved = edit(false, 97006, tom, &data().dsPassCommun(), [](TfmCommunEntry &dialog) {
        EXPECT_EQ(dialog.cbTraveler->currentText(), "Smith/Tom");
        EXPECT_TRUE(dialog.cbTraveler->isEnabled());
        // The first item of the owner list is the profile itself.
        dialog.cbTraveler->setCurrentIndex(0);
        dialog.btnOk->click();
    });
    ASSERT_TRUE(saved);
    DataSet &rows = data().dsProfileCommun();
    // The move does not keep the row: 97006 disappears and the value returns under another number,
    // so code that remembers a COMMNO cannot rely on it after a change of owner.
    EXPECT_FALSE(rows.locate("COMMNO", {QVariant(97006)}));
    ASSERT_TRUE(rows.locate("COMMVALUE", {QStringLiteral("tom@example.com")}));
    EXPECT_TRUE(rows.fieldByName("PASSENGER_LINKNO").isNull());

    data().ApplyProfileUpdates();
    // No communication of Tom's may remain in the table; otherwise the address would exist twice,
    // once for each owner.
    EXPECT_EQ(value("select count(*) from COMMUNICATION where PASSENGER_LINKNO = 95002").toInt(), 0);
    EXPECT_EQ(value("select count(*) from COMMUNICATION where COMMVALUE = 'tom@example.com' and PROFILE_LINKNO = 700 "
                    "and PASSENGER_LINKNO is null")
                  .toInt(),
              1);
}

TEST_F(CommunEntry, the_type_decides_the_layout_and_the_marketing_default)
{
    // These defaults explain the `ticked` column below: 1 ticks the marketing box for phone and
    // social media, 0 leaves it clear for e-mail.
    settingsValues.values.defPhoneMarkPerm = 1;
    settingsValues.values.defEmailMarkPerm = 0;
    settingsValues.values.defSocialMediaMarkPerm = 1;
    CommunEntrySources sources;
    sources.countryCode = QStringLiteral("1");
    // A pointer to the fixture's settings, through which the dialog finds the marketing defaults.
    // The fixture outlives the dialog, and TearDown removes the provider.
    sources.agency = &globalSettings;
    TfmCommunEntry::SetSourcesProvider([sources] { return sources; });
    TProfileInfo info = profileInfo();
    const bool saved = edit(true, -1, info, &data().dsProfileCommun(), [](TfmCommunEntry &dialog) {
        // Only a phone uses the separate number fields; the other types share one entry field,
        // labelled "User ID" for the two social networks. A web site has no marketing box, the
        // invalid box belongs to e-mail, and social entries cannot be primary.
        const struct { int type; bool numbers, marketing, ticked, invalid, primary; const char *entry; } cases[] = {
            {TfmCommunEntry::ctPhone, true, true, true, false, true, "Entry"},
            {TfmCommunEntry::ctEmail, false, true, false, true, true, "Entry"},
            {TfmCommunEntry::ctWebSite, false, false, false, false, true, "Entry"},
            {TfmCommunEntry::ctLinkedIn, false, true, true, false, false, "User ID"},
            {TfmCommunEntry::ctFacebook, false, true, true, false, false, "User ID"},
        };
        for (const auto &c : cases) {
            SCOPED_TRACE(c.type);
            dialog.cbType->setCurrentIndex(c.type);
            EXPECT_EQ(dialog.edNumber->isVisibleTo(&dialog), c.numbers);
            EXPECT_EQ(dialog.edEntry->isVisibleTo(&dialog), !c.numbers);
            EXPECT_EQ(dialog.chAllowMarket->isVisibleTo(&dialog), c.marketing);
            EXPECT_EQ(dialog.chAllowMarket->isChecked(), c.ticked);
            EXPECT_EQ(dialog.chInvalid->isVisibleTo(&dialog), c.invalid);
            EXPECT_EQ(dialog.chPrimary->isVisibleTo(&dialog), c.primary);
            EXPECT_EQ(dialog.lbProfComEntry->text(), c.entry);
        }
        // The loop ended on Facebook, so that is the type of the entry saved here; a different
        // last case would change the type numbers expected below.
        dialog.edEntry->setText(QStringLiteral("john.smith"));
        dialog.btnOk->click();
    });
    ASSERT_TRUE(saved);
    DataSet &rows = data().dsProfileCommun();
    ASSERT_TRUE(rows.locate("COMMVALUE", {QStringLiteral("john.smith")}));
    EXPECT_EQ(rows.fieldByName("COMMTYPE_LINKNO").asInteger(), 5);
    EXPECT_EQ(rows.fieldByName("SOCMEDSUBTYPE_LINKNO").asInteger(), 1);
    // The primary box is hidden for this type and N is stored. PERMITMARKET is Y because the
    // default ticked the box, and ISVALID is Y because the entry was not marked invalid.
    EXPECT_EQ(rows.fieldByName("ISPRIMARY").asString(), "N");
    EXPECT_EQ(rows.fieldByName("PERMITMARKET").asString(), "Y");
    EXPECT_EQ(rows.fieldByName("ISVALID").asString(), "Y");
}

TEST_F(CommunEntry, the_settings_come_from_the_cache)
{
    const CommunEntrySources sources = CommunEntrySources::fromCache(*m_cache);
    QStringList descriptions = sources.descriptions;
    // Sorted so that the test does not depend on the order in which the cache returns the
    // descriptions.
    descriptions.sort();
    EXPECT_EQ(descriptions, (QStringList{"Cell", "Office"}));
    EXPECT_EQ(sources.descriptionMaxLength, 12);
    EXPECT_FALSE(sources.descriptionFreeText);
    // Compares addresses: the sources must point to the cache's own settings object and not to a
    // copy.
    EXPECT_EQ(sources.agency, &m_cache->GlobalSettings());
}

TEST_F(CommunEntry, read_only_it_only_shows_the_entry)
{
    onNextDialog([](QWidget *shown) {
        auto &dialog = *qobject_cast<TfmCommunEntry *>(shown);
        // In read-only mode there is nothing to cancel, so the button is captioned "Close" and
        // works without a question.
        EXPECT_EQ(dialog.btnCancel->text(), "Close");
        EXPECT_FALSE(dialog.btnOk->isEnabled());
        EXPECT_FALSE(dialog.cbType->isEnabled());
        EXPECT_TRUE(dialog.edEntry->isReadOnly());
        EXPECT_EQ(dialog.edEntry->text(), "john@example.com");
        dialog.btnCancel->click();
    });
    TProfileInfo info = profileInfo();
    // Puts the dataset on the entry before the dialog opens. The fourth argument of the next call,
    // `true`, asks for read-only mode, in which the result is false because nothing was saved.
    row(97002);
    EXPECT_FALSE(EditCommunication(tab, false, 97002, true, &info, &data(), &data().dsProfileCommun()));
}

TEST_F(CommunEntry, closing_with_changes_asks_and_no_discards)
{
    TProfileInfo info = profileInfo();
    messages.answer = QMessageBox::No;
    const bool saved = edit(true, -1, info, &data().dsProfileCommun(), [](TfmCommunEntry &dialog) {
        dialog.cbType->setCurrentIndex(TfmCommunEntry::ctWebSite);
        dialog.edEntry->setText(QStringLiteral("www.example.com"));
        EXPECT_TRUE(dialog.chAllowMarket->isHidden());
        // Clicks Cancel with the changes still marked, unlike the cancel() helper, and so brings
        // up the question that the test answers with No.
        dialog.btnCancel->click();
    });
    EXPECT_FALSE(saved);
    EXPECT_EQ(messages.shown, QStringList{"Save changes before closing?"});
    EXPECT_FALSE(data().dsProfileCommun().locate("COMMVALUE", {QStringLiteral("www.example.com")}));
}

TEST_F(CommunEntry, phone_only_mode_asks_for_a_number_alone)
{
    TfmCommunEntry dialog(tab);
    // Set before the dialog is loaded, so the type list and the primary box are already hidden
    // when it shows.
    dialog.SetPhoneOnlyMode(true);
    QString phone;
    onNextDialog([&phone](QWidget *shown) {
        auto &d = *qobject_cast<TfmCommunEntry *>(shown);
        EXPECT_TRUE(d.cbType->isHidden());
        EXPECT_TRUE(d.chPrimary->isHidden());
        d.edNumber->setText(QStringLiteral("5550199"));
        d.btnOk->click();
    });
    // Phone-only mode works without a dataset, so nothing is stored. The call returns true after
    // OK, and the caller fetches the number from the dialog.
    ASSERT_TRUE(dialog.LoadFromDataSet(nullptr, true));
    // The dialog is a local object and can still be read after closing. The typed 5550199 gets
    // codes 1 and 416 from the sources and is split after its third digit.
    EXPECT_EQ(dialog.GetPhoneNumber(), "+1 (416) 555-0199");
}
