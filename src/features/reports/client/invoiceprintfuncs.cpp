/*
 * Supplies the building blocks for printing invoices: caption values, names and addresses,
 * amounts, dates, category texts, temporary files and zipped blob texts. The functions keep
 * nothing in memory between calls except constant tables; data sets, settings and the language
 * index come from the caller. Caption lookups return whether the caption is known and put its text
 * into `value`. Names pass through SplitPersonName() and BuildPersonName() before
 * BuildAddressBlock() places them above the address. The file name helpers first create a folder
 * of their own through CreateUniqueTempSubFolder() and name files inside it.
 */
#include "features/reports/client/invoiceprintfuncs.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/numberformat.h"
#include "features/profiles/client/attachmentfiles.h"
#include "features/reports/client/invoicecaptions.h"
#include "features/settings/client/tresinvsettings.h"
#include "platform/ansicodepage.h"
#include "platform/exception.h"
#include "render/documenttempfiles.h"
#include "util/stringfuncs.h"
#include "util/zipblob.h"
#include "util/zipfuncs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <zip.h>

#include <array>

namespace {

// These texts serve for comparison as well as display: GetInvoiceCaptionValue() recognizes a
// caption by its translated wording.
QString funcsText(const char *text)
{
    return QCoreApplication::translate("InvoicePrintFuncs", text);
}

QString invalidPath(const QString &path)
{
    return QStringLiteral("Invalid file path \"") + path + u'"';
}

} // namespace

