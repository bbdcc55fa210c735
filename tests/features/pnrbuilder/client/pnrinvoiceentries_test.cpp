/*
 * Tests, without database or server, how invoice bookings are turned into entry lines. The field
 * tests send a text through Fill and the resolving of optional sections and compare the result.
 * The entry tests give bookings and rules to PnrInvoiceEntries and look at its visible and hidden
 * trees, its flat list of entries and the lines that remain checked. Bookings start from
 * airBooking, a cheque payment that a test then changes where it needs to.
 */
#include "features/pnrbuilder/client/pnrinvoiceentries.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QString>

#include <vector>

namespace {

// By default the rule belongs to the visible tree. With onScreen false its entries go to the
// hidden tree instead.
PnrRule invoiceRule(const QString &description, const QString &text, bool onScreen = true, bool alwaysMove = false)
{
    PnrRule rule;
    rule.crs = QStringLiteral("Worldspan");
    rule.fieldGroup = QStringLiteral("Rescard Invoice");
    rule.description = description;
    rule.rule = text;
    rule.displayOnScreen = onScreen;
    rule.alwaysMove = alwaysMove;
    return rule;
}

// Amounts are in hundredths. Texts are in lower or mixed case, some with spaces around them, so
// that the tests can see them being trimmed and put in capitals.
PnrInvoiceBooking airBooking()
{
    PnrInvoiceBooking b;
    b.invoiceNumber = QStringLiteral("inv-100");
    b.issueDate = QDate(2027, 3, 4);
    b.invoiceGroup = QStringLiteral("leisure");
    b.method = QStringLiteral("Check");
    b.payMethod = 1;
    b.ckccNo = QStringLiteral("chk 42");
    // The outside agent comes first, so a field that took the first agent instead of going by the
    // status code would print the wrong name.
    b.agents = {{QStringLiteral("O"), QStringLiteral("Olga"), QStringLiteral("Out"), QStringLiteral("5.0000")},
                {QStringLiteral("I"), QStringLiteral("Ivan"), QStringLiteral("Inside "), QStringLiteral("10.0000")}};
    // The client GST of 345 is part of the tax total of 12345. Invoice Tax is thus 120.00, and the
    // total fare is 1000.00 + 123.45 = 1123.45.
    b.calcBaseFare = 100000;
    b.calcTotalTax = 12345;
    b.commAmt = 5000;
    b.clientGst = 345;
    b.gstAmt = 250;
    b.travelCategory = 1;
    b.vendorName = QStringLiteral("Sky air");
    b.startDate = QDate(2027, 5, 9);
    b.endDate = QDate(2027, 5, 19);
    b.departDate = QDate(2027, 5, 9);
    b.noOfPax = 3;
    b.chargedAs = 2;
    // Per traveler: times 3 travelers the base becomes 300.00, and with the tax of 0.50 the total
    // becomes 301.50.
    b.totalBase = 10000;
    b.totalTax = 50;
    // The first three letters give the start city YYZ and the last three the end city CDG, once
    // the spaces are gone.
    b.itinerary = QStringLiteral(" yyzlhrcdg ");
    return b;
}

QString filled(const QString &text, const PnrInvoiceBooking &booking)
{
    // Fields are filled first, because whether an optional section is empty can be told just after
    // its fields have their values.
    return PnrExpansion::ResolveOptionalSections(PnrInvoiceFields::Fill(text, booking));
}

// The result points into the given vector, which must stay alive and unchanged while the pointers
// are in use. Passing a temporary and keeping the result would leave dangling pointers.
std::vector<const PnrRule *> pointers(const std::vector<PnrRule> &rules)
{
    std::vector<const PnrRule *> result;
    for (const PnrRule &rule : rules)
        result.push_back(&rule);
    return result;
}

} // namespace

