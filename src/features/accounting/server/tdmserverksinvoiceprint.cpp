/*
 * Collects everything an invoice printout of one res card needs into a single nested dataset.
 * GetData runs up to ten flat joined statements in a fixed order, and fillSteps folds each result
 * into the tree by finding, or where allowed adding, the parent rows by key. Steps that create
 * reservations, providers or bookings must therefore run before the steps that hang rows on them.
 * The column lists, the tree built in CreateFieldDefs and the select lists in GetData meet by
 * column name and have to change together. GetInvoiceAgentInfo stands apart from the tree and
 * reads one agent's contact data with the same SQL helpers.
 */
#include "features/accounting/server/tdmserverksinvoiceprint.h"

#include "data/dataset/datasetcopy.h"
#include "data/dataset/fielddefs.h"
#include "data/parsestr.h"
#include "data/tbasedatabasedatamodule.h"
#include "features/profiles/model/profilescolumns.h"
#include "features/rescards/model/rescardscolumns.h"
#include "features/rescards/model/rescardstables.h"
#include "server/readrights.h"

#include <QStringList>

#include <memory>

namespace ProfileCols = ProfilesTables::ProfileCols;
namespace RescardCols = RescardsTables::RescardCols;

namespace {

const QString ResCardNoParam = QStringLiteral("ResCardNo");
const QString InvoiceNoParam = QStringLiteral("InvoiceNo");
const QString LoginAgentParam = QStringLiteral("LoginAgentProfileNo");

/**
 * Adds the columns of `spec` ("Name:Type" separated by commas) to `defs`. Types: L 64-bit
 * integer, I 32-bit integer, S<n> text of n characters, D date-time, M memo, B blob.
 */
void addPrintColumns(FieldDefs &defs, const char *spec)
{
    // Empty entries are skipped, so a trailing comma in a list does no harm.
    const QStringList entries = QString::fromLatin1(spec).split(u',', Qt::SkipEmptyParts);
    for (const QString &entry : entries) {
        const QString name = entry.section(u':', 0, 0).trimmed();
        const QString type = entry.section(u':', 1, 1).trimmed();
        // Each entry needs a type after its colon, because its first letter is read without a
        // check.
        switch (type.at(0).toLatin1()) {
        case 'L': defs.add(name, ftLargeint); break;
        case 'I': defs.add(name, ftInteger); break;
        // The digits after the S are the length: "S128" gives a text of 128 characters.
        case 'S': defs.add(name, ftString, type.mid(1).toInt()); break;
        case 'D': defs.add(name, ftDateTime); break;
        case 'M': defs.add(name, ftMemo); break;
        case 'B': defs.add(name, ftBlob); break;
        // An unlisted letter adds no column, so a mistyped entry shows up only later, as a missing
        // field.
        default: break;
        }
    }
}

// Adds a nested dataset field and returns its own definitions, so calls can be chained to build
// the tree from the outside in. The new field is looked up by name, which therefore has to be
// unique on its level.
FieldDefs &addPrintNested(FieldDefs &defs, const QString &name)
{
    defs.add(name, ftDataSet);
    return *defs.childDefs(defs.indexOf(name));
}

// The prefixes keep several people and addresses apart in one row. PA_, BA_ and SA_ are the
// client's addresses of type 1, 2 and 3, RAP_, RAPA_ and RA_ belong to the agent who created the
// res card, and LAP_, LAPA_ and LA_ to the logged-in agent. PA_, RAPA_ and LAPA_ have no country
// column, in line with the withCountry arguments in GetData.
const char *const MasterColumns =
    "ResCardNo:L,Profile_LinkNo:L,Status:S1,TripLocator:S20,TripTitle:S30,CreateDate:D,DestinationByRegion:S30,"
    "TripSource:S30,AgentRemarks:M,ClientFeedback:M,GroupName:S128,BillToAddress:S256,ShipToAddress:S256,"
    "ResCycle:S30,CreateAgent_LinkNo:L,TripStartDate:D,TripEndDate:D,UseProfBillTo:S1,UseProfShipTo:S1,"
    "Region_LinkNo:L,AllowTrackForeignCurr:S1,ProfileType_LinkCode:S1,InterfaceID:S10,Name:S150,"
    "AdditionalName:S80,CourtesyTitle:S15,FirstName:S50,MiddleInit:S50,LastName:S50,Salutation:S80,Misc1:S20,"
    "PA_Address1:S80,PA_Address2:S80,PA_AptSuite:S20,PA_City:S80,PA_State:S30,PA_Zip:S12,"
    "SA_Address1:S80,SA_Address2:S80,SA_AptSuite:S20,SA_City:S80,SA_State:S30,SA_Zip:S12,SA_Country:S80,"
    "BA_Address1:S80,BA_Address2:S80,BA_AptSuite:S20,BA_City:S80,BA_State:S30,BA_Zip:S12,BA_Country:S80,"
    "Phone:S200,Fax:S200,Email:S200,Web:S200,CreditLimit:L,RAP_InterfaceID:S10,RAP_Name:S150,"
    "RAP_CourtesyTitle:S15,RAP_FirstName:S50,RAP_LastName:S50,RAPA_Address1:S80,RAPA_Address2:S80,"
    "RAPA_AptSuite:S20,RAPA_City:S80,RAPA_State:S30,RAPA_Zip:S12,RA_Phone:S200,RA_Fax:S200,RA_Email:S200,"
    "RA_Web:S200,LAP_InterfaceID:S10,LAP_Name:S150,LAP_CourtesyTitle:S15,LAP_FirstName:S50,LAP_LastName:S50,"
    "LAPA_Address1:S80,LAPA_Address2:S80,LAPA_AptSuite:S20,LAPA_City:S80,LAPA_State:S30,LAPA_Zip:S12,"
    "LA_Phone:S200,LA_Fax:S200,LA_Email:S200,LA_Web:S200,LAA_Data:B,LAA_IsCompressed:S1,LAA_Filename:S128,"
    "CurrencyCode:S3,CountryCode:S3,MultiCurrency:S3,Branch_LinkNo:L";

// KestrovaneAmt is filled from CLIENTBASEAMT through an alias in GetData. A column here whose name
// differs from the table's needs such an alias in the select list.
const char *const ReservationColumns =
    "ReservationNo:L,TotalBase:L,ClientGSTAmt:L,ClientGSTRate:I,TotalTax:L,TravelCategory_LinkNo:L,ChargedAs:I,"
    "VendorName:S150,ResDate:D,ConfirmationNumber:S20,RecordLocator:S20,Duration:I,NoOfUnits:I,NoOfPax:I,"
    "InvoiceRemarks:M,IssuedThroughARC:S1,StartDate:D,EndDate:D,InvoiceOutOfKSP:S1,ResConfStatus_LinkNo:L,"
    "AllowMultiCurrency:S1,VendorCurrency:S3,VendorBaseAmt:L,VendorTaxAmt:L,VendorCommAmt:L,ClientCurrency:S3,"
    "KestrovaneAmt:L,ClientTaxAmt:L,ClientCommAmt:L,AdjustmentType:I,AdjustmentAmt:L,AdjustmentRate:I,"
    "ItemizePrintOption:I,PlusAppTaxes:S1,Vendor_LinkNo:L";

// Category, start and end date carry the prefix Provider_ because the same flat result row also
// holds the reservation's own columns of those names. Without it the two could not be told apart
// when the row is copied.
const char *const ProviderColumns =
    "ProviderNo:L,Provider_TravelCategory_LinkNo:L,Provider_StartDate:D,Provider_EndDate:D,Base:L,Tax:L,"
    "TaxPercent:I,Commission:L,CommPercent:I,AddrLine1:S50,AddrLine2:S50,AddrCity:S30,AddrState:S15,AddrZip:S12,"
    "AddrCountry:S20,AddrPhone:S40,AddrFax:S40,Category:S40,Description:S256,Deductibles:L,MaxCoverege:L,"
    "ShipDeck:S20,CabinRoom:S20,Dining:S30,Smoking:S1,StartTime:D,EndTime:D,ServiceProviderName:S150,"
    "ClientFeedback:M,ServiceProviderCode:S8,FlightNo:S10,DepartCityCode:S3,DepartCityName:S80,"
    "ArriveCityCode:S3,ArriveCityName:S80,ConnectingFlight:S1,AircraftType:S15,MealService:S20,"
    "FlightLength:S6,CheckInTime:D,CheckInTerminal:S20,CheckOutTerminal:S20,SegmentMileage:I,"
    "AircraftLocator:S12,NoOfStops:I,Miscellaneous:S128,SortNo:I,PrintProvAddr:S1,SortItinByDate:S1,"
    "Bedding:S128";

// Holds two sets of names: PassLastName and PassFirstName come from the traveler as entered on the
// res card, LastName and FirstName from the linked passenger record. The second set is null when
// no passenger is linked.
const char *const ProviderPassengerColumns =
    "Passenger_LinkNo:L,PassLastName:S50,PassFirstName:S50,MiddleName:S50,PassName:S80,LastName:S50,"
    "FirstName:S50,MiddleInit:S50,AirMealPref:S60,SeatNo:S4,SeatType:S20,FareBasis:S20,SegmentFare:L,"
    "ClassOfSvcCode:S2,ClassOfService:S20,Status:S20";

const char *const SegmentColumns =
    "ResCardSegmentNo:L,Description:S256,AirFlightNumber:S10,StartCity:S3,StartCityName:S80,StartDateTime:D,"
    "EndCity:S3,EndCityName:S80,EndDateTime:D";

// The fares here belong to one traveler of the reservation; the reservation's totals are in
// ReservationColumns. The two sets of names have the same sources as in ProviderPassengerColumns.
const char *const ResPassengerColumns =
    "Passenger_LinkNo:L,PassLastName:S50,PassFirstName:S50,MiddleName:S50,LastName:S50,FirstName:S50,"
    "MiddleInit:S50,StartTicketNumber:S15,EndTicketNumber:S15,Base:L,Tax:L,ClientGSTAmt:L,ClientGSTRate:I,"
    "AdjustmentType:I,AdjustmentAmt:L,VendorBase:L,VendorTax:L,VendorComm:L";

// One row joins the booking with its invoice. Misc1 is taken from the branch of that invoice,
// while the Misc1 of MasterColumns comes from the branch of the res card, so the two can differ.
const char *const BookingColumns =
    "BookingNo:L,Invoice_LinkNo:L,ReservationNo:L,SubmitTo_LinkCode:S1,TravelType_LinkNo:L,VaviRezezCCNo:S40,"
    "TotalFare:L,ConvCurrCode:S3,ConvRate:I,Tax1Amt:L,Tax2Amt:L,Tax3Amt:L,Tax4Amt:L,ClientGSTAmt:L,"
    "ConvTotalFare:L,ConvTax1Amt:L,ConvTax2Amt:L,ConvTax3Amt:L,ConvTax4Amt:L,ConvGSTAmt:L,ClientRemarks:S255,"
    "ClientPayStatus_LinkCode:S1,InvoiceNo:L,IssueDate:D,InvoiceNumber:I,Remarks:M,ItinInvRemarks:M,"
    "InvoiceType_LinkCode:S1,InvoiceGroup:S128,Misc1:S20,FirstInsideAgentBkg_LinkNo:L,"
    "FirstOutsideAgentBkg_LinkNo:L";

const char *const AgentColumns =
    "AgentBkgNo:L,Invoice_Linkno:L,Agent_Linkno:L,AgentStatus_LinkCode:S1,InterfaceID:S10,Name:S150,"
    "AdditionalName:S150,CourtesyTitle:S15,FirstName:S50,MiddleInit:S50,LastName:S50,Salutation:S80,Misc1:S20,"
    "PA_Address1:S80,PA_Address2:S80,PA_AptSuite:S20,PA_City:S80,PA_State:S30,PA_Zip:S12,Phone:S200,"
    "Fax:S200,Email:S200,Web:S200";

// PAmount is the whole payment, SAmount the part of it that one payment detail puts on this
// booking. A payment of 500 with details of 200 and 300 on the same booking gives two rows, both
// with PAmount 500, so totals have to be taken from SAmount.
const char *const PaymentColumns =
    "PaymentNo:L,PayMethod_LinkNo:L,BookingNo:L,CKCCNo:S35,PAmount:L,SAmount:L,ConvCurrCode:S3,ConvRate:I,"
    "ConvTotalFare:L";

const char *const PassengerColumns =
    "Passenger_LinkNo:L,PassLastName:S50,PassFirstName:S50,MiddleName:S50,LastName:S50,FirstName:S50,"
    "MiddleInit:S50";

/// The address columns of the address `alias` as `prefix`_NAME.
QString addressColumns(const QString &alias, const QString &prefix, bool withCountry)
{
    // With alias "PAA" and prefix "PA" the first column reads "PAA.ADDRESS1 PA_ADDRESS1". The
    // alias must be one that addressJoin brought into the same statement, and the prefix has to
    // match the declared field names.
    QStringList columns;
    for (const char *name : {"ADDRESS1", "ADDRESS2", "APTSUITE", "CITY", "STATE", "ZIP"})
        columns << alias + u'.' + QLatin1String(name) + u' ' + prefix + u'_' + QLatin1String(name);
    if (withCountry)
        columns << alias + QStringLiteral(".COUNTRY ") + prefix + QStringLiteral("_COUNTRY");
    return columns.join(QStringLiteral(", "));
}

/// Left joins of the address of `addrType` of the profile `profileAlias` as `alias`.
QString addressJoin(const QString &profileAlias, const QString &alias, int addrType)
{
    // The link table gets the address alias plus "I", so "PA" uses "PAI" and "PA" itself names the
    // address. Several addresses can be joined in one statement as long as their aliases, with and
    // without the "I", are not used for another table.
    const QString instance = alias + QStringLiteral("I");
    // The joins are left joins, so a profile without an address of this type keeps its row and
    // gets null columns. The three names are filled in by one call and the number by the next,
    // which takes the remaining %4.
    return QStringLiteral(" left join ADDRINSTANCE %1 on %1.PROFILE_LINKNO = %2.PROFILENO and %1.ADDRTYPE_LINKNO = %4"
                          " and %1.AGENCY_LINKNO = %2.AGENCY_LINKNO"
                          " left join ADDRESS %3 on %3.ADDRESSNO = %1.ADDRESS_LINKNO and %3.AGENCY_LINKNO = %1.AGENCY_LINKNO")
        .arg(instance, profileAlias, alias)
        .arg(addrType);
}

QString joinedBySpaces(const QString &a, const QString &b, const QString &c)
{
    // Empty parts keep their separators: "Main St", "" and "" give "Main St" followed by two
    // spaces, and three empty parts give two spaces, not an empty text. Code that tests the result
    // for emptiness has to trim it first.
    return a + u' ' + b + u' ' + c;
}

} // namespace

