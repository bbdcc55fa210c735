/*
 * Gives tests a seeded agency database with an invoice client module on top. SetUp fills the
 * tables, connects as the agency and then creates the module, handing it a confirm object that
 * records questions. A test works through m_invoice and its datasets, sets the answer it wants
 * beforehand and reads afterwards what was asked. TearDown releases the module before the
 * connection is closed.
 */
#pragma once

#include "data/dataset/field.h"
#include "features/accounting/client/tdmlocalinvoice.h"
#include "util/iconfirm.h"

#include "client/clientmodulefixture.h"

#include <QStringList>

#include <memory>

/// Answers every question alike and notes what was asked, by kind ("yes/no: …", "ok/cancel: …").
class RecordingConfirm final : public IConfirm
{
public:
    bool askYesNo(const QString &text) override
    {
        asked << QStringLiteral("yes/no: ") + text;
        return answer;
    }
    bool askOkCancel(const QString &text) override
    {
        asked << QStringLiteral("ok/cancel: ") + text;
        return answer;
    }
    // Errors join the same list as the questions, so a test can also check where they fell among
    // them.
    void showError(const QString &text) override { asked << QStringLiteral("error: ") + text; }

    // Means yes or OK; a test that wants to decline sets it to false before the step that asks.
    bool answer = true;
    // Nothing here clears it. GoogleTest builds a new fixture object for each test, so the list
    // starts empty.
    QStringList asked;
};

/**
 * An agency (1) with a client (101) and a vendor (102), branch 5 whose sale
 * counter stands at 700, and a saved sale invoice (900) whose ARC booking 901
 * (IndexNo 3, ticket 4000000001) is open and supplier booking 902 (IndexNo 7)
 * closed; an adjustment memo (950) holds memo 9000000001. The invoice module
 * reaches its server module in process.
 */
class InvoiceClientFixture : public ClientModuleFixture
{
protected:
    // These constants repeat keys written out as literals in seed(), so both have to change
    // together.
    static constexpr qint64 Agency = 1;
    static constexpr qint64 Client = 101;
    static constexpr qint64 Vendor = 102;
    static constexpr qint64 Branch = 5;
    static constexpr qint64 SavedInvoice = 900;
    static constexpr qint64 ArcBooking = 901;
    static constexpr qint64 Memo = 950;

    void SetUp() override
    {
        ClientModuleFixture::SetUp();
        seed();
        connectClient(Agency);
        m_invoice = CreateClientDM<TDMLocalInvoice>(m_manager.get(), m_confirm);
    }

    /// Puts the rows above back, as they were before any test changed them.
    static void seed()
    {
        // Referring tables are emptied before those they point to: BOOKING before INVOICE, INVOICE
        // before BRANCH and PROFILE. The inserts below run the other way round and reuse fixed
        // keys, so they count on empty tables.
        for (const char *table : {"PAYDTL", "PAYMENT", "SEGMENTS", "AGENTBKG", "UDIDS", "TAXDETAIL", "CITYPAIR",
                                  "BOOKING", "INVOICE", "BRANCH", "PROFILE", "VELOR_SETTINGS", "CHANGELOG"})
            run(QStringLiteral("delete from ") + QLatin1String(table));
        run("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (101, 'C', 'Ann', 1)");
        run("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (102, 'V', 'Sky', 1)");
        // A second client of the same agency, which no seeded invoice uses.
        run("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (103, 'C', 'Bo', 1)");
        run("insert into BRANCH (BRANCHNO, KSPINVOICENEXTNO, KSPREFUNDINVOICENEXTNO, TICKETNO, AGENCY_LINKNO) "
            "values (5, 700, 800, '4000000000', 1)");
        run("insert into INVOICE (INVOICENO, ISSUEDATE, INVOICENUMBER, BRANCH_LINKNO, INVOICETYPE_LINKCODE, "
            "CLIENT_LINKNO, AGENCY_LINKNO) values (900, '2026-02-01', 700, 5, 'S', 101, 1)");
        // Index numbers 3 and 7 differ from the bookings' positions 1 and 2, so a check can tell
        // the two apart.
        run("insert into BOOKING (BOOKINGNO, INVOICE_LINKNO, VENDOR_LINKNO, STARTINGTICKETNO, SUBMITTO_LINKCODE, "
            "CLIENTPAYSTATUS_LINKCODE, INDEXNO, AGENCY_LINKNO) values (901, 900, 102, '4000000001', 'A', 'O', 3, 1)");
        run("insert into BOOKING (BOOKINGNO, INVOICE_LINKNO, VENDOR_LINKNO, CONFIRMNO, SUBMITTO_LINKCODE, "
            "CLIENTPAYSTATUS_LINKCODE, INDEXNO, AGENCY_LINKNO) values (902, 900, 102, 'CONF7', 'S', 'C', 7, 1)");
        run("insert into INVOICE (INVOICENO, ISSUEDATE, INVOICENUMBER, BRANCH_LINKNO, INVOICETYPE_LINKCODE, "
            "CLIENT_LINKNO, AGENCY_LINKNO) values (950, '2026-02-01', 1, 5, 'A', 101, 1)");
        run("insert into BOOKING (BOOKINGNO, INVOICE_LINKNO, VENDOR_LINKNO, STARTINGTICKETNO, SUBMITTO_LINKCODE, "
            "CLIENTPAYSTATUS_LINKCODE, INDEXNO, AGENCY_LINKNO) values (951, 950, 102, '9000000001', 'A', 'O', 1, 1)");
    }

    void TearDown() override
    {
        m_invoice.reset();
        disconnectClient();
    }

    /// Appends a booking to the invoice's bookings and posts it.
    void addBooking(const char *submitTo, const char *ticket, const char *clientStatus = "O")
    {
        DataSet &bookings = m_invoice->BookingCDS();
        bookings.append();
        bookings.fieldByName("Vendor_LinkNo").setAsLargeInt(Vendor);
        bookings.fieldByName("SubmitTo_LinkCode").setAsString(QLatin1String(submitTo));
        bookings.fieldByName("StartingTicketNo").setAsString(QLatin1String(ticket));
        bookings.fieldByName("ClientPayStatus_LinkCode").setAsString(QLatin1String(clientStatus));
        bookings.fieldByName("VendorPayStatus_LinkCode").setAsString("O");
        bookings.post();
    }

    QString invoiceText(const char *field) { return m_invoice->GetMainQueryDataset().fieldByName(field).asString(); }

    // Declared before m_invoice and therefore destroyed after it, as the module was given this
    // object.
    RecordingConfirm m_confirm;
    std::unique_ptr<TDMLocalInvoice> m_invoice;
};
