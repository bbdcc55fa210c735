/*
 * Turns res card rows into what an invoice booking stores besides its amounts, writing segments
 * and UDIDs through the invoice module and returning the other values. UdidList and PassengerList
 * build lists once from the res card; AddBookingUDIDs and LineDepartment then take those lists for
 * a booking or line. The datasets are shared and have one cursor each, so a scan moves the row
 * other code may stand on. KeepRow puts the cursor back where a scan must not be noticed.
 */
#include "features/accounting/ui/invoicedetailrows.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/accounting/client/tdmlocalinvoice.h"
#include "features/accounting/model/accountingcolumns.h"
#include "features/query/model/tmorefieldscat.h"
#include "features/rescards/client/tdmrescardclient.h"
#include "features/rescards/model/rescardscolumns.h"
#include "platform/exception.h"

#include <QCoreApplication>

#include <optional>

namespace ResProvPassengersCols = RescardsTables::ResProvPassengersCols;
namespace RescardMoreFieldCols = RescardsTables::RescardMoreFieldCols;
namespace RescardPassengersCols = RescardsTables::RescardPassengersCols;
namespace RescardProviderCols = RescardsTables::RescardProviderCols;
namespace RescardReservationCols = RescardsTables::RescardReservationCols;
namespace UDIDSCols = AccountingTables::UDIDSCols;

namespace {

QString textOf(DataSet &rows, QStringView column)
{
    return rows.fieldByName(column).asString();
}

qint64 numberOf(DataSet &rows, QStringView column)
{
    return rows.fieldByName(column).asLargeInt();
}

/// A date with the time of day of another field; invalid without the date.
QDateTime dateWithTime(DataSet &rows, QStringView date, QStringView time)
{
    const Field &day = rows.fieldByName(date);
    if (day.isNull())
        return {};
    // A missing time counts as midnight, so a segment with only a date still gets a valid
    // date-time. The date field's own time part is dropped.
    const Field &clock = rows.fieldByName(time);
    return QDateTime(day.asDateTime().date(), clock.isNull() ? QTime(0, 0) : clock.asDateTime().time());
}

/// Returns the dataset to the row it stood on.
class KeepRow
{
public:
    // An empty dataset has no row to mark; its null bookmark makes the destructor leave the cursor
    // alone.
    explicit KeepRow(DataSet &rows)
        : m_rows(rows)
        , m_bookmark(rows.isEmpty() ? Bookmark() : rows.bookmark())
    {
    }
    ~KeepRow()
    {
        // The marked row may have gone while the guard was alive, so the bookmark is checked
        // before the jump.
        if (!m_bookmark.isNull() && m_rows.bookmarkValid(m_bookmark))
            m_rows.gotoBookmark(m_bookmark);
    }
    // A copy would move the cursor a second time when it ended.
    KeepRow(const KeepRow &) = delete;
    KeepRow &operator=(const KeepRow &) = delete;

private:
    // Held by reference: the dataset must outlive the guard.
    DataSet &m_rows;
    Bookmark m_bookmark;
};

// Leaves the cursor on the first matching row, which callers read straight afterwards, or past the
// last row when there is none. Callers that need the old row must hold a KeepRow.
bool locate(DataSet &rows, QStringView column, qint64 value)
{
    for (rows.first(); !rows.eof(); rows.next())
        if (numberOf(rows, column) == value)
            return true;
    return false;
}

} // namespace

InvoiceDetailRows::InvoiceDetailRows(TdmRescardClient &rescard, TDMLocalInvoice &invoice)
    : m_rescard(rescard)
    , m_invoice(invoice)
{
}

// A category without a res card value stays in the list with an empty text, because
// AddBookingUDIDs may still find a value on the reservation. Category 12 linked to UDID 7 but
// never filled in gives ("", 12). Null `categories` gives an empty list.
InvoiceDetailRows::NumberedTexts InvoiceDetailRows::UdidList(const TRescardMoreFieldsCats *categories,
                                                             DataSet &rescardValues)
{
    NumberedTexts list;
    if (!categories)
        return list;
    const bool values = rescardValues.isActive();
    // Optional because the guard reads the dataset as soon as it is built, which is done here only
    // for an active one.
    std::optional<KeepRow> keep;
    if (values)
        keep.emplace(rescardValues);
    for (int i = 0; i < categories->Count(); ++i) {
        const TRescardMoreFieldCat *category = categories->GetItems(i);
        if (category->UDIDLink() <= 0 || !(category->Access() & TSecAccessType::atRead))
            continue;
        QString value;
        // The first row of the category without a reservation wins; rows that name a reservation
        // are left for AddBookingUDIDs.
        if (values)
            for (rescardValues.first(); !rescardValues.eof(); rescardValues.next())
                if (numberOf(rescardValues, RescardMoreFieldCols::RESCARDMOREFIELDCAT_LINKNO) == category->CategoryNo()
                    && rescardValues.fieldByName(RescardMoreFieldCols::RESERVATION_LINKNO).isNull()) {
                    value = textOf(rescardValues, RescardMoreFieldCols::FIELDVALUE);
                    break;
                }
        list.emplace_back(value, category->CategoryNo());
    }
    return list;
}

