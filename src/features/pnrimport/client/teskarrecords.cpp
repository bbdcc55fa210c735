// The record loop of a Teskar PNR, its shared steps, the traveler and air
// records and the passes after the loop.

#include "features/pnrimport/client/teskarrecords.h"

#include "features/pnrimport/client/gdshosts.h"
#include "features/pnrimport/client/gdsimporters.h"
#include "features/pnrimport/client/pnrimportfuncs.h"
#include "features/pnrimport/client/pnrimportlog.h"
#include "features/pnrimport/server/teskarcodes.h"
#include "features/pnrimport/client/tpnrimport.h"
#include "features/reference/client/tnewrescarddefaults.h"
#include "features/settings/client/ksglobalsettings.h"
#include "features/settings/client/tkssettings.h"
#include "platform/exception.h"
#include "util/countrycodetype.h"
#include "util/phonenumberfuncs.h"
#include "util/stringfuncs.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

// Reads a Teskar PNR record by record from the decoder and builds the reservation card from it.
// Run picks a reader by record tag; the travelers, flights and remarks are handled here, fares and
// other segments by `m_fares` and `m_segments`. Flights take several records: one creates the
// provider, later ones find it again by segment number and add its cities, dates and travelers, so
// the order of the records matters. The readers share `m_rescard`, the vendor data in `VI` and the
// segment counter. After the loop, reservations are merged, then tickets assigned, then missing
// vendors looked up.
QString recordText(const char *text)
{
    return QCoreApplication::translate("TeskarRecords", text);
}

/// A record tag of six ASCII characters as one number, to tell tags apart without comparing texts; 0 for
/// any other tag.
quint64 tagKey(QStringView tag)
{
    if (tag.size() != 6)
        return 0;
    quint64 key = 0;
    for (const QChar c : tag) {
        // A character outside ASCII would not fit its eight bits and could make two tags share a
        // key.
        if (c.unicode() == 0 || c.unicode() > 127)
            return 0;
        // Six characters of eight bits take 48 bits, so nothing is shifted out of the 64-bit key.
        key = key << 8 | c.unicode();
    }
    return key;
}

// Gives a literal the same key as the same text read from the decoder. The literal must have
// exactly six ASCII characters: otherwise its key is 0, which is also the key of each unusable
// tag, and the two would match.
quint64 tagKey(const char *tag)
{
    quint64 key = 0;
    int size = 0;
    for (; tag[size]; ++size) {
        const auto c = static_cast<unsigned char>(tag[size]);
        if (c > 127 || size == 6)
            return 0;
        key = key << 8 | c;
    }
    return size == 6 ? key : 0;
}

const QString RecordLineBreak = QStringLiteral("\r\n");

// Looks for the number among the entries of a list such as 1;3;. Whole entries are compared as
// numbers, so 1 is not found in 12;. The `ok` test keeps an unreadable entry from passing for a
// segment number.
bool holdsSegment(const TPnrReservation &r, int segment)
{
    for (const QStringView entry : QStringView(r.SegmentNos).tokenize(u';', Qt::SkipEmptyParts)) {
        bool ok = false;
        if (PNRImportFuncs::TrimmedInt(entry, &ok) == segment && ok)
            return true;
    }
    return false;
}

} // namespace

// Keeps references to the decoder and to the importer's reservation card, so `importer.Rescard`
// must not be null and both must outlive the reader.
TeskarRecordReader::TeskarRecordReader(TPNRImport &importer, ITeskarDecoder &decoder, LogLine log)
    : m_importer(importer), m_decoder(decoder), m_log(std::move(log)), m_rescard(*importer.Rescard)
{
    importer.GetGlobalTaxCodes(Tax1Code, Tax2Code, Tax3Code, Tax4Code, GSTCode);
    // Without global settings the US edition is assumed, in which the fare records do not sort
    // taxes into the GST slot.
    UsEdition = !importer.GlobalSettings || importer.GlobalSettings->DBCountryCode() == TCountryCodeType::Ver_US;
}

// A `CurrentYear` other than 0 is used as it is, so one run keeps the same year for its dates.
int TeskarRecordReader::currentYear()
{
    // Today's date reads the time zone: once per run, and only for dates written without a year.
    if (CurrentYear == 0)
        CurrentYear = QDate::currentDate().year();
    return CurrentYear;
}

