/*
 * Tests the quick view of a profile: the tokens it replaces, the lists it fills and the steps it
 * takes on the whole document after loading and processing. The handlers named svQuickView... are
 * called directly with a string, a QuickViewList or an ElementList, and they change that argument
 * in place. Profiles, invoices and cards are stored once for the suite, and open() builds a host
 * form and a view for one profile. Rights, settings and visible tabs are set before open() where a
 * test depends on them.
 */
#include "features/profiles/ui/tfrprofquickview.h"

#include "common/settingssandbox.h"
#include "data/dataset/dataset.h"
#include "data/debuglog.h"
#include "platform/exception.h"
#include "profiletabhost.h"
#include "features/rescards/client/tdmselectrescardclient.h"
#include "util/registryfuncs.h"

#include <gtest/gtest.h>

namespace {

// A document held in memory, in place of a loaded layout. Elements() gives out pointers into the
// vector, so they stop being valid once elements are added.
class ElementList : public QuickViewDocument
{
public:
    QList<QuickViewElement *> Elements() override
    {
        QList<QuickViewElement *> pointers;
        for (QuickViewElement &element : elements)
            pointers << &element;
        return pointers;
    }
    // Finds the first element by its template, which stays the same when the shown text is
    // replaced. A missing element throws and so fails the test, as there is no reference to
    // return.
    QuickViewElement &byTemplate(const QString &text)
    {
        for (QuickViewElement &element : elements)
            if (element.templateText == text)
                return element;
        throw std::runtime_error("no element");
    }
    std::vector<QuickViewElement> elements;
};

// Builds the request a list element would make. A limit of 0 does not mean zero rows: the card
// lists below use it and still get their row.
QuickViewList listOf(const char *table, const QStringList &fields, int limit = 0)
{
    QuickViewList list;
    list.tableName = QString::fromLatin1(table);
    for (const QString &field : fields)
        list.selected.append({field, {}, 60});
    list.rowLimit = limit;
    return list;
}

} // namespace

class QuickView : public ProfileTabFixture
{
protected:
    // Runs once for the suite, so the tests share these rows and a test that adds more needs
    // numbers of its own.
    static void SetUpTestSuite()
    {
        ProfileTabFixture::SetUpTestSuite();
        run("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, FIRSTNAME, LASTNAME, SALUTATION, AGENCY_LINKNO) "
            "values (960, 'I', 'SMITH/ANN', 'Ann', 'Smith', 'Dear Ann', 1)");
        // Money is stored in cents: 50000 is the 500.00 expected for CreditLimit.
        run("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, CREDITLIMIT, AGENCY_LINKNO) "
            "values (961, 'C', 'Corp Ltd', 50000, 1)");
        run("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (962, 'V', 'Vend Co', 1)");
        run("insert into ADDRESS (ADDRESSNO, PROFILE_LINKNO, ADDRESS1, CITY, STATE, ZIP, COUNTRY, AGENCY_LINKNO) "
            "values (9601, 960, '1 Main St', 'Toronto', 'ON', 'M5V', 'Canada', 1)");
        run("insert into PASSENGER (PASSENGERNO, NAME, AGENCY_LINKNO) values (96, 'SMITH/ANN', 1)");
        run("insert into PROFILEPASSENGER (PROFILE_LINKNO, PASSENGER_LINKNO, SORTNO, ISPRIMARY, AGENCY_LINKNO) "
            "values (960, 96, 1, 'Y', 1)");
        // The blanks around the number are deliberate; the PrimaryPhone token must come back
        // without them.
        run("insert into COMMUNICATION (COMMNO, PASSENGER_LINKNO, ISPRIMARY, COMMTYPE_LINKNO, COMMVALUE, SORTNO, "
            "AGENCY_LINKNO) values (9690, 96, 'Y', 2, ' 555-0199 ', 1, 1)");
        run("insert into CC (CCNO, PROFILE_LINKNO, CARDTYPE_LINKNO, CCNUMBER, AGENCY_LINKNO) values (9650, 960, 1, 'FF123', 1)");
        // Forty invoices of profile 960, a day apart; the newest two carry 5 and -50 cents.
        for (int i = 1; i <= 40; ++i) {
            // The counter serves as number and as day offset, so invoice 96040 is the newest.
            run(QStringLiteral("insert into INVOICE (INVOICENO, ISSUEDATE, INVOICENUMBER, BRANCH_LINKNO, "
                               "INVOICETYPE_LINKCODE, CLIENT_LINKNO, PAYSTATUS_LINKCODE, AGENCY_LINKNO) "
                               "values (%1, dateadd(%2 day to date '2026-01-01'), %1, 0, 'S', 960, 'O', 1)")
                    .arg(96000 + i)
                    .arg(i));
            // Amounts below one unit test the money format: 5 must read 0.05 and -50 must read
            // -0.50. The others are plain, for example 38000 for the 38th.
            const int fare = i == 40 ? 5 : i == 39 ? -50 : 1000 * i;
            run(QStringLiteral("insert into BOOKING (BOOKINGNO, INVOICE_LINKNO, VENDOR_LINKNO, TOTALFARE, COMMAMT, "
                               "SUBMITTO_LINKCODE, AGENCY_LINKNO) values (%1, %1, 962, %2, 0, 'A', 1)")
                    .arg(96000 + i)
                    .arg(fare));
        }
    }

