/*
 * Prints invoiced bookings as two-line entries grouped under their profile, with totals for each
 * profile and for the whole report. ReportBefore defines the tab sets and clears the totals,
 * PrepareHistoryQuery chooses the detail query, and PrintBody walks the rows that the base class
 * opened. printBooking notices a new profile by comparing PROFILENO with m_prevProfNo, closes the
 * previous group and opens the next. Because a group is closed only by its successor, PrintBody
 * prints the last group's totals itself.
 */
#include "features/reports/ui/tfmproftravelhistorydetrep.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "ui/ttranslationmanager.h"

#include <QLocale>

namespace {

// The profile line, the booking's two lines and the totals; the captions' grey twins of the first two.
constexpr int DetailNameTabs = 5, FirstLineTabs = 6, SecondLineTabs = 7, DetailTotalTabs = 8;
// The captions need sets of their own because the shade is stored with the tabs; the widths are
// those of the sets they mirror. The second caption line has no twin and uses SecondLineTabs
// itself.
constexpr int NameCaptionTabs = 15, FirstLineCaptionTabs = 16;
constexpr int ProfileShade = 20;

QList<TfmProfTravelHistoryRep::Cell> leftCells(const QList<double> &widths)
{
    QList<TfmProfTravelHistoryRep::Cell> cells;
    for (double width : widths)
        cells.append({TabJustify::Left, width});
    return cells;
}

// Shared by the booking line and its caption line, so the headings stay above their columns. The
// widths add up to 7.75, the same as the profile line.
const QList<double> FirstLineWidths{0.5, 1.0, 1.0, 0.85, 1.15, 1.15, 2.1};
// Used both for the status text and for leaving voided bookings out of the totals, so the two
// can't drift apart.
const QString VoidedStatus = QStringLiteral("V");

} // namespace

TfmProfTravelHistoryDetRep::TfmProfTravelHistoryDetRep(TDMAppServerClient &connection, QWidget *parent)
    : TfmProfTravelHistoryRep(connection, parent)
{
    setObjectName(QStringLiteral("fmProfTravelHistoryDetRep"));
}

// Codes are compared exactly, case included, so the caller trims the value first. An unknown code
// gives an empty text.
QString TfmProfTravelHistoryDetRep::PayStatusText(const QString &code)
{
    if (code == u"C")
        return tr("Closed");
    if (code == u"O")
        return TranslationManager().LookupString(QStringLiteral("TEXT_OPEN"), QStringLiteral("Open"));
    if (code == VoidedStatus)
        return tr("Voided");
    if (code == u"N")
        return tr("N/A");
    return {};
}

void TfmProfTravelHistoryDetRep::ReportBefore(ReportCanvas &report)
{
    TfmProfTravelHistoryRep::ReportBefore(report);
    const TabJustify L = TabJustify::Left, R = TabJustify::Right;
    DefineTabs(report, DetailNameTabs, {{L, 7.75}}, ProfileShade);
    DefineTabs(report, NameCaptionTabs, {{L, 7.75}}, HeadingShade);
    DefineTabs(report, FirstLineTabs, leftCells(FirstLineWidths));
    DefineTabs(report, FirstLineCaptionTabs, leftCells(FirstLineWidths), HeadingShade);
    // The bottom line of these boxes rules off each booking. The widths again add up to 7.75.
    DefineTabs(report, SecondLineTabs,
               {{L, 1.0, 0, BoxLineBottom}, {L, 2.5, 0, BoxLineBottom}, {R, 1.5, AmountMargin, BoxLineBottom},
                {R, 1.5, AmountMargin, BoxLineBottom}, {L, 1.25, 0, BoxLineBottom}});
    // The caption cell of 3.5 spans the first two cells of the second line (1.0 and 2.5), so the
    // totals stand right under the fares and commissions.
    DefineTabs(report, DetailTotalTabs, {{R, 3.5}, {R, 1.5, AmountMargin}, {R, 1.5, AmountMargin}});
    // Cleared at each report start, so a second run of the same form doesn't add to the sums of
    // the first. The -1 means that no booking has been printed yet.
    m_profTotalFare = m_profTotalComm = m_grandTotalFare = m_grandTotalComm = Currency();
    m_prevProfNo = -1;
}

void TfmProfTravelHistoryDetRep::PrintPageHeader(ReportCanvas &report)
{
    TfmProfTravelHistoryRep::PrintPageHeader(report);
    report.SetBold(true);
    PrintCells(report, NameCaptionTabs, {tr("Profile Name")});
    PrintCells(report, FirstLineCaptionTabs,
               {QStringLiteral(" "), tr("Invoice No"), tr("Invoice Date "), tr("Status"), tr("Inside Agent"),
                tr("Outside Agent"), tr("Vendor Name")});
    PrintCells(report, SecondLineTabs,
               {QStringLiteral(" "), tr("Itinerary"), tr("Total Fare"), tr("Commission"), QStringLiteral(" ")});
    report.SetBold(false);
}

