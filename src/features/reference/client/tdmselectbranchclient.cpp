/*
 * Loads the branches and keeps three lists made from them: those the user may pick, all of them,
 * and their IDs. LoadBranches is the centre: it runs the query, orders the rows by SORTNO and has
 * rebuildLists refill the lists. The methods that propose new branch numbers or find default rates
 * may load again, and so move the shared dataset's cursor, which each then puts in a defined
 * place.
 */
#include "features/reference/client/tdmselectbranchclient.h"

#include "data/dataset/field.h"
#include "features/reference/client/branchnumbers.h"
#include "features/reference/server/tdmselectbranchserver.h"
#include "platform/exception.h"

#include <QCoreApplication>

namespace {

const QString PickListBranchNoField = QStringLiteral("BRANCHNO");
const QString PickListSortNoField = QStringLiteral("SORTNO");
// Branch numbers run from 0 to 999.
constexpr qint64 PickListBranchLimit = 1000;

} // namespace

TdmSelectBranchClient::TdmSelectBranchClient(TDMAppServerClient *ParamDMAppServerClient)
    : TDMBaseLocalDSProvider(ParamDMAppServerClient)
{
}

TdmSelectBranchClient::~TdmSelectBranchClient() = default;

std::unique_ptr<TdmBaseDataSnap> TdmSelectBranchClient::CreateLocalAppServer() const
{
    return std::make_unique<TdmSelectBranchServer>();
}

void TdmSelectBranchClient::PrepareQuery()
{
    TDMBaseLocalDSProvider::PrepareQuery();
    // The pick lists never tell whether a branch is in use: only the window that deletes branches asks.
    SetBooleanParam(QStringLiteral("LINKEDRECORDS"), m_askLinkedRecords);
}

void TdmSelectBranchClient::LoadBranches()
{
    try {
        RunQueryForLookups();
    } catch (...) {
        // The lists are refilled from whatever rows remain after the failure, so they do not go on
        // showing branches the dataset no longer has.
        rebuildLists();
        throw;
    }
    DataSet &rows = GetMainQueryDataset();
    // The order is set before the lists are built, because rebuildLists walks the rows in this
    // order.
    if (rows.isActive())
        rows.setIndexFieldNames(PickListSortNoField);
    rebuildLists();
    if (rows.isActive())
        rows.first();
}

void TdmSelectBranchClient::rebuildLists()
{
    m_userBranches.clear();
    m_allBranches.clear();
    m_branchIDs.clear();
    DataSet &rows = GetMainQueryDataset();
    if (!rows.isActive())
        return;
    const QStringList allowed = m_allowedBranches ? m_allowedBranches() : QStringList();
    const Field &number = rows.fieldByName(PickListBranchNoField);
    const Field &name = rows.fieldByName(QStringLiteral("NAME"));
    const Field &id = rows.fieldByName(QStringLiteral("BRANCHID"));
    for (rows.first(); !rows.eof(); rows.next()) {
        const qint64 branchNo = number.asLargeInt();
        // An empty list of allowed branches means no restriction. Numbers are compared as text, so
        // branch 7 is matched by "7" but not by "07".
        if (allowed.isEmpty() || allowed.contains(QString::number(branchNo)))
            m_userBranches.add(name.asString(), branchNo);
        m_allBranches.add(name.asString(), branchNo);
        m_branchIDs.add(id.asString(), branchNo);
    }
}

// Gives the row's position from 0, or -1, without moving the cursor.
int TdmSelectBranchClient::rowOf(qint64 branchNo)
{
    DataSet &rows = GetMainQueryDataset();
    if (!rows.isActive())
        return -1;
    const Field &number = rows.fieldByName(PickListBranchNoField);
    for (int row = 0; row < rows.recordCount(); ++row) {
        // A null number would read as 0 and be taken for branch 0, so it is ruled out first.
        if (!rows.valueAt(row, number).isNull() && rows.valueAt(row, number).toLongLong() == branchNo)
            return row;
    }
    return -1;
}

void TdmSelectBranchClient::GetNextUnusedBranchInfo(qint64 &aBranchNo, qint64 &aSortNo)
{
    DataSet &loaded = GetMainQueryDataset();
    // With nothing loaded the answer is 0 for both numbers, and no query is run.
    if (!loaded.isActive() || loaded.isEmpty()) {
        aBranchNo = 0;
        aSortNo = 0;
        return;
    }
    // Kept before the load, which moves the cursor to the first row; the locate at the end uses it
    // to return to this branch.
    const qint64 current = loaded.fieldByName(PickListBranchNoField).asLargeInt();
    LoadBranches();
    DataSet &rows = GetMainQueryDataset();
    const NewBranchNumbers numbers = NextBranchNumbers(rows);
    // 999 is still accepted and 1000 raises. Both results are assigned after this test, so they
    // keep their old values when it raises.
    if (numbers.branchNo >= PickListBranchLimit) {
        throw Exception(
            QCoreApplication::translate("TdmSelectBranchClient", "You have reached the 1000 branch maximum."));
    }
    aBranchNo = numbers.branchNo;
    aSortNo = numbers.sortNo;
    if (rows.isActive() && !rows.isEmpty() && rows.fieldByName(PickListBranchNoField).asLargeInt() != current)
        rows.locate(PickListBranchNoField, {current});
}

void TdmSelectBranchClient::GetBranchIDs(LookupList &L)
{
    L.clear();
    for (qsizetype i = 0; i < m_branchIDs.count(); ++i)
        L.add(m_branchIDs.text(i), m_branchIDs.object(i));
}

void TdmSelectBranchClient::GetDefaultRates(qint64 BranchNo, int &GSTRate, int &CommRate)
{
    const AgencyRates agency = m_agencyRates ? m_agencyRates() : AgencyRates{};
    // The agency's rates come first and the branch can replace only the GST rate: with agency
    // rates 5 and 10 and a branch GSTRATE of 7, the results are 7 and 10. A negative number, an
    // unknown branch or a null GSTRATE leaves the agency's.
    GSTRate = agency.gstRate;
    CommRate = agency.commRate;
    if (BranchNo >= 0) {
        // Queries again only when the branch is not among the loaded rows; the position is then
        // looked up anew, since a load can change it.
        if (rowOf(BranchNo) < 0)
            LoadBranches();
        const int row = rowOf(BranchNo);
        if (row >= 0) {
            DataSet &rows = GetMainQueryDataset();
            // Record numbers start at 1 and rowOf counts from 0, so row 0 is record 1.
            rows.setRecNo(row + 1);
            const Field &rate = rows.fieldByName(QStringLiteral("GSTRATE"));
            if (!rate.isNull())
                GSTRate = rate.asInteger();
        }
    }
    DataSet &rows = GetMainQueryDataset();
    // The cursor ends on the first row whichever way the rates were found.
    if (rows.isActive())
        rows.first();
}
