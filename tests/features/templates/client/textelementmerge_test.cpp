/*
 * Checks how a text element turns bracketed fields into values and how its font reacts to the
 * mouse. A SectionModel holds the elements, and SectionOutput merges their text by asking the
 * section's OnProcessField hook for each field name. The fixture answers that hook from a map and
 * records the names asked for. PlainMergeText works from the original design text, MergedText from
 * the caption, so a test that sets both alike can use either.
 */
#include "features/templates/client/sections/sectionmodel.h"
#include "features/templates/client/sections/sectionoutput.h"
#include "features/templates/client/sections/tsdtext.h"
#include "sectiontestsupport.h"

#include <map>

namespace {

/// A designer's section whose host answers from `values`; without `values` the section has no host hook.
class TextMergeTest : public Screen96Test
{
protected:
    // The hook outlives this call, so the values are moved into the fixture, where the lambda
    // reaches them through this. A name that is not in the map is answered with an empty string.
    void withValues(std::map<QString, QString> values)
    {
        m_values = std::move(values);
        m_section.OnProcessField = [this](const QString &name, QString &value) {
            // Recorded before the lookup, so names without a value are logged as well.
            m_asked << name;
            const auto found = m_values.find(name);
            value = found == m_values.end() ? QString() : found->second;
        };
    }
    // The cast relies on AddElement creating a TSDText for ctText. Caption and original text start
    // out equal; a test that needs them to differ changes Caption afterwards.
    TSDText &text(const QString &caption, bool removeBlanks)
    {
        auto &element = static_cast<TSDText &>(m_section.AddElement(ctText));
        element.Caption = caption;
        element.SetOriginalText(caption);
        element.RemoveBlanks = removeBlanks;
        return element;
    }
    // Adds a new text to the section on each call, then merges only that one.
    QString merged(const QString &caption, bool removeBlanks = false)
    {
        return SectionOutput(m_section).MergedText(text(caption, removeBlanks));
    }

