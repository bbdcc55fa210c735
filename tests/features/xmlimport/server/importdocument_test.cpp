/*
 * Checks the import's document layer on its own, with documents held in memory and files in a
 * temporary folder. A document runs from a buffer through SaxReader into ImportDocumentHandler,
 * which refuses elements in the wrong place and feeds a content handler and a ProfileCopy. The
 * copy's text is then put into an ErrorDocument and read through the same path again, so the two
 * formats have to agree. The other tests cover value decoding and comment building.
 */
#include "features/xmlimport/server/importdocumentfiles.h"
#include "features/xmlimport/server/importdocumentreader.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

/// A profile reader whose cards fail: it comments each one in the copy as it ends.
class FailingCards : public XmlImport::SaxContentHandler
{
public:
    explicit FailingCards(XmlImport::ProfileCopy &copy) : m_copy(copy) {}
    void startElement(const QString &) override {}
    void characters(QStringView) override {}
    // The expected copy has the comment behind the end tag of CARD, so that tag must already be in
    // the copy when this is called.
    void endElement(const QString &name) override
    {
        if (name == QLatin1String("CARD"))
            m_copy.comment(QStringLiteral("Preceding Card element generated an error (a--b)"));
    }

private:
    XmlImport::ProfileCopy &m_copy;
};

/// The profile copy `document` leaves after a profile pass.
QString copyOf(const QByteArray &document, XmlImport::ProfileCopy &copy)
{
    // The handler and the reader are given addresses only, so the objects they call are declared
    // ahead of them and live until the parse is over.
    FailingCards cards(copy);
    XmlImport::ImportDocumentHandler handler(&cards, &copy);
    XmlImport::SaxReader reader;
    reader.setContentHandler(&handler);
    QBuffer source;
    // QBuffer ignores setData() once it is open, so the data goes in first.
    source.setData(document);
    source.open(QIODevice::ReadOnly);
    reader.parse(source);
    return copy.text();
}

bool onlyTheUsers(const QString &path)
{
    const QFileDevice::Permissions others =
        QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther;
    return (QFile::permissions(path) & others) == QFileDevice::Permissions();
}

} // namespace

TEST(ImportDocumentTest, AValueIsTrimmedAndReadAsUtf8OnlyWhenItsCharactersAreUtf8Bytes)
{
    // "M\xc3\xbcller" taken as Latin-1 has seven characters whose codes form valid UTF-8, so it
    // becomes the six of Müller. A real ü is the single byte FC before an l, which is no UTF-8
    // sequence, and € does not fit into a byte at all, so those two texts stay as they are.
    const struct
    {
        const char *name;
        QString text;
        QString expected;
    } cases[] = {
        {"blanks and line breaks around", QStringLiteral(" \t Okafor \r\n"), QStringLiteral("Okafor")},
        {"control characters around", QStringLiteral("\x01Okafor\x7f"), QStringLiteral("Okafor")},
        {"UTF-8 bytes one per character", QString::fromLatin1("M\xc3\xbcller"), QString::fromUtf8("Müller")},
        {"a Latin-1 letter that is no UTF-8", QString::fromUtf8("Müller"), QString::fromUtf8("Müller")},
        {"a character beyond Latin-1", QString::fromUtf8("M\xc3\xbcller €"), QString::fromUtf8("M\xc3\xbcller €")},
        {"blanks only", QStringLiteral("   "), QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A null and an empty QString compare equal, so the blanks-only case accepts either.
        EXPECT_EQ(XmlImport::DecodeValue(c.text), c.expected);
    }
}

TEST(ImportDocumentTest, TheProfileCopyEscapesValuesMasksCardsLeavesOutWebPasswordsAndReadsBackFromTheErrorDocument)
{
    QTemporaryDir dir;
    XmlImport::ProfileCopy copy;
    copy.setPath(dir.filePath(QStringLiteral("export_TEMP.ERR")));
    // The three card numbers are written with blanks, with dashes and plain, and each must come
    // out as its first two and last four digits. WEBPASSWORD has a child so that the whole
    // element, not just its text, is seen to be left out.
    const QByteArray document =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><VELORDATA><VERSION>0.10-117</VERSION><PROFILE><GENERAL>"
        "<NAME> Okafor &lt;B&gt; &amp; 'C' \"D\" </NAME><WEBPASSWORD>secret<X>1</X></WEBPASSWORD>"
        "<CITY>M\xc3\xbcnchen</CITY></GENERAL><CARD><CCNUMBER>4111 1111 1111 1111</CCNUMBER></CARD>"
        "<INVOICE><BOOKING><VAVIREZEZCCNO>5500-0000-0000-0004</VAVIREZEZCCNO><PAYMENT><CKCCNO>4111111111111111"
        "</CKCCNO></PAYMENT></BOOKING></INVOICE></PROFILE></VELORDATA>";
    const QString copied = copyOf(document, copy);
    const QString expected = QString::fromUtf8(
        "<PROFILE><GENERAL><NAME>Okafor &lt;B&gt; &amp; &apos;C&apos; &quot;D&quot;</NAME><CITY>München</CITY>"
        "</GENERAL><CARD><CCNUMBER>41-XXXX-1111</CCNUMBER></CARD><!--Preceding Card element generated an error (a b)-->"
        "<INVOICE><BOOKING><VAVIREZEZCCNO>55-XXXX-0004</VAVIREZEZCCNO><PAYMENT><CKCCNO>41-XXXX-1111</CKCCNO>"
        "</PAYMENT></BOOKING></INVOICE></PROFILE>");
    EXPECT_EQ(copied, expected);
    EXPECT_TRUE(onlyTheUsers(copy.path()));

    const QString errors = dir.filePath(QStringLiteral("export.ERR"));
    {
        // The block ends the error document before the file is read, as the text is compared down
        // to the closing root tag.
        XmlImport::ErrorDocument error;
        ASSERT_TRUE(error.open(errors, QStringLiteral("0.10-117")));
        error.addProfile(QStringLiteral("Error encountered with Profile (x--y)"), copied);
        error.close();
    }
    EXPECT_TRUE(onlyTheUsers(errors));
    QFile written(errors);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray text = written.readAll();
    EXPECT_EQ(QString::fromUtf8(text),
              QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><VELORDATA><VERSION>0.10-117</VERSION>"
                             "<!--Error encountered with Profile (x y)-->")
                  + expected + QStringLiteral("</VELORDATA>"));
    const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    if (!xmllint.isEmpty()) {
        QProcess lint;
        lint.start(xmllint, {QStringLiteral("--noout"), errors});
        ASSERT_TRUE(lint.waitForFinished(30000));
        EXPECT_EQ(lint.exitCode(), 0) << lint.readAllStandardError().toStdString();
    }

    // Read again, the error document gives the same profile (its comments are comments).
    XmlImport::ProfileCopy again;
    // A path of its own keeps this copy off the first one's file, which is removed and checked
    // further down.
    again.setPath(dir.filePath(QStringLiteral("again_TEMP.ERR")));
    // The card comment in this result comes from FailingCards failing again; were the document's
    // own comments copied as well, it would appear twice. Numbers already masked must also come
    // through a second masking unchanged.
    EXPECT_EQ(copyOf(text, again), expected);
    again.remove();
    copy.remove();
    EXPECT_FALSE(QFile::exists(copy.path()));
}

