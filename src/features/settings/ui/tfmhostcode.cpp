/*
 * Lists home host codes in a look-up grid and edits them through a small dialog. Each action works
 * on the client's cached main dataset: adding and modifying post a row, deleting removes one, and
 * all three raise the data-changed flag. Nothing goes to the database until ApplyChanges hands the
 * cached rows to the client.
 */
#include "features/settings/ui/tfmhostcode.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/reference/client/tdmhomehostclient.h"
#include "features/reference/model/referencecolumns.h"
#include "features/settings/ui/tfmhostcodedetail.h"
#include "ui/datagrid.h"
#include "ui/messagepresenter.h"

#include <QLineEdit>
#include <QTableView>

namespace HomeHostCols = ReferenceTables::HomeHostCols;

TfmHostCode::TfmHostCode(TdmHomeHostClient &hosts, bool syncCopy, QWidget *parent)
    : TfmBaseLookup(parent, syncCopy)
    , m_hosts(hosts)
{
    setObjectName(QStringLiteral("fmHostCode"));
    setWindowTitle(tr("Host Codes"));
    resize(520, 420);
}

TfmHostCode::~TfmHostCode() = default;

void TfmHostCode::LoadData()
{
    m_hosts.PrepareQuery();
    m_hosts.LoadHomeHosts();
    DataSet &rows = m_hosts.GetMainQueryDataset();
    // The grid is bound on the first load; a later load refills the rows and keeps that binding.
    if (!m_gridBound) {
        SetUpDataGrid(grdLookup(), rows);
        m_gridBound = true;
    }
    rows.first();
}

void TfmHostCode::ApplyChanges()
{
    m_hosts.ApplyUpdates(windowTitle());
}

void TfmHostCode::AddRecord()
{
    // The dialog runs before InsertHomeHost, so cancelling leaves no half-filled row in the
    // dataset.
    TfmHostCodeDetail detail(this);
    detail.ShowRow(QString(), QString());
    if (detail.exec() != QDialog::Accepted)
        return;
    m_hosts.InsertHomeHost();
    DataSet &rows = m_hosts.GetMainQueryDataset();
    // Trimmed and capitalised again here, since the dialog leaves outer spaces in place: " ab1 "
    // is stored as "AB1".
    rows.fieldByName(HomeHostCols::CODE).setAsString(detail.eCode->text().trimmed().toUpper());
    rows.fieldByName(HomeHostCols::DESCRIPTION).setAsString(detail.eDesc->text().trimmed());
    rows.post();
    SetDataChanged(true);
}

void TfmHostCode::ModifyRecord()
{
    DataSet &rows = m_hosts.GetMainQueryDataset();
    if (!rows.isActive() || rows.isEmpty())
        return;
    TfmHostCodeDetail detail(this);
    detail.ShowRow(rows.fieldByName(HomeHostCols::CODE).asString(), rows.fieldByName(HomeHostCols::DESCRIPTION).asString());
    if (detail.exec() != QDialog::Accepted)
        return;
    rows.edit();
    rows.fieldByName(HomeHostCols::CODE).setAsString(detail.eCode->text().trimmed().toUpper());
    rows.fieldByName(HomeHostCols::DESCRIPTION).setAsString(detail.eDesc->text().trimmed());
    rows.post();
    SetDataChanged(true);
}

void TfmHostCode::DeleteRecord()
{
    DataSet &rows = m_hosts.GetMainQueryDataset();
    if (!rows.isActive() || rows.isEmpty())
        return;
    if (!MessagePresenter::instance().askYesNo(this, tr("Delete Host Code?")))
        return;
    // Asked after the user has confirmed, so the usage queries are not run for a deletion that is
    // declined.
    if (isLinked(rows.fieldByName(HomeHostCols::HOMEHOSTNO).asLargeInt())) {
        MessagePresenter::instance().showError(this, tr("Cannot Delete Host Entry. Invoices and/or Res Cards exist."));
        return;
    }
    rows.deleteRow();
    SetDataChanged(true);
}

bool TfmHostCode::isLinked(qint64 homeHostNo)
{
    // The checks stop at the first hit; a code found on res card reservations costs no booking or
    // invoice query.
    return m_hosts.IsCodeLinkedToRescardRsvns(homeHostNo) || m_hosts.IsCodeLinkedToBookings(homeHostNo)
        || m_hosts.IsCodeLinkedToInvoices(homeHostNo);
}
