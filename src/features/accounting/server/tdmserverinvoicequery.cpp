/*
 * Builds and runs the SQL that lists invoices for a set of optional request parameters. The class
 * declares its result columns and parameters, ResetFilters turns the parameters into Where
 * conditions, and PrepareQuery picks the leading table and the joins and hands the text to
 * BuildSelectSQL. These steps share flags and two scores: a condition on a booking column marks
 * the booking table as needed, and the scores weigh booking filters against invoice filters, so
 * conditions must be in place before the From clause is chosen. ExecuteMainQuery can spread a long
 * list of booking keys over several statements.
 */
#include "features/accounting/server/tdmserverinvoicequery.h"

#include "data/tbasedatabasedatamodule.h"
#include "data/userpermissions.h"

#include <QCoreApplication>
#include <QDate>

#include <algorithm>

namespace {
// The InvoicePermissions value at which ResetFilters refuses a back-office session.
constexpr int NoInvoiceView = 3;
// The parameter name is shared by the definition, the filter, BeforeGetData and RunQueryJSON,
// which must all look up the same key list.
const QString BookingKeys = QStringLiteral("bookingNo");
const QString BookingKeyColumn = QStringLiteral("B.BookingNo");

// Gives a sub-select for one agent name per invoice. The condition goes in for %1 and picks
// AgentBkg rows; of these the lowest agentbkgno wins, so rows 12 and 15 yield the agent of 12. The
// text refers to the invoice as i, so it works only in a statement where Invoice has that alias.
// Adding 0 to a column keeps Firebird from using an index on it.
QString agentName(const QString &agentBooking)
{
    return QStringLiteral("(select name from profile where profileno=(select agent_linkno from agentbkg where "
                          "agentbkgno=(select min(agentbkgno+0) from agentbkg where %1 and agency_linkno=i.agency_linkno) "
                          "and agency_linkno=i.agency_linkno) and agency_linkno=i.agency_linkno)")
        .arg(agentBooking);
}

// Gives a sub-select that adds up one booking column over the invoice's bookings that meet the
// condition. When no booking qualifies, SQL's sum yields null, not zero.
QString bookingSum(const QString &column, const QString &condition)
{
    return QStringLiteral("(select sum(%1) from booking where invoice_linkno=i.invoiceno and %2)").arg(column, condition);
}

/// The keys of a comma list in the given order; an item that is not a whole number raises.
RecNoArray parseKeys(const QString &text)
{
    RecNoArray keys;
    // Empty items are dropped, so "3,,5" gives 3 and 5, while an item of blanks only survives the
    // split and raises below. Repeated keys stay in the array.
    for (const QString &item : text.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const qint64 key = item.trimmed().toLongLong(&ok);
        if (!ok)
            throw ConversionError(QStringLiteral("Invalid Integer Format: ") + item);
        keys << key;
    }
    return keys;
}

bool isLettersOnly(const QString &text)
{
    // An empty text also counts as letters only, because all_of is true for an empty range; the
    // caller has to test for emptiness itself.
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.isLetter(); });
}

} // namespace

