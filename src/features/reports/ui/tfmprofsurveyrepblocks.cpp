// The traveler blocks and the travel preferences of the client survey.
#include "features/reports/ui/tfmprofsurveyrepnonmdi.h"

#include "data/cardnumbers.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/profiles/client/birthdateencodingfuncs.h"

#include <QLocale>

namespace {

const QString LoyaltyBlank = QStringLiteral("______________________");
const QString WideBlank = QStringLiteral("_________________________");
const QString NarrowBlank = QStringLiteral("___________________");
constexpr int EmptyTravelerBlocks = 3;

// A column the query does not have and a null value both give an empty text, so callers need no
// check of their own.
QString travelerText(const DataSet &row, const char *column)
{
    const Field *field = row.findField(QLatin1String(column));
    return field && !field->isNull() ? field->asString() : QString();
}

// Returns -1 for a missing column or a null, which the grouping loops below also use as their
// "nothing yet" start value.
qint64 travelerNumber(const DataSet &row, const char *column)
{
    const Field *field = row.findField(QLatin1String(column));
    return field && !field->isNull() ? field->asLargeInt() : -1;
}

QString orBlank(const QString &text)
{
    return text.isEmpty() ? LoyaltyBlank : text;
}

/// ISSUECITY ", " ORIGINCOUNTRY trimmed, without the comma of a missing half.
QString issuingPlace(const DataSet &traveler)
{
    QString place = (travelerText(traveler, "ISSUECITY") + QStringLiteral(", ") + travelerText(traveler, "ORIGINCOUNTRY"))
                        .trimmed();
    // "Paris" without a country is "Paris," after the trim and becomes "Paris"; with both halves
    // missing, the lone comma goes and the text is empty. The trim has to come first, as the
    // trailing space would hide the comma from endsWith.
    if (place.startsWith(u',') || place.endsWith(u','))
        place.remove(place.indexOf(u','), 1);
    return place.trimmed();
}

QString passportExpiry(const DataSet &traveler)
{
    const Field *field = traveler.findField(QStringLiteral("PASSPORTEXPIRE"));
    if (!field || field->isNull())
        return QStringLiteral(" ");
    const QDate date = field->value().toDate();
    // Dates up to and including 30 December 1899 count as not set. A single space is returned for
    // them, as for a null or invalid date.
    return date.isValid() && date > QDate(1899, 12, 30) ? QLocale().toString(date, QStringLiteral("MMM d, yyyy"))
                                                         : QStringLiteral(" ");
}

} // namespace

void TfmProfSurveyRepNonMDI::printTravelers(ReportCanvas &report, qint64 profileNo)
{
    // The counter numbers the traveler blocks and is left at the next free number. After two
    // travelers it stands at 3, where printEmptyTravelers goes on when called next.
    m_passCount = 1;
    dmProfRep().GetPassenger(profileNo);
    DataSet &travelers = dmProfRep().OpenQuery(dmProfRep().DetailQuery1());
    qint64 previous = -1;
    // Closes a traveler with two spare loyalty lines for handwriting and moves the number on. It
    // runs when the next traveler begins and once more after the loop, because the last traveler
    // has no successor to trigger it.
    const auto blockEnd = [this, &report] {
        for (int line = 0; line < 2; ++line) {
            printCells(report, PassportTabs, {LoyaltyBlank, LoyaltyBlank, LoyaltyBlank});
            nextLine(report);
        }
        ++m_passCount;
    };
    for (travelers.first(); !travelers.eof(); travelers.next()) {
        const qint64 passengerNo = travelerNumber(travelers, "PASSENGERNO");
        // The query gives a row per loyalty program, so the heading prints only when PASSENGERNO
        // changes. Rows of one traveler have to be adjacent, or the traveler would get a second
        // block.
        if (passengerNo != previous) {
            if (previous != -1)
                blockEnd();
            printTravelerHeading(report, travelers);
            previous = passengerNo;
        }
        // A traveler without a loyalty program still gets this line, made up of blanks to fill in.
        printCells(report, PassportTabs,
                   {orBlank(travelerText(travelers, "CARDDESCRIPTION")), loyaltyNumber(travelers),
                    orBlank(travelerText(travelers, "NAMEONACCT"))});
        nextLine(report);
    }
    if (previous != -1)
        blockEnd();
    dmProfRep().DetailQuery1().close();
}

