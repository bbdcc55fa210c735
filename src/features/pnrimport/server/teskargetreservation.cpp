// The GetReservationRS document walk, the reservation every kind of segment
// shares, passenger links and the accounting-line pass.
#include "features/pnrimport/server/teskargetreservation.h"
#include "data/debuglog.h"
#include "features/pnrimport/server/teskargetreservationreaders.h"
#include "features/pnrimport/server/teskarxmlvalues.h"
#include "features/rescards/model/pnr/tpnrrescard.h"
#include "platform/exception.h"

#include <QCoreApplication>
#include <QVarLengthArray>

#include <algorithm>
#include <memory>

using namespace TeskarXmlValues;

namespace TeskarXml {

namespace {

using PathParts = QVarLengthArray<QStringView, 8>;

/// The parts of a path between its "/"s (an empty part for "//"); paths are short, so a plain walk does.
PathParts pathParts(QStringView path)
{
    PathParts parts;
    qsizetype from = 0;
    for (qsizetype at = 0; at < path.size(); ++at)
        if (path[at] == u'/') {
            // Every "/" closes a part, so "a//b" gives "a", an empty part and "b". The parts are
            // views into the caller's path, which has to outlive them.
            parts.append(path.sliced(from, at - from));
            from = at + 1;
        }
    parts.append(path.sliced(from));
    return parts;
}

bool isPath(QStringView path)
{
    return std::find(path.begin(), path.end(), u'/') != path.end();
}

/// Walks the elements the path reaches in document order, handing each to `take` until it answers false.
template<class Take>
bool collect(Node n, const PathParts &parts, qsizetype at, bool descendant, Take &take)
{
    // All parts are used up, so n itself is a match. The answer of `take` travels back through
    // every level, and false ends the whole walk.
    if (at == parts.size())
        return take(n);
    // An empty part uses up no element: the walk stays on n and looks for the next part at any
    // depth below it.
    if (parts.at(at).isEmpty())
        return collect(n, parts, at + 1, true, take);
    for (Node child = n.firstChild(); child; child = child.nextSibling()) {
        if (child.name() == parts.at(at) && !collect(child, parts, at + 1, false, take))
            return false;
        // The child is searched for the same part even when it matched, so a match nested in
        // another match is found too. The outer one is handed over first, which keeps document
        // order.
        if (descendant && !collect(child, parts, at, true, take))
            return false;
    }
    return true;
}

} // namespace

// Collects every match by never stopping the walk. A null start or a path that leads nowhere gives
// an empty list, so callers can loop over the result directly.
QList<Node> Select(Node from, QStringView path)
{
    if (!from)
        return {};
    QVarLengthArray<Node, 32> found;
    auto take = [&found](Node n) {
        found.append(n);
        return true;
    };
    collect(from, pathParts(path), 0, false, take);
    return QList<Node>(found.cbegin(), found.cend());
}

// Ends the walk at the first match. All branches are tried: for "Hotel/Reservation" a first Hotel
// without a Reservation does not hide a second Hotel that has one.
Node First(Node from, QStringView path)
{
    if (!from)
        return {};
    // A single name needs no splitting and no walk.
    if (!isPath(path))
        return from.child(path);
    Node found;
    auto take = [&found](Node n) {
        found = n;
        return false;
    };
    collect(from, pathParts(path), 0, false, take);
    return found;
}

// An empty path means the element itself. A missing element and one without text both give an
// empty view, so callers cannot tell the two apart. The view does not own its characters and must
// not be kept beyond the document.
QStringView TextView(Node from, QStringView path)
{
    const Node n = path.isEmpty() ? from : First(from, path);
    return n ? n.text() : QStringView();
}

// Copies the characters, so the result may be kept after the document is gone. A null element
// gives an empty string.
QString Text(Node from, QStringView path)
{
    return TextView(from, path).toString();
}

QString Attribute(Node n, QStringView name)
{
    return n.attribute(name).toString();
}

} // namespace TeskarXml

using namespace TeskarXml;

// ---------------------------------------------------------------------------
// LineAmounts

LineAmounts LineAmounts::Read(Node line, const TeskarParseSettings &settings)
{
    LineAmounts a;
    // HasCommission records that an element had text, not that the amount is above zero: "0.00"
    // sets it and callers write a zero commission, while a line with neither element leaves their
    // commission alone.
    const QString commission = Text(line, u"CommissionAmount");
    if (!commission.isEmpty()) {
        a.HasCommission = true;
        a.CommissionAmount = CentsFromText(commission);
    }
    const QString percentage = Text(line, u"CommissionPercentage");
    if (!percentage.isEmpty()) {
        a.HasCommission = true;
        // Read with the same converter as the money, so the rate has the same scale as the
        // amounts.
        a.CommissionPercentage = int(CentsFromText(percentage));
    }
    a.BaseFare = CentsFromText(Text(line, u"BaseFare"));
    a.TaxAmount = CentsFromText(Text(line, u"TaxAmount"));
    a.GSTAmount = CentsFromText(Text(line, u"GSTAmount"));
    // One code decides where the whole tax goes: bucket 2 puts it into Tax[1], while bucket 0 puts
    // it into GSTAmount in place of the value just read. TaxAmount keeps it in both cases.
    const int bucket = TaxBucket(Text(line, u"TaxSurchargeCode2"), settings);
    if (bucket == 0)
        a.GSTAmount = a.TaxAmount;
    else
        a.Tax[bucket - 1] = a.TaxAmount;
    return a;
}