void TdmServerInvoiceQuery::CreateVelorFieldDefs(TVelorFieldDefs &defs)
{
    TdmServerBaseQuery::CreateVelorFieldDefs(defs);
    defs.SetName(QStringLiteral("invoiceQuery"));
    defs.SetTableName(QStringLiteral("Invoice"));
    defs.SetTableAlias(QStringLiteral("I"));
    // A size above zero makes the column a string and the type argument is then not used for the
    // definition; with size 0 the type decides. The returned reference lets the caller refine the
    // definition, as is done for the key column.
    const auto add = [&defs](const QString &name, FieldType type, int size, const QString &suffix,
                             const QString &sql = {}) -> TVelorFieldDef & {
        TVelorFieldDef &def = size > 0 ? defs.AddString(name, size, QString(), sql) : defs.Add(name, type, QString(), sql);
        def.SetDisplayName(QStringLiteral("Invoice_") + suffix);
        // The invoice and booking tables keep their amounts in hundredths.
        if (type == ftCurrency)
            def.setMoneyUnit(MoneyUnit::Cents);
        return def;
    };
    TVelorFieldDef &key = add(QStringLiteral("invoiceNo"), ftLargeint, 0, QStringLiteral("InvoiceNo"));
    // The primary key flag is added to whatever flags the definition already has, so none of them
    // is lost.
    key.SetFlags(key.Flags() | tffPKField);
    add(QStringLiteral("issueDate"), ftDate, 0, QStringLiteral("IssueDate"));
    add(QStringLiteral("invoiceNumber"), ftLargeint, 0, QStringLiteral("InvoiceNumber"));
    add(QStringLiteral("branch_LinkNo"), ftLargeint, 0, QStringLiteral("BranchNo"));
    add(QStringLiteral("invoiceType_LinkCode"), ftString, 1, QStringLiteral("InvoiceType_LinkCode"));
    // Set for each statement: the joined profile's name, or a sub-select.
    add(QStringLiteral("name"), ftString, 150, QStringLiteral("ClientName"),
        QStringLiteral("(select P.Name from Profile P where P.ProfileNo=I.Client_LinkNo and "
                       "P.Agency_LinkNo=I.Agency_LinkNo)"));
    // The agent shown is taken from the invoice's lowest-numbered booking, even when later
    // bookings belong to other agents.
    add(QStringLiteral("agentName"), ftString, 150, QStringLiteral("AgentName"),
        agentName(QStringLiteral("booking_linkno=(select min(bookingno+0) from booking where "
                                 "invoice_linkno=i.invoiceno)")));
    add(QStringLiteral("client_LinkNo"), ftLargeint, 0, QStringLiteral("ClientNo"));
    add(QStringLiteral("payStatus_LinkCode"), ftString, 1, QStringLiteral("PayStatus_LinkCode"));
    add(QStringLiteral("invoiceGroup"), ftString, 128, QStringLiteral("Group"));
    add(QStringLiteral("recordLocator"), ftString, 20, QStringLiteral("RecordLocator"));
    add(QStringLiteral("ARC_LinkNo"), ftLargeint, 0, QStringLiteral("ARCNo"));
    add(QStringLiteral("remarks"), ftString, 1024, QStringLiteral("Remarks"),
        QStringLiteral("%DistinctVarCharCast(I.Remarks)%"));
    add(QStringLiteral("code"), ftString, 10, QStringLiteral("Code"),
        QStringLiteral("(select Code from HomeHost where HomeHostNo=I.HomeHost_LinkNo)"));
    add(QStringLiteral("accountingRemarks"), ftString, 1024, QStringLiteral("AccountingRemarks"));
    add(QStringLiteral("attachmentCount"), ftInteger, 0, QStringLiteral("AttachmentCount"),
        QStringLiteral("(select count(*) from attachmentinvoice where invoice_linkno=i.invoiceno)"));
    // With several bookings on one invoice, the passenger of the lowest booking number is the one
    // shown.
    add(QStringLiteral("passengerName"), ftString, 150, QStringLiteral("PassengerName"),
        QStringLiteral("(select PassengerName from Booking where BookingNo=(Select Min(BookingNo+0) From Booking "
                       "Where Invoice_LinkNo=I.InvoiceNo))"));
    // Leaves out bookings with submit-to code C, which totalAmt further down includes. With
    // unvoided fares of 100 under A and 40 under C, totalFare is 100 and totalAmt 140. A booking
    // whose client pay status is null is left out too, since null <> 'V' is not true in SQL.
    add(QStringLiteral("totalFare"), ftCurrency, 0, QStringLiteral("TotalFare"),
        bookingSum(QStringLiteral("totalfare"),
                   QStringLiteral("submitto_linkcode in ('A','S') and clientpaystatus_linkcode<>'V'")));
    // An invoice may be reached from several cards through its bookings' reservations; the lowest
    // card number stands for them.
    add(QStringLiteral("resCardNo"), ftLargeint, 0, QStringLiteral("ResCardNo"),
        QStringLiteral("(select min(rcr.rescard_linkno) from rescardreservation rcr join booking bk on "
                       "bk.reservation_linkno=rcr.reservationno where bk.invoice_linkno=i.invoiceno)"));
    // Counts just the payment lines that are tied to the invoice itself and to no booking.
    add(QStringLiteral("partPayAmt"), ftCurrency, 0, QStringLiteral("PartPayAmt"),
        QStringLiteral("(select sum(amount) from paydtl where invoice_linkno=i.invoiceno and booking_linkno+0 is null)"));
    const QString allSubmitTo = QStringLiteral("submitto_linkcode in ('A','S','C')");
    const QString notVoid = QStringLiteral(" and clientpaystatus_linkcode<>'V'");
    const QString withReservation = QStringLiteral(" and reservation_linkno is not null");
    add(QStringLiteral("totalAmt"), ftCurrency, 0, QStringLiteral("TotalAmt"),
        bookingSum(QStringLiteral("totalfare"), allSubmitTo + notVoid));
    add(QStringLiteral("totalComm"), ftCurrency, 0, QStringLiteral("TotalComm"),
        bookingSum(QStringLiteral("commamt"), allSubmitTo + notVoid));
    // The two KS sums take bookings that have a reservation and, unlike totalAmt and totalComm, do
    // not test the pay status, so a voided booking with a reservation is still counted.
    add(QStringLiteral("KSTotalAmt"), ftCurrency, 0, QStringLiteral("KSTotalAmt"),
        bookingSum(QStringLiteral("totalfare"), allSubmitTo + withReservation));
    add(QStringLiteral("KSTotalComm"), ftCurrency, 0, QStringLiteral("KSTotalComm"),
        bookingSum(QStringLiteral("commamt"), allSubmitTo + withReservation));
    add(QStringLiteral("IAName"), ftString, 150, QStringLiteral("IAName"),
        agentName(QStringLiteral("invoice_linkno=i.invoiceno and agentstatus_linkcode='I'")));
    add(QStringLiteral("OAName"), ftString, 150, QStringLiteral("OAName"),
        agentName(QStringLiteral("invoice_linkno=i.invoiceno and agentstatus_linkcode='O'")));
}

