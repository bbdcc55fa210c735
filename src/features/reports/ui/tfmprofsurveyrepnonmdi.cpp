/*
 * Prints a survey form for each profile and can save the run as a PDF. ReportBefore saves numbered
 * tab sets, BodyBefore opens the profile query into m_profiles, PrintBody hands its rows to
 * printProfile, and ReportAfter drops the pointer, so the body can print only between those two
 * steps. printProfile sets the order of the blocks: agent lines, contact block, other
 * communications beside special dates, travelers, then preferences. The contact block records
 * which primary traveler values it printed, and the next block uses that record to avoid repeats.
 * The drawing helpers select a saved tab set by number and fill its cells from left to right.
 */
#include "features/reports/ui/tfmprofsurveyrepnonmdi.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "render/recordedreport.h"
#include "ui/waitcursorscope.h"

#include <QDate>
#include <QFile>
#include <QLocale>

namespace {

constexpr double SurveyFontSize = 9;
// Keeps a right-aligned caption from touching the left-aligned value in the next cell.
constexpr double SurveyCaptionMargin = 0.05;
constexpr int SurveyBarShade = 50;
// The underscore texts stand in for missing captions and values, giving the client room to write.
// The captions carry their own colon because they are printed as they stand.
const QString EmptyCommCaption = QStringLiteral("_______:");
const QString EmptyDateCaption = QStringLiteral("___________:");
const QString EmptyValue = QStringLiteral("_______________");

// A column the row lacks and a null column both give an empty string, so one block can read
// queries with different columns, but callers can't tell the two cases apart.
QString surveyText(const DataSet &row, const char *column)
{
    const Field *field = row.findField(QLatin1String(column));
    return field && !field->isNull() ? field->asString() : QString();
}

// Answers -1 for a missing or null column. The callers rely on -1 matching no communication type
// and no social media kind.
qint64 surveyNumber(const DataSet &row, const char *column)
{
    const Field *field = row.findField(QLatin1String(column));
    return field && !field->isNull() ? field->asLargeInt() : -1;
}

/// The stored description followed by ":", or the default caption without one.
QString contactCaption(const QString &description, const QString &fallback)
{
    // Only a stored description gets the colon added: "Mobile" becomes "Mobile:", while a fallback
    // such as "Phone:" already has one.
    return description.isEmpty() ? fallback : description + u':';
}

/// The caption of a communication type (social media by its kind); empty for an unknown type.
QString communicationTypeCaption(qint64 type, qint64 socialKind)
{
    switch (type) {
    case 1:
        return TfmProfSurveyRepNonMDI::tr("FAX");
    case 2:
        return TfmProfSurveyRepNonMDI::tr("Phone");
    case 3:
        return TfmProfSurveyRepNonMDI::tr("E-mail");
    case 4:
        return TfmProfSurveyRepNonMDI::tr("Web Site");
    case 5: {
        const char *const kinds[] = {"Facebook", "Twitter", "LinkedIn", "Google+"};
        // Kinds count from 1 and the array from 0, so kind 3 reads kinds[2], "LinkedIn". The range
        // check also catches the -1 that surveyNumber gives for a null kind.
        return socialKind >= 1 && socialKind <= 4 ? QLatin1String(kinds[socialKind - 1]) : QString();
    }
    default:
        return {};
    }
}

} // namespace

TfmProfSurveyRepNonMDI::TfmProfSurveyRepNonMDI(TDMAppServerClient &connection, QWidget *parent)
    : TfmBaseProfileRep(connection, parent)
{
    setObjectName(QStringLiteral("fmProfSurveyRepNonMDI"));
    dmProfRep().SetSingleKeyNo(-1);
}

TfmProfSurveyRepNonMDI::~TfmProfSurveyRepNonMDI()
{
    // The name stays empty unless GeneratePDF ran. The file is removed here, while m_files still
    // exists, since members are destroyed after the destructor's body.
    if (!ResultFileName.isEmpty())
        QFile::remove(ResultFileName);
}

