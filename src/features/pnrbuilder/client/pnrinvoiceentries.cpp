/*
 * Turns the bookings of an invoice into entry texts by filling the merge fields of the "Rescard
 * Invoice" rules. Build walks bookings and rules, and addEntry takes a rule through conversion,
 * Fill and ResolveOptionalSections, then stores the result twice: as a node in the shown or the
 * additional tree and as an Entry in m_entries. CheckedLines later joins the two by text and
 * reservation number, so a node's text and its entry's text must stay equal. Segment numbers
 * depend on what is checked, so Fill leaves a placeholder that CheckedLines replaces.
 */
#include "features/pnrbuilder/client/pnrinvoiceentries.h"

#include "features/pnrbuilder/client/crsfuncs.h"
#include "features/pnrbuilder/client/pnrruleexpansion.h"
#include "features/rescards/client/rescardfuncs.h"
#include "util/dateroutines.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <algorithm>
#include <utility>

using PnrExpansion::SubstituteField;

namespace PnrInvoiceFields {

namespace {

// Written by Fill and searched for by CheckedLines, so both must use this one constant. It is not
// empty, so an optional section holding just this field is kept.
const QString SegmentPlaceholder = QStringLiteral("(SEGMENT NUMBER)");

// The pointer leads into booking.agents and is good only while the booking lives unchanged;
// nullptr when no agent has that status.
const PnrInvoiceAgent *firstAgent(const PnrInvoiceBooking &booking, const QString &status)
{
    for (const PnrInvoiceAgent &agent : booking.agents) {
        if (agent.status == status)
            return &agent;
    }
    return nullptr;
}

// Trimming removes the joining blank when one name is missing: "" and "Lee" give "LEE". Without an
// agent the value is empty, which later drops the optional section around it.
QString agentName(const PnrInvoiceAgent *agent)
{
    return agent ? (agent->firstName + QLatin1Char(' ') + agent->lastName).trimmed().toUpper() : QString();
}

QString plainDate(const QDate &date)
{
    return FormatInvoiceDate(date, QStringLiteral("DDMMM"));
}

// The format is part of the field name, as in "Booking End Date MM/DD/YY", so a field is filled
// only if its suffix is spelled as in DateFormats(). With plainForm the bare name is filled too,
// as DDMMM.
QString withDateFormats(QString line, const QString &name, const QDate &date, bool plainForm)
{
    if (plainForm)
        line = SubstituteField(line, name, plainDate(date));
    for (const QString &format : DateFormats())
        line = SubstituteField(line, name + QLatin1Char(' ') + format, FormatInvoiceDate(date, format));
    return line;
}

/// The first three characters of the itinerary and its last group of three (or fewer).
std::pair<QString, QString> cities(const QString &itinerary)
{
    QString rest = itinerary.trimmed();
    if (rest.isEmpty())
        return {};
    const QString start = rest.left(3);
    // Cuts whole groups of three from the front while more than three characters remain, so the
    // last group is never emptied: "YVRLAXSEA" goes to "LAXSEA" and then "SEA", and "YVRLA" leaves
    // "LA". An itinerary of one group is both start and end.
    while (rest.size() > 3)
        rest.remove(0, 3);
    return {start, rest};
}

// The pay method is tested first because ckccNo is also filled for payments without a card, and
// its first characters would then be no card code.
QString cardCodeField(const PnrInvoiceBooking &booking)
{
    return booking.IsCardPayment() ? InvoiceCardCode(booking.profileCardCode, booking.ckccNo) : QString();
}

QString cardExpiryField(const PnrInvoiceBooking &booking)
{
    return booking.IsCardPayment() ? PnrExpansion::FormatDate(booking.cardExpDate, QStringLiteral("mm/yy")) : QString();
}

QString balanceDueField(const PnrInvoiceBooking &booking)
{
    const std::optional<QDate> due = BalanceDueDate(booking.itinInvRemarks);
    return due ? plainDate(*due) : QString();
}

} // namespace

// Built once and returned by reference, so the list stays valid for the whole run. A format added
// here becomes a field suffix for the four dates that go through withDateFormats.
const QStringList &DateFormats()
{
    static const QStringList formats{
        QStringLiteral("DDMMM"),      QStringLiteral("MMDDYY"),   QStringLiteral("MMDDYYYY"),
        QStringLiteral("MM/DD/YY"),   QStringLiteral("MM/DD/YYYY"), QStringLiteral("DDMMMYY"),
        QStringLiteral("DDMMMYYYY"),  QStringLiteral("DD/MM/YY"), QStringLiteral("DD/MM/YYYY"),
        QStringLiteral("YY/MM/DD"),   QStringLiteral("YYYY/MM/DD")};
    return formats;
}

QString FormatInvoiceDate(const QDate &date, const QString &format)
{
    if (!date.isValid())
        return {};
    return PnrExpansion::FormatDate(date, format).toUpper();
}

// Division and remainder truncate toward zero, so the part is negated for negative amounts: -250
// gives -2 and 50, hence "-2.50".
QString CentsText(qint64 cents)
{
    const qint64 whole = cents / 100;
    const qint64 part = cents < 0 ? -(cents % 100) : cents % 100;
    // Between -99 and -1 the whole part is 0 and has lost its sign, so the minus is added by hand:
    // -5 becomes "-0.05".
    const QString sign = cents < 0 && whole == 0 ? QStringLiteral("-") : QString();
    return sign + QString::number(whole) + QLatin1Char('.') + QString::number(part).rightJustified(2, QLatin1Char('0'));
}

// Reads the first line that holds the marker. For ":Balance due on Mar 5, 2027" the text left is
// "Mar 5, 2027": the month is its first three characters, the day stands between the first blank
// and the comma, the year after the blank that follows the comma.
std::optional<QDate> BalanceDueDate(const QString &itinInvRemarks)
{
    // The marker is joined from two translated pieces, so in another language the translated
    // wording is what the remarks must hold.
    const QString marker = QCoreApplication::translate("PnrInvoiceEntries", ":Balance")
                           + QCoreApplication::translate("PnrInvoiceEntries", " due on");
    // "\r\n" comes first in the pattern; otherwise a Windows line end would split twice and give
    // an extra empty line.
    const QStringList lines = itinInvRemarks.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    const auto found = std::find_if(lines.begin(), lines.end(), [&marker](const QString &line) {
        return line.contains(marker);
    });
    if (found == lines.end())
        return std::nullopt;
    const QString text = found->mid(marker.size()).trimmed();
    const QString month = text.left(3).toUpper();
    const auto &abbreviations = DateRoutines::MonthAbbreviations;
    if (std::find(abbreviations.begin(), abbreviations.end(), QStringView(month)) == abbreviations.end())
        return std::nullopt;
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    const qsizetype comma = text.indexOf(QLatin1Char(','), blank + 1);
    if (blank < 0 || comma < 0)
        return std::nullopt;
    const qsizetype yearBlank = text.indexOf(QLatin1Char(' '), comma);
    bool dayOk = false;
    bool yearOk = false;
    const int day = text.mid(blank + 1, comma - blank - 1).trimmed().toInt(&dayOk);
    // Without a blank after the comma yearOk stays false, and the test below turns the date down.
    const int year = yearBlank < 0 ? 0 : text.mid(yearBlank + 1).trimmed().toInt(&yearOk);
    const QDate date(year, DateRoutines::MonthFromAbbrev(month), day);
    // isValid catches days that parse as numbers but do not exist, such as Feb 30.
    if (!dayOk || !yearOk || !date.isValid())
        return std::nullopt;
    return date;
}

// The profile's code wins. Otherwise "-XXXX-" shows that ckccNo is a masked number starting with
// its code: "MC-XXXX-1234" gives "MC", returned as "CA". The two renamings apply to both sources;
// without code or mask the result is empty.
QString InvoiceCardCode(const QString &profileCardCode, const QString &ckccNo)
{
    QString code = profileCardCode;
    if (code.isEmpty() && ckccNo.contains(QLatin1String("-XXXX-")))
        code = ckccNo.left(2);
    if (code == QLatin1String("DI"))
        return QStringLiteral("DS");
    if (code == QLatin1String("MC"))
        return QStringLiteral("CA");
    return code;
}

// The result still carries the value marks set by SubstituteField, so it has to pass through
// ResolveOptionalSections before it is shown or stored. Fields without data are filled with an
// empty value on purpose, because that is what makes their optional section disappear.
QString Fill(const QString &line, const PnrInvoiceBooking &b)
{
    const auto up = [](const QString &value) { return value.toUpper(); };
    const PnrInvoiceAgent *inside = firstAgent(b, QStringLiteral("I"));
    const PnrInvoiceAgent *outside = firstAgent(b, QStringLiteral("O"));
    // Multiplies the reservation amounts, which are stored per unit charged. With q = 2, totalBase
    // 10000 and totalTax 1500 the fare is 23000 hundredths, "230.00". The invoice amounts are not
    // multiplied.
    const int q = ResCardFuncs::SelectQuantity(b.chargedAs, b.duration, b.noOfPax, b.noOfUnits);
    const auto [startCity, endCity] = cities(b.itinerary);
    const QString gst = CRSFuncs::GstLabel();
    const std::pair<QString, QString> fields[] = {
        {QStringLiteral("Invoice No."), up(b.invoiceNumber)},
        {QStringLiteral("Invoice Issue Date"), plainDate(b.issueDate)},
        {QStringLiteral("Invoice Group"), up(b.invoiceGroup)},
        {QStringLiteral("Invoice Pay Method"), up(b.method)},
        {QStringLiteral("Invoice ") + CRSFuncs::CheckCCNoLabel(), b.IsCardPayment() ? b.maskedCardNo : up(b.ckccNo)},
        {QStringLiteral("Invoice Card Code"), cardCodeField(b)},
        {QStringLiteral("Invoice Card Expire Date"), cardExpiryField(b)},
        {QStringLiteral("Invoice Balance Due Date"), balanceDueField(b)},
        {QStringLiteral("Inside Agent Rate"), inside ? inside->rate : QString()},
        {QStringLiteral("Outside Agent Rate"), outside ? outside->rate : QString()},
        {QStringLiteral("Inside Agent"), agentName(inside)},
        {QStringLiteral("Outside Agent"), agentName(outside)},
        {QStringLiteral("Invoice Total Fare"), CentsText(b.calcBaseFare + b.calcTotalTax)},
        {QStringLiteral("Invoice Commission"), CentsText(b.commAmt)},
        // The four taxes alone: the client GST has a field of its own.
        {QStringLiteral("Invoice Tax"), CentsText(b.calcTotalTax - b.clientGst)},
        {QStringLiteral("Client ") + gst, CentsText(b.clientGst)},
        {QStringLiteral("Commission ") + gst, CentsText(b.gstAmt)},
        {QStringLiteral("Invoice Base"), CentsText(b.calcBaseFare)},
        {QStringLiteral("Invoice Travel Type"), up(b.travelType)},
        {QStringLiteral("Invoice Remarks"), up(b.remarks)},
        {QStringLiteral("Res Travel Category"), up(ResCardFuncs::TravelCategoryCaption(b.travelCategory))},
        {QStringLiteral("Vendor Interface ID"), up(b.interfaceId)},
        {QStringLiteral("Vendor ID"), up(b.vendorId)},
        {QStringLiteral("Vendor Name"), up(b.vendorName)},
        {QStringLiteral("Confirmation No."), up(b.confirmationNo)},
        {QStringLiteral("Number of Pax"), QString::number(b.noOfPax)},
        {QStringLiteral("Itinerary"), up(b.itinerary)},
        {QStringLiteral("Start City"), up(startCity)},
        {QStringLiteral("End City"), up(endCity)},
        {QStringLiteral("Reservation Total Fare"), CentsText(q * (b.totalBase + b.totalTax))},
        {QStringLiteral("Reservation Tax"), CentsText(q * b.totalTax)},
        {QStringLiteral("Reservation Commission"), CentsText(q * b.totalCommission)},
        {QStringLiteral("Reservation Base"), CentsText(q * b.totalBase)},
        {QStringLiteral("Date Reserved"), plainDate(b.resDate)},
        {QStringLiteral("Record Locator"), up(b.recordLocator)},
        {QStringLiteral("Source of Booking"), up(b.sourceOfBooking)},
        {QStringLiteral("Status"), up(b.status)},
        {QStringLiteral("Duration"), QString::number(b.duration)},
    };
    QString result = line;
    // Amounts and counts are never empty texts: a zero commission is "0.00", so an optional
    // section around it stays.
    for (const auto &[name, value] : fields)
        result = SubstituteField(result, name, value);
    result = withDateFormats(result, QStringLiteral("Reservation Start Date"), b.startDate, true);
    result = withDateFormats(result, QStringLiteral("Reservation End Date"), b.endDate, true);
    result = withDateFormats(result, QStringLiteral("Booking Start Date"), b.departDate, false);
    result = withDateFormats(result, QStringLiteral("Booking End Date"), b.returnDate, false);
    // The only field here matched without regard to case.
    return SubstituteField(result, QStringLiteral("SEGMENT NUMBER"), SegmentPlaceholder, true);
}

} // namespace PnrInvoiceFields

