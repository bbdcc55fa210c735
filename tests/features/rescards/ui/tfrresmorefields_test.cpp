/*
 * Drives the field tabs of the res card window from the controls down to the stored rows. The
 * tests seed rows with SQL, open the card, switch to a tab through pcRescard, work its controls,
 * save with ApplyAndRefresh and read the database back. ResFieldTabs supplies the more-field
 * categories and a reader for their rows, and ResMultiCurrTab builds on it for the currency
 * choice. Seeding has to come before open(), so that the window loads the rows.
 */
#include "features/rescards/ui/tfrresmorefields.h"
#include "features/rescards/ui/tfrresmulticurr.h"
#include "features/rescards/ui/tfrresremarks.h"

#include "rescardwindowfixture.h"

#include "features/query/ui/morefieldsboxes.h"
#include "features/rescards/client/tdmrescardclient.h"
#include "ui/hyperlabel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

// The res card window's field tabs: remarks, more fields and the currency choice.
class ResFieldTabs : public RescardWindowFixture
{
protected:
    // These numbers also turn up as literals in the expected texts, such as "8. Cost Center" and
    // "8=/N", so changing one means changing those texts too.
    static constexpr int CostCenter = 8;   // may change; linked to the profile's category 3
    static constexpr int AuditRef = 9;     // may only see
    static constexpr int Retired = 10;     // inactive

    // The base set-up goes first, because what follows uses the database and the category list it
    // provides. Profile values are deleted so that a new card picks up a value only where a test
    // inserts one.
    void SetUp() override
    {
        RescardWindowFixture::SetUp();
        run("delete from PROFMOREFIELD");
        // Each category is handed over to moreFieldCats, which owns it from then on.
        auto add = [this](int no, const char *name, bool active, TSecAccessTypes access, int profileLink) {
            auto category = std::make_unique<TRescardMoreFieldCat>(no);
            category->SetCategoryName(QLatin1String(name));
            category->SetIsActive(active);
            category->SetAccess(access);
            category->SetProfileMoreFieldLink(profileLink);
            moreFieldCats.Add(std::move(category));
        };
        // The last argument is the profile category a new card copies its value from. Cost Center
        // names category 3; the other two pass 0, and the new-card test expects Audit Ref to start
        // empty.
        add(CostCenter, "Cost Center", true, TSecAccessType::atRead | TSecAccessType::atWrite, 3);
        add(AuditRef, "Audit Ref", true, TSecAccessType::atRead, 0);
        add(Retired, "Retired", false, TSecAccessType::atRead | TSecAccessType::atWrite, 0);
    }

    /// Res card-level more-field rows of `rescardNo` as "category=value/print", by category.
    QStringList storedMoreFields(qint64 rescardNo)
    {
        QStringList rows;
        // Joining text with a null gives null in SQL, and list() leaves nulls out, so without the
        // coalesce calls a row with an empty column would vanish from the result. With them a null
        // value reads as nothing and a null print flag as "-". The inner select fixes the order,
        // and its null test on RESERVATION_LINKNO keeps reservation-level rows out.
        const QString sql = QStringLiteral("select list(RESCARDMOREFIELDCAT_LINKNO || '=' || coalesce(FIELDVALUE, '') || '/' "
                                           "|| coalesce(PRINTONINVOICE, '-'), ';') from (select * from RESCARDMOREFIELD "
                                           "where RESCARD_LINKNO = %1 and RESERVATION_LINKNO is null order by "
                                           "RESCARDMOREFIELDCAT_LINKNO)")
                                .arg(rescardNo);
        const QVariant all = value(sql);
        // list() over no rows yields null. Splitting an empty string would give a list of one
        // empty text, so this case returns a list with no entries instead.
        return all.isNull() ? QStringList() : all.toString().split(u';');
    }
};

