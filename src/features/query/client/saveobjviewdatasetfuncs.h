#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class DataSet;
class TCompObj;

/**
 * How each filter value becomes CONTROL rows of a saved view and back. The
 * writers append with CONTROLID = group base + Tag;
 * the readers take the current row (a check list the run of its rows).
 */
namespace SaveObjViewDatasetFuncs {

inline constexpr int MaxControlNameLength = 40;
inline constexpr int MaxTextValueLength = 1024;

/// Throws "Error: Unknown object. Cannot save object to dataset" for a class without rows.
void SaveObjToDataset(const TCompObj &obj, DataSet &dataset, qint64 dialogLinkNo, int groupNo);
/// Throws "Error: Unknown object. Cannot read object from dataset" for a class without rows.
void ReadObjFromDataset(TCompObj &obj, DataSet &dataset, int groupNo);
/// Writes `obj`'s rows with `controlId` unchanged.
void SaveObjRows(const TCompObj &obj, DataSet &dataset, qint64 dialogLinkNo, int controlId);
/// Reads the current row (or run) whose CONTROLID must be groupBase + Tag. For an
/// operator, returns true when the stored operator was not taken.
bool ReadObjRows(TCompObj &obj, DataSet &dataset, int groupBase);

/// True when the current row is `name`'s (or one of its "NAME.k" rows) with
/// `controlId`; throws "PROGRAMMER'S NOTE: Invalid ControlName or ControlID for Control " + name otherwise.
bool CheckControlRow(const DataSet &dataset, const QString &name, int controlId);

/// Appends one CONTROL row; the columns not given stay null. A name over 40 or a text over 1024 characters
/// is refused, never cut.
void AppendControlRow(DataSet &dataset, const QString &name, qint64 dialogLinkNo, int controlId,
                      const std::optional<QString> &text, std::optional<double> number);

/// NUMERICVALUE as an integer, halves to the even neighbour.
qint64 RoundedNumber(double value);

} // namespace SaveObjViewDatasetFuncs