// Declares the names that the condition methods look up, so a name changed here must be changed
// there as well. The parameters with a final true, such as invoiceType, travelType and
// invoiceRecNo, are the ones whose text is read as a list of values.
void TdmServerInvoiceQuery::AddParamDefs(TVelorParamDefs &params, bool noChildDefs)
{
    TdmServerBaseQuery::AddParamDefs(params, noChildDefs);
    // One set of status codes serves the invoice, client and vendor pay status parameters.
    const QStringList payStatuses{QStringLiteral("O"), QStringLiteral("C"), QStringLiteral("V"), QStringLiteral("N")};
    params.AddLargeInt(QStringLiteral("paymentNo"), QStringLiteral("1"));
    params.AddLargeInt(QStringLiteral("invoiceNumberFrom"));
    params.AddLargeInt(QStringLiteral("invoiceNumberTo"));
    params.AddDate(QStringLiteral("issueDateFrom"));
    params.AddDate(QStringLiteral("issueDateTo"));
    params.AddString(QStringLiteral("invoiceGroup"));
    params.AddString(QStringLiteral("recLoc"));
    params.Add(QStringLiteral("invoiceType"), ftString,
               {QStringLiteral("S"), QStringLiteral("R"), QStringLiteral("A"), QStringLiteral("V")}, true);
    params.Add(QStringLiteral("invoiceStatus"), ftString, payStatuses, true);
    params.AddLargeInt(QStringLiteral("clientNo"));
    params.AddLargeInt(QStringLiteral("branchGroup"));
    params.AddLargeInt(QStringLiteral("branchNo"));
    params.AddLargeInt(QStringLiteral("insideAgentNo"));
    params.AddLargeInt(QStringLiteral("outsideAgentNo"));
    params.AddInteger(QStringLiteral("clientType"), QStringLiteral("0"), QStringLiteral("2"))
        .SetDescription(QStringLiteral("0=All Clients, 1=Leisure, 2=Corporate"));
    params.AddDate(QStringLiteral("departDateFrom"));
    params.AddDate(QStringLiteral("departDateTo"));
    params.AddDate(QStringLiteral("returnDateFrom"));
    params.AddDate(QStringLiteral("returnDateTo"));
    params.AddString(QStringLiteral("ticketNo"));
    params.AddString(QStringLiteral("origTicketNo"));
    params.AddString(QStringLiteral("confirmNo"));
    params.AddString(QStringLiteral("ticketConfirmNo"));
    // The default of 5 agrees with addTicketOrConfirmation, which also falls back to starting-with
    // when the mode is null.
    params.Add(QStringLiteral("ticketConfirmNoCombo"), ftInteger,
               {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("5"), QStringLiteral("6")}, false,
               QStringLiteral("5"))
        .SetDescription(QStringLiteral("0=Ignore, 1=Equal, 5=Starting With, 6=Contains"));
    params.AddString(QStringLiteral("passengerName"));
    params.AddStringCompare(QStringLiteral("passengerNameCombo"));
    params.AddLargeInt(QStringLiteral("vendorNo"));
    params.AddString(QStringLiteral("vendorGroup"));
    params.Add(QStringLiteral("submitTo"), ftString, {QStringLiteral("A"), QStringLiteral("S"), QStringLiteral("C")},
               true);
    params.AddInteger(QStringLiteral("travelType"), QStringLiteral("1"), QStringLiteral("50"), true);
    params.AddInteger(QStringLiteral("travelCategory"), QStringLiteral("1"), QStringLiteral("10"), true);
    params.AddString(QStringLiteral("remarks"));
    params.AddStringCompare(QStringLiteral("remarksCombo"));
    params.AddString(QStringLiteral("ticketType"), true)
        .SetDescription(QStringLiteral("NORMAL=1, EXADDCOLL=2, EXREFUND=3, CREDITMEMO=4, DEBITMEMO=5, TAAD=6"));
    params.AddLargeInt(QStringLiteral("totalFareMin"));
    params.AddLargeInt(QStringLiteral("totalFareMax"));
    params.AddLargeInt(QStringLiteral("homeNo"));
    params.AddLargeInt(QStringLiteral("hostNo"));
    params.AddBoolean(QStringLiteral("KSPInvoice"));
    params.AddString(QStringLiteral("bkgRecLoc"));
    params.AddString(QStringLiteral("clientGroup"));
    // Has an effect just together with insideAgentNo, where it narrows the agent's rows to one
    // action code.
    params.AddInteger(QStringLiteral("agentAction"))
        .SetDescription(QStringLiteral("0 = None, 1 = Booking, 2 = Ticketing"));
    params.AddString(QStringLiteral("clientRemarks"));
    params.AddStringCompare(QStringLiteral("clientRemarksCombo"));
    params.AddString(QStringLiteral("vendorRemarks"));
    params.AddStringCompare(QStringLiteral("vendorRemarksCombo"));
    // A field number of 0 is accepted but names no field: addUserDefinedField then looks at the
    // invoice's UDIDS rows of every number.
    params.AddInteger(QStringLiteral("UDIDSel"), QStringLiteral("0"), QStringLiteral("999"));
    params.AddStringCompare(QStringLiteral("UDIDCond"));
    params.AddString(QStringLiteral("UDIDVal"));
    params.AddInteger(QStringLiteral("flightNo"));
    params.AddLargeInt(QStringLiteral("agentPaymentNo"));
    params.AddLargeInt(QStringLiteral("resCardNo"));
    params.AddString(QStringLiteral("department"));
    params.AddString(QStringLiteral("departCity"));
    params.AddString(QStringLiteral("arriveCity"));
    params.AddString(QStringLiteral("accountingRemarks"));
    params.AddStringCompare(QStringLiteral("accountingRemarksCombo"));
    params.AddString(QStringLiteral("recordLocator"));
    params.AddBoolean(QStringLiteral("hasAttachments"));
    params.AddLargeInt(QStringLiteral("agentNo"));
    params.Add(QStringLiteral("clientPayStatus"), ftString, payStatuses, true);
    params.Add(QStringLiteral("vendorPayStatus"), ftString, payStatuses, true);
    params.AddLargeInt(QStringLiteral("invoiceRecNo"), {}, {}, true);
    params.AddLargeInt(QStringLiteral("profilePrimaryAgent"));
    params.AddLargeInt(BookingKeys, {}, {}, true);
    params.AddLargeInt(QStringLiteral("ARCBSPNo"));
}

// ---------------------------------------------------------------------------
// Condition helpers

bool TdmServerInvoiceQuery::given(const QString &name)
{
    // The null test comes first so that the text is read just when there is a value. An empty text
    // counts as not given, which keeps a blank input field from becoming a filter.
    return !ParamIsNull(name) && !GetParamAsString(name).isEmpty();
}

bool TdmServerInvoiceQuery::isTrue(const QString &name)
{
    return !ParamIsNull(name) && GetParamAsBoolean(name);
}

// Records the outcome of adding a booking condition. Pass in what the Where call returned: on
// false nothing changes, on true the booking table becomes part of the statement and the score
// rises. A condition on alias B that bypasses this method can end up in a statement without that
// table.
void TdmServerInvoiceQuery::booking(bool added, int score)
{
    if (!added)
        return;
    m_bookingLevelQuery = true;
    m_bookingScore += score;
}

// Counterpart of booking() for invoice filters. It needs no table flag because each From clause
// built in PrepareQuery contains Invoice; only the weight counts.
void TdmServerInvoiceQuery::invoice(bool added, int score)
{
    if (added)
        m_invoiceScore += score;
}

// Adds a filter on a code column from a list of codes, in upper case. A single code such as "o"
// becomes a comparison with Upper(:invoiceStatus), several such as "O,C" become an "in" list.
// Returns false when no condition was added, so the result can go straight into booking().
bool TdmServerInvoiceQuery::addCodeList(const QString &column, const QString &paramName)
{
    if (!given(paramName))
        return false;
    int count = 0;
    QString list;
    QuotedValueList(GetParamAsString(paramName).toUpper(), count, list, Where().values(), paramName);
    if (count == 1)
        return Where().add(column + QStringLiteral(" = Upper(:") + paramName + u')');
    // A count of zero, from a text that holds no usable value, adds nothing and returns false.
    return count > 1 && Where().add(column + QStringLiteral(" in ") + list);
}

bool TdmServerInvoiceQuery::addStartingWith(const QString &column, const QString &paramName)
{
    return given(paramName) && Where().addStringCompareMode(column, paramName, false, true, true, scmStartingWith);
}

