/*
 * Exercises a purge of stored card data by seeding rows with plain SQL, calling the module, and
 * reading the tables back. Every test starts with a session of agency 1 that is attached to the
 * module, and ends with the card tables, PROFILE and CHANGELOG emptied. Results are judged in up
 * to three ways: the row count a call returns, the state of the rows (flag, deciphered number or
 * survival), and the CHANGELOG entries written. A second fixture reruns the setup on a database
 * stripped of its card functions, to show which calls depend on them.
 */
#include "data/dataset/dataset.h"
#include "data/fieldcipher.h"
#include "features/profiles/server/tdmpurgeserver.h"
#include "platform/exception.h"

#include "server/sessiontestfixture.h"

#include <QDate>

namespace {

const qint64 PurgeAgency = 1;
const qint64 PurgeOtherAgency = 2;
const int Administrator = 2;
// The day itself is included whatever the time: a payment of 2024-03-15 17:45 is masked, one of
// 2024-03-16 00:00 is not.
const QDate CutOff(2024, 3, 15);

} // namespace

class TdmPurgeServerTest : public SessionTestFixture
{
protected:
    void SetUp() override
    {
        SessionTestFixture::SetUp();
        m_session = makeSession(PurgeAgency);
        // Level 2 passes the module's permission check. RefusesWhatItCannotDo lowers it to 1 and
        // expects every purge call to throw.
        m_session->SetUserAuthorization(Administrator);
        m_module.SetDatabaseDM(m_session.get());
        // Taken from the session so that numbers enciphered in SQL by seedPayment can be
        // deciphered again through the same session in deciphered().
        m_key = m_session->CipherKeyString();
    }

    void TearDown() override
    {
        // The module was handed a raw pointer to the session, so it is detached while the session
        // still exists.
        m_module.SetDatabaseDM(nullptr);
        // CC rows name a profile in PROFILE_LINKNO, so CC is emptied before PROFILE. CHANGELOG has
        // to be emptied too, because tests compare its exact row count (0, 2 or 3) and entries
        // left by an earlier test would break them.
        for (const char *table : {"PAYMENT", "BOOKING", "RESCARDRESERVATION", "CC", "PROFILE", "CHANGELOG"})
            run(QStringLiteral("delete from %1").arg(QLatin1String(table)));
    }

    // A payment whose enciphered column holds the full number, as a save stores it.
    void seedPayment(qint64 no, int method, const char *date, qint64 agency = PurgeAgency)
    {
        // The row starts with the short form in CKCCNO, the full number in CKCCNOENCRYPT and the
        // flag 'N', so a purge shows up both in the flag and in what the enciphered column
        // deciphers to. F_ENCRYPTCCNO must exist in the database for this insert to work.
        run(QStringLiteral("insert into PAYMENT (PAYMENTNO, PAYMETHOD_LINKNO, PAYMENTDATE, CKCCNO, CKCCNOENCRYPT, "
                           "CCDATAMASKED, AGENCY_LINKNO) values (%1, %2, '%3', '41-XXXX-1111', "
                           "F_ENCRYPTCCNO('4111111111111111', '%4'), 'N', %5)")
                .arg(no)
                .arg(method)
                .arg(QLatin1String(date), m_key)
                .arg(agency));
    }

    static void seedProfile(qint64 no, qint64 agency)
    {
        run(QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) "
                           "values (%1, 'I', 'Profile', %2)")
                .arg(no)
                .arg(agency));
    }

    QString flag(const char *table, const char *key, qint64 no)
    {
        // SQL cannot bind table or column names as parameters, so they are spliced in as text;
        // pass only literals here.
        return value(QStringLiteral("select CCDATAMASKED from %1 where %2 = %3")
                         .arg(QLatin1String(table), QLatin1String(key))
                         .arg(no))
            .toString();
    }

    // The enciphered column of a row, deciphered by the session's field cipher.
    QString deciphered(const char *table, const char *column, const char *key, qint64 no)
    {
        // RunQuery gives a reference to a data set this method does not own, so the field is
        // deciphered at once and only the resulting string leaves the method.
        DataSet &rows = m_session->RunQuery(QStringLiteral("select %1 from %2 where %3 = %4")
                                                .arg(QLatin1String(column), QLatin1String(table), QLatin1String(key))
                                                .arg(no),
                                            false);
        return m_session->Cipher().DecryptField(rows.fieldByName(QLatin1String(column)));
    }

    // Declared before m_module, so it is destroyed after it: C++ destroys members in reverse order
    // of declaration.
    Session m_session;
    TdmPurgeServer m_module;
    QString m_key;
};

