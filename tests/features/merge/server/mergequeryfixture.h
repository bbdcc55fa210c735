/*
 * Seeds two agencies' profiles, travelers, addresses and e-mails once per test suite, and gives
 * each test a session and a connected client to work with. The seed rows are shared by all tests
 * of a suite, so a test must leave them as they are; only PROFILECROSSREF is emptied after each
 * test. The helpers at the end run a manager's query and turn result rows into plain texts, which
 * lets the tests compare whole results as string lists.
 */
#pragma once

#include "client/tdmappserverclient.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "server/serverquery.h"

#include "server/sessiontestfixture.h"

#include <QSet>

#include <gtest/gtest.h>

/**
 * Agency 1: profiles 1 Adams (I, a stored web password, travelers 11 Tom primary, 12 Uma, 13 Vic), 2 Brown (C, no
 * travelers), 3 Clark (V, traveler 31 Pat primary), 4 Dunn (I, traveler 41 without an address) and
 * 1001..2500 "Bulk n". Agency 2: profile 9 Zed with traveler 91.
 * Addresses: 1 has a primary (permits marketing), a bill-to (does not) and a second address marked
 * for December only (permits); 2 a primary and a bill-to (both permit) and a ship-to (does not); 3 a
 * primary (does not) and an address of kind 5 marked for June (permits), which no merge reads.
 * E-mail: 1's own is invalid; Tom's valid and primary; Uma's valid (ISVALID empty), not primary;
 * Brown's valid and primary; Clark's valid, not primary; Pat's valid and primary; Zed's and
 * traveler 91's valid and primary.
 */