// The one way the readers take elements from the decoder; false ends their loops. The id is only a
// view, so callers compare it at once and do not keep it for a later step.
bool TeskarRecordReader::next(QStringView &id, QString &value)
{
    return m_decoder.NextElement(id, value);
}

// Looks a code up once and then answers from the cache, as the same seat codes may return for many
// travelers. Codes with an empty text are cached as well.
QString TeskarRecordReader::seatText(const QString &code)
{
    auto found = m_seatTexts.find(code);
    if (found == m_seatTexts.end())
        found = m_seatTexts.insert(code, TeskarCodes::SeatText(code));
    return *found;
}

QString TeskarRecordReader::cityName(const QString &code) const
{
    return m_importer.LookUpCityNameByCityCode(code);
}

// Returns false when a reader reports a failure or a missing vendor stays unresolved. What has
// been read until then remains in the reservation card.
bool TeskarRecordReader::Run()
{
    // Plain and phase 4 stored fares collect their rows in separate lists, so the attach step of
    // one never books the rows of the other. Both lists last for the whole run, because a fare's
    // records arrive one after another.
    TPnrResPassengerAmountList wsr;
    TPnrResPassengerAmountList phase4;
    SegmentCount = 0;
    bool ok = true;
    m_fares.Start();
    QString tag;
    quint64 key = 0;
    // Compares the current record's key, taken by reference so that each new tag is seen. Branches
    // are tried in order and a tag that fits none is ignored; so is a stored fare tag while no
    // fare is active.
    const auto is = [&key](std::initializer_list<const char *> tags) {
        for (const char *t : tags)
            if (tagKey(t) == key)
                return true;
        return false;
    };
    // `ok` is tested first, so no further record is taken from the decoder after a failure.
    while (ok && m_decoder.NextRecord(tag)) {
        key = tagKey(tag);
        if (is({"GEN000"}))
            readGeneral();
        else if (is({"PAX000"}))
            readPassengers();
        else if (is({"ITN000"}))
            readItineraryRemarks();
        else if (is({"TRM000"}))
            m_fares.readTicketRecord();
        else if (is({"AIR000"}))
            ok = readAir();
        else if (is({"CPA000"}))
            readAirLeg();
        else if (is({"PRS000"}))
            readAirTraveler();
        else if (is({"HHL000", "HTL001", "HHTTSK", "HHTORG"}))
            ok = m_segments.readHotel();
        else if (is({"CAR000"}))
            ok = m_segments.readCar();
        else if (is({"WSR001"}))
            m_fares.readStoredFareStatus();
        else if (is({"WSR002"}) && m_fares.Active())
            m_fares.readStoredFare(wsr);
        else if (is({"WSR005"}) && m_fares.Active())
            m_fares.readStoredFareSegment(wsr);
        else if (is({"WSR006"}) && m_fares.Active())
            m_fares.attachStoredFareAmounts(wsr);
        else if (is({"PHS000"}))
            m_fares.readPhase4StoredFare(phase4);
        else if (is({"LIN000"}) && m_fares.Active())
            m_fares.readStoredFareSegment(phase4);
        else if (is({"CAL000"}) && m_fares.Active())
            m_fares.attachStoredFareAmounts(phase4);
        else if (is({"AMTRAK", "SNCBRL"}))
            ok = m_segments.readRail();
        else if (is({"SEBURA", "CDCM00", "RESARL", "SEAELV"}))
            ok = m_segments.readSeaRail();
        else if (is({"TORTSK", "TORADS", "TORELV", "TORORG", "TORFAV", "TTO000", "TUR000"}))
            ok = m_segments.readTour();
        else if (is({"GRM000", "HRM000"})) {
            readGeneralRemarks();
            ok = true;
        } else if (is({"MISSEG"})) {
            m_segments.readMisc();
            ok = true;
        } else if (is({"ACC000", "ACC001"}))
            ok = m_fares.readAccounting();
    }
    // Merging comes first, so that tickets and vendor searches concern only the reservations that
    // remain. These two passes also run after a failed record; the vendor search does not.
    MergeAirlineReservations(m_fares.ValidatingAirlines());
    AssignTicketNumbers();
    if (ok)
        ok = ResolveMissingVendors();
    return ok;
}