TEST(PnrInvoiceFields, FillsEachFieldOfABooking)
{
    // A second booking without itinerary or start date shows that missing values give empty text,
    // not an error.
    PnrInvoiceBooking misc = airBooking();
    misc.travelCategory = 10;
    misc.itinerary.clear();
    misc.startDate = QDate();
    // Two cases are not simple values. Booking Start Date without a format is not a known field
    // and stays as written, marks included. A segment number cannot be known for a single booking,
    // so it becomes a placeholder in capitals, whatever the case of the field name.
    const struct
    {
        const char *field;
        PnrInvoiceBooking booking;
        const char *expected;
    } cases[] = {
        {"Invoice No.", airBooking(), "INV-100"},
        {"Invoice Issue Date", airBooking(), "04MAR"},
        {"Invoice Check/CC No", airBooking(), "CHK 42"},
        {"Invoice Card Code", airBooking(), ""},
        {"Inside Agent", airBooking(), "IVAN INSIDE"},
        {"Outside Agent Rate", airBooking(), "5.0000"},
        {"Invoice Total Fare", airBooking(), "1123.45"},
        {"Invoice Tax", airBooking(), "120.00"},
        {"Client GST", airBooking(), "3.45"},
        {"Commission GST", airBooking(), "2.50"},
        {"Res Travel Category", airBooking(), "AIR"},
        {"Res Travel Category", misc, "MISCELLANEOUS"},
        {"Vendor Name", airBooking(), "SKY AIR"},
        {"Start City", airBooking(), "YYZ"},
        {"End City", airBooking(), "CDG"},
        {"End City", misc, ""},
        {"Reservation Base", airBooking(), "300.00"},
        {"Reservation Total Fare", airBooking(), "301.50"},
        {"Reservation Start Date", airBooking(), "09MAY"},
        {"Reservation Start Date MM/DD/YYYY", misc, ""},
        {"Booking Start Date YYYY/MM/DD", airBooking(), "2027/05/09"},
        {"Booking Start Date", airBooking(), "\u00ABBooking Start Date\u00BB"},
        {"segment number", airBooking(), "(SEGMENT NUMBER)"},
    };
    for (const auto &c : cases) {
        const QString text = QStringLiteral("\u00AB") + QString::fromUtf8(c.field) + QStringLiteral("\u00BB");
        EXPECT_EQ(filled(text, c.booking), QString::fromUtf8(c.expected)) << c.field;
    }
}

TEST(PnrInvoiceFields, WritesDatesInEveryFormat)
{
    // Day and month are both below 10 and differ, so a missing leading zero or a swap of the two
    // would show.
    const QDate date(2027, 3, 7);
    const struct
    {
        const char *format;
        const char *expected;
    } cases[] = {
        {"DDMMM", "07MAR"},           {"MMDDYY", "030727"},       {"MMDDYYYY", "03072027"},
        {"MM/DD/YY", "03/07/27"},     {"MM/DD/YYYY", "03/07/2027"}, {"DDMMMYY", "07MAR27"},
        {"DDMMMYYYY", "07MAR2027"},   {"DD/MM/YY", "07/03/27"},   {"DD/MM/YYYY", "07/03/2027"},
        {"YY/MM/DD", "27/03/07"},     {"YYYY/MM/DD", "2027/03/07"},
    };
    // Ties the table to the list of supported formats: adding a format without a case here makes
    // the test fail.
    ASSERT_EQ(PnrInvoiceFields::DateFormats().size(), qsizetype(std::size(cases)));
    for (const auto &c : cases) {
        EXPECT_EQ(PnrInvoiceFields::FormatInvoiceDate(date, QString::fromUtf8(c.format)), QString::fromUtf8(c.expected))
            << c.format;
        // The same format is then tried as the ending of a field name, which also checks that the
        // name is split correctly.
        PnrInvoiceBooking booking = airBooking();
        booking.endDate = date;
        const QString text = QStringLiteral("\u00ABReservation End Date ") + QString::fromUtf8(c.format)
                             + QStringLiteral("\u00BB");
        EXPECT_EQ(filled(text, booking), QString::fromUtf8(c.expected)) << c.format;
    }
}