QString TfmProfSurveyRepNonMDI::GeneratePDF()
{
    // The designed headers and footers are loaded before Execute, so that they are in place when
    // the pages are drawn.
    LoadGlobalHeaderFooter();
    ResultFileName = m_files.createFile(QStringLiteral("TMP.pdf"));
    // Lives to the end of the method, so the wait cursor covers both the run and the saving of the
    // PDF.
    WaitCursorScope wait;
    ReportFiler1.Execute();
    ReportFiler1.Stream()->SaveAsPdf(ResultFileName);
    return ResultFileName;
}

QString TfmProfSurveyRepNonMDI::EmailFileName() const
{
    return QStringLiteral("ClientSurvey.pdf");
}

void TfmProfSurveyRepNonMDI::ReportBefore(ReportCanvas &report)
{
    // The base sets up first, then the survey's own tab sets are saved under the numbers of the
    // Tabs enum. A set must be saved here before a block restores it.
    TfmBaseProfileRep::ReportBefore(report);
    const double left = report.LeftMargin;
    // Builds one tab set and saves it under `number`. Only the first cell gets an explicit
    // position; the later ones pass -1 to follow on from the cell before. Right-aligned cells,
    // which hold captions, get the caption margin and the others none.
    const auto cells = [&report](int number, double position, std::initializer_list<std::pair<TabJustify, double>> tabs,
                                 int lines = BoxLineNone, int shade = 0) {
        report.ClearTabs();
        bool first = true;
        for (const auto &[justify, width] : tabs) {
            report.SetTab(first ? position : -1, justify, width, justify == TabJustify::Right ? SurveyCaptionMargin : 0,
                          lines, shade);
            first = false;
        }
        report.SaveTabs(number);
    };
    constexpr TabJustify L = TabJustify::Left, R = TabJustify::Right;
    // Caption and value pairs follow a wide first cell. The odd cells (1 and 3) are the
    // right-aligned captions, which is the pattern printCells relies on when it styles captions.
    cells(ContactTabs, left, {{L, 2.5}, {R, 0.75}, {L, 2.0}, {R, 1.0}, {L, 1.5}});
    cells(TitleBarTabs, left, {{L, 7.5}}, BoxLineNone, SurveyBarShade);
    cells(TravelerTabs, left, {{L, 1.0}, {L, 1.0}, {L, 1.0}, {L, 0.5}, {L, 1.0}, {L, 2.0}});
    // Set up directly rather than through `cells`, which would give a right-aligned tab the
    // caption margin; the rule has to run the full 7.5 width.
    report.ClearTabs();
    report.SetTab(left, TabJustify::Right, 7.5, 0, BoxLineBottom);
    report.SaveTabs(RuleTabs);
    cells(PassportTabs, left + 0.5, {{L, 2.0}, {L, 2.0}, {L, 2.0}});
    // The marketing codes: four columns with every code, two with the profile's own.
    report.ClearTabs();
    // PrintAllCodes is read here for the column layout, so it has to be set before the report
    // starts. Four columns of 1.87 make 7.48 and two of 3.75 make 7.5, both filling the width of
    // the title bar.
    const int columns = PrintAllCodes ? 4 : 2;
    for (int column = 0; column < columns; ++column)
        report.SetTab(column == 0 ? left : -1, TabJustify::Left, PrintAllCodes ? 1.87 : 3.75,
                      column + 1 < columns ? 0.02 : 0.0);
    report.SaveTabs(MarketingTabs);
    cells(AddressTabs, left + 0.5, {{L, 3.75}});
}

void TfmProfSurveyRepNonMDI::BodyBefore(ReportCanvas &report)
{
    TfmBaseProfileRep::BodyBefore(report);
    dmProfRep().PrepareProfDetailQuery();
    // The pointer borrows the report module's main query; the form doesn't own it. It is assigned
    // after PrepareProfDetailQuery has set the query up, and PrintBody dereferences it without a
    // null check.
    m_profiles = &dmProfRep().OpenQuery(dmProfRep().MainQuery());
    report.SetFont(QStringLiteral("Arial"), SurveyFontSize);
}