PnrInvoiceEntries::PnrInvoiceEntries()
    : m_visible(QStringLiteral("tvPNRRescard"), PnrEntryTree::Cascade::None),
      m_hidden(QStringLiteral("tvHidRescard"), PnrEntryTree::Cascade::None)
{
}

void PnrInvoiceEntries::Clear()
{
    m_visible.Clear();
    m_hidden.Clear();
    m_entries.clear();
}

// Builds three levels: reservation root, rule node, entry node. The root pointers stay valid while
// nodes are added, because the tree holds its nodes through unique_ptr.
void PnrInvoiceEntries::Build(const std::vector<PnrInvoiceBooking> &bookings, const std::vector<const PnrRule *> &rules,
                              const RuleConverter &convert, const QString &endChar)
{
    Clear();
    int reservation = 0;
    for (const PnrInvoiceBooking &booking : bookings) {
        ++reservation;
        PnrEntryNode *visibleRoot = nullptr;
        PnrEntryNode *hiddenRoot = nullptr;
        for (const PnrRule *rule : rules) {
            if (rule->fieldGroup != QLatin1String("Rescard Invoice"))
                continue;
            // Roots are made at the first matching rule, so without such rules the trees stay
            // empty. Both trees get one even if one of them receives no entries, because
            // TopNodeChanged looks for the same caption in the other tree.
            if (!visibleRoot) {
                const QString caption = QCoreApplication::translate("PnrInvoiceEntries", "Reservation")
                                        + QLatin1Char(' ') + QString::number(reservation);
                visibleRoot = &m_visible.AddNode(nullptr, caption, reservation);
                hiddenRoot = &m_hidden.AddNode(nullptr, caption, reservation);
            }
            PnrEntryTree &tree = rule->displayOnScreen ? m_visible : m_hidden;
            PnrEntryNode &ruleNode = tree.AddNode(rule->displayOnScreen ? visibleRoot : hiddenRoot,
                                                  rule->description.trimmed(), 0);
            addEntry(tree, ruleNode, *rule, booking, reservation, convert, endChar);
        }
    }
    m_visible.NotifyStructureChanged();
    m_hidden.NotifyStructureChanged();
}

