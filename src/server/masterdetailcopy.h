#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

#include "data/dataset/bookmark.h"
#include "data/parsestr.h"

#include <functional>
#include <memory>
#include <vector>

class DataSet;
class Field;
class FieldDefs;
class Params;
class ServerQuery;
class TdmBaseDataSnap;

/**
 * How a server module copies the rows of a result into the dataset it
 * answers: a window of rows, a record per key, and one flat parent-child
 * result split into a dataset and its nested datasets.
 */
class MasterDetailCopy
{
public:
    /// Appends a copy of the source row to `target` (the caller's way, else CopyDatasetRecord).
    using AddRecordHandler = std::function<bool(const DataSet &source, DataSet &target)>;

    /**
     * The key of CheckAddRecord split once for many rows: the names of a
     * comma or semicolon list, and the source's fields for them, found on
     * the first row. One key serves the rows of one opened source.
     */
    class RecordKey
    {
    public:
        explicit RecordKey(const QString &keyFields);
        bool isEmpty() const { return m_names.isEmpty(); }
        const QStringList &names() const { return m_names; }
        /// The names as an index or locate list ("A;B").
        const QString &indexFields() const { return m_indexFields; }

    private:
        friend class MasterDetailCopy;
        QStringList m_names;
        QString m_indexFields;
        void findSourceFields(const DataSet &source, const QString &prefix);

        const DataSet *m_source = nullptr;
        std::vector<const Field *> m_sourceFields;
        /// Kept by a caller that runs the same request again: the source's columns of the names, found once
        /// for the structure `m_sourceColumnsOf` describes.
        std::vector<int> *m_sourceColumns = nullptr;
        std::shared_ptr<const FieldDefs> *m_sourceColumnsOf = nullptr;
        QVariantList m_values;
        // The row the last search found and the values it was found by: a target still standing on it is
        // where the same values lead again, as long as only this key adds rows to that target.
        const DataSet *m_foundIn = nullptr;
        Bookmark m_found;
        QVariantList m_foundValues;
    };

    /**
     * What one request keeps between its runs when its caller runs it again
     * and again on the same statement and target structure (a load that
     * repeats): the excluded names parsed and each level's field map, made
     * on the first run. The caller drops it when either structure changes.
     */
    struct Reuse
    {
        bool ready = false;
        std::vector<ParseStr> excludes;
        std::vector<std::vector<int>> fieldMaps;
        /// Per level: its nested field (none for the parent) and its key fields, trimmed.
        std::vector<std::pair<QString, QString>> levelNames;
        /// Per level: the result's columns of its key fields, and the result structure they were found in.
        std::vector<std::vector<int>> keyColumns;
        std::vector<std::shared_ptr<const FieldDefs>> keyColumnsOf;
        /// The pairs (column, result column) the last level's copy writes, from its field map.
        std::vector<std::pair<int, int>> lastLevelCopied;
        /// The rows cannot go straight into the last level (a column that needs the copy's conversions).
        bool notStraight = false;
    };

    /**
     * The cursors on nested levels of one target, lent to the requests of
     * one load that fill the same levels one after another (a level's rows,
     * then their children by statement); a request without them makes its
     * own. They must go before the target closes.
     */
    class NestedCursors
    {
    public:
        NestedCursors();
        ~NestedCursors();
        NestedCursors(const NestedCursors &) = delete;
        NestedCursors &operator=(const NestedCursors &) = delete;

        /// The cursor on the nested rows `nestedField` of `parent`'s current row, made on first use.
        DataSet &on(DataSet &parent, const QString &nestedField);

    private:
        struct Kept
        {
            DataSet *parent;
            QString nestedField;
            std::unique_ptr<DataSet> cursor;
        };
        std::vector<Kept> m_kept;
    };

    /// The detail levels of Process: "NestedFieldName,Key1,Key2…" each.
    struct Request
    {
        QString sql;                 ///< replaces the query's text when not empty
        QString parentKeyFields;
        QStringList detailLevels;
        QString excludeFields;
        bool allowCancel = false;
        bool force = false;
        int startRow = 0;            ///< 1-based; 0 none
        int endRow = 0;
        int topRows = 0;
        const Params *params = nullptr;
        bool requireAgency = true;
        /// Per level (0 the parent), fields left out of that level's copies besides `excludeFields`.
        QStringList levelExcludeFields;
        /// Kept by the caller between runs of this request; none: everything is worked out each run.
        Reuse *reuse = nullptr;
        /// Lent by the caller for the nested levels; none: the request makes its own.
        NestedCursors *cursors = nullptr;
        /**
         * The caller's word that every row of the result belongs to rows of
         * the levels above the last that the target holds already: the rows
         * may then go straight into the last level's nested rows, the levels
         * above only looked up, once `reuse` knows the copy.
         */
        bool parentsLoaded = false;
    };

    /// The rows of a result a request wants, numbered from 1; 0 is no limit.
    struct RowWindow
    {
        int startRow = 0;
        int endRow = 0;
        int topRows = 0;
    };

    explicit MasterDetailCopy(TdmBaseDataSnap &module);

    /**
     * Makes sure `target` holds a record for the key of the source row (a
     * comma or semicolon list of fields, searched on target's index); true
     * when found or appended.
     */
    bool CheckAddRecord(DataSet &target, const DataSet &source, bool force, const QString &keyFields,
                        const ParseStr *excludeFields = nullptr, const QString &prefix = {}, bool nullsAsEmpty = false,
                        std::vector<int> *fieldMap = nullptr, const AddRecordHandler &addRecord = {});
    /// CheckAddRecord with the key split already; `key` keeps the source's fields between rows.
    bool CheckAddRecord(DataSet &target, const DataSet &source, bool force, RecordKey &key,
                        const ParseStr *excludeFields = nullptr, const QString &prefix = {}, bool nullsAsEmpty = false,
                        std::vector<int> *fieldMap = nullptr, const AddRecordHandler &addRecord = {});
    /// Splits one flat parent-child result into `target` and its nested datasets.
    void Process(ServerQuery &query, DataSet &target, const Request &request);
    /// Opens `query`: on a worker thread the caller may cancel when `allowCancel`, else directly; logs its time.
    void OpenRequestQuery(ServerQuery &query, bool allowCancel);
    /**
     * Calls `copyRow` (with the row's number) for each row of `rows` inside
     * `window`, with `target`'s controls off. `copyRow` returns the progress
     * to report when `allowCancel` asks for a cancel check after each row.
     * Returns the number of rows read.
     */
    int CopyResultRows(DataSet &rows, DataSet &target, const RowWindow &window, bool allowCancel,
                       const std::function<int(int rowNo)> &copyRow);

private:
    /// Process's run of a request whose parents are loaded, straight into the last level; false, with nothing
    /// run, when the request or the target does not allow it.
    bool processStraight(ServerQuery &query, DataSet &target, const Request &request, Reuse &reuse, int &rowsRead);

    TdmBaseDataSnap &m_module;
};
