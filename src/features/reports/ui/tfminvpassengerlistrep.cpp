/*
 * Prints a block per reservation below each inventory detail. The detail query gives several rows
 * per reservation, so SubRep gathers adjacent rows with the same number into one Reservation
 * through collect and prints it when the number changes. printReservation writes the summary line,
 * and printTravelers then runs a second query for the names. The include-amounts flag is read for
 * the heading as well as for each block, so it must be set before printing and stay unchanged
 * until the end.
 */
#include "features/reports/ui/tfminvpassengerlistrep.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/profiles/client/birthdateencodingfuncs.h"
#include "util/stringfuncs.h"

using ReportCells::Text;

namespace {

// Numbers continue from the first one left to sub reports. Each set needs its own, because lines
// are printed by restoring a set by number.
constexpr int PassHeadingTabs = TfmBaseInventoryRep::FirstSubTabs, PassAmountTabs = PassHeadingTabs + 1;
constexpr int PassPlainHeadingTabs = PassHeadingTabs + 2, PassPlainTabs = PassHeadingTabs + 3, PassTravelerTabs = PassHeadingTabs + 4;
// The gap kept inside a right-justified amount's cell.
constexpr double AmountMargin = 0.1;
// The inches right of the left margin where the remarks caption under the travelers starts.
constexpr double RemarksCaptionStart = 1.0;

// Splits remarks at line ends, taking "\r\n" as one: "a\r\nb" gives "a" and "b". Empty text gives
// an empty list, not a list with one empty line, because the callers use isEmpty to tell whether
// there are remarks at all.
QStringList remarkLines(const QString &text)
{
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return lines.isEmpty() ? QStringList() : lines.split(u'\n');
}

} // namespace

TfmInvPassengerListRep::TfmInvPassengerListRep(TDMAppServerClient &connection, QWidget *parent)
    : TfmBaseInventoryRep(connection, parent)
{
    setObjectName(QStringLiteral("fmInvPassengerListRep"));
    setWindowTitle(tr("Passenger List"));
}

QString TfmInvPassengerListRep::Title()
{
    return tr("Traveler List");
}

// Each part is added with a space after it, and the last space is trimmed off: 2 adults, 0
// children and 1 infant give "2A 1I". With all counts 0 the text is empty.
QString TfmInvPassengerListRep::TravelerCountText(const TravelerCount &count)
{
    QString text;
    for (const auto &[number, letter] : {std::pair{count.adults, u'A'}, std::pair{count.children, u'C'},
                                         std::pair{count.infants, u'I'}})
        if (number > 0)
            text += QString::number(number) + QChar(letter) + u' ';
    return text.trimmed();
}

bool TfmInvPassengerListRep::PrepareDetailQuery(qint64 invDetailNo)
{
    dmInvRep().PreparePassengerList(invDetailNo);
    return OpenDetailRows();
}

// Saves the sets for both forms of the report whatever the flag says, so SubRep and
// printReservation find their tabs either way.
void TfmInvPassengerListRep::DefineSubTabs(ReportCanvas &report)
{
    const QList<double> amounts{1.25, 1.25, 1.3, 1, 1, 1.2};
    SaveSubTabs(report, PassHeadingTabs, CellsOf(amounts, ShadedCell(HeadingShade)));
    QList<ReportCells::Cell> amountCells = CellsOf(amounts);
    // Starts at 2 because the first two columns, date and traveler count, are text; the four after
    // them hold amounts and line up on the right.
    for (qsizetype at = 2; at < amountCells.size(); ++at) {
        amountCells[at].justify = TabJustify::Right;
        amountCells[at].margin = AmountMargin;
    }
    SaveSubTabs(report, PassAmountTabs, amountCells);
    const QList<double> plain{1, 1.25, 5};
    SaveSubTabs(report, PassPlainHeadingTabs, CellsOf(plain, ShadedCell(HeadingShade)));
    SaveSubTabs(report, PassPlainTabs, CellsOf(plain));
    SaveSubTabs(report, PassTravelerTabs, CellsOf({0.5, 1, 5.5}));
}

// Adds one row to its reservation. Date, amounts and remarks are overwritten, not summed, so they
// end as the last row gave them; only the traveler counts grow from row to row. The type must
// match exactly, and a row of another type counts no traveler.
void TfmInvPassengerListRep::collect(Reservation &reservation, const DataSet &row) const
{
    reservation.date = ShortDate(row.fieldByName(QStringLiteral("RESDATE")));
    reservation.base = row.fieldByName(QStringLiteral("CALCTOTALBASE")).asLargeInt();
    reservation.tax = row.fieldByName(QStringLiteral("CALCTOTALTAX")).asLargeInt();
    reservation.commission = row.fieldByName(QStringLiteral("CALCTOTALCOMM")).asLargeInt();
    reservation.remarks = remarkLines(Text(row, "INVOICEREMARKS"));
    const QString type = Text(row, "PASSTYPE");
    if (type == QLatin1String("Adult"))
        ++reservation.travelers.adults;
    else if (type == QLatin1String("Child"))
        ++reservation.travelers.children;
    else if (type == QLatin1String("Infant"))
        ++reservation.travelers.infants;
}

