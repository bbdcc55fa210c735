/*
 * Shows the rules of one chosen system in a grid and lets them be added, changed or deleted. A
 * single dataset in the window's own rules module holds the rows, and choosing a system only
 * changes the filter on it. Adding and modifying run a modal details dialog first and touch the
 * dataset only once that dialog is accepted. Posted changes then wait in the dataset until
 * SaveRules hands them to the module, called either from Validate or from the prompt in
 * FormCloseQuery.
 */
#include "features/pnrbuilder/ui/tfmpnrrules.h"

#include "data/dataset/dataset.h"
#include "features/pnrbuilder/client/crsfuncs.h"
#include "features/pnrbuilder/client/entrysettings.h"
#include "features/pnrbuilder/client/fieldcatalogues.h"
#include "features/pnrbuilder/client/tdmpnrrulesclient.h"
#include "features/pnrbuilder/ui/tfmpnrruledetails.h"
#include "features/reference/client/tdmpnrsettingsclient.h"
#include "platform/exception.h"
#include "ui/datagrid.h"
#include "ui/messagepresenter.h"
#include "util/lookupstring.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Builds a string literal for a filter expression. Inner apostrophes are doubled, so O'Neil
// becomes 'O''Neil' and the name cannot end the literal early.
QString quoted(const QString &text)
{
    QString escaped = text;
    escaped.replace(u'\'', QStringLiteral("''"));
    return u'\'' + escaped + u'\'';
}

} // namespace

TfmPNRRules::TfmPNRRules(const PnrMaintenanceSources &sources, QWidget *parent)
    : TfmKSBase(parent, true)
    , m_sources(sources)
{
    setObjectName(QStringLiteral("fmPNRRules"));
    setWindowTitle(tr("Merge to PNR Rules"));
    // The module must exist before buildForm runs, because the grid is created on its dataset.
    m_rules = CreateClientDM<TdmPNRRulesClient>(sources.connection);
    m_rules->PrepareQuery();
    m_rules->LoadPNRRules();
    buildForm();
    const QStringList systems = CRSFuncs::MaintenanceGdsNames(sources.edition);
    m_crs->addItems(systems);
    // indexOf gives -1 when the user's system is not in this edition's list; max turns that into
    // 0, the first entry.
    m_crs->setCurrentIndex(std::max(0, int(systems.indexOf(sources.userCrs))));
    // An empty system list signals no index change, so the filter is also set here directly.
    filterRules();
    if (sources.syncCopy) {
        m_add->setEnabled(false);
        m_delete->setEnabled(false);
        m_modify->setText(LookupString(QStringLiteral("TEXT_OPEN"), QStringLiteral("Open")));
    }
}

// Members are destroyed before the QWidget base deletes its children, so without the explicit
// delete m_rules would go while the grid still existed. Deleting a child also removes it from its
// parent, so the base does not delete it again.
TfmPNRRules::~TfmPNRRules()
{
    // The grid's model reads the module's dataset: the grid goes first.
    delete m_grid;
}

void TfmPNRRules::buildForm()
{
    m_crs = new QComboBox;
    m_crs->setObjectName(QStringLiteral("cbCRS"));
    m_grid = CreateDataGrid(Rules());
    m_grid->setObjectName(QStringLiteral("grdRules"));
    const auto button = [](const QString &caption, const char *name) {
        auto *made = new QPushButton(caption);
        made->setObjectName(QString::fromLatin1(name));
        return made;
    };
    m_add = button(tr("&Add"), "btnAdd");
    m_modify = button(tr("&Modify"), "btnModify");
    m_delete = button(tr("&Delete"), "btnDelete");
    m_ok = button(tr("OK"), "btnOK");

    auto *top = new QFormLayout;
    top->addRow(tr("GDS"), m_crs);
    auto *side = new QVBoxLayout;
    side->addWidget(m_add);
    side->addWidget(m_modify);
    side->addWidget(m_delete);
    side->addStretch();
    side->addWidget(m_ok);
    auto *middle = new QHBoxLayout;
    middle->addWidget(m_grid, 1);
    middle->addLayout(side);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(middle, 1);
    resize(640, 420);

    connect(m_crs, &QComboBox::currentIndexChanged, this, [this] { filterRules(); });
    connect(m_add, &QPushButton::clicked, this, &TfmPNRRules::btnAddClick);
    connect(m_modify, &QPushButton::clicked, this, &TfmPNRRules::btnModifyClick);
    connect(m_grid, &QTableView::doubleClicked, this, &TfmPNRRules::btnModifyClick);
    connect(m_delete, &QPushButton::clicked, this, &TfmPNRRules::btnDeleteClick);
    connect(m_ok, &QPushButton::clicked, this, &TfmPNRRules::OkClicked);
}

