// The Teskar records of cars, hotels, cruise and rail segments, rail
// bookings, tours and fee segments.

#include "features/pnrimport/client/teskarsegments.h"

#include "features/pnrimport/client/teskarrecords.h"

#include "features/pnrimport/client/gdshosts.h"
#include "features/pnrimport/client/pnrimportfuncs.h"
#include "features/pnrimport/server/teskarcodes.h"
#include "features/pnrimport/client/tpnrimport.h"
#include "features/reference/client/tnewrescarddefaults.h"
#include "util/lettercase.h"
#include "util/stringfuncs.h"

#include <QCoreApplication>

namespace {

// Every text here is looked up in the "TeskarRecords" translation context, so a text must exist
// there word for word to be translated. The function is also handed to logStep, which calls it
// only when the import keeps a log.
QString segmentText(const char *text)
{
    return QCoreApplication::translate("TeskarRecords", text);
}

const QString SegmentLineBreak = QStringLiteral("\r\n");

/// The whole number of the text; `value` stays as it was when it is none.
void setNumber(const QString &text, int &value)
{
    // The parse result is taken over only when ok is set, so an unreadable count leaves the field
    // with its default or with what an earlier element gave it.
    bool ok = false;
    const int n = PNRImportFuncs::TrimmedInt(text, &ok);
    if (ok)
        value = n;
}

/// The amount of a rate text without its first "."; false when it is no number.
bool rateAmount(const QString &text, qint64 &value)
{
    // Dropping the point turns "125.00" into 12500, which is hundredths because the text carries
    // two decimals. Currency letters or a second point make the conversion fail; `value` is then
    // untouched, and the callers set the amount to 0 themselves.
    QString digits = text.trimmed();
    const qsizetype point = digits.indexOf(u'.');
    if (point >= 0)
        digits.remove(point, 1);
    bool ok = false;
    const qint64 n = digits.toLongLong(&ok);
    if (ok)
        value = n;
    return ok;
}

// Call this after setDates, because it copies whatever dates the provider holds at that moment. It
// suits reservations with a single provider; readRail, which can add several to one reservation,
// uses widenDates instead.
void datesOfProvider(TPnrReservation &r, const TPnrProvider &p)
{
    r.StartDate = p.StartDate;
    r.EndDate = p.EndDate;
}

} // namespace

