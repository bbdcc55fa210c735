/*
 * Turns a supplier's booking answer into one reservation of a TPnrRescard. The public readers pass
 * their supplier and provider number to readRows, which parses the text, keeps a copy and hands
 * the tree to a RowReader. That reader adds a single reservation and runs the RESCARDRESERVATION
 * elements through readRow in document order, so a later row overwrites plain fields such as the
 * confirmation number while its providers are added to the earlier ones. The supplier decides the
 * branch and the date format within a row, and the vendor lookup comes last because it can write
 * into the provider that the branch has just added.
 */
#include "features/suppliers/client/supplierrowxml.h"

#include "features/rescards/model/pnr/tpnrrescard.h"
#include "features/rescards/model/pnr/tvendorinfo.h"
#include "features/suppliers/client/converterparts.h"
#include "features/suppliers/client/supplierxmlnode.h"
#include "features/suppliers/client/tidewirefuncs.h"

#include <QLocale>

using TidewireFuncs::AmountToCents;
using TidewireFuncs::SelectNodeText;
using TidewireFuncs::DDMMYYToDate;
using TidewireFuncs::TextToInt;

namespace {

// The provider numbers of the two readers whose callers pass none; they end up in both the vendor
// search and the reservation's TidewireProv.
constexpr qint64 TgiProvider = 11;
constexpr qint64 EzforexProvider = 12;

/// A VAX date and time: DDMMYY in characters 1-6, "HH:MM" in characters 8-12.
QDateTime vaxDateTime(const QString &text)
{
    const QDate date = DDMMYYToDate(text.left(6));
    const QString clock = text.mid(7, 5);
    // An unreadable clock does not cost the date: "150307 10:30" gives 10:30, while "150307" alone
    // leaves this text empty and falls back to midnight.
    bool hourOk = false, minuteOk = false;
    const QTime time(clock.left(2).toInt(&hourOk), clock.mid(3, 2).toInt(&minuteOk));
    return QDateTime(date, hourOk && minuteOk && time.isValid() ? time : QTime(0, 0));
}

/// "3/15/2007": no date for "000000" or an empty text; any other shape stops the conversion.
QDate tgiDate(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || trimmed == QLatin1String("000000"))
        return {};
    const QStringList parts = trimmed.split(u'/');
    if (parts.size() != 3)
        ConverterParts::ThrowNotAnInteger(trimmed);
    const int month = ConverterParts::RequiredInteger(parts.at(0));
    const int day = ConverterParts::RequiredInteger(parts.at(1));
    const int year = ConverterParts::RequiredInteger(parts.at(2));
    // The parts arrive month first and QDate wants the year first: "3/15/2007" becomes QDate(2007,
    // 3, 15). Three numbers that form no calendar day, such as 2/30/2007, give an invalid date
    // here and do not throw.
    return QDate(year, month, day);
}

/// "3/15/2007 10:30:00 AM": the date before the first blank; none without a blank or when unreadable.
QDate ezforexDate(const QString &text)
{
    // The blank is required, so a bare "3/15/2007" yields no date although its parts could be
    // read.
    const qsizetype blank = text.indexOf(u' ');
    if (blank < 0)
        return {};
    const QStringList parts = text.left(blank).split(u'/');
    if (parts.size() != 3)
        return {};
    // Each part has its own flag because toInt answers 0 on failure; the date counts only when all
    // three parts were numbers.
    bool ok[3] = {false, false, false};
    const QDate date(parts.at(2).toInt(&ok[2]), parts.at(0).toInt(&ok[0]), parts.at(1).toInt(&ok[1]));
    return ok[0] && ok[1] && ok[2] ? date : QDate();
}

/// Whole dollars as "#,##0.00", the form the coverage lines print whatever the program's locale.
QString dollars(qint64 amount)
{
    // 1500 becomes "1,500.00". The cents are appended as text because the amount is an integer,
    // and the fixed locale keeps the comma grouping on every workstation.
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(amount) + QStringLiteral(".00");
}