// Called from the base class's BodyBefore just before the main query is opened, so it only has to
// prepare the query.
void TfmProfTravelHistoryDetRep::PrepareHistoryQuery()
{
    dmProfRep().PrepareTravelHistoryDetQuery();
}

void TfmProfTravelHistoryDetRep::printTotals(ReportCanvas &report, const QString &caption, Currency fare,
                                             Currency commission)
{
    report.RestoreTabs(DetailTotalTabs);
    report.SetBold(true);
    report.PrintTab(caption);
    report.SetBold(false);
    report.PrintTab(AmountText(fare));
    report.PrintTab(AmountText(commission));
    report.NewLine();
}

void TfmProfTravelHistoryDetRep::PrintBody(ReportCanvas &report)
{
    for (m_rows->first(); !m_rows->eof(); m_rows->next())
        printBooking(report, *m_rows);
    // Closes the last profile, which no following row does. Without any rows, both total lines
    // still print, with zero amounts.
    report.NewLine();
    printTotals(report, tr("Totals:"), m_profTotalFare, m_profTotalComm);
    report.NewLine();
    printTotals(report, tr("Grand Totals:"), m_grandTotalFare, m_grandTotalComm);
}

// Relies on the rows arriving grouped by PROFILENO: a profile that came back later would get a
// second heading and totals starting again from zero.
void TfmProfTravelHistoryDetRep::printBooking(ReportCanvas &report, const DataSet &row)
{
    const qint64 profileNo = row.fieldByName(QStringLiteral("PROFILENO")).asLargeInt();
    if (profileNo != m_prevProfNo) {
        // The first booking has no group before it to close.
        if (m_prevProfNo != -1) {
            // Three lines: the blank one, the totals and the blank one after them.
            KeepLinesTogether(report, 3);
            report.NewLine();
            printTotals(report, tr("Totals:"), m_profTotalFare, m_profTotalComm);
            report.NewLine();
        }
        // Keeps the profile name with both lines of its first booking, so a name can't be left
        // alone at the foot of a page.
        KeepLinesTogether(report, 3);
        report.SetBold(true);
        PrintCells(report, DetailNameTabs, {row.fieldByName(QStringLiteral("PROFNAME")).asString()});
        report.SetBold(false);
        // Only the profile's sums start again, and only after the previous ones were printed
        // above; the grand totals run on.
        m_profTotalFare = m_profTotalComm = Currency();
    }
    KeepLinesTogether(report, 2);
    const Field &issued = row.fieldByName(QStringLiteral("ISSUEDATE"));
    // A null or invalid date prints as a space, which still fills its cell and keeps the status in
    // its own column.
    const QString issueDate = issued.isNull() || !issued.asDateTime().isValid()
        ? QStringLiteral(" ")
        : QLocale().toString(issued.asDateTime().date(), QLocale::ShortFormat);
    // Trimmed so that a padded "V " is still recognised, both for its text and for the totals.
    const QString status = row.fieldByName(QStringLiteral("CLIENTPAYSTATUS_LINKCODE")).asString().trimmed();
    PrintCells(report, FirstLineTabs,
               {QStringLiteral(" "), row.fieldByName(QStringLiteral("INVOICENUMBER")).asString(), issueDate,
                PayStatusText(status), row.fieldByName(QStringLiteral("INSIDEAGENT")).asString(),
                row.fieldByName(QStringLiteral("OUTSIDEAGENT")).asString(),
                row.fieldByName(QStringLiteral("VENDORNAME")).asString()});
    const Currency fare = AmountOf(row, QStringLiteral("TOTALFARE"));
    const Currency commission = AmountOf(row, QStringLiteral("COMMAMT"));
    PrintCells(report, SecondLineTabs,
               {QStringLiteral(" "), row.fieldByName(QStringLiteral("ITINERARY")).asString(), AmountText(fare),
                AmountText(commission), QStringLiteral(" ")});
    // A voided booking has already been printed with its amounts at this point. With fares of
    // 100.00 and a voided 50.00, both are listed and the total is 100.00.
    if (status != VoidedStatus) {
        m_profTotalFare += fare;
        m_profTotalComm += commission;
        m_grandTotalFare += fare;
        m_grandTotalComm += commission;
    }
    // Updated last, since the group check above needs the number of the row before.
    m_prevProfNo = profileNo;
}