    SectionModel m_section;
    std::map<QString, QString> m_values;
    QStringList m_asked;
};

TEST_F(TextMergeTest, merges_each_field_once_as_the_design_has_it)
{
    struct Case
    {
        const char *name;
        bool host;
        QString design;
        bool removeBlanks;
        QString expected;
    };
    // Addr1 is empty in the value map, so this block merges to two blank lines followed by the
    // street. Kept, that is two line breaks and "2 High St"; with blanks removed, the street comes
    // first and ends in a line break.
    const QString addressBlock = QStringLiteral("\u00ABAddr1\u00BB\r\n\r\n\u00ABAddr2\u00BB");
    // An opening bracket without a closing one drops the rest of the text, so "Total: " is all
    // that remains. A name that is empty or only spaces vanishes with its brackets, while spaces
    // around a real name are ignored.
    const Case cases[] = {
        {"a field with a host", true, QStringLiteral("Dear \u00ABName\u00BB,"), false, QStringLiteral("Dear Ann,")},
        {"a field without a host", false, QStringLiteral("Dear \u00ABName\u00BB,"), false,
         QStringLiteral("Dear \u00ABName\u00BB,")},
        {"blank lines removed", true, addressBlock, true, QStringLiteral("2 High St\r\n")},
        {"blank lines kept", true, addressBlock, false, QStringLiteral("\r\n\r\n2 High St")},
        {"an unclosed field cuts the text", true, QStringLiteral("Total: \u00ABAmount"), false,
         QStringLiteral("Total: ")},
        {"a value holding a field stays literal", true, QStringLiteral("To \u00ABQuoted\u00BB!"), false,
         QStringLiteral("To \u00ABName\u00BB!")},
        {"empty names vanish", true, QStringLiteral("a\u00AB\u00BBb\u00AB \u00BBc"), false, QStringLiteral("abc")},
        {"names are trimmed", true, QStringLiteral("\u00AB Name \u00BB"), false, QStringLiteral("Ann")},
        {"unicode values survive", true, QStringLiteral("\u00ABIntl\u00BB"), false,
         QStringLiteral("\u00E9\u20AC\u0436")},
        {"older brackets are repaired", true, QStringLiteral("Dear \u0081\u00E1Name\u0081\u00E2"), false,
         QStringLiteral("Dear Ann")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The section is reused for each case, so elements and hook from the case before are
        // removed. A hook left in place would answer the case without a host, which expects its
        // field to stay in the text with its brackets.
        m_section.Clear();
        m_section.OnProcessField = {};
        if (c.host) {
            withValues({{QStringLiteral("Name"), QStringLiteral("Ann")},
                        {QStringLiteral("Addr1"), QString()},
                        {QStringLiteral("Addr2"), QStringLiteral("2 High St")},
                        {QStringLiteral("Quoted"), QStringLiteral("\u00ABName\u00BB")},
                        {QStringLiteral("Intl"), QStringLiteral("\u00E9\u20AC\u0436")}});
        }
        TSDText &element = text(c.design, c.removeBlanks);
        EXPECT_EQ(SectionOutput(m_section).PlainMergeText(element), c.expected);
    }
}

TEST_F(TextMergeTest, a_value_is_never_searched_for_fields_and_the_host_is_asked_once_per_field)
{
    // The value contains its own field twice. If merged text were searched again, this would
    // expand without end; the single entry in m_asked shows that it is not.
    withValues({{QStringLiteral("Loop"), QStringLiteral("\u00ABLoop\u00BB \u00ABLoop\u00BB")}});
    EXPECT_EQ(merged(QStringLiteral("\u00ABLoop\u00BB.")), QStringLiteral("\u00ABLoop\u00BB \u00ABLoop\u00BB."));
    EXPECT_EQ(m_asked, QStringList{QStringLiteral("Loop")});
}

TEST_F(TextMergeTest, the_hint_hook_sees_the_design_and_the_merged_text)
{
    withValues({{QStringLiteral("Name"), QStringLiteral("Ann")}});
    QString seenDesign;
    // The hook receives the design text and the merged text, and whatever it writes to hint ends
    // up in the element's Hint.
    m_section.OnCalcFieldHint = [&seenDesign](const QString &original, const QString &current, QString &hint) {
        seenDesign = original;
        hint = QStringLiteral("shows ") + current;
    };
    TSDText &element = text(QStringLiteral("Hi \u00ABName\u00BB"), false);
    // The returned text is not needed: merging is what triggers the hook and sets Hint.
    SectionOutput(m_section).MergedText(element);
    EXPECT_EQ(seenDesign, QStringLiteral("Hi \u00ABName\u00BB"));
    EXPECT_EQ(element.Hint, QStringLiteral("shows Hi Ann"));
}

TEST_F(TextMergeTest, the_canvas_merges_the_design_while_the_other_outputs_merge_the_caption)
{
    withValues({{QStringLiteral("Name"), QStringLiteral("Ann")}});
    TSDText &element = text(QStringLiteral("Dear \u00ABName\u00BB"), false);
    // From here the caption and the original text differ, so each result shows which of the two
    // was merged.
    element.Caption = QStringLiteral("Shown \u00ABName\u00BB");
    const SectionOutput output(m_section);
    EXPECT_EQ(output.PlainMergeText(element), QStringLiteral("Dear Ann"));
    EXPECT_EQ(output.MergedText(element), QStringLiteral("Shown Ann"));
}

/// How a text looks under the mouse and after it, for plain and linked texts.
TEST_F(TextMergeTest, hovering_a_clickable_text_gives_the_link_style_and_leaving_restores_it_exactly)
{
    using SectionDesigner::FontStyles;
    struct Case
    {
        const char *name;
        bool linked;
        bool enableOnClick;
        FontStyles styles;
        qint32 color;
        bool styled;
        FontStyles hoverStyles;
        qint32 hoverColor;
    };
    const FontStyles plain;
    // The flags start with bold, italic and underline, in that order.
    const FontStyles boldUnderlined{true, false, true, false};
    const FontStyles boldItalicUnderlined{true, true, true, false};
    // Hovering adds bold and underline, and italic too if the text already had both, so the change
    // stays visible. Black turns blue, blue turns grey and white turns yellow, as red is the
    // lowest byte. Other colours have their low 20 bits flipped: 0x123456 becomes 0x1DCBA9. A
    // linked text reacts even when EnableOnClick is false.
    const Case cases[] = {
        {"black text", false, true, plain, clBlack, true, boldUnderlined, 0xFF0000},
        {"bold underlined text", false, true, boldUnderlined, clBlack, true, boldItalicUnderlined, 0xFF0000},
        {"blue text", false, true, plain, 0xFF0000, true, boldUnderlined, 0x808080},
        {"white text", false, true, plain, clWhite, true, boldUnderlined, 0x00FFFF},
        {"any other colour", false, true, plain, 0x123456, true, boldUnderlined, 0x123456 ^ 0x0FFFFF},
        {"a text not clickable", false, false, plain, clBlack, false, plain, clBlack},
        {"a linked text not marked clickable", true, false, plain, clBlack, true, boldUnderlined, 0xFF0000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TSDTextExt linked;
        TSDText plainText;
        // Both kinds are handled through the base class, so the same steps and checks run for
        // linked and plain texts.
        TSDText &element = c.linked ? linked : plainText;
        if (c.linked)
            linked.LinkToTable = QStringLiteral("Passengers");
        element.EnableOnClick = c.enableOnClick;
        element.Font.styles = c.styles;
        element.Font.color = c.color;
        // The saved properties are taken before and during hovering. They must match although Font
        // itself has changed, or saving with the mouse over a text would store the link style.
        QStringList atRest;
        element.WriteProperties(atRest, 0, 0);
        element.HoverEnter();
        QStringList hovered;
        element.WriteProperties(hovered, 0, 0);
        EXPECT_EQ(hovered, atRest) << "the design keeps its own font under the mouse";
        EXPECT_EQ(element.Hovered(), c.styled);
        EXPECT_EQ(element.Font.styles, c.hoverStyles);
        EXPECT_EQ(element.Font.color, c.hoverColor);
        // Also called for the text that was never styled, where leaving must change nothing.
        element.HoverLeave();
        EXPECT_EQ(element.Font.styles, c.styles);
        EXPECT_EQ(element.Font.color, c.color);
    }
}

} // namespace
