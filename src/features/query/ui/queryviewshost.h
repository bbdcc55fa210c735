#pragma once

#include "features/query/model/managertypes.h"

#include <QByteArray>
#include <QList>

#include <memory>

class DataSet;
class TColList;
class TManagerQueryBuffer;

/**
 * What the saved-views frame (TfrQueryViews), the view storage
 * (QueryViewStorage) and the Columns dialog need of the query manager frame
 * beside them. The manager frame implements it; the views side never sees
 * the manager's widgets.
 */
class IQueryViewsHost
{
public:
    virtual ~IQueryViewsHost() = default;

    /// DIALOG.MANAGERID of this manager's stored dialogs.
    virtual int GetViewManagerID() const = 0;
    virtual TTabLevel GetCurrentTabLevel() const = 0;
    /// Brings the tab of `level` to the front (a view opens on its own level).
    virtual void SetTabSheetByTabLevel(TTabLevel level) = 0;
    /// The manager's auto-query setting: a click on a view runs it, else only loads it.
    virtual bool IsAutoQuery() const = 0;
    /// The quick-query timer is stopped before a view is opened.
    virtual void StopQuickQuery() = 0;

    /// The result columns: shown, order, widths and up to three sort columns.
    virtual TColList &GetColumnList() = 0;
    /// Takes the grid's current layout (order, widths) into the column list.
    virtual void ExtractManagerColumns() = 0;
    /// Closes the current level's result.
    virtual void CloseCurrentResult() = 0;
    virtual void ResetCount() = 0;

    /// The level-1 frame writes its criteria as CONTROL rows of dialog `dialogNo`.
    virtual void WriteLevel1Controls(DataSet &controls, qint64 dialogNo) = 0;
    /// The level-1 frame reads its criteria from the CONTROL rows; the level-1
    /// filter is made from them and kept as the level's stored state.
    virtual void ReadLevel1Controls(DataSet &controls) = 0;
    /// The level-2 form loads the stored level-2 state and writes it as CONTROL rows.
    virtual void WriteLevel2Controls(DataSet &controls, qint64 dialogNo) = 0;
    /// The level-2 form reads the CONTROL rows; its state becomes the stored level-2 state.
    virtual void ReadLevel2Controls(DataSet &controls) = 0;
    /// The stored level-3 filter streams, in list order.
    virtual QList<QByteArray> GetLevel3Streams() const = 0;
    /// Replaces the level-3 filters (the manager renews their summary lines).
    virtual void SetLevel3Streams(const QList<QByteArray> &streams) = 0;
    /// A reset query buffer of this manager with the login's rights applied.
    virtual std::unique_ptr<TManagerQueryBuffer> CreateQueryBuffer() = 0;

    /**
     * Runs `level` from its stored criteria, binds the grid and lays out the
     * columns; level 1 runs under the process-wide running flag ("A Query Is
     * Already Running."). With `runQuery` false the result is closed and the
     * level's criteria are only shown (the Level 2 memo, the Level 3 list).
     */
    virtual void RunStoredLevel(TTabLevel level, bool runQuery) = 0;
};