// Gives 0 for GST or 1 to 4 for the tax fields; the first list that has the code wins. With
// CountryCode 1 the GST list is not consulted. A missing or unknown code counts as tax 1, so its
// amount is not lost.
int LineAmounts::TaxBucket(const QString &code, const TeskarParseSettings &settings)
{
    // A code matches when it occurs anywhere in the setting's text, so one setting can name
    // several codes. The empty code is ruled out first because contains() is true for an empty
    // string and would pick the first list.
    const auto in = [&code](const QString &list) { return !code.isEmpty() && list.contains(code); };
    if (settings.CountryCode != 1 && in(settings.GSTCode))
        return 0;
    if (in(settings.Tax1Code))
        return 1;
    if (in(settings.Tax2Code))
        return 2;
    if (in(settings.Tax3Code))
        return 3;
    if (in(settings.Tax4Code))
        return 4;
    return 1;
}

// ---------------------------------------------------------------------------
// SegmentReader: the common reservation

SegmentReader::SegmentReader(ParseContext &context, int resType) : Context(context), ResType(resType) {}

// The default for a segment: one passenger, taken from the linked accounting line, else the first
// of the document.
void SegmentReader::ParseReservationPassengers(Node, TPnrProvider &provider)
{
    AssociateOnePassenger(provider, QString());
}

// The accounting line wins over the segment's own Vendor element. Text() of a null line is empty,
// so a segment without a linked line falls through to the second source.
QString SegmentReader::GetVendorCode()
{
    QString code = Text(LinkedAccountingLine, u"AccountingVendorCode");
    if (code.isEmpty() && GeneralNode)
        code = Attribute(First(GeneralNode, u"Vendor"), QStringLiteral("Code"));
    return code;
}

// The same preference as for the vendor: the document number of the accounting line, then the
// segment's confirmation number.
QString SegmentReader::GetConfirmationNumber()
{
    QString number = Text(LinkedAccountingLine, u"DocumentNumber");
    if (number.isEmpty())
        number = Text(GeneralNode, u"ConfirmationNumber");
    return number;
}

// Writes the reservation totals only and leaves the passenger entries alone. Without a linked line
// the defaults of LineAmounts are written and the commission is not set.
void SegmentReader::SetReservationFareTaxesCommission()
{
    TPnrReservation &r = *Reservation;
    LineAmounts a;
    if (LinkedAccountingLine)
        a = LineAmounts::Read(LinkedAccountingLine, Context.settings);
    r.TotalBase = a.BaseFare;
    r.TotalTax = a.TaxAmount;
    if (a.HasCommission)
        r.SetCommissionAmountAndRate(a.CommissionAmount, a.CommissionPercentage);
    r.TotalClientGST = a.GSTAmount;
    r.TotalTax1 = a.Tax[0];
    r.TotalTax2 = a.Tax[1];
    r.TotalTax3 = a.Tax[2];
    r.TotalTax4 = a.Tax[3];
}

// Keeps the address of the new entry in Reservation, which the passenger and money steps write
// through, so this has to run before them. RecordLocator and creationDate come from the head of
// the document and must have been read by now.
TPnrReservation &SegmentReader::NewReservation()
{
    TPnrReservation &r = Context.rescard.Reservations.add();
    Reservation = &r;
    r.ResType = ResType;
    r.VendorNo = -1;
    r.RecordLocator = Context.rescard.RecordLocator;
    r.ResDate = Context.creationDate;
    r.InvoiceOutsideKSP = InvoiceOutsideFlag();
    r.SourceOfBooking = QStringLiteral("Teskar");
    r.IssuedThroughARC = QStringLiteral("N");
    return r;
}