TEST_F(ResFieldTabs, more_fields_show_visible_categories_and_write_only_what_may_change)
{
    const qint64 no = savedRescard();
    // Only Audit Ref gets a stored row. Cost Center starts without one, which the first save below
    // relies on.
    run(QStringLiteral("insert into RESCARDMOREFIELD (RESCARDMOREFIELDNO, RESCARDMOREFIELDCAT_LINKNO, RESCARD_LINKNO, "
                       "FIELDVALUE, PRINTONINVOICE, AGENCY_LINKNO) values (7001, %1, %2, 'AUD-1', 'Y', 1)")
            .arg(AuditRef)
            .arg(no));
    TfmRescard *form = open(no);
    form->pcRescard->setCurrentIndex(int(TfmRescard::Tab::MoreFields));
    TfrResMoreFields *tab = form->MoreFieldsTab();
    ASSERT_NE(tab, nullptr);
    // Three categories are registered; Retired is inactive and drops out, which leaves two.
    EXPECT_EQ(tab->mfMoreFields->Count(), 2) << "active and visible categories only";
    EXPECT_EQ(tab->mfMoreFields->Labels(0)->text(), "8. Cost Center");
    ASSERT_NE(tab->ComboOf(AuditRef), nullptr);
    EXPECT_EQ(tab->ComboOf(AuditRef)->currentText(), "AUD-1");
    EXPECT_TRUE(tab->CheckOf(AuditRef)->isChecked());
    EXPECT_EQ(tab->CheckOf(CostCenter)->text(), "Print On Invoice");

    // Read-only and back: the category the login may only see stays disabled.
    form->SetReadOnlyMode(true);
    // Read-only mode disables Cost Center as well. Leaving it must enable again only what the
    // login may write, not every control on the tab.
    EXPECT_FALSE(tab->ComboOf(CostCenter)->isEnabled());
    EXPECT_FALSE(tab->CheckOf(CostCenter)->isEnabled());
    form->SetReadOnlyMode(false);
    EXPECT_TRUE(tab->ComboOf(CostCenter)->isEnabled());
    EXPECT_FALSE(tab->ComboOf(AuditRef)->isEnabled());
    EXPECT_FALSE(tab->CheckOf(AuditRef)->isEnabled());

    // Even an untouched, empty category gets its row; the seen-only one keeps its stored value.
    tab->ComboOf(AuditRef)->setEditText("CHANGED");
    // The text of a disabled combo can still be set from code, so this checks that the save itself
    // skips Audit Ref, whatever its control holds. The changed flag is set by hand because Cost
    // Center has not been touched.
    form->SetRecordChanged(true);
    ASSERT_TRUE(form->ApplyAndRefresh());
    EXPECT_EQ(storedMoreFields(no), (QStringList{"8=/N", "9=AUD-1/Y"}));

    // The first save stored "N" for Cost Center, so one click turns its print flag to "Y". This
    // time the edits themselves must mark the card as changed.
    tab->ComboOf(CostCenter)->setEditText("CC-42");
    tab->CheckOf(CostCenter)->click();
    EXPECT_TRUE(form->RecordChanged());
    ASSERT_TRUE(form->ApplyAndRefresh());
    EXPECT_EQ(storedMoreFields(no), (QStringList{"8=CC-42/Y", "9=AUD-1/Y"}));
}

TEST_F(ResFieldTabs, a_new_res_card_takes_the_linked_profile_value_and_saves_it)
{
    // The row belongs to profile 100 and category 3, the category Cost Center is linked to.
    run("insert into PROFMOREFIELD (PROFMOREFIELDNO, MOREFIELDCAT_LINKNO, PROFILE_LINKNO, FIELDVALUE, AGENCY_LINKNO) "
        "values (6001, 3, 100, 'SALES-EAST', 1)");
    TfmRescard *form = createNew();
    form->pcRescard->setCurrentIndex(int(TfmRescard::Tab::MoreFields));
    TfrResMoreFields *tab = form->MoreFieldsTab();
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->ComboOf(CostCenter)->currentText(), "SALES-EAST");
    EXPECT_EQ(tab->ComboOf(AuditRef)->currentText(), "");
    ASSERT_TRUE(form->ApplyAndRefresh());
    // One row only: a category the login may not write gets none on a new card, while Cost Center
    // is stored with the print flag at "N".
    EXPECT_EQ(storedMoreFields(form->GetRescardNo()), QStringList{"8=SALES-EAST/N"});
    EXPECT_EQ(tab->ComboOf(CostCenter)->currentText(), "SALES-EAST") << "read back after the save";
}

