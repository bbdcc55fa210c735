/*
 * Checks against a test database that a profile and an invoice loaded through PnrBuilderLoader
 * reach the entry builders with the right values, and that full card numbers come from a separate
 * request. Rows are written with plain SQL, read back through Load or LoadInvoice, then passed to
 * PnrBuilderEngine or PnrInvoiceEntries, whose text lines are compared. CHANGELOG serves as the
 * witness for deciphering: it is emptied before a test and counted afterwards. The permission to
 * see full numbers is set on the shared session, so a test that depends on it sets it before
 * asking for a number.
 */
#include "features/pnrbuilder/client/pnrbuilderloader.h"

#include "client/tdmappserverclient.h"
#include "data/rijndaelcipher.h"
#include "data/tbasedatabasedatamodule.h"
#include "platform/exception.h"

#include "client/clientmodulefixture.h"

#include <QBuffer>

#include <gtest/gtest.h>

// Profile 5 with its traveler, entries and rule is inserted once for the suite, while its cards
// and the change log are renewed for each test. A test that alters the suite's rows would
// therefore affect the tests after it.
class PnrBuilderLoaderTest : public ClientModuleFixture
{
protected:
    static void SetUpTestSuite()
    {
        // The base set-up has to run first because the inserts below need its database.
        ServerModuleFixture::SetUpTestSuite();
        // Entry 501 is tied to passenger 55 and entry 502 to the profile alone, so the first is
        // expected with a traveler reference and the second without. The rule's field marks are
        // the characters U+00AB and U+00BB, which is why the text is read as UTF-8.
        for (const char *sql : {
                 "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, LASTNAME, FIRSTNAME, WEBPASSWORD, AGENCY_LINKNO) "
                 "values (5, 'C', 'Whitaker/Nora', 'Whitaker', 'Nora', 'stored-enciphered', 1)",
                 "insert into PASSENGER (PASSENGERNO, NAME, FIRSTNAME, LASTNAME, AGENCY_LINKNO) values (55, 'Whitaker/Nora', 'Nora', 'Whitaker', 1)",
                 "insert into PROFILEPASSENGER (PROFILE_LINKNO, PASSENGER_LINKNO, SORTNO, AGENCY_LINKNO) values (5, 55, 1, 1)",
                 "insert into PNRENTRY (ENTRYNO, PROFILE_LINKNO, PASSENGER_LINKNO, CRS, ENTRY, DISPLAYONSCREEN, ALWAYSMOVE, "
                 "ASSIGNPOSITION, FIELDGROUP, AGENCY_LINKNO) values (501, 5, 55, 'Teskar', 'OSI VIP', 'T', 'T', 'T', "
                 "'Passenger PNR Entry', 1)",
                 "insert into PNRENTRY (ENTRYNO, PROFILE_LINKNO, CRS, ENTRY, DISPLAYONSCREEN, ALWAYSMOVE, AGENCY_LINKNO) "
                 "values (502, 5, 'Teskar', 'RM PROFILE', 'T', 'T', 1)",
                 "insert into PNRRULE (PNRRULENO, CRS, FIELDGROUP, DESCRIPTION, ALWAYSMOVE, DISPLAYONSCREEN, RULE) "
                 "values (9501, 'Teskar', 'Credit Card', 'Cards', 'T', 'T', 'FP\u00ABCode\u00BB\u00ABNumber\u00BB')",
             })
            run(QString::fromUtf8(sql));
    }

    void SetUp() override
    {
        ClientModuleFixture::SetUp();
        connectClient(1);
        // The cards are inserted again below under the fixed numbers 71 and 72, so those of the
        // previous test have to go first.
        run("delete from CC where PROFILE_LINKNO = 5");
        // Tests count rows in CHANGELOG from zero; leftovers from an earlier test would falsify
        // those counts.
        run("delete from CHANGELOG");
        // Both numbers begin with 54 and end with 1111, so they look the same once masked as
        // 54-XXXX-1111. The digits between, 12 and 99, show whether the right card was deciphered.
        const std::pair<int, const char *> cards[] = {{71, "5412000000001111"}, {72, "5499000000001111"}};
        for (const auto &[recNo, number] : cards) {
            QBuffer cipher;
            cipher.open(QIODevice::ReadWrite);
            // The number is enciphered with the session's own key, so that the server can decipher
            // it later. The bytes then go into the statement as a hexadecimal literal, while
            // CCNUMBER holds just the mask.
            EncryptStringToStream(QLatin1String(number), m_session->CipherKey128(), cipher);
            run(QStringLiteral("insert into CC (CCNO, PROFILE_LINKNO, CCNUMBER, CARDCODE, CARDTYPE_LINKNO, NUMBERENCRYPT, "
                               "AGENCY_LINKNO) values (%1, 5, 'XXXX1111', 'MC', 0, x'%2', 1)")
                    .arg(recNo)
                    .arg(QString::fromLatin1(cipher.data().toHex())));
        }
    }