namespace InvoicePrintFuncs {

// --- caption values --------------------------------------------------------------------

ProfileCaptionRow RowTexts(const DataSet &rows)
{
    // Reads the current row only. An empty data set gives an empty result, so lookups find no
    // field at all instead of blank ones.
    ProfileCaptionRow row;
    if (rows.isEmpty())
        return row;
    for (int i = 0; i < rows.fieldCount(); ++i) {
        const Field &field = rows.field(i);
        row.insert(field.fieldName(), field.asString());
    }
    return row;
}

// Returns false for a caption that is not in the table and leaves `value` untouched, so the caller
// can try another lookup. A known caption whose column is missing, or a data set without rows,
// gives true and an empty text.
bool GetBranchCaptionValue(const DataSet &branch, const QString &caption, QString &value)
{
    static const std::array<std::pair<const char *, const char *>, 7> captions = {{
        {"Branch Name", "NAME"},
        {"Branch Address", "ADDRESS"},
        {"Branch City/State/Zip", "CITYSTZIP"},
        {"Branch Phone", "PHONE"},
        {"Branch Email", "EMAIL"},
        {"Branch Fax", "FAX"},
        {"Branch Website", "WEBSITE"},
    }};
    for (const auto &[text, column] : captions) {
        // The table holds the untranslated texts; the caption is compared with their translation
        // in the "ReportCaptions" context.
        if (caption == QCoreApplication::translate("ReportCaptions", text)) {
            const Field *field = branch.findField(QLatin1String(column));
            value = field && !branch.isEmpty() ? field->asString() : QString();
            return true;
        }
    }
    return false;
}

bool GetHeaderCaptionValue(int pageNo, const QString &reportTitle, const QString &agentName, const QString &caption,
                           QString &value)
{
    return ReportCaptions::HeaderCaptionValue(pageNo, reportTitle, agentName, caption, value);
}

// Answers the invoice type and the two reservation card addresses itself and hands every other
// caption to ReportCaptions. `rescard` may be null.
bool GetInvoiceCaptionValue(const DataSet &profile, const DataSet *rescard, const QString &caption, QString &value,
                            const InvoiceRec &invoice, const AgentRec &invoiceAgent, const AgentRec &loginAgent,
                            const AgentRec &rescardAgent, const QString &shipToOverride, const QString &billToOverride,
                            const QString &invoiceTypeText)
{
    // An absent value means there is no card, no row or no such column, which is different from a
    // column that is present but empty.
    const auto rescardText = [rescard](const char *column) {
        const Field *field = rescard && !rescard->isEmpty() ? rescard->findField(QLatin1String(column)) : nullptr;
        return field ? std::optional<QString>(field->asString()) : std::nullopt;
    };
    // The override wins, then the card's column, even if that is empty. With neither, `value`
    // keeps what the caller put there, and the caption still counts as known.
    const auto address = [&](const QString &override, const char *column) {
        if (!override.isEmpty()) {
            value = override;
        } else if (const std::optional<QString> text = rescardText(column)) {
            value = *text;
        }
        return true;
    };
    if (caption == funcsText("Invoice Type")) {
        value = invoiceTypeText;
        return true;
    }
    if (caption == funcsText("Rescard Bill To"))
        return address(billToOverride, "BILLTOADDRESS");
    if (caption == funcsText("Rescard Ship To"))
        return address(shipToOverride, "SHIPTOADDRESS");
    // The record is filled by position, so the order here has to follow the member order of
    // ReportInvoiceRec.
    const ReportInvoiceRec record{invoice.IssueDate, invoice.InvoiceNumber, invoice.InvGroup, invoice.Misc1};
    return ReportCaptions::InvoiceCaptionValue(RowTexts(profile), caption, record, invoiceAgent, loginAgent,
                                               rescardAgent, value);
}

bool GetReceiptCaptionValue(const QString &agencyABN, const QString &billTo, const QString &shipTo,
                            const QString &userLoginName, const QString &caption, QString &value)
{
    return ReportCaptions::ReceiptCaptionValue(agencyABN, billTo, shipTo, userLoginName, caption, value);
}

bool GetAgentCaptionValue(const AgentRec &rescardAgent, const AgentRec &loginAgent, const QString &caption,
                          QString &value)
{
    return ReportCaptions::AgentCaptionValue(rescardAgent, loginAgent, caption, value);
}

// --- names ---------------------------------------------------------------------------

QString BuildPersonName(const QString &title, const QString &first, const QString &middle, const QString &last)
{
    // Trimming first makes a part of blanks alone count as missing.
    const QString t = title.trimmed(), f = first.trimmed(), m = middle.trimmed(), l = last.trimmed();
    QString result;
    if (!t.isEmpty())
        result = t + u' ';
    if (!f.isEmpty()) {
        result += f + u' ';
        if (result.trimmed().isEmpty())
            result.clear();
    }
    // The middle name needs something before it and a last name after it. "John", "Q", "Smith"
    // give "John Q Smith"; without title and first name the result is "Smith".
    if (!result.isEmpty() && !m.isEmpty() && !l.isEmpty())
        result += m + u' ';
    if (result.trimmed().isEmpty())
        result.clear();
    if (!l.isEmpty())
        result += l;
    return result;
}

// Ignores case. Any word ending in a period counts, so "Prof." is accepted without being in the
// list, and so is an initial such as "J.".
bool IsSalutation(const QString &word)
{
    const QString upper = word.toUpper();
    if (upper.isEmpty())
        return false;
    if (upper.endsWith(u'.'))
        return true;
    static const QStringList salutations = {QStringLiteral("MISS"), QStringLiteral("MS"), QStringLiteral("MRS"),
                                            QStringLiteral("MR"),   QStringLiteral("DR"), QStringLiteral("SIR"),
                                            QStringLiteral("REV"),  QStringLiteral("PASTOR")};
    return salutations.contains(upper);
}

// Cuts `text` at the first separator: `head` gets the part before it and `text` keeps the part
// after it. "A B C" split at a blank gives "A" and leaves "B C". Without a separator everything
// goes to `head` and `text` becomes empty.
void SplitOffToken(const QString &separator, QString &text, QString &head)
{
    const qsizetype at = text.indexOf(separator);
    if (at < 0) {
        head = text;
        text.clear();
        return;
    }
    head = text.left(at);
    text = text.mid(at + separator.size());
}

// Moves a leading salutation out of `text`. It must be followed by a blank, so "Mr" alone stays in
// `text`.
void TakeSalutation(QString &text, QString &salutation)
{
    const qsizetype blank = text.indexOf(u' ');
    const QString first = blank < 0 ? QString() : text.left(blank);
    // Without a blank `first` is empty and the test fails, so `blank` is a real position when the
    // text is cut.
    if (IsSalutation(first)) {
        salutation = first;
        text = text.mid(blank + 1);
    } else {
        salutation.clear();
    }
}

// Understands two forms. With a slash the last name comes first, as in "SMITH/MR JOHN PAUL LEE":
// last SMITH, title MR, first JOHN, middle "PAUL LEE". Without one the order is title, first,
// middle, last.
void SplitPersonName(const QString &text, QString &title, QString &first, QString &middle, QString &last)
{
    // The outputs are cleared before `text` is read, so `text` must not be the same variable as
    // one of them.
    title.clear();
    first.clear();
    middle.clear();
    last.clear();
    QString rest = text;
    if (!rest.contains(u'/')) {
        TakeSalutation(rest, title);
        // A single remaining word is the last name: "Mr Smith" gives title "Mr" and last "Smith".
        if (!rest.contains(u' ')) {
            last = rest;
            return;
        }
        SplitOffToken(QStringLiteral(" "), rest, first);
        // One word at most becomes the middle name and the rest is the last name: "John Paul Van
        // Dyke" gives "John", "Paul" and "Van Dyke". With two words the middle name stays empty.
        if (rest.contains(u' '))
            SplitOffToken(QStringLiteral(" "), rest, middle);
        last = rest;
        return;
    }
    SplitOffToken(QStringLiteral("/"), rest, last);
    TakeSalutation(rest, title);
    SplitOffToken(QStringLiteral(" "), rest, first);
    // The words after the first given name stay together as the middle name.
    middle = rest;
}

// --- address -------------------------------------------------------------------------

QStringList BuildAddressBlock(const QString &profileType, const QString &companyName, const QString &personName,
                              const QString &additionalName, const QString &address1, const QString &address2,
                              const QString &aptSuite, const QString &city, const QString &state, const QString &zip,
                              const QString &country)
{
    QStringList lines;
    // The company name belongs to profile type C and the additional name to type I; the person's
    // name is printed for every type. Blanks alone count as no name.
    if (profileType == QLatin1String("C") && !companyName.trimmed().isEmpty())
        lines << companyName;
    if (!personName.trimmed().isEmpty())
        lines << personName;
    if (profileType == QLatin1String("I") && !additionalName.trimmed().isEmpty())
        lines << additionalName;
    AddAddressLines(lines, address1, address2, aptSuite, city, state, zip, country);
    return lines;
}

void AddAddressLines(QStringList &lines, const QString &address1, const QString &address2, const QString &aptSuite,
                     const QString &city, const QString &state, const QString &zip, const QString &country)
{
    // The suite joins the last street line that is printed: "12 Main St" and "4B" give "12 Main
    // St, 4B". With no street line it does not appear.
    const QString apt = aptSuite.isEmpty() ? QString() : QStringLiteral(", ") + aptSuite;
    if (!address1.isEmpty() && !address2.isEmpty()) {
        lines << address1 << address2 + apt;
    } else if (!address1.isEmpty()) {
        lines << address1 + apt;
    } else if (!address2.isEmpty()) {
        lines << address2 + apt;
    }
    QString cityLine = city;
    // The comma follows a city only if a state or zip comes after it. "Reno", "NV", "89501" give
    // "Reno, NV 89501"; without the city it is "NV 89501".
    if (!city.isEmpty() && (!state.isEmpty() || !zip.isEmpty()))
        cityLine += u',';
    if (!state.isEmpty())
        cityLine += cityLine.isEmpty() ? state : u' ' + state;
    if (!zip.isEmpty())
        cityLine += cityLine.isEmpty() ? zip : u' ' + zip;
    // Added even when empty, so the list has at least one entry after this call; an empty list
    // cannot serve as the sign of a missing address.
    lines << cityLine;
    if (!country.isEmpty())
        lines << country;
}

// --- case ----------------------------------------------------------------------------

QString ProperCase(const QString &text)
{
    return StringFuncs::ProperCase(text);
}

QString TitleCaseIfUpperCase(const QString &text)
{
    // The second character alone decides: "John SMITH" is returned as it is, while "JOHN SMITH" is
    // converted. A text of one character goes on to the loop and is put in upper case.
    if (text.size() >= 2 && !text[1].isUpper())
        return text;
    QString result = text;
    for (qsizetype i = 0; i < result.size(); ++i) {
        // A word starts after a blank, a period or a slash, but not after a hyphen: "ST.JOHN"
        // becomes "St.John" and "ANNE-MARIE" becomes "Anne-marie".
        const bool starts = i == 0 || result[i - 1] == u' ' || result[i - 1] == u'.' || result[i - 1] == u'/';
        result[i] = starts ? result[i].toUpper() : result[i].toLower();
    }
    return result;
}

// --- money ---------------------------------------------------------------------------

QString GetMoneyFormat()
{
    return QStringLiteral("#,##0.00");
}

QString FormatCentsAmount(qint64 amount)
{
    return FormatCents(amount);
}

// Zero and negative amounts give an empty text, so this does not suit credits.
QString FormatPositiveCents(qint64 amount)
{
    return amount <= 0 ? QString() : FormatCentsAmount(amount);
}

QString SignedMoney(const QString &sign, const QString &money)
{
    // A blank sign adds no leading space. " $ " with "12.50" gives "$ 12.50".
    return sign.trimmed().isEmpty() ? money : sign.trimmed() + u' ' + money;
}

QString FormatMoneyDecimals(int decimals, double value)
{
    return StringFuncs::FormatFloatDecimals(decimals, value);
}

// --- dates and times -----------------------------------------------------------------

QString FormatDateOnly(const QDateTime &moment)
{
    // 30 December 1899 is day zero of OLE date values, so that date and anything earlier count as
    // not set.
    if (!moment.isValid() || moment.date() <= QDate(1899, 12, 30))
        return {};
    return QLocale().toString(moment.date(), QLocale::ShortFormat);
}

// Midnight is printed as a time here; FormatTimeIfSet() treats it as not set.
QString FormatTimeOrBlank(bool hide, const QDateTime &moment)
{
    return hide || !moment.isValid() ? QString() : QLocale().toString(moment.time(), QLocale::ShortFormat);
}

QString FormatTimeIfSet(const QDateTime &moment)
{
    return !moment.isValid() || moment.time() == QTime(0, 0) ? QString()
                                                              : QLocale().toString(moment.time(), QLocale::ShortFormat);
}

QString GetDayOfWeekAbbrev(const QDate &date)
{
    static const std::array<const char *, 7> days = {"Sun", "Mon", "Tues", "Wed", "Thurs", "Fri", "Sat"};
    // Qt numbers the days from Monday 1 to Sunday 7. The remainder turns 7 into 0, where the table
    // has Sunday, and leaves the other days at 1 to 6.
    return date.isValid() ? funcsText(days[date.dayOfWeek() % 7]) : QString();
}

// Takes the day in the language of the document, while GetDayOfWeekAbbrev() uses the program's
// translation.
QString GetDayName(int language, const QDate &date)
{
    static const std::array<InvoiceCaption, 7> days = {InvoiceCaptions::DaySun,   InvoiceCaptions::DayMon,
                                                       InvoiceCaptions::DayTues,  InvoiceCaptions::DayWed,
                                                       InvoiceCaptions::DayThurs, InvoiceCaptions::DayFri,
                                                       InvoiceCaptions::DaySat};
    if (!date.isValid() || date <= QDate(1899, 12, 30))
        return {};
    return days[size_t(date.dayOfWeek() % 7)].text(language);
}

QString FormatDayMonth(int language, const QDate &date)
{
    static const std::array<InvoiceCaption, 12> months = {
        InvoiceCaptions::MonthJan, InvoiceCaptions::MonthFeb, InvoiceCaptions::MonthMar, InvoiceCaptions::MonthApr,
        InvoiceCaptions::MonthMay, InvoiceCaptions::MonthJun, InvoiceCaptions::MonthJul, InvoiceCaptions::MonthAug,
        InvoiceCaptions::MonthSep, InvoiceCaptions::MonthOct, InvoiceCaptions::MonthNov, InvoiceCaptions::MonthDec};
    if (!date.isValid() || date <= QDate(1899, 12, 30))
        return {};
    // The day is padded to two digits, so the fifth prints as "05" before the month. Months count
    // from 1, the table from 0.
    return QStringLiteral("%1 ").arg(date.day(), 2, 10, QLatin1Char('0')) + months[size_t(date.month() - 1)].text(language);
}

// Turns an "hours:minutes" text into words. "2:30" gives the hours, the connecting word and the
// minutes; ":45" gives the minutes alone. Text without a colon gives nothing, and so does a
// duration of zero.
QString FormatDurationText(const QString &text, int language)
{
    const QString trimmed = text.trimmed();
    const qsizetype colon = trimmed.indexOf(u':');
    if (trimmed.isEmpty() || colon < 0 || trimmed == QLatin1String(":") || trimmed == QLatin1String("00:00"))
        return {};
    // A part that is no number counts as none.
    const int hours = trimmed.left(colon).trimmed().toInt();
    const int minutes = trimmed.mid(colon + 1).trimmed().toInt();
    QString result;
    if (hours > 1)
        result = QString::number(hours) + u' ' + InvoiceCaptions::Hours.text(language);
    else if (hours == 1)
        result = QStringLiteral("1 ") + InvoiceCaptions::Hour.text(language);
    if (minutes > 0) {
        // The connecting word needs hours before it.
        if (!result.isEmpty())
            result += u' ' + InvoiceCaptions::And.text(language) + u' ';
        result += QString::number(minutes) + u' ' + InvoiceCaptions::Minutes.text(language);
    }
    return result;
}

// --- travel categories ---------------------------------------------------------------

QString GetTravelTypeKey(int category)
{
    // The position is the category number less one, so the order must not change: 1 is "air", 12
    // is "rivercruise". The keys are also the file names that GetTravelTypeImage() loads.
    static const std::array<const char *, 12> keys = {"air",  "hotel", "car", "cruise",     "tour",          "rail",
                                                      "trans", "ins",  "servicefee", "miscellaneous", "excursion",
                                                      "rivercruise"};
    return category >= 1 && category <= 12 ? QLatin1String(keys[size_t(category - 1)]) : QString();
}

QImage GetTravelTypeImage(int category)
{
    const QString key = GetTravelTypeKey(category);
    // An unknown category gives a null image, as does a key without a picture, so callers have to
    // check isNull().
    return key.isEmpty() ? QImage() : QImage(QStringLiteral(":/kestrovane/categories/") + key + QStringLiteral(".bmp"));
}

bool IsLineItemPrinted(int category, const TResInvSettings &settings)
{
    switch (category) {
    case 1:
        return settings.PrintAirLineItem;
    case 2:
        return settings.PrintHotelLineItem;
    case 3:
        return settings.PrintCarLineItem;
    case 4:
        return settings.PrintCruiseLineItem;
    case 5:
        return settings.PrintTourLineItem;
    case 6:
        return settings.PrintRailLineItem;
    case 7:
        return settings.PrintTransLineItem;
    case 8:
        return settings.PrintInsLineItem;
    case 10:
        return settings.PrintMiscLineItem;
    // Categories 9, 11 and 12 have a key in GetTravelTypeKey() but no setting here, so they end up
    // in this branch like unknown numbers.
    default:
        return false;
    }
}

bool IsSegmentCategory(int category)
{
    // Air and rail, going by the keys in GetTravelTypeKey().
    return category == 1 || category == 6;
}

QString GetReservationStatusText(int status)
{
    switch (status) {
    case 1:
        return funcsText("Quoted");
    case 2:
        return funcsText("Confirmed");
    case 3:
        return funcsText("Cancelled");
    default:
        return {};
    }
}

QString GetDurationCaption(int category, int language)
{
    // Hotels, category 2, count nights; every other category gets the general caption.
    return (category == 2 ? InvoiceCaptions::NoOfNights : InvoiceCaptions::CountDuration).text(language);
}

QString GetDaysCaption(int category, int language)
{
    return (category == 2 ? InvoiceCaptions::NoOfNights : InvoiceCaptions::NoOfDays).text(language);
}

QString GetUnitsCaption(int category, int language)
{
    switch (category) {
    case 2:
        return InvoiceCaptions::NoOfRooms.text(language);
    case 3:
        return InvoiceCaptions::NoOfCars.text(language);
    case 4:
        return InvoiceCaptions::NoOfCabins.text(language);
    case 7:
    case 9:
    case 10:
        return InvoiceCaptions::NoOfUnits.text(language);
    case 8:
        return InvoiceCaptions::NoOfPolicies.text(language);
    // Air, tour and rail, among others, have no units caption and get an empty text.
    default:
        return {};
    }
}

QString GetTravelersCaption(int language)
{
    return InvoiceCaptions::NoOfTravelers.text(language);
}

// Chooses by `kind`: 1 days or nights, 2 units, 3 travelers. The result can be empty for a valid
// kind too, as with units of category 1.
QString GetCountCaption(int kind, int category, int language)
{
    switch (kind) {
    case 1:
        return GetDaysCaption(category, language);
    case 2:
        return GetUnitsCaption(category, language);
    case 3:
        return GetTravelersCaption(language);
    default:
        return {};
    }
}

QString PickByIndex(int index, const QString &a, const QString &b, const QString &c)
{
    return index == 1 ? a : index == 2 ? b : index == 3 ? c : QString();
}

// --- temporary files and folders -----------------------------------------------------

QString AddTrailingBackslash(const QString &path)
{
    // The separator added is a forward slash. An empty path stays empty, because a slash alone
    // would mean the root folder.
    return path.isEmpty() || path.endsWith(u'/') ? path : path + u'/';
}

void DeleteFileIfExists(const QString &fileName)
{
    if (!fileName.isEmpty() && QFileInfo::exists(fileName))
        QFile::remove(fileName);
}

// Creates a new folder and returns its path with a trailing slash, or an empty text on failure,
// which callers have to check. Nothing here removes the folder again.
QString CreateUniqueTempSubFolder(const QString &prefix)
{
    const QString folder = DocumentTempFiles::folder();
    if (folder.isEmpty())
        return {};
    QDir base(folder);
    // The result is not needed: if the parent folder is missing, every mkdir() below fails and the
    // function returns an empty text.
    base.mkpath(QStringLiteral("KSPLUS"));
    // A name that is taken is never removed: another name is drawn, a bounded number of times.
    for (int attempt = 0; attempt < DocumentTempFiles::NameTries; ++attempt) {
        const QString name = prefix.left(3) + DocumentTempFiles::randomHex(4) + QStringLiteral(".tmp");
        // `folder` is joined without a separator, so it has to end in one.
        const QString candidate = folder + QStringLiteral("KSPLUS/") + name;
        // mkdir() fails on a name that exists, so testing and taking the name are one step. The
        // permissions let only the owner in.
        if (QDir().mkdir(candidate, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner))
            return candidate + u'/';
    }
    return {};
}

// Puts the first free number before the extension: "report.pdf" becomes "report1.pdf", or
// "report2.pdf" if that exists. The number is added even if the plain name is free, and no file is
// created.
QString GetNextNumberedFileName(const QString &fileName)
{
    const QFileInfo info(fileName);
    const QString folder = info.path();
    QString name = info.fileName();
    QString extension;
    const qsizetype dot = name.lastIndexOf(u'.');
    // A dot in first place starts no extension, so ".profile" becomes ".profile1". Only the last
    // dot counts: "a.tar.gz" becomes "a.tar1.gz".
    if (dot > 0) {
        extension = name.mid(dot);
        name = name.left(dot);
    }
    for (int k = 1;; ++k) {
        const QString candidate = folder + u'/' + name + QString::number(k) + extension;
        if (!QFileInfo::exists(candidate))
            return candidate;
    }
}

// Picks the path for a copy and keeps the file's own name, inside a new folder. The copying itself
// is left to the caller.
QString GetTempCopyFileName(const QString &fileName)
{
    const QString folder = CreateUniqueTempSubFolder(QStringLiteral("KSP"));
    QString result = folder + QFileInfo(fileName).fileName();
    // Without a folder the result would be a bare name in the current directory, and without a
    // name just a folder, so both raise an exception.
    if (folder.isEmpty() || QFileInfo(fileName).fileName().isEmpty())
        throw Exception(invalidPath(result));
    if (QFileInfo::exists(result))
        result = GetNextNumberedFileName(result);
    return result;
}

QString GetTempZipFileName()
{
    const QString folder = CreateUniqueTempSubFolder(QStringLiteral("KSP"));
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        throw Exception(invalidPath(folder));
    // The name can be fixed because each call gets a folder of its own.
    return folder + QStringLiteral("~ZIPFILE.TMP");
}

bool CopyFileByStream(const QString &source, const QString &dest)
{
    return CopyFileContents(source, dest);
}

bool MoveFileSafe(const QString &source, const QString &dest, bool raiseOnError)
{
    // The leading colons choose the global function; without them this function would call itself.
    return ::MoveFileSafe(source, dest, raiseOnError);
}

void UnzipInPlace(const QString &zipFileName)
{
    // Unpacks next to the archive. path() returns no trailing slash, so one is added.
    DecompressFile(QFileInfo(zipFileName).path() + u'/', zipFileName);
}

} // namespace InvoicePrintFuncs