/// The invoice remark lines of a CSA COVERAGES element, each ending in CR LF.
QString csaCoverageLines(const SupplierXmlNode *coverages)
{
    if (!coverages)
        return {};
    // One printed line. A null `individual` selects the simple form with the policy amount;
    // otherwise the individual amount leads and the policy amount goes into the bracket. The table
    // order is the order of the printed lines.
    struct Coverage
    {
        const char *policy; ///< the per-policy maximum, or the line's own amount without an individual child
        const char *individual;
        const char *caption;
        // Prints the bracket as "($1,000.00" instead of "($ 1,000.00".
        bool tightSuffix;
    };
    static const Coverage lines[] = {
        {"TCNCPOL", nullptr, "Trip Cancellation: $ ", false},
        {"TINCPOL", nullptr, "Trip Interruption: $ ", false},
        {"TDELPOL", "TDELIND", "Travel Delay: $ ", true},
        {"BAGLPOL", "BAGLIND", "Baggage Loss: $ ", false},
        {"BAGDPOL", "BAGDIND", "Baggage Delay: $ ", false},
        {"MEDIPOL", "MEDIIND", "Emergency Medical Expenses: $ ", false},
        {"COLLPOL", nullptr, "Rental Car Damage: $ ", false},
        {"AFLUPOL", "AFLUIND", "Air Flight Accident: $ ", false},
        {"EMTPOL", "EMTIND", "Emergency Medical Transportation: $ ", false},
    };
    // Tells an absent element from a present one: absent returns false and leaves `amount` alone,
    // while a present element must hold a whole number or the conversion throws.
    const auto amountOf = [&](const char *name, QString &amount) {
        const SupplierXmlNode *child = coverages->child(QString::fromLatin1(name));
        if (child)
            amount = dollars(ConverterParts::RequiredInteger(child->text()));
        return child != nullptr;
    };
    QString text;
    for (const Coverage &line : lines) {
        QString amount;
        if (!line.individual) {
            if (amountOf(line.policy, amount))
                text += QLatin1String(line.caption) + amount + QStringLiteral("\r\n");
            continue;
        }
        // With TDELPOL 1000 and TDELIND 500 the line reads "Travel Delay: $ 500.00 Per Person
        // ($1,000.00 Policy Maximum)". The individual amount decides whether there is a line at
        // all; a policy amount alone prints nothing, and an individual amount alone prints without
        // the bracket.
        QString maximum, suffix;
        if (amountOf(line.policy, maximum))
            suffix = (line.tightSuffix ? QStringLiteral("($") : QStringLiteral("($ ")) + maximum
                     + QStringLiteral(" Policy Maximum)");
        if (amountOf(line.individual, amount))
            text += QLatin1String(line.caption) + amount + QStringLiteral(" Per Person ") + suffix + QStringLiteral("\r\n");
    }
    return text;
}

// Selects the vendor code, the date format and the row branch in RowReader; a new value needs a
// decision at each place that tests m_supplier.
enum class Supplier { Vax, Csa, Tgi, Ezforex };

// Holds the state of one conversion. It keeps references and pointers into the caller's res card
// and the parsed tree, so both must outlive it; readRows uses it as a temporary for a single read.
class RowReader
{
public:
    RowReader(Supplier supplier, TPnrRescard &rescard, bool matchVendor, qint64 providerNo)
        : m_supplier(supplier), m_rescard(rescard), m_matchVendor(matchVendor), m_providerNo(providerNo)
    {
    }

    bool read(const SupplierXmlNode &root)
    {
        m_vendor.ClearFields(2);
        // Added before the rows are looked at, which is why an answer without rows still leaves
        // one empty reservation. All rows then fill this same object.
        TPnrReservation &r = m_rescard.Reservations.add();
        bool accepted = true;
        const QList<const SupplierXmlNode *> rows = root.descendants(u"RESCARDRESERVATION");
        for (const SupplierXmlNode *row : rows) {
            // Must be set before readRow, because the eZforex branch dereferences it and compares
            // addresses with it.
            if (!m_firstRow)
                m_firstRow = row;
            accepted = readRow(*row, r);
        }
        return accepted;
    }

private:
    // The code the vendor search starts from. VAX has no fixed one and leaves it empty.
    QString vendorCode() const
    {
        switch (m_supplier) {
        case Supplier::Csa: return QStringLiteral("CSA");
        case Supplier::Tgi: return QStringLiteral("TGI");
        case Supplier::Ezforex: return QStringLiteral("EZF");
        case Supplier::Vax: break;
        }
        return {};
    }

