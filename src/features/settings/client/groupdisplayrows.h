#pragma once

#include "data/dataset/dataset.h"

#include <QString>

#include <array>

class TdmGroupsClient;

/**
 * The group list's own rows: one row per group name (GROUPS), its active
 * flag (ISACTIVE) and one column per record kind the group may be offered
 * for, named by the kind's number ("1" agent ... "9" inventory, no "7"),
 * holding "X" when it is. The stored groups hold one row per name and kind;
 * Build reads them into these rows and Store writes these rows back,
 * deleting the stored rows no line holds any more and adding the missing
 * ones. Kept in name order; ActiveOnly hides the inactive lines.
 */
class GroupDisplayRows
{
public:
    struct Kind
    {
        qint64 number;
        const char *caption;
    };
    /// Agent, Client, Other, Vendor, Invoice, Payment, Res Card, Inventory.
    static const std::array<Kind, 8> &Kinds();
    /// The column of kind `number`.
    static QString KindColumn(qint64 number);
    /// The mark of an offered kind.
    static const QString Mark;

    GroupDisplayRows();

    DataSet &Rows() { return m_rows; }
    /// Replaces the lines with the stored groups (of every active flag).
    void Build(DataSet &groups);
    void SetActiveOnly(bool activeOnly);
    bool ActiveOnly() const { return m_rows.filtered(); }
    /// A line of that exact name exists, hidden or not.
    bool Contains(const QString &name);
    /// Moves to the line of that name with the filter off for `edit`; false (filter restored) when none.
    bool Locate(const QString &name);
    /// Puts the filter back after Locate and an edit.
    void RestoreFilter(bool activeOnly);
    /// Deletes and adds stored groups rows to match the lines, then saves them (a failure raises).
    void Store(TdmGroupsClient &groups);

private:
    DataSet m_rows;
};
