#pragma once

class QComboBox;
class QLineEdit;
class QWidget;

/// The From and To birth dates of the traveler filter tabs: a month drop-down, a day and a year edit each.
namespace BirthDateFilterEdits {

/**
 * Choosing no month clears its day; leaving a day typed without a month clears the day, gives the month the focus and tells the user so
 * (over `frame`); leaving a year widens a short year to four digits.
 */
void WireExits(QWidget &frame, QComboBox &month1, QLineEdit &day1, QLineEdit &year1, QComboBox &month2,
               QLineEdit &day2, QLineEdit &year2);

} // namespace BirthDateFilterEdits
