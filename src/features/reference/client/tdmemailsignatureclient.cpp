/*
 * Reads the e-mail signature rows and serves them as grid captions and as lists of names with
 * their numbers. LoadEmailSignatures runs the base's Load, which leads to RebuildLists, and then
 * sets up the columns. SignatureList answers from the copy kept in memory, while GetSignatures
 * reads the dataset itself, so it needs the rows loaded first.
 */
#include "features/reference/client/tdmemailsignatureclient.h"

#include "data/dataset/field.h"
#include "features/reference/model/referencecolumns.h"
#include "features/reference/model/referencetables.h"
#include "features/reference/server/tdmemailsignatureserver.h"

#include <QCoreApplication>

namespace EmailSignaturesCols = ReferenceTables::EmailSignaturesCols;

TdmEmailSignatureClient::TdmEmailSignatureClient(TDMAppServerClient *ParamDMAppServerClient)
    : LookupProviderClient(ParamDMAppServerClient, ReferenceTables::EmailSignatures)
{
    // Set before any row is added, so names added in row order come out sorted.
    m_names.setSorted(true);
}

TdmEmailSignatureClient::~TdmEmailSignatureClient() = default;

std::unique_ptr<TdmBaseDataSnap> TdmEmailSignatureClient::CreateLocalAppServer() const
{
    return std::make_unique<TdmEmailSignatureServer>();
}

void TdmEmailSignatureClient::LoadEmailSignatures()
{
    Load();
    DataSet &rows = GetMainQueryDataset();
    // A dataset still closed after Load has no columns to set up.
    if (!rows.isActive())
        return;
    rows.fieldByName(EmailSignaturesCols::SIGNATURENO).setVisible(false);
    rows.fieldByName(EmailSignaturesCols::SIGNATURE).setVisible(false);
    rows.fieldByName(EmailSignaturesCols::NAME)
        .setDisplayLabel(QCoreApplication::translate("TdmEmailSignatureClient", "Description"));
}

void TdmEmailSignatureClient::GetSignatures(LookupList &L)
{
    L.clear();
    L.add(QString(), 0);
    DataSet &rows = GetMainQueryDataset();
    const Field &number = rows.fieldByName(EmailSignaturesCols::SIGNATURENO);
    const Field &name = rows.fieldByName(EmailSignaturesCols::NAME);
    for (int row = 0; row < rows.recordCount(); ++row)
        L.add(rows.valueAt(row, name).toString(), rows.valueAt(row, number).toLongLong());
}

void TdmEmailSignatureClient::RebuildLists()
{
    // Cleared before the check below, so a closed dataset leaves an empty list, not old names.
    m_names.clear();
    DataSet &rows = GetMainQueryDataset();
    if (!rows.isActive())
        return;
    const Field &number = rows.fieldByName(EmailSignaturesCols::SIGNATURENO);
    const Field &name = rows.fieldByName(EmailSignaturesCols::NAME);
    for (int row = 0; row < rows.recordCount(); ++row)
        m_names.add(rows.valueAt(row, name).toString(), rows.valueAt(row, number).toLongLong());
}