TEST_F(TdmPurgeServerTest, PaymentsOfCardMethodsDatedOnOrBeforeTheDayAreMaskedOnce)
{
    // Rows 1, 4 and 5 qualify, with methods 3, 5 and 7 and dates up to the cut-off. Row 2 is one
    // day late, row 3 is old enough but has method 4, and row 6 belongs to agency 2. That gives
    // the expected count of 3.
    seedPayment(1, 3, "2024-03-15 17:45:00");
    seedPayment(2, 3, "2024-03-16 00:00:00");
    seedPayment(3, 4, "2023-01-01 00:00:00");
    seedPayment(4, 5, "2024-01-10 00:00:00");
    seedPayment(5, 7, "2024-02-01 00:00:00");
    seedPayment(6, 3, "2024-01-01 00:00:00", PurgeOtherAgency);

    EXPECT_EQ(m_module.PurgeCCNumber(TdmPurgeServer::Payments, CutOff), 3);

    const struct
    {
        qint64 no;
        const char *masked;
    } cases[] = {{1, "Y"}, {2, "N"}, {3, "N"}, {4, "Y"}, {5, "Y"}, {6, "N"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.no);
        EXPECT_EQ(flag("PAYMENT", "PAYMENTNO", c.no), QLatin1String(c.masked));
        // Masking replaces the full number under the cipher with the short form already held in
        // CKCCNO; an unmasked row must still decipher to the full number. Row 6, of the other
        // agency, is checked by its flag alone.
        const QString expected = QLatin1String(c.masked) == u"Y" ? QStringLiteral("41-XXXX-1111")
                                                                  : QStringLiteral("4111111111111111");
        if (c.no != 6) {
            EXPECT_EQ(deciphered("PAYMENT", "CKCCNOENCRYPT", "PAYMENTNO", c.no), expected);
        }
    }
    // The three rows now carry 'Y', so repeating the call with the same day reports 0 instead of
    // 3.
    EXPECT_EQ(m_module.PurgeCCNumber(TdmPurgeServer::Payments, CutOff), 0);
    // One "System" row per run: the login, the kind, the as-of date and the count.
    EXPECT_EQ(value(QStringLiteral("select count(*) from CHANGELOG where TABLENAME = 'System' and "
                                   "LOGACTION = 'Mask Card Numbers' and DESCRIPTION = "
                                   "'Payments (CC, CC Merchant) as of 2024-03-15 by AGENT1: 3 rows' "
                                   "and AGENCY_LINKNO = 1"))
                  .toInt(),
              1);
    // The second run changed nothing but is logged as well, hence two rows, of which only one says
    // "3 rows".
    EXPECT_EQ(value(QStringLiteral("select count(*) from CHANGELOG where TABLENAME = 'System'")).toInt(), 2);
}

