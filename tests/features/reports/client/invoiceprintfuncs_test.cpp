/*
 * Checks the helper functions behind the printed invoice one group at a time: caption values,
 * names and addresses, letter case, money and dates, travel categories, temporary files and zipped
 * texts. Expected results are mostly held in small tables of cases, and SCOPED_TRACE names the
 * case that failed. The functions are called directly on in-memory datasets and real files in
 * temporary folders, so no database connection is opened here. The money test changes the
 * process-wide default locale and has to set it back, because later tests in the same run would
 * otherwise format with it.
 */
#include "features/reports/client/invoiceprintfuncs.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/dataset/fielddefs.h"
#include "features/settings/client/tresinvsettings.h"
#include "platform/exception.h"
#include "render/documenttempfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace InvoicePrintFuncs;

namespace {

/// A one-row dataset of text columns.
void openRow(DataSet &rows, const QList<std::pair<QString, QString>> &values)
{
    // The field definitions must be in place before createDataSet builds the columns, and the row
    // must be appended before its fields can be set. Values longer than 200 characters do not fit
    // these columns.
    FieldDefs defs;
    for (const auto &[name, value] : values)
        defs.add(name, ftString, 200);
    rows.setFieldDefs(defs);
    rows.createDataSet();
    rows.append();
    for (const auto &[name, value] : values)
        rows.fieldByName(name).setAsString(value);
    // Posting ends the edit and leaves the dataset on its single row, which is where the resolvers
    // read from.
    rows.post();
}

} // namespace

// A resolver reports a caption it does not know by leaving the caller's value alone. The tests
// therefore start from the text "unchanged", which tells "not my caption" apart from "known, but
// empty".
TEST(InvoicePrintFuncsTest, each_resolver_answers_only_its_own_captions)
{
    DataSet branch;
    openRow(branch, {{QStringLiteral("NAME"), QStringLiteral("Downtown")}, {QStringLiteral("PHONE"), QStringLiteral("555")}});
    DataSet profile;
    openRow(profile, {{QStringLiteral("PROFILETYPE_LINKCODE"), QStringLiteral("I")},
                      {QStringLiteral("FIRSTNAME"), QStringLiteral("Ann")},
                      {QStringLiteral("MIDDLEINIT"), QString()},
                      {QStringLiteral("LASTNAME"), QStringLiteral("Lee")}});
    DataSet rescard;
    openRow(rescard, {{QStringLiteral("BILLTOADDRESS"), QStringLiteral("1 Bill St")},
                      {QStringLiteral("SHIPTOADDRESS"), QStringLiteral("2 Ship St")}});
    AgentRec rescardAgent;
    rescardAgent.AgentName = QStringLiteral("Rita Agent");
    // Runs the invoice resolver for one caption with empty invoice and agent records, so whatever
    // comes back stems from the profile row, the res card row, the res card agent or the two texts
    // passed in. The optional second argument replaces the ship-to address.
    const auto invoiceValue = [&](const QString &caption, const QString &shipOverride = {}) {
        QString value = QStringLiteral("unchanged");
        GetInvoiceCaptionValue(profile, &rescard, caption, value, InvoiceRec(), AgentRec(), AgentRec(), rescardAgent,
                               shipOverride, QString(), QStringLiteral("Refund"));
        return value;
    };
    QString value = QStringLiteral("unchanged");
    EXPECT_TRUE(GetBranchCaptionValue(branch, QStringLiteral("Branch Name"), value));
    EXPECT_EQ(value, QStringLiteral("Downtown"));
    // The branch resolver has just answered this caption; the invoice resolver must not touch it.
    EXPECT_EQ(invoiceValue(QStringLiteral("Branch Name")), QStringLiteral("unchanged"));
    EXPECT_EQ(invoiceValue(QStringLiteral("Name")), QStringLiteral("Ann  Lee"));      // an empty middle initial leaves two blanks
    EXPECT_EQ(invoiceValue(QStringLiteral("Invoice Type")), QStringLiteral("Refund"));
    EXPECT_EQ(invoiceValue(QStringLiteral("Rescard Bill To")), QStringLiteral("1 Bill St"));
    // The res card row holds "2 Ship St", so this shows that the override wins over the stored
    // address.
    EXPECT_EQ(invoiceValue(QStringLiteral("Rescard Ship To"), QStringLiteral("Override")), QStringLiteral("Override"));
    EXPECT_EQ(invoiceValue(QStringLiteral("Res Card  Agent")), QStringLiteral("Rita Agent")); // two blanks
    EXPECT_EQ(invoiceValue(QStringLiteral("Res Card Agent")), QStringLiteral("unchanged"));  // one blank: not known
}

