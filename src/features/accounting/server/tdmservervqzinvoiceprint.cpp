/*
 * Loads invoices for reprinting as one nested data set: an invoice holds its bookings, which hold
 * segments and UDIDs, and its payments, which hold change log entries. CreateVelorFieldDefs
 * describes that tree, and the column lists of the selects are generated from it, so a table alias
 * used in a field must be joined in the select that reads it. PrepareQuery checks rights and
 * lists, then collects the conditions; ExecuteMainQuery calls it first and runs two or three
 * selects over the same where clause. Card numbers are masked once the rows are loaded.
 * AfterGetData works on the loaded rows and writes the view log on request.
 */
#include "features/accounting/server/tdmservervqzinvoiceprint.h"

#include "data/dataset/dataset.h"
#include "data/dataset/params.h"
#include "data/tbasedatabasedatamodule.h"
#include "data/velorfielddefs.h"
#include "data/velorparamdefs.h"
#include "features/accounting/model/accountingcolumns.h"
#include "features/accounting/server/invoicerights.h"
#include "server/readrights.h"
#include "platform/exception.h"
#include "server/sqlmacros.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>

namespace {

// The first two are request parameters; the others name the child levels. A level name must be the
// same in AddChild, GenerateColumnList, the key lists given to runLevel and the nested fields read
// while masking, which is why they are shared constants.
const QString InvoiceList = QStringLiteral("InvoiceNoList");
const QString UDIDList = QStringLiteral("UDIDList");
const QString BookingLevel = QStringLiteral("Booking");
const QString SegmentLevel = QStringLiteral("Segment");
const QString UDIDLevel = QStringLiteral("UDID");
const QString PaymentLevel = QStringLiteral("Payment");
const QString ChangeLogLevel = QStringLiteral("ChangeLog");

/**
 * Adds the fields of `spec` to `defs`: "Name:Type[:column or (select)]" separated by "|".
 * Types: L 64-bit integer, I integer, D date-time, M memo, S<n> text of n characters.
 * A third part is the database column when it differs from the name, or (in parentheses)
 * a select expression; an alias before it ("CP.Name") gives the field its own table alias.
 */
void addFields(TVelorFieldDefs &defs, const QString &alias, const char *spec)
{
    // The split comes before any other parsing, so an SQL expression in a spec must not contain
    // "|", not even as the concatenation operator.
    const QStringList entries = QString::fromLatin1(spec).split(u'|', Qt::SkipEmptyParts);
    for (const QString &entry : entries) {
        const QString name = entry.section(u':', 0, 0).trimmed();
        const QString type = entry.section(u':', 1, 1).trimmed();
        // Takes everything from the third part on, so a ":" inside an expression stays part of it.
        const QString source = entry.section(u':', 2).trimmed();
        TVelorFieldDef *def = nullptr;
        // The type must not be empty, because its first character is read unchecked. Letters
        // without a case of their own are handled as text: "S80" gives a string field of 80
        // characters.
        switch (type.at(0).toLatin1()) {
        case 'L': def = &defs.Add(name, ftLargeint, alias); break;
        case 'I': def = &defs.Add(name, ftInteger, alias); break;
        case 'D': def = &defs.Add(name, ftDateTime, alias); break;
        case 'M': def = &defs.Add(name, ftMemo, alias); break;
        default: def = &defs.AddString(name, type.mid(1).toInt(), alias); break;
        }
        // Must be tested before the dot: an expression such as "(B.Tax1Amt+B.Tax2Amt+...)"
        // contains dots too and would be cut into alias and column. A leading "%" marks an SQL
        // macro, which is also kept whole.
        if (source.startsWith(u'(') || source.startsWith(u'%')) {
            def->SetSQL(source);
        } else if (source.contains(u'.')) {
            // "ClientID:S10:CP.InterfaceID" gives alias CP and column InterfaceID. For
            // "FirstName:S50:CP.FirstName" only the alias is set, as column and field name agree,
            // ignoring case.
            def->SetTableAlias(source.section(u'.', 0, 0));
            if (const QString column = source.section(u'.', 1); column.compare(name, Qt::CaseInsensitive) != 0)
                def->SetDBFieldName(column);
        } else if (!source.isEmpty()) {
            // A bare column name stays with the alias passed in, as in
            // "CCApprovalCode:S128:Description", which reads CL.Description.
            def->SetDBFieldName(source);
        }
    }
}

// Returns the definitions it was given, so a new child can be described and kept in one statement.
// Every level gets the read-only flag here.
TVelorFieldDefs &describe(TVelorFieldDefs &defs, const QString &table, const QString &alias)
{
    defs.SetTableName(table);
    defs.SetTableAlias(alias);
    defs.SetFlags(tdfReadOnly);
    return defs;
}

// Besides I, these fields use the aliases CP, AC, Br and B, all joined in the first select of
// ExecuteMainQuery. The agent's name and id depend on the joined booking: they belong to the agent
// entry with the lowest AgentBkgNo among that booking's entries of status 'I', and are null when
// it has none.
const char *const InvoiceFields =
    "InvoiceNo:L|InvoiceNumber:L|IssueDate:D|PartPayAmt:L|Branch_LinkNo:L|RecordLocator:S20|InvoiceGroup:S128|"
    "Remarks:M|PayStatus_LinkCode:S1|InvoiceType_LinkCode:S1|ReceivedBy:S80|ServicioNo:L|FacturaNo:L|"
    "ProfileNo:L:CP.ProfileNo|ProfileType_LinkCode:S1:CP.ProfileType_LinkCode|ClientName:S80:CP.Name|"
    "FirstName:S50:CP.FirstName|LastName:S80:CP.LastName|CourtesyTitle:S30:CP.CourtesyTitle|Other:S128:CP.Other|"
    "ProfileMisc1:S20:CP.Misc1|ClientID:S10:CP.InterfaceID|"
    "Address1:S80:AC.Address1|Address2:S80:AC.Address2|AptSuite:S20:AC.AptSuite|City:S80:AC.City|"
    "State:S30:AC.State|Zip:S12:AC.Zip|Country:S80:AC.Country|"
    "Phone:S200:%PRIMARYPHONESUBSELECT(CP, ProfileNo)%|CFax:S200:%PRIMARYFAXSUBSELECT(CP, ProfileNo)%|"
    "CEMail:S200:%PRIMARYEMAILSUBSELECT(CP, ProfileNo)%|"
    "AgentName:S80:(select AP.Name from Profile AP where AP.Agency_LinkNo=I.Agency_LinkNo and AP.ProfileNo="
    "(select AB.Agent_LinkNo from AgentBkg AB where AB.AgentBkgNo=(select min(AgentBkgNo+0) from AgentBkg "
    "where Booking_LinkNo=B.BookingNo and AgentStatus_LinkCode='I' and Agency_LinkNo=I.Agency_LinkNo)))|"
    "AgentId:S10:(select AP.InterfaceID from Profile AP where AP.Agency_LinkNo=I.Agency_LinkNo and AP.ProfileNo="
    "(select AB.Agent_LinkNo from AgentBkg AB where AB.AgentBkgNo=(select min(AgentBkgNo+0) from AgentBkg "
    "where Booking_LinkNo=B.BookingNo and AgentStatus_LinkCode='I' and Agency_LinkNo=I.Agency_LinkNo)))|"
    "BranchName:S40:Br.Name|BranchAddr:S50:Br.Address|BranchCityStZip:S50:Br.CityStZip|BranchMisc1:S20:Br.Misc1";

// Needs the aliases B, TT and AV. By SQL rules Tax1234Amt is null as soon as one of the four taxes
// is null, and HSTTaxAmount is null, not zero, when the booking has no tax detail with code 'RC'.
const char *const BookingFields =
    "BookingNo:L|PassengerName:S255|DepartDate:D|ReturnDate:D|StartingTicketNo:S10|ConfirmNo:S40|ValidAL:S3|"
    "Itinerary:S85|TotalFare:L|Tax1Amt:L|Tax2Amt:L|Tax3Amt:L|Tax4Amt:L|"
    "Tax1234Amt:L:(B.Tax1Amt+B.Tax2Amt+B.Tax3Amt+B.Tax4Amt)|ClientRemarks:S1024|SubmitTo_LinkCode:S1|"
    "ClientPaidByCC:S1|ClientPayStatus_LinkCode:S1|TravelType:S40:TT.TravelType|GSTAmt:L|CommAmt:L|"
    "ClientGSTAmt:L|TravelCategory_LinkNo:I:TT.TravelCategory_LinkNo|OrigTicketNo:S10|VaviRezezCCNo:S35|"
    "EndingTicketNo:S10|PassengerDept:S40|FaceValue:L|Vendor_LinkNo:L|"
    "VendorName:S80:(select Name from Profile where ProfileNo=B.Vendor_LinkNo and Agency_LinkNo=B.Agency_LinkNo)|"
    "VAddress1:S80:AV.Address1|VAddress2:S80:AV.Address2|VCity:S80:AV.City|VState:S30:AV.State|VZip:S12:AV.Zip|"
    "VPhone:S200:%PRIMARYPHONESUBSELECT(B, Vendor_LinkNo)%|"
    "HSTTaxAmount:L:(select sum(Amount) from TaxDetail where Booking_LinkNo=B.BookingNo and Code='RC' "
    "and Agency_LinkNo=B.Agency_LinkNo)";

// Builds a scalar subselect for the name of a segment's city. "first 1" keeps it to one row, since
// a scalar subselect fails when several cities match. Both arguments go into the SQL text as they
// are, so pass fixed literals only.
QString cityName(const char *cityColumn, const char *codeType)
{
    return QStringLiteral("(select first 1 C.CityName from City C where C.City=S.%1 and C.CodeType='%2' "
                          "and C.Agency_LinkNo=S.Agency_LinkNo)")
        .arg(QLatin1String(cityColumn), QLatin1String(codeType));
}

/// Whole numbers separated by commas (blanks around them allowed), nothing else.
bool isNumberList(const QString &text)
{
    // Accepts "12, 15" but refuses "", "12,", "-3" and "1 2", so a sign, a gap or a trailing comma
    // makes the whole list invalid.
    static const QRegularExpression pattern(QStringLiteral("^\\s*\\d+\\s*(,\\s*\\d+\\s*)*$"));
    return pattern.match(text).hasMatch();
}

/// Every character but the last four as "X"; four characters or fewer stay as they are.
QString lastFourOnly(const QString &number)
{
    const QString trimmed = number.trimmed();
    if (trimmed.size() <= 4)
        return trimmed;
    // "1234567890" becomes "XXXXXX7890": the length is kept, and masking the result again changes
    // nothing.
    return QString(trimmed.size() - 4, u'X') + trimmed.right(4);
}

} // namespace