TEST_F(TdmPurgeServerTest, EachKindMasksItsOwnCardRowsOnly)
{
    seedProfile(1, PurgeAgency);
    // VAVIREZEZCCNOENCRYPT is not seeded, so the value deciphered from it further down can only
    // have been written by the purge, from the text in VAVIREZEZCCNO.
    run(QStringLiteral("insert into BOOKING (BOOKINGNO, DEPARTDATE, VAVIREZEZCCNO, CCDATAMASKED, AGENCY_LINKNO) values "
                       "(1, '2024-03-01', '55-XXXX-4444', 'N', 1)"));
    run(QStringLiteral("insert into BOOKING (BOOKINGNO, DEPARTDATE, VAVIREZEZCCNO, CCDATAMASKED, AGENCY_LINKNO) values "
                       "(2, '2024-03-01', '', 'N', 1)"));
    // Both reservations fall due on the cut-off day, which still counts. They differ in the
    // payment method: 6 is masked, 2 is left alone.
    run(QStringLiteral("insert into RESCARDRESERVATION (RESERVATIONNO, DEPOSITDUEDATE, PAY1PAYMETHOD_LINKNO, "
                       "PAY1CHECKCCNO, CCDATAMASKED, AGENCY_LINKNO) "
                       "values (1, '2024-03-15', 6, '37-XXXX-0005', 'N', 1)"));
    run(QStringLiteral("insert into RESCARDRESERVATION (RESERVATIONNO, DEPOSITDUEDATE, PAY1PAYMETHOD_LINKNO, "
                       "PAY1CHECKCCNO, CCDATAMASKED, AGENCY_LINKNO) values (2, '2024-03-15', 2, '1234', 'N', 1)"));
    // The two cards share profile, agency and expiry date, so the card type decides: type 0 is
    // masked, type 1 keeps its 'N'.
    run(QStringLiteral("insert into CC (CCNO, PROFILE_LINKNO, CARDTYPE_LINKNO, EXPDATE, CCNUMBER, CCDATAMASKED, "
                       "AGENCY_LINKNO) values (1, 1, 0, '2024-02-28', '41-XXXX-1111', 'N', 1)"));
    run(QStringLiteral("insert into CC (CCNO, PROFILE_LINKNO, CARDTYPE_LINKNO, EXPDATE, CCNUMBER, CCDATAMASKED, "
                       "AGENCY_LINKNO) values (2, 1, 1, '2024-02-28', 'FF12345', 'N', 1)"));

    EXPECT_EQ(m_module.PurgeCCNumber(TdmPurgeServer::BookingCommTrack, CutOff), 1);
    EXPECT_EQ(m_module.PurgeCCNumber(TdmPurgeServer::ReservationDeposits, CutOff), 1);
    EXPECT_EQ(m_module.PurgeCCNumber(TdmPurgeServer::ProfileCards, CutOff), 1);

    EXPECT_EQ(flag("BOOKING", "BOOKINGNO", 1), QStringLiteral("Y"));
    EXPECT_EQ(deciphered("BOOKING", "VAVIREZEZCCNOENCRYPT", "BOOKINGNO", 1), QStringLiteral("55-XXXX-4444"));
    EXPECT_EQ(flag("BOOKING", "BOOKINGNO", 2), QStringLiteral("N"));
    EXPECT_EQ(flag("RESCARDRESERVATION", "RESERVATIONNO", 1), QStringLiteral("Y"));
    EXPECT_EQ(flag("RESCARDRESERVATION", "RESERVATIONNO", 2), QStringLiteral("N"));
    EXPECT_EQ(flag("CC", "CCNO", 1), QStringLiteral("Y"));
    EXPECT_EQ(deciphered("CC", "NUMBERENCRYPT", "CCNO", 1), QStringLiteral("41-XXXX-1111"));
    EXPECT_EQ(flag("CC", "CCNO", 2), QStringLiteral("N"));
}

TEST_F(TdmPurgeServerTest, ExpiredProfileCreditCardsGoAndUndatedOnesOnlyWhenAsked)
{
    seedProfile(1, PurgeAgency);
    seedProfile(2, PurgeOtherAgency);
    // Values follow the column list of the insert below: card, profile, card type, expiry date,
    // security code, agency. Each row after the first differs from it in a point that should keep
    // it from a plain purge.
    const char *cards[] = {
        "(1, 1, 0, '2024-03-15 10:00:00', 'ABC', 1)", // expired on the day
        "(2, 1, 0, null, 'ABC', 1)",                  // no expiry date
        "(3, 1, 0, '2024-03-16', 'ABC', 1)",          // still valid
        "(4, 1, 3, '2020-01-01', 'ABC', 1)",          // another card type
        "(5, 2, 0, '2020-01-01', 'ABC', 2)",          // another agency
    };
    for (const char *card : cards)
        run(QStringLiteral("insert into CC (CCNO, PROFILE_LINKNO, CARDTYPE_LINKNO, EXPDATE, SECURITYCODE, "
                           "AGENCY_LINKNO) values ") + QLatin1String(card));
    // The inner "order by" fixes the sequence of the numbers, so the joined text can be compared
    // as a whole.
    const QString remaining = QStringLiteral("select list(CCNO, ',') from (select CCNO from CC order by CCNO)");

    // With false an undated card stays, so only card 1 goes; its time of 10:00 on the cut-off day
    // does not save it.
    EXPECT_EQ(m_module.DeleteProfileCC(CutOff, false), 1);
    EXPECT_EQ(value(remaining).toString(), QStringLiteral("2,3,4,5"));
    // With true the card without an expiry date goes as well. Card 1 is already gone, so the count
    // is 1 and not 2.
    EXPECT_EQ(m_module.DeleteProfileCC(CutOff, true), 1);
    EXPECT_EQ(value(remaining).toString(), QStringLiteral("3,4,5"));

    // This call takes no date and ignores the card type: cards 3 (still valid) and 4 (type 3) both
    // lose their code, which makes the "2 rows" in the log. Card 5 keeps its code because it
    // belongs to agency 2.
    m_module.ClearCCSecurityCodes();
    EXPECT_EQ(value(QStringLiteral("select list(CCNO, ',') from (select CCNO from CC where SECURITYCODE is not null "
                                   "order by CCNO)"))
                  .toString(),
              QStringLiteral("5"));
    // One "System" row per run: the login, the kind, the as-of date and the count.
    for (const char *description :
         {"Expired profile credit cards deleted as of 2024-03-15 by AGENT1: 1 rows",
          "Expired and undated profile credit cards deleted as of 2024-03-15 by AGENT1: 1 rows",
          "Card security codes cleared by AGENT1: 2 rows"}) {
        SCOPED_TRACE(description);
        EXPECT_EQ(value(QStringLiteral("select count(*) from CHANGELOG where TABLENAME = 'System' and "
                                       "DESCRIPTION = '%1'")
                            .arg(QLatin1String(description)))
                      .toInt(),
                  1);
    }
    // Counted without a TABLENAME filter, to show that the three calls write nothing to the log
    // beyond their own summary rows.
    EXPECT_EQ(value(QStringLiteral("select count(*) from CHANGELOG")).toInt(), 3);
}

