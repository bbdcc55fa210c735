/*
 * Puts a payment client module in front of every test, over freshly seeded ledger rows of two
 * agencies. SetUp seeds the tables, connects as agency 1 and only then builds the module from
 * m_manager; TearDown undoes the last two steps in reverse. Tests address rows by the key
 * constants and read results with number() or through row(). The constants and the keys inside the
 * SQL texts must agree.
 */
#pragma once

#include "data/dataset/field.h"
#include "features/accounting/client/tdmlocalpayment.h"

#include "client/clientmodulefixture.h"

#include <memory>

/**
 * Agency 1 with its walk-in profile (3), a client (101), bank 5, a sale
 * invoice (900) with booking 901, and a saved receipt (500) of the client
 * in branch 7 carrying invoice reference "REF-1" and a check (check 1234 from
 * bank 5, payment 501); agency 2 holds the same receipt under key 600. The
 * payment module reaches its server module in process as agency 1.
 */
class PaymentClientFixture : public ClientModuleFixture
{
protected:
    /* The SQL texts in seed() mostly spell these keys out as literals, so a key changed here has
       to be changed there too. */
    static constexpr qint64 WalkIn = 3;
    static constexpr qint64 Client = 101;
    static constexpr qint64 Bank = 5;
    static constexpr qint64 SavedInvoice = 900;
    static constexpr qint64 SavedBooking = 901;
    static constexpr qint64 SavedReceipt = 500;
    static constexpr qint64 SavedCheck = 501;
    static constexpr qint64 OtherAgencyReceipt = 600;

    void SetUp() override
    {
        ClientModuleFixture::SetUp();
        /* The rows are in place before the module exists, so whatever it reads first is already
           the seeded state. */
        seed();
        connectClient(1);
        m_payment = CreateClientDM<TDMLocalPayment>(m_manager.get());
    }

    void TearDown() override
    {
        /* The module was built on m_manager, so it is released while the client is still
           connected. */
        m_payment.reset();
        disconnectClient();
    }

    static void seed()
    {
        /* Rows that refer to others go first: applications before payments, bookings before
           invoices, and PROFILE after the tables that link to it. */
        for (const char *table : {"DEPOSITDTL", "PAYDTL", "ATTACHMENTPAYMENT", "PAYMENT", "JEDTL", "JE", "BOOKING",
                                  "INVOICE", "BANK_CHECKNO", "BANK", "PROFILE", "CHANGELOG"})
            run(QStringLiteral("delete from ") + QLatin1String(table));
        /* Both agencies get a walk-in profile (3 and 203), a client Ann (agency * 100 + 1, so 101
           and 201) and a bank. The bank has key 5 in both, so a lookup by bank key alone would
           match two rows. */
        for (const int agency : {1, 2}) {
            run(QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values "
                               "(%1, 'C', 'Walk-in', %2)")
                    .arg(agency == 1 ? WalkIn : 203)
                    .arg(agency));
            run(QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values "
                               "(%1, 'C', 'Ann', %2)")
                    .arg(agency * 100 + 1)
                    .arg(agency));
            run(QStringLiteral("insert into BANK (BANKNO, NAME, AGENCY_LINKNO) values (%1, 'Main', %2)")
                    .arg(Bank)
                    .arg(agency));
        }
        run("insert into INVOICE (INVOICENO, ISSUEDATE, INVOICENUMBER, BRANCH_LINKNO, INVOICETYPE_LINKCODE, "
            "CLIENT_LINKNO, PAYSTATUS_LINKCODE, AGENCY_LINKNO) values (900, '2026-03-01', 900, 1, 'S', 101, 'O', 1)");
        run("insert into BOOKING (BOOKINGNO, INVOICE_LINKNO, TOTALFARE, CLIENTPAYSTATUS_LINKCODE, "
            "VENDORPAYSTATUS_LINKCODE, AGENCY_LINKNO) values (901, 900, 50000, 'O', 'O', 1)");
        /* Amounts are whole hundredths and the rate is scaled by 10000, so 2500 at rate 10000 has
           the equivalent 2500. */
        run("insert into PAYMENT (PAYMENTNO, PAYTYPE_LINKNO, PAYMETHOD_LINKNO, PROFILE_LINKNO, AMOUNT, EQUIVAMOUNT, "
            "CONVRATE, PAYMENTDATE, BANK_LINKNO, BRANCH_LINKNO, REMARKS, PAYEENAME, INVOICEREF, CCDATAMASKED, "
            "AGENCY_LINKNO) values (500, 1, 1, 101, 2500, 2500, 10000, '2026-03-05 10:00:00', 5, 7, 'deposit', "
            "'Ann', 'REF-1', 'N', 1)");
        run("insert into PAYMENT (PAYMENTNO, PAYTYPE_LINKNO, PAYMETHOD_LINKNO, PROFILE_LINKNO, AMOUNT, EQUIVAMOUNT, "
            "CONVRATE, PAYMENTDATE, BANK_LINKNO, CKCCNO, CHECKNO, CCDATAMASKED, AGENCY_LINKNO) values (501, 2, 2, "
            "101, 4000, 4000, 10000, '2026-03-06 10:00:00', 5, '1234', 1234, 'N', 1)");
        /* This receipt shares REF-1, the date and the bank key with receipt 500; only its agency,
           client, amount and remarks tell a wrong match apart. */
        run("insert into PAYMENT (PAYMENTNO, PAYTYPE_LINKNO, PAYMETHOD_LINKNO, PROFILE_LINKNO, AMOUNT, EQUIVAMOUNT, "
            "CONVRATE, PAYMENTDATE, BANK_LINKNO, REMARKS, INVOICEREF, CCDATAMASKED, AGENCY_LINKNO) values (600, 1, 1, "
            "201, 9900, 9900, 10000, '2026-03-05 10:00:00', 5, 'other agency', 'REF-1', 'N', 2)");
    }

    static qint64 number(const QString &sql) { return value(sql).toLongLong(); }

    /* The module's own current dataset by reference, not a copy: moving or editing it changes the
       module's state. */
    DataSet &row() { return m_payment->GetMainQueryDataset(); }

    std::unique_ptr<TDMLocalPayment> m_payment;
};
