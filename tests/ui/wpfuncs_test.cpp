/*
 * Checks how formatted text travels between a QTextEdit and a blob field: kind 1 is plain text, 2
 * is RTF and 3 is HTML, while the blob loader finds out the format from the content. The fixture
 * keeps one appended row open, so the field can be written without further preparation. Most round
 * trips save from m_editor and load into a fresh editor, so the text read back can only come from
 * the field. Word search and the default font are checked on the editor alone.
 */
#include "ui/wpfuncs.h"

#include "data/dataset/dataset.h"
#include "platform/exception.h"

#include <QImage>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextTable>

#include <gtest/gtest.h>

namespace {

class RichText : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FieldDefs defs;
        defs.add(QStringLiteral("DOC"), ftBlob);
        m_rows.setFieldDefs(defs);
        m_rows.createDataSet();
        // The row is not posted: it stays in insert state, in which its field may be set.
        m_rows.append();
    }

    Field &doc() { return m_rows.fieldByName(QStringLiteral("DOC")); }

    DataSet m_rows;
    QTextEdit m_editor;
};

TEST_F(RichText, contents_go_to_the_field_and_back_in_each_kind)
{
    m_editor.setHtml(QStringLiteral("<p>Dear <b>Ms Brown</b>, caf\u00e9</p>"));
    WPFuncs::SaveEditorToField(1, doc(), &m_editor);
    EXPECT_EQ(doc().value().toByteArray(), QByteArray("Dear Ms Brown, caf\xe9"));

    QTextEdit plain;
    WPFuncs::LoadEditorFromField(1, doc(), &plain);
    EXPECT_EQ(plain.toPlainText(), QStringLiteral("Dear Ms Brown, caf\u00e9"));

    WPFuncs::SaveEditorToField(3, doc(), &m_editor);
    QTextEdit html;
    WPFuncs::LoadEditorFromBlob(doc(), &html); // recognised as HTML
    EXPECT_EQ(html.toPlainText(), QStringLiteral("Dear Ms Brown, caf\u00e9"));
    QTextCursor cursor(html.document());
    // NextWord stops before Ms, and charFormat describes the character before the cursor. One step
    // further puts it behind the M, inside the bold text.
    cursor.movePosition(QTextCursor::NextWord);
    cursor.movePosition(QTextCursor::NextCharacter);
    EXPECT_EQ(cursor.charFormat().fontWeight(), QFont::Bold);
}

TEST_F(RichText, rtf_is_read_written_and_recognised)
{
    doc().setValue(QByteArray("{\\rtf1\\ansi Hello {\\b world}}"));
    WPFuncs::LoadEditorFromBlob(doc(), &m_editor); // recognised as RTF
    EXPECT_EQ(m_editor.toPlainText(), QStringLiteral("Hello world"));

    // Overwrites the hand-written RTF, so the load below reads what the writer produced.
    WPFuncs::SaveEditorToField(2, doc(), &m_editor);
    EXPECT_TRUE(doc().value().toByteArray().startsWith("{\\rtf1"));
    QTextEdit back;
    WPFuncs::LoadEditorFromField(2, doc(), &back);
    EXPECT_EQ(back.toPlainText(), QStringLiteral("Hello world"));
}