void SegmentReader::ParseReservation()
{
    TPnrReservation &r = NewReservation();
    TPnrProvider &p = r.Providers.add();
    r.VendorCode = GetVendorCode();
    r.NoOfPax = 1;
    r.ConfirmationNumber = GetConfirmationNumber();
    if (GeneralNode) {
        const Node line = First(GeneralNode, u"Line");
        r.BookingStatus = Attribute(line, QStringLiteral("Status"));
        if (r.BookingStatus.isEmpty())
            r.BookingStatus = Text(GeneralNode, u"LineStatus");
        // Has to run before the provider takes over r.Status below.
        SetReservationStatus(r.BookingStatus, r);
    }
    p.ProviderType = r.ResType;
    p.Status = r.Status;
    p.ServiceProviderCode = r.VendorCode;
    p.ServiceProviderName = r.VendorName;
    const QString departure = Text(GeneralNode, u"DateTime");
    const QString arrival = Text(GeneralNode, u"ArrivalDateTime");
    p.StartDate = DateTimeFromText(departure, Context.year).date();
    p.StartTime = TimeFromText(departure);
    p.EndDate = DateTimeFromText(arrival, Context.year).date();
    p.EndTime = TimeFromText(arrival);
    p.Description = Text(GeneralNode, u"Text");
    // Passengers come before money, because MiscReader then writes or clears amounts on the
    // entries this step adds. They come after the provider's Status, because AddProviderPassenger
    // copies it.
    ParseReservationPassengers(GeneralNode, p);
    SetReservationFareTaxesCommission();
    // Replaces the 1 set above by the number of passengers really linked, which is 0 when there
    // are none.
    r.NoOfPax = CountDistinctPassengers(&r);
}

// ---------------------------------------------------------------------------
// SegmentReader: shared operations

QString SegmentReader::InvoiceOutsideFlag() const
{
    return Context.settings.DefaultInvOutOfKSP ? QStringLiteral("Y") : QStringLiteral("N");
}

// The texts are built once per code and kept in the context, so later segments with the same
// status reuse them. For "HK" the pair is "Confirmed" and, untranslated, "Status: HK Holds
// confirmed status."
void SegmentReader::SetReservationStatus(const QString &code, TPnrReservation &r) const
{
    auto found = Context.statusTexts.find(code);
    if (found == Context.statusTexts.end())
        found = Context.statusTexts.insert(
            code, {TeskarCodes::StatusText(code), QCoreApplication::translate("TeskarGetReservation", "Status")
                                                      + QStringLiteral(": ") + code + u' '
                                                      + TeskarCodes::StatusDescription(code)});
    r.Status = found->first;
    r.AgentRemarks = found->second;
}

void SegmentReader::CopyPassengerIdentity(const TPnrPassenger &p, TPnrResPassengerAmount &a)
{
    a.LNameNo = p.LNameNo;
    a.FNameNo = p.FNameNo;
    a.AbsNameNo = p.AbsNameNo;
    a.FName = p.FirstName;
    a.LName = p.LastName;
    a.PassType = p.PassType;
}

// Needs Reservation to be set. It does not look for an existing entry, so a passenger can get
// several; CountDistinctPassengers counts them as one.
TPnrResPassengerAmount &SegmentReader::AddPassengerAmount(const TPnrPassenger &p)
{
    TPnrResPassengerAmount &a = Reservation->ResPassengerAmounts.add();
    CopyPassengerIdentity(p, a);
    return a;
}

void SegmentReader::AddProviderPassenger(TPnrProvider &provider, int lNameNo, const QString &fareBasis,
                                         const QString &seatNo, int fNameNo)
{
    // A passenger appears once per provider. A second call for the same numbers changes nothing,
    // so the seat and fare basis of the first call stay.
    for (const TPnrARProvPassenger &existing : provider.ARPassengers) {
        if (existing.LNameNo == lNameNo && existing.FNameNo == fNameNo)
            return;
    }
    TPnrARProvPassenger &a = provider.ARPassengers.add();
    a.LNameNo = lNameNo;
    a.FNameNo = fNameNo;
    a.SeatNo = seatNo;
    a.FareBasis = fareBasis;
    // Copied as they are at this moment, so the provider's class and status have to be filled
    // before its passengers are added.
    a.ClassOfService = provider.ClassOfService;
    a.ClassCode = provider.ClassCode;
    a.Status = provider.Status;
}

void SegmentReader::AddAllProviderPassengers(TPnrProvider &provider)
{
    for (const TPnrPassenger &p : Context.rescard.Passengers)
        AddProviderPassenger(provider, p.LNameNo, QString(), QString(), p.FNameNo);
}

// Adds the passenger in two places: the reservation's entry for the money and the provider's entry
// for the service. Only the second is protected against duplicates.
void SegmentReader::LinkPassenger(TPnrProvider &provider, const TPnrPassenger &p)
{
    AddPassengerAmount(p);
    AddProviderPassenger(provider, p.LNameNo, QString(), QString(), p.FNameNo);
}

// Takes the FNameNo first, in the order SplitNameNumber returns the pair, whereas
// AddProviderPassenger takes the LNameNo first. Both are int, so swapped arguments would compile
// unnoticed.
const TPnrPassenger *SegmentReader::PassengerByNumbers(int fNameNo, int lNameNo) const
{
    for (const TPnrPassenger &p : Context.rescard.Passengers) {
        if (p.FNameNo == fNameNo && p.LNameNo == lNameNo)
            return &p;
    }
    return nullptr;
}