TEST(ImportDocumentTest, OutsideAProfileOnlyTheRootVersionAndIssueDateRangeMayStand)
{
    const struct
    {
        const char *name;
        QByteArray document;
        const char *message;
    } cases[] = {
        {"the document as it should be",
         "<VELORDATA><VERSION>0.10-1</VERSION><INVISSDTRANGE>x</INVISSDTRANGE><PROFILE><NOTE/></PROFILE></VELORDATA>",
         ""},
        {"another root", "<OTHER><PROFILE/></OTHER>", "Element OTHER is not expected as the root."},
        {"a child in VERSION", "<VELORDATA><VERSION><X/></VERSION></VELORDATA>",
         "Element X is not expected in VERSION."},
        {"a profile in the range", "<VELORDATA><INVISSDTRANGE><PROFILE/></INVISSDTRANGE></VELORDATA>",
         "Element PROFILE is not expected in INVISSDTRANGE."},
        {"a stray element", "<VELORDATA><PROFILE/><NOTE/></VELORDATA>", "Element NOTE is not expected in VELORDATA."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // With neither a content handler nor a copy, only the handler's own check of places is at
        // work.
        XmlImport::ImportDocumentHandler handler(nullptr, nullptr);
        XmlImport::SaxReader reader;
        reader.setContentHandler(&handler);
        QBuffer source;
        source.setData(c.document);
        source.open(QIODevice::ReadOnly);
        // Stays empty when nothing is thrown, which is what the first case expects.
        QString message;
        try {
            reader.parse(source);
        } catch (const XmlImport::SaxParseException &error) {
            message = error.message();
        }
        EXPECT_EQ(message, QLatin1String(c.message));
    }
}

TEST(ImportDocumentTest, AMessageOfAnyTextMakesACommentThatKeepsTheDocumentWellFormed)
{
    for (const char *message : {"plain", "a--b", "ends in a dash-", "---", "-", "<!-- nested -->", ""}) {
        SCOPED_TRACE(message);
        const QString comment = XmlImport::XmlComment(QString::fromUtf8(message));
        // Cuts off the opening mark of four characters and the closing one of three, so a comment
        // of ten characters leaves the three of its text.
        const QString body = comment.mid(4, comment.size() - 7);
        // XML allows no double dash inside a comment and no dash right before its end.
        EXPECT_FALSE(body.contains(u"--"));
        EXPECT_FALSE(body.endsWith(u'-'));
        QBuffer source;
        source.setData((QStringLiteral("<VELORDATA>") + comment + QStringLiteral("</VELORDATA>")).toUtf8());
        source.open(QIODevice::ReadOnly);
        XmlImport::SaxReader reader;
        XmlImport::VersionHandler content;
        reader.setContentHandler(&content);
        EXPECT_NO_THROW(reader.parse(source));
    }
}