// Fills one reservation and its first provider straight from the elements, while the vendor's
// identity collects in the reader's shared VI until resolveVendor uses it. Start, end and rate
// stay as text, because they can only be worked out in combination. False means that the vendor
// was not resolved, which stops the record loop.
bool TeskarSegmentRecords::readCar()
{
    m_reader.logStep(segmentText, "Parsing Car Reservation...");
    TPnrReservation &r = m_reader.addReservation(2);
    TPnrProvider &p = r.Providers.at(0);
    QString start;
    QString end;
    QString rate;
    QStringView id;
    QString value;
    while (m_reader.next(id, value)) {
        if (isElement(id, u"00VS")) {
            m_reader.VI.VendorID = value;
        } else if (isElement(id, u"00SJ")) {
            m_reader.statusLine(r, value, true);
        } else if (isElement(id, u"00CY")) {
            setNumber(value, r.NoOfUnits);
        } else if (isElement(id, u"01KQ")) {
            r.ConfirmationNumber = value;
        } else if (isElement(id, u"01LK")) {
            r.SourceOfBooking = value;
        } else if (isElement(id, u"00ST")) {
            r.InvoiceRemarks = value + SegmentLineBreak;
        } else if (isElement(id, u"00WH")) {
            start = value;
        } else if (isElement(id, u"00G3")) {
            p.DepCityCode = value;
            p.DepCityName = m_reader.cityName(value);
        } else if (isElement(id, u"003A")) {
            PNRImportFuncs::SetCarTypeTexts(value, p);
        } else if (isElement(id, u"00WI")) {
            end = value;
        } else if (isElement(id, u"00SS")) {
            // The rate text goes into the agent's remarks as it came and is also kept aside, since
            // the base amount depends on the rental days and those are not known yet.
            r.AgentRemarks += segmentText("Rate Information") + QStringLiteral(": ") + value + SegmentLineBreak;
            rate = value;
        } else if (isElement(id, u"00EK")) {
            p.AddrLine1 = value;
        } else if (isElement(id, u"01LA")) {
            p.ArrCityCode = value;
            p.ArrCityName = m_reader.cityName(value);
        } else if (isElement(id, u"01LB")) {
            p.StartTime = TeskarValues::ParseTime12(value);
        } else if (isElement(id, u"01L9")) {
            p.EndTime = TeskarValues::ParseTime12(value);
        } else if (isElement(id, u"01LN") || isElement(id, u"01L6")) {
            // Both elements append with a leading space, so they add to the description already
            // there instead of replacing it.
            p.Description += u' ' + value;
        } else if (isElement(id, u"01KP")) {
            m_reader.setPhone(p, value);
        } else if (isElement(id, u"0283")) {
            p.ServiceProviderName = StringFuncs::ProperCase(value);
        } else if (isElement(id, u"015N")) {
            // The dates are made at the moment the weekday arrives, from the start and end texts
            // read so far. This relies on 00WH and 00WI coming before 015N in the record; the
            // other readers of this file set their dates after the loop.
            m_reader.setDates(value, start, p, end);
        }
    }
    datesOfProvider(r, p);
    if (!rate.isEmpty()) {
        // A pickup on 13 January and a return on 16 January give 3 days. With either date missing
        // the count is 0, because daysTo has no meaningful answer for an invalid date.
        const qint64 days = p.StartDate.isValid() && p.EndDate.isValid() ? p.StartDate.daysTo(p.EndDate) : 0;
        r.TotalBase = TeskarValues::ComputeCarRate(rate, days);
    }
    // The result is held back until the remarks and the segment have been added, so the
    // reservation is completed even when the vendor choice was cancelled.
    const bool found = m_reader.resolveVendor(r, p, false, true);
    m_reader.appendSegmentRemarks(p.InvoiceRemarks);
    PNRImportFuncs::AddProviderSegment(p);
    return found;
}

