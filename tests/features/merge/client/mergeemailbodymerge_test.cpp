#include "features/merge/client/mergeemailbodymerge.h"

#include "features/merge/client/ksemailsmtp.h"
#include "features/merge/client/mergeemailbodykinds.h"
#include "features/merge/client/mergeemailhtml.h"
#include "features/merge/client/mergeemailrecord.h"
#include "features/merge/client/tdmmergedoctempclient.h"

#include "../server/mergequeryfixture.h"

#include <QRegularExpression>

namespace {

const QString FieldOpen(QChar(0x00AB));
const QString FieldClose(QChar(0x00BB));

/// «name» written with the marks the bodies use.
QString field(const QString &name)
{
    return FieldOpen + name + FieldClose;
}

/// A text with "<" and ">" standing for the field marks, so the cases read plainly.
QString marked(const char *text)
{
    QString result = QString::fromUtf8(text);
    result.replace(QStringLiteral("[["), FieldOpen);
    result.replace(QStringLiteral("]]"), FieldClose);
    return result;
}

QStringList markedLines(std::initializer_list<const char *> lines)
{
    QStringList result;
    for (const char *line : lines)
        result << marked(line);
    return result;
}

} // namespace

/**
 * Profiles of the merge fixture plus 7 "Eve" whose first name is markup and
 * whose last name reads like a field, the agent 500 (primary agent of 2)
 * and the login MERGER whose default agent is 500.
 */
class MergeEmailBodyMergeTest : public MergeQueryFixture
{
protected:
    static void SetUpTestSuite()
    {
        MergeQueryFixture::SetUpTestSuite();
        for (const char *sql : {
                 "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, FIRSTNAME, LASTNAME, AGENCY_LINKNO) "
                 "values (7, 'I', 'Eve', '<b>x</b>', '\xC2\xABName\xC2\xBB', 1)",
                 "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, FIRSTNAME, LASTNAME, COURTESYTITLE, "
                 "AGENCY_LINKNO) values (500, 'A', 'Smith, John', 'John', 'Smith', 'Mr', 1)",
                 "insert into COMMUNICATION (COMMNO, PROFILE_LINKNO, COMMTYPE_LINKNO, ISPRIMARY, COMMVALUE, AGENCY_LINKNO) "
                 "values (900, 500, 2, 'Y', 'Office (555) 1000', 1)",
                 "update PROFILE set PRIMARYAGENT_LINKNO = 500 where PROFILENO = 2",
                 "insert into USERPROFILE (USERPROFILENO, LOGINNAME, USERNAME, TITLE, KSPENABLED, "
                 "KSPDEFAGENTPROFILE_LINKNO, AGENCY_LINKNO) values (1001, 'MERGER', 'Mary Merger', 'Agent', 'X', 500, 1)",
             })
            run(QString::fromUtf8(sql));
    }

    void SetUp() override
    {
        MergeQueryFixture::SetUp();
        // The primary agent is read as a profile, which the login must be allowed to see.
        m_session->SetUserAuthorization(0);
        grantEveryRecordRight(*m_session);
        m_record = CreateClientDM<TdmMergeDocTempClient>(m_connection.get());
        m_merge = std::make_unique<MergeEmailBodyMerge>(DocTempFuncs::EmailMergeFields(TCountryCodeType::Ver_US, false),
                                                        *m_record, m_connection.get(), QStringLiteral("MERGER"));
    }

    void TearDown() override
    {
        m_merge.reset();
        m_record.reset();
        MergeQueryFixture::TearDown();
    }

    /// Prepares the record of profile `profileNo` (and traveler `passengerNo`) as the window does for a recipient.
    void recipient(qint64 profileNo, qint64 passengerNo = MergeEmailRecord::NoTraveler)
    {
        MergeEmailRecord::Columns columns;
        columns.travelers = true;
        columns.phone = true;
        MergeEmailRecord::Prepare(*m_record, columns, -1, false, {profileNo, passengerNo});
        m_merge->SetRecipient(LoadRecipientNames(m_record->MainQuery(), passengerNo != MergeEmailRecord::NoTraveler));
    }

