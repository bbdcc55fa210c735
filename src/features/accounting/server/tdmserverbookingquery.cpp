/*
 * Builds the select for the travel history on top of the invoice query. CreateVelorFieldDefs takes
 * the inherited columns, points some of them at the booking and adds the booking's own;
 * PrepareQuery collects the conditions and then puts together the table list. The two depend on
 * each other through the aliases: a column on B, T or KSWAB works only if PrepareQuery joins that
 * alias. Conditions gather in the shared Where() object, to which the two private helpers add
 * theirs before the final text is built.
 */
#include "features/accounting/server/tdmserverbookingquery.h"

#include "data/tbasedatabasedatamodule.h"
#include "data/userpermissions.h"
#include "features/accounting/model/accountingcolumns.h"
#include "features/settings/model/settingstables.h"
#include "server/querycolumns.h"
#include "server/sqlmacros.h"

namespace AgentBkgCols = AccountingTables::AgentBkgCols;
namespace BookingCols = AccountingTables::BookingCols;

namespace {
const QString LineBreak = QStringLiteral("\r\n");

/// The name of the agent of the booking's first agent row with `status` ('I' inside, 'O' outside).
QString firstAgentOfStatus(QChar status)
{
    // Works from the inside out: the lowest agentbkgno of the booking with this status, then that
    // row's agent, then the agent's name. A booking without such a row gets null. In Firebird the
    // + 0 turns the column into an expression, so an index on agentbkgno is not used for the
    // minimum and the rows are found by the other conditions. Each level repeats the agency test.
    return QStringLiteral("(  select name from profile where profileno=  (    select agent_linkno from agentbkg where "
                          "agentbkgno=      (        select min(agentbkgno+0) from agentbkg where "
                          "booking_linkno=b.BookingNo and agentstatus_linkcode='%1' and agency_linkno=b.agency_linkno"
                          "       ) and agency_linkno=b.agency_linkno  ) and agency_linkno=b.agency_linkno)")
        .arg(status);
}

} // namespace