// --- shared steps ------------------------------------------------------------------------------------------

std::unique_ptr<TPnrReservation> TeskarRecordReader::makeReservation(int category)
{
    // Builds a reservation that is not yet in the card. The record locator and date are copied at
    // this moment, so the general record must have been read before.
    auto r = std::make_unique<TPnrReservation>();
    r->RecordLocator = m_rescard.RecordLocator;
    r->ResDate = m_rescard.ResDate;
    const TNewRescardDefaults *defaults = m_importer.NewRescardDefaults;
    // Without defaults the answer is N.
    r->InvoiceOutsideKSP = defaults && defaults->DefaultInvOutOfKSP ? QStringLiteral("Y") : QStringLiteral("N");
    r->SourceOfBooking = QStringLiteral("Teskar");
    r->ResType = category;
    // The reservation starts with one provider, which is why callers may use `Providers.at(0)`
    // without a check.
    TPnrProvider &p = r->Providers.add();
    p.ProviderType = category;
    // Prepares the shared `VI` for the new category. Vendor fields from the record must be set
    // after this call, not before.
    PNRImportFuncs::InitVendorInfo(VI, category, m_importer.GetGlobalCommRate());
    return r;
}

// The reservation is in the card from the start, so it stays there even if its reader fails later.
// readAir uses makeReservation instead, because its flight may go to an existing reservation.
TPnrReservation &TeskarRecordReader::addReservation(int category)
{
    return m_rescard.Reservations.append(makeReservation(category));
}

// Searches the vendor with the provider's address added and copies the result to the reservation.
// The return value tells only whether the vendor was found; commission and service provider are
// filled in either case.
bool TeskarRecordReader::resolveVendor(TPnrReservation &r, TPnrProvider &p, bool tryPhone, bool applyToProvider)
{
    PNRImportFuncs::AddProviderAddressToVendorInfo(VI, p);
    const bool found = m_importer.FindPNRVendor(VI, true, tryPhone);
    if (found) {
        r.VendorNo = VI.VendorNo;
        r.VendorName = VI.VendorName;
        r.VendorCode = VI.VendorID;
        if (applyToProvider && m_importer.NewRescardDefaults)
            PNRImportFuncs::ApplyVendorToProvider(VI, p, *m_importer.NewRescardDefaults);
    }
    r.SetCommissionAmountAndRate(0, VI.VendorComm);
    // Names read from the record take precedence. Otherwise the searched vendor's name is kept
    // even without a match, and ResolveMissingVendors can start its own search from it.
    if (p.ServiceProviderName.isEmpty()) {
        p.ServiceProviderName = VI.VendorName;
        p.ServiceProviderCode = VI.VendorID;
    }
    return found;
}

// Counts one segment per call and collects the remarks stored under that number: the third call
// takes those of segment 3. It must be called once for each segment, in order and also when there
// are no remarks, or later segments get the wrong ones. The itinerary remarks must have been read
// before.
void TeskarRecordReader::appendSegmentRemarks(QString &remarks)
{
    ++SegmentCount;
    for (const auto &[segment, line] : SegmentRemarks)
        if (segment == SegmentCount)
            remarks += line + RecordLineBreak;
}

// A date with its year has seven characters, such as 13JAN27; 13JAN has five. The current year is
// fetched only if one of the two dates lacks it, and 0 is passed otherwise.
void TeskarRecordReader::setDates(const QString &weekday, const QString &start, TPnrProvider &p, const QString &end)
{
    const bool yearless = start.size() != 7 || end.size() != 7;
    TeskarValues::SetProviderDates(weekday, start, p, end, yearless ? currentYear() : 0, [this](const QString &text) { log(text); });
}

// Sets the status and replaces the agent remarks with the status line, so it has to run before
// other remarks are added. Both texts are built once per code and then taken from the cache; the
// line break is added afterwards, so both forms share one entry.
void TeskarRecordReader::statusLine(TPnrReservation &r, const QString &code, bool lineBreak)
{
    auto found = m_statusTexts.find(code);
    if (found == m_statusTexts.end())
        found = m_statusTexts.insert(code, {TeskarCodes::StatusText(code), recordText("Status") + QStringLiteral(": ")
                                                + code + u' ' + TeskarCodes::StatusDescription(code)});
    r.Status = found->first;
    r.AgentRemarks = lineBreak ? found->second + RecordLineBreak : found->second;
}