// PrepareQuery raises this one text for a malformed invoice list and for a malformed UDID list.
QString TdmServerVQZInvoicePrint::InvalidListMessage()
{
    return QCoreApplication::translate("TdmServerVQZInvoicePrint", "Invoice list must be numbers separated by commas.");
}

void TdmServerVQZInvoicePrint::CreateVelorFieldDefs(TVelorFieldDefs &fieldDefs)
{
    TdmServerBaseDataset::CreateVelorFieldDefs(fieldDefs);
    fieldDefs.SetName(QStringLiteral("Invoice"));
    describe(fieldDefs, QStringLiteral("Invoice"), QStringLiteral("I"));
    // The base definitions come first and the invoice fields are added to the same root; the
    // levels below hang from it as children.
    addFields(fieldDefs, QStringLiteral("I"), InvoiceFields);

    TVelorFieldDefs &booking = describe(fieldDefs.AddChild(BookingLevel), QStringLiteral("Booking"), QStringLiteral("B"));
    addFields(booking, QStringLiteral("B"), BookingFields);

    TVelorFieldDefs &segment = describe(booking.AddChild(SegmentLevel), QStringLiteral("Segments"), QStringLiteral("S"));
    addFields(segment, QStringLiteral("S"),
              "SegmentNo:L|IndexNo:L|FlightNo:S4|Airline:S3|DepartDateTime:D|DepartCity:S3|ArriveDateTime:D|ArriveCity:S3");
    // The city code is looked up under code type 'A' and again under 'R'. Both names are
    // delivered, null where no city matches, and no choice between them is made here.
    segment.AddString(QStringLiteral("DepartCityName"), 80, QStringLiteral("S"), cityName("DepartCity", "A"));
    segment.AddString(QStringLiteral("DepartCityNameRail"), 80, QStringLiteral("S"), cityName("DepartCity", "R"));
    segment.AddString(QStringLiteral("ArriveCityName"), 80, QStringLiteral("S"), cityName("ArriveCity", "A"));
    segment.AddString(QStringLiteral("ArriveCityNameRail"), 80, QStringLiteral("S"), cityName("ArriveCity", "R"));

    TVelorFieldDefs &udid = describe(booking.AddChild(UDIDLevel), QStringLiteral("UDIDS"), QStringLiteral("U"));
    addFields(udid, QStringLiteral("U"),
              "UDIDNo:L|Description:S80:(select Description from UDIDDesc where UDIDNo=U.UDIDNo and "
              "Agency_LinkNo=U.Agency_LinkNo)|UDID:S128");

    TVelorFieldDefs &payment = describe(fieldDefs.AddChild(PaymentLevel), QStringLiteral("Payment"), QStringLiteral("P"));
    // The invoice columns come from I, so a payment applied to two invoices appears under both.
    // PayAmount turns the sign of the summed details: -50 and -25 give 75. As it is an aggregate,
    // any other column added to this level or to the change log level must also go into the "group
    // by" of the payment select.
    addFields(payment, QStringLiteral("P"),
              "PaymentNo:L|PaymentDate:D|CKCCNo:S35|Remarks:S512|InvoiceNumber:L:I.InvoiceNumber|"
              "InvoiceNo:L:I.InvoiceNo|PayType_LinkNo:L|PayMethod_LinkNo:L|Amount:L|EquivAmount:L|"
              "CurrCode:S3:BK.CurrCode|ProfileType_LinkCode:S1:PD.ProfileType_LinkCode|PayAmount:L:(-sum(PD.Amount))");

    TVelorFieldDefs &changeLog =
        describe(payment.AddChild(ChangeLogLevel), QStringLiteral("ChangeLog"), QStringLiteral("CL"));
    // A payment with two 'Charge' entries of different text or time yields two rows with the same
    // PayAmount, because the select groups by both columns.
    addFields(changeLog, QStringLiteral("CL"), "CCApprovalCode:S128:Description|Time_Stamp:D");
}