// Building and splitting are not exact opposites: building can drop a middle initial, and
// splitting has to decide which word is a title.
TEST(InvoicePrintFuncsTest, person_names_are_built_and_split_as_printed)
{
    struct Build
    {
        const char *title, *first, *middle, *last, *expected;
    };
    // The middle initial appears only between a first and a last name: "Q" with no first name
    // gives "Public", and "B" with no last name gives "Dr Ann " with its trailing blank kept.
    // Parts made of a single blank count as empty.
    for (const Build &c : {Build{"Mr", "John", "Q", "Public", "Mr John Q Public"}, Build{"", "", "Q", "Public", "Public"},
                           Build{"Dr", "Ann", "B", "", "Dr Ann "}, Build{" ", " ", " ", " ", ""}}) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(BuildPersonName(QString::fromLatin1(c.title), QString::fromLatin1(c.first),
                                  QString::fromLatin1(c.middle), QString::fromLatin1(c.last)),
                  QString::fromLatin1(c.expected));
    }
    struct Split
    {
        const char *text, *title, *first, *middle, *last;
    };
    // Without a slash the words are taken from the left as title, first and middle, and the
    // remainder is the last name, so "Doe Smith" stays together. "J." ends up as the title, and a
    // lone word is the last name. With a slash the last name comes first: "SMITH/MR JOHN PAUL"
    // gives MR, JOHN, PAUL and SMITH.
    for (const Split &c : {Split{"Mrs Jane Ann Doe Smith", "Mrs", "Jane", "Ann", "Doe Smith"},
                           Split{"J. Smith", "J.", "", "", "Smith"}, Split{"Smith", "", "", "", "Smith"},
                           Split{"SMITH/MR JOHN PAUL", "MR", "JOHN", "PAUL", "SMITH"}}) {
        SCOPED_TRACE(c.text);
        QString title, first, middle, last;
        SplitPersonName(QString::fromLatin1(c.text), title, first, middle, last);
        EXPECT_EQ(title, QString::fromLatin1(c.title));
        EXPECT_EQ(first, QString::fromLatin1(c.first));
        EXPECT_EQ(middle, QString::fromLatin1(c.middle));
        EXPECT_EQ(last, QString::fromLatin1(c.last));
    }
    // Lower-case input is recognised as a salutation, while "Prof" is not in the accepted set.
    EXPECT_TRUE(IsSalutation(QStringLiteral("pastor")));
    EXPECT_FALSE(IsSalutation(QStringLiteral("Prof")));
}