    // The view is a child of the form and goes with it. That has to happen while what the base
    // fixture provides still exists.
    void TearDown() override
    {
        form.reset();
        ProfileTabFixture::TearDown();
    }

    // Replaces the form, which also deletes the view of an earlier call, so a pointer from that
    // call must not be used any more. The environment is assigned before DoOnCreateFrame. By
    // default the low 22 tab bits are set, and a test clears a bit to take a tab away.
    TfrProfQuickView *open(const char *type, qint64 profileNo, quint32 tabs = 0x3FFFFF)
    {
        form = hostFor(type, profileNo);
        form->SetProfileTabs(ProfileTabTypes::fromBits(tabs));
        auto *view = new TfrProfQuickView(form.get());
        view->Environment = &environment;
        view->DoOnCreateFrame();
        return view;
    }

    // Starts from a marker text, which tells a token that is replaced by nothing from one that is
    // not known and leaves the value alone.
    QString token(TfrProfQuickView &view, const char *name)
    {
        QString value = QStringLiteral("untouched");
        view.svQuickViewProcessField(QString::fromLatin1(name), value);
        return value;
    }

    SettingsSandbox sandbox;
    std::unique_ptr<TabHostForm> form;
};

TEST_F(QuickView, tokens_over_individual_commercial_and_vendor_profiles)
{
    // Token names are matched without regard to case or surrounding blanks, as " primaryphone "
    // shows. A profile without a credit limit gives an empty text and not 0.00, and the commercial
    // profile without an address still gets its name and a line break. The available credit is
    // limit less balance, here 500.00 less 0.00.
    const struct
    {
        const char *type;
        qint64 profile;
        const char *token;
        QString value;
    } cases[] = {
        {"I", 960, "MailingLabelAddress", "Ann Smith\r\n1 Main St\r\nToronto, ON M5V\r\nCanada"},
        {"I", 960, " primaryphone ", "555-0199"},
        {"I", 960, "PrimaryPhoneDesc", "Phone"},
        {"I", 960, "PrimaryEmail", ""},
        {"I", 960, "Salutation", "Dear Ann"},
        {"I", 960, "PrimaryPassName", "SMITH/ANN"},
        {"I", 960, "SpecialDateDesc1", "Special Date"},
        {"I", 960, "CreditLimit", ""},
        {"I", 960, "NoSuchToken", "untouched"},
        {"C", 961, "MailingLabelAddress", "Corp Ltd\r\n"},
        {"C", 961, "CreditLimit", "500.00"},
        {"C", 961, "CreditBalance", "0.00"},
        {"C", 961, "AvailCredit", "500.00"},
        {"V", 962, "SpecialDate1", ""},
        {"V", 962, "SpecialDateDesc1", "Special Date"},
        {"V", 962, "ProfileNo", "962"},
        {"V", 962, "ProfileID", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.token);
        TfrProfQuickView *view = open(c.type, c.profile);
        EXPECT_EQ(token(*view, c.token), c.value);
    }
}

