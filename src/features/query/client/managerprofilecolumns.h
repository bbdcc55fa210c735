#pragma once

#include <QString>

#include <optional>

class DataSet;

/**
 * The columns a row of a manager's result names its profile by: the
 * profile's number and type, which the merges read, and the look-up item of
 * its colour, which the result grid paints the row with. The feature the
 * profiles belong to registers them from its client registration; while
 * none is registered a row names no profile.
 */
namespace ManagerProfileColumns {

struct Columns
{
    QString number;
    QString type;
    QString colour;

    bool operator==(const Columns &) const = default;
};

/// Registers `columns`; the same columns again are kept once, other columns raise an Exception.
void Register(const Columns &columns);

/// The profile the current row of a result stands for: its number and its type code (trimmed).
struct RowProfile
{
    qint64 profileNo = 0;
    QString profileType;
};

/// The profile of the current row of `result`; none while no columns are registered or the result lacks the number.
std::optional<RowProfile> ProfileOfRow(const DataSet &result);

/// The column of a profile's colour; empty while none is registered.
QString ColourColumn();

} // namespace ManagerProfileColumns
