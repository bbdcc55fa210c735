/*
 * Offers a list of durations and converts between the shown text and a fraction of a day. Reading
 * parses the current text, so typed values count as much as picked ones.
 */
#include "features/query/ui/tintervalcombobox.h"

#include "features/query/model/intervaltext.h"

#include <cmath>

TIntervalComboBox::TIntervalComboBox(QWidget *parent)
    : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    FillItems();
    // Index 1 is "5 minutes", as the list starts at 0 minutes.
    setCurrentIndex(1);
}

void TIntervalComboBox::FillItems()
{
    clear();
    for (int minutes = 0; minutes <= 30; minutes += 5)
        addItem(QString::number(minutes) + QStringLiteral(" minutes"));
    addItem(QStringLiteral("1 hour"));
    for (int hours = 2; hours <= 10; ++hours)
        addItem(QString::number(hours) + QStringLiteral(" hours"));
    addItem(QStringLiteral("1 day"));
    addItem(QStringLiteral("2 days"));
}

double TIntervalComboBox::Interval() const
{
    const QString text = currentText();
    return text.isEmpty() ? 0 : Intcbox::TextToInterval(text);
}

void TIntervalComboBox::SetInterval(double interval)
{
    m_interval = interval;
    const QString text = Intcbox::IntervalToText(interval);
    int index = findText(text, Qt::MatchExactly);
    // A value outside the list is added under its text, so setting it again finds that item.
    if (index < 0) {
        addItem(text);
        index = count() - 1;
    }
    setCurrentIndex(index);
    setEditText(text);
}

double TIntervalComboBox::AsHours() const
{
    // Goes through minutes; dividing by 60.0 keeps fractions, so 90 minutes gives 1.5.
    return double(Intcbox::IntervalToMinutes(Interval())) / 60.0;
}

double TIntervalComboBox::AsMinutes() const
{
    return double(Intcbox::IntervalToMinutes(Interval()));
}