void TfmProfSurveyRepNonMDI::ReportAfter(ReportCanvas &report)
{
    m_profiles = nullptr;
    TfmBaseProfileRep::ReportAfter(report);
}

void TfmProfSurveyRepNonMDI::PrintPageHeader(ReportCanvas &report)
{
    // The designed page header only: the survey has no information block.
    TfmRPPBasePrevRep::PrintPageHeader(report);
    // Sets the survey font again after the header, so that body text on a new page doesn't carry
    // on in whatever font the header used.
    report.SetFont(QStringLiteral("Arial"), SurveyFontSize);
}

void TfmProfSurveyRepNonMDI::PrintBody(ReportCanvas &report)
{
    PrintOnePerPage(report, *m_profiles, [this](ReportCanvas &canvas, DataSet &profile) { printProfile(canvas, profile); });
}

void TfmProfSurveyRepNonMDI::printProfile(ReportCanvas &report, DataSet &profile)
{
    // The key for the detail queries of the later blocks; -1 if the row has no number.
    const qint64 profileNo = surveyNumber(profile, "PROFILENO");
    report.SetFont(QStringLiteral("Arial"), SurveyFontSize);
    // Kept so that the bold italic agent lines can be undone in one step below, whatever size and
    // colour were in force.
    const ReportFont plain = report.Font();
    report.SetFont(ReportFont{plain.name, plain.size, plain.color, BoldStyle | ItalicStyle});
    const double infoLeft = report.LeftMargin + 5.25;
    for (const QString &line : {tr("Agent") + QStringLiteral(": ") + LoginName(),
                                tr("Today's Date: ") + QLocale().toString(QDate::currentDate(), QLocale::ShortFormat),
                                tr("Interface ID: ") + surveyText(profile, "INTERFACEID")}) {
        report.PrintLeft(line, infoLeft);
        report.NewLine();
    }
    report.SetFont(plain);
    // Profiles with link code "C" get their NAME on a line of its own above the contact block,
    // which itself prints the personal name from FormatName.
    if (surveyText(profile, "PROFILETYPE_LINKCODE") == u"C") {
        report.SetBold(true);
        report.PrintLeft(surveyText(profile, "NAME"), report.LeftMargin);
        report.SetBold(false);
        report.NewLine();
    }
    // Filled by printContactBlock and read by printOtherCommunications, so those two calls must
    // stay in this order.
    QStringList printedPrimaryKinds;
    printContactBlock(report, profile, printedPrimaryKinds);
    printOtherCommunications(report, profileNo, printedPrimaryKinds);
    titleBar(report, tr("Traveler Information"));
    QStringList headings{tr("First Name"), tr("Middle Name"), tr("Last Name"), tr("Gender"), tr("Birthday")};
    // The sixth cell of TravelerTabs gets a heading only when associate IDs are shown; otherwise
    // the row simply ends after the fifth.
    if (DisplayAssociateId)
        headings << tr("Associate ID");
    // Bold is switched on after titleBar, because titleBar leaves the font without any style.
    report.SetBold(true);
    printCells(report, TravelerTabs, headings);
    report.SetBold(false);
    nextLine(report);
    printTravelers(report, profileNo);
    printEmptyTravelers(report);
    nextLine(report);
    titleBar(report, tr("Travel Preferences"));
    printTravelPreferences(report, profileNo);
}