void TdmServerVQZInvoicePrint::AddParamDefs(TVelorParamDefs &params, bool noChildDefs)
{
    TdmServerBaseDataset::AddParamDefs(params, noChildDefs);
    params.AddString(InvoiceList, true);
    params.AddDate(QStringLiteral("IssueDateFrom"));
    params.AddDate(QStringLiteral("IssueDateTo"));
    // The RecNo pair filters the key I.InvoiceNo, while InvoiceNoMin and InvoiceNoMax filter
    // I.InvoiceNumber.
    params.AddLargeInt(QStringLiteral("InvoiceRecNoMin"));
    params.AddLargeInt(QStringLiteral("InvoiceRecNoMax"));
    params.AddInteger(QStringLiteral("InvoiceNoMin"));
    params.AddInteger(QStringLiteral("InvoiceNoMax"));
    params.AddString(QStringLiteral("InvoiceTypeList"), true);
    params.AddInteger(QStringLiteral("ValidVoided"))
        .SetDescription(QStringLiteral("1=Valid invoices only, 2=Voided only, other=Both"));
    params.AddInteger(QStringLiteral("BranchNo"));
    params.AddString(QStringLiteral("InvoiceGroup"));
    params.AddLargeInt(QStringLiteral("ClientNo"));
    params.AddString(QStringLiteral("ClientGroup"));
    params.AddBoolean(QStringLiteral("OpenOnly"));
    params.AddBoolean(QStringLiteral("PrintVoids"));
    params.AddBoolean(QStringLiteral("PrintSegments"));
    params.AddString(UDIDList, true);
}