// Stores the cleaned number and, beside it, a formatted one. Without settings the default country
// and area codes are empty; the description that comes back is not used.
void TeskarRecordReader::setPhone(TPnrProvider &p, const QString &value)
{
    p.Phone = PNRImportFuncs::CleanPhoneNumber(value);
    QString formatted;
    QString description;
    const TKSSettings *settings = m_importer.KSSettings;
    PhoneNumberFuncs::NormalizePhoneNumber(settings ? settings->DefCountryCode() : QString(),
                                           settings ? settings->DefAreaCode() : QString(), p.Phone, formatted,
                                           description);
    p.PhoneFormatted = formatted;
}

// Finds the air reservation whose segment list holds the number, or null. One reservation may hold
// several segments, since readAir puts flights of the same vendor together.
TPnrReservation *TeskarRecordReader::airReservationOf(int segment)
{
    for (TPnrReservation &r : m_rescard.Reservations)
        if (r.ResType == 0 && holdsSegment(r, segment))
            return &r;
    return nullptr;
}

// Only ever widens the range: a reservation from 13 to 15 January with a flight from 12 to 14 ends
// up as 12 to 15. An invalid date of the provider is ignored, and an unset one of the reservation
// is filled.
void TeskarRecordReader::widenDates(TPnrReservation &r, const TPnrProvider &p)
{
    if (p.StartDate.isValid() && (!r.StartDate.isValid() || p.StartDate < r.StartDate))
        r.StartDate = p.StartDate;
    if (p.EndDate.isValid() && (!r.EndDate.isValid() || p.EndDate > r.EndDate))
        r.EndDate = p.EndDate;
}

// --- general records ---------------------------------------------------------------------------------------

void TeskarRecordReader::readGeneral()
{
    logStep(recordText, "Parsing General Information...");
    QStringView id;
    QString value;
    while (next(id, value)) {
        if (isElement(id, u"001B"))
            m_rescard.RecordLocator = value;
        else if (isElement(id, u"001H"))
            m_rescard.ResDate = TeskarValues::ParseDate7(value, [this](const QString &text) { log(text); });
    }
    // Comes after the loop because the file is named after the record locator. The locator goes
    // through SafeName first, and if nothing is left of it no file is written.
    if (SaveToLocalFile) {
        const QString name = GdsImportFiles::SafeName(m_rescard.RecordLocator);
        if (name.isEmpty())
            return;
        try {
            // The raw answer is single-byte text: the file keeps its bytes as the host sent them.
            PnrImportLog::SaveAnsiTextToDocumentsFile(TDSString.toLatin1(), name + QStringLiteral(".txt"));
        } catch (const Exception &error) {
            log(error.message());
        }
    }
}

void TeskarRecordReader::readItineraryRemarks()
{
    QStringView id;
    QString value;
    // Stays at -1 until a readable segment number arrives, and an unreadable one sets it back.
    // Remark lines in that state belong to no segment and are dropped.
    int segment = -1;
    while (next(id, value)) {
        if (isElement(id, u"001N")) {
            bool ok = false;
            const int n = PNRImportFuncs::TrimmedInt(value, &ok);
            segment = ok ? n : -1;
        } else if (isElement(id, u"0002") && segment >= 0) {
            // Kept with its number until appendSegmentRemarks reaches the segment. Several lines
            // for one segment keep their order.
            SegmentRemarks.append({segment, value});
        }
    }
}

void TeskarRecordReader::readGeneralRemarks()
{
    // Adds each remark line to the end of the card's agent remarks, so several remark records
    // follow one another.
    QStringView id;
    QString value;
    while (next(id, value))
        if (isElement(id, u"0002"))
            m_rescard.AgentRemarks += value + RecordLineBreak;
}

// --- travelers and air -------------------------------------------------------------------------------------

