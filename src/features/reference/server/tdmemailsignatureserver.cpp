/*
 * Serves the e-mail signatures and chooses between two ways of updating a changed row.
 * DSServerModuleCreate prepares an extra statement that leaves the signature column out, and
 * BeforeUpdateRecordHook uses it for a modified row whose signature was not assigned. Inserts,
 * deletes, nested rows and changes to the signature itself go to the base class.
 */
#include "features/reference/server/tdmemailsignatureserver.h"

#include "data/dataset/field.h"
#include "features/reference/model/referencecolumns.h"
#include "features/reference/model/referencetables.h"

namespace EmailSignaturesCols = ReferenceTables::EmailSignaturesCols;

namespace {

const QString SignatureColumn = EmailSignaturesCols::SIGNATURE;

} // namespace

TdmEmailSignatureServer::TdmEmailSignatureServer()
    : LookupProviderServer({.table = &ReferenceTables::EmailSignatures})
{
}

void TdmEmailSignatureServer::DSServerModuleCreate()
{
    LookupProviderServer::DSServerModuleCreate();
    m_updateNoBlob = &CreateWriteQuery(QStringLiteral("UpdateQueryNoBlob"));
    // The agency in the where clause keeps a signature number of another agency from matching.
    m_updateNoBlob->setSql(QStringLiteral(
        "update EMAILSIGNATURES set NAME=:NAME where SIGNATURENO=:SIGNATURENO and AGENCY_LINKNO=:AGENCY_LINKNO"));
}

void TdmEmailSignatureServer::BeforeUpdateRecordHook(DataSet &sourceDS, DataSet &deltaDS, bool &applied,
                                                     UpdateKind updateKind)
{
    if (updateKind != UpdateKind::Modify || deltaDS.dataSetField()
        || deltaDS.fieldByName(SignatureColumn).isAssigned()) {
        LookupProviderServer::BeforeUpdateRecordHook(sourceDS, deltaDS, applied, updateKind);
        return;
    }
    // This path writes the row itself, so it reports the row as applied.
    applied = true;
    ServerQuery &query = UpdateQueryNoBlob();
    // The row is found by its key as loaded.
    ParameterBinder::bindField(deltaDS.fieldByName(EmailSignaturesCols::SIGNATURENO),
                               query.paramByName(EmailSignaturesCols::SIGNATURENO), fvtOldValue);
    ParameterBinder::bindField(deltaDS.fieldByName(EmailSignaturesCols::NAME),
                               query.paramByName(EmailSignaturesCols::NAME), fvtDeltaValue);
    Binder().bindAgency(query.params());
    // Checked before the write, so a row that fails the check is not renamed.
    RequireRowAsLoadedBy(deltaDS, query, EmailSignaturesCols::SIGNATURENO);
    ExecuteOneRow(query, updateKind);
}