void TdmServerBookingQuery::CreateVelorFieldDefs(TVelorFieldDefs &defs)
{
    // The invoice columns keep the invoice alias they were declared with.
    TdmServerInvoiceQuery::CreateVelorFieldDefs(defs);
    // The fields fetched with FindField below are used without a null test, so the inherited call
    // above must already have declared them.
    defs.SetName(QStringLiteral("bookingQuery"));
    defs.SetTableAlias(QStringLiteral("B"));

    // The same lookup as firstAgentOfStatus without the status test, so the agent row with the
    // lowest number counts, whatever its status.
    defs.FindField(QStringLiteral("agentName"))
        ->SetSQL(QStringLiteral("(  select name from profile where profileno=  (    select agent_linkno from agentbkg "
                                "where agentbkgno=      (        select min(agentbkgno+0) from agentbkg where "
                                "booking_linkno=b.BookingNo and agency_linkno=b.agency_linkno       ) and "
                                "agency_linkno=b.agency_linkno  ) and agency_linkno=b.agency_linkno)"));
    defs.FindField(QStringLiteral("resCardNo"))
        ->SetSQL(QStringLiteral(
            "(select rescard_linkno from rescardreservation where reservationno=b.reservation_linkno and "
            "agency_linkno=b.agency_linkno)"));
    // The alias is written out, so the fare and the passenger name come from the booking row even
    // though the invoice is joined as well.
    defs.FindField(QStringLiteral("totalFare"))->SetSQL(QStringLiteral("B.TotalFare"));
    defs.FindField(QStringLiteral("passengerName"))->SetSQL(QStringLiteral("B.PassengerName"));

    // A size above 0 declares a string of that length; size 0 declares the given type. So
    // vendorName with 150 goes through AddString and bookingNo with 0 through Add as ftLargeint.
    // The definition is returned by reference so that a caller can chain SetDBFieldName where the
    // column's real name differs from the field's.
    const auto add = [&defs](const QString &name, FieldType type, int size, const QString &displayName,
                             const QString &sql = {}, const QString &alias = {}) -> TVelorFieldDef & {
        TVelorFieldDef &def = size > 0 ? defs.AddString(name, size, alias, sql) : defs.Add(name, type, alias, sql);
        def.SetDisplayName(displayName);
        // The booking and agent booking tables keep their amounts in hundredths.
        if (type == ftCurrency)
            def.setMoneyUnit(MoneyUnit::Cents);
        return def;
    };
    add(QStringLiteral("bookingNo"), ftLargeint, 0, QStringLiteral("Booking_BookingNo"));
    add(QStringLiteral("submitTo_LinkCode"), ftString, 1, QStringLiteral("Booking_SubmitTo_LinkCode"));
    add(QStringLiteral("travelType_LinkNo"), ftLargeint, 0, QStringLiteral("Booking_TravelTypeNo"));
    add(QStringLiteral("vendorName"), ftString, 150, QStringLiteral("Booking_VendorName"),
        QStringLiteral("(select Name from profile where profileno=b.vendor_linkno and agency_linkno=b.agency_linkno)"));
    add(QStringLiteral("commAmt"), ftCurrency, 0, QStringLiteral("Booking_CommAmt"));
    add(QStringLiteral("ticketConfirmNo"), ftString, 30, QStringLiteral("Booking_TicketConfirmNo"),
        QStringLiteral("%CoalesceStrings(StartingTicketNo, ConfirmNo)%"));
    add(QStringLiteral("startingTicketNo"), ftString, 10, QStringLiteral("Booking_StartingTicketNo"));
    add(QStringLiteral("origTicketNo"), ftString, 10, QStringLiteral("Booking_OrigTicketNo"));
    add(QStringLiteral("confirmNo"), ftString, 20, QStringLiteral("Booking_ConfirmNo"));
    add(QStringLiteral("clientPayStatus_LinkCode"), ftString, 1, QStringLiteral("Booking_ClientPayStatus_LinkCode"));
    add(QStringLiteral("vendorPayStatus_LinkCode"), ftString, 1, QStringLiteral("Booking_VendorPayStatus_LinkCode"));
    add(QStringLiteral("reservation_LinkNo"), ftLargeint, 0, QStringLiteral("Booking_ReservationNo"));
    add(QStringLiteral("departDate"), ftDate, 0, QStringLiteral("Booking_DepartDate"));
    add(QStringLiteral("returnDate"), ftDate, 0, QStringLiteral("Booking_ReturnDate"));
    add(QStringLiteral("passengerDept"), ftString, 20, QStringLiteral("Booking_PassengerDept"));
    add(QStringLiteral("tourCode"), ftString, 20, QStringLiteral("Booking_TourCode"));
    add(QStringLiteral("ticketDesig"), ftString, 10, QStringLiteral("Booking_TicketDesig"));
    add(QStringLiteral("itinerary"), ftString, 80, QStringLiteral("Booking_Itinerary"));
    add(QStringLiteral("clientGSTAmt"), ftCurrency, 0, QStringLiteral("Booking_ClientGSTAmt"));
    add(QStringLiteral("GSTAmt"), ftCurrency, 0, QStringLiteral("Booking_GSTAmt"));
    // The T alias can be relied on because PrepareQuery adds the TravelType join to every
    // statement, whichever table drives it.
    QueryColumns::add(defs, QStringLiteral("travelCategory_LinkNo"), SettingsTables::TravelType,
                      QStringLiteral("T.travelCategory_LinkNo"), QStringLiteral("Booking_TravelCategoryNo"));
    add(QStringLiteral("firstInsideAgent"), ftString, 150, QStringLiteral("Booking_FirstInsideAgent"),
        firstAgentOfStatus(u'I'));
    add(QStringLiteral("firstOutsideAgent"), ftString, 150, QStringLiteral("Booking_FirstOutsideAgent"),
        firstAgentOfStatus(u'O'));
    add(QStringLiteral("clientRemarks"), ftString, 1024, QStringLiteral("Booking_ClientRemarks"));
    add(QStringLiteral("vendorRemarks"), ftString, 1024, QStringLiteral("Booking_VendorRemarks"));
    add(QStringLiteral("tripTitle"), ftString, 30, QStringLiteral("Booking_TripTitle"),
        QStringLiteral("(   select r.triptitle from rescardreservation rr     join rescard r on "
                       "r.rescardno=rr.rescard_linkno and r.agency_linkno=rr.agency_linkno   where "
                       "rr.reservationno=b.reservation_linkno and rr.agency_linkno=b.agency_linkno )"));
    add(QStringLiteral("vendorDatePaid"), ftDateTime, 0, QStringLiteral("Booking_VendorDatePaid"),
        QStringLiteral("(   select Py.PaymentDate   from PayDtl PD       join Payment Py on "
                       "Py.PaymentNo=PD.Payment_LinkNo   where PD.Booking_LinkNo=B.BookingNo and "
                       "PD.ProfileType_LinkCode='V' )"));
    add(QStringLiteral("bookingRecordLocator"), ftString, 20, QStringLiteral("Booking_RecordLocator"))
        .SetDBFieldName(BookingCols::RecordLocator);
    // KSWAB is joined only when needed. PrepareQuery asks whether a column with "ab_" is
    // requested, so a further column on this alias must carry that prefix or the join may be
    // absent when it is selected.
    add(QStringLiteral("ab_agentCommAmt"), ftCurrency, 0, QStringLiteral("AgentBkg_AgentCommAmt"), {},
        QStringLiteral("KSWAB"))
        .SetDBFieldName(AgentBkgCols::Amount);
    add(QStringLiteral("ab_agentCommRate"), ftInteger, 0, QStringLiteral("AgentBkg_AgentCommRate"), {},
        QStringLiteral("KSWAB"))
        .SetDBFieldName(AgentBkgCols::Rate);
    add(QStringLiteral("ab_agentCommDatePaid"), ftDateTime, 0, QStringLiteral("AgentBkg_AgentCommDatePaid"), {},
        QStringLiteral("KSWAB"))
        .SetDBFieldName(AgentBkgCols::DatePaid);
}