TdmServerKSInvoicePrint::TdmServerKSInvoicePrint() = default;

QString TdmServerKSInvoicePrint::ClassName() const
{
    return QStringLiteral("TdmServerKSInvoicePrint");
}

void TdmServerKSInvoicePrint::CreateFieldDefs(FieldDefs &fieldDefs)
{
    TdmBaseDSProvider::CreateFieldDefs(fieldDefs);
    addPrintColumns(fieldDefs, MasterColumns);
    addPrintColumns(addPrintNested(fieldDefs, QStringLiteral("BranchRemarksQuery")), "AlwaysInclude:S1,Remarks:M");

    // References to the nested definitions are kept while their columns are added, since some
    // levels receive plain columns both before and after their own nested datasets. The names used
    // here are the ones GetData passes to fillSteps.
    FieldDefs &reservation = addPrintNested(fieldDefs, QStringLiteral("ResQuery"));
    addPrintColumns(reservation, ReservationColumns);
    FieldDefs &provider = addPrintNested(reservation, QStringLiteral("ResProviderQuery"));
    addPrintColumns(provider, ProviderColumns);
    addPrintColumns(addPrintNested(provider, QStringLiteral("ResProvPassQuery")), ProviderPassengerColumns);
    addPrintColumns(addPrintNested(provider, QStringLiteral("ResProvItinQuery")), SegmentColumns);
    addPrintColumns(reservation, "ResSortNo:I");
    addPrintColumns(addPrintNested(reservation, QStringLiteral("ResPassQuery")), ResPassengerColumns);

    FieldDefs &amounts = addPrintNested(reservation, QStringLiteral("ResAmtQuery"));
    addPrintColumns(amounts, "AmountNo:L,Passenger:S40,Description:S100,PlusMinus:S1,Qty:I");
    // The itemized amounts keep the stored exact NUMERIC(18,4).
    for (const char *money : {"Base", "Tax", "Commission"}) {
        // Type, size and unit are taken from the table's declaration because the letters of
        // addPrintColumns cannot express a unit. The declaration is asked in upper case, while the
        // field keeps its mixed-case name.
        const ColumnDecl &column = RescardsTables::RescardAmount.column(QString::fromLatin1(money).toUpper());
        amounts.add(QString::fromLatin1(money), column.fieldType(), column.size).moneyUnit = column.unit;
    }
    // The remaining columns follow the money columns in a second call, so the declared order stays
    // as listed.
    addPrintColumns(amounts, "PrintRemOnInv:S1,Remarks:S500,TravelCategory:S40,SortNo:I");

    addPrintColumns(addPrintNested(reservation, QStringLiteral("ResMoreFieldQuery")), "Category:S20,FieldValue:S80");
    FieldDefs &booking = addPrintNested(reservation, QStringLiteral("BookingQuery"));
    addPrintColumns(booking, BookingColumns);
    addPrintColumns(addPrintNested(booking, QStringLiteral("AgentQuery")), AgentColumns);
    addPrintColumns(addPrintNested(booking, QStringLiteral("PaymentQuery")), PaymentColumns);

    addPrintColumns(addPrintNested(fieldDefs, QStringLiteral("MoreFieldQuery")), "Category:S20,FieldValue:S80");
    addPrintColumns(addPrintNested(fieldDefs, QStringLiteral("PassengerQuery")), PassengerColumns);
}

