#pragma once

#include <QList>
#include <QString>

class QWidget;

/// One translated form text: a caption, hint, column title or item of a named object.
struct FormTextRow
{
    QString objectName;
    QString propertyType; ///< "CAPTION", "HINT", "TITLE.CAPTION" or "ITEM"
    int columnNo = 0;     ///< 1-based column or item number; 0 for captions and hints
    QString value;
};

/**
 * How forms and frames put translated texts on themselves (see TfmBaseDlg
 * and TfrmBase, which call these when they are created or placed).
 */
namespace FormTexts {

/// The name a form's rows are kept under: a second instance's suffix "_1" to "_9" removed.
QString FormNameForTranslation(const QString &componentName);
/// The rows of `formName` in the current language, key references expanded;
/// empty when there is no translation data or no row for the form.
QList<FormTextRow> RowsOf(const QString &formName);
/**
 * Applies one row to `target` and the widgets and menu actions it owns.
 * `formName` is the name the rows were fetched under; a row naming the
 * target (by its object name or `formName`) sets the window title or tool
 * tip of a window and is ignored for a frame. Names compare ignoring case.
 * Answers whether the row was applied.
 */
bool ApplyRow(QWidget *target, const FormTextRow &row, const QString &formName);

} // namespace FormTexts