    std::unique_ptr<TdmMergeDocTempClient> m_record;
    std::unique_ptr<MergeEmailBodyMerge> m_merge;
};

TEST_F(MergeEmailBodyMergeTest, fields_merge_in_one_pass_and_broken_fields_emptied_lines_and_entities_follow_the_rules)
{
    struct Case
    {
        const char *what;
        QStringList lines;
        bool ok;
        QStringList merged;
    };
    const Case cases[] = {
        {"a field and its neighbours", markedLines({"Dear [[First Name]] [[last name]],"}), true,
         markedLines({"Dear Bob Brown,"})},
        {"a text ending with an opening mark after a field", markedLines({"[[First Name]] and [["}), false,
         markedLines({"Bob and [["})},
        {"a closing mark alone", markedLines({"Bob ]] here"}), false, markedLines({"Bob ]] here"})},
        {"a closing mark before the first opening one is dropped", markedLines({"a ]] b [[Last Name]]"}), true,
         markedLines({"a  b Brown"})},
        {"an opening mark inside a field", markedLines({"[[First [[Name]]"}), false, markedLines({"[[First [[Name]]"})},
        {"a line emptied by a known field goes", markedLines({"Hi", "[[Courtesy Title]]", "end [[First Name]]"}), true,
         markedLines({"Hi", "end Bob"})},
        {"an emptied line stays when the last field is unknown", markedLines({"Hi", "[[Courtesy Title]]", "[[No Such]]"}),
         true, markedLines({"Hi", "", ""})},
        {"a line emptied but never holding a field stays", markedLines({"[[First Name]]", "", "[[Courtesy Title]] "}),
         true, markedLines({"Bob", ""})},
        {"a slash written as an entity and a non-breaking space", markedLines({"[[First&nbsp;Name]]/[[Fam&frasl;Emp Last Name]]."}),
         true, markedLines({"Bob/."})},
        {"a name split over two lines is one field", markedLines({"[[First", " Name]]!"}), true, markedLines({"Bob!"})},
        {"the user and the primary agent, phones from their first parenthesis",
         markedLines({"[[User Login Name]] for [[Primary Agent Name]] [[Primary Agent Phone]] [[User Login Agent Phone]]"}),
         true, markedLines({"Mary Merger for Smith, John (555) 1000 (555) 1000"})},
    };
    recipient(2);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QStringList lines = c.lines;
        EXPECT_EQ(m_merge->MergeFieldsInLines(lines, false), c.ok);
        EXPECT_EQ(lines, c.merged);
    }
}

TEST_F(MergeEmailBodyMergeTest, values_are_escaped_in_html_raw_in_plain_text_and_never_merged_again)
{
    recipient(7);
    PreparedEmailBodies bodies;
    bodies.html = {QStringLiteral("<p>") + field(QStringLiteral("First Name")) + u' ' + field(QStringLiteral("Last Name"))
                   + QStringLiteral("</p>")};
    bodies.plain = {field(QStringLiteral("First Name")) + u' ' + field(QStringLiteral("Last Name"))};
    EXPECT_EQ(m_merge->MergedHTMLBody(bodies), QStringLiteral("<p>&lt;b&gt;x&lt;/b&gt; ") + field(QStringLiteral("Name"))
                                                  + QStringLiteral("</p>"));
    EXPECT_EQ(m_merge->MergedPlainBody(bodies), QStringLiteral("<b>x</b> ") + field(QStringLiteral("Name")));

    bodies.plain = {field(QStringLiteral("First Name")) + FieldOpen};
    EXPECT_THROW(m_merge->MergedPlainBody(bodies), MergeEmailFieldError);
    try {
        m_merge->MergedPlainBody(bodies);
    } catch (const MergeEmailFieldError &error) {
        EXPECT_STREQ(error.what(), "Invalid merge field.");
    }
}

