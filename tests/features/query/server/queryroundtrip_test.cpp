/*
 * Writes the same linked set of rows for two agencies and reads them back through six query
 * modules, to show that wide keys and amounts survive and that agencies stay apart. The suite
 * set-up seeds both agencies once. The test then walks a table of trips, each naming a module, a
 * record and the expected columns, and find() turns a trip into a JSON request and fetches the
 * rows in one of two forms. Keys are held as small offsets from a base, so one table serves both
 * agencies.
 */
#include "data/dataset/dataset.h"
#include "data/dataset/datasetcopy.h"
#include "data/json/datasetjsonconverter.h"
#include "features/activities/server/tdmserveractivityquery.h"
#include "features/accounting/server/tdmserverbookingquery.h"
#include "features/profiles/server/tdmserverhistory.h"
#include "features/accounting/server/tdmserverinvoicequery.h"
#include "features/profiles/server/tdmserverksprofilequery.h"
#include "appserver/servedfeatures.h"
#include "features/query/server/nestedqueries.h"
#include "features/rescards/server/tdmserverrescardquery.h"

#include "server/servermodulefixture.h"

#include <functional>
#include <utility>
#include <vector>

namespace {

// Agencies, keys and links beyond 32 bits; the largest amount a money column keeps, in hundredths
// (92,233,720,368.54).
const qint64 QueryAgency = 3'000'000'041;
const qint64 QueryOtherAgency = 3'000'000'042;
// Past the signed 32-bit limit of 2,147,483,647: narrowed to such an integer, 3,000,000,100 would
// come back as -1,294,967,196.
const qint64 QueryKeys = 3'000'000'100;
// The seeded offsets run from 1 to 32, so the agencies use 3,000,000,101 to 132 and 3,000,000,151
// to 182. An offset of 51 or more would run into the other agency's numbers.
const qint64 OtherQueryKeys = QueryKeys + 50;
const qint64 LargestAmount = 9'223'372'036'854;

/// The rows of one agency, every key `keys` + n.
void seedAgency(const std::function<void(const QString &)> &run, qint64 agency, qint64 keys)
{
    const auto key = [keys](int n) { return QString::number(keys + n); };
    const QString amount = QString::number(LargestAmount);
    const QString agencyNo = QString::number(agency);
    // Rows find each other by offset: reservation 11 links to res card 10, which links to profile
    // 1. Offsets such as 2, 3, 4 and 21 are link values only, with no row inserted for them here.
    // An offset changed here must change in the trips table too.
    const QString statements[] = {
        QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, BRANCH_LINKNO, PRIMARYAGENT_LINKNO, "
                       "KSPLOOKUPITEM_LINKNO, AGENCY_LINKNO) values (%1, 'I', 'Wide client', %2, %3, %4, %5)")
            .arg(key(1), key(2), key(3), key(4), agencyNo),
        QStringLiteral("insert into RESCARD (RESCARDNO, PROFILE_LINKNO, BRANCH_LINKNO, CREATEAGENT_LINKNO, TRIPTITLE, "
                       "AGENCY_LINKNO) values (%1, %2, %3, %4, 'Wide trip', %5)")
            .arg(key(10), key(1), key(2), key(3), agencyNo),
        QStringLiteral("insert into RESCARDRESERVATION (RESERVATIONNO, RESCARD_LINKNO, TRAVELCATEGORY_LINKNO, "
                       "RESCONFSTATUS_LINKNO, CALCTOTALBASE, CALCTOTALTAX, CALCTOTALCOMM, CALCTOTALFARE, AGENCY_LINKNO) "
                       "values (%1, %2, %3, 2, %4, 0, %4, %4, %5)")
            .arg(key(11), key(10), key(12), amount, agencyNo),
        QStringLiteral("insert into RESCARDPROVIDER (PROVIDERNO, RESERVATION_LINKNO, TRAVELCATEGORY_LINKNO, BASE, TAX, "
                       "AGENCY_LINKNO) values (%1, %2, %3, %4, 0, %5)")
            .arg(key(13), key(11), key(12), amount, agencyNo),
        QStringLiteral("insert into INVOICE (INVOICENO, ISSUEDATE, INVOICENUMBER, BRANCH_LINKNO, INVOICETYPE_LINKCODE, "
                       "CLIENT_LINKNO, ARC_LINKNO, AGENCY_LINKNO) values (%1, '2026-03-01', 7, %2, 'S', %3, %4, %5)")
            .arg(key(20), key(2), key(1), key(21), agencyNo),
        QStringLiteral("insert into TRAVELTYPE (TRAVELTYPENO, TRAVELCATEGORY_LINKNO, AGENCY_LINKNO) values (%1, %2, %3)")
            .arg(key(23), key(12), agencyNo),
        QStringLiteral("insert into BOOKING (BOOKINGNO, INVOICE_LINKNO, RESERVATION_LINKNO, TOTALFARE, COMMAMT, "
                       "CLIENTGSTAMT, GSTAMT, SUBMITTO_LINKCODE, CLIENTPAYSTATUS_LINKCODE, TRAVELTYPE_LINKNO, "
                       "AGENCY_LINKNO) values (%1, %2, %3, %4, %4, %4, %4, 'A', 'O', %5, %6)")
            .arg(key(22), key(20), key(11), amount, key(23), agencyNo),
        QStringLiteral("insert into AGENTBKG (AGENTBKGNO, AGENT_LINKNO, AGENTSTATUS_LINKCODE, ACTION_LINKCODE, "
                       "INVOICE_LINKNO, BOOKING_LINKNO, AMOUNT, RATE, AGENCY_LINKNO) values (%1, %2, 'I', 'B', %3, %4, "
                       "%5, 1250, %6)")
            .arg(key(24), key(3), key(20), key(22), amount, agencyNo),
        QStringLiteral("insert into PAYDTL (PAYDETAILNO, INVOICE_LINKNO, AMOUNT, AGENCY_LINKNO) values (%1, %2, %3, %4)")
            .arg(key(25), key(20), amount, agencyNo),
        QStringLiteral("insert into ACTIVITY (ACTIVITYNO, ACTTYPE_LINKNO, PROFILE_LINKNO, RESCARD_LINKNO, USERNAME, "
                       "SUBJECT, ISTODO, AGENCY_LINKNO) values (%1, %2, %3, %4, 'AGENT', 'Wide call', 'N', %5)")
            .arg(key(30), key(31), key(1), key(10), agencyNo),
        QStringLiteral("insert into ACTDATETIME (ACTDATETIMENO, ACTIVITY_LINKNO, AGENCY_LINKNO) values (%1, %2, %3)")
            .arg(key(32), key(30), agencyNo),
        QStringLiteral("insert into ACTIVITYINVOICE (ACTIVITY_LINKNO, INVOICE_LINKNO, AGENCY_LINKNO) values (%1, %2, %3)")
            .arg(key(30), key(20), agencyNo),
        QStringLiteral("insert into CHANGELOG (TABLENAME, TIME_STAMP, LOGACTION, RECNO, USERID, AGENCY_LINKNO) "
                       "values ('PROFILE', '2026-03-01 10:00:00', 'Update', %1, 'AGENT', %2)")
            .arg(key(1), agencyNo),
    };
    for (const QString &statement : statements)
        run(statement);
}