bool TdmServerVQZInvoicePrint::given(const QString &name)
{
    // A text of blanks only counts as not given, so it neither fails the list check nor adds a
    // condition.
    return !ParamIsNull(name) && !GetParamAsString(name).trimmed().isEmpty();
}

bool TdmServerVQZInvoicePrint::isTrue(const QString &name)
{
    // A null parameter counts as false and is never read as a boolean.
    return !ParamIsNull(name) && GetParamAsBoolean(name);
}

// Throws when a right is missing or a list is malformed. The result is empty because the SQL is
// put together in ExecuteMainQuery; what this method leaves behind is the conditions and their
// bound values.
QString TdmServerVQZInvoicePrint::PrepareQuery()
{
    // An invoice of this program is a part of its res card: the reprint needs both read rights.
    InvoiceRights::requireView(GetDatabaseDM());
    ReadRights::requireResCards(GetDatabaseDM());
    // Both lists are checked before anything runs.
    for (const QString &list : {InvoiceList, UDIDList}) {
        if (given(list) && !isNumberList(GetParamAsString(list)))
            throw Exception(InvalidListMessage());
    }
    TdmServerBaseDataset::PrepareQuery();
    // Branch and agency limits are added before addInvoiceConditions, which may return early, so
    // they also hold for invoices asked for by number.
    AddBranchRestriction(QStringLiteral("I.Branch_LinkNo"));
    Where().add(QStringLiteral("I.Agency_LinkNo=:Agency_LinkNo"));
    addInvoiceConditions();
    return {};
}