// Tries three ways in turn: the name number on the linked accounting line, then the given name,
// then the first passenger of the document. Only a document without passengers leaves the provider
// unlinked.
void SegmentReader::AssociateOnePassenger(TPnrProvider &provider, const QString &name)
{
    const TPnrPassenger *found = nullptr;
    const auto [a, b] = SplitNameNumber(AccountingNameNumber(Text(LinkedAccountingLine, u"PassengerName")));
    if (b != 0)
        found = PassengerByNumbers(a, b);
    if (!found && !name.isEmpty()) {
        QString last;
        QString first;
        const qsizetype slash = name.indexOf(u'/');
        const qsizetype blank = name.indexOf(u' ');
        // "SMITH/JOHN MR" splits into SMITH and "JOHN MR", and the blank is the sign that a title
        // may follow. Without a blank, what follows the slash is taken whole.
        if (slash >= 0) {
            last = NormalizeName(name.left(slash));
            const QString rest = name.mid(slash + 1);
            first = NormalizeName(blank >= 0 ? PNRImportFuncs::RemoveTrailingTitle(rest) : rest);
        } else if (blank >= 0) {
            // Here the first blank separates the names, so only a second one can precede a title:
            // "SMITH JOHN" is used as it is, while "SMITH JOHN MR" has its title removed.
            last = NormalizeName(name.left(blank));
            const QString rest = name.mid(blank + 1);
            first = NormalizeName(name.count(u' ') >= 2 ? PNRImportFuncs::RemoveTrailingTitle(rest) : rest);
        }
        for (const TPnrPassenger &p : Context.rescard.Passengers) {
            // parsePassengers put the stored names through NormalizeName as well, so a plain
            // comparison is enough.
            if (p.FirstName == first && p.LastName == last) {
                found = &p;
                break;
            }
        }
    }
    if (!found && !Context.rescard.Passengers.isEmpty())
        found = &Context.rescard.Passengers.at(0);
    if (found)
        LinkPassenger(provider, *found);
}

void SegmentReader::AssociateAllPassengers(TPnrProvider &provider)
{
    for (const TPnrPassenger &p : Context.rescard.Passengers)
        LinkPassenger(provider, p);
}

// The first seat with the passenger's name number is taken; no match gives an empty string.
QString SegmentReader::FindSeatNumber(Node node, int lNameNo, int fNameNo) const
{
    for (const Node seat : Select(node, u"Seats/PreReservedSeats/PreReservedSeat")) {
        const auto [first, second] = SplitNameNumber(TextView(seat, u"NameNumber"));
        if (first == fNameNo && second == lNameNo)
            return Text(seat, u"SeatNumber");
    }
    return {};
}

void SegmentReader::SetProviderPassengerSeats(TPnrProvider &provider, Node node, const QString &fareBasis) const
{
    // The seats of the flight read once for all its passengers: the first seat of a name number is its seat.
    struct Seat
    {
        std::pair<int, int> nameNumber;
        Node node;
    };
    QVarLengthArray<Seat, 16> seats;
    if (!provider.ARPassengers.isEmpty())
        for (const Node seat : Select(node, u"Seats/PreReservedSeats/PreReservedSeat"))
            seats.append({SplitNameNumber(TextView(seat, u"NameNumber")), seat});
    // Changes passengers already on the provider, so they have to be added first. Earlier values
    // are overwritten: a passenger without a seat here ends with an empty SeatNo, and all get the
    // same fare basis.
    for (TPnrARProvPassenger &a : provider.ARPassengers) {
        const auto found = std::find_if(seats.cbegin(), seats.cend(), [&a](const Seat &seat) {
            return seat.nameNumber == std::make_pair(a.FNameNo, a.LNameNo);
        });
        a.SeatNo = found == seats.cend() ? QString() : Text(found->node, u"SeatNumber");
        a.FareBasis = fareBasis;
    }
}

void SegmentReader::AddSegmentRemark(TPnrProvider &provider, const QString &sequenceNo) const
{
    for (const Node remark : Context.remarkList) {
        // Only the first remark of the segment is taken; the return skips later ones with the same
        // number.
        if (remark.attribute(u"segmentNumber") == sequenceNo) {
            AppendLine(provider.InvoiceRemarks, Text(remark, u"RemarkLines/RemarkLine/Text"));
            return;
        }
    }
}

// A passenger with two tickets has two entries but counts once: entries for 1.1, 1.1 and 2.1 give
// 2. A null reservation gives 0.
int SegmentReader::CountDistinctPassengers(const TPnrReservation *r)
{
    if (!r)
        return 0;
    QList<std::pair<int, int>> seen;
    for (const TPnrResPassengerAmount &a : r->ResPassengerAmounts) {
        const std::pair<int, int> key{a.FNameNo, a.LNameNo};
        if (!seen.contains(key))
            seen.append(key);
    }
    return int(seen.size());
}