// The trim removes the space left by an empty middle name, so "SMITH/JOHN" and "" give
// "SMITH/JOHN"; LineDepartment compares this text exactly. The number is PASSENGER_LINKNO, not the
// RESCARDPASSENGERNO by which AddSegmentRows finds fares.
InvoiceDetailRows::NumberedTexts InvoiceDetailRows::PassengerList(DataSet &rescardPassengers)
{
    NumberedTexts list;
    KeepRow keep(rescardPassengers);
    for (rescardPassengers.first(); !rescardPassengers.eof(); rescardPassengers.next())
        list.emplace_back((textOf(rescardPassengers, RescardPassengersCols::PASSNAME) + u' '
                           + textOf(rescardPassengers, RescardPassengersCols::MIDDLENAME))
                              .trimmed(),
                          numberOf(rescardPassengers, RescardPassengersCols::PASSENGER_LINKNO));
    return list;
}

void InvoiceDetailRows::AddSegmentRows(qint64 reservationNo, const QString &names, qint64 invoiceNo,
                                       qint64 bookingNo)
{
    const QString name = names.section(u';', 0, 0);
    // Stays -1 when no PASSNAME equals the first name, ignoring case. The segments are still
    // written then; without a matching fare row they get fare 0 and no fare basis or class.
    qint64 passengerNo = -1;
    DataSet &travelers = m_rescard.cdsResPass();
    {
        // The inner block ends this guard early, so the travelers are back on their row before
        // providers and fares are read.
        KeepRow keep(travelers);
        for (travelers.first(); !travelers.eof(); travelers.next())
            if (textOf(travelers, RescardPassengersCols::PASSNAME).compare(name, Qt::CaseInsensitive) == 0) {
                passengerNo = numberOf(travelers, RescardPassengersCols::RESCARDPASSENGERNO);
                break;
            }
    }
    DataSet &reservations = m_rescard.cdsResvtn();
    KeepRow keep(reservations);
    // The provider loop below does not compare reservation numbers itself, so the reservation must
    // be current first. When it is not found, no segment is written.
    if (!locate(reservations, RescardReservationCols::RESERVATIONNO, reservationNo))
        return;
    DataSet &providers = m_rescard.cdsResvtnProv();
    DataSet &fares = m_rescard.cdsProvPass();
    qint64 index = 0;
    for (providers.first(); !providers.eof(); providers.next()) {
        // Other categories are skipped without using up a number, as `index` rises only on insert:
        // providers of categories 1, 3 and 6 give segments 1 and 2.
        const qint64 category = numberOf(providers, RescardProviderCols::TRAVELCATEGORY_LINKNO);
        if (category != 1 && category != 6)
            continue;
        // Declared inside the loop so that a provider without a fare row does not inherit the fare
        // of the one before.
        QString fareBasis;
        qint64 fare = 0;
        QString classOfService;
        if (locate(fares, ResProvPassengersCols::RESCARDPASSENGER_LINKNO, passengerNo)) {
            fareBasis = textOf(fares, ResProvPassengersCols::FAREBASIS);
            fare = fares.fieldByName(ResProvPassengersCols::SEGMENTFARE).asAmount().toCents();
            classOfService = textOf(fares, ResProvPassengersCols::CLASSOFSVCCODE);
        }
        // The carrier code is cut to 3 characters and the flight number to 4, so "12345" is stored
        // as "1234". A connecting flight is written as "X", everything else as "O".
        m_invoice.InsertSegment(
            ++index, invoiceNo, bookingNo, textOf(providers, RescardProviderCols::SERVICEPROVIDERCODE).left(3),
            textOf(providers, RescardProviderCols::ARRIVECITYCODE),
            dateWithTime(providers, RescardProviderCols::ENDDATE, RescardProviderCols::ENDTIME),
            textOf(providers, RescardProviderCols::CONNECTINGFLIGHT) == QLatin1String("Y") ? QStringLiteral("X")
                                                                                           : QStringLiteral("O"),
            textOf(providers, RescardProviderCols::DEPARTCITYCODE),
            dateWithTime(providers, RescardProviderCols::STARTDATE, RescardProviderCols::STARTTIME), fareBasis,
            textOf(providers, RescardProviderCols::FLIGHTNO).left(4), fare, classOfService,
            textOf(providers, RescardProviderCols::TICKETDESIG),
            int(numberOf(providers, RescardProviderCols::SEGMENTMILEAGE)), {}, {}, {});
    }
}

