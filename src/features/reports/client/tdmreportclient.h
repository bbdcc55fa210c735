#pragma once

#include "client/tdmbaselocaldsprovider.h"
#include "server/serverquery.h"
#include "features/reports/client/reportdatamodule.h"

#include <memory>

class Field;
class ServerQuery;
class TdmProfileCrossRefClient;
class TdmReportServer;

/**
 * The base of the report modules a report window owns: it hands the user's
 * record choice (the manager's current query and grid, the current view, one
 * single key) to its report query module and forwards the Prepare operations
 * to it.
 *
 * A result that is no manager query (an in-memory dataset) and a manager
 * query built of unions are reported through the cross-reference rows
 * (UseCrossRef): InsertCrossRefRecords writes the keys of the current view or
 * of the grid's selected rows under a new report ID, in one apply; a row that
 * cannot be written fails the report with its reason. Otherwise the key list
 * is filled from the grid: every row in the current view, else the selected
 * rows, else the single key, else "0" (no record). The rows go with the
 * module.
 *
 * Reports are prepared on this workstation's own database connection only;
 * connected to an application server the setters do nothing, the getters
 * answer nothing and a Prepare operation is refused with NotInProcessMessage.
 */
class TdmReportClient : public TDMBaseLocalDSProvider, public ReportDataModule
{
public:
    explicit TdmReportClient(TDMAppServerClient *ParamDMAppServerClient);
    ~TdmReportClient() override;

    /// Why a report cannot be prepared on a connection to an application server.
    static QString NotInProcessMessage();

    TdmProfileCrossRefClient &dmCrossRef();

    QString ReportID() const;
    void SetReportID(const QString &id);
    bool IsCurrentView() const;
    /// The server's current view (kept only for a manager query); then the key list unless it was kept.
    virtual void SetIsCurrentView(bool Value);
    qint64 SingleKeyNo() const { return m_singleKeyNo; }
    void SetSingleKeyNo(qint64 key) { m_singleKeyNo = key; }
    bool UseCrossRef() const;
    void SetUseCrossRef(bool use);
    bool ForceCurrentView() const;
    void SetForceCurrentView(bool force);
    /// The key list the server's statements are restricted to.
    QStringList KeyNoList() const;

    /**
     * A manager query goes to the server, which reports it through the
     * cross-reference rows when it has unions and merges it otherwise; an
     * in-memory dataset (no lines) can only be reported through them.
     */
    void SetCurrentQuery(DataSet *query, std::optional<QStringList> sql = std::nullopt) override;
    void SetCurrentColList(const TColList *columns) override;

    /// Writes the report's cross-reference rows, as the class notes say.
    void InsertCrossRefRecords();
    /// Fills the server's key list from the grid.
    virtual void FillKeyNoList();

    ServerQuery &MainQuery();
    ServerQuery &DetailQuery1();
    ServerQuery &DetailQuery2();
    /// Opens a prepared query of the server on its session and answers its rows.
    DataSet &OpenQuery(ServerQuery &query);

protected:
    /// The key, traveler and type code of the current row of `rows`.
    virtual void GetCurrentRowKeys(const DataSet &rows, qint64 &KeyNo, qint64 &PassengerNo, QString &TypeCode) = 0;
    /// The key field of a grid's dataset; null when it has none of the module's key names.
    virtual Field *GetKeyField(const DataSet &dataSet) const;

    /// The in-process report module; null on another path.
    TdmReportServer *reportServer() const;
    /// The in-process report module; refused with NotInProcessMessage on another path.
    TdmReportServer &preparing() const;
    /// The dataset of the current grid; null without a grid or dataset.
    DataSet *gridDataSet() const;
    /// Fills `list` with the keys of `keyField` (see the class notes).
    void AddGridKeys(QStringList &list, const Field *keyField);
    /// The first field of `names` that `dataSet` has.
    static Field *firstField(const DataSet &dataSet, std::initializer_list<const char *> names);

private:
    void addCrossRefRow(DataSet &crossRef, const DataSet &rows);
    void addCrossRefRows(DataSet &crossRef);

    std::unique_ptr<TdmProfileCrossRefClient> m_crossRef;
    qint64 m_singleKeyNo = -1;
};
