/*
 * Pins down the helper functions that turn supplier texts into values and build what is sent to
 * suppliers. Most tests are tables of input and expected result, with no database or network.
 * Where a helper would ask the agent something, a test installs its own object through SetInstance
 * and puts the former one back at the end, because that instance is shared by all callers. The
 * rest work on small booking models, XML nodes and a temporary folder.
 */
#include "features/suppliers/client/tidewirefuncs.h"

#include "features/rescards/model/pnr/tpnrrescard.h"
#include "features/rescards/model/pnr/tvendorinfo.h"
#include "features/suppliers/client/supplierxmlnode.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>

#include <cstring>

#include <gtest/gtest.h>

using namespace TidewireFuncs;

TEST(TidewireFuncsTest, AmountsAreWholeHundredthsAlsoUnderADecimalCommaLocale)
{
    struct Case
    {
        const char *text;
        qint64 cents;
    };
    // Text with a decimal point is an amount, text without one is already in hundredths: 12. gives
    // 1200, but 1234 stays 1234. Halves go to the even neighbour, so 0.005 gives 0 while 0.015 and
    // 0.025 both give 2. Text that is not a number gives 0.
    const Case cases[] = {
        {"  $1,234.56 ", 123456}, {"1234", 1234},  {"0.004", 0}, {"0.005", 0}, {"0.015", 2}, {"0.025", 2},
        {"-12.50", 0},            {"-1250", -1250}, {"abc", 0},  {"", 0},      {"12.", 1200}, {".5", 50},
        {"1.2.3", 0},
    };
    // A QLocale made without arguments is the current default, kept here because setDefault
    // changes it for the whole process.
    const QLocale kept;
    // In German the comma is the decimal sign, so a conversion that followed the locale would
    // misread these texts.
    for (const QLocale &locale : {QLocale::c(), QLocale(QLocale::German, QLocale::Germany)}) {
        QLocale::setDefault(locale);
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.text) + " in " + locale.name().toStdString());
            EXPECT_EQ(AmountToCents(QLatin1String(c.text)), c.cents);
        }
    }
    QLocale::setDefault(kept);
}

TEST(TidewireFuncsTest, DatesAndTimesOfTheSupplierForms)
{
    EXPECT_EQ(MMDDYYYYToDate(QStringLiteral("12312026")), QDate(2026, 12, 31));
    EXPECT_EQ(DDMMYYYYToDate(QStringLiteral("31122026")), QDate(2026, 12, 31));
    // A year of two digits belongs to the 2000s, even 99.
    EXPECT_EQ(DDMMYYToDate(QStringLiteral("311299")), QDate(2099, 12, 31));
    // Empty text, month 13, seven digits and letters all give an invalid date; none is repaired or
    // read in part.
    for (const char *invalid : {"", "13312026", "1231202", "ab312026"})
        EXPECT_FALSE(MMDDYYYYToDate(QLatin1String(invalid)).isValid()) << invalid;
    EXPECT_EQ(TextToInt(QStringLiteral("042")), 42);
    // A number followed by a letter counts as no number, so the result is 0 and not 4.
    EXPECT_EQ(TextToInt(QStringLiteral("4x")), 0);

    const QDateTime day(QDate(2027, 5, 1), QTime(0, 0));
    // No time leaves the date as it is, whereas a time that cannot be read makes the whole value
    // invalid.
    EXPECT_EQ(AddHHMMTime(QString(), day), day);
    EXPECT_EQ(AddHHMMTime(QStringLiteral("1345"), day), QDateTime(QDate(2027, 5, 1), QTime(13, 45)));
    EXPECT_FALSE(AddHHMMTime(QStringLiteral("2500"), day).isValid()) << "hour 25 loses the date too";
    EXPECT_FALSE(AddHHMMTime(QStringLiteral("12x0"), day).isValid());
}

