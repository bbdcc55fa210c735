#pragma once

#include <QString>

#include <utility>
#include <vector>

class DataSet;
class TDMLocalInvoice;
class TRescardMoreFieldsCats;
class TdmRescardClient;

/**
 * The rows an invoice booking takes from its res card besides its amounts:
 * the air and rail segments of its reservation, its user-defined (UDID)
 * values and the vendor's remarks. Reads the res card module's datasets and
 * writes into the invoice module's rows of the booking being written.
 */
class InvoiceDetailRows
{
public:
    /// A name with its number: res card travelers, or the res card's UDID values with their categories.
    using NumberedTexts = std::vector<std::pair<QString, qint64>>;

    InvoiceDetailRows(TdmRescardClient &rescard, TDMLocalInvoice &invoice);

    /**
     * The res card's UDID values: one per more-field category the user may
     * read that is linked to a UDID, with the res card's own value of it
     * (`rescardValues`, rows without a reservation) and the category number.
     */
    static NumberedTexts UdidList(const TRescardMoreFieldsCats *categories, DataSet &rescardValues);

    /// The res card's travelers: "PASSNAME MIDDLENAME" trimmed, with the traveler's profile passenger number.
    static NumberedTexts PassengerList(DataSet &rescardPassengers);

    /**
     * A segment row per air or rail provider of the reservation, numbered
     * from 1, with the fare of the first of `names` (";"-separated).
     */
    void AddSegmentRows(qint64 reservationNo, const QString &names, qint64 invoiceNo, qint64 bookingNo);
    /**
     * A UDID row per res card value (text, category) whose category is linked
     * to a UDID: the reservation's own value of the category, else the res
     * card's. Two values for one UDID are refused.
     */
    void AddBookingUDIDs(qint64 reservationNo, const NumberedTexts &udidList, const TRescardMoreFieldsCats *categories,
                         qint64 invoiceNo, qint64 bookingNo);
    /// A traveler of the client profile: its passenger number, name and department.
    struct ClientTraveler
    {
        qint64 PassengerNo = 0;
        QString Name;
        QString Dept;
    };
    /**
     * The department of a line's first traveler (the text of `travelers`
     * before its first ";", trimmed): the client's traveler with that
     * traveler's res card passenger number, else the first whose name equals
     * it ignoring case; empty when none.
     */
    static QString LineDepartment(const QString &travelers, const NumberedTexts &rescardPassengers,
                                  const std::vector<ClientTraveler> &clientTravelers);

    /// The vendor's remarks marked always included, one per line, at most 1024 characters.
    QString VendorRemarksText(qint64 vendorNo);

private:
    TdmRescardClient &m_rescard;
    TDMLocalInvoice &m_invoice;
};
