/*
 * Runs the group list window, which edits two things side by side: the groups themselves and the
 * free flow setting of each group type. LoadData() builds display lines from the groups dataset;
 * adding, changing and deleting work on those lines, and ApplyChanges() stores them back. The free
 * flow boxes bypass the lines: two flags decide when they are refilled from the store and when
 * SaveChanges() has to write them.
 */
#include "features/settings/ui/tfmgroupsettings.h"

#include "data/dataset/field.h"
#include "features/reference/client/tdmgrouptypesettingsclient.h"
#include "features/reference/model/referencecolumns.h"
#include "features/settings/client/tdmgroupsclient.h"
#include "features/settings/model/settingscolumns.h"
#include "features/settings/ui/tfmaddprofgroup.h"
#include "ui/datagrid.h"
#include "ui/messagepresenter.h"
#include "util/useroptions.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QTableView>
#include <QVBoxLayout>

namespace GroupsCols = SettingsTables::GroupsCols;
namespace GroupTypeCols = ReferenceTables::GroupTypeSettingsCols;

// The base class is initialised before m_sources, so syncCopy is read before sources is moved
// from.
TfmGroupSettings::TfmGroupSettings(Sources sources, QWidget *parent)
    : TfmBaseLookup(parent, sources.syncCopy)
    , m_sources(std::move(sources))
{
    setObjectName(QStringLiteral("fmGroupSettings"));
    setWindowTitle(tr("Group List"));
    const auto box = [this](const QString &caption, const char *name) {
        auto *made = new QCheckBox(caption, this);
        made->setObjectName(QString::fromLatin1(name));
        return made;
    };
    chkAgent = box(tr("Agent"), "chkAgent");
    chkClient = box(tr("Client"), "chkClient");
    chkOther = box(tr("Other"), "chkOther");
    chkVendor = box(tr("Vendor"), "chkVendor");
    chkIPRI = box(tr("Invoice/Payment/ Res Card/Inventory"), "chkIPRI");
    chkViewActiveOnly = box(tr("Only Display Active Groups"), "chkViewActiveOnly");
    auto *freeFlow = new QGroupBox(tr("Allow Free Flow For:"), this);
    auto *freeFlowRow = new QHBoxLayout(freeFlow);
    for (QCheckBox *check : {chkAgent, chkClient, chkOther, chkVendor, chkIPRI}) {
        freeFlowRow->addWidget(check);
        // Uses clicked rather than toggled because setChecked() does not emit it: filling the
        // boxes in showFreeFlow() must not count as a user's change.
        connect(check, &QCheckBox::clicked, this, [this] {
            m_freeFlowModified = true;
            SetDataChanged(true);
        });
    }
    freeFlowRow->addStretch();
    auto *main = static_cast<QVBoxLayout *>(layout());
    main->insertWidget(0, chkViewActiveOnly);
    // The insertion at 0 moved the base layout's items down by one, so index 2 puts the free flow
    // box right after the first of them.
    main->insertWidget(2, freeFlow);

    chkViewActiveOnly->setChecked(!m_sources.options || m_sources.options->GetViewActiveGroupsOnly());
    // The toggled connection comes later, so the starting state is handed to the lines here.
    // Without an options object the box starts ticked.
    m_lines.SetActiveOnly(chkViewActiveOnly->isChecked());
    connect(chkViewActiveOnly, &QCheckBox::toggled, this, [this](bool on) { m_lines.SetActiveOnly(on); });

    DataSet &lines = m_lines.Rows();
    lines.fieldByName(GroupsCols::Groups).setDisplayLabel(tr("Group Name"));
    lines.fieldByName(GroupsCols::Groups).setDisplayWidth(28);
    Field &active = lines.fieldByName(GroupsCols::IsActive);
    active.setDisplayLabel(tr("Active"));
    active.setDisplayWidth(5);
    // Changes only the displayed text. Null stays blank, "Y" reads Yes and every other value reads
    // No.
    active.setOnGetText([](const Field &sender, QString &text, bool) {
        if (sender.isNull())
            text.clear();
        else
            text = sender.asString() == u"Y" ? tr("Yes") : tr("No");
    });
    for (const GroupDisplayRows::Kind &kind : GroupDisplayRows::Kinds()) {
        Field &column = lines.fieldByName(GroupDisplayRows::KindColumn(kind.number));
        column.setDisplayLabel(tr(kind.caption));
        column.setDisplayWidth(5);
        column.setAlignment(Qt::AlignCenter);
    }
    SetUpDataGrid(grdLookup(), lines);
    grdLookup()->setColumnWidth(0, 180);
    for (int column = 1; column < lines.fieldCount(); ++column)
        grdLookup()->setColumnWidth(column, 62);
    resize(780, 540);
}

