// The blocks of the invoice and trip-proposal document that belong to no reservation: the
// bill-to and ship-to addresses, the e-mail text header, the proposal header, the closing
// remarks and the remark overrides a caller passes.

#include "features/accounting/client/tdmlocalksinvoiceprint.h"
#include "features/reports/client/invoicereport.h"
#include "features/reports/client/invoicerows.h"

#include "data/debuglog.h"
#include "features/rescards/model/rescardscolumns.h"

#include <QCoreApplication>
#include <QLocale>

#include <algorithm>
#include <utility>
#include <vector>

namespace RescardCols = RescardsTables::RescardCols;

using namespace InvoiceRows;

namespace {

// Captions are looked up in the "TInvoiceReport" translation context. withoutMarkerLines()
// searches with these texts too, so the markers are matched in their translated wording.
QString headerText(const char *text)
{
    return QCoreApplication::translate("TInvoiceReport", text);
}

// An invalid date gives an empty text, so a caption printed with it simply stands without a value.
QString shortDate(const QDate &date)
{
    return date.isValid() ? QLocale().toString(date, QLocale::ShortFormat) : QString();
}

/// The profile's address block of kind `prefix` (BA or SA) from the res card row.
QString profileAddressBlock(const DataSet &rescard, const QString &prefix)
{
    // Joins prefix and name into the column to read: BA and "CITY" read BA_CITY. Only the address
    // columns depend on the prefix; the names below come from the same columns for both blocks.
    const auto column = [&](const char *name) { return text(rescard, QString(prefix + u'_' + QLatin1String(name))); };
    QString title, first, middle, last;
    // Splitting and rebuilding puts the additional name into display order: "SMITH/MR JOHN"
    // becomes "MR JOHN SMITH".
    InvoicePrintFuncs::SplitPersonName(text(rescard, u"ADDITIONALNAME"), title, first, middle, last);
    const QString additional = InvoicePrintFuncs::BuildPersonName(title, first, middle, last);
    const QString person =
        InvoicePrintFuncs::BuildPersonName(text(rescard, u"COURTESYTITLE"), text(rescard, u"FIRSTNAME"),
                                           text(rescard, u"MIDDLEINIT"), text(rescard, u"LASTNAME"));
    return InvoicePrintFuncs::BuildAddressBlock(text(rescard, u"PROFILETYPE_LINKCODE"), text(rescard, u"NAME"), person,
                                                additional, column("ADDRESS1"), column("ADDRESS2"), column("APTSUITE"),
                                                column("CITY"), column("STATE"), column("ZIP"), column("COUNTRY"))
        .join(u'\n');
}

/// `remarks` without the lines that carry the due-date and balance markers.
QString withoutMarkerLines(const QString &remarks)
{
    // Line ends are unified first, so that no kept line carries a carriage return into the joined
    // text.
    QString unified = remarks;
    unified.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList kept;
    // A marker anywhere in a line drops the whole line, along with whatever else it says.
    for (const QString &line : unified.split(u'\n'))
        if (!line.contains(headerText(":Payment due on ")) && !line.contains(headerText(":Balance")))
            kept << line;
    return kept.join(u'\n');
}

} // namespace

// Sets the two address texts. The three header methods below read FProfBillTo, so this has to run
// before them. The yes/no columns decide, separately for each address, between the block built
// from the profile and the text stored with the reservation card.
void TInvoiceReport::buildBillToShipTo()
{
    const DataSet &rescard = dmInvRep->cdsRescard();
    FProfBillTo = isYes(rescard, RescardCols::USEPROFBILLTO) ? profileAddressBlock(rescard, QStringLiteral("BA"))
                                                             : text(rescard, RescardCols::BILLTOADDRESS);
    FProfShipTo = isYes(rescard, RescardCols::USEPROFSHIPTO) ? profileAddressBlock(rescard, QStringLiteral("SA"))
                                                             : text(rescard, RescardCols::SHIPTOADDRESS);
}