void TfmInvPassengerListRep::SubRep(ReportCanvas &report, DataSet &details)
{
    if (m_includeAmounts)
        PrintSubHeading(report, {{PassHeadingTabs,
                                  {tr("Date Reserved"), tr("Traveler Count"), tr("Total Fare"), tr("Total Base"),
                                   tr("Total Tax"), tr("Total Commission")}}});
    else
        PrintSubHeading(report, {{PassPlainHeadingTabs, {tr("Date Reserved"), tr("Traveler Count"), tr("Itin/Invoice Remarks")}}});
    // The field is fetched once and read again after every step, so it gives the number of the row
    // the data set stands on.
    const Field &number = details.fieldByName(QStringLiteral("RESERVATIONNO"));
    details.first();
    Reservation reservation;
    reservation.number = number.asLargeInt();
    for (; !details.eof(); details.next()) {
        // Compares with the reservation being gathered, so rows of one reservation must stand
        // together. Rows numbered 7, 7, 9 print 7 on reaching 9; the same number coming back later
        // would start a second block.
        if (number.asLargeInt() != reservation.number) {
            printReservation(report, reservation);
            reservation = Reservation();
            reservation.number = number.asLargeInt();
        }
        collect(reservation, details);
    }
    // No change of number follows the last reservation, so it is printed here.
    printReservation(report, reservation);
}

void TfmInvPassengerListRep::printRemarks(ReportCanvas &report, const QStringList &remarks, double start, double end)
{
    for (const QString &line : remarks)
        report.PrintMemo(line, TabJustify::Left, report.LeftMargin + start, end, true);
}

void TfmInvPassengerListRep::printReservation(ReportCanvas &report, const Reservation &reservation)
{
    // The reservation's line with its first traveler.
    ReportCells::KeepLinesTogether(report, 2);
    const QString count = TravelerCountText(reservation.travelers);
    if (m_includeAmounts) {
        // The fare is worked out here from base and tax: 10000 and 850 cents print as a fare of
        // 10850 cents.
        ReportCells::PrintCells(report, PassAmountTabs,
                                {reservation.date, count, StringFuncs::FormatCents(reservation.base + reservation.tax),
                                 StringFuncs::FormatCents(reservation.base), StringFuncs::FormatCents(reservation.tax),
                                 StringFuncs::FormatCents(reservation.commission)});
    } else {
        report.RestoreTabs(PassPlainTabs);
        report.PrintTab(reservation.date);
        report.PrintTab(count);
        // Without remarks nothing else would end the line begun by the two tabs above.
        if (reservation.remarks.isEmpty())
            report.NewLine();
        else
            printRemarks(report, reservation.remarks, 2.75, 4.75);
    }
    printTravelers(report, reservation.number);
    // Without amounts the remarks already stand beside the count, so they follow the travelers
    // only in the form with amounts.
    if (m_includeAmounts && !reservation.remarks.isEmpty()) {
        ReportCells::KeepLinesTogether(report, 1);
        // The caption is wider than its column and runs up to the remarks.
        report.PrintLeft(tr("Itin/Invoice Remarks: "), report.LeftMargin + RemarksCaptionStart);
        printRemarks(report, reservation.remarks, 2, 5.5);
    }
}

// Uses the second detail query because SubRep is still walking its own rows when a reservation is
// printed. Opening and closing happen within this call, once per reservation.
void TfmInvPassengerListRep::printTravelers(ReportCanvas &report, qint64 reservationNo)
{
    dmInvRep().PrepareResPassenger(reservationNo);
    ServerQuery &query = dmInvRep().DetailQuery2();
    DataSet &travelers = dmInvRep().OpenQuery(query);
    bool first = true;
    for (travelers.first(); !travelers.eof(); travelers.next()) {
        // The birth date is read through a lookup by column name; a column the query lacks gives
        // an empty value.
        const BirthDateEncodingFuncs::BirthDateParts birth = BirthDateEncodingFuncs::ReadBirthDateParts(
            [&travelers](const QString &column) {
                const Field *part = travelers.findField(column);
                return part ? part->value() : QVariant();
            });
        // A negative age means none is known, and the name then prints alone; 0 still prints as
        // "(0 yrs)".
        const int age = BirthDateEncodingFuncs::AgeOf(birth);
        QString name = Text(travelers, "PASSNAME");
        if (age >= 0)
            name += QStringLiteral(" (") + QString::number(age) + QStringLiteral(" yrs)");
        ReportCells::KeepLinesTogether(report, 1);
        ReportCells::PrintCells(report, PassTravelerTabs,
                                {QStringLiteral(" "), first ? tr("Travelers: ") : QStringLiteral(" "), name});
        // The caption goes on the first traveler's line; later lines get a blank there, so the
        // names stay in one column.
        first = false;
    }
    query.close();
}