TEST(InvoicePrintFuncsTest, address_blocks_and_city_lines)
{
    // Blank and empty parts before the street take no line, but the city line is kept even when
    // city, state and zip are all empty. That is the empty string between the street and the
    // country.
    EXPECT_EQ(BuildAddressBlock(QStringLiteral("C"), QStringLiteral(" "), QStringLiteral("Ann Lee"), QString(),
                                QStringLiteral("12 Main St"), QString(), QString(), QString(), QString(), QString(),
                                QStringLiteral("USA")),
              (QStringList{QStringLiteral("Ann Lee"), QStringLiteral("12 Main St"), QString(), QStringLiteral("USA")}));
    struct City
    {
        const char *city, *state, *zip, *line;
    };
    // The comma belongs between city and state: a state alone gets no leading comma and a city
    // alone no trailing one. Empty street and country parts add no lines, so the whole result is
    // this one line.
    for (const City &c : {City{"Denver", "CO", "80202", "Denver, CO 80202"}, City{"", "CO", "", "CO"},
                          City{"", "", "80202", "80202"}, City{"Denver", "", "", "Denver"}}) {
        SCOPED_TRACE(c.line);
        QStringList lines;
        AddAddressLines(lines, QString(), QString(), QString(), QString::fromLatin1(c.city), QString::fromLatin1(c.state),
                        QString::fromLatin1(c.zip), QString());
        EXPECT_EQ(lines, QStringList{QString::fromLatin1(c.line)});
    }
    struct Street
    {
        const char *address1, *address2, *apt;
        QStringList lines;
    };
    // The apartment is joined to the last street line that has text: the second address line if
    // there is one, otherwise the first. With neither line filled it is dropped instead of
    // standing alone.
    for (const Street &c : {Street{"1 Main", "", "4B", {QStringLiteral("1 Main, 4B")}},
                            Street{"1 Main", "Floor 2", "4B", {QStringLiteral("1 Main"), QStringLiteral("Floor 2, 4B")}},
                            Street{"", "Floor 2", "4B", {QStringLiteral("Floor 2, 4B")}},
                            Street{"", "", "4B", {}}}) {
        SCOPED_TRACE(c.apt);
        QStringList lines;
        AddAddressLines(lines, QString::fromLatin1(c.address1), QString::fromLatin1(c.address2),
                        QString::fromLatin1(c.apt), QString(), QString(), QString(), QString());
        // The appended empty string is the city line, which AddAddressLines writes even when it
        // has nothing to put there.
        EXPECT_EQ(lines, c.lines + QStringList{QString()});
    }
}

TEST(InvoicePrintFuncsTest, case_conversions)
{
    struct Case
    {
        const char *text, *proper, *title;
    };
    // ProperCase raises each letter that follows a non-letter and lowers the others, so "2ND"
    // becomes "2Nd" and "o'BRIEN-smith" becomes "O'Brien-Smith". TitleCaseIfUpperCase leaves mixed
    // text such as "John SMITH" as it is, and in text it does convert a digit does not start a
    // word: "2ND" becomes "2nd". The one- to three-character cases pin down its behaviour on very
    // short text.
    for (const Case &c : {Case{"o'BRIEN-smith", "O'Brien-Smith", "o'BRIEN-smith"}, Case{"2ND", "2Nd", "2nd"},
                          Case{"ST. LOUIS/JFK", "St. Louis/Jfk", "St. Louis/Jfk"}, Case{"John SMITH", "John Smith", "John SMITH"},
                          Case{"a", "A", "A"}, Case{"aB", "Ab", "Ab"}, Case{"a b", "A B", "a b"}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ProperCase(QString::fromLatin1(c.text)), QString::fromLatin1(c.proper));
        EXPECT_EQ(TitleCaseIfUpperCase(QString::fromLatin1(c.text)), QString::fromLatin1(c.title));
    }
}

TEST(InvoicePrintFuncsTest, money_durations_and_day_names)
{
    // Digit grouping and the decimal sign follow the default locale, so it is fixed here to make
    // the expected amounts independent of the machine.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // Amounts are whole cents: -123456 is -1,234.56. FormatPositiveCents prints nothing for zero,
    // while 5 cents still gets its leading zeros.
    EXPECT_EQ(FormatCentsAmount(-123456), QStringLiteral("-1,234.56"));
    EXPECT_EQ(FormatPositiveCents(0), QString());
    EXPECT_EQ(FormatPositiveCents(5), QStringLiteral("0.05"));
    EXPECT_EQ(FormatMoneyDecimals(3, 1234.5), QStringLiteral("1,234.500"));
    struct Duration
    {
        const char *text;
        int language;
        const char *expected;
    };
    // A part that is zero is left out together with the joining word: "1:00" gives only hours and
    // "0:45" only minutes. Zero time, blanks and a bare colon all give empty text. The language
    // number selects the words, 3 being Spanish.
    for (const Duration &c : {Duration{"00:00", 1, ""}, Duration{"   ", 1, ""}, Duration{":", 1, ""},
                              Duration{"1:00", 1, "1 hour"}, Duration{"0:01", 1, "1 minutes"},
                              Duration{"2:30", 1, "2 hours and 30 minutes"}, Duration{"0:45", 1, "45 minutes"},
                              Duration{"2:30", 3, "2 horas y 30 minutos"}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FormatDurationText(QString::fromLatin1(c.text), c.language), QString::fromLatin1(c.expected));
    }
    // Language 2 gives French names although the default locale is US English at this point, so
    // these names depend on the language number and not on the locale. The day has two digits, and
    // an invalid date gives empty text.
    EXPECT_EQ(FormatDayMonth(2, QDate(2026, 1, 5)), QStringLiteral("05 janv"));
    EXPECT_EQ(GetDayName(2, QDate(2026, 12, 20)), QStringLiteral("dim"));
    EXPECT_EQ(GetDayOfWeekAbbrev(QDate(2026, 12, 24)), QStringLiteral("Thurs"));
    EXPECT_EQ(FormatDayMonth(1, QDate()), QString());
    // EXPECT failures do not leave the test body, so this line is reached even after a mismatch
    // above.
    QLocale::setDefault(QLocale::system());
}