// ---------------------------------------------------------------------------
// The accounting-line pass

void SegmentReader::ParseAccountingLines()
{
    // Runs after the segments, because it adds the money of each line to the reservations they
    // created. Fee lines become reservations of their own; the others go to the reservations of
    // type 0, per passenger or as a whole depending on FareApplication.
    for (const Node line : Context.accountingLineList) {
        const QString fa = Text(line, u"FareApplication");
        const QString ad = Text(line, u"AirlineDesignator");
        if (ad == u"XD" || ad == u"XB") {
            // The reader has no GeneralNode, so its data comes from the line: the designator is
            // the vendor and thereby makes IsServiceFee true. The reservation is added outside the
            // loop below, so that loop does not run over a growing list.
            MiscReader fee(Context, 8);
            fee.LinkedAccountingLine = line;
            fee.ParseReservation();
            continue;
        }
        const LineAmounts amounts = LineAmounts::Read(line, Context.settings);
        for (TPnrReservation &r : Context.rescard.Reservations) {
            if (r.ResType != 0)
                continue;
            // Set before the line is applied, since ApplyLineToReservation tests it.
            r.IssuedThroughARC = QStringLiteral("Y");
            if (fa == u"ONE" || fa == u"PER")
                ApplyLinePerPassenger(r, line, amounts);
            else if (fa == u"ALL")
                ApplyLineToReservation(r, ad, amounts);
            // ApplyLinePerPassenger may have added entries, so the count is taken again. A
            // reservation without entries keeps the number its reader gave it.
            if (!r.ResPassengerAmounts.isEmpty())
                r.NoOfPax = CountDistinctPassengers(&r);
        }
    }
}

namespace {

// Replaces the amounts of the entry. The commission is replaced only when the line has one;
// otherwise the earlier value stays.
void setFromLine(TPnrResPassengerAmount &a, const LineAmounts &l)
{
    a.Base = l.BaseFare;
    a.Tax = l.TaxValue();
    a.Tax1 = l.Tax[0];
    a.Tax2 = l.Tax[1];
    a.Tax3 = l.Tax[2];
    a.Tax4 = l.Tax[3];
    if (l.HasCommission)
        a.SetCommissionAmountAndRate(l.CommissionAmount, l.CommissionPercentage);
    a.ClientGST = l.GSTAmount;
}

} // namespace

// Raises the reservation's totals by the amounts of one ticket, so it has to be called once for
// each amount put on a passenger entry.
void SegmentReader::AddToTotals(TPnrReservation &r, qint64 base, qint64 tax, const qint64 (&taxes)[4], qint64 gst,
                                qint64 comm)
{
    r.TotalBase += base;
    r.TotalTax += tax;
    r.TotalClientGST += gst;
    // The new sum is set with a rate of 0: 500 already there and 300 added give 800. When the sum
    // is not above zero, amount and rate stay as they are.
    if (comm + r.TotalCommission > 0)
        r.SetCommissionAmountAndRate(comm + r.TotalCommission, 0);
    r.TotalTax1 += taxes[0];
    r.TotalTax2 += taxes[1];
    r.TotalTax3 += taxes[2];
    r.TotalTax4 += taxes[3];
}

// Puts the same amounts on the entry and on the reservation, so that the two stay in step.
void SegmentReader::AddLineToPassenger(TPnrReservation &r, TPnrResPassengerAmount &amount, const LineAmounts &l)
{
    amount.Base += l.BaseFare;
    amount.Tax += l.TaxValue();
    amount.Tax1 += l.Tax[0];
    amount.Tax2 += l.Tax[1];
    amount.Tax3 += l.Tax[2];
    amount.Tax4 += l.Tax[3];
    amount.Comm += l.CommissionAmount;
    amount.ClientGST += l.GSTAmount;
    AddToTotals(r, l.BaseFare, l.TaxValue(), l.Tax, l.GSTAmount, l.CommissionAmount);
}