TEST_F(RichText, an_inserted_jpeg_and_a_table_survive_the_rtf_kind)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Unequal sides, so a mix-up of width and height would show in the size check at the end.
    QImage photo(30, 20, QImage::Format_RGB32);
    photo.fill(QColor(200, 80, 20));
    const QString fileName = dir.filePath(QStringLiteral("photo.jpg"));
    ASSERT_TRUE(photo.save(fileName, "JPG"));
    m_editor.textCursor().insertText(QStringLiteral("Ship "));
    ASSERT_TRUE(WPFuncs::InsertPictureFile(&m_editor, fileName));
    QTextTable *table = m_editor.textCursor().insertTable(1, 2);
    table->cellAt(0, 0).firstCursorPosition().insertText(QStringLiteral("Day 1"));
    table->cellAt(0, 1).firstCursorPosition().insertText(QStringLiteral("Nassau"));

    WPFuncs::SaveEditorToField(2, doc(), &m_editor);
    // In RTF, \jpegblip marks picture data kept as JPEG and \trowd starts a table row.
    const QByteArray stored = doc().value().toByteArray();
    EXPECT_TRUE(stored.contains("\\jpegblip")) << "the file's own JPEG, not a re-encoding";
    EXPECT_TRUE(stored.contains("\\trowd"));
    QTextEdit back;
    WPFuncs::LoadEditorFromField(2, doc(), &back);
    // The picture counts as one placeholder character in the plain text, so this comparison also
    // covers its position.
    EXPECT_EQ(back.toPlainText(), m_editor.toPlainText());
    QTextCursor picture(back.document());
    // "Ship " fills positions 0 to 4 and the picture is character 5; the format at position 6 is
    // that of the character before it.
    picture.setPosition(6);
    ASSERT_TRUE(picture.charFormat().isImageFormat());
    // The format holds only a name; the picture's bytes are a resource of the document under that
    // name.
    const QVariant image = back.document()->resource(QTextDocument::ImageResource,
                                                     QUrl(picture.charFormat().toImageFormat().name()));
    EXPECT_EQ(QImage::fromData(image.toByteArray()).size(), QSize(30, 20));
}

TEST_F(RichText, text_that_is_not_rtf_given_as_rtf_is_refused_and_leaves_the_editor_as_it_was)
{
    doc().setValue(QByteArray("Hello"));
    m_editor.setPlainText(QStringLiteral("kept"));
    // A kind named by the caller is not guessed at: plain text throws, and the editor must not be
    // emptied before the content has proved to be RTF.
    EXPECT_THROW(WPFuncs::LoadEditorFromField(2, doc(), &m_editor), Exception);
    EXPECT_EQ(m_editor.toPlainText(), QStringLiteral("kept"));
}

TEST_F(RichText, an_empty_field_of_any_kind_loads_as_an_empty_editor)
{
    for (int kind : {0, 1, 2, 3}) {
        SCOPED_TRACE(kind);
        // Gives the first load something to remove, so an empty editor is its doing.
        m_editor.setPlainText(QStringLiteral("left over"));
        doc().clear();
        ASSERT_NO_THROW(WPFuncs::LoadEditorFromField(kind, doc(), &m_editor));
        EXPECT_TRUE(m_editor.document()->isEmpty());
        // Empty bytes are tried after a cleared field, as both have to count as no text.
        doc().setValue(QByteArray());
        ASSERT_NO_THROW(WPFuncs::LoadEditorFromField(kind, doc(), &m_editor));
        EXPECT_TRUE(m_editor.document()->isEmpty());
    }
}

TEST_F(RichText, find_word_matches_whole_words_from_the_start)
{
    m_editor.setPlainText(QStringLiteral("Cruise cruiser cruise"));
    // From the end, a search that started at the cursor would find nothing. The hit at 0 shows
    // that it starts at the top and ignores case.
    m_editor.moveCursor(QTextCursor::End);
    EXPECT_TRUE(WPFuncs::FindWord(&m_editor, QStringLiteral("cruise")));
    EXPECT_EQ(m_editor.textCursor().selectionStart(), 0);
    // Occurs only as part of longer words.
    EXPECT_FALSE(WPFuncs::FindWord(&m_editor, QStringLiteral("cruis")));
}

TEST_F(RichText, default_font_applies_to_what_is_typed_next)
{
    // A null editor must be accepted without effect.
    WPFuncs::SetDefaultEditorFont(nullptr);
    WPFuncs::SetDefaultEditorFont(&m_editor);
    // Inserted after the font was set, because the setting acts on the format for new text.
    m_editor.insertPlainText(QStringLiteral("x"));
    const QTextCharFormat format = m_editor.currentCharFormat();
    EXPECT_EQ(format.fontFamilies().toStringList(), QStringList{QStringLiteral("Times New Roman")});
    EXPECT_EQ(format.fontPointSize(), 12);
}

} // namespace
