/*
 * Searches bookings for the travel history and adds up what was found. Each search goes through
 * PrepareQuery, then sets parameters, then calls RunQuery, and the rows arrive in MainCDS. That
 * dataset is shared state: CalcTotalsFromResults reads the rows of the last search from it, and
 * HasTravelHistory closes it when done. Filters without a value are mostly left unset.
 */
#include "features/accounting/client/tdmlocalbookingquery.h"

#include "data/dataset/field.h"
#include "platform/exception.h"
#include "features/accounting/server/tdmserverbookingquery.h"

namespace {

// The result columns asked for through includeCols. CalcTotalsFromResults needs
// payStatus_LinkCode, totalFare and commAmt among them.
const QString TravelHistoryColumns = QStringLiteral(
    "invoiceNo,issueDate,invoiceNumber,branch_LinkNo,invoiceType_LinkCode,name,agentName,client_LinkNo,"
    "payStatus_LinkCode,invoiceGroup,recordLocator,ARC_LinkNo,remarks,code,accountingRemarks,attachmentCount,"
    "passengerName,totalFare,resCardNo,partPayAmt,totalAmt,totalComm,KSTotalAmt,KSTotalComm,IAName,OAName,bookingNo,"
    "submitTo_LinkCode,travelType_LinkNo,vendorName,commAmt,ticketConfirmNo,startingTicketNo,origTicketNo,confirmNo,"
    "clientPayStatus_LinkCode,vendorPayStatus_LinkCode,reservation_LinkNo,departDate,returnDate,passengerDept,"
    "tourCode,ticketDesig,itinerary,clientGSTAmt,GSTAmt,travelCategory_LinkNo,firstInsideAgent,firstOutsideAgent,"
    "clientRemarks,vendorRemarks");

// The comparison code sent with both the passenger name and the UDID value.
constexpr int StartingWith = 5;

/// Keeps a dataset's controls disabled while it lives; nests with callers that disabled them already.
class ControlsOff
{
public:
    explicit ControlsOff(DataSet &dataSet)
        : m_dataSet(dataSet)
    {
        m_dataSet.disableControls();
    }
    ~ControlsOff() { m_dataSet.enableControls(); }
    // A copy would enable the controls a second time for a single disable and upset the nesting
    // count.
    ControlsOff(const ControlsOff &) = delete;
    ControlsOff &operator=(const ControlsOff &) = delete;

private:
    DataSet &m_dataSet;
};

} // namespace

TDMLocalBookingQuery::TDMLocalBookingQuery(TDMAppServerClient *ParamDMAppServerClient)
    : TDMLocalBaseQuery(ParamDMAppServerClient)
{
}

std::unique_ptr<TdmBaseDataSnap> TDMLocalBookingQuery::CreateLocalAppServer() const
{
    auto module = std::make_unique<TdmServerBookingQuery>();
    module->SetName(ServerModuleName());
    return module;
}

// Treats each character as a code of its own and drops commas and blanks, so "NP", "N,P" and "N,
// P" all become "N,P". Codes longer than one character cannot be passed this way.
QString TDMLocalBookingQuery::codeList(const QString &text)
{
    QStringList codes;
    for (const QChar c : text) {
        if (c != u',' && c != u' ')
            codes << QString(c);
    }
    return codes.join(u',');
}

QString TDMLocalBookingQuery::statusList(const QString &text)
{
    // An empty answer makes setText skip the parameter, so that status does not narrow the search.
    if (text.isEmpty())
        return {};
    if (text.contains(u'!'))
        return text.contains(u'V') ? QString() : QStringLiteral("O,C,N");
    return codeList(text);
}

