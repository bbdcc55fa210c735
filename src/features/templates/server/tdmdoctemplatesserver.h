#pragma once

#include "remote/remotemethodcatalogue.h"
#include "server/tdmbasedsupdateprovider.h"

/**
 * The agency's document templates (DOCTEMPLATES), each row carrying its own
 * header/footer designs (REPORTHEADERFOOTER rows of set-up kind 3 whose
 * DOCTEMP_LINKNO is the template) as the nested dataset "DocHFQuery".
 *
 * Request parameter DOCTEMPLATENO: one template; without it every template
 * of the session's agency. Every statement is limited to the session's
 * agency, and inserts write it.
 *
 * Applying: a new template takes its key from DOCTEMPLATENO_GEN and hands it
 * to its new header/footer rows; a template whose body did not change is
 * written without it; a header/footer row's update names only the designs
 * that changed. Each write must touch exactly one row, else the apply fails
 * with "Error Inserting record", "Error Updating record" or "Error Deleting
 * record" and nothing of it stays. Deleting a template deletes its own
 * header/footer rows too, in the same transaction. Saving and deleting need
 * the login's right to the document templates (else "No permission to
 * insert/update document templates." or "No permission to delete document
 * templates.") and a database that is not a synchronised copy.
 */
class TdmDocTemplatesServer : public TdmBaseDSUpdateProvider
{
public:
    static constexpr const char *DocHFField = "DocHFQuery";
    /// The menu right that lets a login keep document templates (DOCUMENTTEMPLATES1).
    static constexpr int DocTemplatesMenuItem = 1113;

    TdmDocTemplatesServer();
    ~TdmDocTemplatesServer() override;

    QString ClassName() const override { return QStringLiteral("TdmDocTemplatesServer"); }
    QString GetGeneratorName() const override;
    QString GetTableName() const override;
    QString GetPrimaryKeyFields() const override;

protected:
    void AfterCreateHook() override;
    void CreateFieldDefs(FieldDefs &fieldDefs) override;
    void CreateParams(Params &params) override;
    void GetData(DataSet &dataSet, DataSet *sourceDataSet) override;
    void BeforeApplyUpdates() override;
    void BeforeUpdateRecordHook(DataSet &sourceDS, DataSet &deltaDS, bool &applied, UpdateKind updateKind) override;
    void InternalDeleteRecord(qint64 recNo) override;

private:
    void requireTemplateRights(UpdateKind kind);
    void applyTemplateRow(DataSet &delta, UpdateKind updateKind);
    void applyHeaderFooterRow(DataSet &delta, UpdateKind updateKind);
    /// Runs a write that must change exactly one row, else raises the kind's failure.
    void executeOne(ServerQuery &query, UpdateKind kind);

    ServerQuery &m_updateNoBlob;
    ServerQuery &m_docHFQuery;
    ServerQuery &m_insertDocHF;
    ServerQuery &m_updateDocHF;
    ServerQuery &m_deleteDocHF;
    ServerQuery &m_deleteTemplateHF;
};

// How other workstations reach the module.
inline const RemoteClassDeclaration TdmDocTemplatesServerRemoteClass{{
    .serverModule = "TdmDocTemplatesServer",
    .clientModule = "TdmDocTemplatesClient",
    .clientBase = "TDMBaseLocalDSEditProvider",
    .sharedSet = "TdmBaseDSUpdateProvider"}};
