/*
 * Forms the frame of a report with one sheet per profile. ReportBefore saves the tab sets for bars
 * and boxes, BodyBefore opens the profiles, and PrintBody hands each one to printProfile, which
 * calls the sections that are switched on. The remaining helpers serve those sections: they draw
 * bars and lines from the current font, open the statement prepared last, collect row numbers and
 * compose address lines.
 */
#include "features/reports/ui/tfmprofdetailrep.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"

namespace {

constexpr double DetailFontSize = 9;
// The gap between a right-justified caption and its cell's border.
constexpr double DetailCellMargin = 0.05;
// The deeper the level, the lighter the bar. titleBar writes in white and needs a dark shade
// behind it, while preferenceBar writes in black on the lightest.
constexpr int DetailSectionShade = 50, DetailSubsectionShade = 30, DetailPreferenceShade = 10;

QString columnText(const DataSet &row, const QString &column)
{
    // findField lets a missing column read as empty text, just like a null one, which suits names
    // put together from a prefix.
    const Field *field = row.findField(column);
    return field && !field->isNull() ? field->asString() : QString();
}

} // namespace

TfmProfDetailRep::TfmProfDetailRep(TDMAppServerClient &connection, QWidget *parent)
    : TfmBaseProfileRep(connection, parent)
{
    setObjectName(QStringLiteral("fmProfDetailRep"));
    InitializeDetailSectionSettings();
}

void TfmProfDetailRep::InitializeDetailSectionSettings()
{
    // Resets to the defaults first; the five switches not named below keep whatever the settings
    // type starts them with.
    DetailSectionSettings = TDetailSectionSettings{};
    DetailSectionSettings.PrintCards = false;
    DetailSectionSettings.PrintActivites = false;
    DetailSectionSettings.PrintResCards = false;
    DetailSectionSettings.PrintTravelHistory = false;
    DetailSectionSettings.PrintMoreFields = false;
    DetailSectionSettings.PrintGroups = false;
}

void TfmProfDetailRep::ReportBefore(ReportCanvas &report)
{
    TfmBaseProfileRep::ReportBefore(report);
    const double left = report.LeftMargin;
    // Each bar starts further right but ends at the same edge: 0 + 7.5, 0.5 + 7.0 and 0.75 + 6.75
    // all give 7.5.
    const auto oneCell = [&report](int number, double position, double width, int shade) {
        report.ClearTabs();
        report.SetTab(position, TabJustify::Left, width, 0, BoxLineNone, shade);
        report.SaveTabs(number);
    };
    oneCell(SectionBar, left, 7.5, DetailSectionShade);
    oneCell(SubsectionBar, left + 0.5, 7.0, DetailSubsectionShade);
    oneCell(PreferenceBar, left + 0.75, 6.75, DetailPreferenceShade);
    // The framed box of the general information: its top row, the rows between and its bottom row.
    const auto box = [&report, left](int number, int extraLines) {
        // Three pairs of caption and value; the widths add up to 7.5, the width of the section
        // bar.
        const double widths[] = {1.0, 2.0, 1.25, 1.4, 1.0, 0.85};
        report.ClearTabs();
        double position = left;
        for (int cell = 0; cell < 6; ++cell) {
            // The top or bottom line goes to all six cells, but side lines only to the outer two,
            // so the rows together form one frame without inner lines.
            int lines = extraLines;
            if (cell == 0)
                lines |= BoxLineLeft;
            if (cell == 5)
                lines |= BoxLineRight;
            const bool caption = cell % 2 == 0;
            report.SetTab(position, caption ? TabJustify::Right : TabJustify::Left, widths[cell],
                          caption ? DetailCellMargin : 0, lines);
            position += widths[cell];
        }
        report.SaveTabs(number);
    };
    box(BoxMiddle, BoxLineNone);
    box(BoxTop, BoxLineTop);
    box(BoxBottom, BoxLineBottom);
}

void TfmProfDetailRep::BodyBefore(ReportCanvas &report)
{
    TfmBaseProfileRep::BodyBefore(report);
    dmProfRep().SetKeepDetailStatements(true);
    dmProfRep().PrepareProfDetailQuery();
    // Keeps a pointer to a dataset that belongs to the data module. PrintBody dereferences it, so
    // this has to run first.
    m_profiles = &dmProfRep().OpenQuery(dmProfRep().MainQuery());
}

void TfmProfDetailRep::ReportAfter(ReportCanvas &report)
{
    // Dropped before the base class finishes the report, so the pointer does not outlast the run.
    m_profiles = nullptr;
    TfmBaseProfileRep::ReportAfter(report);
}

void TfmProfDetailRep::PrintPageHeader(ReportCanvas &report)
{
    TfmBaseProfileRep::PrintPageHeader(report);
    // Has to follow the base's header: the body goes on in the font set last, and the bar and line
    // helpers take their name and size from it.
    report.SetFont(QStringLiteral("Arial"), DetailFontSize);
}

void TfmProfDetailRep::PrintBody(ReportCanvas &report)
{
    PrintOnePerPage(report, *m_profiles, [this](ReportCanvas &canvas, DataSet &profile) { printProfile(canvas, profile); });
}