void TdmServerVQZInvoicePrint::addInvoiceConditions()
{
    // An invoice list overrules all the filters below: dates, types, client, ValidVoided and
    // OpenOnly are ignored when it is given.
    if (given(InvoiceList)) {
        int count = 0;
        QString list;
        // The values go in with the where clause's own, under the stem "Invoice". The list has to
        // come back with its parentheses, since none are added here.
        NormalizeValueList(GetParamAsString(InvoiceList), count, list, Where().values(), QStringLiteral("Invoice"));
        Where().add(QStringLiteral("I.InvoiceNo in ") + list);
        return;
    }
    const Params &params = GetParams();
    Where().add(BuildDateRangeCondition(QStringLiteral("I.IssueDate"), params, QStringLiteral("IssueDateFrom"),
                                        QStringLiteral("IssueDateTo"), false));
    Where().add(BuildNumberRangeCondition(QStringLiteral("I.InvoiceNo"), params, QStringLiteral("InvoiceRecNoMin"),
                                          QStringLiteral("InvoiceRecNoMax")));
    Where().add(BuildNumberRangeCondition(QStringLiteral("I.InvoiceNumber"), params, QStringLiteral("InvoiceNoMin"),
                                          QStringLiteral("InvoiceNoMax")));
    if (given(QStringLiteral("InvoiceTypeList"))) {
        int count = 0;
        QString list;
        QuotedValueList(GetParamAsString(QStringLiteral("InvoiceTypeList")).toUpper(), count, list, Where().values(),
                        QStringLiteral("InvoiceType"));
        // A text without any usable value adds no condition, as an empty "in" list would be
        // invalid SQL.
        if (count > 0)
            Where().add(QStringLiteral("I.InvoiceType_LinkCode in ") + list);
    }
    // Null is taken as 0, which means both kinds. An invoice with a null pay status passes neither
    // comparison, so it is found only when neither 1 nor 2 is asked for.
    const int validVoided = ParamIsNull(QStringLiteral("ValidVoided")) ? 0 : GetParamAsInteger(QStringLiteral("ValidVoided"));
    if (validVoided == 1)
        Where().add(QStringLiteral("I.PayStatus_LinkCode <> 'V'"));
    else if (validVoided == 2)
        Where().add(QStringLiteral("I.PayStatus_LinkCode = 'V'"));
    Where().addIntParam(QStringLiteral("I.Branch_LinkNo"), QStringLiteral("BranchNo"), 0);
    if (given(QStringLiteral("InvoiceGroup")))
        Where().addParamCompare(QStringLiteral("I.InvoiceGroup"), QStringLiteral("InvoiceGroup"), QStringLiteral("="), true);
    // The client group is considered only when no condition was added for ClientNo, so a single
    // client wins over a group. The group is upper-cased before the comparison, so only values
    // stored in upper case can match.
    if (!Where().addIntParam(QStringLiteral("I.Client_LinkNo"), QStringLiteral("ClientNo"), 1)
        && given(QStringLiteral("ClientGroup")))
        Where().add(QStringLiteral("I.Client_LinkNo in (select Profile_LinkNo from Marketing where "
                                   "MarketingType_LinkNo=1 and MarketingValue=Upper(:ClientGroup) and "
                                   "Agency_LinkNo=:Agency_LinkNo)"));
    // Together with ValidVoided=2 this finds nothing, as a status cannot be 'O' and 'V' at once.
    if (isTrue(QStringLiteral("OpenOnly")))
        Where().add(QStringLiteral("I.PayStatus_LinkCode='O'"));
}