void TfmProfSurveyRepNonMDI::printTravelerHeading(ReportCanvas &report, const DataSet &traveler)
{
    // The rule separates travelers, so the first one goes without it.
    if (m_passCount > 1) {
        separatorRule(report);
        nextLine(report);
    }
    using namespace BirthDateEncodingFuncs;
    // The reader is handed a lookup that turns a missing column or a null into an invalid
    // QVariant, so incomplete birth dates pass through without special handling here.
    const BirthDateParts parts = ReadBirthDateParts([&traveler](const QString &name) {
        const Field *field = traveler.findField(name);
        return field && !field->isNull() ? field->value() : QVariant();
    });
    const QDate born = BirthDateFrom(parts);
    // Only a valid date with year, month and day all above 0 is formatted directly. A birthday
    // with, say, no year goes through FormatSpecialDate, which works from the month-day and date
    // codes.
    const QString birthday = born.isValid() && parts.year > 0 && parts.month > 0 && parts.day > 0
        ? QLocale().toString(born, QStringLiteral("MMM d, yyyy"))
        : FormatSpecialDate(BirthMonthDayCode(parts), BirthDateCode(parts), QStringLiteral("MMM d, yyyy"));
    QStringList cells{QString::number(m_passCount) + QStringLiteral(". ") + travelerText(traveler, "FIRSTNAME"),
                      travelerText(traveler, "MIDDLEINIT"), travelerText(traveler, "LASTNAME"),
                      travelerText(traveler, "GENDER"), birthday};
    // The cell is appended last, so leaving it out does not shift the others.
    if (DisplayAssociateId)
        cells << travelerText(traveler, "TRAVELERID");
    printCells(report, TravelerTabs, cells);
    addressHeading(report);
    // Empty address lines are dropped, so a missing second line leaves no gap in the block.
    for (const QString &line : SurveyAddressLines(traveler, QString())) {
        if (line.isEmpty())
            continue;
        printCells(report, AddressTabs, {line});
        nextLine(report);
    }
    nextLine(report);
    passportHeading(report);
    printCells(report, PassportTabs,
               {travelerText(traveler, "PASSPORTNO"), passportExpiry(traveler), issuingPlace(traveler)});
    nextLine(report);
    loyaltyHeading(report);
}

void TfmProfSurveyRepNonMDI::printEmptyTravelers(ReportCanvas &report)
{
    // Prints three numbered blocks to be filled in by hand, in the same order as a real traveler:
    // address, passport, loyalty programs. The rule is drawn for each one, the first included,
    // since it has to stand apart from whatever came before.
    for (int block = 0; block < EmptyTravelerBlocks; ++block) {
        separatorRule(report);
        nextLine(report);
        report.PrintLeft(QString::number(m_passCount) + u'.', report.LeftMargin);
        addressHeading(report);
        for (int line = 0; line < 3; ++line) {
            printCells(report, AddressTabs, {WideBlank});
            nextLine(report);
        }
        passportHeading(report);
        printCells(report, PassportTabs, {WideBlank, NarrowBlank, NarrowBlank});
        nextLine(report);
        loyaltyHeading(report);
        for (int line = 0; line < 2; ++line) {
            printCells(report, PassportTabs, {WideBlank, WideBlank, NarrowBlank});
            nextLine(report);
        }
        ++m_passCount;
    }
}