// Prints the header as plain lines. A document that is no invoice gets just the blank line.
void TInvoiceReport::TextReportHeader()
{
    NewLine();
    if (iRepInd != InvoiceRepInd::Invoice)
        return;
    // Trimming removes the leading blank that an empty InvoiceType would leave: the result is then
    // "Invoice No." alone.
    const auto typed = [this](const char *caption) { return (InvoiceType + u' ' + headerText(caption)).trimmed(); };
    PrintLine(RepTitle, 0);
    // A preview shows no invoice number, here as in UndesignedReportHeader().
    if (iMode != InvoiceMode::Preview)
        PrintLine(typed("Invoice No.") + QStringLiteral(": ") + InvRec.InvoiceNumber, 0);
    PrintLine(typed("Invoice Date") + QStringLiteral(": ") + shortDate(InvRec.IssueDate.date()), 0);
    PrintLine(headerText("Travel Consultant") + QStringLiteral(": ") + InvoiceAgentRec.AgentName, 0);
    const QString group = text(dmInvRep->cdsRescard(), RescardCols::GROUPNAME);
    if (!group.isEmpty())
        PrintLine(headerText("Group") + QStringLiteral(": ") + group, 0);
    // Misc1 is printed as the ABN for these two country codes only, and only when it is filled.
    if ((FCountry == 5 || FCountry == 8) && !InvRec.Misc1.isEmpty())
        PrintLine(headerText("Agency ABN") + QStringLiteral(": ") + InvRec.Misc1, 0);
    NewLine();
    if (!FProfBillTo.isEmpty())
        PrintLines(FProfBillTo, 0);
    NewLine();
}

void TInvoiceReport::UndesignedReportHeader()
{
    // Without a designed header the document still says who sends it, what it is and whom it bills:
    // the agency's office on the left, the document's title and facts on the right.
    const DataSet &branch = dmInvRep->cdsbranch;
    QStringList office;
    // Blank columns are skipped instead of leaving a gap, so the office lines move up.
    const auto addOffice = [&office, &branch](QStringView column, const QString &caption = QString()) {
        const QString value = text(branch, column).trimmed();
        if (!value.isEmpty())
            office << (caption.isEmpty() ? value : caption + QStringLiteral(": ") + value);
    };
    addOffice(u"NAME");
    addOffice(u"ADDRESS");
    addOffice(u"CITYSTZIP");
    addOffice(u"PHONE", headerText("Phone"));
    addOffice(u"FAX", headerText("Fax"));
    addOffice(u"EMAIL");
    addOffice(u"WEBSITE");

    const bool invoice = iRepInd == InvoiceRepInd::Invoice;
    const auto typed = [this](const char *caption) { return (InvoiceType + u' ' + headerText(caption)).trimmed(); };
    // Left and right side are collected completely before anything prints, because each printed
    // row needs one entry of both. An entry with an empty second text is a title line.
    std::vector<std::pair<QString, QString>> facts;
    facts.emplace_back(invoice ? typed("Invoice") : headerText("Trip Proposal"), QString());
    if (!RepTitle.isEmpty())
        facts.emplace_back(RepTitle, QString());
    if (invoice) {
        if (iMode != InvoiceMode::Preview)
            facts.emplace_back(typed("Invoice No.") + u':', InvRec.InvoiceNumber);
        facts.emplace_back(typed("Invoice Date") + u':', shortDate(InvRec.IssueDate.date()));
        if (!InvoiceAgentRec.AgentName.trimmed().isEmpty())
            facts.emplace_back(headerText("Travel Consultant") + u':', InvoiceAgentRec.AgentName);
        const QString group = text(dmInvRep->cdsRescard(), RescardCols::GROUPNAME);
        if (!group.isEmpty())
            facts.emplace_back(headerText("Group") + u':', group);
        if ((FCountry == 5 || FCountry == 8) && !InvRec.Misc1.isEmpty())
            facts.emplace_back(headerText("Agency ABN") + u':', InvRec.Misc1);
    }

    NewLine();
    ResetTabs();
    // The stops are filled from index 1, matching `col`, which also starts at 1.
    TabCols[1] = 0;
    TabCols[2] = 4.2;
    TabCols[3] = 5.7;
    TabCols[4] = 7.5;
    const int count = 3;
    // The longer list sets the number of rows. Seven office lines and four facts give seven rows,
    // the last three with empty cells on the right.
    const std::size_t rows = std::max(std::size_t(office.size()), facts.size());
    for (std::size_t row = 0; row < rows; ++row) {
        int col = 1;
        // All three cells are printed in every row, with empty text where a list has ended, so
        // that the facts stay in their columns.
        PrintCell(row < std::size_t(office.size()) ? office[qsizetype(row)] : QString(), row == 0, false, count, col);
        PrintCell(row < facts.size() ? facts[row].first : QString(), true, false, count, col);
        PrintCell(row < facts.size() ? facts[row].second : QString(), false, false, count, col);
    }
    NewLine();
    if (!invoice)
        return;
    // The stored bill-to text, else the client's billing address, so that an invoice always names whom it bills.
    QString billTo = FProfBillTo;
    // Only the local copy is replaced; FProfBillTo keeps its value for other readers.
    if (billTo.trimmed().isEmpty())
        billTo = profileAddressBlock(dmInvRep->cdsRescard(), QStringLiteral("BA"));
    // The caption font is meant for the one caption line and is reset before the address prints.
    SetCaptionFont();
    PrintLine(headerText("Bill To:"), 0);
    SetDefaultFont();
    PrintLines(billTo, 0);
    NewLine();
}