void TdmServerKSInvoicePrint::CreateParams(Params &params)
{
    TdmBaseDSProvider::CreateParams(params);
    for (const QString &name : {ResCardNoParam, QStringLiteral("BranchHeaderFooter"), LoginAgentParam, InvoiceNoParam})
        params.createParam(ftLargeint, name);
}

// Builds a sub-select for one contact value of the profile `alias`. The ending of `column` picks
// the type and the full name becomes the result's alias: "RA_PHONE" on "RAP" looks up code 2 and
// returns it as RA_PHONE. With "first 1", a profile with several numbers still gives one value and
// does not multiply the rows.
QString TdmServerKSInvoicePrint::commSelect(const QString &alias, const char *column) const
{
    static const QList<QPair<QString, QString>> types = {
        {QStringLiteral("PHONE"), QStringLiteral("2")},
        {QStringLiteral("FAX"), QStringLiteral("1")},
        {QStringLiteral("EMAIL"), QStringLiteral("3")},
        {QStringLiteral("WEB"), QStringLiteral("4")},
    };
    const QString name = QString::fromLatin1(column);
    // Matched by ending, not by equality, so that prefixed names work too. A new type must not end
    // in the name of another one, or the earlier entry would win.
    for (const auto &[type, code] : types) {
        if (name.endsWith(type))
            return QStringLiteral("(select first 1 COMMVALUE from ")
                + const_cast<TdmServerKSInvoicePrint *>(this)->GetDatabaseDM().GetPPSQL(alias, {}, code)
                + QStringLiteral(") ") + name;
    }
    // A name with no known ending gives an empty text, which would leave a stray comma in the
    // select list. communications passes just the four known types.
    return {};
}

/// PHONE, FAX, EMAIL and WEB of the profile `alias`, named with `prefix`.
QString TdmServerKSInvoicePrint::communications(const QString &alias, const QString &prefix)
{
    // The prefix keeps the values of different profiles apart in one statement: the master step
    // uses none for the client, "RA_" for the creating agent and "LA_" for the logged-in agent.
    QStringList columns;
    for (const char *type : {"PHONE", "FAX", "EMAIL", "WEB"})
        columns << commSelect(alias, (prefix + QLatin1String(type)).toLatin1().constData());
    return columns.join(QStringLiteral(", "));
}