    void TearDown() override { disconnectClient(); }

    /// Invoice 90 of the client for reservation 61 (a miscellaneous one of three travelers), without bookings.
    void setUpInvoice()
    {
        // Linking rows go before the rows they point to: PAYDTL names a payment, an invoice and a
        // booking, and BOOKING names an invoice, a reservation and a travel type. Keep that order
        // when adding a table.
        for (const char *table : {"PAYDTL", "PAYMENT", "AGENTBKG", "BOOKING", "INVOICE", "RESCARDRESERVATION",
                                  "TRAVELTYPE"})
            run(QStringLiteral("delete from ") + QLatin1String(table));
        // Vendor 6 and agent 7 can go now that the bookings and agent rows naming them are
        // deleted. Profile 5 stays, because the suite inserts it just once.
        run("delete from PROFILE where PROFILENO in (6, 7)");
        // Amounts are in hundredths: a TOTALBASE of 10000 for 3 travelers is later shown as
        // 300.00. The remark puts the balance due text on a second line after a carriage return
        // and line feed, so finding the date also depends on splitting at that line end.
        for (const char *sql : {
                 "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, VENDORID, AGENCY_LINKNO) "
                 "values (6, 'V', 'Quay tours', 'QT1', 1)",
                 "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, FIRSTNAME, LASTNAME, AGENCY_LINKNO) "
                 "values (7, 'A', 'Agent Ivy', 'Ivy', 'Stone', 1)",
                 "insert into TRAVELTYPE (TRAVELTYPENO, TRAVELTYPE, AGENCY_LINKNO) values (1, 'Tour', 1)",
                 "insert into RESCARDRESERVATION (RESERVATIONNO, RESCARD_LINKNO, ALLOWMULTICURRENCY, "
                 "TRAVELCATEGORY_LINKNO, CHARGEDAS, NOOFPAX, TOTALBASE, TOTALTAX, STARTDATE, AGENCY_LINKNO) "
                 "values (61, 500, 'N', 10, 2, 3, 10000, 0, '2027-05-09', 1)",
                 "insert into INVOICE (INVOICENO, ISSUEDATE, INVOICENUMBER, INVOICETYPE_LINKCODE, CLIENT_LINKNO, "
                 "PAYSTATUS_LINKCODE, PARTPAYAMT, BRANCH_LINKNO, ITININVREMARKS, AGENCY_LINKNO) "
                 "values (90, '2027-03-01', 1007, 'S', 5, 'O', 0, 0, 'Deposit taken' || ascii_char(13) || "
                 "ascii_char(10) || ':Balance due on Mar 5, 2027', 1)",
             })
            run(QString::fromUtf8(sql));
    }

    /// A Worldspan res card invoice rule shown on the entries tab.
    static PnrRule invoiceRule(const QString &text)
    {
        PnrRule rule;
        rule.crs = QStringLiteral("Worldspan");
        rule.fieldGroup = QStringLiteral("Rescard Invoice");
        rule.description = QStringLiteral("Invoice");
        rule.rule = text;
        rule.displayOnScreen = true;
        return rule;
    }
};

