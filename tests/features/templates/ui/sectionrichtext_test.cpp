/*
 * Checks how a rich text element takes field values into its text, and how large and with what ink
 * the result is drawn. A test writes a design into the shared element as RTF and fills the table
 * of values; the section's callback looks names up in that table while the merge runs, so both
 * must be in place before the merge is asked for. The results are compared as plain text, as a
 * size or as painted pixels.
 */
#include "features/templates/ui/sections/sectionrichtext.h"

#include "features/templates/client/sections/sectionmodel.h"
#include "features/templates/client/sections/sectionvalues.h"
#include "features/templates/client/sections/tsdrtftext.h"
#include "ui/rtfcodec.h"

#include <QTextCursor>
#include <QTextDocument>

#include <map>

#include <gtest/gtest.h>

namespace {

/// A rich text in a section whose host answers from a table of values.
class SectionRichTextTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SectionDesigner::SetScreenResolution([](bool) { return 96; });
        m_section.OnProcessField = [this](const QString &name, QString &value) {
            const auto found = m_values.find(name);
            // A name missing from the table answers with an empty value, just like a name listed
            // with an empty string.
            value = found == m_values.end() ? QString() : found->second;
        };
    }
    void TearDown() override { SectionDesigner::SetScreenResolution({}); }

    /// A design of plain paragraphs, as the designer stores it.
    void design(const QStringList &paragraphs)
    {
        QTextDocument document;
        // Each line break starts a new paragraph, so an empty string in the list becomes an empty
        // paragraph of the design.
        document.setPlainText(paragraphs.join(QLatin1Char('\n')));
        m_element.Rtf = RtfCodec::write(document);
    }
    QString merged(bool removeEmptied)
    {
        return SectionRichText::MergedDocument(m_element, m_section, removeEmptied)->toPlainText();
    }

    SectionModel m_section;
    TSDRtfText m_element;
    std::map<QString, QString> m_values;
};

TEST_F(SectionRichTextTest, fields_merge_in_one_pass_with_their_values_as_given)
{
    struct Case
    {
        const char *name;
        QStringList design;
        bool removeBlanks;
        std::map<QString, QString> values;
        QString expected;
    };
    // Values come with \r\n but are expected with \n, because toPlainText separates paragraphs
    // that way. The third case shows the single pass: Name brings in «City», which is not looked
    // up again although City has a value.
    const Case cases[] = {
        {"a value's blank lines go", {"To: \u00ABAddress\u00BB"}, true,
         {{"Address", "12 Main St\r\n\r\nApt 4"}}, "To: 12 Main St\nApt 4"},
        {"a value's blank lines stay", {"To: \u00ABAddress\u00BB"}, false,
         {{"Address", "12 Main St\r\n\r\nApt 4"}}, "To: 12 Main St\n\nApt 4"},
        {"a value holding a field stays literal", {"Hi \u00ABName\u00BB"}, false,
         {{"Name", "\u00ABCity\u00BB"}, {"City", "Paris"}}, "Hi \u00ABCity\u00BB"},
        {"unicode values survive", {"\u00ABIntl\u00BB!"}, false, {{"Intl", "\u00E9\u20AC\u0436"}},
         "\u00E9\u20AC\u0436!"},
        {"two fields side by side", {"\u00ABA\u00BB\u00ABA\u00BB"}, false, {{"A", "x"}}, "xx"},
        {"an unclosed field stays text", {"Total: \u00ABAmount"}, false, {}, "Total: \u00ABAmount"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        m_values.clear();
        for (const auto &[name, value] : c.values)
            m_values[name] = value;
        design(c.design);
        m_element.RemoveBlanks = c.removeBlanks;
        // RemoveBlanks works on blank lines inside a value; passing false keeps the separate
        // removal of emptied lines out of these cases.
        EXPECT_EQ(merged(false), c.expected);
    }
}

TEST_F(SectionRichTextTest, a_line_the_merge_emptied_goes_while_a_line_empty_by_design_stays)
{
    // Company merges to nothing, leaving Dear, two empty lines and End. Only the line that held
    // the field goes with true, so one empty line remains.
    design({QStringLiteral("Dear"), QStringLiteral("\u00ABCompany\u00BB"), QString(), QStringLiteral("End")});
    m_values = {{QStringLiteral("Company"), QString()}};
    EXPECT_EQ(merged(true), QStringLiteral("Dear\n\nEnd"));
    EXPECT_EQ(merged(false), QStringLiteral("Dear\n\n\nEnd"));
}

TEST_F(SectionRichTextTest, without_a_host_a_field_shows_its_name_and_unicode_survives_writing)
{
    m_section.OnProcessField = {};
    design({QStringLiteral("Dear \u00ABName\u00BB")});
    EXPECT_EQ(merged(false), QStringLiteral("Dear Name"));

    m_section.OnProcessField = [](const QString &, QString &value) { value = QStringLiteral("\u00E9\u20AC\u0436"); };
    const std::unique_ptr<QTextDocument> document = SectionRichText::MergedDocument(m_element, m_section, false);
    EXPECT_EQ(RtfCodec::plainText(RtfCodec::write(*document)), QStringLiteral("Dear \u00E9\u20AC\u0436"));
}

TEST_F(SectionRichTextTest, the_content_size_is_at_least_four_by_four_and_painting_draws_the_merged_text)
{
    m_element.Rtf.clear();
    EXPECT_EQ(SectionRichText::ContentSize(m_element, m_section), QSize(4, 4));
    design({QStringLiteral("\u00ABWide\u00BB")});
    m_values = {{QStringLiteral("Wide"), QString(40, QLatin1Char('M'))}};
    const QSize wide = SectionRichText::ContentSize(m_element, m_section);
    EXPECT_GT(wide.width(), 200);
    const QImage image = PaintSectionRichText(m_element, QSize(300, 30), m_section);
    bool inked = false;
    // The field's name is far too short to reach x = 250, so ink in this strip must come from the
    // forty letters.
    for (int x = 250; x < 300 && !inked; ++x) {
        for (int y = 0; y < 30 && !inked; ++y)
            inked = qAlpha(image.pixel(x, y)) > 0;
    }
    EXPECT_TRUE(inked) << "the merged value, not the field's name, is drawn";
}

} // namespace