TEST(TidewireFuncsTest, CuttersKeepTheElementAlone)
{
    // Starts as true, so the first call has to clear it itself.
    bool marked = true;
    // The tag is found in any case, the text around the element is dropped and its lines are
    // joined without a break.
    EXPECT_EQ(ExtractTagLines(QStringLiteral("page top\nbefore <rescard><A>1</A>\n<B>2</B></RESCARD> after\nmore"),
                              QStringLiteral("RESCARD"), marked),
              QStringLiteral("<rescard><A>1</A><B>2</B></RESCARD>"));
    EXPECT_FALSE(marked);
    // Here only the flag matters: it is set because the page calls getTidewireXml() ahead of the
    // element.
    ExtractTagLines(QStringLiteral("x\ncall getTidewireXml()\n<RESCARD>"), QStringLiteral("RESCARD"), marked);
    EXPECT_TRUE(marked);

    // One level of escaping is removed, so the doubly escaped ampersand is still an entity
    // afterwards and the result remains XML. Line breaks written as character references and the
    // registered sign are dropped.
    EXPECT_EQ(UnescapeAndCut(QStringLiteral("&lt;P&gt;x&lt;/P&gt;&lt;QIXO a=&quot;1&quot;&gt;Tom &amp;amp; "
                                            "Jerry&#13;&#10;\u00ae&lt;/QIXO&gt;&lt;Z/&gt;"),
                             QStringLiteral("QIXO")),
              QStringLiteral("<QIXO a=\"1\">Tom &amp; Jerry</QIXO>"));
    // Without a closing tag only the opening tag is left.
    EXPECT_EQ(UnescapeAndCut(QStringLiteral("<QIXO>open"), QStringLiteral("QIXO")), QStringLiteral("<QIXO>"));

    // The cut takes whole lines, from the one with the name to the one with the slash before it,
    // and joins them.
    EXPECT_EQ(ExtractSection(QStringLiteral("a\nstart Booking\nmid\n/Booking end\nz"), QStringLiteral("Booking")),
              QStringLiteral("start Bookingmid/Booking end"));
    // Escaped sup tags are removed and the ampersand becomes a word, both in any case of letters.
    EXPECT_EQ(CleanRemarks(QStringLiteral("A&lt;sup&gt;1&lt;/SUP&gt; &AMP; B")), QStringLiteral("A1 and B"));
    // Replaced text is not searched again; otherwise putting aa for a would never end. An empty
    // search text changes nothing.
    EXPECT_EQ(ReplaceAll(QStringLiteral("aaa"), QStringLiteral("a"), QStringLiteral("aa")), QStringLiteral("aaaaaa"));
    EXPECT_EQ(ReplaceAll(QStringLiteral("abc"), QString(), QStringLiteral("x")), QStringLiteral("abc"));
}

TEST(TidewireFuncsTest, FormPostsAndPreferenceTexts)
{
    EXPECT_EQ(URLEncode(QStringLiteral("de la Cruz/Ana")), QStringLiteral("de+la+Cruz%2FAna"));
    // The tilde is encoded and signs such as the dollar and the brackets are not, which differs
    // from Qt's own percent encoding. Exchanging one for the other would change what is posted.
    EXPECT_EQ(URLEncode(QStringLiteral("a&b=c!$'()*-.@_~")), QStringLiteral("a%26b%3Dc!$'()*-.@_%7E"));
    // Characters beyond ASCII are encoded by their UTF-8 bytes, here two for one letter.
    EXPECT_EQ(URLEncode(QStringLiteral("Jos\u00e9")), QStringLiteral("Jos%C3%A9"));

    EXPECT_EQ(CabinClassText(4), QStringLiteral("Premium Economy"));
    EXPECT_EQ(SpecialMealText(5), QStringLiteral("Low Cholestrol"));
    // A number outside the list gives an empty text, as 0 does for the seat below.
    EXPECT_EQ(SpecialMealText(11), QString());
    EXPECT_EQ(CarSizeText(7), QStringLiteral("Utility Vehicle"));
    EXPECT_EQ(SeatTypeText(0), QString());
    EXPECT_EQ(EscortedText(2), QStringLiteral("Non-Escorted"));
    EXPECT_EQ(SmokingText(QStringLiteral("N")), QStringLiteral("Non-Smoking"));
    EXPECT_EQ(SmokingText(QStringLiteral("x")), QString());
}

