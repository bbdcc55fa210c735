#pragma once

#include <QDate>
#include <QString>
#include <QTime>
#include <QVariant>

class DataSet;
class Field;
class QComboBox;
class TDateEdit;

/// The conversions between the inventory window's controls and the record's field values.
namespace InvValues {

QString textOf(const DataSet &rows, const QString &field);
/// Empty text is written as NULL.
QVariant textOrNull(const QString &text);
/// A whole number, NULL when the text is none.
QVariant numberOrNull(const QString &text);
QVariant dateOrNull(TDateEdit *edit);
void showDate(TDateEdit *edit, const Field &field);
/// "1:30 PM", "1:30 pm" or "13:30"; null when the text is no time.
QTime timeOf(const QComboBox *combo);
QVariant dateTimeOf(const QDate &date, const QTime &time);

} // namespace InvValues
