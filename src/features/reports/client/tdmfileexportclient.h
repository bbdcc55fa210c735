#pragma once

#include "client/tdmbaselocaldsprovider.h"
#include "features/reports/server/tdmfileexportserver.h"

#include <QList>
#include <QStringList>

#include <memory>
#include <optional>

class DataSet;
class Field;
class ServerQuery;
class TdmProfileCrossRefClient;

/**
 * The client of the profile file export's statements (TdmFileExportServer):
 * it records which profiles, or travelers, an export covers and forwards the
 * four Prepare operations. The covered rows are the manager's result rows
 * (SetCurrentRows): all of them with IsCurrentView, else the selected ones.
 * Setting IsCurrentView writes them to PROFILECROSSREF under a new report ID
 * through its cross-reference module, which removes them again at the next
 * export or when the module goes. In process only: on the remote paths the
 * operations do nothing and answer nothing.
 */
class TdmFileExportClient : public TDMBaseLocalDSProvider
{
public:
    explicit TdmFileExportClient(TDMAppServerClient *ParamDMAppServerClient);
    ~TdmFileExportClient() override;

    QString ClassName() const override { return QStringLiteral("TdmFileExportClient"); }
    QString GetServerModuleName() const override { return QStringLiteral("TdmFileExportServer"); }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override;

    /// The manager grid's rows: its dataset and its selected rows (0-based, in the order shown).
    void SetCurrentRows(const DataSet *rows, QList<int> selectedRows);
    /// The manager's result and, when it comes of a manager query, that query's lines.
    void SetCurrentQuery(const DataSet *dataset, std::optional<QStringList> sql = std::nullopt);
    const DataSet *CurrentQuery() const;

    bool IsCurrentView() const { return m_isCurrentView; }
    /// Records whether every row or the selected rows are covered and writes them (InsertCrossRefRecords).
    void SetIsCurrentView(bool currentView);
    QString ReportID() const;
    void SetReportID(const QString &reportID);
    /// The export's statement; nullptr on the remote paths.
    ServerQuery *MainQuery() const;
    /// Opens the prepared statement on the session's database and answers its rows (raises on the remote paths).
    DataSet &OpenMainQuery();
    void CloseMainQuery();
    /// The module writing the covered keys, made on first use.
    TdmProfileCrossRefClient &dmCrossRef();

    /**
     * Writes the covered rows under a new report ID: the profile key
     * (PROFILENO, else PROFILE_LINKNO) and the traveler key (PASSENGERNO,
     * else PASSENGER_LINKNO, else PASSENGERNO_PASS) of each, -1 where the
     * rows have no such column or the row none. The rows go in one save; a
     * refused row fails it with the server's message and nothing is covered.
     */
    void InsertCrossRefRecords();

    ProfGenExport PrepareProfGenExpQuery(bool NoSort, const ExportColumns &L, int AddrType,
                                         bool IncCleanAddrOnly = false);
    void PrepareProfPassExpQuery(const ExportColumns &L, bool NoSort, bool IncPermitMarketOnly, bool IncCleanAddrOnly);
    void PrepareProfCardExpQuery(const ExportColumns &L);
    void PrepareProfMarketingExpQuery(const ExportColumns &L);

    /// See TdmFileExportServer::ExportCardNumber; empty on the remote paths.
    QString ExportCardNumber(const Field &encrypted, bool creditCard);
    /// See TdmFileExportServer::LogExport.
    void LogExport(const QString &kindCaption, int written, const QString &fileName);

private:
    TdmFileExportServer *server() const;

    std::unique_ptr<TdmProfileCrossRefClient> m_crossRef;
    const DataSet *m_rows = nullptr;
    QList<int> m_selectedRows;
    bool m_isCurrentView = false;
};