void PnrInvoiceEntries::addEntry(PnrEntryTree &tree, PnrEntryNode &ruleNode, const PnrRule &rule,
                                 const PnrInvoiceBooking &booking, int reservation, const RuleConverter &convert,
                                 const QString &endChar)
{
    Entry entry;
    entry.reservation = reservation;
    // Created for payments without a card as well, so that tagCard can read the card of an earlier
    // entry without a null test.
    entry.card = std::make_shared<CreditCardInfo>();
    if (booking.IsCardPayment()) {
        entry.card->paymentNo = booking.paymentNo;
        entry.card->maskCCNo = booking.maskedCardNo;
        entry.card->numberKey = booking.cardNumberKey;
    }
    const QString converted = convert ? convert(rule.rule) : rule.rule;
    entry.text = PnrExpansion::ResolveOptionalSections(PnrInvoiceFields::Fill(converted, booking)).trimmed();
    // A rule that comes to nothing leaves its rule node without a child and adds no entry.
    if (entry.text.isEmpty())
        return;
    // Must run before the node is added, as it may change the text that the node and the entry
    // share, and before push_back, so the entry is not compared with itself.
    if (booking.IsCardPayment())
        tagCard(entry, endChar);
    entry.card->mergeStr = entry.text;
    // The added 100 marks a default-checked entry; CheckedLines takes it off again, so 103 is read
    // as reservation 3.
    tree.AddNode(&ruleNode, entry.text, rule.alwaysMove ? reservation + 100 : reservation);
    m_entries.push_back(std::move(entry));
}