void TfmProfSurveyRepNonMDI::printTravelPreferences(ReportCanvas &report, qint64 profileNo)
{
    // With no category chosen the bar stands alone.
    if (CatList.trimmed().isEmpty())
        return;
    // Also the wrap limit below: with 4 per line, the fourth code raises the column to 5 and
    // starts a new line, while a fifth code leaves the column at 2.
    const int codesPerLine = PrintAllCodes ? 4 : 2;
    dmProfRep().PrepareMarketing(profileNo, CatList);
    try {
        DataSet &codes = dmProfRep().OpenQuery(dmProfRep().DetailQuery1());
        qint64 category = -1;
        for (codes.first(); !codes.eof(); codes.next()) {
            if (travelerNumber(codes, "CATEGORYNO") != category) {
                category = travelerNumber(codes, "CATEGORYNO");
                // A column other than 1 means the previous category ended in the middle of a line,
                // which has to be finished before the bold heading.
                if (m_marketingColumn != 1)
                    nextLine(report);
                report.SetBold(true);
                report.PrintLeft(travelerText(codes, "DESCRIPTION"), report.LeftMargin);
                report.SetBold(false);
                nextLine(report);
                report.RestoreTabs(MarketingTabs);
                m_marketingColumn = 1;
            }
            // An empty PROFILE_LINKNO marks a code the profile does not have. Such codes print as
            // "[  ]" with PrintAllCodes and are skipped otherwise; the category heading has
            // already printed by then, so it can stand without codes.
            const bool chosen = !travelerText(codes, "PROFILE_LINKNO").isEmpty();
            if (!chosen && !PrintAllCodes)
                continue;
            report.PrintTab((chosen ? QStringLiteral("[X] ") : QStringLiteral("[  ] ")) + travelerText(codes, "CODEVALUE"));
            if (++m_marketingColumn > codesPerLine) {
                nextLine(report);
                report.RestoreTabs(MarketingTabs);
                m_marketingColumn = 1;
            }
        }
    } catch (...) {
        // The same detail query also serves printTravelers, so it is closed before the exception
        // travels on.
        dmProfRep().DetailQuery1().close();
        throw;
    }
    dmProfRep().DetailQuery1().close();
}

void TfmProfSurveyRepNonMDI::separatorRule(ReportCanvas &report)
{
    report.RestoreTabs(RuleTabs);
    report.Tab();
    // Switches back to the traveler cells after the rule but does not end the line; callers do
    // that with nextLine.
    report.RestoreTabs(TravelerTabs);
}

void TfmProfSurveyRepNonMDI::addressHeading(ReportCanvas &report)
{
    // The first call ends the traveler's name line, which is still open, and the second leaves a
    // blank line.
    nextLine(report);
    nextLine(report);
    report.SetBold(true);
    printCells(report, AddressTabs, {tr("Address")});
    report.SetBold(false);
    nextLine(report);
}

void TfmProfSurveyRepNonMDI::passportHeading(ReportCanvas &report)
{
    report.SetBold(true);
    printCells(report, PassportTabs, {tr("Passport No."), tr("Exp. Date"), tr("Issuing City/Country")});
    report.SetBold(false);
    nextLine(report);
}

void TfmProfSurveyRepNonMDI::loyaltyHeading(ReportCanvas &report)
{
    report.SetBold(true);
    // The caption, the column titles and the program lines below share the passport tab set, so
    // changing its widths moves both tables.
    printCells(report, PassportTabs, {tr("Loyalty Programs:")});
    nextLine(report);
    printCells(report, PassportTabs, {tr("Program Name"), tr("Account Number"), tr("Name(s) on Account")});
    report.SetBold(false);
    nextLine(report);
}

QString TfmProfSurveyRepNonMDI::loyaltyNumber(const DataSet &traveler) const
{
    const QString number = travelerText(traveler, "CCNUMBER").trimmed();
    // Tested before masking, so that a missing number gives a line to write on. A number that is
    // there is masked unless MayViewCardNumbers is set.
    if (number.isEmpty())
        return LoyaltyBlank;
    return MayViewCardNumbers ? number : MaskAccountNumber(number, false, {});
}
