/*
 * Tests how merge fields, names between double angle brackets, are replaced by a record's values
 * in RTF and in plain mailer lines, and how lines left blank by empty fields are removed. A merger
 * is built from a small catalogue and asks a resolver callback for values by key. The callback
 * comes from a record object that also counts the questions. The removal of lines is tested apart,
 * on pairs of template and merged documents.
 */
#include "features/templates/client/documentrtfmerge.h"

#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTextDocument>

#include <map>

namespace {

/// A small catalogue: stored names, the display names offered, keys.
DocTempFuncs::MergeFieldLists fields()
{
    // A name and its key share an index, so the two lists must stay equally long and in the same
    // order. The display names are fewer: Full Name stands for index 0 and Town for index 1.
    DocTempFuncs::MergeFieldLists lists;
    lists.names = {"Name", "Home City", "Empty One", "Empty Two", "Quoted", "Brace", "Foreign", "Address"};
    lists.displayNames = {"Full Name", "Town"};
    lists.keys = {"NAME", "CITY", "EMPTY1", "EMPTY2", "QUOTED", "BRACE", "FOREIGN", "ADDRESS"};
    return lists;
}

/// The values of the current record, counting how often each key is asked for.
class RecordValues
{
public:
    // The returned function holds a pointer to this object, so the object has to outlive its use.
    DocumentRtfMerge::FieldValue resolver()
    {
        return [this](const QString &key) {
            ++asked[key];
            const auto found = values.find(key);
            // A key without a value, such as EMPTY1, resolves to an empty string; the tests of
            // empty fields rest on that.
            return found == values.end() ? QString() : found->second;
        };
    }

    // Some values are chosen to cause trouble: QUOTED looks like a field itself, BRACE holds
    // characters RTF reserves, FOREIGN mixes characters inside and outside the code page, and
    // ADDRESS has a line break.
    std::map<QString, QString> values{
        {"NAME", "Ann Lee"},
        {"CITY", "Leeds"},
        {"QUOTED", QStringLiteral("\u00ABName\u00BB")},
        {"BRACE", "{x}\\"},
        {"FOREIGN", QStringLiteral("\u0141\u20AC\uFF21")},
        {"ADDRESS", "12 High St\r\nLeeds"},
    };
    std::map<QString, int> asked;
};

QByteArray bytes(const char *text)
{
    return QByteArray(text);
}

TEST(DocumentRtfMerge, merges_rtf_fields_as_rtf_text)
{
    struct Case
    {
        const char *name;
        QByteArray rtf;
        QByteArray expected;
    };
    // The length is given so that it visibly agrees with the \bin16 in the cases: 12 bytes for the
    // field, 2 for the line end and 2 for the brace and x. The bytes look like a field and an open
    // group, so scanning them would change the picture.
    const QByteArray pictureData("\\'abName\\'bb\r\n{x", 16);
    const Case cases[] = {
        {"a field after a control word gets a blank", bytes("{\\b\\'abName\\'bb}"), bytes("{\\b Ann Lee}")},
        {"after a numbered control word", bytes("\\f1\\'abName\\'bb"), bytes("\\f1 Ann Lee")},
        {"after \\tab", bytes("\\tab\\'abName\\'bb"), bytes("\\tab Ann Lee")},
        {"after a blank nothing is added", bytes("\\b \\'abName\\'bb"), bytes("\\b Ann Lee")},
        {"after a group end nothing is added", bytes("{\\b x}\\'abName\\'bb"), bytes("{\\b x}Ann Lee")},
        {"after a hex escape nothing is added", bytes("caf\\'e9\\'abName\\'bb"), bytes("caf\\'e9Ann Lee")},
        {"after an escaped backslash nothing is added", bytes("\\\\b\\'abName\\'bb"), bytes("\\\\bAnn Lee")},
        {"a non-breaking space in a name is a blank", bytes("\\'abHome\\'a0City\\'bb"), bytes("Leeds")},
        {"escapes and names in any case", bytes("\\'ABhome\\'A0CITY\\'BB"), bytes("Leeds")},
        {"a display name", bytes("\\'abfull name\\'bb"), bytes("Ann Lee")},
        {"a name broken by the writer's line end", bytes("\\'abHome\r\n City\\'bb"), bytes("Leeds")},
        {"an unknown field stays as written", bytes("Dear \\'abNickname\\'bb,"), bytes("Dear \\'abNickname\\'bb,")},
        {"an unclosed field stays", bytes("Dear \\'abName"), bytes("Dear \\'abName")},
        {"an escaped backslash opens no field", bytes("\\\\'abName\\'bb"), bytes("\\\\'abName\\'bb")},
        {"braces and backslashes of a value are escaped", bytes("<\\'abBrace\\'bb>"), bytes("<\\{x\\}\\\\>")},
        {"a value holding a field is not merged again", bytes("Say \\'abQuoted\\'bb!"), bytes("Say \\'abName\\'bb!")},
        {"characters outside the code page as \\u", bytes("\\'abForeign\\'bb"), bytes("\\u321?\\'80\\u-223?")},
        {"line breaks of a value as \\line", bytes("\\'abAddress\\'bb"), bytes("12 High St\\line Leeds")},
        {"an empty value", bytes("[\\'abEmpty One\\'bb]"), bytes("[]")},
        {"a picture's binary data is copied unscanned, its count once",
         bytes("{\\pict\\pngblip\r\n\\bin16 ") + pictureData + bytes("}\\'abName\\'bb"),
         bytes("{\\pict\\pngblip\r\n\\bin16 ") + pictureData + bytes("}Ann Lee")},
        {"a picture after a lone line feed", bytes("{\\pict\n\\bin16 ") + pictureData + bytes("}"),
         bytes("{\\pict\n\\bin16 ") + pictureData + bytes("}")},
        {"a \\bin count beyond the end copies what there is", bytes("x\r\n\\bin99 \\'abName\\'bb"),
         bytes("x\r\n\\bin99 \\'abName\\'bb")},
    };
    const DocumentRtfMerge merge(fields());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RecordValues record;
        EXPECT_EQ(merge.MergeRtfFields(c.rtf, record.resolver()), c.expected);
    }
}