void TfmProfSurveyRepNonMDI::printContactBlock(ReportCanvas &report, const DataSet &profile,
                                               QStringList &printedPrimaryKinds)
{
    // Prints one line of the block: an address part, then two caption and value pairs. Leaving out
    // the second pair prints empty cells.
    const auto line = [&report](const QString &first, const QString &caption1, const QString &value1,
                                const QString &caption2 = {}, const QString &value2 = {}) {
        printCells(report, ContactTabs, {first, caption1, value1, caption2, value2}, true, ItalicStyle);
        report.NewLine();
    };
    // The name in bold in the first cell of the first line.
    report.RestoreTabs(ContactTabs);
    report.SetBold(true);
    report.PrintTab(FormatName(profile));
    report.SetBold(false);
    // Taken once bold is off again, so the values on this line don't inherit the bold of the name.
    const ReportFont plain = report.Font();
    const auto captionThenValue = [&report, &plain](const QString &caption, const QString &value) {
        report.SetFont(ReportFont{plain.name, plain.size, plain.color, ItalicStyle});
        report.PrintTab(caption);
        report.SetFont(plain);
        report.PrintTab(value);
    };
    captionThenValue(contactCaption(surveyText(profile, "PHONEDESC"), tr("Phone:")), surveyText(profile, "PHONE"));
    captionThenValue(tr("Salutation:"), surveyText(profile, "SALUTATION"));
    report.NewLine();

    QStringList address;
    // Empty lines are dropped so that the rest move up: without a second address line, the city
    // line prints beside the e-mail instead of leaving a gap. address.value() gives an empty
    // string past the end, so a short address needs no check.
    for (const QString &text : SurveyAddressLines(profile, QStringLiteral("P_")))
        if (!text.isEmpty())
            address << text;
    line(address.value(0), contactCaption(surveyText(profile, "FAXDESC"), tr("Fax:")), surveyText(profile, "FAX"),
         tr("Web ID:"), surveyText(profile, "WEBID"));
    // The stored web password is never printed: the client writes it in.
    line(address.value(1), contactCaption(surveyText(profile, "EMAILDESC"), tr("E-mail:")), surveyText(profile, "EMAIL"),
         tr("Web Password:"), QString());
    line(address.value(2), contactCaption(surveyText(profile, "WEBDESC"), tr("Web Site:")), surveyText(profile, "WEB"),
         DisplayMembershipId ? tr("Membership ID") + u':' : QString(),
         DisplayMembershipId ? surveyText(profile, "PROFILEID") : QString());
    // The kinds are the communication type numbers as text, matching communicationTypeCaption: "1"
    // fax, "2" phone, "3" e-mail, "4" web site. printOtherCommunications compares them with
    // QString::number(type), so both must use the same numbering.
    const struct
    {
        const char *value;
        const char *description;
        const char *kind;
        QString caption;
    } primaryTraveler[] = {{"PP_PHONE", "PP_PHONEDESC", "2", tr("Phone:")},
                           {"PP_FAX", "PP_FAXDESC", "1", tr("Fax:")},
                           {"PP_EMAIL", "PP_EMAILDESC", "3", tr("E-mail:")},
                           {"PP_WEB", "PP_WEBDESC", "4", tr("Web Site:")}};
    for (const auto &communication : primaryTraveler) {
        const QString value = surveyText(profile, communication.value);
        if (value.isEmpty())
            continue;
        line(QString(), contactCaption(surveyText(profile, communication.description), communication.caption), value);
        // Noted only for a value that was really printed. If PP_EMAIL is empty, "3" is not added
        // and a primary e-mail row can still appear under the other communications.
        printedPrimaryKinds << QLatin1String(communication.kind);
    }
}

