/*
 * Runs a res card report from opening its queries to closing them, and gives descendants the
 * pieces to print with. The run has the main query prepared by the descendant, then printGroups
 * walks its rows and calls the group events. Destinations and itemized amounts come from two
 * look-up queries that stay open for the run and keep their cursors between calls, so a look-up
 * starts from where the last one stopped. Group and grand totals are shared state that descendants
 * zero, add to and close in step with those events.
 */
#include "features/reports/ui/tfmbaserescardrep.h"

#include "client/tdmappserverclient.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/reports/ui/queryreportheading.h"
#include "util/amountrounding.h"
#include "util/stringfuncs.h"

#include <QLocale>

namespace {

constexpr double RescardFontSize = 10;
constexpr int GroupBandShade = 40;
constexpr double GroupBandWidth = 7.5;
// A totals block: its blank line and its amounts.
constexpr int TotalsLines = 2;

// A date-time of the report queries stands for no date when it is null or day 0 (30 December 1899).
bool isNoDate(const QDateTime &date)
{
    return !date.isValid() || date.date() == QDate(1899, 12, 30);
}

// Moves over the `rows` ordered by `key` from their current row to the first whose key is not below `wanted`:
// calls for rising numbers then only step forward.
void seekRising(DataSet &rows, const QString &key, qint64 wanted)
{
    // An earlier call may have run off the end, so the cursor first returns to the last row; the
    // count check leaves an empty set alone. Stepping back while the key is not below `wanted`
    // also serves a repeated or lower number. With keys 3, 5, 5, 8 and the cursor on the second 5,
    // a call for 5 goes back to 3 and then forward to the first 5.
    const Field &number = rows.fieldByName(key);
    if (rows.eof() && rows.recordCount() > 0)
        rows.last();
    while (rows.recNo() > 1 && number.asLargeInt() >= wanted)
        rows.prior();
    while (!rows.eof() && number.asLargeInt() < wanted)
        rows.next();
}

} // namespace

TfmBaseRescardRep::TfmBaseRescardRep(TDMAppServerClient &connection, QWidget *parent)
    : TfmRPPBasePrevRep(parent), m_connection(connection)
{
    setObjectName(QStringLiteral("fmBaseRescardRep"));
    setWindowTitle(tr("Res Card Report"));
    // Report start comes before page 1 is headed: the information block needs its tabs.
    QueryReportHeading::SetUpFiler(
        ReportFiler1,
        [this](ReportCanvas &report) {
            ReportBefore(report);
            PrintReportHeader(report);
        },
        [this](ReportCanvas &report) { run(report); });
}

TfmBaseRescardRep::~TfmBaseRescardRep() = default;

std::unique_ptr<ReportDataModule> TfmBaseRescardRep::CreateReportDM()
{
    return CreateClientDM<TdmRescardReportClient>(&m_connection);
}

TdmRescardReportClient &TfmBaseRescardRep::dmResRep()
{
    // Unchecked, and valid because CreateReportDM makes this type; an override must return it or a
    // class derived from it.
    return static_cast<TdmRescardReportClient &>(GetdmReport());
}

void TfmBaseRescardRep::ReportBefore(ReportCanvas &report)
{
    report.SetFont(QStringLiteral("Arial"), RescardFontSize);
    QueryReportHeading::SaveInformationTabs(report, InfoTabs);
    if (dmResRep().UseCrossRef())
        dmResRep().InsertCrossRefRecords();
}

void TfmBaseRescardRep::run(ReportCanvas &report)
{
    // Closing the look-ups matters beyond this run: openedLookup opens a query only when it is
    // closed, so one left open would give the next run the old rows.
    const auto closeData = [this] {
        dmResRep().MainQuery().close();
        dmResRep().DetailQuery1().close();
        dmResRep().DetailQuery2().close();
        dmResRep().RescardDestDataSet().close();
        dmResRep().ResvtnItemizeDataSet().close();
    };
    try {
        PrepareMainQuery();
        PrintBody(report);
    } catch (...) {
        closeData();
        throw;
    }
    closeData();
}

