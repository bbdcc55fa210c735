#pragma once

#include "ui/controlstreams.h"

#include <QString>

class DataSet;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QObject;
class TDecimalEdit;
class TFilterMoreFieldsBox;
class TIBBranchComboBox;
class TIntervalComboBox;
class TLookupComboBox;
class TMoreFieldsBox;
class TNumEdit;
class TTimeEdit;
class TVLBaseComboEdit;
class TVLComboCheckList;
class TVlDateEdit;

/**
 * Filter controls as CONTROL rows of a saved view and back. A control is
 * named by its object name (stored upper-cased) and numbered by its tag
 * (ControlTag); its rows carry CONTROLID = the frame's group base + tag.
 * Writers append rows only for a filled control; loaders read the current
 * row (a check list or marketing list the run of its rows) and leave a
 * control untouched when the row does not belong to it: such a row is
 * logged and skipped, never shown to the user.
 */
namespace SaveViewDatasetFuncs {

/// The number of a filter control within its frame (the "Tag" property, 0 when unset).
using ControlStreams::ControlTag;
using ControlStreams::SetControlTag;

/// Row writers; a name over 40 or a text over 1024 characters is refused (never cut).
void WriteViewControlText(DataSet &controls, const QString &name, qint64 dialogLinkNo, int controlId,
                          const QString &text);
void WriteViewControlNumber(DataSet &controls, const QString &name, qint64 dialogLinkNo, int controlId,
                            double value);
void WriteViewControlTextNumber(DataSet &controls, const QString &name, qint64 dialogLinkNo, int controlId,
                                double value, const QString &text);

/// True when the current row is `name`'s (or one of its "NAME.k" rows) with `controlId`; otherwise logs the
/// misfit and answers false.
bool MatchViewControl(const DataSet &controls, const QString &name, qint64 controlId);

/// NUMERICVALUE as a whole number (nearest; record numbers stay exact beyond 32 bits).
qint64 NumericValue(const DataSet &controls);

// Writers: (control, CONTROL rows, DIALOG row, CONTROLID).
void SaveControlToView(const QComboBox &combo, DataSet &controls, qint64 dialogLinkNo, int controlId);
/// A combo whose items carry record numbers as their data: the selected item's number.
void SaveComboObjectToView(const QComboBox &combo, DataSet &controls, qint64 dialogLinkNo, int controlId);
/// The profile field chooser: the English caption of the shown field.
void SaveFieldComboToView(const QComboBox &combo, DataSet &controls, qint64 dialogLinkNo, int controlId);
void SaveControlToView(TVlDateEdit &edit, DataSet &controls, qint64 dialogLinkNo, int controlId);
void SaveControlToView(const QLineEdit &edit, DataSet &controls, qint64 dialogLinkNo, int controlId);
void SaveControlToView(const TTimeEdit &edit, DataSet &controls, qint64 dialogLinkNo, int controlId);
void SaveControlToView(const TIntervalComboBox &box, DataSet &controls, qint64 dialogLinkNo, int controlId);
/// A record search edit (the profile edit): its chosen record number.
void SaveControlToView(const TVLBaseComboEdit &edit, DataSet &controls, qint64 dialogLinkNo, int controlId);
void SaveControlToView(TNumEdit &edit, DataSet &controls, qint64 dialogLinkNo, int controlId);
/// The amount in units of 10^-Decimals (12.50 with two decimals is 1250).
void SaveControlToView(TDecimalEdit &edit, DataSet &controls, qint64 dialogLinkNo, int controlId);
void SaveControlToView(const TLookupComboBox &combo, DataSet &controls, qint64 dialogLinkNo, int controlId);
void SaveControlToView(const TIBBranchComboBox &combo, DataSet &controls, qint64 dialogLinkNo, int controlId);
void SaveControlToView(const QCheckBox &box, DataSet &controls, qint64 dialogLinkNo, int controlId);
/// One row per checked entry, "NAME.position".
void SaveControlToView(const TVLComboCheckList &list, DataSet &controls, qint64 dialogLinkNo, int controlId);
/// One row per checked entry with a non-zero code, "NAME.code".
void SaveCheckListIDsToView(const TVLComboCheckList &list, DataSet &controls, qint64 dialogLinkNo, int controlId);
/// One row per field with a value and an operator, "NAME.row" with the operator's ordinal.
void SaveControlToView(const TFilterMoreFieldsBox &box, DataSet &controls, qint64 dialogLinkNo, int controlId);
/// One row per field with a value, "NAME.row".
void SaveControlToView(const TMoreFieldsBox &box, DataSet &controls, qint64 dialogLinkNo, int controlId);

// Loaders: (control, CONTROL rows at the control's row, the frame's group base).
void LoadControlFromView(QComboBox &combo, const DataSet &controls, int groupNo);
void LoadComboObjectFromView(QComboBox &combo, const DataSet &controls, int groupNo);
void LoadFieldComboFromView(QComboBox &combo, const DataSet &controls, int groupNo);
void LoadControlFromView(TVlDateEdit &edit, const DataSet &controls, int groupNo);
void LoadControlFromView(QLineEdit &edit, const DataSet &controls, int groupNo);
void LoadControlFromView(TTimeEdit &edit, const DataSet &controls, int groupNo);
void LoadControlFromView(TIntervalComboBox &box, const DataSet &controls, int groupNo);
void LoadControlFromView(TVLBaseComboEdit &edit, const DataSet &controls, int groupNo);
void LoadControlFromView(TNumEdit &edit, const DataSet &controls, int groupNo);
void LoadControlFromView(TDecimalEdit &edit, const DataSet &controls, int groupNo);
void LoadControlFromView(TLookupComboBox &combo, const DataSet &controls, int groupNo);
void LoadControlFromView(TIBBranchComboBox &combo, const DataSet &controls, int groupNo);
void LoadControlFromView(QCheckBox &box, const DataSet &controls, int groupNo);
/// Reads the list's run of rows and leaves the cursor on its last row (the caller's "next" passes it).
void LoadControlFromView(TVLComboCheckList &list, DataSet &controls, int groupNo);
void LoadCheckListIDsFromView(TVLComboCheckList &list, DataSet &controls, int groupNo);
void LoadControlFromView(TFilterMoreFieldsBox &box, const DataSet &controls, int groupNo);
void LoadControlFromView(TMoreFieldsBox &box, const DataSet &controls, int groupNo);

/// The profile field captions: the English caption a view keeps and the caption the user's language shows.
QString StoredFieldCaptionToDisplay(const QString &caption);
QString DisplayFieldCaptionToStored(const QString &caption);

/// Single controls written to a stream and read back in the same order.
using ControlStreams::ReadControlFromStream;
using ControlStreams::WriteControlToStream;

} // namespace SaveViewDatasetFuncs