void InvoiceDetailRows::AddBookingUDIDs(qint64 reservationNo, const NumberedTexts &udidList,
                                        const TRescardMoreFieldsCats *categories, qint64 invoiceNo, qint64 bookingNo)
{
    DataSet &values = m_rescard.cdsResvtnMF();
    KeepRow keep(values);
    DataSet &udids = m_invoice.UdidCDS();
    // The booking's UDIDs are its key: each is held once.
    const auto held = [&udids, bookingNo](qint64 udidNo) {
        // Compares the booking as well as the UDID, since the same UDID number may be held by
        // other bookings.
        for (udids.first(); !udids.eof(); udids.next())
            if (numberOf(udids, UDIDSCols::Booking_LinkNo) == bookingNo && numberOf(udids, UDIDSCols::UDIDNo) == udidNo)
                return true;
        return false;
    };
    for (const auto &[rescardValue, categoryNo] : udidList) {
        // Stays -1 when there are no categories or the number does not lead to a
        // TRescardMoreFieldCat; such a value is skipped below.
        qint64 udidNo = -1;
        if (categories)
            if (const auto *category =
                    dynamic_cast<const TRescardMoreFieldCat *>(categories->GetMoreFieldCatByCategoryNo(int(categoryNo))))
                udidNo = category->UDIDLink();
        QString value = rescardValue;
        // A reservation row of the category replaces the res card's value even when its text is
        // empty, and an empty text then gives no UDID row.
        for (values.first(); !values.eof(); values.next())
            if (numberOf(values, RescardMoreFieldCols::RESERVATION_LINKNO) == reservationNo
                && numberOf(values, RescardMoreFieldCols::RESCARDMOREFIELDCAT_LINKNO) == categoryNo) {
                value = textOf(values, RescardMoreFieldCols::FIELDVALUE);
                break;
            }
        if (value.isEmpty() || udidNo == -1)
            continue;
        // Checked after the empty values are dropped, so only filled-in values clash. With
        // categories 12 and 15 both linked to UDID 7, the second throws if both have a value, but
        // a blank one does no harm. Rows inserted before the throw stay in the dataset.
        if (held(udidNo))
            throw Exception(QCoreApplication::translate(
                "InvoiceDetailRows",
                "More than one More Fields are assigned to the same UDID. Cannot create multiple Booking UDIDs."));
        m_invoice.InsertUDID(invoiceNo, bookingNo, udidNo, value);
    }
}

QString InvoiceDetailRows::LineDepartment(const QString &travelers, const NumberedTexts &rescardPassengers,
                                          const std::vector<ClientTraveler> &clientTravelers)
{
    const QString first = travelers.section(u';', 0, 0).trimmed();
    // 0 means that the name is not among the res card's travelers or has no profile number; both
    // go on to the search by name.
    qint64 passengerNo = 0;
    for (const auto &[name, number] : rescardPassengers)
        if (name == first) {
            passengerNo = number;
            break;
        }
    if (passengerNo > 0)
        for (const ClientTraveler &traveler : clientTravelers)
            if (traveler.PassengerNo == passengerNo)
                return traveler.Dept;
    // Also reached when a number was found but no client traveler has it. A match by number
    // returns at once, even with an empty department.
    for (const ClientTraveler &traveler : clientTravelers)
        if (traveler.Name.trimmed().compare(first, Qt::CaseInsensitive) == 0)
            return traveler.Dept;
    return {};
}

QString InvoiceDetailRows::VendorRemarksText(qint64 vendorNo)
{
    DataSet &remarks = m_rescard.cdsVendorRemarks();
    KeepRow keep(remarks);
    QStringList lines;
    for (remarks.first(); !remarks.eof(); remarks.next())
        if (numberOf(remarks, u"PROFILE_LINKNO") == vendorNo && textOf(remarks, u"ALWAYSINCLUDE") == QLatin1String("Y"))
            lines << textOf(remarks, u"REMARKS");
    // The limit applies to the joined text, line breaks included, so the last remark may be cut in
    // the middle.
    return lines.join(u'\n').left(1024);
}