TEST(TidewireFuncsTest, BookingCopiesAreKeptOnlyInAnExistingFolderForTheirOwner)
{
    QTemporaryDir documents;
    ASSERT_TRUE(documents.isValid());
    // An empty path tells the caller that nothing was saved. The folder is the agency's choice, so
    // the call must not create it.
    EXPECT_EQ(SaveBookingXmlCopy(QStringLiteral("<RESCARDLIST/>"), documents.path()), QString()) << "no folder made";
    EXPECT_FALSE(QDir(documents.path() + QStringLiteral("/Tidewire")).exists());

    ASSERT_TRUE(QDir(documents.path()).mkdir(QStringLiteral("Tidewire")));
    const QString first = SaveBookingXmlCopy(QStringLiteral("<RESCARDLIST>1</RESCARDLIST>"), documents.path());
    ASSERT_FALSE(first.isEmpty());
    EXPECT_TRUE(QFileInfo(first).fileName().startsWith(QLatin1String("twXML")));
    EXPECT_TRUE(QFileInfo(first).fileName().endsWith(QLatin1String(".xml")));
    // The name is 5 + 13 + 4 = 22 characters long, the 13 in the middle being what tells copies
    // apart.
    EXPECT_EQ(QFileInfo(first).fileName().size(), int(strlen("twXML") + 13 + strlen(".xml")));
    // The mask keeps only the rights of the group and of others; none may remain, since a booking
    // holds travelers' data.
    EXPECT_EQ(QFile::permissions(first) & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup
                                           | QFileDevice::WriteOther),
              QFileDevice::Permissions());
    QFile file(first);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The copy ends with a line break that was not in the text given.
    EXPECT_EQ(file.readAll(), QByteArray("<RESCARDLIST>1</RESCARDLIST>\n"));
}

namespace {

struct AnsweringQuestion : SecureSiteQuestion
{
    // The answer given to every question, until a test sets another.
    int answer = 2;
    int asked = 0;
    bool offeredPassAll = false;
    // Counts the calls and notes the last offer, so a test can check that the agent was asked and
    // also what he was offered.
    int Ask(const TWProviderRec &, bool offerPassAll) override
    {
        ++asked;
        offeredPassAll = offerPassAll;
        return answer;
    }
};

} // namespace

TEST(TidewireFuncsTest, OnlyASecureAddressTakesLoginsAndATrustedOneOpensUnasked)
{
    AnsweringQuestion question;
    // The installed object is a local of this test, so the former one has to be back before the
    // test ends.
    SecureSiteQuestion *previous = SecureSiteQuestion::SetInstance(&question);
    struct Case
    {
        const char *url;
        int xmlImport;
        int expected;
        int asked;
        bool offeredPassAll;
    };
    // An https address gives 1 in any case of letters. An asterisk in front gives 2 without a
    // question. For the other addresses the result is the answer 2 given by the question, and
    // passing everything is offered only where the import indicator is 1.
    const Case cases[] = {
        {"https://book.example", -1, 1, 0, false},
        {"HTTPS://BOOK.EXAMPLE", -1, 1, 0, false},
        {"*http://trusted.example", -1, 2, 0, false}, // opened unasked, but no login over plain http
        {"http://plain.example", -1, 2, 1, false},
        {"http://files.example", 1, 2, 1, true},
        {"ftp://other.example", 0, 2, 1, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.url);
        // The counters belong to one case; without this the second question would count as 2.
        question.asked = 0;
        question.offeredPassAll = false;
        TWProviderRec LP;
        LP.URL = QLatin1String(c.url);
        LP.XMLImportInd = c.xmlImport;
        EXPECT_EQ(CheckSecureProvider(LP), c.expected);
        EXPECT_EQ(question.asked, c.asked);
        EXPECT_EQ(question.offeredPassAll, c.offeredPassAll);
    }
    // With no one to ask, a plain address gives 0 instead of some default consent.
    SecureSiteQuestion::SetInstance(nullptr);
    TWProviderRec plain;
    plain.URL = QStringLiteral("http://plain.example");
    EXPECT_EQ(CheckSecureProvider(plain), 0) << "without a question nothing is posted";
    SecureSiteQuestion::SetInstance(previous);
}