TfmGroupSettings::~TfmGroupSettings()
{
    // Kept also after Cancel.
    if (m_sources.options)
        m_sources.options->SetViewActiveGroupsOnly(chkViewActiveOnly->isChecked());
}

void TfmGroupSettings::SetControlsEnabled(bool enabled)
{
    TfmBaseLookup::SetControlsEnabled(enabled);
    for (QCheckBox *check : {chkAgent, chkClient, chkOther, chkVendor, chkIPRI})
        check->setEnabled(enabled && !SyncCopy());
}

// Maps a group type number to its box. Types 5, 6, 8 and 9 share chkIPRI; 7 and numbers outside 1
// to 9 have no box and give nullptr, which callers must skip.
QCheckBox *TfmGroupSettings::freeFlowBox(qint64 kind) const
{
    switch (kind) {
    case 1:
        return chkAgent;
    case 2:
        return chkClient;
    case 3:
        return chkOther;
    case 4:
        return chkVendor;
    default:
        return kind > 0 && kind <= 9 && kind != 7 ? chkIPRI : nullptr;
    }
}

void TfmGroupSettings::LoadData()
{
    m_sources.groupTypeSettings->PrepareQuery();
    m_sources.groupTypeSettings->LoadGroupTypeSettings();
    m_sources.groups->PrepareQuery();
    m_sources.groups->LoadGroups();
    DataSet &groups = m_sources.groups->GetMainQueryDataset();
    // The filter is switched off before Build() reads the groups; hiding inactive ones is left to
    // m_lines.
    groups.setFiltered(false);
    m_lines.Build(groups);
    // The boxes show the stored settings when the window opens and after its changes are discarded; a
    // save stores them after this load.
    if (m_showFreeFlow) {
        // Needs the group type settings loaded above.
        showFreeFlow();
        m_showFreeFlow = false;
        m_freeFlowModified = false;
    }
    if (SyncCopy()) {
        for (QCheckBox *check : {chkAgent, chkClient, chkOther, chkVendor, chkIPRI})
            check->setEnabled(false);
    }
}

// Starts from the defaults for types without a row, then lets the stored rows override them. The
// shared box is ticked if at least one of its types has "Y": with 5 = "N" and 6 = "Y" it is
// ticked, with only "N" rows it is not, and with no rows at all it is.
void TfmGroupSettings::showFreeFlow()
{
    for (QCheckBox *check : {chkAgent, chkClient, chkOther, chkVendor})
        check->setChecked(true);
    chkIPRI->setChecked(false);
    bool sharedSeen = false;
    DataSet &settings = m_sources.groupTypeSettings->GetMainQueryDataset();
    const Field &kind = settings.fieldByName(GroupTypeCols::GROUPTYPE_LINKNO);
    const Field &freeFlow = settings.fieldByName(GroupTypeCols::ISFREEFLOW);
    for (int row = 0; row < settings.recordCount(); ++row) {
        const qint64 number = settings.valueAt(row, kind).toLongLong();
        const bool yes = settings.valueAt(row, freeFlow).toString() == u"Y";
        QCheckBox *check = freeFlowBox(number);
        if (!check)
            continue;
        if (check != chkIPRI) {
            check->setChecked(yes);
            continue;
        }
        sharedSeen = true;
        if (yes)
            chkIPRI->setChecked(true);
    }
    if (!sharedSeen)
        chkIPRI->setChecked(true);
}