// Works like readCar, but the address has no fixed layout: the same element can be the street or
// the city line, depending on what has been read before it. Dates are set after the loop, so the
// order of start, end and weekday does not matter.
bool TeskarSegmentRecords::readHotel()
{
    m_reader.logStep(segmentText, "Parsing Hotel Reservation...");
    TPnrReservation &r = m_reader.addReservation(1);
    TPnrProvider &p = r.Providers.at(0);
    QString start;
    QString end;
    QString weekday;
    bool cityParsed = false;
    // A line that cannot be split into city, state and zip is not lost: it becomes the second
    // address line.
    const auto split = [&p](const QString &text) {
        if (!TeskarValues::SplitCityStateZip(text, p))
            p.AddrLine2 = StringFuncs::ProperCase(text);
    };
    QStringView id;
    QString value;
    while (m_reader.next(id, value)) {
        if (isElement(id, u"00VS")) {
            m_reader.VI.ChainCode = value;
        } else if (isElement(id, u"01L2") || isElement(id, u"01L4")) {
            m_reader.VI.VendorName = value;
            p.ServiceProviderName = StringFuncs::ProperCase(value);
        } else if (isElement(id, u"01CO")) {
            // A numeric property code loses its leading zeros, so chain "XX" with property "00123"
            // gives the vendor ID "XX123"; a code with letters is kept as trimmed. The chain code
            // is read from VI here, so 00VS has to come before this element.
            const QString property = value.trimmed();
            bool ok = false;
            const qint64 n = property.toLongLong(&ok);
            m_reader.VI.VendorID = m_reader.VI.ChainCode + (ok ? QString::number(n) : property);
        } else if (isElement(id, u"00SJ")) {
            m_reader.statusLine(r, value, true);
        } else if (isElement(id, u"00CY")) {
            setNumber(value, r.NoOfUnits);
        } else if (isElement(id, u"01KM") || isElement(id, u"01LI")) {
            // Either rate element can set the base, and the later one wins. A rate that is no
            // plain number gives a base of 0, and its text goes to the agent's remarks so that it
            // can still be read there.
            if (!rateAmount(value, r.TotalBase)) {
                r.TotalBase = 0;
                r.AgentRemarks += SegmentLineBreak + segmentText("Room Rate") + QStringLiteral(": ") + value;
            }
        } else if (isElement(id, u"01KQ")) {
            r.ConfirmationNumber = value;
        } else if (isElement(id, u"0026")) {
            setNumber(value, r.Duration);
        } else if (isElement(id, u"00WH")) {
            start = value;
        } else if (isElement(id, u"00WI") || isElement(id, u"01P7")) {
            end = value;
        } else if (isElement(id, u"00S2") || isElement(id, u"01L5")) {
            PNRImportFuncs::SetHotelRoomTexts(value, p);
        } else if (isElement(id, u"01KN")) {
            p.AddrLine1 = StringFuncs::ProperCase(value);
        } else if (isElement(id, u"01KO")) {
            // The first 01KO becomes the street when no street is known yet; once there is one,
            // the element is taken as the city line. Only this branch sets cityParsed, which
            // decides how the next address element is read.
            if (!p.AddrLine1.isEmpty()) {
                split(value);
                cityParsed = true;
            } else {
                p.AddrLine1 = StringFuncs::ProperCase(value);
            }
        } else if (isElement(id, u"018D") || isElement(id, u"01LJ")) {
            // After a city line from 01KO this element can only add the country. Without one it is
            // treated as the city line itself.
            if (cityParsed)
                p.AddrCountry = LetterCase::CodeOrCapitalized(value);
            else
                split(value);
        } else if (isElement(id, u"01KP")) {
            m_reader.setPhone(p, value);
        } else if (isElement(id, u"015N")) {
            weekday = value;
        } else if (isElement(id, u"00SW")) {
            r.AgentRemarks += segmentText("Special Service Information") + u':' + value + SegmentLineBreak;
        } else if (isElement(id, u"0080")) {
            setNumber(value, r.NoOfPax);
        } else if (isElement(id, u"01L6")) {
            p.Description = value;
        } else if (isElement(id, u"01L3") && !value.isEmpty()) {
            // The city found so far moves down to the second address line before the new name
            // replaces it. The order of these two assignments matters, as the old city would
            // otherwise be lost. An empty value is ignored so that it cannot wipe the city.
            p.AddrLine2 = p.AddrCity;
            p.AddrCity = value;
        } else if (isElement(id, u"00Z7")) {
            r.InvoiceRemarks = value + SegmentLineBreak;
        }
    }
    m_reader.setDates(weekday, start, p, end);
    if (r.Duration > 0)
        r.ChargedAs = QStringLiteral("1");
    datesOfProvider(r, p);
    const bool found = m_reader.resolveVendor(r, p, true, true);
    m_reader.appendSegmentRemarks(p.InvoiceRemarks);
    PNRImportFuncs::AddProviderSegment(p);
    return found;
}