// Filters by one text that may be a ticket number or a confirmation number. Mode 0 switches the
// filter off and a missing mode means starting-with. "1234567" is looked for in all four columns,
// whereas "ABCDEF", or any text of 11 or more characters, is compared with the confirmation number
// alone.
void TdmServerInvoiceQuery::addTicketOrConfirmation()
{
    const QString modeName = QStringLiteral("ticketConfirmNoCombo");
    const QString name = QStringLiteral("ticketConfirmNo");
    const int mode = ParamIsNull(modeName) ? scmStartingWith : GetParamAsInteger(modeName);
    if (mode <= 0)
        return;
    const QString value = ParamIsNull(name) ? QString() : GetParamAsString(name);
    const QStringList columns{QStringLiteral("B.StartingTicketNo"), QStringLiteral("B.EndingTicketNo"),
                              QStringLiteral("B.OrigTicketNo"), QStringLiteral("B.ConfirmNo")};
    // Asking for equality with an empty value means "has no number at all", so all four columns
    // must be blank and the parts are joined with And, not Or.
    if (mode == scmEqual && value.isEmpty()) {
        QStringList blanks;
        for (const QString &column : columns)
            blanks << Where().stringCompareCondition(column, name, false, true, true, scmBlank);
        booking(Where().add(u'(' + blanks.join(QStringLiteral(" And ")) + u')'));
    } else if (!value.isEmpty() && !isLettersOnly(value) && value.size() < 11) {
        // A ticket number or a short code with digits: any of the four columns.
        QStringList compares;
        for (const QString &column : columns)
            compares << Where().stringCompareCondition(column, name, false, true, true, mode);
        booking(Where().add(u'(' + compares.join(QStringLiteral(" Or ")) + u')'));
    } else {
        // Besides letters and long texts, an empty value with a mode other than equal arrives
        // here, and the mode decides what becomes of it.
        booking(Where().addStringCompareMode(QStringLiteral("B.ConfirmNo"), name, false, true, true, mode), 1);
    }
}

// Filters by the invoice's user-defined fields through a sub-select, which needs no join and so
// cannot repeat an invoice. With UDIDSel 12 only rows numbered 12 are looked at; without a number
// of at least 1 a match in any of the rows is enough.
void TdmServerInvoiceQuery::addUserDefinedField()
{
    const QString modeName = QStringLiteral("UDIDCond");
    const int mode = ParamIsNull(modeName) ? 0 : GetParamAsInteger(modeName);
    if (mode <= 0)
        return;
    const bool fieldGiven = !ParamIsNull(QStringLiteral("UDIDSel")) && GetParamAsInteger(QStringLiteral("UDIDSel")) >= 1;
    const QString field = fieldGiven ? QStringLiteral("UDidNo=:UDIDSel And ") : QString();
    // Blank means that no matching UDIDS row exists, so this case needs Not Exists and no
    // comparison of values.
    if (mode == scmBlank) {
        Where().add(QStringLiteral("Not Exists (Select * From UDIDS Where ") + field
                    + QStringLiteral("Invoice_LinkNo=I.InvoiceNo)"));
        return;
    }
    const QString compare = Where().stringCompareCondition(QStringLiteral("UDID"), QStringLiteral("UDIDVal"), false,
                                                           true, false, mode);
    // Without a value to compare there is no condition (rather than a broken statement).
    if (compare.isEmpty())
        return;
    Where().add(QStringLiteral("Exists (Select * From UDIDS Where ") + compare + QStringLiteral(" And ") + field
                + QStringLiteral("Invoice_LinkNo=I.InvoiceNo)"));
}

// Adds the booking key filter in one of two ways. While ExecuteMainQuery loops, each statement
// gets the next chunk of the parsed list and the index member remembers the position. Otherwise
// one statement has to carry the whole list, and the position is a local variable so that the
// member is left alone.
bool TdmServerInvoiceQuery::addBookingKeys()
{
    if (m_chunkRun)
        return AddInRecNoWhere(m_bookingRecNoList, BookingKeyColumn, m_bookingRecNoIndex);
    if (!given(BookingKeys))
        return false;
    // One statement (a record-number list, the direct path): every key in it, chunk by chunk.
    const RecNoArray keys = parseKeys(GetParamAsString(BookingKeys));
    QStringList chunks;
    int index = 0;
    // AddInRecNoWhere puts each chunk into the Where list as a condition of its own. It is taken
    // out again at once, because a booking can be in just one of the chunks and the chunks must
    // therefore be alternatives within a single condition.
    while (AddInRecNoWhere(keys, BookingKeyColumn, index))
        chunks << Where().takeLast();
    // A text such as "," counts as given but holds no keys. The false condition 1=0 then makes
    // this statement return no rows instead of dropping the filter.
    return Where().add(chunks.isEmpty() ? QStringLiteral("1=0") : u'(' + chunks.join(QStringLiteral(" or ")) + u')');
}

// ---------------------------------------------------------------------------
// Conditions

void TdmServerInvoiceQuery::ResetFilters()
{
    TdmServerBaseQuery::ResetFilters();
    TBaseDatabaseDataModule &session = GetDatabaseDM();
    // Only the back-office program is tested for this permission. The exception leaves before any
    // flag is reset or any of the conditions below is added.
    if (session.AppType() == LoginProgram::BackOffice && session.VQZUserPermissions().InvoicePermissions() == NoInvoiceView)
        throw Exception(
            QCoreApplication::translate("TdmServerInvoiceQuery", "You Do Not Have Permission To View Invoices"));
    // Flags and scores are built up by adding, so they must start from zero for each set of
    // conditions; leftovers from an earlier statement would bring in needless joins or tip the
    // choice of the leading table.
    m_invoiceLevelQuery = false;
    m_bookingLevelQuery = false;
    m_bookingScore = 0;
    m_invoiceScore = 0;
    m_bookingLeftJoin = false;
    m_invoiceLeftJoin = false;
    m_agentBookings = false;
    m_cityPairs = false;
    m_paymentDriven = false;

    // Stands before the split below, so the branch restriction is added for payment requests as
    // well.
    AddBranchRestriction(QStringLiteral("I.Branch_LinkNo"));
    // A payment number replaces the ordinary invoice filters. Because of the short circuit,
    // agentPaymentNo is ignored once paymentNo has produced a condition, and PrepareQuery tests
    // the two in the same order, so that alias PD or ABP matches the table it selects from.
    if (Where().addIntParam(QStringLiteral("PD.Payment_LinkNo"), QStringLiteral("paymentNo"), 1)
        || Where().addIntParam(QStringLiteral("ABP.Payment_LinkNo"), QStringLiteral("agentPaymentNo"), 1)) {
        m_paymentDriven = true;
    } else {
        addInvoiceConditions();
        addOwnResCardsAndAgent();
    }
    // P.Name may be used only when PrepareQuery joins Profile, which it does under the same
    // clientType test; the two tests have to stay alike. The expression is set on both outcomes
    // because the field definition would otherwise keep the one from an earlier request.
    VelorFieldDefs()
        .FindField(QStringLiteral("name"))
        ->SetSQL(!ParamIsNull(QStringLiteral("clientType")) && GetParamAsInteger(QStringLiteral("clientType")) != 0
                     ? QStringLiteral("P.Name")
                     : QStringLiteral("(select P.Name from Profile P where P.ProfileNo=I.Client_LinkNo and "
                                      "P.Agency_LinkNo=I.Agency_LinkNo)"));
}

