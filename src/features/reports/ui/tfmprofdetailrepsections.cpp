// The print layout of each section of the profile detail report.
#include "features/reports/ui/tfmprofdetailrep.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/profiles/client/birthdateencodingfuncs.h"
#include "features/query/client/managerview.h"
#include "platform/exception.h"
#include "platform/timezoneutils.h"
#include "ui/rtfcodec.h"

#include <QLocale>
#include <QVariantMap>

#include <array>

namespace {

constexpr int DetailCaptionItalic = ItalicStyle;
// Captions are bold italic where the values beside them are bold, as in the general box and the
// traveler lines; the plain italic style above goes with values in normal weight.
constexpr int DetailCaptionBoldItalic = BoldStyle | ItalicStyle;

// Missing columns and null values both read as empty text, so the sections can ask for a column
// without testing for it first.
QString detailText(const DataSet &row, const QString &column)
{
    const Field *field = row.findField(column);
    return field && !field->isNull() ? field->asString() : QString();
}

// Lets the sections pass plain literals; column names are therefore Latin-1, and the lookup itself
// stays in the overload above.
QString detailText(const DataSet &row, const char *column)
{
    return detailText(row, QLatin1String(column));
}

/// A number column's value; -1 when it is null or missing.
qint64 detailNumber(const DataSet &row, const char *column)
{
    const Field *field = row.findField(QLatin1String(column));
    return field && !field->isNull() ? field->asLargeInt() : -1;
}

/// A date in the short format, with its time when it has one.
QString detailDateText(const QVariant &value)
{
    const QLocale locale;
    if (value.metaType().id() == QMetaType::QDateTime) {
        const QDateTime at = value.toDateTime();
        QString text = locale.toString(at.date(), QLocale::ShortFormat);
        // Midnight counts as "no time": 5 March 00:00 prints the date alone, 5 March 14:30 prints
        // both. A value really stamped at midnight looks the same as a pure date.
        if (at.time() != QTime(0, 0))
            text += u' ' + locale.toString(at.time(), QLocale::ShortFormat);
        return text;
    }
    if (value.metaType().id() == QMetaType::QDate)
        return locale.toString(value.toDate(), QLocale::ShortFormat);
    // Values that are neither a date nor a date with time print in whatever text form the variant
    // has.
    return value.toString();
}

QString detailDate(const DataSet &row, const char *column)
{
    const Field *field = row.findField(QLatin1String(column));
    return field && !field->isNull() ? detailDateText(field->value()) : QString();
}

QString detailShortDate(const QDate &date)
{
    return QLocale().toString(date, QLocale::ShortFormat);
}

// Uses the C locale, so the clock text does not follow the user's regional settings: 14:05 prints
// as "02:05 pm". The dates beside it do follow the default locale.
QString detailActivityTime(const QTime &time)
{
    return QLocale::c().toString(time, QStringLiteral("hh:mm ap"));
}

/// Whole hundredths in the money format; empty for a null amount.
QString detailHundredths(const DataSet &row, const char *column)
{
    const Field *field = row.findField(QLatin1String(column));
    if (!field || field->isNull())
        return {};
    const qint64 hundredths = field->asLargeInt();
    const QLocale locale;
    // The sign is taken off before dividing and put back at the end. For -5 the whole part is 0
    // and has no sign of its own, so without this step the minus would be lost; the result is
    // "-0.05" in a locale with a point.
    const qint64 magnitude = hundredths < 0 ? -hundredths : hundredths;
    // The remainder is padded to two digits: 12305 gives 123 and 05, not 123 and 5. The whole part
    // goes through the locale, so it can carry group separators.
    QString text = locale.toString(magnitude / 100) + locale.decimalPoint()
        + QStringLiteral("%1").arg(magnitude % 100, 2, 10, QLatin1Char('0'));
    return hundredths < 0 ? locale.negativeSign() + text : text;
}

/// The text of a detailCoded value; empty outside the list.
QString detailCoded(qint64 code, std::initializer_list<const char *> texts)
{
    // Codes count from 1 while the list counts from 0, hence the shift below. The -1 that
    // detailNumber gives for a null column fails this test and comes out as empty text.
    if (code < 1 || code > qint64(texts.size()))
        return {};
    // The list holds source texts; the translation happens here, at the moment of printing.
    return TfmProfDetailRep::tr(*(texts.begin() + (code - 1)));
}

/// Whether a preference column holds something: a number above 0, a text not empty.
bool detailHasValue(const DataSet &row, const char *column)
{
    // Null and missing columns count as unset. For number columns 0 is unset too, which is what
    // lets a coded preference of 0 drop out of the report.
    const Field *field = row.findField(QLatin1String(column));
    if (!field || field->isNull())
        return false;
    // The test follows the type of the value at hand, not the column name, so the same call serves
    // coded and free text preferences.
    switch (field->value().metaType().id()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::Double:
        return field->asFloat() > 0;
    default:
        return !field->asString().isEmpty();
    }
}

// Indexed by month minus 1. The names are printed as they stand, without translation.
const char *const DetailMonthNames[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

// Empty text is no number here; std::all_of alone would answer true for it. Callers use this
// before toInt or before printing the digits.
bool allDigits(QStringView text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
}

} // namespace

// Prints a five-row box of caption and value pairs, three pairs to a row. The first row uses the
// BoxTop tab set, the last BoxBottom and the rest BoxMiddle, so a new row belongs between the
// first and the last.
void TfmProfDetailRep::printGeneralInformation(ReportCanvas &report, const DataSet &profile)
{
    keep(report, 8);
    titleBar(report, SectionBar, tr("General Information"));
    const ReportFont font = report.Font();
    // Even cells are captions and odd cells values, so the texts must come in pairs. An unused
    // pair is passed as two empty texts, which still prints its cells and keeps the row as wide as
    // the others.
    const auto boxLine = [&report, &font](int tabs, const QStringList &texts) {
        report.RestoreTabs(tabs);
        for (qsizetype cell = 0; cell < texts.size(); ++cell) {
            ReportFont style = font;
            style.style = cell % 2 == 0 ? DetailCaptionBoldItalic : BoldStyle;
            report.SetFont(style);
            report.PrintTab(texts.at(cell));
        }
        // The saved font goes back after each row, so nothing printed later inherits the style of
        // the last cell.
        report.SetFont(font);
        report.NewLine();
    };
    // Only the first letter of the type's caption is printed.
    const QString type = ManagerView::ProfileTypeCaption(detailText(profile, "PROFILETYPE_LINKCODE")).left(1);
    QStringList first{tr("Profile Type:"), type};
    // When the membership number is hidden, two empty cells take its place; the row keeps its six
    // cells either way.
    if (DisplayMembershipId)
        first << tr("Membership ID") + u':' << detailText(profile, "PROFILEID");
    else
        first << QString() << QString();
    first << QString() << QString();
    // The parts are joined with single spaces, and trimming removes those left at the ends: with
    // no title and no last name, " Anna " becomes "Anna".
    const QString fullName =
        (detailText(profile, "COURTESYTITLE") + u' ' + detailText(profile, "FIRSTNAME") + u' ' + detailText(profile, "LASTNAME"))
            .trimmed();
    boxLine(BoxTop, first);
    boxLine(BoxMiddle, {tr("Name:"), detailText(profile, "NAME"), tr("Interface ID:"), detailText(profile, "INTERFACEID"),
                        QString(), QString()});
    boxLine(BoxMiddle, {tr("Full Name:"), fullName, tr("Create Date:"), detailDate(profile, "CREATIONDATE"),
                        tr("Create Agent:"), detailText(profile, "CREATEBY")});
    boxLine(BoxMiddle, {tr("Salutation:"), detailText(profile, "SALUTATION"), tr("Modify Date/Time:"),
                        detailDate(profile, "MODIFYDATETIME"), tr("Modify Agent:"), detailText(profile, "MODIFYBY")});
    boxLine(BoxBottom, {tr("Referred By:"), detailText(profile, "REFERREDBY"), tr("Branch No:"),
                        detailText(profile, "BRANCH_LINKNO"), tr("Primary Agent:"), detailText(profile, "P_PRIMARYAGENT")});
    report.NewLine();
}

void TfmProfDetailRep::printAddresses(ReportCanvas &report, const DataSet &profile)
{
    keep(report, 3);
    titleBar(report, SubsectionBar, tr("Address Information"));
    // The prefix selects the set of address columns that AddressLines reads from the same profile
    // row; the order here is the printed order.
    const std::pair<const char *, QString> kinds[] = {{"P_", tr("Primary Address:")},
                                                       {"B_", tr("Bill To Address:")},
                                                       {"S_", tr("Ship To Address:")}};
    bool anyPrinted = false;
    for (const auto &[prefix, caption] : kinds) {
        keep(report, 5);
        bool printed = false;
        for (const QString &line : AddressLines(profile, QLatin1String(prefix), false)) {
            if (line.isEmpty())
                continue;
            // The caption stands only beside the first line that has text. Later lines pass an
            // empty cell of the same width, so the address stays in one column.
            printLine(report, 0.5, {{1.2, printed ? QString() : caption, true}, {3.0, line}}, BoldStyle);
            printed = true;
        }
        if (printed)
            report.NewLine();
        anyPrinted = anyPrinted || printed;
    }
    // An address that printed has already added its own blank line; this one stands in for it when
    // none of the three did, so the section's spacing is the same.
    if (!anyPrinted)
        report.NewLine();
    report.NewLine();
}

// Prints two sources one after the other: the profile's communication rows, at most those rowsOf
// allows for CommunicationRows, and then the e-mail and web site held in the profile row itself.
void TfmProfDetailRep::printCommunications(ReportCanvas &report, qint64 profileNo, const DataSet &profile)
{
    keep(report, 3);
    titleBar(report, SubsectionBar, tr("Communication Information"));
    const auto line = [&report](const QString &caption, const QString &value, const QString &description) {
        keep(report, 3);
        printLine(report, 0.5, {{1.2, caption, true}, {2.0, value}, {0.8, tr("Description:")}, {2.9, description}},
                  BoldStyle);
    };
    dmProfRep().PrepareCommunication(profileNo, CommunicationRows);
    DataSet &rows = openPrepared();
    for (int row : rowsOf(rows, CommunicationRows)) {
        // rowsOf yields record numbers, not data, so the set has to be moved to the row before any
        // column is read. The other sections with a row limit work the same way.
        rows.setRecNo(row);
        // Type 1 is Fax, 2 Phone, and so on up to 5 for Social Media. Any other number, or none,
        // leaves the label empty while the value still prints.
        const QString type = detailCoded(detailNumber(rows, "COMMTYPE_LINKNO"),
                                   {"Fax:", "Phone:", "E-mail:", "Web Site:", "Social Media:"});
        // An asterisk before the label marks a primary entry.
        const QString primary = detailText(rows, "ISPRIMARY") == u"Y" ? QStringLiteral("*") : QString();
        line(primary + type, detailText(rows, "COMMVALUE"), detailText(rows, "DESCRIPTION"));
    }
    // The profile's own e-mail and web site, else its primary traveler's.
    const std::pair<const char *, QString> own[] = {{"EMAIL", tr("E-mail:")}, {"WEB", tr("Web Site:")}};
    for (const auto &[column, caption] : own) {
        const QString name = QLatin1String(column);
        // The choice is made for each column on its own, so a profile can show its own EMAIL next
        // to PP_WEB. The description is read with the same prefix and thus belongs to the value
        // printed.
        const QString prefix = detailText(profile, name).isEmpty() ? QStringLiteral("PP_") : QString();
        if (detailText(profile, prefix + name).isEmpty())
            continue;
        line(u'*' + caption, detailText(profile, prefix + name), detailText(profile, prefix + name + QStringLiteral("DESC")));
    }
    report.NewLine();
}

void TfmProfDetailRep::printSpecialDates(ReportCanvas &report, qint64 profileNo)
{
    keep(report, 3);
    titleBar(report, SubsectionBar, tr("Special Dates"));
    dmProfRep().PrepareSpecialDates(profileNo, SpecialDateRows);
    DataSet &rows = openPrepared();
    bool first = true;
    for (int row : rowsOf(rows, SpecialDateRows)) {
        rows.setRecNo(row);
        // The blank line goes in front of each entry but the first, not after each one, so the
        // last entry is followed only by the line that closes the section.
        if (!first)
            report.NewLine();
        first = false;
        keep(report, 4);
        // MONTHDAY holds two digits of month and two of day: "0704" prints JUL and 04. The two
        // halves are checked apart, so a month outside 1 to 12 blanks the name but not the day.
        const QString monthDay = detailText(rows, "MONTHDAY");
        const QStringView monthDigits = QStringView(monthDay).left(2);
        const int month = allDigits(monthDigits) ? monthDigits.toInt() : 0;
        const QString monthText = month >= 1 && month <= 12 ? QLatin1String(DetailMonthNames[month - 1]) : QString();
        // mid gives fewer characters when the text is short, so the length is tested as well as
        // the digits; a lone "4" is not printed as a day.
        const QStringView dayDigits = QStringView(monthDay).mid(2, 2);
        const QString dayText = dayDigits.size() == 2 && allDigits(dayDigits) ? dayDigits.toString() : QString();
        QString year = detailText(rows, "YEARMONTHDAY").left(4);
        // A year shorter than four characters is filled with zeros in front, "985" becoming
        // "0985". Empty text is left alone, as it would otherwise print as "0000".
        if (!year.isEmpty())
            year = year.rightJustified(4, u'0');
        printLine(report, 0.5,
                  {{1.2, tr("Type:"), true}, {2.0, detailText(rows, "DESCRIPTION")}, {0.5, tr("Month:"), true},
                   {0.35, monthText}, {0.5, tr("Day:"), true}, {0.25, dayText}, {0.5, tr("Year:"), true}, {0.5, year}},
                  DetailCaptionItalic);
        printLine(report, 0.5, {{1.2, tr("Comments:"), true}, {5.75, detailText(rows, "COMMENTS")}}, DetailCaptionItalic);
    }
    report.NewLine();
}

// The traveler rows are still being walked while printTraveler opens the vendor rows through
// another Prepare and openPrepared pair. This set must therefore keep its contents and position
// across those nested calls.
void TfmProfDetailRep::printTravelers(ReportCanvas &report, qint64 profileNo)
{
    keep(report, 3);
    titleBar(report, SectionBar, tr("Traveler Information"));
    dmProfRep().PreparePassengerInfo(profileNo);
    DataSet &travelers = openPrepared();
    for (travelers.first(); !travelers.eof(); travelers.next())
        printTraveler(report, travelers);
    report.NewLine();
}

// Prints one traveler in full: the bold detail lines, then address, remarks and preferences. The
// row is only read here; moving to the next traveler is left to printTravelers.
void TfmProfDetailRep::printTraveler(ReportCanvas &report, const DataSet &traveler)
{
    const qint64 passengerNo = detailNumber(traveler, "PASSENGERNO");
    keep(report, 6);
    const ReportFont font = report.Font();
    // Bold stays on for all the detail lines up to the passport line, after which the saved font
    // is set back.
    report.SetBold(true);
    // Three caption and value pairs that add up to 7.5. The line helper reads a width for each
    // text it gets, so it must not be given more than six.
    const QList<double> widths{0.9, 1.9, 1.25, 1.45, 1.0, 1.0};
    const auto line = [&](const QStringList &texts) {
        QList<Cell> cells;
        for (qsizetype i = 0; i < texts.size(); ++i)
            cells.append({widths.at(i), texts.at(i), i % 2 == 0});
        printLine(report, 0, cells, DetailCaptionBoldItalic);
    };
    line({tr("Name:"), detailText(traveler, "NAME"), tr("Relationship:"), detailText(traveler, "RELATIONSHIP"),
          tr("Salutation:"), detailText(traveler, "SALUTATION")});

    // The year, month and day are handed over as a map keyed by column name. A missing column
    // still gets its key, with an invalid value, so the map has the same three entries for each
    // traveler.
    QVariantMap birth;
    for (const char *part : {"BIRTHMDYYEAR", "BIRTHMDYMONTH", "BIRTHMDYDAY"}) {
        const Field *field = traveler.findField(QLatin1String(part));
        birth.insert(QLatin1String(part), field ? field->value() : QVariant());
    }
    const auto parts = BirthDateEncodingFuncs::ReadBirthDateParts(birth);
    const QString birthday = BirthDateEncodingFuncs::PartialBirthDateText(parts);
    const QString associateId = detailText(traveler, "TRAVELERID");
    const bool showAssociate = !associateId.isEmpty() && DisplayAssociateId;
    QStringList birthLine;
    if (!birthday.isEmpty()) {
        // A negative age means that none can be shown. The pair is then printed empty instead of
        // being left out, so that the associate number stays in the third pair.
        const int age = BirthDateEncodingFuncs::AgeOf(parts);
        birthLine << tr("Birthday:") << birthday;
        birthLine << (age >= 0 ? tr("Age:") : QString()) << (age >= 0 ? QString::number(age) : QString());
    } else if (showAssociate) {
        // With no birthday, four empty cells take the place of the birthday and age pairs and hold
        // the associate number in its usual column.
        birthLine << QString() << QString() << QString() << QString();
    }
    if (showAssociate)
        birthLine << tr("Associate ID") + u':' << associateId;
    // With neither a birthday nor an associate number to show, the line is left out altogether
    // instead of printing blank.
    if (!birthLine.isEmpty())
        line(birthLine);

    QString phone, phoneDescription;
    // The call fills both texts through its arguments. They start empty, so the line prints with
    // blank values if nothing is set.
    dmProfRep().GetPassengerComm(passengerNo, phone, phoneDescription);
    line({tr("Phone No:"), phone, tr("Phone Description:"), phoneDescription});
    const Field *expires = traveler.findField(QStringLiteral("PASSPORTEXPIRE"));
    // 30 December 1899 is day zero of OLE style date numbers, so a stored zero arrives as that
    // day. Only later dates are printed; a zero, null or invalid expiry leaves the cell blank.
    const bool datedExpiry = expires && !expires->isNull() && expires->asDateTime().isValid()
        && expires->asDateTime().date() > QDate(1899, 12, 30);
    line({tr("Passport No:"), detailText(traveler, "PASSPORTNO"), tr("Expires:"),
          datedExpiry ? detailDateText(expires->value()) : QString(), tr("NC:"), detailText(traveler, "ORIGINCOUNTRY")});
    report.SetFont(font);
    report.NewLine();

    keep(report, 3);
    titleBar(report, SubsectionBar, tr("Address Information"));
    keep(report, 5);
    // The empty prefix makes AddressLines read the traveler's plain column names, unlike the P_,
    // B_ and S_ sets of the profile.
    for (const QString &addressLine : AddressLines(traveler, QString(), true)) {
        if (!addressLine.isEmpty())
            printLine(report, 0.5, {{7.0, addressLine}}, NoStyle);
    }
    report.NewLine();

    keep(report, 3);
    titleBar(report, SubsectionBar, tr("Traveler Remarks"));
    const QString notes = detailText(traveler, "NOTES");
    if (!notes.isEmpty()) {
        // Splitting at the line feed and removing carriage returns handles both line ending
        // styles. An empty line becomes a plain line feed on the report, so gaps between
        // paragraphs survive.
        for (const QString &noteLine : notes.split(u'\n')) {
            const QString text = QString(noteLine).remove(u'\r');
            if (text.isEmpty())
                report.NewLine();
            else
                report.PrintMemo(text, TabJustify::Left, report.LeftMargin + 0.5, 7.0, true);
        }
    }
    report.NewLine();
    printPreferences(report, traveler, passengerNo);
}

// Works from a table: each block names its columns, and one loop prints them all. Vendors are
// gathered first, because whether a block prints, and how much room it asks for, depends on them.
// A traveler with nothing set gets no heading at all.
void TfmProfDetailRep::printPreferences(ReportCanvas &report, const DataSet &traveler, qint64 passengerNo)
{
    struct Preference
    {
        const char *column;
        const char *caption;
        // An empty list means that the column's own text is printed. Otherwise the column holds a
        // number counted from 1 into these texts, so their order must match the stored codes.
        std::initializer_list<const char *> codes;
    };
    struct Block
    {
        // Matches TRAVELCATEGORY_LINKNO of the vendor rows and serves directly as the index into
        // the vendor lists.
        int category;
        const char *caption;
        // Added to the number of vendors when asking for room: an Air block with three vendors
        // asks for 3 + 6 = 9.
        int keepExtra;
        std::initializer_list<Preference> lines;
    };
    // Blocks print in the order given here, not by category number, which is why Hotel, category
    // 2, comes after Cruise, category 4. The table is built once, so its captions stay source
    // texts and are translated when printed.
    static const Block blocks[] = {
        {1, "Air", 6,
         {{"AIRMEALPREF", "Meal:", {}},
          {"AIRMEALPREFCODE", "Meal Code:", {}},
          {"AIRSEATS", "Seat:", {"Aisle", "Window"}},
          {"AIRCLASS", "Class:", {"First Class", "Business Class", "Economy", "Premium Economy"}},
          {"AIRCRAFT", "Aircraft:", {}},
          {"AIRSPECIAL", "Special:", {}}}},
        {3, "Car", 4,
         {{"CARTYPE", "Type:", {"Sub Compact", "Compact", "Mid-Size", "Full-Size", "Mini-Van", "Luxury", "Utility Vehicle"}},
          {"CARSPECIAL", "Special:", {}}}},
        {4, "Cruise", 5,
         {{"CRUISEDINING", "Dining:", {}},
          {"CRUISESIZE", "Ship Size:", {}},
          {"CRUISESHIPNAME", "Ship Name:", {}},
          {"DEPARTPORT", "Departure Port:", {}},
          {"CRUISESPECIAL", "Special:", {}}}},
        {2, "Hotel", 6,
         {{"HTLROOMLOCATION", "Room:", {}}, {"HTLBEDDING", "Bedding:", {}}, {"HTLSPECIAL", "Special:", {}}}},
        {5, "Tour", 3,
         {{"ESCORTPREFID", "Escorted:", {"Escorted", "Non-Escorted"}}, {"TOURSPECIAL", "Special:", {}}}},
    };
    dmProfRep().PreparePasPrefVendor(passengerNo);
    DataSet &vendorRows = openPrepared();
    // Six slots let categories 1 to 5 be used as indexes without a shift; slot 0 stays empty.
    std::array<QStringList, 6> vendors;
    for (vendorRows.first(); !vendorRows.eof(); vendorRows.next()) {
        const qint64 category = detailNumber(vendorRows, "TRAVELCATEGORY_LINKNO");
        // Keeps the index inside the array. A null category reads as -1 and would turn into a huge
        // index in the size_t cast.
        if (category >= 1 && category <= 5)
            vendors[size_t(category)] << detailText(vendorRows, "NAME");
    }
    // A block prints when it has a preferred vendor or at least one column with a value. The same
    // test decides on the section heading and later on each block, so the two cannot disagree.
    const auto blockPrints = [&](const Block &block) {
        if (!vendors[size_t(block.category)].isEmpty())
            return true;
        return std::any_of(block.lines.begin(), block.lines.end(),
                           [&](const Preference &line) { return detailHasValue(traveler, line.column); });
    };
    const bool smoking = detailText(traveler, "SMOKING") == u"X";
    const QString specialServices = detailText(traveler, "SPECIALSERVICES");
    const bool general = smoking || !specialServices.isEmpty();
    // Leaves before the title bar is drawn. The other sections always print their title, even with
    // no rows.
    if (!general && std::none_of(std::begin(blocks), std::end(blocks), blockPrints))
        return;
    keep(report, 3);
    titleBar(report, SubsectionBar, tr("Preferences"));
    report.NewLine();
    for (const Block &block : blocks) {
        if (!blockPrints(block))
            continue;
        const QStringList &names = vendors[size_t(block.category)];
        keep(report, int(names.size()) + block.keepExtra);
        preferenceBar(report, tr(block.caption));
        for (const Preference &line : block.lines) {
            if (!detailHasValue(traveler, line.column))
                continue;
            // AIRSEATS 2 prints "Window", while AIRMEALPREF prints its text as stored. Unset
            // columns were skipped above, so a coded number is above 0 here.
            const QString value = line.codes.size() > 0 ? detailCoded(detailNumber(traveler, line.column), line.codes)
                                                        : detailText(traveler, line.column);
            printLine(report, 0.75, {{1.25, tr(line.caption), true}, {5.4, value}}, NoStyle);
        }
        for (const QString &name : names)
            printLine(report, 0.75, {{1.25, tr("Preferred Vendor:"), true}, {5.4, name}}, NoStyle);
        report.NewLine();
    }
    if (!general)
        return;
    preferenceBar(report, tr("General"));
    if (smoking)
        printLine(report, 0.75, {{1.25, tr("Smoking:"), true}, {4.0, tr("Yes")}}, NoStyle);
    if (!specialServices.isEmpty()) {
        // The last argument leaves the line open, so the first line of the text starts beside the
        // caption. The memo's 2.0 is the indent of 0.75 plus the caption width of 1.25.
        printLine(report, 0.75, {{1.25, tr("Special Services:"), true}}, NoStyle, false);
        for (const QString &serviceLine : specialServices.split(u'\n'))
            report.PrintMemo(QString(serviceLine).remove(u'\r'), TabJustify::Left, report.LeftMargin + 2.0, 5.0, true);
    }
    report.NewLine();
}

// Prints each entry as a single indented cell without a caption.
void TfmProfDetailRep::printPnrEntries(ReportCanvas &report, qint64 profileNo)
{
    keep(report, 3);
    titleBar(report, SectionBar, tr("Profile PNR Entries"));
    dmProfRep().PreparePNREntries(profileNo);
    DataSet &rows = openPrepared();
    for (rows.first(); !rows.eof(); rows.next()) {
        keep(report, 3);
        printLine(report, 0.5, {{5.0, detailText(rows, "ENTRY")}}, NoStyle);
    }
    report.NewLine();
}

// Prints each category once as a heading, with its codes in columns to the right. This relies on
// the rows arriving grouped by category, since a category that comes back later gets its heading
// again.
void TfmProfDetailRep::printMarketing(ReportCanvas &report, qint64 profileNo)
{
    // Headings are right-aligned to end at 1.45, just before the first code at 1.5. The four codes
    // of a line then start at 1.5, 3.0, 4.5 and 6.0 from the left margin.
    constexpr double HeadingEnd = 1.45, FirstCode = 1.5, CodeStep = 1.5;
    constexpr int CodesPerLine = 4;
    keep(report, 3);
    titleBar(report, SectionBar, tr("Marketing Information"));
    dmProfRep().PrepareProfileMarketing(profileNo);
    DataSet &rows = openPrepared();
    const ReportFont font = report.Font();
    qint64 category = -1;
    double position = 0;
    int onLine = 0;
    for (rows.first(); !rows.eof(); rows.next()) {
        const qint64 rowCategory = detailNumber(rows, "CATEGORYNO");
        // A new line starts for a new category or after four codes. With six codes in a category,
        // the fifth and sixth go on a second line, without the heading.
        if (rowCategory != category || onLine == CodesPerLine) {
            // Ends the line in progress. The test avoids a blank line before the very first
            // heading.
            if (onLine > 0) {
                keep(report, 3);
                report.NewLine();
            }
            if (rowCategory != category) {
                report.SetBold(true);
                report.PrintRight(detailText(rows, "DESCRIPTION"), report.LeftMargin + HeadingEnd);
                report.SetFont(font);
                category = rowCategory;
            }
            position = report.LeftMargin + FirstCode;
            onLine = 0;
        }
        report.PrintLeft(detailText(rows, "CODEVALUE"), position);
        position += CodeStep;
        ++onLine;
    }
    // The loop ends a line only when another row follows, so the last one is still open here. With
    // no rows there is nothing to end.
    if (onLine > 0)
        report.NewLine();
    report.NewLine();
}

void TfmProfDetailRep::printProfileRemarks(ReportCanvas &report, const DataSet &profile)
{
    keep(report, 3);
    titleBar(report, SectionBar, tr("Profile Remarks"));
    const Field *notes = profile.findField(QStringLiteral("KS_NOTES"));
    // Read as bytes, because the stored remarks may be rich text or plain text, and which of the
    // two is decided only below.
    const QByteArray stored = notes && !notes->isNull() ? notes->value().toByteArray() : QByteArray();
    if (!stored.isEmpty()) {
        QString plain;
        try {
            plain = RtfCodec::looksLikeRtf(stored) ? RtfCodec::plainText(stored) : QString::fromUtf8(stored);
        } catch (const Exception &) {
            // Remarks that are no readable rich text print as they are stored.
            plain = QString::fromUtf8(stored);
        }
        for (const QString &remarkLine : plain.split(u'\n')) {
            const QString text = QString(remarkLine).remove(u'\r');
            if (text.isEmpty())
                report.NewLine();
            else
                report.PrintMemo(text, TabJustify::Left, report.LeftMargin, report.LeftMargin + 7.5, true);
        }
    }
    report.NewLine();
}

// Prints three lines for each card, all with the same six cell widths, so that the pairs of the
// second and third line stand under each other.
void TfmProfDetailRep::printCards(ReportCanvas &report, qint64 profileNo)
{
    keep(report, 3);
    titleBar(report, SectionBar, tr("Cards"));
    dmProfRep().PrepareProfileCards(profileNo);
    DataSet &rows = openPrepared();
    bool first = true;
    for (rows.first(); !rows.eof(); rows.next()) {
        if (!first)
            report.NewLine();
        first = false;
        keep(report, 5);
        // A credit card prints only in its typed mask, made where the number is deciphered.
        const QString number = detailNumber(rows, "CARDTYPE_LINKNO") == 0
            ? dmProfRep().CardNumberLongMask(detailNumber(rows, "CCNO"))
            : detailText(rows, "CCNUMBER");
        printLine(report, 0, {{1.25, tr("Traveler Name:"), true}, {3.0, detailText(rows, "NAME")}}, DetailCaptionItalic);
        printLine(report, 0,
                  {{1.25, tr("Type:"), true}, {1.5, detailText(rows, "DESCRIPTION")}, {0.75, tr("Card Code:"), true},
                   {0.75, detailText(rows, "CARDCODE")}, {1.2, tr("Card Desc:"), true}, {2.0, detailText(rows, "CARDDESCRIPTION")}},
                  DetailCaptionItalic);
        printLine(report, 0,
                  {{1.25, tr("Card Number:"), true}, {1.5, number}, {0.75, tr("Exp. Date"), true},
                   {0.75, detailText(rows, "EXPDATE")}, {1.2, tr("Name on Card:"), true}, {2.0, detailText(rows, "NAMEONACCT")}},
                  DetailCaptionItalic);
    }
    report.NewLine();
}

// Runs the same loop for mailers, notes and reminders. The kinds differ in the query prepared, in
// some captions and in the lines they end with; each prints its heading even when it has no rows.
void TfmProfDetailRep::printActivities(ReportCanvas &report, qint64 profileNo)
{
    enum Kind { Mailer, Note, Reminder };
    keep(report, 3);
    titleBar(report, SectionBar, tr("Activities"));
    report.NewLine();
    const std::pair<Kind, QString> kinds[] = {{Mailer, tr("Mailers")}, {Note, tr("Notes")}, {Reminder, tr("Reminders")}};
    for (const auto &[kind, caption] : kinds) {
        keep(report, 3);
        titleBar(report, SubsectionBar, caption);
        // The Prepare call must come before openPrepared, which opens whatever was prepared last.
        if (kind == Mailer)
            dmProfRep().PrepareProfileMailers(profileNo, ActivityRows);
        else if (kind == Note)
            dmProfRep().PrepareProfileNotes(profileNo, ActivityRows);
        else
            dmProfRep().PrepareProfileReminders(profileNo, ActivityRows);
        DataSet &rows = openPrepared();
        bool first = true;
        for (int row : rowsOf(rows, ActivityRows)) {
            rows.setRecNo(row);
            if (!first)
                report.NewLine();
            first = false;
            // Notes print two lines and the other kinds three, so they ask for one line less.
            keep(report, kind == Note ? 4 : 5);
            // Taken by reference and not tested for being there, so each of the three queries has
            // to return this column.
            const Field &at = rows.fieldByName(QStringLiteral("ACTDATETIME"));
            const QDateTime stored = at.isNull() ? QDateTime() : at.asDateTime();
            // Activity times are kept in UTC; a to-do's date is printed as it is kept.
            const QDateTime local = stored.isValid() ? TimeZoneUtils::UTCToLocal(stored) : QDateTime();
            const bool toDo = kind == Reminder && detailText(rows, "ISTODO") == u"Y";
            // Converting a to-do could move its day: midnight UTC on 5 March is still 4 March in a
            // zone behind UTC. Other activities show the local day, which matches the local time
            // printed next to it.
            QList<Cell> firstLine{{1.25, tr("Date of Activity:"), true},
                                  {1.0, toDo ? (stored.isValid() ? detailShortDate(stored.date()) : QString())
                                             : (local.isValid() ? detailShortDate(local.date()) : QString())}};
            const QString timeText = local.isValid() ? detailActivityTime(local.time()) : QString();
            if (kind == Mailer)
                firstLine << Cell{1.0, tr("Time of Mailer:"), true} << Cell{0.75, timeText};
            else if (kind == Note)
                firstLine << Cell{1.0, tr("Time of Note:"), true} << Cell{0.75, timeText};
            else if (toDo)
                firstLine << Cell{1.0, QString(), true} << Cell{0.75, QString()};
            else
                firstLine << Cell{1.0, tr("Start Time:"), true} << Cell{0.75, timeText};
            if (kind == Mailer)
                firstLine << Cell{1.2, tr("Response Date:"), true} << Cell{2.0, detailDate(rows, "COMPLETIONDATE")};
            else if (kind == Reminder)
                firstLine << Cell{1.2, tr("Completed Date:"), true} << Cell{2.0, detailDate(rows, "COMPLETIONDATE")};
            printLine(report, 0.5, firstLine, DetailCaptionItalic);
            printLine(report, 0.5,
                      {{1.25, tr("Login Name:"), true}, {1.0, detailText(rows, "USERNAME")}, {1.0, tr("Subject:"), true},
                       {3.75, detailText(rows, "SUBJECT")}},
                      DetailCaptionItalic);
            if (kind == Mailer)
                printLine(report, 0.5, {{1.25, tr("Mailer Type:"), true}, {1.0, detailText(rows, "SUBCATEGORY")}},
                          DetailCaptionItalic);
            else if (kind == Reminder)
                printLine(report, 0.5,
                          {{1.25, tr("Reminder Type:"), true}, {1.0, detailText(rows, "SUBCATEGORY")},
                           {1.0, tr("Priority:"), true},
                           {0.75, detailCoded(detailNumber(rows, "PRIORITY") + 1, {"High", "Medium", "Low"})}},
                          DetailCaptionItalic);
        }
        report.NewLine();
    }
}

void TfmProfDetailRep::printRescards(ReportCanvas &report, qint64 profileNo)
{
    keep(report, 3);
    titleBar(report, SectionBar, tr("Res Cards"));
    dmProfRep().PrepareProfileRescards(profileNo, RescardRows);
    DataSet &rows = openPrepared();
    // Pairs of caption and value again. The widths are a plain array read without a bounds check,
    // so at most six texts may be passed.
    const auto line = [&report](const QStringList &texts, bool endLine = true) {
        const double widths[] = {0.85, 0.7, 0.75, 1.75, 1.15, 2.25};
        QList<Cell> cells;
        for (qsizetype i = 0; i < texts.size(); ++i)
            cells.append({widths[i], texts.at(i), i % 2 == 0});
        printLine(report, 0, cells, DetailCaptionItalic, endLine);
    };
    bool first = true;
    for (int row : rowsOf(rows, RescardRows)) {
        rows.setRecNo(row);
        if (!first)
            report.NewLine();
        first = false;
        keep(report, 6);
        const qint64 rescardNo = detailNumber(rows, "RESCARDNO");
        const qint64 regionNo = detailNumber(rows, "REGION_LINKNO");
        const qint64 status = detailNumber(rows, "STATUS");
        // Any status other than 1 or 2 prints as Active, and that includes a null one.
        const QString statusText = status == 1 ? tr("Departed") : status == 2 ? tr("Cancelled") : tr("Active");
        line({tr("Create Date:"), detailDate(rows, "CREATEDATE"), tr("Title:"), detailText(rows, "TRIPTITLE"), tr("ResCycle:"),
              detailText(rows, "RESCYCLE")});
        line({tr("Res Card #:"), detailText(rows, "RESCARDNO"), tr("Status:"), statusText, tr("Agent:"), detailText(rows, "NAME")});
        // RegionName is tested before it is called, so without a lookup, or with no region number,
        // the cell is blank. The destination takes a separate request for each card, made while
        // the card rows are still open.
        line({tr("Branch No:"), detailText(rows, "BRANCH_LINKNO"), tr("Region:"),
              RegionName && regionNo > 0 ? RegionName(regionNo) : QString(), tr("Destination:"),
              dmProfRep().GetRescardDestination(rescardNo)});
        line({tr("Trip Start:"), detailDate(rows, "TRIPSTARTDATE"), tr("Group:"), detailText(rows, "GROUPNAME"),
              tr("Marketing Source:"), detailText(rows, "TRIPSOURCE")});
        // This line is left open. The line feed before the next card, or the one that closes the
        // section, ends it, so cards follow each other without an extra gap.
        line({tr("Trip End:"), detailDate(rows, "TRIPENDDATE")}, false);
    }
    report.NewLine();
}

void TfmProfDetailRep::printTravelHistory(ReportCanvas &report, qint64 profileNo, const QString &profileType)
{
    keep(report, 3);
    titleBar(report, SectionBar, tr("Travel History"));
    // The Prepare call reports whether there is a query to open. When it returns false,
    // openPrepared must not run, and the section is just its title.
    if (dmProfRep().PrepareProfileTravelHistory(profileNo, profileType, HistoryRows)) {
        DataSet &rows = openPrepared();
        const auto line = [&report](const QStringList &texts) {
            const double widths[] = {0.85, 0.75, 1.05, 1.25, 1.25, 2.25};
            QList<Cell> cells;
            for (qsizetype i = 0; i < texts.size(); ++i)
                cells.append({widths[i], texts.at(i), i % 2 == 0});
            printLine(report, 0, cells, DetailCaptionItalic);
        };
        bool first = true;
        for (int row : rowsOf(rows, HistoryRows)) {
            rows.setRecNo(row);
            if (!first)
                report.NewLine();
            first = false;
            keep(report, 7);
            // A line may hold fewer than three pairs; the widths are taken from the left, so the
            // pair still lines up with those below.
            line({tr("Type:"), detailText(rows, "INVOICETYPE")});
            line({tr("Issue Date:"), detailDate(rows, "ISSUEDATE"), tr("Invoice #:"), detailText(rows, "INVOICENUMBER"),
                  tr("Itinerary:"), detailText(rows, "ITINERARY")});
            // Fares and commissions arrive as whole hundredths, so 12345 prints as 123.45 in a
            // locale with a decimal point.
            line({tr("Total Fare:"), detailHundredths(rows, "TOTALFARE"), tr("Vendor:"), detailText(rows, "VENDORNAME"),
                  tr("Departure Date:"), detailDate(rows, "DEPARTDATE")});
            line({tr("Commission:"), detailHundredths(rows, "COMMAMT"), tr("Travel Category:"),
                  detailText(rows, "TRAVELCATEGORY"), tr("First Inside Agent:"), detailText(rows, "INSIDEAGENT")});
            // Bypasses the helper to give the names a cell 5.0 wide; its caption keeps the
            // helper's first width.
            printLine(report, 0, {{0.85, tr("Traveler:"), true}, {5.0, detailText(rows, "PASSENGERNAME")}}, DetailCaptionItalic);
        }
    }
    report.NewLine();
}

void TfmProfDetailRep::printMoreFields(ReportCanvas &report, qint64 profileNo)
{
    keep(report, 3);
    titleBar(report, SectionBar, tr("More Fields"));
    dmProfRep().PrepareProfileMoreFields(profileNo);
    DataSet &rows = openPrepared();
    for (rows.first(); !rows.eof(); rows.next()) {
        keep(report, 3);
        // The caption comes from the data, with only a colon added, so it is not translated.
        printLine(report, 0, {{1.5, detailText(rows, "CATEGORY") + u':', true}, {4.0, detailText(rows, "FIELDVALUE")}},
                  DetailCaptionItalic);
    }
    report.NewLine();
}

void TfmProfDetailRep::printGroups(ReportCanvas &report, qint64 profileNo)
{
    keep(report, 3);
    titleBar(report, SectionBar, tr("Groups"));
    dmProfRep().PrepareProfileGroups(profileNo);
    DataSet &rows = openPrepared();
    for (rows.first(); !rows.eof(); rows.next()) {
        keep(report, 3);
        // The group's name is read from the MARKETINGVALUE column.
        printLine(report, 0, {{1.0, tr("Group Name:"), true}, {5.0, detailText(rows, "MARKETINGVALUE")}}, DetailCaptionItalic);
    }
    report.NewLine();
}