void TeskarRecordReader::readPassengers()
{
    logStep(recordText, "Parsing Traveler Names...");
    QStringView id;
    QString value;
    // Null until the first name number; the elements before it have no traveler to go to and are
    // skipped.
    TPnrPassenger *passenger = nullptr;
    while (next(id, value)) {
        if (isElement(id, u"00TF") && value.size() == 5) {
            passenger = &m_rescard.Passengers.add();
            // The five characters are two digits, a separator and two digits: 02.01 gives last
            // name number 2 and first name number 1. Fares and tickets find their traveler by
            // these numbers.
            passenger->LNameNo = PNRImportFuncs::TextInt(QStringView(value).mid(0, 2));
            passenger->FNameNo = PNRImportFuncs::TextInt(QStringView(value).mid(3, 2));
            // The count already includes the new traveler, so numbering starts at 1.
            passenger->AbsNameNo = int(m_rescard.Passengers.count());
            // The default; the elements below change it for infants and children.
            passenger->PassType = QStringLiteral("Adult");
        } else if (isElement(id, u"00TF") && value.size() == 2) {
            // A name number of only two characters ends the reading of this record.
            break;
        } else if (!passenger) {
            continue;
        } else if (isElement(id, u"00SH") || isElement(id, u"000N")) {
            passenger->LastName = ProperCaseName(value);
        } else if (isElement(id, u"000O")) {
            passenger->FirstName = ProperCaseName(PNRImportFuncs::RemoveTrailingTitle(value));
        } else if (isElement(id, u"00LZ") && value == u"I") {
            passenger->PassType = QStringLiteral("Infant");
        } else if (isElement(id, u"00SI") && value != u"0") {
            // Takes the age out of the text: C08 gives 8. Ages below 2 make an infant, 2 to 12 a
            // child, and from 13 on the type is left alone. A value without digits fails the
            // conversion and changes nothing; a plain 0 is skipped before it gets here.
            const QString digits = StringFuncs::DigitsOnly(value);
            bool ok = false;
            const int age = digits.toInt(&ok);
            if (ok && age < 2)
                passenger->PassType = QStringLiteral("Infant");
            else if (ok && age <= 12)
                passenger->PassType = QStringLiteral("Child");
        }
    }
    // Waits for the end of the loop because both names are needed. Without `dmRes` no passenger
    // can be looked up and the number is -1.
    if (passenger) {
        passenger->PassNo =
            m_importer.dmRes ? m_importer.FindResPassengerNo(passenger->FirstName, passenger->LastName) : -1;
        passenger->Name = passenger->LastName + u'/' + passenger->FirstName;
    }
}

bool TeskarRecordReader::readAir()
{
    logStep(recordText, "Parsing Air Reservation...");
    // Not added to the card yet: at the end either the reservation itself or just its provider is
    // taken over.
    std::unique_ptr<TPnrReservation> made = makeReservation(0);
    TPnrReservation &r = *made;
    TPnrProvider &p = r.Providers.at(0);
    QString segment;
    QStringView id;
    QString value;
    while (next(id, value)) {
        if (isElement(id, u"000B")) {
            // Set after makeReservation has initialized `VI`; the vendor search below uses it.
            VI.VendorID = value;
        } else if (isElement(id, u"001N")) {
            segment = value;
            // Each entry ends with a semicolon, so another segment can be appended directly.
            r.SegmentNos = value + u';';
            p.SegmentNo = PNRImportFuncs::TrimmedInt(value);
        } else if (isElement(id, u"00SJ")) {
            statusLine(r, value, false);
            p.Status = r.Status;
        } else if (isElement(id, u"007V")) {
            p.ClassOfService = PNRImportFuncs::ClassOfServiceText(value);
            p.ClassCode = value.left(2);
        } else if (isElement(id, u"000I")) {
            p.FlightNo = value;
        } else if (isElement(id, u"004E")) {
            bool ok = false;
            const int stops = PNRImportFuncs::TrimmedInt(value, &ok);
            if (ok && stops > 0)
                p.NoOfStops = stops;
        } else if (isElement(id, u"00SN")) {
            // What follows the star is the locator: DL*ABC123 gives ABC123. Without a star the
            // whole value is used.
            const qsizetype star = value.indexOf(u'*');
            p.AirLocator = star < 0 ? value : value.mid(star + 1);
        }
    }
    // The rate is the vendor's once it is found; the reset vendor information holds only the default.
    const bool found = m_importer.FindPNRVendor(VI, true, false);
    // A negative commission counts as 0. readAccounting later takes this percentage as the rate
    // for the airline's accounting lines.
    r.TotalCommPercent = std::max(VI.VendorComm, 0);
    if (found) {
        r.VendorNo = VI.VendorNo;
        r.VendorName = VI.VendorName;
        r.VendorCode = VI.VendorID;
        r.AirlineNo = VI.AirlineNo;
    }
    p.ServiceProviderCode = r.VendorCode;
    p.ServiceProviderName = r.VendorName;
    appendSegmentRemarks(p.InvoiceRemarks);
    // Flights of one vendor share a reservation. If segment 1 is already there and segment 3
    // follows, the list becomes 1;3; and the provider moves over, while the reservation built
    // above is discarded on return. This keeps air reservations to one per vendor code, which the
    // merge after the loop counts on.
    for (TPnrReservation &other : m_rescard.Reservations) {
        if (other.ResType == 0 && other.VendorCode == r.VendorCode) {
            other.SegmentNos += segment + u';';
            auto provider = std::make_unique<TPnrProvider>(std::move(p));
            other.Providers.append(std::move(provider));
            return found;
        }
    }
    m_rescard.Reservations.append(std::move(made));
    return found;
}

