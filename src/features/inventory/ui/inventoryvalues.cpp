/*
 * Converts between controls and dataset values, with null standing for nothing entered. Day
 * 1899-12-30 marks a missing date, midnight a missing time.
 */
#include "features/inventory/ui/inventoryvalues.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "ui/velorctl.h"

#include <QComboBox>

namespace InvValues {

QString textOf(const DataSet &rows, const QString &field)
{
    return rows.fieldByName(field).asString();
}

QVariant textOrNull(const QString &text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

// Accepts whole numbers only: " 12 " gives 12, while "2.5" and "1,200" give null.
QVariant numberOrNull(const QString &text)
{
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    return ok ? QVariant(value) : QVariant();
}

QVariant dateOrNull(TDateEdit *edit)
{
    const QDate date = edit->Value();
    return date.isValid() ? QVariant(QDateTime(date, QTime(0, 0))) : QVariant();
}

void showDate(TDateEdit *edit, const Field &field)
{
    edit->SetValue(field.isNull() ? QDate() : field.value().toDateTime().date());
}

QTime timeOf(const QComboBox *combo)
{
    const QString text = combo->currentText().trimmed();
    // Tried in order: "2:30 PM" fits a 12-hour format, "14:30" only the last. Other text gives an
    // invalid time.
    for (const char *format : {"h:mm AP", "h:mm ap", "H:mm"}) {
        const QTime time = QTime::fromString(text, QLatin1String(format));
        if (time.isValid())
            return time;
    }
    return {};
}

QVariant dateTimeOf(const QDate &date, const QTime &time)
{
    // Null only if both are missing; 14:05 alone becomes 1899-12-30 14:05.
    if (!date.isValid() && !time.isValid())
        return {};
    // A time without a date keeps the date part empty (day 0 of the stored calendar).
    const QDate day = date.isValid() ? date : QDate(1899, 12, 30);
    return QDateTime(day, time.isValid() ? time : QTime(0, 0));
}

} // namespace InvValues