void TfmProfSurveyRepNonMDI::printOtherCommunications(ReportCanvas &report, qint64 profileNo,
                                                      const QStringList &printedPrimaryKinds)
{
    report.SetBold(true);
    report.PrintLeft(tr("Other Communication"), report.LeftMargin + 2.4);
    report.PrintLeft(tr("Special Dates"), report.LeftMargin + 5.35);
    report.SetBold(false);
    report.NewLine();
    // Both lists are collected in full before printing, because they share lines side by side and
    // the line count depends on the longer one.
    QList<std::pair<QString, QString>> communications, dates;
    dmProfRep().GetOtherCommunication(profileNo);
    DataSet &comms = dmProfRep().OpenQuery(dmProfRep().DetailQuery1());
    for (comms.first(); !comms.eof(); comms.next()) {
        const qint64 type = surveyNumber(comms, "COMMTYPE_LINKNO");
        // The primary traveler's primary phone, and what the contact lines printed, are not repeated.
        const bool primaryTravelers = comms.field(0).asLargeInt() == 2 && surveyText(comms, "ISPRIMARY") == u"Y";
        // With "3" in the list, a type 3 row whose first field is 2 and whose ISPRIMARY is "Y" is
        // skipped. Type 2 is skipped for such rows even when the contact block printed no phone.
        if (primaryTravelers && (type == 2 || printedPrimaryKinds.contains(QString::number(type))))
            continue;
        QString caption = surveyText(comms, "DESCRIPTION").trimmed();
        // A description of blanks counts as none, and the type's own caption takes its place. An
        // unknown type then leaves just the colon before the value.
        if (caption.isEmpty())
            caption = communicationTypeCaption(type, surveyNumber(comms, "SOCMEDSUBTYPE_LINKNO"));
        communications.append({caption + u':', surveyText(comms, "COMMVALUE")});
    }
    dmProfRep().DetailQuery1().close();
    dmProfRep().GetSpecialDate(profileNo);
    DataSet &special = dmProfRep().OpenQuery(dmProfRep().DetailQuery2());
    for (special.first(); !special.eof(); special.next())
        dates.append({surveyText(special, "DESCRIPTION") + u':',
                      FormatSpecialDate(surveyText(special, "MONTHDAY"), surveyText(special, "YEARMONTHDAY"),
                                        QStringLiteral("MMM d, yyyy"))});
    dmProfRep().DetailQuery2().close();
    // Two more lines than the longer list, so both columns end with space to write in. Three
    // communications and one date give five lines: two blank entries on the left and four on the
    // right.
    const qsizetype lines = std::max(communications.size(), dates.size()) + 2;
    for (qsizetype index = 0; index < lines; ++index) {
        // Past the end of a list, value() answers the underscore pair, which is how the shorter
        // column gets filled up.
        const auto communication = communications.value(index, {EmptyCommCaption, EmptyValue});
        const auto date = dates.value(index, {EmptyDateCaption, EmptyValue});
        printCells(report, ContactTabs, {QString(), communication.first, communication.second, date.first, date.second},
                   true, ItalicStyle);
        nextLine(report);
    }
    nextLine(report);
}

void TfmProfSurveyRepNonMDI::titleBar(ReportCanvas &report, const QString &caption)
{
    // Only the name and size survive the bar. Colour and style end as black and plain rather than
    // as they were before, so callers must set bold again afterwards.
    const ReportFont font = report.Font();
    report.RestoreTabs(TitleBarTabs);
    report.SetFont(ReportFont{font.name, font.size, Qt::white, BoldStyle});
    report.PrintTab(caption);
    report.SetFont(ReportFont{font.name, font.size, Qt::black, NoStyle});
    nextLine(report);
}

void TfmProfSurveyRepNonMDI::printCells(ReportCanvas &report, int tabs, const QStringList &texts, bool captions,
                                        int captionStyle)
{
    // The caller's font is the base for every cell and is put back at the end. The line is not
    // ended here: the caller chooses between NewLine and nextLine.
    const ReportFont font = report.Font();
    report.RestoreTabs(tabs);
    for (qsizetype cell = 0; cell < texts.size(); ++cell) {
        ReportFont style = font;
        // Counting from 0, cells 1 and 3 are captions and take captionStyle; cells 0, 2 and 4 keep
        // the caller's style. An empty text must still be passed, or the later cells would slide
        // one tab to the left.
        if (captions && cell % 2 == 1)
            style.style = captionStyle;
        report.SetFont(style);
        report.PrintTab(texts.at(cell));
    }
    report.SetFont(font);
}

void TfmProfSurveyRepNonMDI::nextLine(ReportCanvas &report)
{
    report.NewLine();
    KeepLinesInFont(report, 1);
}

QString TfmProfSurveyRepNonMDI::FormatName(const DataSet &profile)
{
    QString name = surveyText(profile, "COURTESYTITLE") + u' ' + surveyText(profile, "FIRSTNAME");
    const QString middle = surveyText(profile, "MIDDLEINIT").trimmed();
    // The initial and its full stop are added together, so a blank initial leaves no stray ".".
    // "Ms", "Ann", "B", "Lee" gives "Ms Ann B. Lee".
    if (!middle.isEmpty())
        name += u' ' + surveyText(profile, "MIDDLEINIT") + u'.';
    return name + u' ' + surveyText(profile, "LASTNAME");
}