TEST_F(TdmPurgeServerTest, RefusesWhatItCannotDo)
{
    seedPayment(1, 3, "2024-01-01 00:00:00");
    // A null date means nothing to do: the call returns 0 without throwing, although payment 1 is
    // old enough to be masked on any later day.
    EXPECT_EQ(m_module.PurgeCCNumber(TdmPurgeServer::Payments, QDate()), 0);
    EXPECT_EQ(m_module.DeleteProfileCC(QDate(), true), 0);
    EXPECT_EQ(failureOf<Exception>([&] { m_module.PurgeCCNumber(9, CutOff); }),
              QStringLiteral("PurgeType of \"9\" is unknown."));

    // The session is already attached, so the lower level takes effect without another
    // SetDatabaseDM. All three entry points must throw from here on.
    m_session->SetUserAuthorization(1);
    EXPECT_THROW(m_module.PurgeCCNumber(TdmPurgeServer::Payments, CutOff), EDeletePermissionException);
    EXPECT_EQ(failureOf<EDeletePermissionException>([&] { m_module.DeleteProfileCC(CutOff, true); }),
              QStringLiteral("No permission to purge card data."));
    EXPECT_EQ(failureOf<EDeletePermissionException>([&] { m_module.ClearCCSecurityCodes(); }),
              QStringLiteral("No permission to purge card data."));
    // Payment 1 would qualify for CutOff, so the 'N' proves that the refused calls stopped before
    // touching it.
    EXPECT_EQ(flag("PAYMENT", "PAYMENTNO", 1), QStringLiteral("N"));
}

// A database whose server lacks the card functions.
class TdmPurgeServerWithoutCardFunctionsTest : public TdmPurgeServerTest
{
protected:
    // GoogleTest runs this once before the first test of the suite. It hides the inherited static
    // method, so that one is called explicitly, and first, because the functions can be dropped
    // only once the database holding them is ready.
    static void SetUpTestSuite()
    {
        TdmPurgeServerTest::SetUpTestSuite();
        for (const char *function : {"F_ENCRYPTCCNO", "F_DECRYPTCCNO", "F_FIXCCNO", "F_VALIDATECCNO"})
            run(QStringLiteral("drop function %1").arg(QLatin1String(function)));
    }
};

TEST_F(TdmPurgeServerWithoutCardFunctionsTest, MaskingIsRefusedBeforeAnythingChangesYetTheRestWorks)
{
    // Inserted by hand because seedPayment calls F_ENCRYPTCCNO, which this suite has dropped.
    run(QStringLiteral("insert into PAYMENT (PAYMENTNO, PAYMETHOD_LINKNO, PAYMENTDATE, CKCCNO, CCDATAMASKED, "
                       "AGENCY_LINKNO) values (1, 3, '2024-01-01', '41-XXXX-1111', 'N', 1)"));
    // The null date is answered before the functions are looked for, so this returns 0 where the
    // next call throws.
    EXPECT_EQ(m_module.PurgeCCNumber(TdmPurgeServer::Payments, QDate()), 0);
    EXPECT_EQ(failureOf<Exception>([&] { m_module.PurgeCCNumber(TdmPurgeServer::Payments, CutOff); }),
              QStringLiteral("Missing CCENCRYPT.DLL"));
    EXPECT_EQ(flag("PAYMENT", "PAYMENTNO", 1), QStringLiteral("N"));
    // Neither the call without a date nor the refused one leaves a log entry.
    EXPECT_EQ(value(QStringLiteral("select count(*) from CHANGELOG")).toInt(), 0);
    // Deleting cards needs none of the dropped functions. The result is 0 simply because no card
    // was seeded.
    EXPECT_EQ(m_module.DeleteProfileCC(CutOff, true), 0);
}