class MergeQueryFixture : public SessionTestFixture
{
protected:
    // Runs once before the first test of a suite, not before each test. The base call comes first
    // because the statements below need the database it sets up. Profiles, travelers and addresses
    // are inserted before the rows that link to them; new seed rows should keep that order.
    static void SetUpTestSuite()
    {
        SessionTestFixture::SetUpTestSuite();
        // A Firebird block that loops inside the database, so the bulk rows take one statement
        // instead of 1,500. N is inserted first and raised afterwards: the first row is 1001, the
        // last 2500, and the loop ends with N at 2501. That makes exactly 1,500 profiles, the
        // number at which the selection tests expect a different route or a refusal.
        run(QStringLiteral("EXECUTE BLOCK AS DECLARE N INTEGER = 1001; BEGIN WHILE (N <= 2500) DO BEGIN "
                           "INSERT INTO PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) "
                           "VALUES (:N, 'I', 'Bulk ' || :N, 1); N = N + 1; END END"));
        // Each list entry is one statement. Neighbouring literals without a comma are joined by
        // the compiler, so a forgotten comma would run two statements together. ADDRTYPE_LINKNO
        // gives the kind of address: 1 primary, 2 bill-to, 3 ship-to, 4 second. A COMMUNICATION
        // row belongs either to a profile or to a traveler, whichever link is filled; type 3 is
        // e-mail and the single type 2 row is Brown's phone number. Tom also has an address of his
        // own, 111, linked from PASSENGER and not through ADDRINSTANCE.
        for (const char *sql : {
                 "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, FIRSTNAME, LASTNAME, WEBPASSWORD, AGENCY_LINKNO) "
                 "values (1, 'I', 'Adams', 'Ann', 'Adams', '{ENC}c2VjcmV0', 1)",
                 "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, FIRSTNAME, LASTNAME, AGENCY_LINKNO) "
                 "values (2, 'C', 'Brown', 'Bob', 'Brown', 1)",
                 "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, FIRSTNAME, LASTNAME, AGENCY_LINKNO) "
                 "values (3, 'V', 'clark', 'Cy', 'Clark', 1)",
                 "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (4, 'I', 'Dunn', 1)",
                 "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (9, 'I', 'Zed', 2)",
                 "insert into PASSENGER (PASSENGERNO, FIRSTNAME, LASTNAME, NAME, AGENCY_LINKNO) values (11, 'Tom', 'Adams', 'Adams/Tom', 1)",
                 "insert into PASSENGER (PASSENGERNO, FIRSTNAME, LASTNAME, NAME, AGENCY_LINKNO) values (12, 'Uma', 'Adams', 'Adams/Uma', 1)",
                 "insert into PASSENGER (PASSENGERNO, FIRSTNAME, LASTNAME, NAME, AGENCY_LINKNO) values (13, 'Vic', 'Adams', 'Adams/Vic', 1)",
                 "insert into PASSENGER (PASSENGERNO, FIRSTNAME, LASTNAME, NAME, AGENCY_LINKNO) values (31, 'Pat', 'Clark', 'Clark/Pat', 1)",
                 "insert into PASSENGER (PASSENGERNO, FIRSTNAME, LASTNAME, NAME, AGENCY_LINKNO) values (41, 'Dee', 'Dunn', 'Dunn/Dee', 1)",
                 "insert into PASSENGER (PASSENGERNO, FIRSTNAME, LASTNAME, NAME, AGENCY_LINKNO) values (91, 'Zoe', 'Zed', 'Zed/Zoe', 2)",
                 "insert into PROFILEPASSENGER (PROFILE_LINKNO, PASSENGER_LINKNO, ISPRIMARY, AGENCY_LINKNO) values (1, 11, 'Y', 1)",
                 "insert into PROFILEPASSENGER (PROFILE_LINKNO, PASSENGER_LINKNO, ISPRIMARY, AGENCY_LINKNO) values (1, 12, 'N', 1)",
                 "insert into PROFILEPASSENGER (PROFILE_LINKNO, PASSENGER_LINKNO, ISPRIMARY, AGENCY_LINKNO) values (1, 13, 'N', 1)",
                 "insert into PROFILEPASSENGER (PROFILE_LINKNO, PASSENGER_LINKNO, ISPRIMARY, AGENCY_LINKNO) values (3, 31, 'Y', 1)",
                 "insert into PROFILEPASSENGER (PROFILE_LINKNO, PASSENGER_LINKNO, ISPRIMARY, AGENCY_LINKNO) values (4, 41, 'Y', 1)",
                 "insert into PROFILEPASSENGER (PROFILE_LINKNO, PASSENGER_LINKNO, ISPRIMARY, AGENCY_LINKNO) values (9, 91, 'Y', 2)",
                 "insert into ADDRESS (ADDRESSNO, ADDRESS1, CITY, PERMITMARKET, AGENCY_LINKNO) values (101, '1 Main St', 'Leeds', 'Y', 1)",
                 "insert into ADDRESS (ADDRESSNO, ADDRESS1, CITY, PERMITMARKET, AGENCY_LINKNO) values (102, 'PO Box 1', 'York', 'N', 1)",
                 "insert into ADDRESS (ADDRESSNO, ADDRESS1, CITY, PERMITMARKET, AGENCY_LINKNO) values (104, 'Winter Lodge', 'Oslo', 'Y', 1)",
                 "insert into ADDRESS (ADDRESSNO, ADDRESS1, CITY, PERMITMARKET, AGENCY_LINKNO) values (111, '9 Elm St', 'Hull', 'Y', 1)",
                 "insert into ADDRESS (ADDRESSNO, ADDRESS1, CITY, PERMITMARKET, AGENCY_LINKNO) values (201, '2 High St', 'Bath', 'Y', 1)",
                 "insert into ADDRESS (ADDRESSNO, ADDRESS1, CITY, PERMITMARKET, AGENCY_LINKNO) values (202, '3 Low St', 'Bath', 'Y', 1)",
                 "insert into ADDRESS (ADDRESSNO, ADDRESS1, CITY, PERMITMARKET, AGENCY_LINKNO) values (203, '5 Dock Rd', 'Hull', 'N', 1)",
                 "insert into ADDRESS (ADDRESSNO, ADDRESS1, CITY, PERMITMARKET, AGENCY_LINKNO) values (301, '4 Mill Rd', 'Ayr', 'N', 1)",
                 "insert into ADDRESS (ADDRESSNO, ADDRESS1, CITY, PERMITMARKET, AGENCY_LINKNO) values (305, '6 Kirk St', 'Ayr', 'Y', 1)",
                 "update PASSENGER set ADDRESS_LINKNO = 111 where PASSENGERNO = 11",
                 "insert into ADDRINSTANCE (PROFILE_LINKNO, ADDRESS_LINKNO, ADDRTYPE_LINKNO, AGENCY_LINKNO) values (1, 101, 1, 1)",
                 "insert into ADDRINSTANCE (PROFILE_LINKNO, ADDRESS_LINKNO, ADDRTYPE_LINKNO, AGENCY_LINKNO) values (1, 102, 2, 1)",
                 "insert into ADDRINSTANCE (PROFILE_LINKNO, ADDRESS_LINKNO, ADDRTYPE_LINKNO, DEC12, AGENCY_LINKNO) "
                 "values (1, 104, 4, 'X', 1)",
                 "insert into ADDRINSTANCE (PROFILE_LINKNO, ADDRESS_LINKNO, ADDRTYPE_LINKNO, AGENCY_LINKNO) values (2, 201, 1, 1)",
                 "insert into ADDRINSTANCE (PROFILE_LINKNO, ADDRESS_LINKNO, ADDRTYPE_LINKNO, AGENCY_LINKNO) values (2, 202, 2, 1)",
                 "insert into ADDRINSTANCE (PROFILE_LINKNO, ADDRESS_LINKNO, ADDRTYPE_LINKNO, AGENCY_LINKNO) values (2, 203, 3, 1)",
                 "insert into ADDRINSTANCE (PROFILE_LINKNO, ADDRESS_LINKNO, ADDRTYPE_LINKNO, AGENCY_LINKNO) values (3, 301, 1, 1)",
                 "insert into ADDRINSTANCE (PROFILE_LINKNO, ADDRESS_LINKNO, ADDRTYPE_LINKNO, JUN6, AGENCY_LINKNO) "
                 "values (3, 305, 5, 'X', 1)",
                 "insert into COMMUNICATION (COMMNO, PROFILE_LINKNO, COMMTYPE_LINKNO, ISPRIMARY, ISVALID, PERMITMARKET, COMMVALUE, "
                 "AGENCY_LINKNO) values (1, 1, 3, 'Y', 'N', 'Y', 'ann@old', 1)",
                 "insert into COMMUNICATION (COMMNO, PASSENGER_LINKNO, COMMTYPE_LINKNO, ISPRIMARY, ISVALID, PERMITMARKET, COMMVALUE, "
                 "AGENCY_LINKNO) values (2, 11, 3, 'Y', 'Y', 'Y', 'tom@x', 1)",
                 "insert into COMMUNICATION (COMMNO, PASSENGER_LINKNO, COMMTYPE_LINKNO, ISPRIMARY, ISVALID, PERMITMARKET, COMMVALUE, "
                 "AGENCY_LINKNO) values (3, 12, 3, 'N', NULL, 'N', 'uma@x', 1)",
                 "insert into COMMUNICATION (COMMNO, PROFILE_LINKNO, COMMTYPE_LINKNO, ISPRIMARY, ISVALID, PERMITMARKET, COMMVALUE, "
                 "AGENCY_LINKNO) values (4, 2, 3, 'Y', 'Y', 'Y', 'brown@x', 1)",
                 "insert into COMMUNICATION (COMMNO, PROFILE_LINKNO, COMMTYPE_LINKNO, ISPRIMARY, ISVALID, PERMITMARKET, COMMVALUE, "
                 "AGENCY_LINKNO) values (5, 3, 3, 'N', 'Y', 'Y', 'clark@x', 1)",
                 "insert into COMMUNICATION (COMMNO, PASSENGER_LINKNO, COMMTYPE_LINKNO, ISPRIMARY, ISVALID, PERMITMARKET, COMMVALUE, "
                 "AGENCY_LINKNO) values (6, 31, 3, 'Y', 'Y', 'Y', 'pat@x', 1)",
                 "insert into COMMUNICATION (COMMNO, PROFILE_LINKNO, COMMTYPE_LINKNO, ISPRIMARY, ISVALID, PERMITMARKET, COMMVALUE, "
                 "AGENCY_LINKNO) values (7, 9, 3, 'Y', 'Y', 'Y', 'zed@x', 2)",
                 "insert into COMMUNICATION (COMMNO, PASSENGER_LINKNO, COMMTYPE_LINKNO, ISPRIMARY, ISVALID, PERMITMARKET, COMMVALUE, "
                 "AGENCY_LINKNO) values (8, 91, 3, 'Y', 'Y', 'Y', 'zoe@x', 2)",
                 "insert into COMMUNICATION (COMMNO, PROFILE_LINKNO, COMMTYPE_LINKNO, ISPRIMARY, COMMVALUE, AGENCY_LINKNO) "
                 "values (9, 2, 2, 'Y', '555-2', 1)",
             })
            run(QLatin1String(sql));
    }