// For one passenger, document 1001 fills the entry that has no ticket yet, and a second line for
// 1001 is added to it, so bases of 40000 and 5000 make 45000. A line for 1002 then becomes the end
// ticket if it reports conjunction documents, otherwise a new entry.
void SegmentReader::ApplyLinePerPassenger(TPnrReservation &r, Node line, const LineAmounts &l)
{
    const QString ad = Text(line, u"AirlineDesignator");
    const QString doc = Text(line, u"DocumentNumber");
    const QString fullName = Text(line, u"PassengerName");
    const auto [a, b] = SplitNameNumber(AccountingNameNumber(fullName));
    int conj = StrToIntOrZero(Text(line, u"NumberOfConjunctedDocuments"));
    // A missing or unreadable number counts as a single document, so 0 and 1 are treated alike
    // below.
    if (conj == 0)
        conj = 1;
    for (const TPnrPassenger &p : Context.rescard.Passengers) {
        const bool byNumbers = p.FNameNo == a && p.LNameNo == b;
        // The passenger's name is put in upper case, the line's is not: Smith and John match a
        // line that contains "SMITH JOHN". An empty line name is ruled out so that only the
        // numbers can match.
        const bool byName = !fullName.isEmpty() && fullName.contains((p.LastName + u' ' + p.FirstName).toUpper());
        if (!byNumbers && !byName)
            continue;
        // A line belongs only to reservations validated by the same carrier.
        if (r.ValidatingCarrier != ad)
            continue;
        TPnrResPassengerAmount *found = nullptr;
        for (TPnrResPassengerAmount &amount : r.ResPassengerAmounts) {
            if (amount.FNameNo == p.FNameNo && amount.LNameNo == p.LNameNo) {
                found = &amount;
                break;
            }
        }
        if (found && found->TicketNo.isEmpty()) {
            found->TicketNo = doc;
            setFromLine(*found, l);
            AddToTotals(r, found->Base, found->Tax, {found->Tax1, found->Tax2, found->Tax3, found->Tax4},
                        found->ClientGST, found->Comm);
            // Remembers the address of the entry, which works only as long as the list leaves its
            // entries in place when others are added.
            Context.ticketed.insert(found);
            continue;
        }
        // The same ticket again: its amounts are added only if this pass filled the entry. A
        // ticket number set elsewhere leaves the entry and the totals unchanged.
        if (found && found->TicketNo == doc) {
            if (Context.ticketed.contains(found))
                AddLineToPassenger(r, *found, l);
            continue;
        }
        // A conjunction document continues the ticket already there, so only its number is kept
        // and its amounts are not added.
        if (found && conj != 1) {
            found->EndTicketNo = doc;
            continue;
        }
        // A further ticket for a passenger, or a passenger the reservation did not have yet.
        TPnrResPassengerAmount &added = r.ResPassengerAmounts.add();
        CopyPassengerIdentity(p, added);
        added.TicketNo = doc;
        setFromLine(added, l);
        AddToTotals(r, added.Base, added.Tax, {added.Tax1, added.Tax2, added.Tax3, added.Tax4}, added.ClientGST,
                    added.Comm);
        Context.ticketed.insert(&added);
    }
}

// Sets the totals instead of adding to them, so a later line of the same carrier replaces an
// earlier one. A line without a carrier is ignored even if the reservation has none either.
void SegmentReader::ApplyLineToReservation(TPnrReservation &r, const QString &ad, const LineAmounts &l)
{
    if (ad.isEmpty() || ad != r.ValidatingCarrier)
        return;
    r.TotalBase = l.BaseFare;
    r.TotalTax = l.TaxAmount;
    if (l.HasCommission)
        r.SetCommissionAmountAndRate(l.CommissionAmount, l.CommissionPercentage);
    r.TotalClientGST = l.GSTAmount;
    r.TotalTax1 = l.Tax[0];
    r.TotalTax2 = l.Tax[1];
    r.TotalTax3 = l.Tax[2];
    r.TotalTax4 = l.Tax[3];
    // With a single entry the whole amount must belong to it. With several, the line does not say
    // how to divide it, so only the totals carry it.
    if (r.IssuedThroughARC == u"Y" && r.ResPassengerAmounts.count() == 1)
        setFromLine(r.ResPassengerAmounts.at(0), l);
}

// ---------------------------------------------------------------------------
// Miscellaneous, service fee and MCO

QString MiscReader::GetVendorCode()
{
    // The designator comes first, which is how "XD" and "XB" reach IsServiceFee; the general rule
    // applies only when it is empty.
    const QString designator = Text(LinkedAccountingLine, u"AirlineDesignator");
    return designator.isEmpty() ? SegmentReader::GetVendorCode() : designator;
}

void MiscReader::ParseReservation()
{
    // Has to precede the base method, because NewReservation copies ResType into the reservation.
    if (Text(LinkedAccountingLine, u"ChargeCategoryCoded") == u"FEE")
        ResType = 8;
    SegmentReader::ParseReservation();
}

bool MiscReader::IsServiceFee()
{
    const QString vendor = GetVendorCode();
    return vendor == u"XD" || vendor == u"XB";
}

void MiscReader::ParseReservationPassengers(Node, TPnrProvider &provider)
{
    // For a fee the document number is the ticket number of the one passenger instead of a
    // confirmation number. GetConfirmationNumber reads it from the line again, so clearing the
    // reservation's field first does no harm.
    if (IsServiceFee()) {
        AssociateOnePassenger(provider, QString());
        Reservation->IssuedThroughARC = QStringLiteral("Y");
        Reservation->ConfirmationNumber.clear();
        if (!Reservation->ResPassengerAmounts.isEmpty())
            Reservation->ResPassengerAmounts.at(0).TicketNo = GetConfirmationNumber();
        return;
    }
    // Any other value, or no linked line, links nobody, and the reservation then ends with no
    // passengers.
    const QString fa = Text(LinkedAccountingLine, u"FareApplication");
    if (fa == u"ONE")
        AssociateOnePassenger(provider, QString());
    else if (fa == u"ALL" || fa == u"PER")
        AssociateAllPassengers(provider);
}