// Serves two kinds of record, cruise (SEA, category 3) and rail (RAL, category 6), and creates
// nothing until 00VV has told which it is. A record of another type returns true, because skipping
// it is no failure and must not stop the record loop.
bool TeskarSegmentRecords::readSeaRail()
{
    m_reader.logStep(segmentText, "Parsing Auxiliary Segments...");
    TPnrReservation *r = nullptr;
    TPnrSegment *segment = nullptr;
    QString start;
    QString end;
    QString weekday;
    bool ownCommission = false;
    QStringView id;
    QString value;
    while (m_reader.next(id, value)) {
        if (isElement(id, u"00VV")) {
            if (value != u"SEA" && value != u"RAL")
                return true;
            r = &m_reader.addReservation(value == u"SEA" ? 3 : 6);
            continue;
        }
        if (isElement(id, u"00VS")) {
            m_reader.VI.VendorID = value;
            continue;
        }
        if (isElement(id, u"0043")) {
            start = value;
            continue;
        }
        if (isElement(id, u"015N")) {
            weekday = value;
            continue;
        }
        if (isElement(id, u"01LC")) {
            end = value;
            continue;
        }
        // Vendor, dates and weekday are accepted above even before the type is known, since they
        // go into VI or local variables. Everything below writes into the reservation and is
        // ignored until there is one.
        if (!r)
            continue;
        TPnrProvider &p = r->Providers.at(0);
        // The type changes the meaning of two elements below: 01L6 is the provider name and 01LE
        // the cabin for a cruise, while for rail both become lines of the invoice remarks.
        const bool cruise = r->ResType == 3;
        if (isElement(id, u"00SJ")) {
            m_reader.statusLine(*r, value, false);
        } else if (isElement(id, u"0080") || isElement(id, u"00C4")) {
            setNumber(value, r->NoOfPax);
        } else if (isElement(id, u"00G3")) {
            // Each 00G3 opens a new segment, and the city and time elements after it go to the one
            // opened last. Those that come before the first 00G3 have no segment to fill and are
            // dropped.
            segment = &p.Segments.add();
            segment->StartCityCode = value;
        } else if (isElement(id, u"01L8") && segment) {
            segment->StartCityName = value;
        } else if (isElement(id, u"00GJ") && segment) {
            segment->EndCityCode = value;
        } else if (isElement(id, u"01L3") && segment) {
            segment->EndCityName = value;
        } else if (isElement(id, u"01L9") && segment) {
            // Only the time of day is stored here; the last segment gets its date after the loop,
            // when the provider's dates are known.
            segment->StartDateTime.setTime(TeskarValues::ParseTime12(value));
        } else if (isElement(id, u"01LB") && segment) {
            segment->EndDateTime.setTime(TeskarValues::ParseTime12(value));
        } else if (isElement(id, u"01LF") || isElement(id, u"001W")) {
            m_reader.VI.VendorName = value;
        } else if (isElement(id, u"01L4") || isElement(id, u"00CX")) {
            p.ServiceProviderName = StringFuncs::ProperCase(value);
        } else if (isElement(id, u"01L6")) {
            if (cruise)
                p.ServiceProviderName = StringFuncs::ProperCase(value);
            else
                p.InvoiceRemarks += value + SegmentLineBreak;
        } else if (isElement(id, u"01LE")) {
            if (cruise)
                p.CabinRoom = value;
            else
                p.InvoiceRemarks += value + SegmentLineBreak;
        } else if (isElement(id, u"01LX")) {
            p.Misc = segmentText("Ticket Control Number") + QStringLiteral(": ") + value;
        } else if (isElement(id, u"01LY")) {
            if (!rateAmount(value, r->TotalBase))
                r->TotalBase = 0;
        } else if (isElement(id, u"00VY")) {
            if (!rateAmount(value, r->TotalCommission))
                r->TotalCommission = 0;
            // The record states a commission amount, so no percentage may stand beside it. The
            // flag is set even when the amount did not read, so a 0 from here also outlasts the
            // vendor lookup.
            r->TotalCommPercent = 0;
            ownCommission = true;
        } else if (isElement(id, u"01QF")) {
            p.AirLocator = value;
        } else if (isElement(id, u"00Z7")) {
            p.Category = value;
        } else if (isElement(id, u"01KQ")) {
            r->ConfirmationNumber = value;
        } else if (isElement(id, u"01M3")) {
            // This amount may have other text around it, as only digits and the decimal point are
            // used: "USD 125.50" gives 12550. It overwrites a base from 01LY when it comes later.
            r->TotalBase = TeskarValues::ParseAmountDigits(value);
        }
    }
    if (!r)
        return true;
    TPnrProvider &p = r->Providers.at(0);
    // Without an end date the trip starts and ends on the same day.
    if (end.isEmpty())
        end = start;
    m_reader.setDates(weekday, start, p, end);
    datesOfProvider(*r, p);
    m_reader.appendSegmentRemarks(p.InvoiceRemarks);
    if (p.Segments.isEmpty()) {
        PNRImportFuncs::AddProviderSegment(p);
    } else {
        // The record's single pair of dates is joined with the times read for the last segment.
        // QDateTime turns a missing time into midnight when the date is valid.
        TPnrSegment &last = p.Segments.at(p.Segments.count() - 1);
        last.StartDateTime = QDateTime(p.StartDate, last.StartDateTime.time());
        last.EndDateTime = QDateTime(p.EndDate, last.EndDateTime.time());
    }
    // Amount and percentage are saved before resolveVendor, which works on the same reservation,
    // and are put back afterwards, so a commission stated in the record takes precedence over the
    // vendor's.
    const qint64 commission = r->TotalCommission;
    const int percent = r->TotalCommPercent;
    const bool found = m_reader.resolveVendor(*r, p, false, false);
    if (ownCommission) {
        r->TotalCommission = commission;
        r->TotalCommPercent = percent;
    }
    return found;
}