// Prints the proposal's facts as caption and value cells in the columns that LoadHeaderColumns()
// sets up. Group, locator and travelers appear only when there is something to show.
void TInvoiceReport::writeProposalHeader()
{
    const DataSet &rescard = dmInvRep->cdsRescard();
    const int count = LoadHeaderColumns();
    int col = 1;
    // Both cells work on the same captured `col`, so the position carries over from caption to
    // value and on to the next pair.
    const auto pair = [&](const QString &caption, const QString &value) {
        PrintCell(caption, false, false, count, col);
        PrintCell(value, false, false, count, col);
    };
    PrintCell(headerText("Especially Prepared for:"), false, false, count, col);
    // The caption cell is already on the line. An address of several lines is printed at the
    // second column's stop; without one the line still has to be ended.
    if (FProfBillTo.isEmpty())
        NewLine();
    else
        PrintLines(FProfBillTo, TabCols[2]);
    // Neither NewLine() nor PrintLines() is given `col`, so it is set back by hand before the next
    // pair.
    col = 1;
    pair(headerText("Prepared by:"), RescardAgentRec.AgentName);
    pair(headerText("Prepared on:"), shortDate(QDate::currentDate()));
    const QString group = text(rescard, RescardCols::GROUPNAME);
    if (!group.isEmpty())
        pair(headerText("Group") + u':', group);
    const QString locator = text(rescard, RescardCols::TRIPLOCATOR);
    if (!locator.isEmpty())
        pair(headerText("Locator No:"), locator);
    DataSet &passengers = dmInvRep->cdsPassenger;
    // This moves the cursor of the shared passenger data set and leaves it at the end. A caller
    // that needs a certain passenger row has to position it again.
    passengers.first();
    if (!passengers.eof()) {
        // The first traveler carries the caption; the others get an empty one, so the names stand
        // below each other.
        pair(headerText("Travelers") + u':', passengerName(passengers));
        for (passengers.next(); !passengers.eof(); passengers.next())
            pair(QString(), passengerName(passengers));
    }
    NewLine();
}

// Returns true only if something was printed, which callers use to decide on a blank line. Kinds A
// and C use texts prepared elsewhere in the object; any other kind collects the "V" entries of
// `profileNo`. An empty FRemarks ends all kinds.
bool TInvoiceReport::writeRemarksOverride(QChar kind, qint64 profileNo)
{
    DebugLog().Add(QStringLiteral("[INV]PrintRemarksOverride."));
    if (FRemarks.empty())
        return false;
    QStringList lines;
    if (kind == u'A')
        lines << FAgentRemarks;
    else if (kind == u'C')
        lines << FClientRemarks;
    else
        for (const TResCardInvoiceRemark &entry : FRemarks)
            if (entry.RemarkType == QLatin1String("V") && entry.ProfileNo == profileNo)
                lines << entry.Remarks;
    const QString block = lines.join(u'\n');
    // Remarks made of blanks and line ends alone count as none.
    if (block.trimmed().isEmpty())
        return false;
    PrintRemarksBlock(block);
    return true;
}

void TInvoiceReport::writeInvoiceRemarks()
{
    DebugLog().Add(QStringLiteral("[INV]PrintInvoiceRemarks."));
    PrintRemarksBlock(withoutMarkerLines(InvRec.ItinInvRemarks));
    NewLine();
    if (writeRemarksOverride(u'C', 0))
        NewLine();
    // Nothing follows the agent remarks, so the result is not needed.
    writeRemarksOverride(u'A', 0);
}

// Takes its own remarks from FiSet, not from the invoice record, and prints them without the
// marker filter. Client and agent overrides then follow in the same order as on an invoice.
void TInvoiceReport::writeProposalRemarks()
{
    DebugLog().Add(QStringLiteral("[INV]PrintProposalRemarks."));
    PrintRemarksBlock(FiSet.FRemarks.join(u'\n'));
    PrintRemarksBlock(FiSet.InsDeclineMsg);
    NewLine();
    if (writeRemarksOverride(u'C', 0))
        NewLine();
    writeRemarksOverride(u'A', 0);
}