// Runs one flat statement and spreads each of its rows over the tree. `levels` names the nested
// datasets from the outside in, each with the column that identifies its rows, and `lastNested`
// takes the innermost part. The statement has to return RESCARDNO and the key of every level. With
// `addLevels` false a row whose parent is not in the tree yet is dropped, so the step that creates
// the parents has to come earlier.
void TdmServerKSInvoicePrint::fillSteps(DataSet &main, const QString &sql, const std::vector<Level> &levels,
                                        const QString &lastNested, bool addLevels)
{
    ServerQuery &query = DetailQuery();
    // The text is set before the parameters are copied, because the query's parameters come from
    // the names in that text.
    query.setSql(ExpandSQLMacros(sql));
    CopyQueryParams(query, true);
    LogQueryStart(query);
    LogQueryParams(query);
    try {
        query.open(GetDatabaseDM());
        LogQueryTime(query);
        DataSet &rows = query.result();
        // findKey below searches by this index. It stays set between the steps and is removed at
        // the end of GetData.
        main.setIndexFieldNames(RescardCols::RESCARDNO);
        // One cursor per level, each on the nested rows of the level above.
        std::vector<std::unique_ptr<DataSet>> cursors;
        DataSet *parent = &main;
        for (const Level &level : levels) {
            cursors.push_back(std::make_unique<DataSet>());
            // Each cursor shows the nested rows of its parent's current row. Moving a parent
            // therefore changes what the cursors below it see, and the levels have to be
            // positioned from the outside in.
            cursors.back()->setDataSetField(&parent->fieldByName(level.nestedField));
            parent = cursors.back().get();
        }
        DataSet last;
        last.setDataSetField(&parent->fieldByName(lastNested));
        // There is one column map for each target dataset, kept outside the row loop so that it
        // carries over from one row to the next. A map must not be shared, because the targets
        // have different columns.
        std::vector<std::vector<int>> levelMaps(levels.size());
        std::vector<int> lastMap;
        std::vector<int> mainMap;
        // Take a reservation 10 whose provider 7 has two travelers and whose provider 8 has none,
        // which gives three rows. The first adds reservation 10 and provider 7, the second finds
        // both and brings the second traveler, and the third finds 10 and adds 8.
        for (rows.first(); !rows.eof(); rows.next()) {
            if (!main.findKey({rows.fieldByName(RescardCols::RESCARDNO).asLargeInt()})) {
                if (!levels.empty() || !lastNested.isEmpty()) {
                    // Drops the row when the step has levels but may not add them. The master step
                    // has no levels, so its first row passes and creates the res card, and its
                    // further rows find that card.
                    if (!addLevels && !levels.empty())
                        continue;
                }
                CopyDatasetRecord(rows, main, nullptr, {}, true, false, {}, &mainMap);
            }
            bool reached = true;
            for (size_t i = 0; i < levels.size() && reached; ++i) {
                DataSet &cursor = *cursors[i];
                const Field &key = rows.fieldByName(levels[i].keyField);
                // Left joins give a null key where nothing was found, such as a reservation
                // without a provider. The levels above have been handled by then, so the
                // reservation stays in the tree and just the deeper part is skipped.
                if (key.isNull()) {
                    reached = false;
                    break;
                }
                // The search covers the rows under the current parent. A hit also makes the row
                // current, which the next level and the last dataset rely on.
                if (cursor.locate(levels[i].keyField, {key.asLargeInt()}))
                    continue;
                // A parent that an earlier step left out is not created here, and the row is
                // dropped without an error.
                if (!addLevels) {
                    reached = false;
                    break;
                }
                CopyDatasetRecord(rows, cursor, nullptr, {}, true, false, {}, &levelMaps[i]);
            }
            // The innermost rows are not looked up first, unlike the levels above. A statement
            // that returned the same detail twice would put it in the tree twice.
            if (reached)
                CopyDatasetRecord(rows, last, nullptr, {}, false, false, {}, &lastMap);
        }
    } catch (...) {
        // DetailQuery is shared by all the steps and by GetInvoiceAgentInfo, so it is closed on
        // failure as well as on success before the next text is set.
        query.close();
        throw;
    }
    query.close();
}