void TfmBaseRescardRep::printGroups(ReportCanvas &report)
{
    DataSet &rows = dmResRep().OpenQuery(dmResRep().MainQuery());
    rows.first();
    skipUnprinted(rows);
    // The key is read only when there is a row to read it from. Only neighbouring rows are
    // compared, so keys A, B, A make three groups; the query has to deliver its rows ordered by
    // group.
    QString groupKey = rows.eof() ? QString() : GroupKey(rows);
    BodyHeader(report);
    // The row is printed before anything asks whether there is one: an empty query prints one of blanks.
    for (;;) {
        KeepLinesTogether(report, RowLines(rows));
        PrintRow(report, rows);
        // Ends a query without printable rows after its one blank row.
        if (rows.eof())
            break;
        rows.next();
        skipUnprinted(rows);
        if (rows.eof())
            break;
        const QString key = GroupKey(rows);
        if (key != groupKey) {
            // The cursor already stands on the first row of the next group here. With keys A, A, B
            // the footer of A prints while the row is B's, so BodyFooter must work from amounts
            // gathered in PrintRow, whereas BodyHeader can read its group's values from the
            // current row.
            KeepLinesTogether(report, TotalsLines);
            BodyFooter(report);
            report.NewLine();
            BodyHeader(report);
        }
        groupKey = key;
    }
    // Room for two totals blocks, four lines, so that the last group's totals and what BodyAfter
    // prints are not parted by a page break.
    KeepLinesTogether(report, 2 * TotalsLines);
    BodyFooter(report);
    BodyAfter(report);
}

void TfmBaseRescardRep::PrintBody(ReportCanvas &report)
{
    printGroups(report);
}

QString TfmBaseRescardRep::GroupKey(const DataSet &) const
{
    // One key for all rows puts the whole report in a single group unless a descendant overrides
    // this.
    return {};
}

void TfmBaseRescardRep::BodyHeader(ReportCanvas &) {}

void TfmBaseRescardRep::PrintRow(ReportCanvas &, const DataSet &) {}

int TfmBaseRescardRep::RowLines(const DataSet &)
{
    return 1;
}

void TfmBaseRescardRep::BodyFooter(ReportCanvas &) {}

void TfmBaseRescardRep::BodyAfter(ReportCanvas &) {}

QString TfmBaseRescardRep::TenthsText(double value)
{
    // The decimal mark still follows the default locale; only the grouping is dropped, so 1234.56
    // gives 1234.6 where the mark is a point.
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value, 'f', 1);
}

void TfmBaseRescardRep::KeepLinesTogether(ReportCanvas &report, int lines)
{
    ReportCells::KeepLinesTogether(report, lines);
}

bool TfmBaseRescardRep::Printed(const DataSet &) const
{
    return true;
}

void TfmBaseRescardRep::skipUnprinted(DataSet &rows) const
{
    while (!rows.eof() && !Printed(rows))
        rows.next();
}

void TfmBaseRescardRep::PrintPageHeader(ReportCanvas &report)
{
    TfmRPPBasePrevRep::PrintPageHeader(report);
    if (report.CurrentPage() == 1)
        QueryReportHeading::PrintInformationBlock(report, InfoTabs, {RepTitle(), m_loginName, m_printedAt, Filter()});
}

void TfmBaseRescardRep::PrintPageFooter(ReportCanvas &report)
{
    // The font is put back before the designed footer prints, so the page number's font does not
    // carry over into it or into the body that goes on afterwards.
    const ReportFont font = report.Font();
    report.SetFont(QStringLiteral("Arial"), RescardFontSize);
    QueryReportHeading::PrintPageNumber(report);
    report.SetFont(font);
    TfmRPPBasePrevRep::PrintPageFooter(report);
}

void TfmBaseRescardRep::GetBirthMonth(QString &month, QString &year, const QDateTime &date)
{
    if (isNoDate(date)) {
        month = QLocale().monthName(1);
        year = QStringLiteral("2000");
        return;
    }
    const QString text = QLocale().toString(date.date(), QStringLiteral("MMMM yyyy"));
    // "March 1985" splits into "March" and "1985". Without a blank, left(-1) returns the whole
    // text as the month and the year stays empty.
    const qsizetype blank = text.indexOf(u' ');
    month = text.left(blank);
    year = blank < 0 ? QString() : text.mid(blank + 1);
}

QString TfmBaseRescardRep::TravelCategoryCaption(qint64 category)
{
    static const char *const captions[] = {
        QT_TR_NOOP("Air"),  QT_TR_NOOP("Hotel"),          QT_TR_NOOP("Car"),       QT_TR_NOOP("Cruise"),
        QT_TR_NOOP("Tour"), QT_TR_NOOP("Rail"),           QT_TR_NOOP("Transportation"), QT_TR_NOOP("Insurance"),
        QT_TR_NOOP("Serv Fee"), QT_TR_NOOP("Miscellaneous")};
    // Categories count from 1: 1 is "Air", 10 "Miscellaneous", while 0 or 11 gives a single blank.
    // The captions are only marked in the table and translated at the call below, so they follow
    // the language in use at that time.
    if (category < 1 || category > qint64(std::size(captions)))
        return QStringLiteral(" ");
    return tr(captions[category - 1]);
}

