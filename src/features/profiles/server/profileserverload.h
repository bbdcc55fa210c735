#pragma once

#include "features/profiles/server/tdmserverprofile.h"
#include "server/serverquery.h"

#include <functional>
#include <map>

/**
 * The load of a profile module: the profile row and its nested rows read
 * level by level through load plans made once per module, or each detail
 * straight, with the card numbers masked for a login that may not see them.
 */
class ProfileServerLoad final
{
public:
    /// One level of a statement whose rows are spread over the record's nested datasets.
    struct LoadLevel
    {
        QString nestedField;   ///< empty for the profile row itself
        QString keyFields;     ///< finds (or adds) the level's row; empty appends every row
        QString prefix;        ///< the alias prefix of the level's columns
        QString excludeFields; ///< fields the statement does not read
        bool findOnly = false; ///< rows whose parent is not there are passed over
    };
    /// One load statement with its levels, made once per module: its text, the lists each level
    /// parses and the field maps its copies build stay for the next load.
    struct LoadPlan
    {
        ServerQuery *query = nullptr;
        std::vector<LoadLevel> levels;
        std::vector<ParseStr> excludes;
        std::vector<std::vector<int>> fieldMaps;
        /// Each level's map reduced to the fields it copies, made with the map.
        std::vector<std::vector<std::pair<int, int>>> copiedFields;
        std::vector<QStringList> keyNames;  ///< each level's key fields, split
        std::vector<QString> keyIndexes;    ///< the same as an index list ("A;B")
        int rowsLastRead = 0;               ///< what the statement answered the last time
    };
    using LoadPlanText = std::pair<QString, std::vector<LoadLevel>>;
    /// The nested cursors of one load, each made once for all the load's statements.
    struct LoadCursor
    {
        const DataSet *parent = nullptr;
        QString nestedField;
        std::unique_ptr<DataSet> cursor;
    };
    using LoadCursors = std::vector<LoadCursor>;

    explicit ProfileServerLoad(TdmServerProfile &window) : m_w(window) {}

    void GetData(DataSet &dataSet, DataSet *sourceDataSet);
    /// Appends the current row of `rows` to `cursor` over the fields level `level` of `plan` copies.
    static void copyLevelRow(LoadPlan &plan, size_t level, const DataSet &rows, DataSet &cursor);
    /// The load's cursor on `parent`'s nested dataset `nestedField`.
    static DataSet &loadCursor(LoadCursors &cursors, DataSet &parent, const QString &nestedField);
    void loadLevels(DataSet &packet, LoadPlan &plan, LoadCursors &cursors);
    /// The plan `id` names, made from what `build` answers (the statement before macros) the first time.
    LoadPlan &loadPlan(const QString &id, const std::function<LoadPlanText()> &build);
    void loadProfileDetail(DataSet &packet, LoadCursors &cursors, const QString &nestedField, const QString &table,
                           const QString &linkColumn, const QString &computed, const QString &condition,
                           const QString &leftOut);
    /**
     * Runs the statement of a plan whose levels find their parent rows and then add every row to a
     * nested level, each row read straight into the nested rows of its parent. False, with nothing
     * run, for another plan, or before its first load has made the nested level's map.
     */
    bool loadStraight(DataSet &packet, LoadPlan &plan, LoadCursors &cursors);
    void loadTravelerDetail(DataSet &packet, LoadCursors &cursors, const QString &nestedField, const QString &from,
                            const QString &alias, const QString &computed, const QString &leftOut);
    void maskCardNumbers(DataSet &cards, bool withNumbers);

    /// The load plans by statement id; their field maps are made again after the statements were unbound.
    std::map<QString, LoadPlan> m_loadPlans;
    /// The database kind the plans' texts were expanded for.
    int m_loadPlansDBType = -1;

private:
    TdmServerProfile &m_w;
};
