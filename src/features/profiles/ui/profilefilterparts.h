#pragma once

#include <array>
#include <initializer_list>

class FilterFrameLayout;
class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;
class TVLProfileEdit;

/// The parts the level-2 and level-3 profile filter tabs build alike.
namespace ProfileFilterParts {

/**
 * The Birth Date section of the traveler tabs: From and To, each a month drop-down (blank, then the months'
 * names in capitals), a day and a year edit.
 */
void AddBirthDateRows(FilterFrameLayout &f, QComboBox *&month1, QLineEdit *&day1, QLineEdit *&year1,
                      QComboBox *&month2, QLineEdit *&day2, QLineEdit *&year2);

/// Blank, the communication types with their numbers, then the social media sites by name.
void FillTravelerCommTypes(QComboBox *combo);

/**
 * The From and To birth dates of the traveler tabs (a month drop-down, a day and a year edit each): choosing
 * no month clears its day; leaving a day typed without a month clears the day, gives the month the focus
 * and tells the user so (over `frame`); leaving a year widens a short year to four digits.
 */
void WireBirthDateExits(QWidget &frame, QComboBox &month1, QLineEdit &day1, QLineEdit &year1, QComboBox &month2,
                        QLineEdit &day2, QLineEdit &year2);

/// Points the profile pickers at the application cache's profile look-up when the cache holds one.
void UseCachedProfiles(std::initializer_list<TVLProfileEdit *> edits);

/**
 * Names and captions the four rows of the Segmentation tabs (the segment's number and name, then the number
 * and name it is marked as), each label the buddy of its value control, which is at least 200 wide.
 */
void NameSegmentationRows(const std::array<QLabel *, 4> &labels, const std::array<QWidget *, 4> &values);

} // namespace ProfileFilterParts
