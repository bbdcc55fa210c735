#pragma once

#include "features/query/model/managertypes.h"

class DataSet;
class TfmManager;
class TfrQueryManager;

/**
 * The record commands of the Query Manager window's toolbar, carried out by
 * the query frame of the manager they name: new records (profiles of a
 * type, the activities of the Activities tab where it adds to the other
 * managers), opening a record, Go To (the current row's profile), Delete
 * (the frame's own, after the login's rights), a re-query and whether a
 * result may feed a report. A toolbar click shows what went wrong.
 */
class ManagerWindowRecordActions final
{
public:
    explicit ManagerWindowRecordActions(TfmManager &window) : m_window(window) {}

    /// Connects the toolbar's merge, Go To, Delete and new-activity buttons.
    void Connect();
    void AddManagerRecord(TManager manager, int typeID);
    void ModifyManagerRecord(TManager manager, DataSet *dataset);
    bool ManagerCurrentDataSetCanBeUsedForReports(TManager manager);
    void RequeryManager(TManager manager);
    void GotoProfile();
    void DeleteRecords();

private:
    /// The query frame of `manager`, built if need be: nullptr without a tab, "Manager is not valid" for another frame.
    TfrQueryManager *queryFrameOf(TManager manager);

    TfmManager &m_window;
};