// Tells apart two cards that look alike when masked. If the second entry has the first one's mask
// but another numberKey, the first gets cardNo 1, the second cardNo 2 and the text "(CARD 2)". The
// earlier entry's text is left alone and so still equals its node's.
void PnrInvoiceEntries::tagCard(Entry &entry, const QString &endChar)
{
    int found = 0;
    for (Entry &other : m_entries) {
        if (other.card->maskCCNo != entry.card->maskCCNo || other.card->numberKey == entry.card->numberKey)
            continue;
        ++found;
        if (other.card->cardNo == 0)
            other.card->cardNo = found;
    }
    if (found == 0)
        return;
    entry.card->cardNo = found + 1;
    const QString tag = QStringLiteral("(CARD %1)").arg(entry.card->cardNo);
    QString text = entry.text;
    // The tag goes in front of a closing end character so that this stays last: with ";" the text
    // "PAY 50.00;" becomes "PAY 50.00(CARD 2);".
    if (!endChar.isEmpty() && text.indexOf(endChar) == text.size() - endChar.size()) {
        text.chop(endChar.size());
        entry.text = text.trimmed() + tag + endChar;
    } else {
        entry.text = text + tag;
    }
}

void PnrInvoiceEntries::TopNodeChanged(const QString &text, bool checked, const PnrEntryTree::BeforeChange &checkHandling)
{
    for (const auto &root : m_hidden.Roots()) {
        if (root->text != text)
            continue;
        // The hook runs before the state is set, as BeforeChange promises its callers.
        if (checkHandling)
            checkHandling(m_hidden, *root, checked);
        root->checked = checked;
    }
    m_hidden.NotifyChanged();
}