    // Only TGI writes dates with slashes, and its parser throws on a malformed one; the other
    // suppliers' dates go through DDMMYYToDate.
    QDate rowDate(const SupplierXmlNode &row, QStringView name) const
    {
        const QString text = SelectNodeText(row, name.toString());
        return m_supplier == Supplier::Tgi ? tgiDate(text) : DDMMYYToDate(text);
    }

    bool readRow(const SupplierXmlNode &row, TPnrReservation &r)
    {
        // The search record is shared by all rows, and FindVendor may have changed it for the
        // previous one, so the code, name and provider number are set again for each row.
        m_vendor.VendorID = vendorCode();
        m_vendor.VendorName.clear();
        m_vendor.TidewireNo = m_providerNo;
        // eZforex rows get the fixed type 5, miscellaneous. The type has to be known before the
        // branches below, since the CSA and TGI provider copies it from the reservation.
        r.ResType = m_supplier == Supplier::Ezforex ? 5 : TextToInt(SelectNodeText(row, QStringLiteral("TRAVELCATEGORY_LINKNO")));
        m_vendor.ResType = r.ResType;
        r.TidewireProv = int(m_providerNo);
        if (m_supplier == Supplier::Ezforex)
            readEzforexRow(row, r);
        else
            readBookingRow(row, r);

        bool accepted = true;
        if (m_matchVendor) {
            // A cancelled search skips the vendor fields but keeps everything already read from
            // the row.
            accepted = ConverterParts::FindVendor(m_vendor);
            if (accepted) {
                ConverterParts::TakeVendor(r, m_vendor);
                // CSA, TGI and eZforex rows create one provider each, which takes over the vendor
                // just found. VAX providers keep the name and code read from their own elements.
                if (m_supplier != Supplier::Vax && m_rowProvider) {
                    m_rowProvider->ServiceProviderName = r.VendorName;
                    m_rowProvider->ServiceProviderCode = r.VendorCode;
                }
            }
        }
        return accepted;
    }

