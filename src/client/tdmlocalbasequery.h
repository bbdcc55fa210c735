#pragma once

#include "client/tdmlocalbasedataset.h"

#include <QJsonObject>
#include <QString>

#include <optional>

/**
 * Client base of the paged query modules: the server module answers a
 * filtered, sorted and paged list of rows and, for one column, the distinct
 * record numbers of all matching rows. Paging and column options are plain
 * query parameters ("StartingRow", "RowCount", "SortBy", ...); this module
 * adds no paging of its own.
 */
class TDMLocalBaseQuery : public TDMLocalBaseDataset
{
public:
    explicit TDMLocalBaseQuery(TDMAppServerClient *ParamDMAppServerClient);

    /// The key parameter of the refresh query.
    virtual QString RefreshParamName() const { return QStringLiteral("RecNo"); }

    /// Rows of the main dataset; 0 when it is closed or empty.
    qint32 GetCount();

    /**
     * Prepares the query, then asks the server for the distinct values of
     * `ColName` over all rows matching `JSONParams` (none: parameters reset).
     * Answers the server's {"values": [...]} object.
     */
    QJsonObject GetRecNoListJSON(const std::optional<QJsonObject> &JSONParams, const QString &ColName);
};