void TdmServerKSInvoicePrint::GetData(DataSet &dataSet, DataSet *sourceDataSet)
{
    TdmBaseDSProvider::GetData(dataSet, sourceDataSet);
    // Without a res card no right is asked for, no statement runs and nothing is logged.
    if (ParamIsNull(ResCardNoParam))
        return;
    // What is printed is read as the res card's (and the invoice's) own load reads it.
    ReadRights::requireResCards(GetDatabaseDM());
    // The invoice right is asked for only when an invoice is given. Both checks come before the
    // first statement, so a refused user gets no partly filled dataset.
    if (!ParamIsNull(InvoiceNoParam))
        ReadRights::requireInvoices(GetDatabaseDM());

    // %1 takes the number of the setting, and the trailing space lets the column alias follow
    // directly, as in "settingOf.arg(34)" followed by "CURRENCYCODE". The value belongs to the res
    // card's own agency and is null when the agency has no such setting.
    const QString settingOf = QStringLiteral(
        "(select first 1 VS.FIELDSTRVALUE from VELOR_SETTINGS VS where VS.FIELDNO = %1 "
        "and VS.AGENCY_LINKNO = R.AGENCY_LINKNO) ");
    // 1. The res card, its client, its creating and the logged-in agent, settings and the branch's remarks.
    const QString master =
        QStringLiteral("select R.RESCARDNO, R.PROFILE_LINKNO, R.STATUS, R.TRIPLOCATOR, R.TRIPTITLE, R.CREATEDATE, "
                       "R.DESTINATIONBYREGION, R.TRIPSOURCE, R.AGENTREMARKS, R.CLIENTFEEDBACK, R.GROUPNAME, "
                       "R.BILLTOADDRESS, R.SHIPTOADDRESS, R.RESCYCLE, R.CREATEAGENT_LINKNO, R.TRIPSTARTDATE, "
                       "R.TRIPENDDATE, R.USEPROFBILLTO, R.USEPROFSHIPTO, R.REGION_LINKNO, R.ALLOWTRACKFOREIGNCURR, "
                       "BR.MISC1, P.PROFILETYPE_LINKCODE, P.INTERFACEID, P.NAME, P.ADDITIONALNAME, P.COURTESYTITLE, "
                       "P.FIRSTNAME, P.MIDDLEINIT, P.LASTNAME, P.SALUTATION, ")
        + addressColumns(QStringLiteral("PA"), QStringLiteral("PA"), false) + QStringLiteral(", ")
        + addressColumns(QStringLiteral("SA"), QStringLiteral("SA"), true) + QStringLiteral(", ")
        + addressColumns(QStringLiteral("BA"), QStringLiteral("BA"), true) + QStringLiteral(", ")
        + communications(QStringLiteral("P"), {})
        + QStringLiteral(", P.CREDITLIMIT, RAP.INTERFACEID RAP_INTERFACEID, RAP.NAME RAP_NAME, "
                         "RAP.COURTESYTITLE RAP_COURTESYTITLE, RAP.FIRSTNAME RAP_FIRSTNAME, RAP.LASTNAME RAP_LASTNAME, ")
        + addressColumns(QStringLiteral("RAPA"), QStringLiteral("RAPA"), false) + QStringLiteral(", ")
        + communications(QStringLiteral("RAP"), QStringLiteral("RA_"))
        + QStringLiteral(", LAP.PROFILENO LAP_PROFILENO, LAP.INTERFACEID LAP_INTERFACEID, LAP.NAME LAP_NAME, "
                         "LAP.COURTESYTITLE LAP_COURTESYTITLE, LAP.FIRSTNAME LAP_FIRSTNAME, "
                         "LAP.LASTNAME LAP_LASTNAME, ")
        + addressColumns(QStringLiteral("LAPA"), QStringLiteral("LAPA"), false) + QStringLiteral(", ")
        + communications(QStringLiteral("LAP"), QStringLiteral("LA_"))
        + QStringLiteral(", LAA.DATA LAA_DATA, LAA.ISCOMPRESSED LAA_ISCOMPRESSED, LAA.FILENAME LAA_FILENAME, ")
        + settingOf.arg(34) + QStringLiteral("CURRENCYCODE, ") + settingOf.arg(39) + QStringLiteral("COUNTRYCODE, ")
        + settingOf.arg(2017)
        + QStringLiteral(
              "MULTICURRENCY, R.BRANCH_LINKNO, II.ALWAYSINCLUDE, II.REMARKS "
              "from RESCARD R "
              "left join PROFILE P on P.PROFILENO = R.PROFILE_LINKNO and P.AGENCY_LINKNO = R.AGENCY_LINKNO "
              "left join BRANCH BR on BR.BRANCHNO = R.BRANCH_LINKNO and BR.AGENCY_LINKNO = R.AGENCY_LINKNO")
        + addressJoin(QStringLiteral("P"), QStringLiteral("PA"), 1) + addressJoin(QStringLiteral("P"), QStringLiteral("BA"), 2)
        + addressJoin(QStringLiteral("P"), QStringLiteral("SA"), 3)
        + QStringLiteral(" left join PROFILE RAP on RAP.PROFILENO = R.CREATEAGENT_LINKNO and RAP.AGENCY_LINKNO = R.AGENCY_LINKNO")
        + addressJoin(QStringLiteral("RAP"), QStringLiteral("RAPA"), 1)
        + QStringLiteral(" left join PROFILE LAP on LAP.PROFILENO = :LOGINAGENTPROFILENO and LAP.AGENCY_LINKNO = R.AGENCY_LINKNO")
        + addressJoin(QStringLiteral("LAP"), QStringLiteral("LAPA"), 1)
        + QStringLiteral(
              " left join ATTACHMENTPROFILE LAP_AP on LAP_AP.PROFILE_LINKNO = LAP.PROFILENO "
              "and LAP_AP.AGENCY_LINKNO = LAP.AGENCY_LINKNO "
              "left join ATTACHMENT LAA on LAA.ATTACHNO = LAP_AP.ATTACHMENT_LINKNO and LAA.ATTACHTYPE = 2 "
              "and LAA.AGENCY_LINKNO = LAP_AP.AGENCY_LINKNO "
              "left join ITININVREMARKS II on II.BRANCH_LINKNO = R.BRANCH_LINKNO and II.SETUPIND = 6 "
              "and II.AGENCY_LINKNO = R.AGENCY_LINKNO "
              "where R.RESCARDNO = :RESCARDNO and R.AGENCY_LINKNO = :AGENCYNO "
              "order by II.SORTNO, II.ITININVREMARKSNO");
    // The statement returns one row for each remark of the branch, with the res card's columns
    // repeated in every one. The card is added once, from the first row, and the remarks land in
    // BranchRemarksQuery in their sort order. The left join keeps a card whose branch has no
    // remarks.
    fillSteps(dataSet, master, {}, QStringLiteral("BranchRemarksQuery"), true);
    // Without a res card of this number in the session's agency there is nothing to hang further
    // rows on, so the other steps are skipped. A requested log entry is still written.
    if (dataSet.isEmpty()) {
        logReprint();
        return;
    }

    // Shared column list of the reservations, used by the step that creates them. SORTNO is
    // renamed to RESSORTNO because the provider's SORTNO sits in the same row, and the vendor's
    // name comes from a sub-select, so a missing vendor does not lose the reservation.
    const QString reservationColumns = QStringLiteral(
        "R.RESCARDNO, RR.RESERVATIONNO, RR.TOTALBASE, RR.CLIENTGSTAMT, RR.CLIENTGSTRATE, RR.TOTALTAX, "
        "RR.TRAVELCATEGORY_LINKNO, RR.CHARGEDAS, (select V.NAME from PROFILE V where V.PROFILENO = RR.VENDOR_LINKNO "
        "and V.AGENCY_LINKNO = RR.AGENCY_LINKNO) VENDORNAME, RR.RESDATE, RR.CONFIRMATIONNUMBER, RR.RECORDLOCATOR, "
        "RR.DURATION, RR.NOOFUNITS, RR.NOOFPAX, RR.INVOICEREMARKS, RR.ISSUEDTHROUGHARC, RR.STARTDATE, RR.ENDDATE, "
        "RR.INVOICEOUTOFKSP, RR.RESCONFSTATUS_LINKNO, RR.ALLOWMULTICURRENCY, RR.VENDORCURRENCY, RR.VENDORBASEAMT, "
        "RR.VENDORTAXAMT, RR.VENDORCOMMAMT, RR.CLIENTCURRENCY, RR.CLIENTBASEAMT KESTROVANEAMT, RR.CLIENTTAXAMT, RR.CLIENTCOMMAMT, "
        "RR.ADJUSTMENTTYPE, RR.ADJUSTMENTAMT, RR.ADJUSTMENTRATE, RR.ITEMIZEPRINTOPTION, RR.PLUSAPPTAXES, "
        "RR.VENDOR_LINKNO, RR.SORTNO RESSORTNO");
    // The aliases with PROVIDER_ match the names in ProviderColumns and keep these three columns
    // apart from the reservation's. BASE and TAX need none, because the reservation selects its
    // own as TOTALBASE and TOTALTAX.
    const QString providerColumns = QStringLiteral(
        "S.PROVIDERNO, S.TRAVELCATEGORY_LINKNO PROVIDER_TRAVELCATEGORY_LINKNO, S.STARTDATE PROVIDER_STARTDATE, "
        "S.ENDDATE PROVIDER_ENDDATE, S.BASE, S.TAX, S.TAXPERCENT, S.COMMISSION, S.COMMPERCENT, S.ADDRLINE1, "
        "S.ADDRLINE2, S.ADDRCITY, S.ADDRSTATE, S.ADDRZIP, S.ADDRCOUNTRY, S.ADDRPHONE, S.ADDRFAX, S.CATEGORY, "
        "S.DESCRIPTION, S.DEDUCTIBLES, S.MAXCOVEREGE, S.SHIPDECK, S.CABINROOM, S.DINING, S.SMOKING, S.STARTTIME, "
        "S.ENDTIME, S.SERVICEPROVIDERNAME, S.CLIENTFEEDBACK, S.SERVICEPROVIDERCODE, S.FLIGHTNO, S.DEPARTCITYCODE, "
        "S.DEPARTCITYNAME, S.ARRIVECITYCODE, S.ARRIVECITYNAME, S.CONNECTINGFLIGHT, S.AIRCRAFTTYPE, S.MEALSERVICE, "
        "S.FLIGHTLENGTH, S.CHECKINTIME, S.CHECKINTERMINAL, S.CHECKOUTTERMINAL, S.SEGMENTMILEAGE, "
        "S.AIRCRAFTLOCATOR, S.NOOFSTOPS, S.MISCELLANEOUS, S.SORTNO, S.PRINTPROVADDR, S.SORTITINBYDATE, S.BEDDING");
    // An inner join, so a res card without reservations returns no rows from the steps built on
    // this text. The agency is matched along with the key, here and in the joins that follow. The
    // trailing space is needed because more joins are appended directly.
    const QString ofResCard = QStringLiteral(
        "from RESCARD R join RESCARDRESERVATION RR on RR.RESCARD_LINKNO = R.RESCARDNO "
        "and RR.AGENCY_LINKNO = R.AGENCY_LINKNO ");
    // Starts with a space, as it follows join texts that end without one. The steps built on it
    // append their ordering, and step 6 its further conditions, after this text.
    const QString resCardWhere = QStringLiteral(" where R.RESCARDNO = :RESCARDNO and R.AGENCY_LINKNO = :AGENCYNO");
    // The levels are handed to fillSteps from the outside in, so this one comes first in each
    // list. Steps 2 and 7 may create rows on their levels; steps 3 to 6 and 8 just fill what is
    // already there.
    const Level reservations{QStringLiteral("ResQuery"), QStringLiteral("RESERVATIONNO")};
    const Level providers{QStringLiteral("ResProviderQuery"), QStringLiteral("PROVIDERNO")};
    // Step 7 creates the booking rows, and step 8 relies on finding them.
    const Level bookings{QStringLiteral("BookingQuery"), QStringLiteral("BOOKINGNO")};

    // 2. Reservations, their providers and the providers' travelers: makes every reservation and provider row.
    fillSteps(dataSet,
              QStringLiteral("select ") + reservationColumns + QStringLiteral(", ") + providerColumns
                  + QStringLiteral(
                      ", RPP.SEATNO, RPP.SEATTYPE, RPP.FAREBASIS, RPP.SEGMENTFARE, RPP.CLASSOFSVCCODE, "
                      "RPP.CLASSOFSERVICE, RPP.STATUS, RP.PASSLASTNAME, RP.PASSFIRSTNAME, RP.MIDDLENAME, RP.PASSNAME, "
                      "P.LASTNAME, P.FIRSTNAME, P.MIDDLEINIT, P.AIRMEALPREF, RP.PASSENGER_LINKNO ")
                  + ofResCard
                  + QStringLiteral(
                      "left join RESCARDPROVIDER S on S.RESERVATION_LINKNO = RR.RESERVATIONNO "
                      "and S.AGENCY_LINKNO = RR.AGENCY_LINKNO "
                      "left join RESPROVPASSENGERS RPP on RPP.PROVIDER_LINKNO = S.PROVIDERNO "
                      "and RPP.AGENCY_LINKNO = S.AGENCY_LINKNO "
                      "left join RESCARDPASSENGERS RP on RP.RESCARDPASSENGERNO = RPP.RESCARDPASSENGER_LINKNO "
                      "and RP.AGENCY_LINKNO = RPP.AGENCY_LINKNO "
                      "left join PASSENGER P on P.PASSENGERNO = RP.PASSENGER_LINKNO and P.AGENCY_LINKNO = RP.AGENCY_LINKNO")
                  + resCardWhere + QStringLiteral(" order by RR.RESERVATIONNO, S.PROVIDERNO, RPP.SORTNO, RPP.PROVPASSENGERNO"),
              {reservations, providers}, QStringLiteral("ResProvPassQuery"), true);

    // 3. Itinerary segments under their providers.
    fillSteps(dataSet,
              QStringLiteral("select R.RESCARDNO, RR.RESERVATIONNO, S.PROVIDERNO, RS.RESCARDSEGMENTNO, RS.DESCRIPTION, "
                             "RS.AIRFLIGHTNUMBER, RS.STARTCITY, RS.STARTCITYNAME, RS.STARTDATETIME, RS.ENDCITY, "
                             "RS.ENDCITYNAME, RS.ENDDATETIME ")
                  + ofResCard
                  + QStringLiteral("join RESCARDPROVIDER S on S.RESERVATION_LINKNO = RR.RESERVATIONNO "
                                   "and S.AGENCY_LINKNO = RR.AGENCY_LINKNO "
                                   "join RESCARDSEGMENT RS on RS.PROVIDER_LINKNO = S.PROVIDERNO "
                                   "and RS.AGENCY_LINKNO = S.AGENCY_LINKNO")
                  + resCardWhere + QStringLiteral(" order by RR.RESERVATIONNO, S.PROVIDERNO, RS.SORTNO, RS.RESCARDSEGMENTNO"),
              {reservations, providers}, QStringLiteral("ResProvItinQuery"), false);

    // 4. The reservations' travelers with their fares.
    fillSteps(dataSet,
              QStringLiteral("select R.RESCARDNO, RR.RESERVATIONNO, P.PASSLASTNAME, P.PASSFIRSTNAME, P.MIDDLENAME, "
                             "PP.LASTNAME, PP.FIRSTNAME, PP.MIDDLEINIT, RP.STARTTICKETNUMBER, RP.ENDTICKETNUMBER, "
                             "RP.BASE, RP.TAX, RP.CLIENTGSTAMT, RP.CLIENTGSTRATE, RP.ADJUSTMENTTYPE, RP.ADJUSTMENTAMT, "
                             "RP.VENDORBASE, RP.VENDORTAX, RP.VENDORCOMM, P.PASSENGER_LINKNO ")
                  + ofResCard
                  + QStringLiteral("join RESRVTNPASSENGERS RP on RP.RESERVATION_LINKNO = RR.RESERVATIONNO "
                                   "and RP.AGENCY_LINKNO = RR.AGENCY_LINKNO "
                                   "left join RESCARDPASSENGERS P on P.RESCARDPASSENGERNO = RP.RESCARDPASSENGER_LINKNO "
                                   "and P.AGENCY_LINKNO = RP.AGENCY_LINKNO "
                                   "left join PASSENGER PP on PP.PASSENGERNO = P.PASSENGER_LINKNO "
                                   "and PP.AGENCY_LINKNO = P.AGENCY_LINKNO")
                  + resCardWhere + QStringLiteral(" order by RR.RESERVATIONNO, RP.SORTNO, RP.RESRVTNPASSENGERNO"),
              {reservations}, QStringLiteral("ResPassQuery"), false);

    // 5. Itemized amounts.
    fillSteps(dataSet,
              QStringLiteral("select R.RESCARDNO, RR.RESERVATIONNO, A.AMOUNTNO, A.PASSENGER, A.DESCRIPTION, A.PLUSMINUS, "
                             "A.QTY, A.BASE, A.TAX, A.COMMISSION, A.PRINTREMONINV, A.REMARKS, A.SORTNO, "
                             "T.TRAVELCATEGORY ")
                  + ofResCard
                  + QStringLiteral("join RESCARDAMOUNT A on A.RESERVATION_LINKNO = RR.RESERVATIONNO "
                                   "and A.AGENCY_LINKNO = RR.AGENCY_LINKNO "
                                   "left join TRAVELCATEGORY T on T.TRAVELCATEGORYNO = A.TRAVELCATEGORY_LINKNO")
                  + resCardWhere + QStringLiteral(" order by RR.RESERVATIONNO, A.SORTNO, A.AMOUNTNO"),
              {reservations}, QStringLiteral("ResAmtQuery"), false);

    // 6. Reservation more fields printed on invoices, of active categories (categories serve every agency).
    fillSteps(dataSet,
              QStringLiteral("select R.RESCARDNO, RR.RESERVATIONNO, RC.CATEGORY, RM.FIELDVALUE ") + ofResCard
                  + QStringLiteral("join RESCARDMOREFIELD RM on RM.RESERVATION_LINKNO = RR.RESERVATIONNO "
                                   "and RM.AGENCY_LINKNO = RR.AGENCY_LINKNO "
                                   "left join RESCARDMOREFIELDCAT RC on RC.RESCARDMOREFIELDCATNO = RM.RESCARDMOREFIELDCAT_LINKNO")
                  + resCardWhere
                  + QStringLiteral(" and RM.PRINTONINVOICE = 'Y' and RC.ISACTIVE = 'Y' "
                                   "order by RR.RESERVATIONNO, RC.SORTNO, RM.RESCARDMOREFIELDNO"),
              {reservations}, QStringLiteral("ResMoreFieldQuery"), false);

    // 7. Bookings with their invoice and agents; a booking whose invoice's branch is missing is left out.
    fillSteps(dataSet,
              QStringLiteral("select R.RESCARDNO, RR.RESERVATIONNO, B.BOOKINGNO, B.INVOICE_LINKNO, "
                             "B.SUBMITTO_LINKCODE, B.TRAVELTYPE_LINKNO, B.VAVIREZEZCCNO, B.TOTALFARE, B.CONVCURRCODE, "
                             "B.CONVRATE, B.TAX1AMT, B.TAX2AMT, B.TAX3AMT, B.TAX4AMT, B.CLIENTGSTAMT, B.CONVTOTALFARE, "
                             "B.CONVTAX1AMT, B.CONVTAX2AMT, B.CONVTAX3AMT, B.CONVTAX4AMT, B.CONVGSTAMT, "
                             "B.CLIENTREMARKS, B.CLIENTPAYSTATUS_LINKCODE, I.INVOICENO, I.ISSUEDATE, I.INVOICENUMBER, "
                             "I.REMARKS, I.ITININVREMARKS, I.INVOICETYPE_LINKCODE, I.INVOICEGROUP, "
                             "I.FIRSTINSIDEAGENTBKG_LINKNO, I.FIRSTOUTSIDEAGENTBKG_LINKNO, BR.MISC1, A.AGENTBKGNO, "
                             "A.AGENT_LINKNO, A.AGENTSTATUS_LINKCODE, PA.INTERFACEID, PA.NAME, PA.ADDITIONALNAME, "
                             "PA.COURTESYTITLE, PA.FIRSTNAME, PA.MIDDLEINIT, PA.LASTNAME, PA.SALUTATION, ")
                  + addressColumns(QStringLiteral("PAA"), QStringLiteral("PA"), false) + QStringLiteral(", ")
                  + communications(QStringLiteral("PA"), {})
                  + QStringLiteral(", A.INVOICE_LINKNO AGENTINVOICE_LINKNO ") + ofResCard
                  + QStringLiteral("join BOOKING B on B.RESERVATION_LINKNO = RR.RESERVATIONNO "
                                   "and B.AGENCY_LINKNO = RR.AGENCY_LINKNO "
                                   "join INVOICE I on I.INVOICENO = B.INVOICE_LINKNO and I.AGENCY_LINKNO = B.AGENCY_LINKNO "
                                   "join BRANCH BR on BR.BRANCHNO = I.BRANCH_LINKNO and BR.AGENCY_LINKNO = I.AGENCY_LINKNO "
                                   "left join AGENTBKG A on A.BOOKING_LINKNO = B.BOOKINGNO and A.AGENCY_LINKNO = B.AGENCY_LINKNO "
                                   "left join PROFILE PA on PA.PROFILENO = A.AGENT_LINKNO and PA.AGENCY_LINKNO = A.AGENCY_LINKNO")
                  + addressJoin(QStringLiteral("PA"), QStringLiteral("PAA"), 1) + resCardWhere
                  + QStringLiteral(" order by RR.RESERVATIONNO, B.BOOKINGNO, A.AGENTBKGNO"),
              {reservations, bookings}, QStringLiteral("AgentQuery"), true);

    // 8. The printed invoice's client payments of each booking; never vendor applications.
    if (!ParamIsNull(InvoiceNoParam)) {
        // Has to follow step 7: a booking left out there has no row, and its payments are dropped
        // with it. The invoice is matched on the payment detail and not on the booking, so a
        // payment shared between invoices contributes just the details of the printed one. The
        // comparison with 'V' also leaves out details whose profile type is null, because SQL does
        // not count null as different.
        fillSteps(dataSet,
                  QStringLiteral("select R.RESCARDNO, RR.RESERVATIONNO, B.BOOKINGNO, P.PAYMENTNO, P.PAYMETHOD_LINKNO, "
                                 "P.CKCCNO, P.AMOUNT PAMOUNT, D.PAYDETAILNO, D.AMOUNT SAMOUNT, B.CONVCURRCODE, "
                                 "B.CONVRATE, B.CONVTOTALFARE ")
                      + ofResCard
                      + QStringLiteral("join BOOKING B on B.RESERVATION_LINKNO = RR.RESERVATIONNO "
                                       "and B.AGENCY_LINKNO = RR.AGENCY_LINKNO "
                                       "join PAYDTL D on D.BOOKING_LINKNO = B.BOOKINGNO and D.AGENCY_LINKNO = B.AGENCY_LINKNO "
                                       "and D.INVOICE_LINKNO = :INVOICENO and D.PROFILETYPE_LINKCODE <> 'V' "
                                       "join PAYMENT P on P.PAYMENTNO = D.PAYMENT_LINKNO and P.AGENCY_LINKNO = D.AGENCY_LINKNO")
                      + resCardWhere + QStringLiteral(" order by RR.RESERVATIONNO, B.BOOKINGNO, P.PAYMENTNO, D.PAYDETAILNO"),
                  {reservations, bookings}, QStringLiteral("PaymentQuery"), false);
    }

    // 9. The res card's more fields printed on invoices, of active categories.
    fillSteps(dataSet,
              QStringLiteral("select RM.RESCARD_LINKNO RESCARDNO, RC.CATEGORY, RM.FIELDVALUE from RESCARDMOREFIELD RM "
                             "left join RESCARDMOREFIELDCAT RC on RC.RESCARDMOREFIELDCATNO = RM.RESCARDMOREFIELDCAT_LINKNO "
                             "where RM.RESCARD_LINKNO = :RESCARDNO and RM.AGENCY_LINKNO = :AGENCYNO "
                             "and RM.RESERVATION_LINKNO is null "
                             "and RM.PRINTONINVOICE = 'Y' and RC.ISACTIVE = 'Y' order by RC.SORTNO, RM.RESCARDMOREFIELDNO"),
              {}, QStringLiteral("MoreFieldQuery"), false);

    // 10. The res card's travelers.
    fillSteps(dataSet,
              QStringLiteral("select P.RESCARD_LINKNO RESCARDNO, P.PASSENGER_LINKNO, P.PASSLASTNAME, P.PASSFIRSTNAME, "
                             "P.MIDDLENAME, PP.LASTNAME, PP.FIRSTNAME, PP.MIDDLEINIT from RESCARDPASSENGERS P "
                             "left join PASSENGER PP on PP.PASSENGERNO = P.PASSENGER_LINKNO "
                             "and PP.AGENCY_LINKNO = P.AGENCY_LINKNO "
                             "where P.RESCARD_LINKNO = :RESCARDNO and P.AGENCY_LINKNO = :AGENCYNO "
                             "order by P.SORTNO, P.RESCARDPASSENGERNO"),
              {}, QStringLiteral("PassengerQuery"), false);

    // Takes away the index that fillSteps needed for its lookups, so the caller gets the dataset
    // without it and standing on the res card.
    dataSet.setIndexFieldNames({});
    dataSet.first();
    logReprint();
}