TEST_F(PnrBuilderLoaderTest, TheProfileArrivesWithoutSecretsAndCardsGetTheirNumbersFromTheServer)
{
    // Full numbers are allowed here, so the masks in the first preview come from the building
    // itself and not from a refusal.
    m_session->KSUserPermissions().SetMaskCreditCardNos(false);
    PnrBuilderEngine::Inputs inputs = PnrBuilderLoader::Load(*m_manager, 5, QStringLiteral("ADMIN"), {"Teskar"});
    // The stored row does have a WEBPASSWORD value, so an empty text shows that it was left out on
    // the way to the client.
    EXPECT_TRUE(inputs.profile.profile.text(u"WEBPASSWORD").isEmpty());
    ASSERT_EQ(inputs.profile.cards.size(), 2u);
    EXPECT_FALSE(inputs.profile.cards[0].value(u"NUMBERENCRYPT").isValid());
    // The engine takes over the inputs, so checks on the loaded profile have to come before this
    // line.
    PnrBuilderEngine engine(std::move(inputs));
    engine.BuildEntryTrees(QStringLiteral("Teskar"), 3);
    PnrEntryTree &travelers = engine.Tree(PnrBuilderEngine::PNRPassenger);
    ASSERT_EQ(travelers.Roots().size(), 1u);
    // The traveler's root is checked as a user would do it; the preview built next is expected to
    // hold that traveler's entry.
    travelers.UserSetChecked(*travelers.Roots()[0], true);
    engine.BuildPreview();
    // A copy of the lines is kept because the full numbers are filled into it further down. Card
    // code MC is written as CA in an entry, hence FPCA.
    QStringList lines = engine.PreviewLines();
    // The stored entries, the masked cards told apart, the traveler's entry with its reference.
    EXPECT_TRUE(lines.contains(QStringLiteral("RM PROFILE")));
    EXPECT_TRUE(lines.contains(QStringLiteral("FPCA54-XXXX-1111")));
    EXPECT_TRUE(lines.contains(QStringLiteral("FPCA54-XXXX-1111(CARD 2)")));
    EXPECT_TRUE(lines.contains(QStringLiteral("OSI VIP-1.1")));
    EXPECT_EQ(value("select count(*) from CHANGELOG").toLongLong(), 0) << "nothing deciphered while building";

    // The lines are changed in place, and the callback fetches a number for the card it is given.
    // The mask and the tag that told the cards apart both disappear: FPCA54-XXXX-1111(CARD 2)
    // becomes FPCA5499000000001111.
    engine.ApplyFullCardNumbers(lines, [this](const CreditCardInfo &card) {
        return PnrBuilderLoader::FullCardNumber(*m_manager, 5, card);
    });
    EXPECT_TRUE(lines.contains(QStringLiteral("FPCA5412000000001111")));
    EXPECT_TRUE(lines.contains(QStringLiteral("FPCA5499000000001111")));
    // Two cards were deciphered, so two log rows are due, in contrast to the zero before the
    // numbers were requested.
    EXPECT_EQ(value("select count(*) from CHANGELOG where TABLENAME = 'CC'").toLongLong(), 2);
}

TEST_F(PnrBuilderLoaderTest, ALoginWithMaskedNumbersGetsNoCardEntryAndNoNumber)
{
    m_session->KSUserPermissions().SetMaskCreditCardNos(true);
    PnrBuilderEngine::Inputs inputs = PnrBuilderLoader::Load(*m_manager, 5, QStringLiteral("ADMIN"), {"Teskar"});
    // The engine looks at its environment, not at the session, so the test sets the flag there as
    // well as in the permission above.
    inputs.environment.maskCreditCardNumbers = true;
    PnrBuilderEngine engine(std::move(inputs));
    engine.BuildEntryTrees(QStringLiteral("Teskar"), 3);
    EXPECT_TRUE(engine.Group(17).empty());
    // Card 71 exists and belongs to profile 5, so a failure below cannot be blamed on an unknown
    // card.
    CreditCardInfo card;
    card.cardRecNo = 71;
    // The exception is caught by hand because its message matters too: another error, such as a
    // failed query, must not pass for the refusal. The line after the call is reached just when
    // nothing was thrown.
    try {
        PnrBuilderLoader::FullCardNumber(*m_manager, 5, card);
        ADD_FAILURE() << "a number was handed out";
    } catch (const std::exception &error) {
        EXPECT_TRUE(messageOf(error).contains(QStringLiteral("No Permission To View Full CC Number")))
            << messageOf(error).toStdString();
    }
    // A refused request leaves no trace in the log, since nothing was deciphered.
    EXPECT_EQ(value("select count(*) from CHANGELOG").toLongLong(), 0);
}

