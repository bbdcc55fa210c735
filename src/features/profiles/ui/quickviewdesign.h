#pragma once

#include <QByteArray>

/**
 * The profile quick view's design as the program keeps it: a section design (texts with «Token» fields,
 * the credit box and the list views with their field definitions) that a section viewer shows merged
 * with the profile.
 */
class QuickViewDesign
{
public:
    /// The stored design in its saved form; empty when none is kept.
    static QByteArray Stored();
};
