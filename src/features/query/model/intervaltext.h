#pragma once

#include <QList>
#include <QString>

/// Lengths of time as the filter screens and reminder forms write them
/// ("15 minutes", "2 hours", "1 day"); values are day fractions.
namespace Intcbox {

/// The combo box's text of `interval`: a negative interval of whole days keeps its sign.
QString IntervalToText(double interval);
/// The value object's text of `interval`: every negative interval is "0 minutes".
QString IntervalToTextUnsigned(double interval);
/// Reads "<count> <unit>" (unit without regard to case); throws
/// ConversionError "Invalid time interval \"text\"" for anything else.
double TextToInterval(const QString &text);
/// Days, hours and minutes carried into one day fraction.
double EncodeInterval(int days, int hours, int minutes);
/// Whole minutes of a day fraction (seconds dropped, negated when negative).
qint64 IntervalToMinutes(double interval);

} // namespace Intcbox

/// A list of integers that writes itself as comma text (SQL IN lists, category numbers).
class TIntList : public QList<qint64>
{
public:
    using QList<qint64>::QList;
    QString GetCommaText() const;
    void CopyList(const QList<qint64> &other);
};
