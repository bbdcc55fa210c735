#include "features/rescards/server/tdmselectpaymentserver.h"

#include "data/tbasedatabasedatamodule.h"
#include "features/rescards/model/rescardscolumns.h"
#include "server/readrights.h"

namespace RescardReservationCols = RescardsTables::RescardReservationCols;

namespace {


} // namespace

void TdmSelectPaymentServer::CreateQueryParams(Params &params)
{
    TdmBaseDSProvider::CreateQueryParams(params);
    params.createParam(ftLargeint, RescardReservationCols::RESCARD_LINKNO);
}

void TdmSelectPaymentServer::BeforeGetRecordsHook()
{
    // The text is set before the base step so that its log line shows this request's statement;
    // without a res card the statement is emptied, so a stale one of an earlier request never runs.
    if (ParamIsNull(RescardReservationCols::RESCARD_LINKNO))
        MainQuery().setSql(QString());
    else
        ReadRights::requireResCards(GetDatabaseDM());
    if (!ParamIsNull(RescardReservationCols::RESCARD_LINKNO))
        MainQuery().setSql(QStringLiteral(
            "SELECT D.PAYDETAILNO, D.AMOUNT, P.CURRENCYCODE, P.CONVRATE PAYCONVRATE, B.CONVCURRCODE, B.CONVRATE, "
            "B.CONVTOTALFARE FROM RESCARDRESERVATION R LEFT JOIN BOOKING B ON B.RESERVATION_LINKNO = R.RESERVATIONNO "
            "JOIN PAYDTL D ON D.BOOKING_LINKNO=B.BOOKINGNO JOIN PAYMENT P ON D.PAYMENT_LINKNO = P.PAYMENTNO "
            "WHERE R.AGENCY_LINKNO = :AGENCY_LINKNO AND R.RESCARD_LINKNO = :RESCARD_LINKNO "
            "AND B.SUBMITTO_LINKCODE IN ('A','S') "
            "AND B.CLIENTPAYSTATUS_LINKCODE <> 'V' "
            "AND D.PROFILETYPE_LINKCODE IN('I','C')"));
    TdmBaseDSProvider::BeforeGetRecordsHook();
}