    void readBookingRow(const SupplierXmlNode &row, TPnrReservation &r)
    {
        r.ResDate = rowDate(row, u"RESDATE");
        r.ConfirmationNumber = SelectNodeText(row, QStringLiteral("CONFIRMATIONNUMBER"));
        r.SourceOfBooking = SelectNodeText(row, QStringLiteral("SOURCEOFBOOKING"));
        r.TotalBase = AmountToCents(SelectNodeText(row, QStringLiteral("TOTALBASE")));
        r.StartDate = rowDate(row, u"STARTDATE");
        r.EndDate = rowDate(row, u"ENDDATE");
        TidewireFuncs::AddPassengersFromList(SelectNodeText(row, QStringLiteral("PASSENGERS")), m_rescard);
        r.NoOfUnits = TextToInt(SelectNodeText(row, QStringLiteral("NOOFUNITS")));
        r.NoOfPax = TextToInt(SelectNodeText(row, QStringLiteral("NOOFPAX")));
        r.Status = SelectNodeText(row, QStringLiteral("STATUS"));
        TidewireFuncs::FillBookingStatus(r.BookingStatus, r.Status);
        r.DepositDueDate = DDMMYYToDate(SelectNodeText(row, QStringLiteral("DEPOSITDUEDATE")));
        r.FinalPymtDueDate = DDMMYYToDate(SelectNodeText(row, QStringLiteral("FINALPYMNTDUEDATE")));
        if (m_supplier == Supplier::Vax) {
            r.AgentRemarks = SelectNodeText(row, QStringLiteral("INVOICEREMARKS"));
            r.TotalCommission = AmountToCents(SelectNodeText(row, QStringLiteral("TOTALCOMMISSION")));
            // The reservation's base includes the commission: a TOTALBASE of 900.00 with a
            // commission of 100.00 gives 90000 + 10000 = 100000 cents. TotalCommission must
            // therefore be read first.
            r.TotalBase += r.TotalCommission;
            r.ChargedAs = SelectNodeText(row, QStringLiteral("CHARGEDAS"));
            // Counts the days between the dates, so 10 March to 17 March is 7. Without two valid
            // dates it is 0.
            r.Duration = r.StartDate.isValid() && r.EndDate.isValid() ? int(r.StartDate.daysTo(r.EndDate)) : 0;
            r.TotalCommPercent = 0;
            readVaxProviders(row, r);
            return;
        }
        r.ChargedAs = QStringLiteral("0");
        // From here on the row is CSA or TGI, whose single provider mirrors the dates and base of
        // the reservation read above.
        TPnrProvider &p = addRowProvider(r, r.ResType);
        p.StartDate = r.StartDate;
        p.EndDate = r.EndDate;
        p.Base = r.TotalBase;
        if (m_supplier == Supplier::Csa)
            p.InvoiceRemarks = csaCoverageLines(row.child(u"COVERAGES"));
        else
            p.InvoiceRemarks = QString(SelectNodeText(row, QStringLiteral("COVERAGES"))).replace(u';', QStringLiteral("\r\n"));
        // Called once the provider's dates are filled in, as in addVaxProvider.
        TidewireFuncs::AddProviderSegment(p);
    }

    // Remembers the new provider in m_rowProvider so that readRow can give it the vendor after the
    // branch has returned.
    TPnrProvider &addRowProvider(TPnrReservation &r, int type)
    {
        m_rowProvider = &r.Providers.add();
        m_rowProvider->ProviderType = type;
        return *m_rowProvider;
    }

    void readVaxProviders(const SupplierXmlNode &row, TPnrReservation &r)
    {
        // Air, hotel, car, cruise, rail, tour, insurance, miscellaneous; other types are not read.
        static const int passes[] = {0, 1, 2, 3, 6, 7, 4, 5};
        const QList<const SupplierXmlNode *> providers = row.selectAll(u"RESCARDPROVIDER");
        // Walking the list once per type groups the providers by type and keeps document order
        // inside a type: hotel, air, hotel comes out as air, hotel, hotel.
        for (int type : passes) {
            for (const SupplierXmlNode *node : providers) {
                if (TextToInt(SelectNodeText(*node, QStringLiteral("PROVIDERTYPE"))) != type)
                    continue;
                const QList<const SupplierXmlNode *> segments = node->selectAll(u"RESCARDSEGMENT");
                // A provider without segments still yields one entry, with the dates of its own
                // element.
                if (segments.isEmpty())
                    addVaxProvider(r, *node, nullptr);
                for (const SupplierXmlNode *segment : segments)
                    addVaxProvider(r, *node, segment);
            }
        }
    }