/// A query module, the record its request names (by key `keys` + `recNo`) and what the row holds.
struct QueryTrip
{
    const char *name;
    std::function<std::unique_ptr<TdmServerBaseQuery>()> make;
    // An offset, not a full key: 30 asks for 3,000,000,130 in the first agency and 3,000,000,180
    // in the second.
    int recNo;
    // Pasted right after the includeCols value, so it is either empty or starts with its own
    // comma.
    const char *extraRequest; ///< more members of the request's JSON object
    /// Each column and its value: a key `keys` + n as n, an amount as LargestAmount, else as stored.
    std::vector<std::pair<const char *, qint64>> columns;
};

// Gives each module class a factory of one common signature, so that the table can hold them side
// by side.
template<class Module>
std::unique_ptr<TdmServerBaseQuery> make()
{
    return std::make_unique<Module>();
}

} // namespace

/*
 * Every query module reads keys, links and amounts beyond 32 bits whole, and
 * finds no row of another agency.
 */
class QueryRoundTripTest : public ServerModuleFixture
{
protected:
    static void SetUpTestSuite()
    {
        // This static method hides the base class's, so the base set-up has to be called by name,
        // and before any row is written.
        ServerModuleFixture::SetUpTestSuite();
        // The nested criteria groups come from the features' server registrations, as at the program's start.
        NestedQueries::RegisterServed(servedFeatures());
        seedAgency(&run, QueryAgency, QueryKeys);
        // The second agency needs real rows: without them, finding nothing under its keys would
        // prove nothing.
        seedAgency(&run, QueryOtherAgency, OtherQueryKeys);
    }

    /// The rows `trip`'s module finds on `session` for the record `keys` + recNo, as its dataset or as the
    /// JSON it writes straight from its statement's result.
    static void find(const QueryTrip &trip, TBaseDatabaseDataModule &session, qint64 keys, bool asJson, DataSet &rows)
    {
        // A new module for each read, so no parameter or result carries over from the read before.
        std::unique_ptr<TdmServerBaseQuery> module = trip.make();
        module->SetDatabaseDM(&session);
        QStringList columns;
        for (const auto &[column, value] : trip.columns)
            columns << QLatin1String(column);
        // For the profiles trip this gives
        // {"recNo":3000000101,"includeCols":"profileNo,pr_branch_LinkNo,..."}. The columns asked
        // for are the ones checked later, so a new table entry is requested without further
        // change.
        const QString request = QStringLiteral(R"({"recNo":%1,"includeCols":"%2"%3})")
                                    .arg(keys + trip.recNo)
                                    .arg(columns.join(u','), QLatin1String(trip.extraRequest));
        // Taken by reference: the request reaches the module only through these definitions, and
        // filling a copy would leave the module without it.
        TVelorParamDefs &defs = module->GetParamDefs();
        // The reset comes before the request is read in; afterwards it would act on the values
        // just set.
        defs.ResetValues(true);
        TDatasetJSONConverter::JSONToParamDefs(request, defs);
        // Both branches fill the caller's rows, so one set of checks serves both forms. The module
        // is destroyed when this method returns, which is why the result has to be moved out of it
        // here.
        if (asJson)
            TDatasetJSONConverter::JSONToDataset(module->RunQueryJSON(false), rows);
        else
            CopyToClientDataset(module->GetData(&module->GetParams()), rows);
    }
};