// ---------------------------------------------------------------------------
// Statement

void TdmServerBookingQuery::addPayStatusOfBooking()
{
    // Applies the inherited invoiceStatus parameter to the booking's own client pay status. Null
    // and an empty string both mean no filter.
    const QString name = QStringLiteral("invoiceStatus");
    if (ParamIsNull(name) || GetParamAsString(name).isEmpty())
        return;
    int count = 0;
    QString list;
    // A stem of its own: the invoice's status condition has bound the list under the parameter's name.
    QuotedValueList(GetParamAsString(name).toUpper(), count, list, Where().values(), QStringLiteral("bookingStatus"));
    // One status is compared with the parameter itself, and Upper does in SQL what toUpper did for
    // the list. Two or more use the list built above, whose values are already bound. A count of 0
    // adds no condition.
    if (count == 1)
        Where().add(QStringLiteral("B.ClientPayStatus_LinkCode = Upper(:invoiceStatus)"));
    else if (count > 1)
        Where().add(QStringLiteral("B.ClientPayStatus_LinkCode in ") + list);
}

void TdmServerBookingQuery::addUserDefinedValues()
{
    // UDIDCond holds the kind of comparison; null, 0 or a negative number means no filter on user
    // defined values. The test is written as a subquery and not as a join, so a booking with
    // several matching values still gives one row.
    const int mode = ParamIsNull(QStringLiteral("UDIDCond")) ? 0 : GetParamAsInteger(QStringLiteral("UDIDCond"));
    if (mode <= 0)
        return;
    QString expression = Where().stringCompareCondition(QStringLiteral("UDID"), QStringLiteral("UDIDVal"), false, true,
                                                        false, mode);
    // Each optional piece ends in "And" because the link to the booking always follows it. With a
    // comparison and UDIDSel = 3 the subquery reads: comparison And UDidNo=:UDIDSel And
    // Booking_LinkNo=B.BookingNo. With neither, only the link remains.
    if (!expression.isEmpty())
        expression += QStringLiteral(" And ");
    // A UDIDSel that is null or below 1 means that a value under any number may match.
    const bool fieldGiven =
        !ParamIsNull(QStringLiteral("UDIDSel")) && GetParamAsInteger(QStringLiteral("UDIDSel")) >= 1;
    const QString field = fieldGiven ? QStringLiteral("UDidNo=:UDIDSel And ") : QString();
    // Blank is tested as the absence of a row, so there is no value to compare and the expression
    // is left out. With a number given, only the row of that number must be absent.
    if (mode == scmBlank)
        Where().add(QStringLiteral("Not Exists (Select * From UDIDS Where ") + field
                    + QStringLiteral("Booking_LinkNo=B.BookingNo)"));
    else
        Where().add(QStringLiteral("Exists (Select * From UDIDS Where ") + expression + field
                    + QStringLiteral("Booking_LinkNo=B.BookingNo)"));
}