// The three fields differ in case or use the display name, yet lead to the same key, so the value
// is asked for once and reused.
TEST(DocumentRtfMerge, resolves_each_field_once_per_document)
{
    const DocumentRtfMerge merge(fields());
    RecordValues record;
    const QByteArray merged =
        merge.MergeRtfFields(bytes("\\'abName\\'bb, \\'abNAME\\'bb and \\'abFull Name\\'bb"), record.resolver());
    EXPECT_EQ(merged, bytes("Ann Lee, Ann Lee and Ann Lee"));
    EXPECT_EQ(record.asked["NAME"], 1);
}

TEST(DocumentRtfMerge, resolves_the_catalogue_display_names_to_their_stored_field)
{
    const DocumentRtfMerge merge(DocTempFuncs::TemplateEditorMergeFields(TCountryCodeType::Ver_US, false));
    RecordValues record;
    // Replaces the whole map, so a name that led to any other key would merge as empty and fail.
    record.values = {{"FAMEMPLASTNAME", "Lee"}};
    for (const char *rtf : {"\\'abFam/Emp Last Name\\'bb", "\\'abTraveler/Contact Last Name\\'bb"}) {
        SCOPED_TRACE(rtf);
        EXPECT_EQ(merge.MergeRtfFields(bytes(rtf), record.resolver()), bytes("Lee"));
    }
}

QStringList blockTexts(const QTextDocument &document)
{
    QStringList texts;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        texts << block.text();
    return texts;
}

TEST(DocumentRtfMerge, removes_the_lines_that_only_emptied_fields_made_blank)
{
    struct Case
    {
        const char *name;
        QString templateText;
        QString mergedText;
        QStringList expected;
    };
    const Case cases[] = {
        {"a line of empty fields goes, a blank line stays",
         "Dear \u00ABName\u00BB\n\u00ABEmpty One\u00BB \u00ABEmpty Two\u00BB\n\nRegards",
         "Dear Ann\n \n\nRegards", {"Dear Ann", "", "Regards"}},
        {"two emptied lines in a row", "A\n\u00ABEmpty One\u00BB\n\u00ABEmpty Two\u00BB\nB", "A\n\n\nB", {"A", "B"}},
        {"the last line emptied", "A\n\u00ABEmpty One\u00BB", "A\n", {"A"}},
        {"the first line emptied", "\u00ABEmpty One\u00BB\nA", "\nA", {"A"}},
        {"lines that kept text all stay", "\u00ABName\u00BB\n\u00ABHome City\u00BB", "Ann\nLeeds", {"Ann", "Leeds"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTextDocument templateDoc;
        templateDoc.setPlainText(c.templateText);
        QTextDocument merged;
        merged.setPlainText(c.mergedText);
        // Changes the merged document in place; the template only tells which lines held fields.
        DocumentRtfMerge::RemoveEmptiedLines(templateDoc, merged);
        EXPECT_EQ(blockTexts(merged), c.expected);
    }
}

// The template's line would count as emptied, but the merged document has no text to take a line
// from.
TEST(DocumentRtfMerge, leaves_an_empty_document_alone)
{
    QTextDocument templateDoc;
    templateDoc.setPlainText("\u00ABEmpty One\u00BB");
    QTextDocument merged;
    DocumentRtfMerge::RemoveEmptiedLines(templateDoc, merged);
    EXPECT_TRUE(merged.isEmpty());
}

TEST(DocumentRtfMerge, merges_mailer_text)
{
    struct Case
    {
        const char *name;
        QStringList lines;
        QStringList expected;
    };
    // Unlike in RTF, an unknown field becomes empty here. In the last case the address turns two
    // template lines into three, so lines no longer pair up by position, and the emptied line is
    // kept.
    const Case cases[] = {
        {"a field", {"Dear \u00ABName\u00BB,"}, {"Dear Ann Lee,"}},
        {"a name with blanks around it, in another case", {"\u00AB home city \u00BB"}, {"Leeds"}},
        {"a closing bracket before the first field is dropped", {"a \u00BB b \u00ABName\u00BB"}, {"a  b Ann Lee"}},
        {"brackets with no field stay", {"a \u00BB b"}, {"a \u00BB b"}},
        {"an unknown field becomes empty", {"Hi \u00ABNickname\u00BB!"}, {"Hi !"}},
        {"a value holding a field is not merged again", {"\u00ABQuoted\u00BB"}, {"\u00ABName\u00BB"}},
        {"a line of empty fields goes, a blank line stays",
         {"\u00ABName\u00BB", "\u00ABEmpty One\u00BB \u00ABEmpty Two\u00BB", "", "\u00ABHome City\u00BB x"},
         {"Ann Lee", "", "Leeds x"}},
        {"lines are kept when a value added lines", {"\u00ABAddress\u00BB", "\u00ABEmpty One\u00BB"},
         {"12 High St", "Leeds", ""}},
    };
    const DocumentRtfMerge merge(fields());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RecordValues record;
        EXPECT_EQ(merge.MergePlainText(c.lines, record.resolver()), c.expected);
    }
}

} // namespace