// Completes a flight that readAir created with its cities, times and dates. The segment number
// must come first in the record, since it selects the provider to fill; elements without a
// selected provider are skipped.
void TeskarRecordReader::readAirLeg()
{
    logStep(recordText, "Parsing Air Segments...");
    TPnrReservation *r = nullptr;
    TPnrProvider *leg = nullptr;
    // The day texts are held back until the weekday element 015N arrives and the dates are set
    // from both. 00CA and 00CB must therefore come before it.
    QString departure;
    QString arrival;
    QString carrier;
    QString flight;
    QStringView id;
    QString value;
    while (next(id, value)) {
        if (isElement(id, u"001N")) {
            bool ok = false;
            const int n = PNRImportFuncs::TrimmedInt(value, &ok);
            r = ok ? airReservationOf(n) : nullptr;
            leg = nullptr;
            if (!r)
                continue;
            TPnrProvider *last = nullptr;
            for (TPnrProvider &p : r->Providers) {
                if (p.SegmentNo != n)
                    continue;
                last = &p;
                // The first provider of the segment without cities is still unfilled and takes
                // this leg.
                if (!leg && p.DepCityCode.isEmpty() && p.ArrCityCode.isEmpty())
                    leg = &p;
            }
            // A segment with a stop can have more than one leg. The first leg fills the provider
            // from readAir; for the second that provider already has its cities, so another one is
            // added with the same segment, class and flight.
            if (!leg && last) {
                TPnrProvider &added = r->Providers.add();
                added.ProviderType = 0;
                added.SegmentNo = last->SegmentNo;
                added.ClassOfService = last->ClassOfService;
                added.ClassCode = last->ClassCode;
                added.FlightNo = last->FlightNo;
                added.NoOfStops = last->NoOfStops;
                if (added.NoOfStops > 0)
                    added.ConnectFlight = QStringLiteral("Y");
                added.ServiceProviderCode = r->VendorCode;
                added.ServiceProviderName = r->VendorName;
                leg = &added;
            }
            continue;
        }
        if (!leg)
            continue;
        if (isElement(id, u"0020"))
            leg->AircraftType = value;
        else if (isElement(id, u"00G3"))
            leg->DepCityCode = value;
        else if (isElement(id, u"00CA"))
            departure = value;
        else if (isElement(id, u"00GJ"))
            leg->ArrCityCode = value;
        else if (isElement(id, u"00CB"))
            arrival = value;
        else if (isElement(id, u"007X"))
            leg->StartTime = TeskarValues::ParseTimeHHMM(value);
        else if (isElement(id, u"007Z"))
            leg->EndTime = TeskarValues::ParseTimeHHMM(value);
        else if (isElement(id, u"00CR") || isElement(id, u"00CS") || isElement(id, u"01J2"))
            leg->MealService = (leg->MealService + u' ' + TeskarCodes::MealText(value)).trimmed();
        else if (isElement(id, u"015N"))
            setDates(value, departure, *leg, arrival);
        else if (isElement(id, u"01J9"))
            leg->FlightLength = QString(value).replace(u'.', u':');
        else if (isElement(id, u"000F")) {
            bool ok = false;
            const int miles = PNRImportFuncs::TrimmedInt(value, &ok);
            if (ok)
                leg->SegMiles = miles;
        } else if (isElement(id, u"00PO"))
            leg->Smoking = value;
        else if (isElement(id, u"0137"))
            carrier = value;
        else if (isElement(id, u"004V"))
            flight = u'(' + value + u')';
    }
    // Nothing was selected, or the last segment number was not found. With a leg set, `r` is never
    // null, since each new segment number clears the leg before `r` is tested.
    if (!leg)
        return;
    // Trimmed because either part may be missing; the flight number stands in parentheses.
    if (!carrier.isEmpty() || !flight.isEmpty())
        leg->Description = recordText("Flight Operated By") + u' ' + (carrier + u' ' + flight).trimmed();
    // Has to follow the loop, as the leg's dates are set only while its elements are read.
    widenDates(*r, *leg);
    PNRImportFuncs::AddProviderSegment(*leg);
}