TEST_F(ResFieldTabs, remarks_memos_load_mark_changed_and_save)
{
    const qint64 no = savedRescard();
    run(QStringLiteral("update RESCARD set AGENTREMARKS = 'Window seat', CLIENTFEEDBACK = 'Loved it' where RESCARDNO = %1")
            .arg(no));
    TfmRescard *form = open(no);
    // Both tabs are visited before anything is checked, so the later test of RecordChanged also
    // proves that filling the memos while loading does not count as an edit.
    form->pcRescard->setCurrentIndex(int(TfmRescard::Tab::AgentRemarks));
    form->pcRescard->setCurrentIndex(int(TfmRescard::Tab::ClientFeedback));
    TfrResAgentRem *notes = form->AgentRemarksTab();
    TfrResClientFeedback *feedback = form->ClientFeedbackTab();
    ASSERT_NE(notes, nullptr);
    ASSERT_NE(feedback, nullptr);
    EXPECT_EQ(notes->mmTripNotes->toPlainText(), "Window seat");
    EXPECT_EQ(feedback->mmClientRemarks->toPlainText(), "Loved it");
    EXPECT_FALSE(form->RecordChanged());
    notes->mmTripNotes->setPlainText("Aisle seat\nVegetarian meal");
    EXPECT_TRUE(form->RecordChanged());
    // The switch to read-only and back happens with an unsaved edit pending. The save afterwards
    // shows that the edit survived it and that the untouched feedback was kept.
    form->SetReadOnlyMode(true);
    EXPECT_TRUE(feedback->mmClientRemarks->isReadOnly());
    form->SetReadOnlyMode(false);
    EXPECT_FALSE(feedback->mmClientRemarks->isReadOnly());
    ASSERT_TRUE(form->ApplyAndRefresh());
    EXPECT_EQ(stored("AGENTREMARKS", no), "Aisle seat\nVegetarian meal");
    EXPECT_EQ(stored("CLIENTFEEDBACK", no), "Loved it");
}

// Adds the multi-currency setting and a card history without invoices, since an invoice locks the
// currency choice.
class ResMultiCurrTab : public ResFieldTabs
{
protected:
    void SetUp() override
    {
        ResFieldTabs::SetUp();
        run("delete from INVOICE");
        settings.values.resEnableMultiCurr = true;
    }

    /// A foreign-currency reservation of `rescardNo` with a fare code (expanded fare data).
    void addForeignReservationWithFareCode(qint64 rescardNo)
    {
        // The reservation number is derived from the card: card 12 gives 121. The locked-choice
        // test adds 2 instead of 1, so the two numbers differ even for the same card.
        run(QStringLiteral("insert into RESCARDRESERVATION (RESERVATIONNO, RESCARD_LINKNO, SORTNO, RESCONFSTATUS_LINKNO, "
                           "ALLOWMULTICURRENCY, FARECODE, AGENCY_LINKNO) values (%1, %2, 1, 2, 'Y', 'YBX', 1)")
                .arg(rescardNo * 10 + 1)
                .arg(rescardNo));
    }
};