TEST(InvoicePrintFuncsTest, travel_categories_their_captions_and_pictures)
{
    // Both switches are on, so categories 7 and 10 answer true; the other categories in the table
    // answer false even so.
    TResInvSettings settings;
    settings.PrintTransLineItem = true;
    settings.PrintMiscLineItem = true;
    struct Case
    {
        int category;
        const char *key;
        bool lineItem;
        const char *units;
    };
    // Category 13 lies past the last known one and must give an empty key, an empty caption and a
    // null picture instead of failing. Category 12 is known and has a picture, yet has no units
    // caption.
    for (const Case &c : {Case{1, "air", false, ""}, Case{2, "hotel", false, "No. of Rooms"}, Case{7, "trans", true, "No. of Units"},
                          Case{8, "ins", false, "No. of Policies"}, Case{9, "servicefee", false, "No. of Units"},
                          Case{10, "miscellaneous", true, "No. of Units"}, Case{12, "rivercruise", false, ""},
                          Case{13, "", false, ""}}) {
        SCOPED_TRACE(c.category);
        EXPECT_EQ(GetTravelTypeKey(c.category), QString::fromLatin1(c.key));
        EXPECT_EQ(IsLineItemPrinted(c.category, settings), c.lineItem);
        EXPECT_EQ(GetUnitsCaption(c.category, 1), QString::fromLatin1(c.units));
        const QImage picture = GetTravelTypeImage(c.category);
        EXPECT_EQ(picture.isNull() ? QSize() : picture.size(), c.category <= 12 ? QSize(50, 50) : QSize());
    }
    EXPECT_EQ(GetDurationCaption(2, 1), QStringLiteral("No. of Nights"));
    EXPECT_EQ(GetCountCaption(1, 3, 2), QStringLiteral("Nbr.jours"));
    EXPECT_EQ(GetCountCaption(4, 3, 1), QString());
    EXPECT_TRUE(IsSegmentCategory(6));
    EXPECT_FALSE(IsSegmentCategory(2));
    EXPECT_EQ(GetReservationStatusText(3), QStringLiteral("Cancelled"));
    // An index beyond the three choices gives empty text.
    EXPECT_EQ(PickByIndex(4, QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")), QString());
}

TEST(InvoicePrintFuncsTest, temporary_files_are_private_exclusive_and_never_clear_their_neighbours)
{
    // The file is created on disk together with its name, which is what keeps two calls from
    // ending up with the same one. The extension also serves as the prefix in upper case: "pdf"
    // gives a name starting with "PDF" and ending in ".pdf".
    const QString first = DocumentTempFiles::newFile(QStringLiteral("pdf"));
    const QString second = DocumentTempFiles::newFile(QStringLiteral("pdf"));
    EXPECT_NE(first, second);
    EXPECT_TRUE(QFileInfo::exists(first));
    EXPECT_TRUE(QFileInfo(first).fileName().startsWith(QStringLiteral("PDF")));
    EXPECT_TRUE(first.endsWith(QStringLiteral(".pdf")));
    // Masks the folder's permissions down to read and enter for other users; neither bit may be
    // set.
    EXPECT_EQ(QFileInfo(QFileInfo(first).path()).permissions() & (QFileDevice::ReadOther | QFileDevice::ExeOther),
              QFileDevice::Permissions());

    // A file already in one sub-folder stays when more sub-folders are made.
    const QString folder = CreateUniqueTempSubFolder(QStringLiteral("KSP"));
    // The file name is appended to this path directly, so the test cannot go on without the
    // closing slash.
    ASSERT_TRUE(folder.endsWith(u'/'));
    QFile kept(folder + QStringLiteral("kept.txt"));
    ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
    kept.close();
    // Uses the same prefix as the folder holding kept.txt, so reusing or emptying that folder in
    // any of the thirty rounds would lose the file.
    for (int i = 0; i < 30; ++i)
        EXPECT_FALSE(CreateUniqueTempSubFolder(QStringLiteral("KSP")).isEmpty());
    EXPECT_TRUE(kept.exists());

    // Only the file name is taken from the source path. A path ending in a slash has none, and
    // that throws.
    const QString copy = GetTempCopyFileName(QStringLiteral("/somewhere/logo.bmp"));
    EXPECT_TRUE(copy.endsWith(QStringLiteral("/logo.bmp")));
    EXPECT_THROW(GetTempCopyFileName(QStringLiteral("/somewhere/")), Exception);
    EXPECT_TRUE(GetTempZipFileName().endsWith(QStringLiteral("/~ZIPFILE.TMP")));

    QTemporaryDir dir;
    // The temporary QFile closes at the end of the statement and leaves an empty file behind.
    QFile(dir.filePath(QStringLiteral("README"))).open(QIODevice::WriteOnly);
    EXPECT_EQ(GetNextNumberedFileName(dir.filePath(QStringLiteral("README"))), dir.filePath(QStringLiteral("README1")));
    QFile(dir.filePath(QStringLiteral("logo1.bmp"))).open(QIODevice::WriteOnly);
    // The number goes before the extension, or at the end when there is none. With logo1.bmp taken
    // the answer is logo2.bmp, even though logo.bmp itself does not exist.
    EXPECT_EQ(GetNextNumberedFileName(dir.filePath(QStringLiteral("logo.bmp"))), dir.filePath(QStringLiteral("logo2.bmp")));
    // The two names differ only in case. The move is refused and the source must still be there
    // afterwards.
    EXPECT_FALSE(MoveFileSafe(dir.filePath(QStringLiteral("README")), dir.filePath(QStringLiteral("readme")), true));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("README"))));
}