TEST(TidewireFuncsTest, ReservationDatesComeFromTheProviders)
{
    const QDate day10(2026, 5, 10), day12(2026, 5, 12), day5(2026, 5, 5);
    struct Case
    {
        const char *name;
        std::vector<std::pair<QDate, QDate>> providers;
        QDate start;
        QDate end;
    };
    const Case cases[] = {
        {"a provider without dates widens nothing", {{day10, day12}, {QDate(), QDate()}}, day10, day12},
        {"an unset first start gives way to the next", {{QDate(), QDate()}, {day5, day10}}, day5, day10},
        {"the earliest start and latest end", {{day10, day10}, {day5, day12}}, day5, day12},
        {"no providers clear the dates", {}, QDate(), QDate()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TPnrReservation reservation;
        // These dates are wider than any provider's. If they were merged with the providers' dates
        // and not replaced, they would survive and the case would fail.
        reservation.StartDate = QDate(2020, 1, 1);
        reservation.EndDate = QDate(2030, 1, 1);
        for (const auto &[start, end] : c.providers) {
            TPnrProvider &provider = reservation.Providers.add();
            provider.StartDate = start;
            provider.EndDate = end;
        }
        // For the third case the starts are the 10th and the 5th and the ends the 10th and the
        // 12th, which gives the 5th to the 12th.
        SetDatesFromProviders(reservation);
        EXPECT_EQ(reservation.StartDate, c.start);
        EXPECT_EQ(reservation.EndDate, c.end);
    }
}

TEST(TidewireFuncsTest, ModelRoutinesOfTheConverters)
{
    TPnrProvider provider;
    // The end has a date but no time, and the segment then ends at midnight of that day.
    provider.StartDate = QDate(2026, 5, 1);
    provider.StartTime = QTime(14, 30);
    provider.EndDate = QDate(2026, 5, 2);
    provider.DepCityCode = QStringLiteral("MIA");
    provider.DepCityName = QStringLiteral("Miami");
    provider.ArrCityCode = QStringLiteral("BOS");
    AddProviderSegment(provider);
    ASSERT_EQ(provider.Segments.count(), 1);
    const TPnrSegment &segment = provider.Segments.at(0);
    EXPECT_EQ(segment.StartDateTime, QDateTime(QDate(2026, 5, 1), QTime(14, 30)));
    EXPECT_EQ(segment.EndDateTime, QDateTime(QDate(2026, 5, 2), QTime(0, 0)));
    EXPECT_EQ(segment.StartCityName, QStringLiteral("Miami"));
    EXPECT_EQ(segment.EndCityCode, QStringLiteral("BOS"));
    EXPECT_TRUE(segment.AirFlightNumber.isEmpty());

    struct StatusCase
    {
        const char *booking;
        const char *status;
        const char *result;
    };
    // The status is taken only if the booking has none yet and the word is a known one in its
    // exact spelling: Waitlist and the lower-case confirmed leave it empty.
    for (const StatusCase &c : {StatusCase{"", "Quoted", "Quoted"}, StatusCase{"", "Waitlist", ""},
                                StatusCase{"Confirmed", "Cancelled", "Confirmed"}, StatusCase{"", "confirmed", ""}}) {
        QString booking = QLatin1String(c.booking);
        FillBookingStatus(booking, QLatin1String(c.status));
        EXPECT_EQ(booking, QLatin1String(c.result)) << c.status;
    }

    TPnrRescard rescard;
    // Semicolon, comma and space all separate names, except inside quotes. So MR becomes a
    // passenger of its own, with only a first name because it has no slash, while the quoted name
    // keeps its spaces.
    AddPassengersFromList(QStringLiteral("SMITH/JOHN;DOE/JANE MR,\"VAN DAM/ANNA MARIA\""), rescard);
    const std::vector<std::tuple<QString, QString, QString>> expected = {
        {QStringLiteral("SMITH/JOHN"), QStringLiteral("SMITH"), QStringLiteral("JOHN")},
        {QStringLiteral("DOE/JANE"), QStringLiteral("DOE"), QStringLiteral("JANE")},
        {QStringLiteral("MR"), QString(), QStringLiteral("MR")},
        {QStringLiteral("VAN DAM/ANNA MARIA"), QStringLiteral("VAN DAM"), QStringLiteral("ANNA MARIA")},
    };
    ASSERT_EQ(rescard.Passengers.count(), qsizetype(expected.size()));
    for (qsizetype i = 0; i < rescard.Passengers.count(); ++i) {
        const TPnrPassenger &passenger = rescard.Passengers.at(i);
        // The passengers are new and have no number yet.
        EXPECT_EQ(passenger.PassNo, -1);
        EXPECT_EQ(passenger.Name, std::get<0>(expected[i]));
        EXPECT_EQ(passenger.LastName, std::get<1>(expected[i]));
        EXPECT_EQ(passenger.FirstName, std::get<2>(expected[i]));
    }
}

TEST(TidewireFuncsTest, NodeAccessorsSelectByPathsOfChildNames)
{
    SupplierXmlNode root;
    ASSERT_TRUE(SupplierXmlNode::Load(
        QStringLiteral("<POLICY no=\"7\"><COVERAGES><TCNCPOL>A</TCNCPOL><TCNCPOL>B</TCNCPOL></COVERAGES>"
                       "<DEEP><COVERAGES><TCNCPOL>C</TCNCPOL></COVERAGES></DEEP></POLICY>"),
        root));
    // Of several matches the first one is taken.
    EXPECT_EQ(SelectNodeText(root, QStringLiteral("COVERAGES/TCNCPOL")), QStringLiteral("A"));
    EXPECT_EQ(SelectNodeText(root, QStringLiteral("TCNCPOL")), QString()) << "only children, not deeper elements";
    EXPECT_EQ(SelectNodeText(root, QStringLiteral("DEEP/COVERAGES/TCNCPOL")), QStringLiteral("C"));
    // Unlike the path, this search goes to any depth and so also finds the one below DEEP.
    EXPECT_EQ(root.descendants(u"TCNCPOL").count(), 3);
    EXPECT_EQ(GetNodeAttribute(&root, QStringLiteral("no")), QStringLiteral("7"));
    EXPECT_EQ(GetNodeAttribute(&root, QStringLiteral("other")), QString());
    EXPECT_EQ(GetNodeAttribute(nullptr, QStringLiteral("no")), QString());

    // What the loader refuses: markup that is not well-formed, a DOCTYPE, too large or too deep a document.
    const QString deep = QString(QStringLiteral("<A>")).repeated(SupplierXmlNode::MaxDepth + 1)
                         + QString(QStringLiteral("</A>")).repeated(SupplierXmlNode::MaxDepth + 1);
    // The text alone has the greatest size allowed, and the tags put the document seven characters
    // over it.
    const QString large = QStringLiteral("<A>") + QString(SupplierXmlNode::MaxDocumentSize, u'x') + QStringLiteral("</A>");
    for (const QString &text : {QStringLiteral("<A><B></A>"), QString(),
                                QStringLiteral("<!DOCTYPE A [<!ENTITY e \"x\">]><A>&e;</A>"), deep, large}) {
        SupplierXmlNode refused;
        // Only the beginning goes into the message, as two of these texts are very long.
        EXPECT_FALSE(SupplierXmlNode::Load(text, refused)) << text.left(60).toStdString();
        EXPECT_TRUE(refused.isNull());
    }
}

namespace {

/// Finds the vendors of a fixed list, as the agent would pick them.
class ListedVendors : public TidewireVendorResolver
{
public:
    // Notes each request before deciding, so refused ones can be checked too. A match fills in the
    // number and the full name and leaves the code alone.
    bool FindPNRVendor(TVendorInfo &info) override
    {
        asked.append({info.VendorID, info.TidewireNo, info.ImportMode});
        if (info.VendorID != QLatin1String("ZEN-1"))
            return false;
        info.VendorNo = 601;
        info.VendorName = QStringLiteral("Zenith Tours Ltd");
        return true;
    }
    struct Asked
    {
        QString code;
        qint64 provider;
        int mode;
    };
    QList<Asked> asked;
};

} // namespace

TEST(TidewireFuncsTest, ReservationVendorIsMatchedByItsCodeAtTheProvider)
{
    ListedVendors vendors;
    TidewireVendorResolver *const kept = TidewireVendorResolver::SetInstance(&vendors);
    TPnrReservation found;
    // The code decides the match. The short name is there to show that the vendor's full name
    // takes its place.
    found.VendorCode = QStringLiteral("ZEN-1");
    found.VendorName = QStringLiteral("Zenith");
    found.TidewireProv = 501;
    EXPECT_TRUE(MatchReservationVendor(found));
    EXPECT_EQ(found.VendorNo, 601);
    EXPECT_EQ(found.VendorName, QStringLiteral("Zenith Tours Ltd"));
    EXPECT_EQ(found.VendorCode, QStringLiteral("ZEN-1"));
    ASSERT_EQ(vendors.asked.count(), 1);
    EXPECT_EQ(vendors.asked.at(0).code, QStringLiteral("ZEN-1"));
    EXPECT_EQ(vendors.asked.at(0).provider, 501);
    // The matching asks with import mode 2, whatever the reservation holds.
    EXPECT_EQ(vendors.asked.at(0).mode, 2);

    TPnrReservation missing;
    missing.VendorCode = QStringLiteral("NONE");
    missing.VendorName = QStringLiteral("Nobody");
    // A number set beforehand shows that a failed match leaves the reservation as it was.
    missing.VendorNo = 5;
    EXPECT_FALSE(MatchReservationVendor(missing));
    EXPECT_EQ(missing.VendorNo, 5);
    EXPECT_EQ(missing.VendorName, QStringLiteral("Nobody"));
    // Done before vendors goes out of scope, or the shared pointer would lead to a dead object.
    TidewireVendorResolver::SetInstance(kept);
}

TEST(TidewireFuncsTest, GenericLogonPostEncodesTheLoginValues)
{
    TidewireUserRec login;
    login.LoginName = QStringLiteral("de la Cruz/Ana");
    login.Password = QStringLiteral("p&ss=1");
    login.AccountNo = QStringLiteral("A 1");
    login.Misc = QStringLiteral("AG#7");
    // Signs that divide the fields are encoded inside the values: p&ss=1 becomes p%26ss%3D1, and
    // so cannot begin a field of its own.
    EXPECT_EQ(GetGenericLogonPost(login),
              QStringLiteral("LoginID=de+la+Cruz%2FAna&PassWord=p%26ss%3D1&AccountNo=A+1&AgencyCode=AG%237"));
    // All four fields are sent even when the login is empty.
    EXPECT_EQ(GetGenericLogonPost(TidewireUserRec()), QStringLiteral("LoginID=&PassWord=&AccountNo=&AgencyCode="));
}