QStringList TfmProfSurveyRepNonMDI::SurveyAddressLines(const DataSet &row, const QString &prefix) const
{
    // The prefix picks one of several addresses in the same row: "P_" with "CITY" reads P_CITY.
    // Values are trimmed, so a field of blanks counts as empty.
    const auto part = [&](const char *column) {
        const Field *field = row.findField(prefix + QLatin1String(column));
        return field && !field->isNull() ? field->asString().trimmed() : QString();
    };
    const bool vivaru = CountryCode == TCountryCodeType::Ver_VIVARU;
    QString first = part("ADDRESS1");
    // The placeholder tells the client what to fill in. The second line and the description get
    // none and may come back empty.
    if (first.isEmpty() && !vivaru)
        first = tr("(Address)");
    const QString second = (part("ADDRESS2") + u' ' + part("APTSUITE")).trimmed();
    QString place;
    if (vivaru) {
        place = (part("CITY") + u' ' + part("STATE") + u' ' + part("ZIP")).trimmed();
    } else {
        // Names a missing part in parentheses: with only the city "Rome" stored, the line reads
        // "Rome, (State) (Zip Code)".
        const auto orCaption = [&part](const char *column, const char *caption) {
            const QString value = part(column);
            return value.isEmpty() ? u'(' + tr(caption) + u')' : value;
        };
        place = (orCaption("CITY", "City") + QStringLiteral(", ") + orCaption("STATE", "State") + u' '
                 + orCaption("ZIP", "Zip Code"))
                    .trimmed();
        if (place == u",")
            place.clear();
    }
    return {first, second, place, part("DESCRIPTION")};
}

QString TfmProfSurveyRepNonMDI::FormatSpecialDate(const QString &monthDay, const QString &yearMonthDay,
                                                  const QString &format)
{
    const QLocale locale;
    // Gives -1 for text that is missing or not a number, which the month and day checks below turn
    // into a blank.
    const auto number = [](const QString &text, qsizetype from, qsizetype length) {
        bool ok = false;
        const int value = text.mid(from, length).toInt(&ok);
        return ok ? value : -1;
    };
    // The range check keeps the -1 of a failed parse away from the locale and turns it into an
    // empty name.
    const auto shortMonth = [&locale](int month) {
        return month >= 1 && month <= 12 ? locale.monthName(month, QLocale::ShortFormat) : QString();
    };
    const QString unknown = QStringLiteral("??");
    const QString blank = QStringLiteral(" ");
    // "19800514" with "MMM d, yyyy" gives "May 14, 1980" in an English locale. An impossible date
    // such as "20230230" answers a blank at once and does not fall back to monthDay.
    if (!yearMonthDay.isEmpty() && !yearMonthDay.contains(unknown)) {
        const QDate date(number(yearMonthDay, 0, 4), number(yearMonthDay, 4, 2), number(yearMonthDay, 6, 2));
        return date.isValid() ? locale.toString(date, format) : blank;
    }
    if (!monthDay.isEmpty() && !monthDay.contains(unknown)) {
        const QString month = shortMonth(number(monthDay, 0, 2));
        const int day = number(monthDay, 2, 2);
        return month.isEmpty() || day < 0 ? blank : month + u' ' + QString::number(day);
    }
    if (!yearMonthDay.isEmpty() && yearMonthDay.indexOf(unknown) == 6) {
        const QString month = shortMonth(number(yearMonthDay, 4, 2));
        const int year = number(yearMonthDay, 0, 4);
        return month.isEmpty() || year < 0 ? blank : month + QStringLiteral(", ") + QString::number(year);
    }
    if (!monthDay.isEmpty() && monthDay.indexOf(unknown) == 2) {
        const QString month = shortMonth(number(monthDay, 0, 2));
        return month.isEmpty() ? blank : month;
    }
    return blank;
}