TEST(PnrInvoiceFields, ReadsTheBalanceDueDate)
{
    // The first matching line wins, so the April date is ignored, and the month may be in lower
    // case. An unknown month, a day that does not exist, a day that is no number or a missing
    // colon at the start gives no date.
    const struct
    {
        const char *remarks;
        QDate expected;
    } cases[] = {
        {"Deposit received\n:Balance due on Mar 5, 2027", QDate(2027, 3, 5)},
        {":Balance due on mar 15, 2027\n:Balance due on Apr 1, 2027", QDate(2027, 3, 15)},
        {":Balance due on Xyz 5, 2027", QDate()},
        {":Balance due on Feb 30, 2027", QDate()},
        {":Balance due on Mar x, 2027", QDate()},
        {"Balance due on Mar 5, 2027", QDate()},
        {"", QDate()},
    };
    for (const auto &c : cases) {
        const std::optional<QDate> due = PnrInvoiceFields::BalanceDueDate(QString::fromUtf8(c.remarks));
        // No result and an invalid date count as the same here, since value_or turns the first
        // into the second.
        EXPECT_EQ(due.value_or(QDate()), c.expected) << c.remarks;
    }
    PnrInvoiceBooking booking = airBooking();
    booking.itinInvRemarks = QStringLiteral(":Balance due on Mar 5, 2027");
    EXPECT_EQ(filled(QStringLiteral("\u00ABInvoice Balance Due Date\u00BB"), booking), QStringLiteral("05MAR"));
}

TEST(PnrInvoiceFields, TakesTheCardCodeOfACardPayment)
{
    // The code of the profile's card is translated, MC to CA. Without one, the letters before a
    // dash in the payment's number are used, DI becoming DS. VI 1234 has no dash and gives
    // nothing.
    EXPECT_EQ(PnrInvoiceFields::InvoiceCardCode(QStringLiteral("MC"), QString()), QStringLiteral("CA"));
    EXPECT_EQ(PnrInvoiceFields::InvoiceCardCode(QString(), QStringLiteral("DI-XXXX-XXXX-1234")), QStringLiteral("DS"));
    EXPECT_EQ(PnrInvoiceFields::InvoiceCardCode(QString(), QStringLiteral("VI 1234")), QString());
    // The check or card number field prints maskedCardNo for a card payment, not ckccNo with its
    // dashes. Since the first two fields touch, VI stands twice at the start of the expected text.
    // The expiry date is written as month and year.
    PnrInvoiceBooking card = airBooking();
    card.payMethod = 5;
    card.ckccNo = QStringLiteral("VI-XXXX-XXXX-1111");
    card.maskedCardNo = QStringLiteral("VIXXXXXXXXXXXX1111");
    card.cardExpDate = QDate(2028, 9, 30);
    EXPECT_EQ(filled(QStringLiteral("\u00ABInvoice Card Code\u00BB\u00ABInvoice Check/CC No\u00BB/"
                                    "\u00ABInvoice Card Expire Date\u00BB"),
                     card),
              QStringLiteral("VIVIXXXXXXXXXXXX1111/09/28"));
}

TEST(PnrInvoiceEntries, BuildsOneReservationRootPerBookingWithRules)
{
    // The three rules differ on purpose: a description with spaces to be trimmed, a text that is
    // optional as a whole, and one that is not shown on screen.
    const std::vector<PnrRule> rules{
        invoiceRule(QStringLiteral(" Fare "), QStringLiteral("RM-FARE \u00ABInvoice Total Fare\u00BB")),
        invoiceRule(QStringLiteral("Card"), QStringLiteral("[CC \u00ABInvoice Card Code\u00BB]")),
        invoiceRule(QStringLiteral("Vendor"), QStringLiteral("RM-\u00ABVendor Name\u00BB"), false, true),
    };
    PnrInvoiceEntries entries;
    // Without bookings there are no roots, even though rules are given.
    entries.Build({}, pointers(rules), {}, QString());
    EXPECT_TRUE(entries.Visible().Roots().empty());
    EXPECT_TRUE(entries.Hidden().Roots().empty());

    entries.Build({airBooking(), airBooking()}, pointers(rules), {}, QString());
    ASSERT_EQ(entries.Visible().Roots().size(), 2u);
    // The second booking is examined because its text and number show that reservations are
    // counted from 1.
    const PnrEntryNode &second = *entries.Visible().Roots()[1];
    EXPECT_EQ(second.text, QStringLiteral("Reservation 2"));
    EXPECT_EQ(second.data, 2);
    // The card rule of a cheque payment is all optional and empty: its header stays without an entry.
    ASSERT_EQ(second.children.size(), 2u);
    EXPECT_EQ(second.children[0]->text, QStringLiteral("Fare"));
    ASSERT_EQ(second.children[0]->children.size(), 1u);
    EXPECT_EQ(second.children[0]->children[0]->text, QStringLiteral("RM-FARE 1123.45"));
    EXPECT_TRUE(second.children[1]->children.empty());
    // The hidden tree has a root for the second booking at the same index as the visible one, but
    // below it just the rule kept off the screen.
    const PnrEntryNode &hidden = *entries.Hidden().Roots()[1];
    ASSERT_EQ(hidden.children.size(), 1u);
    ASSERT_EQ(hidden.children[0]->children.size(), 1u);
    EXPECT_EQ(hidden.children[0]->children[0]->data, 102);
    // Two bookings with a fare and a vendor entry each make four. The empty card rule adds none.
    EXPECT_EQ(entries.Entries().size(), 4u);
}