DataSet &TfmBaseRescardRep::openedLookup(ServerQuery &query)
{
    // Only the opening call goes to the first row; later calls leave the cursor where it was, and
    // seekRising moves on from there.
    if (!query.isOpen())
        dmResRep().OpenQuery(query).first();
    return query.result();
}

void TfmBaseRescardRep::GetDestinations(qint64 rescardNo, QString &text)
{
    DataSet &destinations = openedLookup(dmResRep().RescardDestDataSet());
    seekRising(destinations, QStringLiteral("RESCARDNO"), rescardNo);
    const Field &number = destinations.fieldByName(QStringLiteral("RESCARDNO"));
    const Field &destination = destinations.fieldByName(QStringLiteral("DESTINATION"));
    // Gathered apart from `text` so that the chop takes only a comma added here: "Rome,Paris,"
    // becomes "Rome,Paris". For a res card without any row the chop meets an empty string and the
    // caller's text stays as it was.
    QString listed;
    for (; !destinations.eof() && number.asLargeInt() == rescardNo; destinations.next())
        listed += destination.asString() + u',';
    // A res card without destinations has its one row without a name.
    listed.chop(1);
    text += listed;
}

DataSet *TfmBaseRescardRep::FindItemizedAmounts(qint64 reservationNo)
{
    DataSet &amounts = openedLookup(dmResRep().ResvtnItemizeDataSet());
    seekRising(amounts, QStringLiteral("RESERVATION_LINKNO"), reservationNo);
    // The search stops at the first number not below the wanted one, which may be a higher one:
    // looking for 6 among 5 and 8 stops on 8, and the result is null.
    if (amounts.eof() || amounts.fieldByName(QStringLiteral("RESERVATION_LINKNO")).asLargeInt() != reservationNo)
        return nullptr;
    return &amounts;
}

bool TfmBaseRescardRep::itemizes(const DataSet &row) const
{
    // A reservation allowed another currency is itemized only in the agency's.
    const bool foreignCurrency = row.fieldByName(QStringLiteral("ALLOWMULTICURRENCY")).asString() == u"Y"
        && row.fieldByName(QStringLiteral("VENDORCURRENCY")).asString() != m_agencyCurrency;
    // With the agency in USD, a reservation marked "Y" with vendor currency EUR is left out, but
    // one not marked "Y" is itemized whatever its vendor currency. The eof check keeps the blank
    // row of an empty query from looking up amounts.
    return m_itemizationDetails && !foreignCurrency && !row.eof();
}

int TfmBaseRescardRep::ItemizedLineCount()
{
    DataSet &row = dmResRep().MainQuery().result();
    if (!itemizes(row))
        return 0;
    const qint64 reservationNo = row.fieldByName(QStringLiteral("RESERVATIONNO")).asLargeInt();
    DataSet *amounts = FindItemizedAmounts(reservationNo);
    int lines = 0;
    if (amounts) {
        const Field &reservation = amounts->fieldByName(QStringLiteral("RESERVATION_LINKNO"));
        // Counting leaves the cursor behind the reservation's rows. PrintItemizationDetails can
        // still follow for the same reservation, because its own look-up walks back to the first
        // of them.
        for (; !amounts->eof() && reservation.asLargeInt() == reservationNo; amounts->next())
            ++lines;
    }
    return lines;
}

void TfmBaseRescardRep::PrintItemizationDetails(ReportCanvas &report)
{
    report.NewLine();
    DataSet &row = dmResRep().MainQuery().result();
    bool printed = false;
    if (itemizes(row)) {
        const qint64 reservationNo = row.fieldByName(QStringLiteral("RESERVATIONNO")).asLargeInt();
        if (DataSet *amounts = FindItemizedAmounts(reservationNo)) {
            const Field &reservation = amounts->fieldByName(QStringLiteral("RESERVATION_LINKNO"));
            for (; !amounts->eof() && reservation.asLargeInt() == reservationNo; amounts->next()) {
                const Currency base = amounts->fieldByName(QStringLiteral("BASE")).asCurrency();
                const Currency tax = amounts->fieldByName(QStringLiteral("TAX")).asCurrency();
                const Currency commission = amounts->fieldByName(QStringLiteral("COMMISSION")).asCurrency();
                // The first amount is the rounded sum, not the sum of rounded parts: half a cent
                // of base and half a cent of tax print as 0.01, 0.00 and 0.00. QTY is formatted as
                // hundredths, so 200 prints as 2.00.
                PrintCells(report, ItemizedTabs,
                           {QString(), Text(*amounts, "DESCRIPTION"),
                            TravelCategoryCaption(amounts->fieldByName(QStringLiteral("TRAVELCATEGORY_LINKNO")).asLargeInt()),
                            Text(*amounts, "PLUSMINUS") == u"T" ? QStringLiteral("-") : QStringLiteral("+"),
                            CentsText(amounts->fieldByName(QStringLiteral("QTY")).asLargeInt()),
                            CentsText(Cents(base + tax)), CentsText(Cents(base)), CentsText(Cents(tax)),
                            CentsText(Cents(commission))});
                printed = true;
            }
        }
    }
    // The choice rests on lines really printed, not on the option, so a reservation without
    // itemized rows keeps AmountTabs. This class does not save these tab sets; a descendant must
    // have done so before calling. The caller goes on at the third cell.
    report.RestoreTabs(printed ? ItemizedAmountTabs : AmountTabs);
    report.Tab();
    report.Tab();
}