    // Derived fixtures must call this before they use m_session or m_connection, since both are
    // created here anew for each test.
    void SetUp() override
    {
        SessionTestFixture::SetUp();
        // The session works for agency 1, which is why the tests expect profile 9 of agency 2
        // never to show up, even when a query or a cross-reference row names it.
        m_session = makeSession(1);
        m_connection = std::make_unique<TDMAppServerClient>();
        m_connection->Connect();
        // The connection is handed a raw pointer, so the session must outlive it. Client modules
        // made from this connection have their server module in the same process, where a test can
        // reach it through LocalAppServer().
        m_connection->SetLocalDatabaseConnection(m_session.get());
    }

    // Derived fixtures release their own modules first and then call this. The session is not
    // reset here; it goes with the fixture object, which GoogleTest creates afresh for each test.
    void TearDown() override
    {
        m_connection.reset();
        // Removes what a test or an aborted merge left under a report ID, so that the next test
        // counts only its own rows.
        run(QStringLiteral("delete from PROFILECROSSREF"));
    }

    /// The rows of `sql` in the session, as a manager's result holds them.
    DataSet &managerResult(const QString &sql)
    {
        // One query object serves all calls, so it is closed before it gets new SQL. A reference
        // returned by an earlier call does not keep the earlier rows; a test that needs two
        // results at once cannot get them both from here.
        m_managerQuery.close();
        m_managerQuery.setSql(sql);
        m_managerQuery.open(*m_session);
        return m_managerQuery.result();
    }