TEST_F(MergeEmailBodyMergeTest, the_greeting_line_is_each_recipients_own)
{
    PreparedEmailBodies bodies;
    bodies.greeting = {QStringLiteral("Dear"), 5, QStringLiteral("Salutation | First Name"), QStringLiteral(","), true};
    bodies.plain = {QString(), QStringLiteral("Your trip is booked.")};
    run(QStringLiteral("update PROFILE set SALUTATION = 'Dr Adams' where PROFILENO = 1"));
    struct Case
    {
        qint64 profileNo;
        MergeEmailGreeting greeting;
        QString line;
    };
    const Case cases[] = {
        {2, bodies.greeting, QStringLiteral("Dear Bob,")},
        {1, bodies.greeting, QStringLiteral("Dear Dr Adams,")},
        {2, {QStringLiteral("Hello "), 2, QStringLiteral("Full Name"), QStringLiteral("!"), true}, QStringLiteral("Hello Bob Brown!")},
        {2, {QString(), 3, QStringLiteral("Courtesy Last Name"), QStringLiteral(","), true}, QStringLiteral(" Brown,")},
        {1, {QStringLiteral("Hi"), 8, QStringLiteral("Profile Salutation | Profile First Name"), QString(), true},
         QStringLiteral("Hi Dr Adams")},
        {2, {QStringLiteral("Hi"), 0, QStringLiteral("<none>"), QStringLiteral(","), true}, QStringLiteral("Hi ,")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        recipient(c.profileNo);
        bodies.greeting = c.greeting;
        EXPECT_EQ(m_merge->MergedPlainLines(bodies),
                  (QStringList{c.line, QString(), QStringLiteral("Your trip is booked.")}));
    }
    run(QStringLiteral("update PROFILE set SALUTATION = null where PROFILENO = 1"));
}

TEST_F(MergeEmailBodyMergeTest, a_linked_traveler_answers_the_name_fields_with_his_own_names)
{
    recipient(1, 11);
    QStringList lines{field(QStringLiteral("Salutation | First Name")) + u' ' + field(QStringLiteral("Name")) + u'/'
                      + field(QStringLiteral("Profile First Name")) + u'/' + field(QStringLiteral("Traveler/Contact First Name"))};
    ASSERT_TRUE(m_merge->MergeFieldsInLines(lines, false));
    EXPECT_EQ(lines, QStringList{QStringLiteral("Tom Tom Adams/Ann/Tom")});

    MergeEmailRecipientNames names{QString(), QStringLiteral("Mr"), QStringLiteral("Tom"), QStringLiteral("Q"),
                                   QStringLiteral("Quinn"), QStringLiteral("Adams"), true};
    struct Case
    {
        const char *key;
        std::optional<QString> value;
    };
    const Case cases[] = {
        {"Full Name", QStringLiteral("Mr Tom Q Adams")},
        {"courtesy last name", QStringLiteral("Mr Adams")},
        {"MIDDLEINIT", QStringLiteral("Q")},
        {"MIDDLENAME", QStringLiteral("Quinn")},
        {"FAMEMPSALUTATIONCOURTLASTNAME", QStringLiteral("Mr Adams")},
        {"FAMEMPSALUTATIONFULLNAME", QStringLiteral("Mr Tom Q Adams")},
        {"Salutation | Name", QStringLiteral("Tom Adams")},
        {"PHONE", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(LinkedTravelerFieldValue(QString::fromLatin1(c.key), names), c.value);
    }
    names.salutation = QStringLiteral("Sir");
    EXPECT_EQ(LinkedTravelerFieldValue(QStringLiteral("Salutation | Courtesy Title Last Name"), names), QStringLiteral("Sir"));
    names.passLinked = false;
    EXPECT_EQ(LinkedTravelerFieldValue(QStringLiteral("FIRSTNAME"), names), std::nullopt);
}

TEST_F(MergeEmailBodyMergeTest, mailer_remarks_list_the_address_attachments_and_the_merged_body)
{
    PreparedEmailBodies bodies;
    bodies.plain = {QStringLiteral("Hello ") + field(QStringLiteral("First Name"))};
    MailerRemarksAttachments attachments{{QStringLiteral("/a/one.pdf"), QStringLiteral("/a/two.pdf")},
                                         QStringLiteral("/a/two.pdf"), true};
    const QStringList unmerged{QStringLiteral("** E-mail: ") + field(QStringLiteral("ToEmail")), QString(),
                               QStringLiteral("** Attachments:"), QStringLiteral("  * Client Survey"),
                               QStringLiteral("  /a/two.pdf"), QStringLiteral("  /a/one.pdf"), QString(),
                               QStringLiteral("** Body:"), QStringLiteral("Hello ") + field(QStringLiteral("First Name"))};
    EXPECT_EQ(m_merge->MailerRemarks(bodies, attachments, {}, std::nullopt), unmerged);

    recipient(2);
    bodies.greeting = {QStringLiteral("Dear"), 1, QStringLiteral("First Name"), QStringLiteral(","), true};
    EXPECT_EQ(m_merge->MailerRemarks(bodies, {}, {}, QStringLiteral("bob@x")),
              (QStringList{QStringLiteral("** E-mail: bob@x"), QString(), QStringLiteral("** Body:"),
                           QStringLiteral("Dear Bob,"), QStringLiteral("Hello Bob")}));
    EXPECT_EQ(m_merge->MailerRemarks(bodies, attachments, {QStringLiteral("Sent to ") + field(QStringLiteral("Last Name"))},
                                     QStringLiteral("bob@x")),
              QStringList{QStringLiteral("Sent to Brown")});
}

TEST(MergeEmailHtml, the_editors_html_is_cleaned_step_by_step)
{
    const QStringList names{QStringLiteral("Fam/Emp Last Name"), QStringLiteral("First Name")};
    struct Case
    {
        const char *what;
        const char *html;
        const char *cleaned;
    };
    const Case cases[] = {
        {"a www. link gets http://", R"(<a href="www.x.com">x</a>)", R"(<a href="http://www.x.com">x</a>)"},
        {"another link stays", R"(<a href="ftp.x.com">x</a>)", R"(<a href="ftp.x.com">x</a>)"},
        {"entity marks", "&laquo;First Name&RAQUO;", "[[First Name]]"},
        {"a coloured lone mark and a mark between tags", "<FONT COLOR=\"#0000FF\">[[</FONT>x<b>[[</b>", "x<b></b>"},
        {"letters and underscores make a mailto link", R"(<a href="ann_b@ab.cd">m</a>)", R"(<A HREF="MAILTO:ann_b@ab.cd">m</a>)"},
        {"a digit keeps the link", R"(<a href="ann1@ab.cd">m</a>)", R"(<a href="ann1@ab.cd">m</a>)"},
        {"a hyphen keeps the link", R"(<a href="ann@a-b.cd">m</a>)", R"(<a href="ann@a-b.cd">m</a>)"},
        {"a domain without a dot keeps the link", R"(<a href="ann@abcd">m</a>)", R"(<a href="ann@abcd">m</a>)"},
        {"a slash entity in a name", "[[Fam&frasl;Emp Last Name]]", "[[Fam/Emp Last Name]]"},
        {"a lost opening mark", "<b>First Name]]</b>", "<b>[[First Name]]</b>"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(MergeEmailHtml::CleanExportedHTML(marked(c.html), names), marked(c.cleaned));
    }
}

TEST(MergeEmailHtml, the_signature_goes_in_before_the_closing_body_tag)
{
    const QStringList signature{QStringLiteral("<p>Jo</p>")};
    struct Case
    {
        const char *what;
        QStringList raw;
        QStringList spliced;
    };
    const Case cases[] = {
        {"a line of its own", {"<html><body>", "<p>Hi</p>", "</BODY></HTML>"},
         {"<html><body>", "<p>Hi</p>", "<p>Jo</p>", "</BODY></HTML>"}},
        {"the end of a line", {"<p>Hi</p></body></html>"}, {"<p>Hi</p>", "<p>Jo</p>", "</body></html>"}},
        {"no body end", {"<p>Hi</p>"}, {"<p>Hi</p>"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(MergeEmailHtml::SpliceSignature(c.raw, signature), c.spliced);
    }
    EXPECT_EQ(MergeEmailHtml::BodyLines(QStringLiteral("<!DOCTYPE html><html><head><style>p{}</style></head>"
                                                       "<body style=\"x\">\n<p>Jo</p>\n<p>Ltd</p></body></html>")),
              (QStringList{QStringLiteral("<p>Jo</p>"), QStringLiteral("<p>Ltd</p>")}));
    EXPECT_EQ(MergeEmailHtml::AnsiHtmlLines({QStringLiteral("&#171;First Name&#187; \u20AC \u4E2D")}),
              QStringList{field(QStringLiteral("First Name")) + QStringLiteral(" \u20AC ?")});
}

TEST(MergeEmailHtml, pictures_are_named_by_content_id_file_or_path_and_go_inline)
{
    const QRegularExpression cid1(QStringLiteral(R"(^cid:PART1\.[0-9A-F]+\.img1\.png$)"));
    const QRegularExpression cid2(QStringLiteral(R"(^cid:PART2\.[0-9A-F]+\.img2\.png$)"));
    const QString first = MergeEmailHtml::ImageSourceName(1, QStringLiteral("/p/img1.png"), true, false,
                                                          MergeEmailHtml::RandomImageNumber());
    const QString second = MergeEmailHtml::ImageSourceName(2, QStringLiteral("/p/img2.png"), true, false, 0x7FFFFFFE);
    EXPECT_TRUE(cid1.match(first).hasMatch()) << first.toStdString();
    EXPECT_EQ(second, QStringLiteral("cid:PART2.7FFFFFFE.img2.png"));
    EXPECT_TRUE(cid2.match(second).hasMatch());
    EXPECT_EQ(MergeEmailHtml::ImageSourceName(1, QStringLiteral("/p/img1.png"), false, false, 5), QStringLiteral("img1.png"));
    EXPECT_EQ(MergeEmailHtml::ImageSourceName(1, QStringLiteral("/p/img1.png"), true, true, 5), QStringLiteral("/p/img1.png"));

    PreparedEmailBodies bodies;
    bodies.pictures = {{QStringLiteral("/p/img1.png"), first, true}, {QStringLiteral("/p/img2.png"), QStringLiteral("img2.png"), true}};
    TKSSMTPEmail email(nullptr);
    AddInlineImages(email, bodies);
    ASSERT_EQ(email.HMTLImageList().Count(), 2);
    const THMTLImage &image = email.HMTLImageList().Items(0);
    EXPECT_EQ(image.Source(), u'<' + first.mid(4) + u'>');
    EXPECT_TRUE(image.IsEmbeddedHTMLImage());
    EXPECT_EQ(image.StoredPathName(), QStringLiteral("/p/img1.png"));
    EXPECT_EQ(email.HMTLImageList().Items(1).Source(), QStringLiteral("img2.png"));
    EXPECT_FALSE(email.HMTLImageList().Items(1).IsEmbeddedHTMLImage());
}

TEST(MergeEmailHtml, a_bcc_message_asks_about_fields_by_its_body_kind)
{
    using MergeEmailHtml::BccBodyQuestion;
    using MergeEmailHtml::BccGreetingQuestion;
    struct Case
    {
        QString kind;
        bool nameForm;
        QString body;
        QString question;
    };
    const Case cases[] = {
        {MergeEmailBodyKinds::FormattedText, true, QString(), BccGreetingQuestion},
        {MergeEmailBodyKinds::FormattedText, false, field(QStringLiteral("First Name")), QString()},
        {MergeEmailBodyKinds::DocumentTemplate, false, field(QStringLiteral("First Name")), BccBodyQuestion},
        {MergeEmailBodyKinds::RawHtml, false, QStringLiteral("<p>plain</p>"), QString()},
        {MergeEmailBodyKinds::PlainTextOnly, false, QStringLiteral("Hi ") + FieldOpen, BccBodyQuestion},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind.toStdString());
        EXPECT_EQ(MergeEmailHtml::BccMergeFieldQuestion({c.kind, c.nameForm, c.body}), c.question);
    }
}
