#include "features/suppliers/client/tidewirefuncs.h"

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
    const Case cases[] = {
        {"  $1,234.56 ", 123456}, {"1234", 1234},  {"0.004", 0}, {"0.005", 0}, {"0.015", 2}, {"0.025", 2},
        {"-12.50", 0},            {"-1250", -1250}, {"abc", 0},  {"", 0},      {"12.", 1200}, {".5", 50},
        {"1.2.3", 0},
    };
    const QLocale kept;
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
    EXPECT_EQ(DDMMYYToDate(QStringLiteral("311299")), QDate(2099, 12, 31));
    for (const char *invalid : {"", "13312026", "1231202", "ab312026"})
        EXPECT_FALSE(MMDDYYYYToDate(QLatin1String(invalid)).isValid()) << invalid;
    EXPECT_EQ(TextToInt(QStringLiteral("042")), 42);
    EXPECT_EQ(TextToInt(QStringLiteral("4x")), 0);

    const QDateTime day(QDate(2027, 5, 1), QTime(0, 0));
    EXPECT_EQ(AddHHMMTime(QString(), day), day);
    EXPECT_EQ(AddHHMMTime(QStringLiteral("1345"), day), QDateTime(QDate(2027, 5, 1), QTime(13, 45)));
    EXPECT_FALSE(AddHHMMTime(QStringLiteral("2500"), day).isValid()) << "hour 25 loses the date too";
    EXPECT_FALSE(AddHHMMTime(QStringLiteral("12x0"), day).isValid());
}

TEST(TidewireFuncsTest, CuttersKeepTheElementAlone)
{
    bool marked = true;
    EXPECT_EQ(ExtractTagLines(QStringLiteral("page top\nbefore <rescard><A>1</A>\n<B>2</B></RESCARD> after\nmore"),
                              QStringLiteral("RESCARD"), marked),
              QStringLiteral("<rescard><A>1</A><B>2</B></RESCARD>"));
    EXPECT_FALSE(marked);
    ExtractTagLines(QStringLiteral("x\ncall getTidewireXml()\n<RESCARD>"), QStringLiteral("RESCARD"), marked);
    EXPECT_TRUE(marked);

    EXPECT_EQ(UnescapeAndCut(QStringLiteral("&lt;P&gt;x&lt;/P&gt;&lt;QIXO a=&quot;1&quot;&gt;Tom &amp;amp; "
                                            "Jerry&#13;&#10;\u00ae&lt;/QIXO&gt;&lt;Z/&gt;"),
                             QStringLiteral("QIXO")),
              QStringLiteral("<QIXO a=\"1\">Tom &amp; Jerry</QIXO>"));
    EXPECT_EQ(UnescapeAndCut(QStringLiteral("<QIXO>open"), QStringLiteral("QIXO")), QStringLiteral("<QIXO>"));

    EXPECT_EQ(ExtractSection(QStringLiteral("a\nstart Booking\nmid\n/Booking end\nz"), QStringLiteral("Booking")),
              QStringLiteral("start Bookingmid/Booking end"));
    EXPECT_EQ(CleanRemarks(QStringLiteral("A&lt;sup&gt;1&lt;/SUP&gt; &AMP; B")), QStringLiteral("A1 and B"));
    EXPECT_EQ(ReplaceAll(QStringLiteral("aaa"), QStringLiteral("a"), QStringLiteral("aa")), QStringLiteral("aaaaaa"));
    EXPECT_EQ(ReplaceAll(QStringLiteral("abc"), QString(), QStringLiteral("x")), QStringLiteral("abc"));
}

TEST(TidewireFuncsTest, FormPostsAndPreferenceTexts)
{
    EXPECT_EQ(URLEncode(QStringLiteral("de la Cruz/Ana")), QStringLiteral("de+la+Cruz%2FAna"));
    EXPECT_EQ(URLEncode(QStringLiteral("a&b=c!$'()*-.@_~")), QStringLiteral("a%26b%3Dc!$'()*-.@_%7E"));
    EXPECT_EQ(URLEncode(QStringLiteral("Jos\u00e9")), QStringLiteral("Jos%C3%A9"));

    EXPECT_EQ(CabinClassText(4), QStringLiteral("Premium Economy"));
    EXPECT_EQ(SpecialMealText(5), QStringLiteral("Low Cholestrol"));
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
    EXPECT_EQ(SaveBookingXmlCopy(QStringLiteral("<RESCARDLIST/>"), documents.path()), QString()) << "no folder made";
    EXPECT_FALSE(QDir(documents.path() + QStringLiteral("/Tidewire")).exists());

    ASSERT_TRUE(QDir(documents.path()).mkdir(QStringLiteral("Tidewire")));
    const QString first = SaveBookingXmlCopy(QStringLiteral("<RESCARDLIST>1</RESCARDLIST>"), documents.path());
    ASSERT_FALSE(first.isEmpty());
    EXPECT_TRUE(QFileInfo(first).fileName().startsWith(QLatin1String("twXML")));
    EXPECT_TRUE(QFileInfo(first).fileName().endsWith(QLatin1String(".xml")));
    EXPECT_EQ(QFileInfo(first).fileName().size(), int(strlen("twXML") + 13 + strlen(".xml")));
    EXPECT_EQ(QFile::permissions(first) & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup
                                           | QFileDevice::WriteOther),
              QFileDevice::Permissions());
    QFile file(first);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("<RESCARDLIST>1</RESCARDLIST>\n"));
}

namespace {

struct AnsweringQuestion : SecureSiteQuestion
{
    int answer = 2;
    int asked = 0;
    bool offeredPassAll = false;
    int Ask(const TWProviderRec &, bool offerPassAll) override
    {
        ++asked;
        offeredPassAll = offerPassAll;
        return answer;
    }
};

} // namespace

TEST(TidewireFuncsTest, OnlyASecureOrTrustedAddressTakesLoginsWithoutAsking)
{
    AnsweringQuestion question;
    SecureSiteQuestion *previous = SecureSiteQuestion::SetInstance(&question);
    struct Case
    {
        const char *url;
        int xmlImport;
        int expected;
        int asked;
        bool offeredPassAll;
    };
    const Case cases[] = {
        {"https://book.example", -1, 1, 0, false},
        {"HTTPS://BOOK.EXAMPLE", -1, 1, 0, false},
        {"*http://trusted.example", -1, 1, 0, false},
        {"http://plain.example", -1, 2, 1, false},
        {"http://files.example", 1, 2, 1, true},
        {"ftp://other.example", 0, 2, 1, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.url);
        question.asked = 0;
        question.offeredPassAll = false;
        TWProviderRec LP;
        LP.URL = QLatin1String(c.url);
        LP.XMLImportInd = c.xmlImport;
        EXPECT_EQ(CheckSecureProvider(LP), c.expected);
        EXPECT_EQ(question.asked, c.asked);
        EXPECT_EQ(question.offeredPassAll, c.offeredPassAll);
    }
    SecureSiteQuestion::SetInstance(nullptr);
    TWProviderRec plain;
    plain.URL = QStringLiteral("http://plain.example");
    EXPECT_EQ(CheckSecureProvider(plain), 0) << "without a question nothing is posted";
    SecureSiteQuestion::SetInstance(previous);
}