void TfmProfDetailRep::printProfile(ReportCanvas &report, DataSet &profile)
{
    const qint64 profileNo = profile.fieldByName(QStringLiteral("PROFILENO")).asLargeInt();
    const TDetailSectionSettings &on = DetailSectionSettings;
    // One switch governs four sections here; the groups below have one each.
    if (on.PrintGeneralInfo) {
        printGeneralInformation(report, profile);
        printAddresses(report, profile);
        printCommunications(report, profileNo, profile);
        printSpecialDates(report, profileNo);
    }
    if (on.PrintPassengerInfo)
        printTravelers(report, profileNo);
    if (on.PrintPNR)
        printPnrEntries(report, profileNo);
    if (on.PrintMarketing)
        printMarketing(report, profileNo);
    if (on.PrintProfileRemarks)
        printProfileRemarks(report, profile);
    if (on.PrintCards)
        printCards(report, profileNo);
    if (on.PrintActivites)
        printActivities(report, profileNo);
    if (on.PrintResCards)
        printRescards(report, profileNo);
    if (on.PrintTravelHistory)
        printTravelHistory(report, profileNo, columnText(profile, QStringLiteral("PROFILETYPE_LINKCODE")));
    if (on.PrintMoreFields)
        printMoreFields(report, profileNo);
    if (on.PrintGroups)
        printGroups(report, profileNo);
}

void TfmProfDetailRep::keep(ReportCanvas &report, int lines)
{
    KeepLinesInFont(report, lines);
}

// Name and size of the font carry over, but colour and style end as black and plain whatever they
// were before. A caller that was printing in bold has to set it again.
void TfmProfDetailRep::titleBar(ReportCanvas &report, int tabs, const QString &caption)
{
    ReportFont font = report.Font();
    report.RestoreTabs(tabs);
    report.SetFont(ReportFont{font.name, font.size, Qt::white, BoldStyle});
    report.PrintTab(caption);
    report.SetFont(ReportFont{font.name, font.size, Qt::black, NoStyle});
    report.NewLine();
}

void TfmProfDetailRep::preferenceBar(ReportCanvas &report, const QString &caption)
{
    const ReportFont font = report.Font();
    report.RestoreTabs(PreferenceBar);
    report.SetFont(ReportFont{font.name, font.size, Qt::black, BoldStyle});
    report.PrintTab(caption);
    report.SetFont(ReportFont{font.name, font.size, Qt::black, NoStyle});
    report.NewLine();
}

// Builds a tab set for this one line, then prints the cells into it. With an offset of 0.5 and
// widths 1 and 2, the cells start 0.5 and 1.5 right of the margin. The set replaces the current
// tabs without being saved, so a caller needing a numbered set afterwards must restore it.
void TfmProfDetailRep::printLine(ReportCanvas &report, double offset, const QList<Cell> &cells, int captionStyle,
                                 bool endLine)
{
    const ReportFont font = report.Font();
    report.ClearTabs();
    double position = report.LeftMargin + offset;
    for (const Cell &cell : cells) {
        report.SetTab(position, cell.caption ? TabJustify::Right : TabJustify::Left, cell.width,
                      cell.caption ? DetailCellMargin : 0);
        position += cell.width;
    }
    for (const Cell &cell : cells) {
        ReportFont style = font;
        // Captions take the given style, values the one the caller had set.
        style.style = cell.caption ? captionStyle : font.style;
        report.SetFont(style);
        report.PrintTab(cell.text);
    }
    // The last cell may have been a caption, so the caller's font is put back before anything else
    // prints.
    report.SetFont(font);
    // Without endLine the line stays open and the caller has to end it.
    if (endLine)
        report.NewLine();
}

// Opens whichever statement was prepared last, so it must directly follow its own preparation;
// another one in between would make it open the wrong rows.
DataSet &TfmProfDetailRep::openPrepared()
{
    return dmProfRep().OpenQuery(dmProfRep().LastPrepared());
}

// Returns record numbers, so a section can know how many lines it needs before it prints. The
// cursor has moved on afterwards: with a limit of 3 and ten rows it stands on the fourth, so
// callers must go to a row by its number.
QList<int> TfmProfDetailRep::rowsOf(DataSet &rows, int limit) const
{
    QList<int> numbers;
    for (rows.first(); !rows.eof() && (limit < 1 || numbers.size() < limit); rows.next())
        numbers << rows.recNo();
    return numbers;
}

QStringList TfmProfDetailRep::AddressLines(const DataSet &row, const QString &prefix, bool withDescription) const
{
    const auto part = [&](const char *column) { return columnText(row, prefix + QLatin1String(column)); };
    // Trimming after the join removes the separating space when the second line or the suite is
    // empty.
    QStringList lines{part("ADDRESS1").trimmed(), (part("ADDRESS2") + u' ' + part("APTSUITE")).trimmed()};
    QString place;
    if (CountryCode == TCountryCodeType::Ver_VIVARU) {
        place = (part("CITY") + u' ' + part("STATE") + u' ' + part("ZIP")).trimmed();
    } else {
        place = (part("CITY") + QStringLiteral(", ") + part("STATE") + u' ' + part("ZIP")).trimmed();
        // With city, state and zip all empty only the comma survives the trim; it is cleared so
        // that the line counts as empty.
        if (place == u",")
            place.clear();
    }
    lines << place;
    // The description is read without the prefix, unlike the address columns.
    if (withDescription)
        lines << columnText(row, QStringLiteral("DESCRIPTION")).trimmed();
    return lines;
}