    /// "column value" texts of every row, for the columns named, in the order read.
    static QStringList rowsOf(DataSet &rows, const QStringList &columns)
    {
        QStringList texts;
        // Starts from the first row wherever the cursor stood, and leaves it behind the last one.
        // A caller that cares about the current row has to set it again afterwards.
        for (rows.first(); !rows.eof(); rows.next()) {
            QStringList row;
            // Trimming drops the padding of fixed-width columns, so expected texts need no
            // trailing spaces. It also means that a blank value and an empty one look the same.
            for (const QString &column : columns)
                row << rows.fieldByName(column).asString().trimmed();
            // With PROFILENO and EMAILVALUE a row becomes "2:brown@x"; with a single column it is
            // just the value, without a colon.
            texts << row.join(u':');
        }
        return texts;
    }

    // Sorts a copy as text and not by number, so "10:..." would come before "2:...". Expected
    // lists have to be written in that order.
    static QStringList sorted(QStringList list)
    {
        list.sort();
        return list;
    }

    // Splits a statement into the list of lines that the merge modules take as a manager's query.
    // Empty lines are kept, and an empty text gives one empty line, not an empty list.
    static QStringList lines(const QString &sql) { return sql.split(u'\n'); }

    // Members are destroyed in reverse order of declaration, so the manager query and the
    // connection, which both use the session, go before it. Keep the session first.
    Session m_session;
    std::unique_ptr<TDMAppServerClient> m_connection;
    ServerQuery m_managerQuery{QStringLiteral("ManagerQuery")};
};