TEST_F(PnrBuilderLoaderTest, AnInvoiceArrivesWithItsBookingsPaymentAndAgentsAndFillsItsEntries)
{
    setUpInvoice();
    // 100.00 base, 13.00 of the four taxes and 2.00 client GST kept apart from them.
    for (const char *sql : {
             "insert into BOOKING (BOOKINGNO, INVOICE_LINKNO, RESERVATION_LINKNO, VENDOR_LINKNO, TRAVELTYPE_LINKNO, "
             "TOTALFARE, TAX1AMT, TAX2AMT, COMMAMT, CLIENTGSTAMT, AGENCY_LINKNO) "
             "values (91, 90, 61, 6, 1, 11500, 1000, 300, 900, 200, 1)",
             "insert into PAYMENT (PAYMENTNO, PROFILE_LINKNO, CKCCNO, PAYMETHOD_LINKNO, AMOUNT, AGENCY_LINKNO) "
             "values (81, 5, 'XXXX1111', 3, 11500, 1)",
             "insert into PAYDTL (PAYDETAILNO, PAYMENT_LINKNO, INVOICE_LINKNO, BOOKING_LINKNO, AMOUNT, AGENCY_LINKNO) "
             "values (82, 81, 90, 91, 11500, 1)",
             "insert into AGENTBKG (AGENTBKGNO, AGENT_LINKNO, AGENTSTATUS_LINKCODE, INVOICE_LINKNO, BOOKING_LINKNO, "
             "AMOUNT, RATE, AGENCY_LINKNO) values (41, 7, 'I', 90, 91, 100, 1000, 1)",
         })
        run(QString::fromUtf8(sql));

    // The inputs stay in a named variable because their cards are passed to LoadInvoice below.
    const PnrBuilderEngine::Inputs inputs = PnrBuilderLoader::Load(*m_manager, 5, QStringLiteral("ADMIN"), {"Worldspan"});
    // An unknown invoice number gives an empty list and no exception.
    EXPECT_TRUE(PnrBuilderLoader::LoadInvoice(*m_manager, 4711, inputs.profile.cards).empty());
    const std::vector<PnrInvoiceBooking> bookings = PnrBuilderLoader::LoadInvoice(*m_manager, 90, inputs.profile.cards);
    // The loop of checks below reads the first booking, so a wrong count has to stop the test
    // here.
    ASSERT_EQ(bookings.size(), 1u);
    const PnrInvoiceBooking &b = bookings.front();
    // The base is what remains of the total fare: 11500 - 1000 - 300 - 200 = 10000.
    EXPECT_EQ(b.calcBaseFare, 10000);
    // This total includes the client GST: 1000 + 300 + 200 = 1500. The Invoice Tax field takes it
    // off again, which is why the entry below shows 13.00 and 2.00 and not 15.00.
    EXPECT_EQ(b.calcTotalTax, 1500);
    EXPECT_EQ(b.clientGst, 200);
    EXPECT_EQ(b.paymentNo, 81);
    // The payment row names no card code. It shows XXXX1111, the mask of the profile's cards, and
    // both of those have code MC.
    EXPECT_EQ(b.profileCardCode, QStringLiteral("MC"));
    ASSERT_EQ(b.agents.size(), 1u);

    const PnrRule rule = invoiceRule(
        QStringLiteral("RM \u00ABInvoice No.\u00BB \u00ABInvoice Pay Method\u00BB \u00ABInvoice Card Code\u00BB "
                       "\u00ABInvoice Check/CC No\u00BB \u00ABInvoice Base\u00BB+\u00ABInvoice Tax\u00BB"
                       "+\u00ABClient GST\u00BB=\u00ABInvoice Total Fare\u00BB "
                       "\u00ABReservation Base\u00BB \u00ABRes Travel Category\u00BB \u00ABVendor Name\u00BB "
                       "\u00ABInside Agent\u00BB \u00ABReservation Start Date DD/MM/YYYY\u00BB "
                       "DUE \u00ABInvoice Balance Due Date\u00BB"));
    // The rule is handed over by address, so it has to be a named object that lives longer than
    // the call.
    PnrInvoiceEntries entries;
    entries.Build(bookings, {&rule}, {}, QString());
    ASSERT_EQ(entries.Entries().size(), 1u);
    // The agent appears by first and last name, not by the NAME column, and stored mixed case such
    // as Quay tours comes out in capitals. The due date is read from the invoice remarks.
    EXPECT_EQ(entries.Entries()[0].text, QStringLiteral("RM 1007 CREDIT CARD CA XXXX1111 100.00+13.00+2.00=115.00 "
                                                        "300.00 MISCELLANEOUS QUAY TOURS IVY STONE 09/05/2027 DUE 05MAR"));
    EXPECT_EQ(value("select count(*) from CHANGELOG").toLongLong(), 0) << "no card deciphered for the invoice";
}