// Writes a "Reprint" entry for the res card, and a second one for the invoice when an invoice was
// given. GetData calls it on both of its ways out after the master step, so a failure in a step
// leaves no entry.
void TdmServerKSInvoicePrint::logReprint()
{
    // CreateParams does not declare this parameter, so it may be absent. Absent, null and false
    // all mean that nothing is logged.
    const Param *logView = SourceParams().findParam(QStringLiteral("logView"));
    if (!logView || logView->isNull() || !logView->asBoolean())
        return;
    TBaseDatabaseDataModule &session = GetDatabaseDM();
    session.LogMsg(QStringLiteral("RESCARD"), QStringLiteral("View"), GetParamAsLargeInt(ResCardNoParam),
                   QStringLiteral("Reprint"), {}, {}, {});
    if (!ParamIsNull(InvoiceNoParam))
        session.LogMsg(QStringLiteral("INVOICE"), QStringLiteral("View"), GetParamAsLargeInt(InvoiceNoParam),
                       QStringLiteral("Reprint"), {}, {}, {});
}

// Answers the name, main address and contact values of one agent as plain texts for the caller to
// print. An agent that is not found in the session's agency is no error and gives an info without
// content.
TdmServerKSInvoicePrint::AgentInfo TdmServerKSInvoicePrint::GetInvoiceAgentInfo(qint64 agentNo)
{
    // The right to this profile is checked before a connection is held or a query is touched.
    ReadRights::requireStoredProfile(GetDatabaseDM(), agentNo);
    ConnectionHold hold(*this, QStringLiteral("GetInvoiceAgentInfo"));
    ServerQuery &query = DetailQuery();
    // Uses the address and contact helpers of the master step with the same aliases, so the
    // columns come back as PA_ADDRESS1, PA_CITY, PHONE and so on. The values read below depend on
    // those names.
    query.setSql(ExpandSQLMacros(
        QStringLiteral("select P.NAME, ") + addressColumns(QStringLiteral("PA"), QStringLiteral("PA"), false)
        + QStringLiteral(", ") + communications(QStringLiteral("P"), {}) + QStringLiteral(" from PROFILE P")
        + addressJoin(QStringLiteral("P"), QStringLiteral("PA"), 1)
        + QStringLiteral(" where P.AGENCY_LINKNO = :AGENCYNO and P.PROFILENO = :AGENTNO")));
    // AGENTNO is not one of the module's declared parameters, so its type and value are set by
    // hand.
    Param &agent = query.paramByName(QStringLiteral("AGENTNO"));
    agent.setDataType(ftLargeint);
    agent.setValue(agentNo);
    SetQueryParams(query, nullptr, true);
    LogQueryStart(query);
    LogQueryParams(query);
    AgentInfo info;
    try {
        query.open(GetDatabaseDM());
        // The connection is needed for opening the query; the values below are read from its
        // result after the hold has been released.
        hold.release();
        DataSet &rows = query.result();
        rows.first();
        // Gives an empty text when no row was found, so the reads below need no check of their
        // own. Address and city then still consist of the two spaces that joinedBySpaces puts
        // between empty parts.
        const auto value = [&rows](QStringView name) {
            return rows.eof() ? QString() : rows.fieldByName(name).asString();
        };
        info.name = value(ProfileCols::Name);
        info.address = joinedBySpaces(value(u"PA_ADDRESS1"), value(u"PA_ADDRESS2"), value(u"PA_APTSUITE"));
        info.city = joinedBySpaces(value(u"PA_CITY"), value(u"PA_STATE"), value(u"PA_ZIP"));
        info.phone = value(u"PHONE");
        info.fax = value(u"FAX");
        info.email = value(u"EMAIL");
        info.web = value(u"WEB");
    } catch (...) {
        // Closed here as well, since the next fillSteps uses the same query.
        query.close();
        throw;
    }
    query.close();
    return info;
}