// Adds the filters for a request without a payment number. Conditions go through invoice() or
// booking() with a weight that is higher the more a filter narrows the result, up to 4 for a
// single client. Some are added without a weight, such as the invoice type, and so do not
// influence which table leads.
void TdmServerInvoiceQuery::addInvoiceConditions()
{
    const Params &params = GetParams();
    // A null number reads as 0, so the invoice number range is skipped when both ends are null or
    // 0.
    const auto number = [this](const QString &name) { return ParamIsNull(name) ? 0 : GetParamAsLargeInt(name); };
    const auto dateOf = [this](const QString &name) {
        if (ParamIsNull(name))
            return QDate();
        const QDate date = GetParamAsDate(name).date();
        // 30 December 1899 is day zero of Delphi's date type; a parameter holding it is treated as
        // having no date.
        return date == QDate(1899, 12, 30) ? QDate() : date;
    };

    if (number(QStringLiteral("invoiceNumberFrom")) != 0 || number(QStringLiteral("invoiceNumberTo")) != 0)
        invoice(Where().add(BuildNumberRangeCondition(QStringLiteral("I.InvoiceNumber"), params,
                                                      QStringLiteral("invoiceNumberFrom"),
                                                      QStringLiteral("invoiceNumberTo"))),
                2);

    const QDate issueFrom = dateOf(QStringLiteral("issueDateFrom"));
    const QDate issueTo = dateOf(QStringLiteral("issueDateTo"));
    // The weight depends on how many days the range covers, counting both ends. 1 January to 31
    // March 2023 is 89 + 1 = 90 days and scores 2; one day more scores 1. An open end is replaced
    // by 1980 or 2079, so a range with one end normally counts as wide.
    if (Where().add(BuildDateRangeCondition(QStringLiteral("I.IssueDate"), params, QStringLiteral("issueDateFrom"),
                                            QStringLiteral("issueDateTo"), false))) {
        qint64 span = 0;
        if (issueFrom.isValid() && issueTo.isValid())
            span = qAbs(issueFrom.daysTo(issueTo)) + 1;
        else if (issueTo.isValid())
            span = QDate(1980, 1, 1).daysTo(issueTo);
        else
            span = issueFrom.daysTo(QDate(2079, 12, 31));
        invoice(true, span <= 90 ? 2 : 1);
    }
    invoice(addStartingWith(QStringLiteral("I.InvoiceGroup"), QStringLiteral("invoiceGroup")), 2);
    invoice(addStartingWith(QStringLiteral("I.RecordLocator"), QStringLiteral("recLoc")), 2);
    addCodeList(QStringLiteral("I.InvoiceType_LinkCode"), QStringLiteral("invoiceType"));
    addCodeList(QStringLiteral("I.PayStatus_LinkCode"), QStringLiteral("invoiceStatus"));
    // The result is kept because a given client also switches off the client group filter further
    // down.
    const bool clientGiven = Where().addIntParam(QStringLiteral("I.Client_LinkNo"), QStringLiteral("clientNo"), 1);
    invoice(clientGiven, 4);
    // A branch group takes precedence: branchNo is looked at just when no group was sent.
    if (!ParamIsNull(QStringLiteral("branchGroup"))) {
        invoice(Where().add(QStringLiteral("I.Branch_LinkNo In (Select branch_linkno from Branchgroups where "
                                           "groups_linkno=:branchGroup and Agency_LinkNo=:Agency_LinkNo)")),
                1);
    } else {
        invoice(Where().addIntParam(QStringLiteral("I.Branch_LinkNo"), QStringLiteral("branchNo"), 0), 1);
    }
    // A sub-select is used in place of a join, so an invoice with several matching agent rows
    // still appears once.
    if (!ParamIsNull(QStringLiteral("insideAgentNo"))) {
        const int action = ParamIsNull(QStringLiteral("agentAction")) ? 0 : GetParamAsInteger(QStringLiteral("agentAction"));
        const QString actionCondition = action == 1   ? QStringLiteral(" And Action_LinkCode='B'")
                                        : action == 2 ? QStringLiteral(" And Action_LinkCode='T'")
                                                      : QString();
        Where().add(QStringLiteral("Exists (Select AgentBkgNo From AgentBkg Where Agent_LinkNo+0=:insideAgentNo And "
                                   "AgentStatus_LinkCode='I'")
                    + actionCondition + QStringLiteral(" And Invoice_LinkNo=I.InvoiceNo)"));
    }
    if (!ParamIsNull(QStringLiteral("outsideAgentNo")))
        Where().add(QStringLiteral("Exists (Select AgentBkgNo+0 From AgentBkg Where Agent_LinkNo+0=:outsideAgentNo And "
                                   "AgentStatus_LinkCode='O' And Invoice_LinkNo=I.InvoiceNo)"));
    // Both conditions name alias P, which exists because PrepareQuery joins Profile for a
    // clientType other than 0. Type 0 adds no condition.
    if (!ParamIsNull(QStringLiteral("clientType"))) {
        const int type = GetParamAsInteger(QStringLiteral("clientType"));
        if (type == 1)
            Where().add(QStringLiteral("P.ProfileType_LinkCode='I'"));
        else if (type == 2)
            Where().add(QStringLiteral("P.ProfileType_LinkCode='C'"));
    }
    // The parameter names come from the column name in lower case, "Depart" giving departDateFrom
    // and departDateTo. A range with both ends scores 2; one with a single end scores 0 but still
    // brings in the booking table.
    for (const QString &column : {QStringLiteral("Depart"), QStringLiteral("Return")}) {
        const QString from = column.toLower() + QStringLiteral("DateFrom");
        const QString to = column.toLower() + QStringLiteral("DateTo");
        const bool both = dateOf(from).isValid() && dateOf(to).isValid();
        booking(Where().add(BuildDateRangeCondition(QStringLiteral("B.") + column + QStringLiteral("Date"), params,
                                                    from, to, false)),
                both ? 2 : 0);
    }
    booking(addStartingWith(QStringLiteral("B.StartingTicketNo"), QStringLiteral("ticketNo")), 2);
    booking(addStartingWith(QStringLiteral("B.OrigTicketNo"), QStringLiteral("origTicketNo")), 2);
    booking(addStartingWith(QStringLiteral("B.ConfirmNo"), QStringLiteral("confirmNo")), 2);
    addTicketOrConfirmation();
    if (Where().addStringCompare(QStringLiteral("B.PassengerNameUpper"), QStringLiteral("passengerName"),
                                 QStringLiteral("passengerNameCombo"), false, true, true)) {
        booking(true, 2);
        // In a left join an invoice without bookings has a null passenger name and would pass for
        // blank. Requiring a booking number keeps such invoices out.
        if (!ParamIsNull(QStringLiteral("passengerNameCombo"))
            && GetParamAsInteger(QStringLiteral("passengerNameCombo")) == scmBlank)
            Where().add(QStringLiteral("B.BookingNo Is Not Null"));
    }
    // A single vendor overrides the vendor group, just as a client overrides the client group.
    const bool vendorGiven = Where().addIntParam(QStringLiteral("B.Vendor_LinkNo"), QStringLiteral("vendorNo"), 1);
    booking(vendorGiven, 2);
    if (!vendorGiven && given(QStringLiteral("vendorGroup")))
        booking(Where().add(QStringLiteral("B.Vendor_LinkNo In (Select M.Profile_LinkNo From Marketing M Where "
                                           "M.MarketingType_LinkNo=1 And M.MarketingValue=Upper(:vendorGroup) and "
                                           "M.Agency_LinkNo=:Agency_LinkNo)")),
                1);
    booking(addCodeList(QStringLiteral("B.SubmitTo_LinkCode"), QStringLiteral("submitTo")));
    // Explicit travel types win; the category is translated into its travel types just when none
    // were given.
    const bool travelTypeGiven = Where().addInList(QStringLiteral("B.TravelType_LinkNo"), QStringLiteral("travelType"));
    booking(travelTypeGiven);
    if (!travelTypeGiven && given(QStringLiteral("travelCategory"))) {
        int count = 0;
        QString list;
        NormalizeValueList(GetParamAsString(QStringLiteral("travelCategory")), count, list, Where().values(),
                           QStringLiteral("travelCategory"));
        if (count > 0)
            booking(Where().add(QStringLiteral("B.TravelType_LinkNo in ( select traveltypeno from traveltype where "
                                               "travelcategory_linkno in ")
                                + list + QStringLiteral(" and agency_linkno=:Agency_LinkNo)")));
    }
    // Firebird compares and upper-cases a text blob as it stands: no substring function is needed.
    if (Where().addStringCompare(QStringLiteral("I.Remarks"), QStringLiteral("remarks"), QStringLiteral("remarksCombo")))
        m_invoiceLevelQuery = true;
    booking(Where().addInList(QStringLiteral("B.TicketType_LinkNo"), QStringLiteral("ticketType")));
    // Both limits are needed. With one of them missing the fare is not filtered at all.
    if (!ParamIsNull(QStringLiteral("totalFareMin")) && !ParamIsNull(QStringLiteral("totalFareMax")))
        booking(Where().add(BuildNumberRangeCondition(QStringLiteral("B.TotalFare"), params,
                                                      QStringLiteral("totalFareMin"), QStringLiteral("totalFareMax"))));
    invoice(Where().addIntParam(QStringLiteral("I.HomeHost_LinkNo"), QStringLiteral("homeNo"), 1), 2);
    booking(Where().addIntParam(QStringLiteral("B.HomeHost_LinkNo"), QStringLiteral("hostNo"), 1), 2);
    if (isTrue(QStringLiteral("KSPInvoice")))
        booking(Where().add(QStringLiteral("B.Reservation_LinkNo Is Not Null")));
    booking(addStartingWith(QStringLiteral("B.RecordLocator"), QStringLiteral("bkgRecLoc")), 2);
    if (!clientGiven && given(QStringLiteral("clientGroup")))
        invoice(Where().add(QStringLiteral("I.Client_LinkNo In (Select M.Profile_LinkNo From Marketing M Where "
                                           "M.MarketingType_LinkNo=1 And M.MarketingValue=Upper(:clientGroup) and "
                                           "M.Agency_LinkNo=:Agency_LinkNo)")),
                1);
    booking(Where().addStringCompare(QStringLiteral("B.ClientRemarks"), QStringLiteral("clientRemarks"),
                                     QStringLiteral("clientRemarksCombo")));
    booking(Where().addStringCompare(QStringLiteral("B.VendorRemarks"), QStringLiteral("vendorRemarks"),
                                     QStringLiteral("vendorRemarksCombo")));
    // Alias RCR exists just in the From clause that starts at ResCardReservation. PrepareQuery
    // chooses that one when the booking flag is set and resCardNo is at least 1, hence the call to
    // booking() here.
    if (Where().addIntParam(QStringLiteral("RCR.ResCard_LinkNo"), QStringLiteral("resCardNo"), 1)) {
        Where().add(QStringLiteral("B.submitto_linkcode in ('A','S','C')"));
        booking(true);
    }
    booking(Where().addParamCompare(QStringLiteral("B.PassengerDeptUpper"), QStringLiteral("department"),
                                    QStringLiteral("="), true),
            2);
    m_cityPairs = Where().addParamCompare(QStringLiteral("CP.DepartCity"), QStringLiteral("departCity"),
                                          QStringLiteral("="), false);
    // The compare stands before the "or" on purpose: with m_cityPairs first, a departure city
    // would short-circuit the expression and the arrival city condition would not be added.
    m_cityPairs = Where().addParamCompare(QStringLiteral("CP.ArriveCity"), QStringLiteral("arriveCity"),
                                          QStringLiteral("="), false)
        || m_cityPairs;
    if (Where().addStringCompare(QStringLiteral("I.AccountingRemarks"), QStringLiteral("accountingRemarks"),
                                 QStringLiteral("accountingRemarksCombo")))
        m_invoiceLevelQuery = true;
    Where().addParamCompare(QStringLiteral("i.RecordLocator"), QStringLiteral("recordLocator"), QStringLiteral("="),
                            true);
    // Three outcomes: null adds nothing, true asks for invoices with an attachment and false for
    // those without one.
    if (!ParamIsNull(QStringLiteral("hasAttachments")))
        Where().add(QStringLiteral("%1exists (select * from attachmentinvoice ai where ai.invoice_linkno=i.invoiceno)")
                        .arg(GetParamAsBoolean(QStringLiteral("hasAttachments")) ? QString() : QStringLiteral("not ")));
    invoice(Where().addIntParam(QStringLiteral("P.PrimaryAgent_LinkNo"), QStringLiteral("profilePrimaryAgent"), 1), 2);
    invoice(Where().addIntParam(QStringLiteral("I.ARC_LinkNo"), QStringLiteral("ARCBSPNo"), 1), 2);
}