// This text belongs in the "on" part of the booking join. There an invoice whose bookings are all
// void still comes back, without bookings; in the where clause it would vanish. The null test is
// needed because a null status compared with 'V' is not true, and such bookings would be lost.
QString TdmServerVQZInvoicePrint::bookingCondition()
{
    return isTrue(QStringLiteral("PrintVoids"))
               ? QString()
               : QStringLiteral(" and (B.ClientPayStatus_LinkCode is null or B.ClientPayStatus_LinkCode<>'V') ");
}

// The leading blank lets the clause follow the join text directly. The payment select continues it
// with " and ...", which relies on the clause never being empty; the agency condition from
// PrepareQuery ensures that.
QString TdmServerVQZInvoicePrint::whereClause() const
{
    return QStringLiteral(" ") + BuildWhereClause(const_cast<TdmServerVQZInvoicePrint *>(this)->Where().conditions(),
                                                   QStringLiteral("AND"));
}

// Each select passed in must return InvoiceNo and sort by it first. Entries of detailLevels have
// the form "level,key column", outer level before inner, as in "Booking,BookingNo" followed by
// "Segment,SegmentNo".
void TdmServerVQZInvoicePrint::runLevel(const QString &sql, const QStringList &detailLevels)
{
    RunNestedQuery(sql, QStringLiteral("InvoiceNo"), false, isTrue(QStringLiteral("allowCancel")), {}, detailLevels);
}

