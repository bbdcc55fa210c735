#pragma once

#include "ui/rtfcodec.h"

#include <QString>
#include <QTextListFormat>

class QPrinter;
class QTextEdit;
class QWidget;

/**
 * The editing commands the rich-text windows (the trip documents' editor, the template editor)
 * offer alike on a QTextEdit: find, find next, replace, the font, paragraph and page set-up
 * dialogs and bullets. Each asks over `parent` and acts on the editor it is given.
 */
namespace RichTextCommands {

/// Asks for the text to find ("Find what:"), starting from `lastFind`; true with the new text in `lastFind`.
bool AskFind(QWidget *parent, QString &lastFind);
/// Finds `text` after the caret and selects it; "Text not found." when there is no further match.
bool FindNext(QTextEdit *editor, const QString &text, QWidget *parent);
/// Asks for a text and its replacement, then replaces every match from the start; `lastFind` takes the text.
void ReplaceAll(QTextEdit *editor, QString &lastFind, QWidget *parent);

/// What the font dialog's choice changes: the name and size only, or the style too.
enum class FontParts { NameAndSize, NameStyleAndSize };
/// The font dialog over the editor's current font, applied to the selection and to what is typed next.
void ChooseFont(QTextEdit *editor, FontParts parts, QWidget *parent);
/// The indents (inches) and alignment of the current paragraphs.
void ParagraphDialog(QTextEdit *editor, QWidget *parent);
/// Makes the current paragraph a list item of `style`, or a plain paragraph when it is one already.
void ToggleList(QTextEdit *editor, QTextListFormat::Style style);

/**
 * The page set-up dialog on `page` (paper and margins), in inches or millimetres; on OK `page`
 * takes the chosen paper and margins and true is answered. `printer` is set to the page either way.
 */
bool EditPageLayout(QWidget *parent, QPrinter &printer, RtfCodec::PageLayout &page, bool inches);

} // namespace RichTextCommands