QString TfmPNRRules::StoredCrs() const
{
    return CRSFuncs::CRSToStoredName(m_crs->currentText());
}

DataSet &TfmPNRRules::Rules() const
{
    return m_rules->GetMainQueryDataset();
}

void TfmPNRRules::filterRules()
{
    DataSet &rows = Rules();
    if (!rows.isActive())
        return;
    rows.setFilterOptions(FilterOption::CaseInsensitive);
    rows.setFilter(QStringLiteral("CRS=") + quoted(StoredCrs()));
    rows.setFiltered(true);
}

// Builds a dialog for the chosen system without running it. The dialog gets a reference to
// m_rules, so it must not outlive this window; both callers keep it in a local. The settings stay
// empty when there is no settings module or its dataset is not open.
std::unique_ptr<TfmPNRRuleDetails> TfmPNRRules::makeDetails()
{
    FieldCatalogueContext catalogue;
    catalogue.gds = m_crs->currentText();
    catalogue.edition = m_sources.edition;
    catalogue.moreFieldCategories = m_sources.moreFieldCategories;
    catalogue.hasTeskarPseudoCities = m_sources.hasTeskarPseudoCities;
    std::optional<PNRSettings> settings;
    if (m_sources.pnrSettings && m_sources.pnrSettings->GetMainQueryDataset().isActive())
        settings = PNRSettings::ByCRS(m_sources.pnrSettings->GetMainQueryDataset(), catalogue.gds);
    return std::make_unique<TfmPNRRuleDetails>(*m_rules, catalogue, settings, m_sources.syncCopy, this);
}

// Calls the hook before exec, since exec blocks until the dialog is closed.
bool TfmPNRRules::runDetails(TfmPNRRuleDetails &details)
{
    if (m_detailsShown)
        m_detailsShown(details);
    return details.exec() == QDialog::Accepted;
}

void TfmPNRRules::btnAddClick()
{
    if (m_sources.syncCopy)
        return;
    std::unique_ptr<TfmPNRRuleDetails> details = makeDetails();
    details->SetIsNew(true);
    if (!runDetails(*details))
        return;
    DataSet &rows = Rules();
    // The row is inserted only after the dialog was accepted, so a cancelled dialog leaves no
    // half-filled row behind. WriteRow needs the insert state that this call sets up.
    m_rules->InsertPNRRule();
    details->WriteRow(rows, StoredCrs());
    rows.post();
}

// Has no test for a synchronised copy, unlike add and delete, because this is also the handler
// that opens a rule for reading.
void TfmPNRRules::btnModifyClick()
{
    DataSet &rows = Rules();
    if (!rows.isActive() || rows.isEmpty())
        return;
    std::unique_ptr<TfmPNRRuleDetails> details = makeDetails();
    details->ReadRow(rows);
    if (!runDetails(*details))
        return;
    rows.edit();
    details->WriteRow(rows, StoredCrs());
    rows.post();
}

void TfmPNRRules::btnDeleteClick()
{
    DataSet &rows = Rules();
    if (m_sources.syncCopy || !rows.isActive() || rows.isEmpty())
        return;
    // The row leaves the dataset here, but the database keeps it until SaveRules runs.
    if (MessagePresenter::instance().askYesNo(this, tr("Delete PNR Rule?")))
        rows.deleteRow();
}

void TfmPNRRules::SaveRules()
{
    DataSet &rows = Rules();
    if (rows.isActive() && rows.changeCount() > 0)
        m_rules->ApplyUpdates(windowTitle());
}

// An exception from SaveRules passes straight through, so true is returned only when the save went
// through or nothing was pending.
bool TfmPNRRules::Validate()
{
    SaveRules();
    return true;
}

// True lets the window close. Yes closes only if the save succeeds, No drops the pending changes
// first, and any other answer keeps the window open with its changes.
bool TfmPNRRules::FormCloseQuery()
{
    DataSet &rows = Rules();
    if (!rows.isActive() || rows.changeCount() == 0)
        return true;
    switch (MessagePresenter::instance().askYesNoCancel(
        this, LookupString(QStringLiteral("SAVECHANGESBEFORECLOSINGMSG"), QStringLiteral("Save changes before closing?")))) {
    case QMessageBox::Yes:
        try {
            SaveRules();
            return true;
        } catch (const Exception &error) {
            MessagePresenter::instance().showError(this, error.message());
            return false;
        }
    case QMessageBox::No:
        rows.cancelUpdates();
        return true;
    default:
        return false;
    }
}