TEST_F(QuickView, lists_fill_with_limits_rules_and_sections_the_login_may_see)
{
    TfrProfQuickView *view = open("I", 960);
    // Asks for four fields and at most 15 of the forty invoices; INVTYPE is the field that the
    // data does not have.
    QuickViewList invoices = listOf("LastXInvoices", {"ISSUEDATE", "VENDORNAME", "TOTALFARE", "INVTYPE"}, 15);
    view->svQuickViewProcessListView(invoices);
    ASSERT_EQ(invoices.rows.size(), 15);
    QStringList captions;
    for (const auto &column : invoices.columns)
        captions << column.caption;
    EXPECT_EQ(captions, QStringList({"Issue Date", "Vendor", "Total Fare"})) << "a field the data lacks gets no column";
    EXPECT_EQ(invoices.rows.at(0).at(2), "0.05") << "newest first, cents shown as money";
    EXPECT_EQ(invoices.rows.at(1).at(2), "-0.50");
    EXPECT_EQ(invoices.rows.at(0).at(1), "Vend Co");
    EXPECT_TRUE(invoices.gridLines);

    QuickViewList cards = listOf("Cards", {"CARDTYPE_LINKNO", "CCNUMBER"});
    view->svQuickViewProcessListView(cards);
    ASSERT_EQ(cards.rows.size(), 1);
    // The stored card type number 1 is shown as its name.
    EXPECT_EQ(cards.rows.at(0).at(0), "Frequent Flyer");

    QuickViewList travelers = listOf("Passengers", {"NAME", "TRAVELERID"});
    view->svQuickViewProcessListView(travelers);
    EXPECT_EQ(travelers.columns.size(), 1) << "no associate IDs shown";

    // A login without the Cards tab gets the headers only.
    view = open("I", 960, 0x3FFFFF & ~0x20u);
    QuickViewList hidden = listOf("Cards", {"CARDTYPE_LINKNO", "CCNUMBER"});
    view->svQuickViewProcessListView(hidden);
    // The columns are built before the right matters, so both are there, while the rows and the
    // grid lines are held back.
    EXPECT_EQ(hidden.columns.size(), 2);
    EXPECT_TRUE(hidden.rows.isEmpty());
    EXPECT_FALSE(hidden.gridLines);
}

TEST_F(QuickView, credit_box_steps_and_captions_after_loading)
{
    // Makes a new document for each case, since processing changes the elements. The last two
    // values of an element are its top and height. Those with 100 form the credit box, and those
    // with 101 form the marketing box below it.
    const auto document = [] {
        ElementList doc;
        doc.elements.push_back({QuickViewElement::Kind::Shape, 100, {}, {}, true, {}, false, 200, 50});
        doc.elements.push_back({QuickViewElement::Kind::Text, 100, "«AvailCredit»", "-10.00", true, {}, false, 210, 10});
        doc.elements.push_back({QuickViewElement::Kind::Text, 100, "«CreditLimit»", "500.00", true, {}, false, 220, 10});
        doc.elements.push_back({QuickViewElement::Kind::Shape, 101, {}, {}, true, {}, false, 260, 100});
        doc.elements.push_back({QuickViewElement::Kind::List, 101, {}, {}, true, {}, false, 280, 60});
        doc.elements.push_back({QuickViewElement::Kind::Text, 0, "Primary Traveler", "Primary Traveler", true, {}, false, 0, 10});
        return doc;
    };
    // Prompting on, a limit and the right: the credit box stays; a negative available credit is red and bold.
    settingsValues.values.creditLimitPrompting = true;
    // Opened after the setting is changed, so the view starts with prompting on.
    TfrProfQuickView *view = open("C", 961);
    ElementList shown = document();
    view->svQuickViewAfterProcess(shown);
    EXPECT_TRUE(shown.elements[0].visible);
    EXPECT_EQ(shown.byTemplate("«AvailCredit»").fontColor, QColor(Qt::red));
    EXPECT_TRUE(shown.byTemplate("«AvailCredit»").bold);
    // The marketing box keeps its place as long as the credit box above it is visible.
    EXPECT_EQ(shown.elements[3].top, 260);

    // Without the right the texts say so.
    login.SetFlag(TLoginSecurity::Restriction::DisableViewClientCreditLimitBalance, true);
    view = open("C", 961);
    ElementList refused = document();
    view->svQuickViewAfterProcess(refused);
    EXPECT_EQ(refused.byTemplate("«CreditLimit»").text, "<not authorized>");
    // Taken back at once, so that the cases after it run with the right again.
    login.SetFlag(TLoginSecurity::Restriction::DisableViewClientCreditLimitBalance, false);

    // Prompting on and no limit: the credit box is hidden and marketing moves up.
    view = open("I", 960);
    ElementList moved = document();
    view->svQuickViewAfterProcess(moved);
    EXPECT_FALSE(moved.elements[0].visible);
    EXPECT_FALSE(moved.elements[1].visible);
    // The box moves up by 60, from 260 to 200, where the credit box began, and grows by the same
    // 60, from 100 to 160. Its lower edge thus stays at 360. The list inside follows: top 280 to
    // 220, height 60 to 120, lower edge still at 340.
    EXPECT_EQ(moved.elements[3].top, 200);
    EXPECT_EQ(moved.elements[3].height, 160);
    EXPECT_EQ(moved.elements[4].top, 220);
    EXPECT_EQ(moved.elements[4].height, 120);

    view = open("V", 962);
    ElementList captions = document();
    view->svQuickViewAfterLoad(captions);
    // The element is found by its unchanged template, while the text shown for a vendor becomes
    // Primary Contact.
    EXPECT_EQ(captions.byTemplate("Primary Traveler").text, "Primary Contact");
}