// Limits the result to the user's own agents where the rights demand it, then adds the agent, pay
// status and booking key filters. With agents 12 and 15 allowed, asking for agent 12 skips the
// list and leaves just the test for 12. Asking for 20 adds both conditions on the same KSWAB row,
// which no row can meet.
void TdmServerInvoiceQuery::addOwnResCardsAndAgent()
{
    TBaseDatabaseDataModule &session = GetDatabaseDM();
    const TKSUserPermissions &rights = session.KSUserPermissions();
    const qint64 agentNo = ParamIsNull(QStringLiteral("agentNo")) ? 0 : GetParamAsLargeInt(QStringLiteral("agentNo"));
    if (session.AppType() != LoginProgram::BackOffice && rights.ViewOwnResCardsOnly()
        && !(agentNo >= 1 && rights.IsAgentInAllowedAgents(agentNo))) {
        QStringList agents;
        // The list is parsed to integers and printed again, so what goes into the SQL text
        // consists of numbers; an entry that is not a number raises.
        for (const qint64 key : parseKeys(rights.AgentsAllowedCommaText()))
            agents << QString::number(key);
        // Without any allowed agent no booking can be the user's ("in ()" is no SQL).
        booking(Where().add(agents.isEmpty() ? QStringLiteral("1=0")
                                             : QStringLiteral("KSWAB.AGENT_LINKNO IN (")
                                    + agents.join(QStringLiteral(", ")) + u')'));
        // Tells PrepareQuery to join AgentBkg as KSWAB, the alias used in the condition just
        // added.
        m_agentBookings = true;
    }
    if (Where().addIntParam(QStringLiteral("KSWAB.Agent_LinkNo"), QStringLiteral("agentNo"), 1)) {
        booking(true, 1);
        m_agentBookings = true;
    }
    booking(addCodeList(QStringLiteral("B.ClientPayStatus_LinkCode"), QStringLiteral("clientPayStatus")));
    booking(addCodeList(QStringLiteral("B.VendorPayStatus_LinkCode"), QStringLiteral("vendorPayStatus")));
    booking(addBookingKeys(), 1);
}