namespace {

void clearMoney(TPnrResPassengerAmount &a)
{
    a.Base = a.Tax = a.Tax1 = a.Tax2 = a.Tax3 = a.Tax4 = a.ClientGST = a.Comm = 0;
    a.CommRate = 0;
}

} // namespace

void MiscReader::SetReservationFareTaxesCommission()
{
    // The base method fills the totals first, since everything below starts from them. The
    // passenger entries were added in the step before this one.
    SegmentReader::SetReservationFareTaxesCommission();
    TPnrReservation &r = *Reservation;
    if (r.ResPassengerAmounts.isEmpty())
        return;
    // A fee has one passenger, whose entry takes over all totals of the reservation.
    if (IsServiceFee()) {
        TPnrResPassengerAmount &a = r.ResPassengerAmounts.at(0);
        a.Base = r.TotalBase;
        a.Tax = r.TotalTax;
        a.Tax1 = r.TotalTax1;
        a.Tax2 = r.TotalTax2;
        a.Tax3 = r.TotalTax3;
        a.Tax4 = r.TotalTax4;
        a.ClientGST = r.TotalClientGST;
        a.Comm = r.TotalCommission;
        a.CommRate = r.TotalCommPercent;
        return;
    }
    const QString fa = Text(LinkedAccountingLine, u"FareApplication");
    // Here the money stands on the reservation alone, so the amounts of the entry are set to zero.
    if (fa == u"ALL" || fa == u"ONE") {
        clearMoney(r.ResPassengerAmounts.at(0));
    } else if (fa == u"PER") {
        for (TPnrResPassengerAmount &a : r.ResPassengerAmounts)
            clearMoney(a);
        // "PER" states the amount for one passenger, so the totals are multiplied by the number of
        // entries: a base of 10000 for three gives 30000.
        const qint64 n = r.ResPassengerAmounts.count();
        r.TotalBase *= n;
        r.TotalTax *= n;
        r.TotalTax1 *= n;
        r.TotalTax2 *= n;
        r.TotalTax3 *= n;
        r.TotalTax4 *= n;
        r.TotalClientGST *= n;
        r.TotalCommission *= n;
        r.TotalCommPercent *= int(n);
    }
}

void McoReader::ParseReservation()
{
    ResType = 5;
    SegmentReader::ParseReservation();
    // The base method fills this field, so it can be cleared only afterwards.
    Reservation->ConfirmationNumber.clear();
}

// ---------------------------------------------------------------------------
// The document walk

namespace {

std::unique_ptr<SegmentReader> readerFor(ParseContext &context, Node segment)
{
    // A segment without a General element stands in for it, so that the link code and line type
    // are then looked for directly below the segment.
    Node general = First(segment, u"General");
    const bool hasGeneral = bool(general);
    if (!general)
        general = segment;
    const QString linkCode = Text(general, u"LinkCode");
    Node linked;
    if (!linkCode.isEmpty() && context.accountingLines) {
        for (const Node line : Select(context.accountingLines, u"AccountingLine")) {
            // The first accounting line with the same link code is taken. Without a code, or
            // without a match, the reader gets a null line and falls back on the segment's own
            // data.
            if (Text(line, u"LinkCode") == linkCode) {
                linked = line;
                break;
            }
        }
    }
    const QString type = Attribute(First(general, u"Line"), QStringLiteral("Type"));
    std::unique_ptr<SegmentReader> reader;
    if (type == u"MCO") {
        reader = std::make_unique<McoReader>(context);
    } else if (type == u"OTH") {
        // An "OTH" segment without an accounting line gets no reader, and the caller passes over
        // it.
        if (linked)
            reader = std::make_unique<MiscReader>(context, 5);
    } else if (type == u"INS") {
        reader = std::make_unique<InsuranceReader>(context);
    } else if (type == u"BUS" || type == u"ATX" || type == u"LAN") {
        reader = std::make_unique<TransportationReader>(context);
    } else if (type == u"TOR") {
        reader = std::make_unique<TourReader>(context);
    } else if (type == u"SEA") {
        reader = std::make_unique<CruiseReader>(context);
    } else if (hasGeneral) {
        // Takes every remaining type under General. Hotel, Air and Vehicle are therefore looked
        // for only in segments without that element, and hotel and car readers get the inner
        // element as GeneralNode.
        reader = std::make_unique<RailReader>(context);
    } else if (const Node hotel = First(segment, u"Hotel/Reservation")) {
        reader = std::make_unique<HotelReader>(context);
        general = hotel;
    } else if (First(segment, u"Air")) {
        reader = std::make_unique<AirReader>(context);
    } else if (const Node vehicle = First(segment, u"Vehicle")) {
        reader = std::make_unique<CarReader>(context);
        general = vehicle;
    }
    if (reader) {
        reader->Segment = segment;
        reader->GeneralNode = general;
        reader->LinkedAccountingLine = linked;
    }
    return reader;
}

// Runs before the first segment is read, because linking looks passengers up in this list. The
// order matters too: the first entry is the fallback in AssociateOnePassenger.
void parsePassengers(const ParseContext &context)
{
    TPnrPassengerList &list = context.rescard.Passengers;
    for (const Node node : Select(context.reservationNode, u"PassengerReservation/Passengers/Passenger")) {
        TPnrPassenger &p = list.add();
        const auto [first, second] = SplitNameNumber(Attribute(node, QStringLiteral("nameId")));
        p.FNameNo = first;
        p.LNameNo = second;
        p.LastName = NormalizeName(Text(node, u"LastName"));
        p.FirstName = NormalizeName(PNRImportFuncs::RemoveTrailingTitle(Text(node, u"FirstName")));
        p.PassType = PassengerTypeText(Attribute(node, QStringLiteral("passengerType")));
        // The entry is already in the list, so the count is its position starting at 1.
        p.AbsNameNo = int(list.count());
        p.Name = p.LastName + u'/' + p.FirstName;
    }
}

QString notGetReservationText()
{
    return QCoreApplication::translate("TeskarGetReservation", "Not a valid GetReservationRS XML");
}

} // namespace

