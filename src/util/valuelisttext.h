#pragma once

#include <QString>
#include <QStringList>

/**
 * The text of a box that holds several values: values separated by commas, a
 * value holding a comma (or beginning with a double quote) written in double
 * quotes with its inner quotes doubled. Reading trims the blanks around each
 * value and drops the quotes of a value that begins with one; a comma inside
 * quotes does not split.
 */
namespace ValueListText {

enum class EmptyValues { Skip, Keep };

/// The values of `text`; with Keep an empty value keeps its place ("a,,b" gives three).
QStringList Split(const QString &text, EmptyValues empty = EmptyValues::Skip);
/// The values as one text, quoted where needed, so that Split gives them back.
QString Join(const QStringList &values);

} // namespace ValueListText
