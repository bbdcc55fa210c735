#pragma once

#include <QString>
#include <QStringList>

class QComboBox;
class THyperLabel;
class QPlainTextEdit;

/*
 * The rule lists of the required-field forms: drop-down lists of exactly
 * three items (empty, "Required", "Optional") standing for the flags "",
 * "M" and "O".
 */
namespace RuleList {

/// Makes `list` a drop-down list of the three items with the empty one chosen.
void Prepare(QComboBox *list);
/// Chooses the item of `flag` ("M" Required, "O" Optional, anything else the empty item).
void SetFlag(QComboBox *list, const QString &flag);
/// The flag of the chosen item.
QString Flag(const QComboBox *list);
/// "*** <caption>" and `dashes` "-" characters: the head of a block of a summary.
QString SummaryHead(const QString &caption, int dashes);
/// "<caption> = <chosen item>" when something is chosen, else empty.
QString SummaryLine(const QString &caption, const QComboBox *list);
/// A more-field row's caption shown as plain text: a rule row links nowhere.
void PlainCaption(THyperLabel *caption);
/// Puts `lines` into the memo and shows its first line.
void ShowSummary(QPlainTextEdit *memo, const QStringList &lines);

} // namespace RuleList