void TDMLocalBookingQuery::RunKSTravHistQuery(
    qint64 InvoiceClientRecNo, qint64 BookingAgentRecordNo, qint64 BookingVendorRecNo, qint32 ReturnFirstXRecords,
    bool AllPassengers, const QString &PassengerName, const QString &TravelCatNos, const QString &StartingTicketNo,
    qint64 TotalFareFrom, qint64 TotalFareTo, const QDateTime &DepartDateFrom, const QDateTime &DepartDateTo,
    qint32 InvoiceNumber, const QString &InvoiceTypes, const QString &InvoicePayStatuses,
    const QString &BookClientPayStatus, const QString &BookVenPayStatus, const QDateTime &IssueDateFrom,
    const QDateTime &IssueDateTo, const QString &UDID, const QString &ConfirmNo)
{
    // Lasts until the function is left, so bound controls stay quiet while the query runs and are
    // enabled again even if it throws.
    ControlsOff controlsOff(MainCDS());
    PrepareQuery();
    const auto setText = [this](const char *name, const QString &value) {
        if (!value.isEmpty())
            ParamByName(QString::fromLatin1(name)).setAsString(value);
    };
    // Zero and negative numbers count as not given, which suits record numbers and the row limit
    // but not fares.
    const auto setNumber = [this](const char *name, qint64 value) {
        if (value > 0)
            ParamByName(QString::fromLatin1(name)).setAsLargeInt(value);
    };
    const auto setDate = [this](const char *name, const QDateTime &value) {
        if (value.isValid())
            ParamByName(QString::fromLatin1(name)).setValue(value);
    };

    setNumber("rowCount", ReturnFirstXRecords);
    setNumber("agentNo", BookingAgentRecordNo);
    setText("travelCategory", TravelCatNos);
    // With AllPassengers set, a given PassengerName is ignored. Otherwise the name is sent in
    // upper case.
    if (!AllPassengers) {
        setText("passengerName", PassengerName.toUpper());
        ParamByName(QStringLiteral("passengerNameCombo")).setAsLargeInt(StartingWith);
    }
    setNumber("clientNo", InvoiceClientRecNo);
    setNumber("vendorNo", BookingVendorRecNo);
    setText("ticketNo", StartingTicketNo);
    // Whole hundredths, as the fare column holds them.
    if (TotalFareFrom != 0)
        ParamByName(QStringLiteral("totalFareMin")).setAsLargeInt(TotalFareFrom);
    // Both fare bounds are tested against zero instead of going through setNumber, so a negative
    // bound gets through: -5000 stands for -50.00. A bound of exactly 0 cannot be asked for.
    if (TotalFareTo != 0)
        ParamByName(QStringLiteral("totalFareMax")).setAsLargeInt(TotalFareTo);
    setDate("departDateFrom", DepartDateFrom);
    setDate("departDateTo", DepartDateTo);
    // The one number is sent as both ends of the range, which limits the search to that invoice
    // number.
    setNumber("invoiceNumberFrom", InvoiceNumber);
    setNumber("invoiceNumberTo", InvoiceNumber);
    setText("invoiceType", codeList(InvoiceTypes));
    setText("invoiceStatus", statusList(InvoicePayStatuses));
    setText("clientPayStatus", statusList(BookClientPayStatus));
    setText("vendorPayStatus", statusList(BookVenPayStatus));
    setDate("issueDateFrom", IssueDateFrom);
    setDate("issueDateTo", IssueDateTo);
    if (!UDID.isEmpty()) {
        ParamByName(QStringLiteral("UDIDVal")).setAsString(UDID);
        ParamByName(QStringLiteral("UDIDCond")).setAsLargeInt(StartingWith);
        ParamByName(QStringLiteral("UDIDSel")).setAsLargeInt(0);
    }
    setText("confirmNo", ConfirmNo);
    ParamByName(QStringLiteral("includeCols")).setAsString(TravelHistoryColumns);
    RunQuery();
}

// Voided rows are counted but add no money: fares of 100.00, 40.00 with status "V" and 60.00 give
// a count of 3 and sales of 160.00. The results are zeroed first, so a closed or empty dataset
// answers zeros.
void TDMLocalBookingQuery::CalcTotalsFromResults(qint32 &BookCount, Currency &BookSales, Currency &BookComm)
{
    BookCount = 0;
    BookSales = {};
    BookComm = {};
    DataSet &rows = MainCDS();
    if (!rows.isActive() || rows.isEmpty())
        return;
    const Bookmark current = rows.bookmark();
    ControlsOff controlsOff(rows);
    // Looked up once before the loop; the field objects follow the cursor and give the current
    // row's values.
    Field &payStatus = rows.fieldByName(QStringLiteral("PAYSTATUS_LINKCODE"));
    Field &totalFare = rows.fieldByName(QStringLiteral("TOTALFARE"));
    Field &commAmt = rows.fieldByName(QStringLiteral("COMMAMT"));
    for (rows.first(); !rows.eof(); rows.next()) {
        ++BookCount;
        if (payStatus.asString() == QLatin1String("V"))
            continue;
        BookSales += totalFare.asCurrency();
        BookComm += commAmt.asCurrency();
    }
    // The user's row is restored before controlsOff ends, so bound controls do not show the walk.
    rows.gotoBookmark(current);
}

bool TDMLocalBookingQuery::HasTravelHistory(qint64 ProfileNo, const QString &ProfileType)
{
    PrepareQuery();
    QString keyParam;
    // Types "I" and "C" both search by client number. An unknown type throws before any query is
    // run.
    if (ProfileType == QLatin1String("I") || ProfileType == QLatin1String("C"))
        keyParam = QStringLiteral("ClientNo");
    else if (ProfileType == QLatin1String("A"))
        keyParam = QStringLiteral("AgentNo");
    else if (ProfileType == QLatin1String("V"))
        keyParam = QStringLiteral("VendorNo");
    else
        throw Exception(QStringLiteral("Invalid Parameter value ProfileType for function HasTravelHistory"));
    // One row with one column is enough to tell whether any booking exists.
    ParamByName(QStringLiteral("RowCount")).setAsLargeInt(1);
    ParamByName(keyParam).setAsLargeInt(ProfileNo);
    ParamByName(QStringLiteral("includeCols")).setAsString(QStringLiteral("bookingNo"));
    // Closes the dataset after the return value has been worked out, and also when RunQuery
    // throws. The one-row result is thus not left behind as if it were a travel history, but rows
    // of an earlier search are gone as well.
    struct CloseAfter
    {
        DataSet &rows;
        ~CloseAfter()
        {
            if (rows.isActive())
                rows.close();
        }
    } closeAfter{MainCDS()};
    RunQuery();
    return !IsEmpty();
}