namespace ZipUtils {

// The entry name given here is the one UnzipStream() needs to find the data again.
QByteArray ZipStream(const QByteArray &data, const QString &entryName)
{
    return ZipBytes(entryName, data);
}

QByteArray UnzipStream(const QByteArray &archive, const QString &entryName)
{
    return UnzipEntry(archive, entryName);
}

// Unpacks the whole archive and returns the path of its first entry. For an archive without
// entries that is just the target folder.
QString ExtractAllFromZip(const QString &zipFileName, const QString &folder)
{
    int error = 0;
    zip_t *archive = zip_open(QFile::encodeName(zipFileName).constData(), ZIP_RDONLY, &error);
    if (!archive)
        throw Exception(funcsText("The archive \"%1\" cannot be read.").arg(zipFileName));
    // The name belongs to the open archive, so it has to be copied into a QString before
    // zip_discard().
    const char *first = zip_get_num_entries(archive, 0) > 0 ? zip_get_name(archive, 0, ZIP_FL_ENC_GUESS) : nullptr;
    // Folder parts of the entry name are dropped: "docs/a.txt" gives "a.txt".
    const QString firstName = first ? QFileInfo(QString::fromUtf8(first)).fileName() : QString();
    // Closes the archive without writing, before DecompressFile() works on the same file.
    zip_discard(archive);
    const QString target = InvoicePrintFuncs::AddTrailingBackslash(folder);
    DecompressFile(target, zipFileName);
    return target + firstName;
}

// The blob is an archive whose entry is named after the field, with text in Windows-1252.
// SetZippedBlobText() writes the same layout, so both have to change together. A null field gives
// an empty text.
QString GetZippedBlobText(const DataSet &rows, const QString &fieldName)
{
    const Field &field = rows.fieldByName(fieldName);
    if (field.isNull())
        return {};
    return fromWindows1252(UnzipEntry(field.value().toByteArray(), fieldName));
}

// Characters that Windows-1252 does not have cannot be read back unchanged.
void SetZippedBlobText(DataSet &rows, const QString &fieldName, const QString &value)
{
    rows.fieldByName(fieldName).setValue(ZipBytes(fieldName, toWindows1252(value)));
}

} // namespace ZipUtils