// ---------------------------------------------------------------------------
// Statement

QString TdmServerInvoiceQuery::PrepareQuery()
{
    TdmServerBaseQuery::PrepareQuery();
    // Record numbers weigh 999, far more than the ordinary filters add up to, so Invoice leads
    // even when booking filters are present. This must come before the scores are compared below.
    // A single recNo takes precedence over the invoiceRecNo list.
    if (Where().addIntParam(QStringLiteral("I.InvoiceNo"), QStringLiteral("recNo"), 1))
        invoice(true, 999);
    else
        invoice(Where().addInList(QStringLiteral("I.InvoiceNo"), QStringLiteral("invoiceRecNo")), 999);

    // Covers the cases in which the joined tables can return the same invoice more than once,
    // including payment lines and city pairs, which do not set the booking flag.
    const bool bookingSide = m_bookingLevelQuery || m_paymentDriven || m_agentBookings || m_cityPairs
        || given(QStringLiteral("clientPayStatus")) || given(QStringLiteral("vendorPayStatus"))
        || !ParamIsNull(QStringLiteral("resCardNo"));
    if (bookingSide) {
        // Joined bookings repeat the invoice; a request for exactly one row needs no DISTINCT.
        const bool oneRow = ParamIsNull(QStringLiteral("StartingRow")) && !ParamIsNull(QStringLiteral("RowCount"))
            && GetParamAsInteger(QStringLiteral("RowCount")) == 1;
        if (!oneRow)
            SetSelectDistinct(true);
    }

    QString from;
    QStringList joins;
    QStringList leftJoins;
    const QString bookingJoin =
        QStringLiteral(" Left Join Booking B On B.Invoice_LinkNo=I.InvoiceNo and B.Agency_LinkNo=I.Agency_LinkNo");
    // The order of these branches matters. Conditions on PD, ABP or RCR are already in the Where
    // list, so the tables carrying those aliases must be chosen before the scores get a say.
    if (!ParamIsNull(QStringLiteral("paymentNo")) && GetParamAsLargeInt(QStringLiteral("paymentNo")) >= 1) {
        from = QStringLiteral("PayDtl PD Left Join Invoice I On PD.Invoice_LinkNo=I.InvoiceNo and "
                              "I.Agency_LinkNo=PD.Agency_LinkNo")
            + (m_bookingLevelQuery ? bookingJoin : QString());
        Where().add(QStringLiteral("PD.Agency_LinkNo=:Agency_LinkNo"));
        // The two left-join flags note that invoice and booking columns may be null in this form.
        // The joins added further down read them to decide whether they must be left joins too.
        m_invoiceLeftJoin = true;
        m_bookingLeftJoin = true;
    } else if (m_paymentDriven) {
        from = QStringLiteral("AgentBkg ABP Left Join Invoice I On ABP.Invoice_LinkNo=I.InvoiceNo and "
                              "I.Agency_LinkNo=ABP.Agency_LinkNo")
            + (m_bookingLevelQuery ? bookingJoin : QString());
        Where().add(QStringLiteral("ABP.Agency_LinkNo=:Agency_LinkNo"));
        m_invoiceLeftJoin = true;
        m_bookingLeftJoin = true;
    } else if (m_bookingLevelQuery && !ParamIsNull(QStringLiteral("resCardNo"))
               && GetParamAsLargeInt(QStringLiteral("resCardNo")) >= 1) {
        from = QStringLiteral("ResCardReservation RCR Left Join Booking B On RCR.ReservationNo=B.Reservation_linkno "
                              "and B.Agency_LinkNo=RCR.Agency_LinkNo Left Join Invoice I On "
                              "B.Invoice_LinkNo=I.InvoiceNo and I.Agency_LinkNo=B.Agency_LinkNo");
        Where().add(QStringLiteral("RCR.Agency_LinkNo=:Agency_LinkNo"));
        m_invoiceLeftJoin = true;
        m_bookingLeftJoin = true;
    } else if (m_bookingLevelQuery) {
        // The better filtered table goes first, since Firebird reads the outer side of a left join
        // before the other. With clientNo (4) and just a departure start date (0) Invoice leads;
        // with ticketNo (2) alone Booking does. On equal scores a plain join leaves the order to
        // the optimizer.
        if (m_bookingScore < m_invoiceScore) {
            from = QStringLiteral("Invoice I") + bookingJoin;
            m_bookingLeftJoin = true;
        } else if (m_invoiceScore < m_bookingScore) {
            from = QStringLiteral("Booking B Left Join Invoice I On B.Invoice_LinkNo=I.InvoiceNo and "
                                  "I.Agency_LinkNo=B.Agency_LinkNo");
            m_invoiceLeftJoin = true;
        } else {
            from = QStringLiteral("Invoice I Join Booking B On B.Invoice_LinkNo=I.InvoiceNo");
        }
        // A left-joined table has its agency test in the On clause, and the leading table gets it
        // here. The plain join has none in its On clause, so in that case both conditions are
        // added.
        if (!m_invoiceLeftJoin)
            Where().add(QStringLiteral("I.Agency_LinkNo=:Agency_LinkNo"));
        if (!m_bookingLeftJoin)
            Where().add(QStringLiteral("B.Agency_LinkNo=:Agency_LinkNo"));
    } else {
        from = QStringLiteral("Invoice I");
        Where().add(QStringLiteral("I.Agency_LinkNo=:Agency_LinkNo"));
    }

    // Has to cover each use of alias P: the primary agent condition, the client type conditions
    // and the P.Name column set in ResetFilters.
    const bool profileJoined = (!ParamIsNull(QStringLiteral("profilePrimaryAgent"))
                                && GetParamAsLargeInt(QStringLiteral("profilePrimaryAgent")) >= 1)
        || (!ParamIsNull(QStringLiteral("clientType")) && GetParamAsInteger(QStringLiteral("clientType")) != 0);
    if (profileJoined) {
        // An inner join on a client number that may be null would drop rows which the preceding
        // left join was meant to keep.
        if (m_invoiceLeftJoin)
            leftJoins << QStringLiteral("left join Profile P on P.ProfileNo=I.Client_LinkNo and "
                                        "P.Agency_LinkNo=I.Agency_LinkNo");
        else
            joins << QStringLiteral("join Profile P on P.ProfileNo=I.Client_LinkNo and P.Agency_LinkNo=I.Agency_LinkNo");
    }
    // Follows the same rule as Profile, here depending on whether the booking side may be null.
    if (m_agentBookings) {
        if (m_bookingLeftJoin)
            leftJoins << QStringLiteral("LEFT JOIN AGENTBKG KSWAB ON KSWAB.BOOKING_LINKNO=B.BOOKINGNO");
        else
            joins << QStringLiteral("JOIN AGENTBKG KSWAB ON KSWAB.BOOKING_LINKNO=B.BOOKINGNO");
    }
    if (m_cityPairs) {
        // City pairs are tied to the invoice when Booking is absent or left-joined, with the
        // booking number as an extra test if it is there. Otherwise Booking is sure to have a row
        // and the pair is found through it.
        if (!m_bookingLevelQuery || m_bookingLeftJoin)
            joins << QStringLiteral("Join CityPair CP on CP.Invoice_LinkNo=I.InvoiceNo and CP.Agency_LinkNo=I.Agency_LinkNo")
                    + (m_bookingLevelQuery ? QStringLiteral(" and B.BookingNo=CP.Booking_LinkNo") : QString());
        else
            joins << QStringLiteral("Join CityPair CP on CP.Booking_LinkNo=B.BookingNo and CP.Agency_LinkNo=B.Agency_LinkNo");
    }
    // Flight and user-defined field filters belong to the ordinary search and, like the other
    // invoice conditions, are not applied to a payment request.
    if (!m_paymentDriven && !ParamIsNull(QStringLiteral("flightNo")))
        Where().add(
            QStringLiteral("Exists (Select * from Segments Where FlightNo=:flightNo And Invoice_LinkNo=I.InvoiceNo)"));
    if (!m_paymentDriven)
        addUserDefinedField();

    QString fromText = from;
    // The inner joins are written before the left joins, whatever order they were collected in.
    for (const QString &join : joins + leftJoins)
        fromText += u' ' + join;
    return BuildSelectSQL(fromText);
}