qint64 TfmBaseRescardRep::Cents(Currency amount)
{
    // The divisor is the number of raw units in a cent. Halves go to the even cent: 0.125 becomes
    // 12 cents and 0.135 becomes 14.
    return AmountRounding::DivideNearestEven(amount.raw(), Currency::Scale / 100);
}

qint64 TfmBaseRescardRep::Cents(const Field &amount)
{
    return Cents(amount.asAmount());
}

QString TfmBaseRescardRep::CentsText(qint64 cents)
{
    return StringFuncs::FormatCents(cents);
}

void TfmBaseRescardRep::AddToGroup(qint64 base, qint64 tax, qint64 commission)
{
    m_group.base += base;
    m_group.tax += tax;
    m_group.commission += commission;
}

TfmBaseRescardRep::Totals TfmBaseRescardRep::CloseGroup()
{
    // The fare is worked out only here, so it is stale until the group is closed: base 10000 and
    // tax 2000 give 12000. The group's amounts are not zeroed, so StartGroup has to come before
    // the next group's rows, and a second call would count the same group twice in the grand
    // totals.
    m_group.fare = m_group.base + m_group.tax;
    m_grand.fare += m_group.fare;
    m_grand.base += m_group.base;
    m_grand.tax += m_group.tax;
    m_grand.commission += m_group.commission;
    return m_group;
}

void TfmBaseRescardRep::InvoicedAmounts::add(const InvoicedAmounts &other)
{
    total += other.total;
    commission += other.commission;
    invoiced += other.invoiced;
    balance += other.balance;
    invoicedOutside += other.invoicedOutside;
}

void TfmBaseRescardRep::PrintTotalsLine(ReportCanvas &report, const QString &caption, double captionEnd,
                                        const QStringList &amounts, const QList<double> &ends)
{
    report.NewLine();
    report.SetBold(true);
    report.PrintRight(caption, report.LeftMargin + captionEnd);
    report.SetBold(false);
    // The shorter list decides how many amounts print; those without an end position are left out.
    for (qsizetype at = 0; at < amounts.size() && at < ends.size(); ++at)
        report.PrintRight(amounts.at(at), report.LeftMargin + ends.at(at));
    report.NewLine();
}

void TfmBaseRescardRep::KeepInchTogether(ReportCanvas &report)
{
    // An exact inch still fits. This measures the page itself and so does not depend on the
    // current font's line height, unlike KeepLinesTogether.
    if (report.YPos + 1.0 > report.PageHeight() - report.BottomMargin)
        report.NewPage();
}

void TfmBaseRescardRep::DefineTabs(ReportCanvas &report, int number, const QList<Cell> &cells)
{
    ReportCells::DefineTabs(report, number, cells);
}

void TfmBaseRescardRep::PrintCells(ReportCanvas &report, int number, const QStringList &texts)
{
    ReportCells::PrintCells(report, number, texts);
}

void TfmBaseRescardRep::PrintGroupBand(ReportCanvas &report, const QString &key)
{
    const ReportFont font = report.Font();
    ReportFont white = font;
    white.color = Qt::white;
    report.SetFont(white);
    // The band replaces the tabs in force, so whatever prints next must restore its own set, as
    // PrintCells does by its number. Only the colour of the font changes, and the caller's font is
    // back before the line ends.
    report.ClearTabs();
    report.SetTab(report.LeftMargin, TabJustify::Left, GroupBandWidth, 0, BoxLineBottom, GroupBandShade);
    report.PrintTab(key);
    report.SetFont(font);
    report.NewLine();
}

QString TfmBaseRescardRep::Text(const DataSet &row, const char *column)
{
    return ReportCells::Text(row, column);
}

QString TfmBaseRescardRep::DateText(const Field &date, const QString &format)
{
    return ReportCells::DateText(date, format);
}