// Rail bookings of one vendor share a reservation: each record adds a provider to it, and only the
// record that creates the reservation looks up the vendor. The vendor code in 00VS must come
// before the elements that fill the reservation or provider, as those are skipped until then.
bool TeskarSegmentRecords::readRail()
{
    m_reader.logStep(segmentText, "Parsing Amtrack Reservation...");
    PNRImportFuncs::InitVendorInfo(m_reader.VI, 6, m_reader.m_importer.GetGlobalCommRate());
    TPnrReservation *r = nullptr;
    TPnrProvider *p = nullptr;
    bool reused = false;
    QString start;
    QString end;
    QString weekday;
    QString classText;
    // Adds one labelled sentence to Misc: "Coach Number: 12." becomes "Coach Number: 12. Ticket
    // Type: A." after a second call. The loop strips the leading space that an empty Misc would
    // leave. `p` is captured by reference because it is still null here, so call this only after
    // the null test in the loop.
    const auto addMisc = [&p](const QString &label, const QString &value) {
        p->Misc = (p->Misc + u' ' + label + QStringLiteral(": ") + value + u'.');
        while (p->Misc.startsWith(u' '))
            p->Misc.remove(0, 1);
    };
    QStringView id;
    QString value;
    while (m_reader.next(id, value)) {
        if (isElement(id, u"00VS")) {
            m_reader.VI.VendorID = value;
            r = nullptr;
            for (TPnrReservation &existing : m_reader.m_rescard.Reservations)
                if (existing.ResType == 6 && existing.VendorCode == value) {
                    r = &existing;
                    break;
                }
            reused = r != nullptr;
            if (!r) {
                std::unique_ptr<TPnrReservation> made = m_reader.makeReservation(6);
                // Any provider that came with the new reservation is removed, because the add
                // below supplies one for new and reused reservations alike; an empty one would
                // otherwise stay in front.
                made->Providers.clear();
                made->VendorCode = value;
                // The list takes ownership, so from here on only the stored reservation may be
                // used and `made` is empty.
                r = &m_reader.m_rescard.Reservations.append(std::move(made));
                PNRImportFuncs::InitVendorInfo(m_reader.VI, 6, m_reader.m_importer.GetGlobalCommRate());
                // The vendor ID is written again because InitVendorInfo has just prepared VI anew
                // for this reservation.
                m_reader.VI.VendorID = value;
            }
            p = &r->Providers.add();
            p->ProviderType = 6;
            continue;
        }
        if (isElement(id, u"0043") || isElement(id, u"01Q5")) {
            start = value;
        } else if (isElement(id, u"015N")) {
            weekday = value;
        } else if (isElement(id, u"01LC")) {
            end = value;
        } else if (isElement(id, u"01LE")) {
            classText = value;
        } else if (isElement(id, u"01LF")) {
            // The elements up to this one go only to local variables or VI. The next branch ends
            // the step for all others while no vendor code has been read.
            m_reader.VI.VendorName = value;
        } else if (!r || !p) {
            continue;
        } else if (isElement(id, u"00SJ")) {
            m_reader.statusLine(*r, value, false);
        } else if (isElement(id, u"0080")) {
            setNumber(value, r->NoOfPax);
        } else if (isElement(id, u"00G3")) {
            p->DepCityCode = value;
        } else if (isElement(id, u"00GJ")) {
            p->ArrCityCode = value;
        } else if (isElement(id, u"01L9")) {
            p->StartTime = TeskarValues::ParseTime12(value);
        } else if (isElement(id, u"01LB")) {
            p->EndTime = TeskarValues::ParseTime12(value);
        } else if (isElement(id, u"01L8")) {
            p->DepCityName = value;
        } else if (isElement(id, u"01LD") || isElement(id, u"01L3")) {
            p->ArrCityName = value;
        } else if (isElement(id, u"00CX")) {
            p->ServiceProviderName = StringFuncs::ProperCase(value);
        } else if (isElement(id, u"01L6")) {
            p->Misc = value;
        } else if (isElement(id, u"01KQ")) {
            r->ConfirmationNumber = value;
        } else if (isElement(id, u"00T8")) {
            p->AirLocator = value;
        } else if (isElement(id, u"01LG")) {
            addMisc(segmentText("Ticket Type"), value);
        } else if (isElement(id, u"01LX")) {
            addMisc(segmentText("Ticket Control Number"), value);
        } else if (isElement(id, u"01JF")) {
            addMisc(segmentText("Coach Number"), value);
        } else if (isElement(id, u"01J7")) {
            p->FlightNo = value;
        } else if (isElement(id, u"01J8")) {
            p->AircraftType = value;
        } else if (isElement(id, u"00UI")) {
            r->TotalBase = TeskarValues::ParseAmountDigits(value);
        }
    }
    if (!r || !p)
        return true;
    if (end.isEmpty())
        end = start;
    m_reader.setDates(weekday, start, *p, end);
    // A reused reservation already has dates from its earlier providers, so its range is widened
    // by this provider's dates instead of being replaced.
    m_reader.widenDates(*r, *p);
    bool found = true;
    // A reused reservation was already looked up by the record that created it, so the user is not
    // asked again and `found` stays true. After a failed lookup the reservation keeps the vendor
    // code from the record.
    if (!reused) {
        PNRImportFuncs::AddProviderAddressToVendorInfo(m_reader.VI, *p);
        found = m_reader.m_importer.FindPNRVendor(m_reader.VI, true, false);
        if (found) {
            r->VendorNo = m_reader.VI.VendorNo;
            r->VendorName = m_reader.VI.VendorName;
            r->VendorCode = m_reader.VI.VendorID;
        }
    }
    r->SetCommissionAmountAndRate(0, m_reader.VI.VendorComm);
    m_reader.appendSegmentRemarks(p->InvoiceRemarks);
    // The smaller count wins: 3 travelers in the record but 2 passengers in the PNR give 2
    // entries. A count of 0 adds none.
    const qsizetype travelers = std::min<qsizetype>(r->NoOfPax, m_reader.m_rescard.Passengers.count());
    for (qsizetype i = 0; i < travelers; ++i)
        p->ARPassengers.add().ClassOfService = classText;
    PNRImportFuncs::AddProviderSegment(*p);
    return found;
}