QString TdmServerBookingQuery::PrepareQuery()
{
    // The invoice conditions and their level counters (the reset of the dataset base), without the
    // invoice query's own choice of tables.
    TdmServerBaseQuery::PrepareQuery();
    const auto given = [this](const char *name) {
        const QString param = QString::fromLatin1(name);
        return !ParamIsNull(param) && !GetParamAsString(param).isEmpty();
    };
    // For key parameters: 0 and negative numbers count as not set, just like null.
    const auto atLeastOne = [this](const char *name) {
        const QString param = QString::fromLatin1(name);
        return !ParamIsNull(param) && GetParamAsLargeInt(param) >= 1;
    };

    QStringList from;
    // The tables joined to the driving table: they come first, since every other join refers to them.
    QStringList drivingJoins;
    // Inner joins are kept apart from left joins so that the final text can place them first, in
    // whatever order the code below adds them.
    QStringList joins;
    QStringList leftJoins;
    bool bookingLeftJoin = true;
    bool invoiceLeftJoin = true;
    // The scores are only compared with 0 and 1 below, so it matters whether they are positive,
    // not how large they are.
    int bookingScore = BookingLevelIndexedQuery();
    const int invoiceScore = InvoiceLevelIndexedQuery();

    // A booking key makes the booking score positive whatever it was before, which rules out the
    // branch for invoice conditions alone. The list of invoice keys is looked at only when no
    // booking key was taken.
    if (Where().addIntParam(QStringLiteral("B.BookingNo"), QStringLiteral("recNo"), 1)) {
        bookingScore += 999;
        bookingLeftJoin = false;
    } else if (given("invoiceRecNo")
               && Where().addInList(QStringLiteral("I.InvoiceNo"), QStringLiteral("invoiceRecNo"))) {
        invoiceLeftJoin = false;
    }
    addPayStatusOfBooking();

    const bool multiplyingJoins =
        atLeastOne("agentPaymentNo") || atLeastOne("agentNo") || given("departCity") || given("arriveCity");
    // Only RowCount = 1 without StartingRow goes without DISTINCT. With StartingRow given,
    // repeated bookings would be counted as rows and shift the page, so DISTINCT is set even for a
    // single row.
    if (multiplyingJoins) {
        // An agent or city pair joined repeats the booking; a request for one row needs no DISTINCT.
        if (given("StartingRow"))
            SetSelectDistinct(true);
        else if (ParamIsNull(QStringLiteral("RowCount")) || GetParamAsInteger(QStringLiteral("RowCount")) != 1)
            SetSelectDistinct(true);
    }

    const QString invoiceOfBooking = QStringLiteral("Left Join Invoice I On B.Invoice_LinkNo=I.InvoiceNo and I.Agency_LinkNo=B.Agency_LinkNo");
    if (atLeastOne("paymentNo")) {
        from << QStringLiteral("PayDtl PD");
        drivingJoins << QStringLiteral("Left Join Booking B On B.BookingNo=PD.Booking_LinkNo and B.Agency_LinkNo=PD.Agency_LinkNo") << invoiceOfBooking;
        Where().add(QStringLiteral("PD.Agency_LinkNo=:Agency_LinkNo"));
    } else if (atLeastOne("agentPaymentNo")) {
        from << QStringLiteral("AgentBkg ABP");
        drivingJoins << QStringLiteral("Left Join Booking B On B.BookingNo=ABP.Booking_LinkNo and B.Agency_LinkNo=ABP.Agency_LinkNo") << invoiceOfBooking;
        Where().add(QStringLiteral("ABP.Agency_LinkNo=:Agency_LinkNo"));
    } else if (atLeastOne("resCardNo")) {
        from << QStringLiteral("ResCardReservation RCR ");
        drivingJoins << QStringLiteral("Left Join Booking B On RCR.ReservationNo=B.Reservation_linkno and "
                                     "B.Agency_LinkNo=RCR.Agency_LinkNo")
                     << invoiceOfBooking;
        Where().add(QStringLiteral("RCR.Agency_LinkNo=:Agency_LinkNo"));
    } else if ((invoiceScore >= 1 || InvoiceLevelQuery()) && bookingScore >= 1) {
        from << QStringLiteral("Invoice I");
        drivingJoins << QStringLiteral("Join Booking B On B.Invoice_LinkNo=I.InvoiceNo");
        bookingLeftJoin = false;
        invoiceLeftJoin = false;
    } else if (invoiceScore > 0 || (InvoiceLevelQuery() && bookingScore == 0)) {
        // Conditions on the invoice alone: the left join keeps Invoice as the table read first,
        // and the test on BookingNo then drops invoices without a booking. bookingLeftJoin stays
        // true, so the later joins still treat B as the outer side.
        from << QStringLiteral("Invoice I");
        drivingJoins << QStringLiteral("Left Join Booking B On B.Invoice_LinkNo=I.InvoiceNo and B.Agency_LinkNo=I.Agency_LinkNo");
        Where().add(QStringLiteral("B.BookingNo Is Not Null"));
        invoiceLeftJoin = false;
    } else {
        // No invoice condition leads here, so Booking drives. invoiceLeftJoin keeps its value: it
        // is false only if invoice keys were given above.
        from << QStringLiteral("Booking B");
        drivingJoins << invoiceOfBooking;
        bookingLeftJoin = false;
    }

    TBaseDatabaseDataModule &session = GetDatabaseDM();
    const bool agentColumns = IsColumnRequested(QStringLiteral("ab_"));
    // The agent rows are needed for a filter by agent, for a user outside the back office who may
    // see only their own res cards, or for an "ab_" column. A requested column forces the left
    // join, so that a booking without an agent row is not lost just because the column is shown.
    if (atLeastOne("agentNo") || (session.AppType() != LoginProgram::BackOffice && session.KSUserPermissions().ViewOwnResCardsOnly())
        || agentColumns) {
        if (bookingLeftJoin || agentColumns)
            leftJoins << QStringLiteral("LEFT JOIN AGENTBKG KSWAB ON KSWAB.BOOKING_LINKNO=B.BOOKINGNO");
        else
            joins << QStringLiteral("JOIN AGENTBKG KSWAB ON KSWAB.BOOKING_LINKNO=B.BOOKINGNO");
    }
    // When B is the outer side, the city pairs are reached through the invoice, and the condition
    // then ties each pair to its booking. Otherwise they join the booking directly.
    if (given("departCity") || given("arriveCity")) {
        if (bookingLeftJoin) {
            joins << QStringLiteral("Join CityPair CP on CP.Invoice_LinkNo=I.InvoiceNo");
            Where().add(QStringLiteral("B.BookingNo=CP.Booking_LinkNo"));
        } else {
            joins << QStringLiteral("Join CityPair CP on CP.Booking_LinkNo=B.BookingNo");
        }
    }
    leftJoins << QStringLiteral(
        "Left Join TravelType T on T.TravelTypeNo=B.TravelType_LinkNo and T.Agency_LinkNo=B.Agency_LinkNo ");
    // P is joined only for the primary agent and client type filters; a clientType of 0 counts as
    // no filter. The join is inner once the invoice is certain to be there.
    if (atLeastOne("profilePrimaryAgent")
        || (!ParamIsNull(QStringLiteral("clientType")) && GetParamAsInteger(QStringLiteral("clientType")) != 0)) {
        if (invoiceLeftJoin)
            leftJoins << QStringLiteral("left join Profile P on P.ProfileNo=I.Client_LinkNo and "
                                        "P.Agency_LinkNo=I.Agency_LinkNo ");
        else
            joins << QStringLiteral("join Profile P on P.ProfileNo=I.Client_LinkNo and P.Agency_LinkNo=I.Agency_LinkNo ");
    }
    // A subquery instead of a join, so a booking with two segments on this flight is still
    // returned once and needs no DISTINCT.
    if (given("flightNo"))
        Where().add(
            QStringLiteral("Exists (Select * from Segments Where FlightNo=:flightNo And Booking_LinkNo=B.BookingNo)"));
    addUserDefinedValues();
    // The agency is tested only on an alias whose flag is cleared. On one that may be null the
    // test would not be true, and would silently drop the rows the left join was meant to keep.
    if (!invoiceLeftJoin)
        Where().add(QStringLiteral("I.Agency_LinkNo=:Agency_LinkNo"));
    if (!bookingLeftJoin)
        Where().add(QStringLiteral("B.Agency_LinkNo=:Agency_LinkNo"));

    // The order is fixed: a join may refer only to aliases introduced before it. The driving table
    // comes first, then B and I, then the inner joins, then the left joins.
    return BuildSelectSQL((from + drivingJoins + joins + leftJoins).join(LineBreak));
}