void TfmGroupSettings::ApplyChanges()
{
    grdLookup()->setUpdatesEnabled(false);
    try {
        m_lines.Store(*m_sources.groups);
    } catch (...) {
        // Painting is turned back on before the error travels on, otherwise the grid would stay
        // frozen after a failed store.
        grdLookup()->setUpdatesEnabled(true);
        throw;
    }
    grdLookup()->setUpdatesEnabled(true);
}

void TfmGroupSettings::CancelChanges()
{
    // Only requests the refill; the boxes change at the next LoadData().
    m_showFreeFlow = true;
}

void TfmGroupSettings::SaveChanges()
{
    // Copied first, because a LoadData() during the base save can clear the member. If the base
    // save throws, the boxes are not stored and the exception reaches the caller.
    const bool freeFlowModified = m_freeFlowModified;
    TfmBaseLookup::SaveChanges();
    if (freeFlowModified) {
        storeFreeFlow();
        m_freeFlowModified = false;
    }
}

void TfmGroupSettings::storeFreeFlow()
{
    DataSet &settings = m_sources.groupTypeSettings->GetMainQueryDataset();
    Field &kind = settings.fieldByName(GroupTypeCols::GROUPTYPE_LINKNO);
    Field &freeFlow = settings.fieldByName(GroupTypeCols::ISFREEFLOW);
    // Every row of a shared type gets the same value: with chkIPRI ticked, rows 5, 6, 8 and 9 all
    // end up as "Y". Rows that already hold the wanted value are not edited.
    for (settings.first(); !settings.eof(); settings.next()) {
        QCheckBox *check = freeFlowBox(kind.asLargeInt());
        if (!check)
            continue;
        const QString wanted = check->isChecked() ? QStringLiteral("Y") : QStringLiteral("N");
        if (freeFlow.asString() == wanted)
            continue;
        settings.edit();
        freeFlow.setAsString(wanted);
        settings.post();
    }
    m_sources.groupTypeSettings->ApplyUpdates(windowTitle());
    m_sources.groupTypeSettings->LoadGroupTypeSettings();
}

// The entry dialog works on m_lines itself and runs modally. True means it was accepted, and the
// caller then marks the data as changed.
bool TfmGroupSettings::editGroup(bool isNew, const QStringList &inventoryGroupIds)
{
    TfmAddProfGroup entry(this);
    entry.LoadDataSet(m_lines, inventoryGroupIds, isNew);
    return entry.exec() == QDialog::Accepted;
}

void TfmGroupSettings::AddRecord()
{
    if (editGroup(true, {}))
        SetDataChanged(true);
}

void TfmGroupSettings::ModifyRecord()
{
    DataSet &lines = m_lines.Rows();
    if (lines.isEmpty())
        return;
    // The name is read before the dialog opens, since the dialog may change it. The inventory
    // lookup is optional; without it the list of ids is empty.
    const QString name = lines.fieldByName(GroupsCols::Groups).asString();
    const QStringList ids = m_sources.inventoryGroupIds ? m_sources.inventoryGroupIds(name) : QStringList();
    if (editGroup(false, ids))
        SetDataChanged(true);
}

void TfmGroupSettings::DeleteRecord()
{
    DataSet &lines = m_lines.Rows();
    if (lines.isEmpty())
        return;
    if (!MessagePresenter::instance().askYesNo(this, tr("Delete Group?")))
        return;
    // Removes the row from the display lines only; the groups dataset is not touched until
    // ApplyChanges() runs.
    lines.deleteRow();
    SetDataChanged(true);
}