TEST_F(QuickView, a_saved_layout_is_restored_only_with_enough_columns_and_failures_keep_the_default)
{
    TfrProfQuickView *view = open("I", 960);
    const QString key = environment.GetProfQuickViewListViewRegKey("DEFAULT", "Cards");
    // The list has two columns. A layout saved with one column is ignored, and one with two
    // restores its sort index, negative sign included. Index 7 points past the columns, so the
    // default 0 stays. That case comes last because the check after the loop reads the newest log
    // entry.
    const struct
    {
        int colCount;
        int sortIdx;
        int expected;
    } cases[] = {{1, 2, 0}, {2, -2, -2}, {3, 0, 0}, {2, 7, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sortIdx);
        // Written before the list is processed, which is when the layout is read; each round
        // overwrites the values of the round before.
        RegWriteInteger(HKEY_CURRENT_USER, key, "ColCount", c.colCount);
        RegWriteInteger(HKEY_CURRENT_USER, key, "SortIdx1", c.sortIdx);
        QuickViewList cards = listOf("Cards", {"CARDTYPE_LINKNO", "CCNUMBER"});
        view->svQuickViewProcessListView(cards);
        EXPECT_EQ(cards.sortColumn, c.expected);
    }
    EXPECT_TRUE(DebugLog().GetLastEntry().contains("Quick view layout of Cards not restored"))
        << "the failure is written to the debug log";
}

TEST_F(QuickView, an_owner_that_is_no_profile_form_is_refused)
{
    QWidget other;
    // Construction accepts any widget as owner; the error comes when the first token needs the
    // profile form. The view is declared after its parent and so is destroyed before it, which
    // keeps the parent from deleting it.
    TfrProfQuickView view(&other);
    QString value;
    try {
        view.svQuickViewProcessField("Salutation", value);
        FAIL() << "no error";
    } catch (const Exception &error) {
        EXPECT_EQ(error.message(), "TfrProfQuickView's Owner is not a TfmBaseProfile");
    }
}

TEST_F(QuickView, active_res_cards_show_their_destinations_joined_in_order)
{
    // Two cards have status 0 and one has status 2; the last must be missing from the active list.
    // The closing bracket is replaced to add the profile and agency numbers to each row.
    for (const char *card : {"(96101, 0, 'PARIS AND ROME', '2026-01-03')", "(96102, 0, 'BEACH', '2026-01-02')",
                             "(96103, 2, 'SKI', '2026-01-01')"})
        run(QStringLiteral("insert into RESCARD (RESCARDNO, STATUS, TRIPTITLE, CREATEDATE, PROFILE_LINKNO, AGENCY_LINKNO) "
                           "values %1")
                .arg(QString::fromLatin1(card).replace(u')', QStringLiteral(", 960, 1)"))));
    run("insert into RESCARDDESTINATION (RESCARDDESTINATIONNO, RESCARD_LINKNO, DESTINATION, AGENCY_LINKNO) "
        "values (96111, 96101, 'Paris', 1)");
    run("insert into RESCARDDESTINATION (RESCARDDESTINATIONNO, RESCARD_LINKNO, DESTINATION, AGENCY_LINKNO) "
        "values (96112, 96101, 'Rome', 1)");
    TfrProfQuickView *view = open("I", 960);
    auto rescards = CreateClientDM<TdmSelectRescardClient>(context.connection);
    rescards->PrepareQuery();
    rescards->ParamByName("PROFILE_LINKNO").setAsLargeInt(960);
    // Asks the query for the destinations as well, which the DESTINATIONBYREGION column needs.
    rescards->ParamByName("INCDEST").setAsString("Y");
    rescards->RunQuery();
    // The view gets a bare pointer into rescards, which stays the owner of the dataset.
    view->FcdsRescards = &rescards->GetMainQueryDataset();

    QuickViewList active = listOf("ActiveResCards", {"TRIPTITLE", "DESTINATIONBYREGION"});
    view->svQuickViewProcessListView(active);
    // Both destinations of the first card are joined with a slash, and the card without any gets
    // an empty text.
    EXPECT_EQ(active.rows, (QList<QStringList>{{"PARIS AND ROME", "Paris/Rome"}, {"BEACH", ""}}));
    // The view goes here, while the dataset it points to still exists. TearDown would be too late,
    // because the local rescards is destroyed before it runs.
    form.reset();
}