TEST_F(QueryRoundTripTest, EveryModuleReadsWideKeysAndAmountsOfItsOwnAgencyOnly)
{
    // No real offset is negative, so -1 cannot be mistaken for a key.
    const qint64 Amount = -1; // stands for LargestAmount in the table below
    // The totals equal one seeded amount because each agency has a single booking, payment,
    // reservation and provider, with the taxes seeded as 0. A second such row could change what
    // these columns should hold.
    const QueryTrip trips[] = {
        {"activities", make<TdmServerActivityQuery>, 30, "",
         {{"activityNo", 30}, {"actType_LinkNo", 31}, {"profileNo", 1}, {"rc_resCardNo", 10}, {"inv_invoiceNo", 20}}},
        {"invoices", make<TdmServerInvoiceQuery>, 20, "",
         {{"invoiceNo", 20},
          {"branch_LinkNo", 2},
          {"client_LinkNo", 1},
          {"ARC_LinkNo", 21},
          {"resCardNo", 10},
          {"totalFare", Amount},
          {"totalComm", Amount},
          {"partPayAmt", Amount}}},
        {"bookings", make<TdmServerBookingQuery>, 22, "",
         {{"bookingNo", 22},
          {"reservation_LinkNo", 11},
          {"travelType_LinkNo", 23},
          {"travelCategory_LinkNo", 12},
          {"commAmt", Amount},
          {"clientGSTAmt", Amount},
          {"GSTAmt", Amount},
          {"ab_agentCommAmt", Amount}}},
        {"profiles", make<TdmServerKSProfileQuery>, 1, "",
         {{"profileNo", 1}, {"pr_branch_LinkNo", 2}, {"pr_primaryAgent_LinkNo", 3}, {"pr_KSPLookupItem_LinkNo", 4}}},
        {"res cards", make<TdmServerResCardQuery>, 10, "",
         {{"resCardNo", 10},
          {"rc_branch_LinkNo", 2},
          {"rc_clientNo", 1},
          {"rc_createAgent_LinkNo", 3},
          {"rsv_reservationNo", 11},
          {"rsv_travelCategory_LinkNo", 12},
          {"rsv_calcTotalFare", Amount},
          {"rsv_calcTotalComm", Amount},
          {"rsv_invoicedCommission", Amount},
          {"rc_confirmedTotal", Amount},
          {"rc_invoicedTotal", Amount},
          {"prv_providerNo", 13},
          {"prv_travelCategory_LinkNo", 12},
          {"prv_allocatedTotalFare", Amount}}},
        {"history", make<TdmServerHistory>, 1, R"(,"tableName":"PROFILE")", {{"recNo", 1}}},
    };
    // The session fixes the agency for both reads below; only the key in the request changes.
    auto session = makeSession(QueryAgency);
    // One profile's history is read with the profile's read right.
    grantEveryRecordRight(*session);
    for (const QueryTrip &trip : trips) {
        for (const bool asJson : {false, true}) {
            SCOPED_TRACE(QStringLiteral("%1%2").arg(QLatin1String(trip.name), asJson ? " as JSON" : "").toStdString());
            DataSet rows;
            find(trip, *session, QueryKeys, asJson, rows);
            // An assertion that ends the test, since the field checks need a row to read. Exactly
            // one row also shows that the joined tables did not multiply the record.
            ASSERT_EQ(rows.recordCount(), 1);
            for (const auto &[column, value] : trip.columns) {
                SCOPED_TRACE(column);
                const Field &field = rows.fieldByName(QLatin1String(column));
                // The amount is compared as text, so no floating-point rounding can hide a lost
                // cent: 9,223,372,036,854 hundredths must read 92233720368.54.
                if (value == Amount)
                    EXPECT_EQ(field.asCurrency().toString(), "92233720368.54");
                else
                    EXPECT_EQ(field.asLargeInt(), QueryKeys + value);
            }
            DataSet others;
            // Asks for a record that does exist, but under the other agency, while still on the
            // first agency's session.
            find(trip, *session, OtherQueryKeys, asJson, others);
            EXPECT_EQ(others.recordCount(), 0);
        }
    }
}
