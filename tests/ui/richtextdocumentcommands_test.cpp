/*
 * Checks the file commands and the hyperlink toggle that are added to a tool bar for a rich text
 * editor. The file test writes a sample, empties the editor and loads the file again, with the
 * file name's ending deciding the format and so whether bold survives. The toggle test moves the
 * caret and expects the action to follow it.
 */
#include "ui/richtextdocumentcommands.h"
#include "ui/richtexttoolbar.h"

#include <QAction>
#include <QFile>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolBar>

#include <gtest/gtest.h>

namespace {

// An editor with "Fam trip" in bold followed by plain " on Friday".
void writeSample(QTextEdit &editor)
{
    QTextCursor cursor(editor.document());
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    cursor.insertText(QStringLiteral("Fam trip"), bold);
    // The empty format is given explicitly; without it the text would continue in bold.
    cursor.insertText(QStringLiteral(" on Friday"), QTextCharFormat());
}

// A cursor reports the format of the character before it, so it has to step over the first
// character.
bool startsBold(const QTextEdit &editor)
{
    QTextCursor cursor(editor.document());
    cursor.movePosition(QTextCursor::NextCharacter);
    return cursor.charFormat().fontWeight() == QFont::Bold;
}

} // namespace

TEST(RichTextDocumentCommands, saved_files_read_back_with_their_text_and_the_formatting_their_kind_keeps)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const struct
    {
        const char *file;
        const char *starts; // the written file begins so
        bool keepsBold;
    } cases[] = {
        {"bulletin.html", "<!DOCTYPE HTML", true},
        {"bulletin.rtf", "{\\rtf", true},
        {"bulletin.txt", "Fam trip on Friday", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        QToolBar bar;
        QTextEdit editor;
        RichTextDocumentCommands *commands = RichTextDocumentCommands::Add(&bar, &editor);
        writeSample(editor);
        const QString fileName = folder.filePath(QLatin1String(c.file));
        ASSERT_TRUE(commands->SaveFile(fileName));
        QFile written(fileName);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        EXPECT_TRUE(written.readAll().startsWith(c.starts));

        // Empties the editor, so that the text found after loading can only come from the file.
        commands->NewDocument();
        EXPECT_EQ(editor.toPlainText(), QString());
        ASSERT_TRUE(commands->LoadFile(fileName));
        EXPECT_EQ(editor.toPlainText(), QStringLiteral("Fam trip on Friday"));
        EXPECT_EQ(startsBold(editor), c.keepsBold);
    }
    QToolBar bar;
    QTextEdit editor;
    // A file that does not exist is reported by the return value, not by an exception.
    EXPECT_FALSE(RichTextDocumentCommands::Add(&bar, &editor)->LoadFile(folder.filePath(QStringLiteral("missing.html"))));
}

TEST(RichTextToolBar, the_hyperlink_toggle_follows_the_caret_and_switched_off_unlinks_the_link_there)
{
    QToolBar bar;
    QTextEdit editor;
    RichTextToolBar::AddColorAndLink(&bar, &editor);
    // The action is reachable only by its object name, so renaming it breaks this lookup.
    QAction *hyperlink = bar.findChild<QAction *>(QStringLiteral("actHyperlink"));
    ASSERT_NE(hyperlink, nullptr);
    editor.setHtml(QStringLiteral("<p>See <a href=\"www.example.com\">our site</a> today</p>"));
    QTextCursor cursor = editor.textCursor();
    // The text reads "See our site today": the link covers positions 4 to 12, so 7 lies within it.
    cursor.setPosition(7); // inside "our site"
    editor.setTextCursor(cursor);
    EXPECT_TRUE(hyperlink->isChecked());
    // Triggering a checked action unchecks it, which has to remove the link but keep its words.
    hyperlink->trigger(); // switched off
    EXPECT_FALSE(editor.toHtml().contains(QLatin1String("href"))) << editor.toHtml().toStdString();
    EXPECT_EQ(editor.toPlainText(), QStringLiteral("See our site today"));
    // Position 1 lies within "See", outside any link; the action follows the caret without being
    // triggered.
    cursor.setPosition(1);
    editor.setTextCursor(cursor);
    EXPECT_FALSE(hyperlink->isChecked());
}