TEST(InvoicePrintFuncsTest, zipped_streams_and_blob_texts_round_trip)
{
    const QByteArray archive = ZipUtils::ZipStream(QByteArray("hello"), QStringLiteral("NOTE"));
    EXPECT_EQ(ZipUtils::UnzipStream(archive, QStringLiteral("NOTE")), QByteArray("hello"));
    // The entry name is part of the lookup: asking for a name the archive does not hold throws
    // instead of returning empty bytes.
    EXPECT_THROW(ZipUtils::UnzipStream(archive, QStringLiteral("OTHER")), Exception);

    DataSet rows;
    FieldDefs defs;
    defs.add(QStringLiteral("REMARKS"), ftBlob, 0);
    rows.setFieldDefs(defs);
    rows.createDataSet();
    rows.append();
    // The appended row is not posted, so its fields can still be written. An unset blob reads as
    // empty text and is not treated as a damaged archive.
    EXPECT_EQ(ZipUtils::GetZippedBlobText(rows, QStringLiteral("REMARKS")), QString());
    // The accented letter shows that the text encoding survives the way into the blob and back.
    ZipUtils::SetZippedBlobText(rows, QStringLiteral("REMARKS"), QStringLiteral("Café"));
    EXPECT_EQ(ZipUtils::GetZippedBlobText(rows, QStringLiteral("REMARKS")), QStringLiteral("Café"));

    QTemporaryDir dir;
    QFile zip(dir.filePath(QStringLiteral("a.zip")));
    ASSERT_TRUE(zip.open(QIODevice::WriteOnly));
    zip.write(archive);
    // Closing flushes the buffered bytes; the extraction opens the archive by name and needs all
    // of them on disk.
    zip.close();
    // For this single-entry archive the return value is the full path of the extracted file.
    EXPECT_EQ(ZipUtils::ExtractAllFromZip(zip.fileName(), dir.path()), dir.path() + QStringLiteral("/NOTE"));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("NOTE"))));
}
