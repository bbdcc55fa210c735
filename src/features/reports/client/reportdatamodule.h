#pragma once

#include <QStringList>

#include <optional>

class DataSet;
class ReportGridSelection;
class TColList;

/**
 * The data a report window prints from: the manager's current query, its column list and its grid.
 * Each report's own module (the activity, profile, res card and inventory report queries) derives
 * from it and hands the user's choice on to its queries; the window owns the one it makes.
 */
class ReportDataModule
{
public:
    virtual ~ReportDataModule() = default;

    /// The manager's current result; `sql`: the lines of the manager query it comes of, when it does.
    virtual void SetCurrentQuery(DataSet *query, std::optional<QStringList> sql = std::nullopt)
    {
        m_currentQuery = query;
        m_currentSql = std::move(sql);
    }
    DataSet *CurrentQuery() const { return m_currentQuery; }
    const std::optional<QStringList> &CurrentQuerySQL() const { return m_currentSql; }

    virtual void SetCurrentColList(const TColList *columns) { m_currentColList = columns; }
    const TColList *CurrentColList() const { return m_currentColList; }

    /// The manager grid whose rows the report covers; not owned.
    virtual void SetCurrentGrid(ReportGridSelection *grid) { m_currentGrid = grid; }
    ReportGridSelection *CurrentGrid() const { return m_currentGrid; }

private:
    DataSet *m_currentQuery = nullptr;
    std::optional<QStringList> m_currentSql;
    const TColList *m_currentColList = nullptr;
    ReportGridSelection *m_currentGrid = nullptr;
};