TEST(PnrInvoiceEntries, TagsCardsThatMaskAlike)
{
    // The rule ends with the character that is also passed to Build as its last argument. The card
    // tag has to go in front of it, not after it.
    const std::vector<PnrRule> rules{
        invoiceRule(QStringLiteral("Card"), QStringLiteral("FP \u00ABInvoice Check/CC No\u00BB\u00A4"))};
    PnrInvoiceBooking first = airBooking();
    first.payMethod = 3;
    first.maskedCardNo = QStringLiteral("XXXXXXXXXXXX1111");
    first.cardNumberKey = QStringLiteral("a");
    // Same mask but another key, so this is a different card and needs a tag.
    PnrInvoiceBooking second = first;
    second.cardNumberKey = QStringLiteral("b");
    PnrInvoiceBooking cheque = airBooking();
    PnrInvoiceEntries entries;
    // The cheque stands between the cards to show that it takes no card number: the second card is
    // still 2, not 3.
    entries.Build({first, cheque, second}, pointers(rules), {}, QStringLiteral("\u00A4"));
    ASSERT_EQ(entries.Entries().size(), 3u);
    EXPECT_EQ(entries.Entries()[0].text, QStringLiteral("FP XXXXXXXXXXXX1111\u00A4"));
    EXPECT_EQ(entries.Entries()[0].card->cardNo, 1);
    EXPECT_EQ(entries.Entries()[1].text, QStringLiteral("FP CHK 42\u00A4"));
    EXPECT_EQ(entries.Entries()[1].card->cardNo, 0);
    EXPECT_EQ(entries.Entries()[2].text, QStringLiteral("FP XXXXXXXXXXXX1111(CARD 2)\u00A4"));
    EXPECT_EQ(entries.Entries()[2].card->cardNo, 2);
}

TEST(PnrInvoiceEntries, NumbersSegmentsAmongCheckedReservations)
{
    // The segment field is written in two different cases, and both have to be recognized.
    const std::vector<PnrRule> rules{
        invoiceRule(QStringLiteral("Segment"), QStringLiteral("RM S\u00ABSegment Number\u00BB \u00ABInvoice No.\u00BB")),
        invoiceRule(QStringLiteral("Hidden"), QStringLiteral("RM H\u00ABSEGMENT NUMBER\u00BB"), false, true)};
    PnrInvoiceEntries entries;
    entries.Build({airBooking(), airBooking(), airBooking()}, pointers(rules), {}, QString());
    for (const PnrEntryTree *tree : {&entries.Visible(), &entries.Hidden()}) {
        // Reservation 2 is unchecked through its root's text, in both trees, so neither its
        // visible nor its hidden entry takes part in the numbering.
        tree->ForEach([](PnrEntryNode &node) { node.checked = node.root()->text != QLatin1String("Reservation 2"); });
    }
    // Segment numbers are given out when the checked lines are asked for, not while building.
    // Reservation 3 therefore gets number 2, and its visible and hidden entries share it.
    std::vector<QString> texts;
    for (const PnrBuilderEngine::GroupLine &line : entries.CheckedLines())
        texts.push_back(line.text);
    // In the order the entries were built: per reservation, per rule.
    EXPECT_EQ(texts, (std::vector<QString>{QStringLiteral("RM S1 INV-100"), QStringLiteral("RM H1"),
                                           QStringLiteral("RM S2 INV-100"), QStringLiteral("RM H2")}));
}