TEST_F(ResMultiCurrTab, no_to_the_fare_question_restores_agency_currency_and_clears_nothing)
{
    const qint64 no = savedRescard();
    addForeignReservationWithFareCode(no);
    TfmRescard *form = open(no);
    form->pcRescard->setCurrentIndex(int(TfmRescard::Tab::MultiCurrency));
    TfrResMultiCurr *tab = form->MultiCurrencyTab();
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->cbTrackResBal->currentText(), "Agency Currency");
    EXPECT_TRUE(tab->cbTrackResBal->isEnabled());

    messages.yes = false;
    // Changing the index raises the question at once, inside this call. With "No" as the answer
    // the combo returns to "Agency Currency" and the fare code stays, yet the card still counts as
    // changed.
    tab->cbTrackResBal->setCurrentIndex(0);
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown.at(0).startsWith("Reservations with Fare Savings or Markup/Discounts exist"));
    EXPECT_EQ(tab->cbTrackResBal->currentText(), "Agency Currency");
    EXPECT_FALSE(form->AllowTrackingInForeignCurrency());
    EXPECT_TRUE(form->RecordChanged());
    EXPECT_EQ(form->dmRes().cdsResvtn().fieldByName("FARECODE").asString(), "YBX");

    messages.yes = true;
    // Index 0 is a real change again only because "No" put the combo back; setting the index it
    // already has would send no signal. "Yes" clears the fare code in the loaded data, before any
    // save.
    tab->cbTrackResBal->setCurrentIndex(0);
    EXPECT_TRUE(form->AllowTrackingInForeignCurrency());
    EXPECT_EQ(form->dmRes().cdsResvtn().fieldByName("FARECODE").asString(), "");
    ASSERT_TRUE(form->ApplyAndRefresh());
    EXPECT_EQ(stored("ALLOWTRACKFOREIGNCURR", no), "Y");
}

TEST_F(ResMultiCurrTab, the_choice_is_locked_once_the_res_card_has_an_invoice)
{
    const qint64 no = savedRescard();
    run(QStringLiteral("insert into RESCARDRESERVATION (RESERVATIONNO, RESCARD_LINKNO, SORTNO, RESCONFSTATUS_LINKNO, "
                       "AGENCY_LINKNO) values (%1, %2, 1, 2, 1)")
            .arg(no * 10 + 2)
            .arg(no));
    run("insert into INVOICE (INVOICENO, ISSUEDATE, INVOICENUMBER, BRANCH_LINKNO, INVOICETYPE_LINKCODE, "
        "PAYSTATUS_LINKCODE, CLIENT_LINKNO, AGENCY_LINKNO) values (9101, '2026-03-10', 801, 5, 'S', 'O', 100, 1)");
    // The card counts as invoiced through a chain: booking 9102 ties invoice 9101 to the
    // reservation, and the reservation belongs to the card.
    run(QStringLiteral("insert into BOOKING (BOOKINGNO, INVOICE_LINKNO, RESERVATION_LINKNO, SUBMITTO_LINKCODE, TOTALFARE, "
                       "COMMAMT, CLIENTPAYSTATUS_LINKCODE, VENDORPAYSTATUS_LINKCODE, INDEXNO, AGENCY_LINKNO) values "
                       "(9102, 9101, %1, 'S', 1000, 0, 'O', 'O', 1, 1)")
            .arg(no * 10 + 2));
    TfmRescard *form = open(no);
    form->pcRescard->setCurrentIndex(int(TfmRescard::Tab::MultiCurrency));
    TfrResMultiCurr *tab = form->MultiCurrencyTab();
    ASSERT_NE(tab, nullptr);
    EXPECT_TRUE(form->GetHasInvoice());
    EXPECT_FALSE(tab->cbTrackResBal->isEnabled());
    // Leaving read-only mode enables controls again, so this round trip checks that the invoice
    // lock still holds afterwards.
    form->SetReadOnlyMode(true);
    form->SetReadOnlyMode(false);
    EXPECT_FALSE(tab->cbTrackResBal->isEnabled());
}
