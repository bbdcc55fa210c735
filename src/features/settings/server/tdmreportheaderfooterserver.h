#pragma once

#include "server/settingsproviderserver.h"
#include "remote/remotemethodcatalogue.h"

/**
 * The page and report headers and footers that printed documents use
 * (REPORTHEADERFOOTER): per application type, setup kind (SETUPIND: 0
 * invoice, 1 itinerary, 2 trip statement, 3 document template, 4 report,
 * 5 receipt, 6 proposal), branch (no branch: every branch) and document
 * template.
 *
 * Request parameters: APPTYPE_LINKNO (2000 when not given); GETALLAPP, which
 * when given reads every row of the application type; otherwise SETUPIND
 * (none given matches no row), BRANCH_LINKNO and DOCTEMP_LINKNO (none or -1:
 * the rows without one). Rows come oldest first.
 *
 * Every statement is limited to the session's agency, and inserts write it.
 * An update writes a section column only when the row changed that section,
 * so the stored sections of a margins-only change stay as they are.
 */
class TdmReportHeaderFooterServer : public SettingsProviderServer
{
public:
    TdmReportHeaderFooterServer();

    QString ClassName() const override { return QStringLiteral("TdmReportHeaderFooterServer"); }
    QString GetTableName() const override;
    QString GetPrimaryKeyFields() const override;
    QString GetGeneratorName() const override;

    /// The default reprint header/footer of the back-office product's invoices in the agency; 0 when none.
    qint64 GetVQZInvReprintHeaderFooterNo();

protected:
    void CreateQueryParams(Params &params) override;
    void AfterCreateHook() override;
    void BeforeGetRecordsHook() override;
    void BeforeUpdateRecordHook(DataSet &sourceDS, DataSet &deltaDS, bool &applied, UpdateKind updateKind) override;

private:
    ServerQuery &m_reprintQuery;
};

// How other workstations reach the module.
inline const RemoteClassDeclaration TdmReportHeaderFooterServerRemoteClass{{
    .serverModule = "TdmReportHeaderFooterServer",
    .clientModule = "TdmReportHeaderFooterClient",
    .clientBase = "TDMBaseLocalDSProvider",
    .sharedSet = "TdmBaseDSUpdateProvider"}};
