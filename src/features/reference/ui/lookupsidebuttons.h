#pragma once

#include <QString>

class QPushButton;
class TfmBaseLookup;

/**
 * Adds a small button right of a look-up list window's grid, below the ones
 * added before (the order buttons "Up", "Down" and "sort"); answers it.
 */
QPushButton *AddLookupSideButton(TfmBaseLookup &form, const QString &caption, const QString &objectName);

/// The hourglass for its lifetime, also when an exception leaves the scope.
class LookupBusyCursor
{
public:
    LookupBusyCursor();
    ~LookupBusyCursor();
    LookupBusyCursor(const LookupBusyCursor &) = delete;
    LookupBusyCursor &operator=(const LookupBusyCursor &) = delete;
};