TeskarGetReservation::TeskarGetReservation(TeskarParseSettings settings, DebugLine debugLog)
    : m_settings(std::move(settings)), m_debugLog(std::move(debugLog))
{
}

// An empty text gives true and leaves the res card as it is. Failures are raised, not returned as
// false; whatever was read before one stays in the res card.
bool TeskarGetReservation::ParseGetReservationXML(const QString &itinXml, TPnrRescard &rescard) const
{
    if (itinXml.isEmpty())
        return true;
    try {
        // Declared before the context and the readers, so it is destroyed after them; the nodes
        // they hold point into this document.
        const std::shared_ptr<const ViewpointXmlDocument> document = ViewpointXmlDocument::Parse(itinXml);
        if (!document)
            throw Exception(QCoreApplication::translate("TeskarGetReservation", "The PNR is not a readable XML document"));
        const Node root = document->root();
        if (root.name() != u"GetReservationRS")
            throw Exception(notGetReservationText());
        ParseContext context(m_settings, rescard);
        // A CurrentYear above 0 fixes the year for the date conversions; otherwise the clock
        // decides.
        context.year = m_settings.CurrentYear > 0 ? m_settings.CurrentYear : QDate::currentDate().year();
        context.reservationNode = First(root, u"Reservation");
        context.priceQuoteInfo = First(root, u"PriceQuote/PriceQuoteInfo");
        context.accountingLines = First(root, u"Reservation/AccountingLines");
        context.accountingLineList = Select(context.reservationNode, u"AccountingLines/AccountingLine");
        const Node details = First(context.reservationNode, u"BookingDetails");
        rescard.RecordLocator = Text(details, u"RecordLocator");
        context.creationDate = DateFromText(Text(details, u"CreationTimestamp"), context.year);
        // The record locator is already set at this point, so a document without segments still
        // gives that, but no passengers.
        const QList<Node> segments = Select(context.reservationNode, u"PassengerReservation/Segments/Segment");
        if (segments.isEmpty())
            return true;
        context.remarkList = Select(context.reservationNode, u"Remarks/Remark");
        bool passengersRead = false;
        for (const Node segment : segments) {
            if (!segment.firstChild() && segment.text().isEmpty())
                continue;
            const std::unique_ptr<SegmentReader> reader = readerFor(context, segment);
            if (!reader)
                continue;
            // Passengers are read once, and only when a segment has a reader. A document whose
            // segments are all passed over yields neither passengers nor segment reservations.
            if (!passengersRead) {
                parsePassengers(context);
                passengersRead = true;
            }
            reader->ParseReservation();
        }
        // Comes last because it needs the reservations and passenger entries of all segments. It
        // also runs when no segment had a reader, so fee lines still give reservations.
        SegmentReader(context, 0).ParseAccountingLines();
        return true;
    } catch (const Exception &error) {
        const QString line = QStringLiteral("TTeskarGetReservation.ParseGetReservationXML Error: ") + error.message();
        if (m_debugLog)
            m_debugLog(line);
        else
            DebugLog().Add(line);
        // Raises the same exception again after logging it, so the caller sees its original type
        // and message.
        throw;
    }
}