    // `segment` may be null. When given, its start and end replace the provider's dates and it
    // supplies the cities and flight data; prices, name and remarks come from `node` in either
    // case.
    void addVaxProvider(TPnrReservation &r, const SupplierXmlNode &node, const SupplierXmlNode *segment)
    {
        TPnrProvider &p = addRowProvider(r, TextToInt(SelectNodeText(node, QStringLiteral("PROVIDERTYPE"))));
        p.StartDate = DDMMYYToDate(SelectNodeText(node, QStringLiteral("STARTDATE")));
        p.EndDate = DDMMYYToDate(SelectNodeText(node, QStringLiteral("ENDDATE")));
        // Adds the amounts in whole cents, so no rounding creeps in: 500.00, 300.00 and 200.00
        // make 100000.
        const auto sum = [&](std::initializer_list<const char *> names) {
            qint64 total = 0;
            for (const char *name : names)
                total += AmountToCents(SelectNodeText(node, QLatin1String(name)));
            return total;
        };
        p.Base = sum({"ADPRICE", "JRPRICE", "CHPRICE"});
        p.Commission = sum({"ADCOMMISSION", "CHCOMMISSION", "JRCOMMISSION"});
        p.Tax = sum({"ADTAX", "CHTAX", "JRTAX"});
        p.ServiceProviderName = SelectNodeText(node, QStringLiteral("SERVICEPROVIDERNAME"));
        p.InvoiceRemarks = SelectNodeText(node, QStringLiteral("INVOICEREMARKS"));
        p.ServiceProviderCode = SelectNodeText(node, QStringLiteral("SERVICEPROVIDERCODE"));
        if (segment) {
            const QDateTime start = vaxDateTime(SelectNodeText(*segment, QStringLiteral("STARTDATETIME")));
            const QDateTime end = vaxDateTime(SelectNodeText(*segment, QStringLiteral("ENDDATETIME")));
            p.StartDate = start.date();
            // vaxDateTime falls back to midnight, so the time is dropped when there is no date;
            // otherwise an undated segment would seem to start at 00:00.
            p.StartTime = start.date().isValid() ? start.time() : QTime();
            p.EndDate = end.date();
            p.EndTime = end.date().isValid() ? end.time() : QTime();
            p.DepCityCode = SelectNodeText(*segment, QStringLiteral("STARTCITYCODE"));
            p.DepCityName = SelectNodeText(*segment, QStringLiteral("STARTCITYNAME"));
            p.ArrCityCode = SelectNodeText(*segment, QStringLiteral("ENDCITYCODE"));
            p.ArrCityName = SelectNodeText(*segment, QStringLiteral("ENDCITYNAME"));
            p.FlightNo = SelectNodeText(*segment, QStringLiteral("AIRFLIGHTNUMBER"));
            // Just the text "O" leaves the mark empty; any other text sets "Y".
            p.ConnectFlight = SelectNodeText(*segment, QStringLiteral("AIRISCONNECTION")) == u"O" ? QString() : QStringLiteral("Y");
        }
        TidewireFuncs::AddProviderSegment(p);
    }

    void readEzforexRow(const SupplierXmlNode &row, TPnrReservation &r)
    {
        const SupplierXmlNode &first = *m_firstRow;
        // Compares addresses, not contents, so two identical rows are still told apart. The nodes
        // stay in place because the tree is not changed during the read.
        const bool isFirst = &row == m_firstRow;
        // The date, totals and items are taken from the first row alone; repeating this for later
        // rows would add the items again. Each row still sets the confirmation number and adds its
        // client and a provider.
        if (isFirst) {
            r.ResDate = ezforexDate(SelectNodeText(first, QStringLiteral("RESDATE")));
            r.TotalBase = AmountToCents(SelectNodeText(first, QStringLiteral("TOTALAMOUNT")));
            r.TotalCommission = AmountToCents(SelectNodeText(first, QStringLiteral("COMMISSION")));
            addEzforexItems(first, r);
        }
        r.ConfirmationNumber = SelectNodeText(row, QStringLiteral("TRANSACTIONNUMBER"));
        r.SourceOfBooking = QStringLiteral("eZforex");
        TidewireFuncs::AddPassengersFromList(SelectNodeText(row, QStringLiteral("CLIENTNAME")), m_rescard);
        r.ChargedAs = QStringLiteral("0");
        TidewireFuncs::AddProviderSegment(addRowProvider(r, 5));
    }

