#pragma once

class QTextEdit;
class QToolBar;

/**
 * The formatting commands the rich-text editors share on their tool bar: font
 * and size lists (cbFontName, cbFontSize) that follow the caret, Bold, Italic,
 * Underline, the four alignments, then Copy, Cut and Paste. The editor's own
 * commands (a picture, fields, spelling) follow what this adds.
 */
namespace RichTextToolBar {

void AddFormatting(QToolBar *bar, QTextEdit *editor);
/**
 * The font colour list (cbFontColor) and the Hyperlink toggle (actHyperlink),
 * both following the caret: switched on, Hyperlink asks for the address and
 * links the selection to it (with nothing selected it types the address as
 * its own link); switched off, it unlinks the selection or the link at the
 * caret.
 */
void AddColorAndLink(QToolBar *bar, QTextEdit *editor);

} // namespace RichTextToolBar