// Elements without a branch of their own are looked up in the table of labels and become labelled
// lines in the provider's invoice remarks. As in readSeaRail, the reservation exists only once
// 00VV has named the right type, and another type returns true.
bool TeskarSegmentRecords::readTour()
{
    m_reader.logStep(segmentText, "Parsing Auxiliary Segments...");
    // To support another remark element, add its id and label here. An id that already has an
    // unconditional branch in the loop would never reach this table. The labels are stored
    // untranslated and go through segmentText when used.
    static const std::pair<const char *, const char *> labels[] = {
        {"01L2", "Property Name"},     {"01M5", "FLYAAWAY Booking Number"},   {"016O", "Room Description"},
        {"01LS", "Room Type"},         {"01OE", "Car Information"},           {"01OF", "Tour Features"},
        {"01OG", "Meal"},              {"00T5", "Tour Location"},             {"01M4", "Tour Options"},
        {"01M6", "FLYAAWAY Destination Code"}, {"01M7", "FLYAAWAY Internal Code"}, {"00T6", "Tour Extensions"},
    };
    TPnrReservation *r = nullptr;
    TPnrSegment *segment = nullptr;
    QString start;
    QString end;
    QString weekday;
    QStringView id;
    QString value;
    while (m_reader.next(id, value)) {
        if (isElement(id, u"00VV")) {
            if (value != u"TOR")
                return true;
            r = &m_reader.addReservation(7);
            continue;
        }
        if (isElement(id, u"00VS")) {
            m_reader.VI.VendorID = value;
            continue;
        }
        if (isElement(id, u"00WL")) {
            start = value;
            continue;
        }
        if (isElement(id, u"015N")) {
            weekday = value;
            continue;
        }
        if (isElement(id, u"01P7")) {
            end = value;
            continue;
        }
        if (isElement(id, u"01LH")) {
            // Star and dash both separate the vendor ID from the name: "ABC*SUN TOURS" gives the
            // ID "ABC" and the name "SUN TOURS". Only the first separator counts, and a text
            // without one is all ID and clears the name.
            const QString text = QString(value).replace(u'*', u'-');
            const qsizetype dash = text.indexOf(u'-');
            m_reader.VI.VendorID = dash < 0 ? text : text.left(dash);
            m_reader.VI.VendorName = dash < 0 ? QString() : text.mid(dash + 1);
            continue;
        }
        if (!r)
            continue;
        TPnrProvider &p = r->Providers.at(0);
        if (isElement(id, u"00SJ")) {
            m_reader.statusLine(*r, value, false);
        } else if (isElement(id, u"00C4")) {
            setNumber(value, r->NoOfPax);
        } else if (isElement(id, u"00GJ")) {
            segment = &p.Segments.add();
            segment->StartCityCode = value;
        } else if (isElement(id, u"01L3") && segment) {
            segment->StartCityName = value;
        } else if (isElement(id, u"01LP")) {
            p.ServiceProviderName = StringFuncs::ProperCase(value);
        } else if (isElement(id, u"01OC")) {
            setNumber(value, r->Duration);
        } else if (isElement(id, u"01OD")) {
            // As for hotels, a rate that is no number is kept as text in the agent's remarks and
            // the base becomes 0.
            if (!rateAmount(value, r->TotalBase)) {
                r->TotalBase = 0;
                r->AgentRemarks += segmentText("Rate Information") + QStringLiteral(": ") + value + SegmentLineBreak;
            }
        } else if (isElement(id, u"01L6")) {
            p.InvoiceRemarks += value + SegmentLineBreak;
        } else if (isElement(id, u"01KQ")) {
            r->ConfirmationNumber = value;
        } else if (isElement(id, u"00Z7")) {
            // Takes over the provider's remark lines gathered so far and puts this text after
            // them. Lines that arrive later go only to the provider.
            r->InvoiceRemarks = p.InvoiceRemarks + value + SegmentLineBreak;
        } else {
            for (const auto &[element, label] : labels)
                if (id == QLatin1String(element))
                    p.InvoiceRemarks += segmentText(label) + QStringLiteral(": ") + value + SegmentLineBreak;
        }
    }
    if (!r)
        return true;
    TPnrProvider &p = r->Providers.at(0);
    if (end.isEmpty())
        end = start;
    m_reader.setDates(weekday, start, p, end);
    datesOfProvider(*r, p);
    m_reader.appendSegmentRemarks(p.InvoiceRemarks);
    if (p.Segments.isEmpty()) {
        PNRImportFuncs::AddProviderSegment(p);
    } else {
        TPnrSegment &last = p.Segments.at(p.Segments.count() - 1);
        last.StartDateTime = QDateTime(p.StartDate, last.StartDateTime.time());
        last.EndDateTime = QDateTime(p.EndDate, last.EndDateTime.time());
    }
    // The ID "**" skips the vendor lookup, so the fields resolveVendor would have filled are set
    // here, with -1 as vendor number. It can only come from 00VS, because 01LH turns stars into
    // dashes before it cuts out the ID.
    if (m_reader.VI.VendorID == u"**") {
        r->VendorNo = -1;
        r->VendorName = m_reader.VI.VendorName;
        r->VendorCode = m_reader.VI.VendorID;
        r->SetCommissionAmountAndRate(0, m_reader.VI.VendorComm);
        return true;
    }
    return m_reader.resolveVendor(*r, p, false, true);
}