void TdmServerVQZInvoicePrint::ExecuteMainQuery()
{
    PrepareQuery();
    // Taken once, so all selects cover the same invoices. The UDID numbers later go into a join
    // and not into these conditions, and so do not narrow the payments.
    const QString where = whereClause();
    const QString bookings = bookingCondition();
    // Three levels are read in one select: an invoice with two bookings of three segments each
    // gives six rows that repeat the invoice columns. The left joins keep invoices without
    // bookings, segments or addresses.
    runLevel(QStringLiteral("select ") + GenerateColumnList() + u','
                 + GenerateColumnList(BookingLevel) + u',' + GenerateColumnList(SegmentLevel)
                 + QStringLiteral(
                       " from Invoice I left join Booking B on B.Invoice_LinkNo=I.InvoiceNo and "
                       "B.Agency_LinkNo=I.Agency_LinkNo")
                 + bookings
                 + QStringLiteral(
                       " left join Segments S on S.Booking_LinkNo=B.BookingNo and S.Agency_LinkNo=B.Agency_LinkNo"
                       " left join TravelType TT on TT.TravelTypeNo=B.TravelType_LinkNo and "
                       "TT.Agency_LinkNo=B.Agency_LinkNo"
                       " left join Profile CP on CP.ProfileNo=I.Client_LinkNo and CP.Agency_LinkNo=I.Agency_LinkNo"
                       " left join AddrInstance AIC on AIC.Profile_LinkNo=CP.ProfileNo and AIC.AddrType_LinkNo=1 and "
                       "AIC.Agency_LinkNo=CP.Agency_LinkNo"
                       " left join Address AC on AC.AddressNo=AIC.Address_LinkNo and AC.Agency_LinkNo=AIC.Agency_LinkNo"
                       " left join AddrInstance AIV on AIV.Profile_LinkNo=B.Vendor_LinkNo and AIV.AddrType_LinkNo=1 and "
                       "AIV.Agency_LinkNo=B.Agency_LinkNo"
                       " left join Address AV on AV.AddressNo=AIV.Address_LinkNo and AV.Agency_LinkNo=AIV.Agency_LinkNo"
                       " left join Branch Br on Br.BranchNo=I.Branch_LinkNo and Br.Agency_LinkNo=I.Agency_LinkNo")
                 + where + QStringLiteral(" order by I.InvoiceNo, B.BookingNo, S.SegmentNo"),
             {BookingLevel + QStringLiteral(",BookingNo"), SegmentLevel + QStringLiteral(",SegmentNo")});
    DataSet &invoices = MainCDSQuery();
    // Without invoices there is nothing to attach UDIDs or payments to, and nothing to mask.
    if (!invoices.isActive() || invoices.isEmpty())
        return;

    // UDIDs are loaded only for the numbers asked for; without a list this level gets no rows. The
    // inner joins return just the bookings that have one of them, and BookingNo is selected to tie
    // each UDID to its booking.
    if (given(UDIDList)) {
        int count = 0;
        QString list;
        NormalizeValueList(GetParamAsString(UDIDList), count, list, Where().values(), QStringLiteral("UDID"));
        runLevel(QStringLiteral("select I.InvoiceNo InvoiceNo, B.BookingNo BookingNo, ") + GenerateColumnList(UDIDLevel)
                     + QStringLiteral(" from Invoice I join Booking B on B.Invoice_LinkNo=I.InvoiceNo and "
                                      "B.Agency_LinkNo=I.Agency_LinkNo")
                     + bookings
                     + QStringLiteral(" join UDIDS U on U.Booking_LinkNo=B.BookingNo and U.UDIDNo in ") + list
                     + QStringLiteral(" and U.Agency_LinkNo=B.Agency_LinkNo") + where
                     + QStringLiteral(" order by I.InvoiceNo, B.BookingNo, U.UDIDNo"),
                 {BookingLevel + QStringLiteral(",BookingNo"), UDIDLevel + QStringLiteral(",UDIDNo")});
    }

    // Client payments only: what was paid to vendors on the invoice is not the client's.
    runLevel(QStringLiteral("select I.InvoiceNo InvoiceNo, ") + GenerateColumnList(PaymentLevel) + u',' + GenerateColumnList(ChangeLogLevel)
                 + QStringLiteral(
                       " from Invoice I left outer join PayDtl PD on PD.Invoice_LinkNo=I.InvoiceNo and "
                       "PD.Agency_LinkNo=I.Agency_LinkNo"
                       " left outer join Payment P on P.PaymentNo=PD.Payment_LinkNo and P.Agency_LinkNo=PD.Agency_LinkNo"
                       " left outer join Bank BK on BK.BankNo=P.Bank_LinkNo and BK.Agency_LinkNo=P.Agency_LinkNo"
                       " left join ChangeLog CL on CL.TableName='PAYMENT' and CL.RecNo=P.PaymentNo and "
                       "CL.LogAction='Charge' and CL.Agency_LinkNo=P.Agency_LinkNo")
                 + where
                 + QStringLiteral(
                       " and PD.ProfileType_LinkCode<>'V' and PD.Invoice_LinkNo is not null and P.PaymentNo is not null"
                       " group by P.PaymentNo, I.InvoiceNumber, I.InvoiceNo, P.PaymentDate, P.CKCCNo, P.Remarks, "
                       "P.Amount, P.EquivAmount, BK.CurrCode, P.PayMethod_LinkNo, P.PayType_LinkNo, "
                       "PD.ProfileType_LinkCode, CL.Description, CL.Time_Stamp order by I.InvoiceNo, P.PaymentNo"),
             {PaymentLevel + QStringLiteral(",PaymentNo"), ChangeLogLevel + QStringLiteral(",Time_Stamp")});
    // Has to follow the last select, since the payment card numbers arrive only with that one.
    maskCardNumbers();
    // Masking leaves the cursor behind the last invoice, so it is put back for whoever reads next.
    invoices.first();
}