    /// The currencies bought, then shipping, commission and the security check, read once from the first row.
    static void addEzforexItems(const SupplierXmlNode &row, TPnrReservation &r)
    {
        for (const SupplierXmlNode *amount : row.selectAll(u"RESCARDAMOUNT")) {
            TPnrItemizeAmt &item = r.ItemizeAmounts.add();
            item.Description = SelectNodeText(*amount, QStringLiteral("COUNTRY")) + u' ' + SelectNodeText(*amount, QStringLiteral("CURRENCYTYPE"));
            // Dropping both separators turns "1,000.00" into 100000, a count of hundredths. Text
            // that is still no number, or exceeds an int, gives quantity 0.
            const QString units = QString(SelectNodeText(*amount, QStringLiteral("FOREIGNUNITS"))).remove(u',').remove(u'.');
            bool ok = false;
            const int quantity = units.trimmed().toInt(&ok);
            item.Quantity = ok ? quantity : 0;
            item.Plus = true;
            item.Base = Currency::fromString(SelectNodeText(*amount, QStringLiteral("EXCHANGERATE")).trimmed());
            item.Remarks = SelectNodeText(*amount, QStringLiteral("MEMO"));
        }
        // Adds an item with quantity 100, which is 1.00 in hundredths, and returns it so that the
        // caller can fill the one amount that applies: Base for shipping and the security check,
        // Commission for the commission.
        const auto fixedItem = [&](const char *description) -> TPnrItemizeAmt & {
            TPnrItemizeAmt &item = r.ItemizeAmounts.add();
            item.Description = QLatin1String(description);
            item.Quantity = 100;
            item.Plus = true;
            return item;
        };
        fixedItem("Shipping").Base = Currency::fromCents(AmountToCents(SelectNodeText(row, QStringLiteral("SHIPPING"))));
        fixedItem("Commission").Commission = Currency::fromCents(AmountToCents(SelectNodeText(row, QStringLiteral("COMMISSION"))));
        fixedItem("Security Text").Base = Currency::fromCents(AmountToCents(SelectNodeText(row, QStringLiteral("SECURITYCHECK"))));
    }

    const Supplier m_supplier;
    TPnrRescard &m_rescard;
    const bool m_matchVendor;
    const qint64 m_providerNo;
    // The search record handed to FindVendor, reused from row to row.
    TVendorInfo m_vendor;
    // Points into the tree given to read; not owned.
    const SupplierXmlNode *m_firstRow = nullptr;
    // The provider added last, owned by the reservation. Null until a branch adds one, which a VAX
    // row without matching providers never does.
    TPnrProvider *m_rowProvider = nullptr;
};

bool readRows(Supplier supplier, TPnrRescard &rescard, const QString &xml, bool matchVendor, qint64 providerNo)
{
    SupplierXmlNode root;
    // Nothing touches the res card or the saved copy until the text has parsed. Element names keep
    // their case here, so the upper-case names used by the readers must match exactly.
    if (!SupplierXmlNode::Load(xml, root))
        return false;
    TidewireFuncs::SaveBookingXmlCopy(xml);
    return RowReader(supplier, rescard, matchVendor, providerNo).read(root);
}

} // namespace

namespace TidewireFuncs {

bool ReadVAXXml(TPnrRescard &Rescard, const QString &XML, bool MatchVendor, qint64 ProviderNo)
{
    return readRows(Supplier::Vax, Rescard, XML, MatchVendor, ProviderNo);
}

bool ReadCSAXml(TPnrRescard &Rescard, const QString &XML, bool MatchVendor, qint64 ProviderNo)
{
    return readRows(Supplier::Csa, Rescard, XML, MatchVendor, ProviderNo);
}

bool ReadTGIPage(TPnrRescard &Rescard, const QString &Page, bool MatchVendor)
{
    bool marked = false;
    QString cut = ExtractTagLines(Page, QStringLiteral("RESCARD"), marked);
    // An unclosed <br> is legal in a web page but not in XML, and a single one would make the
    // parser refuse the whole element.
    cut.remove(QStringLiteral("<br>"), Qt::CaseInsensitive);
    return readRows(Supplier::Tgi, Rescard, cut, MatchVendor, TgiProvider);
}

bool ReadEzforexXml(TPnrRescard &Rescard, const QString &XML, bool MatchVendor)
{
    return readRows(Supplier::Ezforex, Rescard, XML, MatchVendor, EzforexProvider);
}

} // namespace TidewireFuncs
