#pragma once

#include "features/admin/client/globalmodifyrecords.h"

class GlobalModifyRunPanel;
class QObject;
class QTableView;
class QValidator;

/// What a page of the global modify window takes from the window: the manager's result and the chosen rows.
class GlobalModifyPageHost
{
public:
    virtual ~GlobalModifyPageHost() = default;
    /// The manager's result grid; null before it is set.
    virtual QTableView *ResultGrid() const = 0;
    /// The rows the user chose under "Include Records".
    virtual RecordChoice Choice() const = 0;
    /**
     * Asks "Are you sure you want to Global Modify Now?"; on No resets
     * `results` to the records to modify and answers false.
     */
    virtual bool ConfirmRun(GlobalModifyRunPanel &results) = 0;
    /// The number of records a run covers, as "Records Total" shows it.
    virtual int RecordsToModify() const = 0;
};

namespace GlobalModifyPages {
/// A validator that turns what the user types into capitals.
QValidator *UpperCaseValidator(QObject *parent);
}