void TdmServerVQZInvoicePrint::maskCardNumbers()
{
    DataSet &invoices = MainCDSQuery();
    // Walks all rows of one nested set. Null and values of up to four characters are skipped, as
    // masking would hide nothing in them.
    const auto mask = [](DataSet &rows, const QString &fieldName) {
        for (rows.first(); !rows.eof(); rows.next()) {
            Field &field = rows.fieldByName(fieldName);
            if (field.isNull() || field.asString().trimmed().size() <= 4)
                continue;
            rows.edit();
            field.setValue(lastFourOnly(field.asString()));
            rows.post();
        }
    };
    for (invoices.first(); !invoices.eof(); invoices.next()) {
        // The nested sets are bound afresh for each invoice, to the fields of the current row. A
        // further card number field on either level needs its own call to mask, as only the two
        // named here are covered.
        DataSet bookings;
        bookings.setDataSetField(&invoices.fieldByName(BookingLevel));
        mask(bookings, QStringLiteral("VaviRezezCCNo"));
        DataSet payments;
        payments.setDataSetField(&invoices.fieldByName(PaymentLevel));
        mask(payments, QStringLiteral("CKCCNo"));
    }
}

void TdmServerVQZInvoicePrint::AfterGetData()
{
    DataSet &invoices = MainCDSQuery();
    // Nothing is logged unless the request sets logView.
    if (!invoices.isActive() || invoices.isEmpty() || !isTrue(QStringLiteral("logView")))
        return;
    TBaseDatabaseDataModule &session = GetDatabaseDM();
    // One log entry per invoice, filed under the key InvoiceNo and not the printed InvoiceNumber.
    // The loop runs to the end, hence the return to the first row afterwards.
    for (invoices.first(); !invoices.eof(); invoices.next())
        session.LogMsg(QStringLiteral("INVOICE"), QStringLiteral("View"),
                       invoices.fieldByName(AccountingTables::InvoiceCols::InvoiceNo).asLargeInt(), QStringLiteral("Reprint"), {}, {},
                       {});
    invoices.first();
}