// The type and the whole text are collected first and judged after the loop, so the order of the
// elements does not matter. The text pieces are joined without a gap, so a "FEE" split over two
// elements is still found; the search is case-sensitive.
void TeskarSegmentRecords::readMisc()
{
    m_reader.logStep(segmentText, "Parsing Miscelaneous Segments...");
    QString type;
    QString text;
    QStringView id;
    QString value;
    while (m_reader.next(id, value)) {
        if (isElement(id, u"00VV"))
            type = value;
        else if (isElement(id, u"00Z7"))
            text += value;
    }
    if (type == u"OTH" && text.contains(QStringLiteral("FEE")))
        m_reader.AddMiscReservation(std::make_unique<TPnrReservation>(), {}, false, {});
}

// Takes ownership of the reservation, appends it to the Rescard and makes it category 8 with one
// more provider. Fields set by the caller and not assigned here, such as VendorCode, are kept.
// Name and ticket number are optional: without both, no passenger amount is added.
void TeskarRecordReader::AddMiscReservation(std::unique_ptr<TPnrReservation> reservation, const QString &nameText,
                                            bool ticketFlag, const QString &ticketNo)
{
    TPnrReservation &r = m_rescard.Reservations.append(std::move(reservation));
    TPnrProvider &p = r.Providers.add();
    r.RecordLocator = m_rescard.RecordLocator;
    r.ResDate = m_rescard.ResDate;
    r.SourceOfBooking = QStringLiteral("Teskar");
    const TNewRescardDefaults *defaults = m_importer.NewRescardDefaults;
    // The importer may have no defaults object; the answer is then "N".
    r.InvoiceOutsideKSP = defaults && defaults->DefaultInvOutOfKSP ? QStringLiteral("Y") : QStringLiteral("N");
    r.ResType = 8;
    p.ProviderType = 8;
    r.VendorNo = -1;
    if (!nameText.isEmpty() && !ticketNo.isEmpty()) {
        // An empty name must not get this far, because every string contains the empty one and the
        // first passenger would match.
        const QString wanted = nameText.toUpper();
        for (const TPnrPassenger &passenger : m_rescard.Passengers) {
            const QString name = passenger.LastName.toUpper() + u' ' + passenger.FirstName.toUpper();
            // Either name may be the longer one: "DOE JOHN" matches the passenger "DOE JOHN MR"
            // and the other way round. Both are in upper case, last name first. The first match
            // takes the ticket and ends the search, so a ticket is never given to two passengers.
            if (!name.contains(wanted) && !wanted.contains(name))
                continue;
            TPnrResPassengerAmount &a = r.ResPassengerAmounts.add();
            a.LNameNo = passenger.LNameNo;
            a.FNameNo = passenger.FNameNo;
            a.AbsNameNo = passenger.AbsNameNo;
            a.TicketNo = ticketNo;
            a.FromAC = ticketFlag;
            r.IssuedThroughARC = QStringLiteral("Y");
            // The validating airline is the vendor code the caller put into the reservation, so it
            // has to be set before this call.
            r.ValidAL = r.VendorCode;
            break;
        }
    }
    PNRImportFuncs::AddProviderSegment(p);
}
