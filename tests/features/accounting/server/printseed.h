/*
 * Supplies test data as plain SQL text: a list of inserts, a list of settings upserts and a list
 * of deletes that takes the inserted rows away again. Nothing here opens a connection; a caller
 * runs the statements one by one, and order matters wherever one row names another. Filling and
 * clearing are tied together by a key range, 5000009000 to 5000010999, with branch 907 as the one
 * inserted key outside it. The constants repeat keys that stand as literals inside the SQL, so a
 * changed key must be changed in both places.
 */
#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

/*
 * One res card of agency 1 with everything its invoice print reads (client, agents, logo,
 * branch, reservations with providers, segments, travelers, amounts, more fields, an invoice
 * with a booking, an agent and a client and a vendor payment), beside one res card of agency 2;
 * the in-process suite and the application server's suite print the same rows.
 */
namespace printseed {

// Equals the literal 1 in the AGENCY_LINKNO of the inserts and in the settings upserts; changing
// it here does not change the SQL.
inline constexpr qint64 Agency = 1;
// Owns only profile 5000009191, res card 5000009402 and reservation 5000009791, so a query that
// forgets its agency condition has foreign rows to return.
inline constexpr qint64 OtherAgency = 2;
// The key does not fit in 32 bits, so it must stay a qint64 wherever it is passed on. Reservation
// 5000009701 is inserted before 5000009702 but carries SORTNO 2 against 1, so insertion order and
// sort order differ. The three card-level more fields cover printed, PRINTONINVOICE 'N', and a
// category with ISACTIVE 'N'; each of the last two differs from the first in that one respect,
// apart from key and text.
inline constexpr qint64 ResCard = 5000009401;
// Shares branch 907 with the first card although the branch row belongs to agency 1; its client
// and its single reservation belong to agency 2.
inline constexpr qint64 OtherAgencysResCard = 5000009402;
// Its one booking, 5000010101, has a fare of 10000. Two payment details hang on it: 6000 of type
// 'C' taken from a payment of 10000, and 4000 of type 'V' taken from a payment of 4000. A detail
// amount can therefore differ from its payment's amount. Invoice 5000010002 bills the same
// reservation through another booking for 700, so a lookup by reservation alone meets both
// invoices.
inline constexpr qint64 Invoice = 5000010001;
// The logo attachment is linked to this profile. The card's creating agent (5000009102) and the
// booking's agent (5000009105) are other profiles with other names, so a mixed-up agent link shows
// as a wrong name.
inline constexpr qint64 LoginAgent = 5000009103;

// Rows of the fixture, in the order they are written (and removed in reverse).
inline const char *const Rows[] = {
    "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, FIRSTNAME, LASTNAME, CREDITLIMIT, AGENCY_LINKNO) values "
    "(5000009101, 'C', 'Ada Client', 'Ada', 'Client', 250000, 1)",
    "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (5000009102, 'A', 'Bo Maker', 1)",
    "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (5000009103, 'A', 'Cy Login', 1)",
    "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (5000009104, 'V', 'Vend Air', 1)",
    "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (5000009105, 'A', 'Di Seller', 1)",
    "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (5000009191, 'C', 'Elsewhere', 2)",
    "insert into ADDRESS (ADDRESSNO, PROFILE_LINKNO, ADDRESS1, ADDRESS2, APTSUITE, CITY, STATE, ZIP, AGENCY_LINKNO) values "
    "(5000009201, 5000009101, '1 Main', 'Floor 2', 'B', 'Oslo', 'OS', '0150', 1)",
    "insert into ADDRINSTANCE (PROFILE_LINKNO, ADDRTYPE_LINKNO, ADDRESS_LINKNO, AGENCY_LINKNO) values (5000009101, 1, 5000009201, 1)",
    "insert into ADDRESS (ADDRESSNO, PROFILE_LINKNO, ADDRESS1, CITY, STATE, ZIP, AGENCY_LINKNO) values "
    "(5000009202, 5000009105, '9 Side', 'Bergen', 'VL', '5003', 1)",
    "insert into ADDRINSTANCE (PROFILE_LINKNO, ADDRTYPE_LINKNO, ADDRESS_LINKNO, AGENCY_LINKNO) values (5000009105, 1, 5000009202, 1)",
    "insert into COMMUNICATION (COMMNO, PROFILE_LINKNO, ISPRIMARY, COMMTYPE_LINKNO, COMMVALUE, SORTNO, AGENCY_LINKNO) values "
    "(5000009301, 5000009101, 'Y', 2, '555-0101', 1, 1)",
    "insert into COMMUNICATION (COMMNO, PROFILE_LINKNO, ISPRIMARY, COMMTYPE_LINKNO, COMMVALUE, SORTNO, AGENCY_LINKNO) values "
    "(5000009302, 5000009105, 'Y', 3, 'di@agency.test', 1, 1)",
    "insert into ATTACHMENT (ATTACHNO, ATTACHTYPE, FILENAME, DATA, ISCOMPRESSED, AGENCY_LINKNO) values "
    "(5000009311, 2, 'logo.png', 'PNGDATA', 'N', 1)",
    "insert into ATTACHMENTPROFILE (ATTACHMENT_LINKNO, PROFILE_LINKNO, AGENCY_LINKNO) values (5000009311, 5000009103, 1)",
    "insert into BRANCH (BRANCHNO, MISC1, AGENCY_LINKNO) values (907, 'BR-907', 1)",
    "insert into RESCARD (RESCARDNO, PROFILE_LINKNO, TRIPTITLE, GROUPNAME, CREATEAGENT_LINKNO, BRANCH_LINKNO, "
    "AGENCY_LINKNO) values (5000009401, 5000009101, 'Fjords', 'Grp', 5000009102, 907, 1)",
    "insert into RESCARD (RESCARDNO, PROFILE_LINKNO, BRANCH_LINKNO, AGENCY_LINKNO) values (5000009402, 5000009191, 907, 2)",
    "insert into PASSENGER (PASSENGERNO, LASTNAME, FIRSTNAME, AIRMEALPREF, AGENCY_LINKNO) values (5000009601, 'Doe', 'Jo', 'VGML', 1)",
    "insert into RESCARDPASSENGERS (RESCARDPASSENGERNO, RESCARD_LINKNO, PASSENGER_LINKNO, PASSLASTNAME, PASSFIRSTNAME, "
    "SORTNO, AGENCY_LINKNO) values (5000009501, 5000009401, 5000009601, 'DOE', 'JO', 1, 1)",
    "insert into RESCARDRESERVATION (RESERVATIONNO, RESCARD_LINKNO, VENDOR_LINKNO, TOTALBASE, SORTNO, AGENCY_LINKNO) values "
    "(5000009701, 5000009401, 5000009104, 10000, 2, 1)",
    "insert into RESCARDRESERVATION (RESERVATIONNO, RESCARD_LINKNO, TOTALBASE, SORTNO, AGENCY_LINKNO) values "
    "(5000009702, 5000009401, 5000, 1, 1)",
    "insert into RESCARDRESERVATION (RESERVATIONNO, RESCARD_LINKNO, SORTNO, AGENCY_LINKNO) values (5000009791, 5000009402, 1, 2)",
    "insert into RESCARDPROVIDER (PROVIDERNO, RESERVATION_LINKNO, SERVICEPROVIDERNAME, BASE, AGENCY_LINKNO) values "
    "(5000009801, 5000009701, 'Air One', 9000, 1)",
    "insert into RESCARDPROVIDER (PROVIDERNO, RESERVATION_LINKNO, SERVICEPROVIDERNAME, AGENCY_LINKNO) values "
    "(5000009802, 5000009702, 'Rail Two', 1)",
    "insert into RESPROVPASSENGERS (PROVPASSENGERNO, PROVIDER_LINKNO, RESCARDPASSENGER_LINKNO, SEATNO, AGENCY_LINKNO) values "
    "(5000009851, 5000009801, 5000009501, '1A', 1)",
    "insert into RESCARDSEGMENT (RESCARDSEGMENTNO, PROVIDER_LINKNO, STARTCITY, STARTDATETIME, AGENCY_LINKNO) values "
    "(5000009901, 5000009802, 'OSL', '2026-06-01 08:00', 1)",
    "insert into RESRVTNPASSENGERS (RESRVTNPASSENGERNO, RESERVATION_LINKNO, RESCARDPASSENGER_LINKNO, STARTTICKETNUMBER, BASE, "
    "AGENCY_LINKNO) values (5000009951, 5000009701, 5000009501, 'T-1', 5000, 1)",
    "insert into RESCARDAMOUNT (AMOUNTNO, RESERVATION_LINKNO, DESCRIPTION, QTY, BASE, AGENCY_LINKNO) values "
    "(5000009961, 5000009701, 'Fee', 2, 12.3456, 1)",
    "insert into RESCARDMOREFIELDCAT (RESCARDMOREFIELDCATNO, CATEGORY, SORTNO, ISACTIVE) values (5000009971, 'Active', 1, 'Y')",
    "insert into RESCARDMOREFIELDCAT (RESCARDMOREFIELDCATNO, CATEGORY, SORTNO, ISACTIVE) values (5000009972, 'Retired', 2, 'N')",
    "insert into RESCARDMOREFIELD (RESCARDMOREFIELDNO, RESCARDMOREFIELDCAT_LINKNO, RESCARD_LINKNO, FIELDVALUE, "
    "PRINTONINVOICE, AGENCY_LINKNO) values (5000009981, 5000009971, 5000009401, 'card printed', 'Y', 1)",
    "insert into RESCARDMOREFIELD (RESCARDMOREFIELDNO, RESCARDMOREFIELDCAT_LINKNO, RESCARD_LINKNO, FIELDVALUE, "
    "PRINTONINVOICE, AGENCY_LINKNO) values (5000009982, 5000009971, 5000009401, 'card unprinted', 'N', 1)",
    "insert into RESCARDMOREFIELD (RESCARDMOREFIELDNO, RESCARDMOREFIELDCAT_LINKNO, RESCARD_LINKNO, FIELDVALUE, "
    "PRINTONINVOICE, AGENCY_LINKNO) values (5000009983, 5000009972, 5000009401, 'card retired', 'Y', 1)",
    "insert into RESCARDMOREFIELD (RESCARDMOREFIELDNO, RESCARDMOREFIELDCAT_LINKNO, RESCARD_LINKNO, RESERVATION_LINKNO, "
    "FIELDVALUE, PRINTONINVOICE, AGENCY_LINKNO) values (5000009984, 5000009971, 5000009401, 5000009701, 'res printed', 'Y', 1)",
    "insert into RESCARDMOREFIELD (RESCARDMOREFIELDNO, RESCARDMOREFIELDCAT_LINKNO, RESCARD_LINKNO, RESERVATION_LINKNO, "
    "FIELDVALUE, PRINTONINVOICE, AGENCY_LINKNO) values (5000009985, 5000009972, 5000009401, 5000009701, 'res retired', 'Y', 1)",
    "insert into INVOICE (INVOICENO, ISSUEDATE, INVOICENUMBER, BRANCH_LINKNO, INVOICETYPE_LINKCODE, CLIENT_LINKNO, "
    "INVOICEGROUP, FIRSTINSIDEAGENTBKG_LINKNO, AGENCY_LINKNO) values (5000010001, '2026-05-02', 77, 907, 'S', 5000009101, "
    "'IG', 5000010201, 1)",
    "insert into INVOICE (INVOICENO, ISSUEDATE, INVOICENUMBER, BRANCH_LINKNO, INVOICETYPE_LINKCODE, CLIENT_LINKNO, "
    "AGENCY_LINKNO) values (5000010002, '2026-05-03', 78, 999, 'S', 5000009101, 1)",
    "insert into BOOKING (BOOKINGNO, INVOICE_LINKNO, RESERVATION_LINKNO, TOTALFARE, CLIENTPAYSTATUS_LINKCODE, AGENCY_LINKNO) "
    "values (5000010101, 5000010001, 5000009701, 10000, 'O', 1)",
    "insert into BOOKING (BOOKINGNO, INVOICE_LINKNO, RESERVATION_LINKNO, TOTALFARE, AGENCY_LINKNO) values "
    "(5000010102, 5000010002, 5000009701, 700, 1)",
    "insert into AGENTBKG (AGENTBKGNO, AGENT_LINKNO, AGENTSTATUS_LINKCODE, INVOICE_LINKNO, BOOKING_LINKNO, AGENCY_LINKNO) "
    "values (5000010201, 5000009105, 'I', 5000010001, 5000010101, 1)",
    "insert into PAYMENT (PAYMENTNO, PAYMETHOD_LINKNO, CKCCNO, AMOUNT, AGENCY_LINKNO) values (5000010301, 3, 'XXXX-1111', 10000, 1)",
    "insert into PAYMENT (PAYMENTNO, PAYMETHOD_LINKNO, AMOUNT, AGENCY_LINKNO) values (5000010302, 2, 4000, 1)",
    "insert into PAYDTL (PAYDETAILNO, PAYMENT_LINKNO, INVOICE_LINKNO, BOOKING_LINKNO, AMOUNT, PROFILETYPE_LINKCODE, "
    "AGENCY_LINKNO) values (5000010401, 5000010301, 5000010001, 5000010101, 6000, 'C', 1)",
    "insert into PAYDTL (PAYDETAILNO, PAYMENT_LINKNO, INVOICE_LINKNO, BOOKING_LINKNO, AMOUNT, PROFILETYPE_LINKCODE, "
    "AGENCY_LINKNO) values (5000010402, 5000010302, 5000010001, 5000010101, 4000, 'V', 1)",
};

/// The agency's currency and country settings the print reads.
inline QStringList settingStatements()
{
    // Each statement updates the row with the same agency and field number or inserts it if there
    // is none, so running the list twice leaves one row per setting. removalStatements has no
    // delete for this table.
    QStringList statements;
    // Only the first element spells out std::pair; its type fixes the element type of the list,
    // which lets the others be bare braces. The values are pasted between single quotes, so they
    // must not contain one. For 34 and USD the first arg call fills %1 and the second fills %2,
    // giving values (34, 'USD', 2000, 1).
    for (const auto &[field, value] : {std::pair{34, "USD"}, {39, "47"}, {2017, "Y"}})
        statements << QStringLiteral("update or insert into VELOR_SETTINGS (FIELDNO, FIELDSTRVALUE, APPTYPE_LINKNO, "
                                     "AGENCY_LINKNO) values (%1, '%2', 2000, 1) matching (AGENCY_LINKNO, FIELDNO)")
                          .arg(field)
                          .arg(QLatin1String(value));
    return statements;
}

// Gives the column that removalStatements compares with the key range. Listed tables get their
// listed column and other names fall through to the table name plus NO: PAYDTL gives PAYDETAILNO,
// PROFILE gives PROFILENO.
inline QString keyOf(const QString &table)
{
    // Built on the first call and kept for later ones. A table whose key column is not simply its
    // name plus NO must be listed here, or its delete would name a column that does not exist.
    static const QList<QPair<QString, QString>> keys = {
        {QStringLiteral("PAYDTL"), QStringLiteral("PAYDETAILNO")},
        {QStringLiteral("AGENTBKG"), QStringLiteral("AGENTBKGNO")},
        {QStringLiteral("RESCARDAMOUNT"), QStringLiteral("AMOUNTNO")},
        {QStringLiteral("RESRVTNPASSENGERS"), QStringLiteral("RESRVTNPASSENGERNO")},
        {QStringLiteral("RESPROVPASSENGERS"), QStringLiteral("PROVPASSENGERNO")},
        {QStringLiteral("RESCARDPROVIDER"), QStringLiteral("PROVIDERNO")},
        {QStringLiteral("RESCARDRESERVATION"), QStringLiteral("RESERVATIONNO")},
        {QStringLiteral("RESCARDPASSENGERS"), QStringLiteral("RESCARDPASSENGERNO")},
        {QStringLiteral("ITININVREMARKS"), QStringLiteral("ITININVREMARKSNO")},
        {QStringLiteral("ATTACHMENT"), QStringLiteral("ATTACHNO")},
        {QStringLiteral("COMMUNICATION"), QStringLiteral("COMMNO")},
        {QStringLiteral("ADDRESS"), QStringLiteral("ADDRESSNO")},
    };
    // The comparison is exact and case-sensitive, so callers pass table names in upper case as
    // they stand in the list.
    for (const auto &[name, key] : keys)
        if (name == table)
            return key;
    // An unknown table is not reported here; a wrong name would only surface when the database
    // runs the statement.
    return table + QStringLiteral("NO");
}

/// The statements that remove the seeded rows (and the change-log rows of their keys), children first.
inline QStringList removalStatements()
{
    // Yields one statement per table, to be run in list order. The deletes go by key range and not
    // by agency, so the rows of both agencies go, together with any other rows whose keys fall in
    // the range. A delete that matches nothing is no error, so the list can also run before the
    // first seeding.
    QStringList statements;
    // A table stands before the tables its rows point to: PAYDTL before PAYMENT, BOOKING and
    // INVOICE, RESCARD before BRANCH and PROFILE. INVOICE and AGENTBKG name each other, so one of
    // those two links has to point at a row already deleted. ITININVREMARKS gets no row from the
    // list above but is cleared as well. CHANGELOG comes last, so entries written during the
    // earlier deletes would be caught too. A table newly seeded above must be added here at the
    // matching place.
    for (const char *table : {"PAYDTL", "PAYMENT", "AGENTBKG", "BOOKING", "INVOICE", "RESCARDMOREFIELD",
                              "RESCARDMOREFIELDCAT", "RESCARDAMOUNT", "RESRVTNPASSENGERS", "RESCARDSEGMENT",
                              "RESPROVPASSENGERS", "RESCARDPROVIDER", "RESCARDRESERVATION", "RESCARDPASSENGERS",
                              "PASSENGER", "ITININVREMARKS", "RESCARD", "BRANCH", "ATTACHMENTPROFILE", "ATTACHMENT",
                              "COMMUNICATION", "ADDRINSTANCE", "ADDRESS", "PROFILE", "CHANGELOG"}) {
        // The comparisons, the concatenation and the arg call below all work on this QString form
        // of the name.
        const QString table_ = QString::fromLatin1(table);
        // The inserts give these two link tables no key of their own, so they are cleared through
        // the profile they link, which lies in the range. BRANCH needs its own statement because
        // 907 is outside the range, and CHANGELOG is matched by the record key it stores. The rest
        // take the general form, for example: delete from PAYDTL where PAYDETAILNO between
        // 5000009000 and 5000010999.
        if (table_ == QLatin1String("ADDRINSTANCE") || table_ == QLatin1String("ATTACHMENTPROFILE"))
            statements << QStringLiteral("delete from ") + table_
                    + QStringLiteral(" where PROFILE_LINKNO between 5000009000 and 5000010999");
        else if (table_ == QLatin1String("BRANCH"))
            statements << QStringLiteral("delete from BRANCH where BRANCHNO = 907");
        else if (table_ == QLatin1String("CHANGELOG"))
            statements << QStringLiteral("delete from CHANGELOG where RECNO between 5000009000 and 5000010999");
        else
            statements << QStringLiteral("delete from %1 where %2 between 5000009000 and 5000010999")
                              .arg(table_, keyOf(table_));
    }
    return statements;
}

} // namespace printseed