void TeskarRecordReader::readAirTraveler()
{
    logStep(recordText, "Parsing Air Travelers...");
    // Gathered apart from the reservation, so seat, name and segment number may come in any order.
    TPnrARProvPassenger traveler;
    int segment = -1;
    QStringView id;
    QString value;
    while (next(id, value)) {
        if (isElement(id, u"001N")) {
            bool ok = false;
            const int n = PNRImportFuncs::TrimmedInt(value, &ok);
            segment = ok ? n : -1;
        } else if (isElement(id, u"004W")) {
            traveler.SeatNo = value;
        } else if (isElement(id, u"00CQ")) {
            traveler.SeatType = seatText(value);
        } else if (isElement(id, u"00YU")) {
            traveler.Status = value;
        } else if (isElement(id, u"00TF") && value.size() == 5) {
            traveler.LNameNo = PNRImportFuncs::TextInt(QStringView(value).mid(0, 2));
            traveler.FNameNo = PNRImportFuncs::TextInt(QStringView(value).mid(3, 2));
        }
    }
    // Without a readable segment number or a matching air reservation, the traveler is dropped.
    TPnrReservation *r = segment < 0 ? nullptr : airReservationOf(segment);
    if (!r)
        return;
    // A segment with several legs has several providers, and the traveler is entered in each one
    // that exists by now.
    for (TPnrProvider &p : r->Providers) {
        if (p.SegmentNo != segment)
            continue;
        TPnrARProvPassenger &entry = p.ARPassengers.add();
        // The whole entry is assigned first; the class comes from the provider and would be
        // overwritten if it were set before.
        entry = traveler;
        entry.ClassOfService = p.ClassOfService;
        entry.ClassCode = p.ClassCode;
    }
}

// --- passes after the loop ---------------------------------------------------------------------------------

