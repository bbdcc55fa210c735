/*
 * Shows the PCC entries of one setting in a two-column grid and writes them back as one string.
 * LoadData keeps the whole parsed list in m_entries but gives the grid the valid entries alone, so
 * a grid row number is not an index into m_entries. ApplyChanges builds its text from m_entries,
 * which is how hidden entries survive a save.
 */
#include "features/pnrbuilder/ui/tfrmteskarprofilepccs.h"

#include "features/settings/client/tdmvelorsettingsclient.h"

#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>

TfrmTeskarProfilePCCs::TfrmTeskarProfilePCCs(TdmVelorSettingsClient &settings, bool syncCopy, QWidget *parent)
    : TfmBaseLookup(parent, syncCopy)
    , m_settings(settings)
{
    setObjectName(QStringLiteral("frmTeskarProfilePCCs"));
    setWindowTitle(tr("Teskar Profiles PCCs"));
    m_model = new QStandardItemModel(0, 2, this);
    m_model->setHorizontalHeaderLabels({tr("Teskar PCC"), tr("Enabled")});
    grdLookup()->setModel(m_model);
    for (QPushButton *row : {btnAdd(), btnModify(), btnDelete()})
        row->setEnabled(false);
}

TfrmTeskarProfilePCCs::~TfrmTeskarProfilePCCs() = default;

void TfrmTeskarProfilePCCs::LoadData()
{
    m_settings.LoadVelorSettings();
    TTeskarProfilesList list;
    // Both the entries and the rows are emptied before parsing, so when the parser throws, no rows
    // of an earlier load remain on display.
    m_entries.clear();
    m_model->removeRows(0, m_model->rowCount());
    list.LoadItemsFromString(m_settings.GetVelorSettingsValue(PccSetting, QString()));
    for (int i = 0; i < list.Count(); ++i) {
        const TTeskarProfilesItem &entry = list.GetItem(i);
        m_entries.append(entry);
        if (!entry.FIsValid)
            continue;
        auto *pcc = new QStandardItem(entry.FPCC);
        auto *enabled = new QStandardItem(entry.FIsActive ? tr("Yes") : tr("No"));
        for (QStandardItem *cell : {pcc, enabled})
            cell->setEditable(false);
        m_model->appendRow({pcc, enabled});
    }
    if (m_model->rowCount() > 0)
        grdLookup()->selectRow(0);
}

void TfrmTeskarProfilePCCs::ApplyChanges()
{
    TTeskarProfilesList list;
    for (const TTeskarProfilesItem &entry : std::as_const(m_entries))
        list.Add(entry);
    // Writes under the same setting number that LoadData reads.
    m_settings.ModifyVelorSettings(PccSetting, list.GetItemsAsString(), true);
}