// ---------------------------------------------------------------------------
// Requests

bool TdmServerInvoiceQuery::BeforeGetData()
{
    const bool run = TdmServerBaseQuery::BeforeGetData();
    // The keys are parsed once per request, so a malformed one raises here, before a statement
    // runs. Without keys the list is emptied, which keeps the keys of a previous request from
    // being used again.
    m_bookingRecNoList = given(BookingKeys) ? parseKeys(GetParamAsString(BookingKeys)) : RecNoArray();
    m_bookingRecNoIndex = 0;
    return run;
}

// Runs the base query once per chunk of booking keys. The flag makes addBookingKeys take the next
// chunk and move m_bookingRecNoIndex forward, and the loop goes on while that index is below the
// number of keys. The body runs at least once, so a request without keys still gets its single
// statement.
void TdmServerInvoiceQuery::ExecuteMainQuery()
{
    m_bookingRecNoIndex = 0;
    m_chunkRun = true;
    try {
        do {
            TdmServerBaseQuery::ExecuteMainQuery();
        } while (m_bookingRecNoIndex < m_bookingRecNoList.size());
    } catch (...) {
        // The flag must not stay set after a failure, or a later statement built outside this loop
        // would take one chunk of the stored list instead of all its keys.
        m_chunkRun = false;
        throw;
    }
    m_chunkRun = false;
}

// Booking keys turn the dataset path on even if the caller did not ask for it, so that a long key
// list is not left to the direct path with its single statement.
QString TdmServerInvoiceQuery::RunQueryJSON(bool useDatasetPath)
{
    return TdmServerBaseQuery::RunQueryJSON(useDatasetPath || given(BookingKeys));
}