void TeskarRecordReader::MergeAirlineReservations(const QStringList &airlines)
{
    // Moves flights of airlines without an accounting line into the first air reservation that has
    // one. With reservations for three airlines and accounting lines for just one of them, that
    // one receives the flights of the other two.
    qsizetype airCount = 0;
    for (const TPnrReservation &r : m_rescard.Reservations)
        airCount += r.ResType == 0 ? 1 : 0;
    // Nothing to merge without accounting lines, or when there are as many airlines with lines as
    // air reservations.
    if (airlines.isEmpty() || airlines.size() == airCount)
        return;
    TPnrReservation *target = nullptr;
    for (TPnrReservation &r : m_rescard.Reservations)
        if (r.ResType == 0 && airlines.contains(r.VendorCode)) {
            target = &r;
            break;
        }
    // Without a target the flights would have nowhere to go, and the last loop would still remove
    // their reservations.
    if (!target)
        return;
    for (TPnrReservation &r : m_rescard.Reservations) {
        if (r.ResType != 0 || &r == target || airlines.contains(r.VendorCode))
            continue;
        // Takes the first provider until none is left, so the index is always 0.
        while (!r.Providers.isEmpty()) {
            // The moved provider leaves its list; the list owns its items, so it travels as a copy.
            auto moved = std::make_unique<TPnrProvider>(std::move(r.Providers.at(0)));
            r.Providers.removeAt(0);
            // Marks the provider as moved in, so that later ones take their place by the target's
            // own flights only.
            moved->Merged = true;
            qsizetype at = -1;
            // Looks for the place by date among the target's own flights and stops at the first
            // hit. If they start on 10 and 20 January and the moved flight ends on the 15th, it
            // goes before the second. A flight starting on the day the moved one ends, and
            // arriving where that one departs, places it right after.
            for (qsizetype i = 0; i < target->Providers.count() && at < 0; ++i) {
                const TPnrProvider &p = target->Providers.at(i);
                if (p.Merged)
                    continue;
                if (p.StartDate.isValid() && moved->EndDate.isValid() && p.StartDate > moved->EndDate)
                    at = i;
                else if (p.StartDate == moved->EndDate && p.ArrCityCode == moved->DepCityCode)
                    at = i + 1;
            }
            // Must happen while `moved` still holds the provider; both branches below give it
            // away.
            target->FixStartEndDate(moved->StartDate, moved->EndDate);
            // No place found, or a place behind the last flight, means appending. The rebuilding
            // loop never reaches an index equal to the count and would lose the provider.
            if (at < 0 || at >= target->Providers.count()) {
                target->Providers.append(std::move(moved));
            } else {
                // PnrOwnedList appends only: rebuild the order around the insertion point.
                TPnrProviderList reordered;
                for (qsizetype i = 0; i < target->Providers.count(); ++i) {
                    if (i == at)
                        reordered.append(std::move(moved));
                    reordered.append(std::make_unique<TPnrProvider>(std::move(target->Providers.at(i))));
                }
                target->Providers = std::move(reordered);
            }
        }
    }
    // Runs backwards so that removing an entry does not shift those still to be checked. The
    // removed reservations have given up their providers above.
    for (qsizetype i = m_rescard.Reservations.count() - 1; i >= 0; --i) {
        const TPnrReservation &r = m_rescard.Reservations.at(i);
        if (r.ResType == 0 && !airlines.contains(r.VendorCode))
            m_rescard.Reservations.removeAt(i);
    }
}

// Gives the collected ticket numbers to the amount rows of the air reservations, matched by
// airline number and then by name. Numbers set from accounting lines are replaced, so the fare
// records must have been booked before.
void TeskarRecordReader::AssignTicketNumbers()
{
    for (TPnrReservation &r : m_rescard.Reservations) {
        if (r.ResType != 0)
            continue;
        for (const TTeskarTRMTix &tix : TRMTixList) {
            if (tix.AirlineNo != r.AirlineNo)
                continue;
            for (TPnrResPassengerAmount &a : r.ResPassengerAmounts) {
                // A ticket line may hold a shortened name, so the start is enough: SMITHSON
                // matches SMITH. Only the traveler's name is turned to upper case here, so the
                // ticket's names are expected that way.
                if (a.LName.toUpper().startsWith(tix.PassLastName) && a.FName.toUpper().startsWith(tix.PassFirstName)) {
                    a.TicketNo = tix.StartTicketNo;
                    a.EndTicketNo = tix.EndTicketNo;
                    // One ticket line goes to one row of the reservation, the first that fits.
                    break;
                }
            }
        }
    }
}

// Last attempt for reservations whose vendor number is still -1; the others are left alone.
bool TeskarRecordReader::ResolveMissingVendors()
{
    for (TPnrReservation &r : m_rescard.Reservations) {
        if (r.VendorNo != -1)
            continue;
        // `VI` still holds the data of the search before, so it is set up again with this
        // reservation's type, code and name.
        PNRImportFuncs::InitVendorInfo(VI, r.ResType, m_importer.GetGlobalCommRate());
        VI.VendorID = r.VendorCode;
        VI.VendorName = r.Providers.isEmpty() ? QString() : r.Providers.at(0).ServiceProviderName;
        // A cancelled choice ends the import; the later reservations are not asked about.
        if (!m_importer.FindPNRVendor(VI, true, false))
            return false;
        r.VendorNo = VI.VendorNo;
        r.VendorName = VI.VendorName;
        r.VendorCode = VI.VendorID;
        // A provider name from the record is kept; only an empty one is filled from the vendor.
        if (!r.Providers.isEmpty() && r.Providers.at(0).ServiceProviderName.isEmpty()) {
            r.Providers.at(0).ServiceProviderCode = r.VendorCode;
            r.Providers.at(0).ServiceProviderName = r.VendorName;
        }
    }
    return true;
}