std::vector<PnrBuilderEngine::GroupLine> PnrInvoiceEntries::CheckedLines() const
{
    // Works on a copy, so m_entries keeps its placeholders and the next call can number the
    // segments afresh.
    std::vector<Entry> working = m_entries;
    std::vector<bool> alive(working.size(), true);
    for (const PnrEntryTree *tree : {&m_visible, &m_hidden}) {
        int segment = 0;
        // Relies on ForEach visiting parents first: the count is raised at a checked root before
        // its entries are reached. If Reservation 1 is unchecked and 2 is checked, the entries of
        // 2 get segment 1. The count starts again for the second tree.
        tree->ForEach([&](PnrEntryNode &node) {
            if (node.isRoot()) {
                if (node.checked)
                    ++segment;
                return;
            }
            if (node.parent->isRoot())
                return;
            const int reservation = node.data >= 101 ? node.data - 100 : node.data;
            for (size_t i = 0; i < working.size(); ++i) {
                if (!alive[i] || working[i].text != node.text || working[i].reservation != reservation)
                    continue;
                // An unchecked node takes out one live entry and stops, so two entries with equal
                // text need two unchecked nodes to go.
                if (!node.checked) {
                    alive[i] = false;
                    return;
                }
                working[i].text.replace(PnrInvoiceFields::SegmentPlaceholder, QString::number(segment));
            }
        });
    }
    std::vector<PnrBuilderEngine::GroupLine> lines;
    // Output follows m_entries rather than tree order. The card pointers are shared with
    // m_entries, not copied.
    for (size_t i = 0; i < working.size(); ++i) {
        if (alive[i])
            lines.push_back({working[i].text, 0, working[i].card});
    }
    return lines;
}
