#pragma once

#include <QString>

class Field;
class QTextEdit;

/**
 * Routines the forms and document editors share on the rich-text editor
 * (QTextEdit). Contents travel to and from blob fields in one of four
 * kinds: 1 plain Windows-1252 text, 2 RTF, 3 HTML, anything else automatic
 * (read: recognised from the contents; written: HTML). RTF goes through
 * RtfCodec.
 */
namespace WPFuncs {

/// The kind of contents stored as RTF.
inline constexpr int RtfContents = 2;

/// The file filter of the insert-picture dialog.
QString PictureFileFilter();
/// Asks for a picture file and inserts it at the cursor.
void InsertPictureDialog(QTextEdit *editor);
/// Inserts the picture of `fileName` at the cursor; false when it cannot be read.
bool InsertPictureFile(QTextEdit *editor, const QString &fileName);
/// Times New Roman 12 for what is typed next; nothing without an editor.
void SetDefaultEditorFont(QTextEdit *editor);

/// Replaces the editor's contents by the field's, recognising their kind; an empty field empties the editor.
void LoadEditorFromBlob(const Field &field, QTextEdit *editor);
void LoadEditorFromField(int kind, const Field &field, QTextEdit *editor);
/// Writes the editor's contents into the field (in edit or insert state) as HTML.
void SaveEditorToBlob(Field &field, QTextEdit *editor);
void SaveEditorToField(int kind, Field &field, QTextEdit *editor);

/// Searches `text` as a whole word from the start; selects it when found.
bool FindWord(QTextEdit *editor, const QString &text);
/// Has no effect; older document code calls it.
void DoNothing();

} // namespace WPFuncs