TEST_F(PnrBuilderLoaderTest, TheInvoiceMergeSplitsEachBookingIntoBaseTaxesAndClientGst)
{
    setUpInvoice();
    // Amounts are kept as text because they are pasted into the SQL statement, which lets a case
    // write null for a missing amount.
    struct Case
    {
        const char *totalFare, *tax1, *tax2, *tax3, *tax4, *clientGst;
        const char *entry;
    };
    // In the fourth case the four taxes add up to 100 + 200 + 300 + 700 = 1300, and 11900 - 1300 -
    // 600 leaves a base of 10000. The expected text lists base, tax, client GST and total in that
    // order.
    const Case cases[] = {
        {"11500", "1000", "300", "0", "0", "200", "100.00 13.00 2.00 115.00"},
        {"11300", "1000", "300", "0", "0", "0", "100.00 13.00 0.00 113.00"},
        // A booking written without client GST or some of the taxes counts them as 0.
        {"11300", "1300", "null", "null", "null", "null", "100.00 13.00 0.00 113.00"},
        {"11900", "100", "200", "300", "700", "600", "100.00 13.00 6.00 119.00"},
        // A refund's amounts are negative throughout.
        {"-11500", "-1000", "-300", "0", "0", "-200", "-100.00 -13.00 -2.00 -115.00"},
    };
    // Raised before use, so the bookings get the numbers 101 to 105 in the order of the cases. The
    // comparison at the end goes by position and relies on that order.
    int bookingNo = 100;
    for (const Case &c : cases) {
        run(QStringLiteral("insert into BOOKING (BOOKINGNO, INVOICE_LINKNO, RESERVATION_LINKNO, VENDOR_LINKNO, "
                           "TRAVELTYPE_LINKNO, TOTALFARE, TAX1AMT, TAX2AMT, TAX3AMT, TAX4AMT, CLIENTGSTAMT, AGENCY_LINKNO) "
                           "values (%1, 90, 61, 6, 1, %2, %3, %4, %5, %6, %7, 1)")
                .arg(++bookingNo)
                .arg(QLatin1String(c.totalFare), QLatin1String(c.tax1), QLatin1String(c.tax2), QLatin1String(c.tax3),
                     QLatin1String(c.tax4), QLatin1String(c.clientGst)));
    }

    const PnrBuilderEngine::Inputs inputs = PnrBuilderLoader::Load(*m_manager, 5, QStringLiteral("ADMIN"), {"Worldspan"});
    const std::vector<PnrInvoiceBooking> bookings = PnrBuilderLoader::LoadInvoice(*m_manager, 90, inputs.profile.cards);
    const PnrRule rule = invoiceRule(QStringLiteral("\u00ABInvoice Base\u00BB \u00ABInvoice Tax\u00BB "
                                                    "\u00ABClient GST\u00BB \u00ABInvoice Total Fare\u00BB"));
    PnrInvoiceEntries entries;
    entries.Build(bookings, {&rule}, {}, QString());
    // One rule on five bookings gives five entries. This must hold before the loop indexes both
    // lists. These bookings have neither payment nor agents, and must still be loaded.
    ASSERT_EQ(entries.Entries().size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(entries.Entries()[i].text, QString::fromLatin1(cases[i].entry)) << "booking " << cases[i].totalFare;
}

TEST_F(PnrBuilderLoaderTest, AnInvoicePaymentsCardNumberComesFromItsPaymentOnlyForALoginWithTheRight)
{
    // This test does not call setUpInvoice, so it removes its own payment row to be able to insert
    // it again.
    run("delete from PAYMENT where PAYMENTNO = 83");
    QBuffer cipher;
    cipher.open(QIODevice::ReadWrite);
    EncryptStringToStream(QStringLiteral("4111111111111111"), m_session->CipherKey128(), cipher);
    run(QStringLiteral("insert into PAYMENT (PAYMENTNO, PROFILE_LINKNO, CKCCNO, CKCCNOENCRYPT, PAYMETHOD_LINKNO, AMOUNT, "
                       "AGENCY_LINKNO) values (83, 5, 'XXXX1111', x'%1', 3, 11500, 1)")
            .arg(QString::fromLatin1(cipher.data().toHex())));
    // The request names a payment and no card record, so the number has to be taken from
    // CKCCNOENCRYPT of that payment.
    CreditCardInfo card;
    card.paymentNo = 83;
    card.maskCCNo = QStringLiteral("XXXX1111");

    // The same request is made twice with just the permission changed, so the different outcome
    // can come from nothing else.
    m_session->KSUserPermissions().SetMaskCreditCardNos(true);
    EXPECT_THROW(PnrBuilderLoader::FullCardNumber(*m_manager, 5, card), std::exception);
    EXPECT_EQ(value("select count(*) from CHANGELOG").toLongLong(), 0);

    m_session->KSUserPermissions().SetMaskCreditCardNos(false);
    EXPECT_EQ(PnrBuilderLoader::FullCardNumber(*m_manager, 5, card), QStringLiteral("4111111111111111"));
    // Deciphering is logged under the table the number came from, here PAYMENT with the payment's
    // number, and not under CC.
    EXPECT_EQ(value("select count(*) from CHANGELOG where TABLENAME = 'PAYMENT' and RECNO = 83").toLongLong(), 1);
}
