#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

#include "data/dataset/bookmark.h"
#include "data/parsestr.h"

#include <functional>
#include <vector>

class DataSet;
class Field;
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
        const DataSet *m_source = nullptr;
        std::vector<const Field *> m_sourceFields;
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
    TdmBaseDataSnap &m_module;
};
