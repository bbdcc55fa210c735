/*
 * Lets the user choose columns, a letter case and records, and starts a conversion of the matching
 * profiles. The window itself changes no data: btnDoProfModify1Click() turns the ticked boxes into
 * a column list and the chosen rows into a RecordChoice, and hands both with a conversion function
 * to the run panel. The panel reports back through RunningChanged, which locks the choices, and
 * RunEnded, which is passed on as the window's own signal. SetDBGrid() has to supply a grid with a
 * result set before the run button can start anything.
 */
#include "features/admin/ui/tfmglobalcaseconverter.h"

#include "data/dataset/dataset.h"
#include "features/profiles/model/profilescolumns.h"
#include "platform/exception.h"
#include "ui/messagepresenter.h"
#include "util/lookupstring.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace ProfileCols = ProfilesTables::ProfileCols;
namespace AddressCols = ProfilesTables::AddressCols;
namespace PassengerCols = ProfilesTables::PassengerCols;
namespace ProfilePassengerCols = ProfilesTables::ProfilePassengerCols;

namespace {

using Kind = ActiveManagerWindow::Kind;

} // namespace

TfmGlobalCaseConverter::TfmGlobalCaseConverter(Sources sources, QWidget *parent)
    : GlobalRunWindow(parent, true)
    , m_sources(std::move(sources))
{
    setObjectName(QStringLiteral("fmGlobalCaseConverter"));
    setWindowTitle(tr("Global Case Converter"));
    buildLayout();
    // The size is fixed to what the finished layout asks for, so this has to follow buildLayout().
    setFixedSize(sizeHint());
}

void TfmGlobalCaseConverter::buildLayout()
{
    auto *layout = new QVBoxLayout(this);
    auto *fields = new QGroupBox(tr("Fields to Convert"), this);
    fields->setObjectName(QStringLiteral("GroupBox1"));
    auto *fieldsLayout = new QVBoxLayout(fields);
    pcFields = new QTabWidget(fields);
    pcFields->setObjectName(QStringLiteral("pcFields"));
    fieldsLayout->addWidget(pcFields);
    // Each entry passes the address of a member pointer, which buildColumnTab() fills.
    // ChosenColumns() reads all of these members, so each box it asks about has to be built here.
    tabProfile = buildColumnTab({{&chProfCompanyName, "chProfCompanyName", tr("Company Name")},
                                 {&chProfFName, "chProfFName", tr("First Name")},
                                 {&chProfLName, "chProfLName", tr("Last Name")},
                                 {&chProfCTitle, "chProfCTitle", tr("Courtesy Title")},
                                 {&chProfAdditionalName, "chProfAdditionalName", tr("Additional Name")}},
                                "tabProfile");
    tabAddress = buildColumnTab({{&chAddrLine1, "chAddrLine1", tr("Address Line 1")},
                                 {&chAddrLine2, "chAddrLine2", tr("Address Line 2")},
                                 {&chAddrSuite, "chAddrSuite", tr("Apt/Suite")},
                                 {&chAddrCity, "chAddrCity", LookupString(QStringLiteral("TEXT_CITY"), QStringLiteral("City"))},
                                 {&chAddrCountry, "chAddrCountry", tr("Country")}},
                                "tabAddress");
    tabPassenger = buildColumnTab({{&chPassFName, "chPassFName", tr("First Name")},
                                   {&chPassMName, "chPassMName", tr("Middle Name")},
                                   {&chPassLName, "chPassLName", tr("Last Name")},
                                   {&chPassCTitle, "chPassCTitle", tr("Courtesy Title")},
                                   {&chPassRelation, "chPassRelation", tr("Relationship/Position")}},
                                  "tabPassenger");
    pcFields->addTab(tabProfile, tr("Profile"));
    pcFields->addTab(tabAddress, tr("Profile Address"));
    pcFields->addTab(tabPassenger, tr("Traveler/Contact"));
    layout->addWidget(fields);

    layout->addWidget(buildConversionTypes());
    layout->addWidget(buildRecordChoice());

    pnResults1 = new GlobalModifyRunPanel(tr("Global Convert Now"), m_sources.newProfileModule, m_sources.rights, this);
    layout->addWidget(pnResults1);

    // This creates btnCancel, so it has to come before the connection to that button below.
    AddRunButtons(*layout);

    connect(pnResults1->btnDoProfModify1, &QPushButton::clicked, this, &TfmGlobalCaseConverter::btnDoProfModify1Click);
    connect(pnResults1, &GlobalModifyRunPanel::RunningChanged, this, &TfmGlobalCaseConverter::setRunning);
    // Signal to signal: the panel's end of run is emitted again as the window's own.
    connect(pnResults1, &GlobalModifyRunPanel::RunEnded, this, &TfmGlobalCaseConverter::RunEnded);
    // Cancel goes straight to the panel, and the window stays locked until the panel reports the
    // end of the run.
    connect(btnCancel, &QPushButton::clicked, pnResults1, &GlobalModifyRunPanel::Cancel);
}

QWidget *TfmGlobalCaseConverter::buildColumnTab(const QList<ColumnBox> &boxes, const char *name)
{
    // The page has no parent yet; addTab() in buildLayout() gives it to the tab widget, which then
    // owns it.
    auto *tab = new QWidget;
    tab->setObjectName(QLatin1String(name));
    auto *layout = new QVBoxLayout(tab);
    for (const ColumnBox &column : boxes) {
        auto *box = new QCheckBox(column.caption, tab);
        box->setObjectName(QLatin1String(column.name));
        *column.box = box;
        layout->addWidget(box);
    }
    layout->addStretch();
    return tab;
}

// The three buttons share this group box as their parent, which makes Qt treat them as exclusive
// among themselves and independent of the record choice in the other group box.
QGroupBox *TfmGlobalCaseConverter::buildConversionTypes()
{
    rgConvertType = new QGroupBox(tr("Conversion Type"), this);
    rgConvertType->setObjectName(QStringLiteral("rgConvertType"));
    auto *layout = new QVBoxLayout(rgConvertType);
    rbWordCase = new QRadioButton(tr("Uppercase First Letter of Each Word"), rgConvertType);
    rbUpperCase = new QRadioButton(tr("Uppercase All Letters"), rgConvertType);
    rbLowerCase = new QRadioButton(tr("Lowercase All Letters"), rgConvertType);
    rbWordCase->setObjectName(QStringLiteral("rbWordCase"));
    rbUpperCase->setObjectName(QStringLiteral("rbUpperCase"));
    rbLowerCase->setObjectName(QStringLiteral("rbLowerCase"));
    // Word case is both the ticked default and the fallback of conversion().
    rbWordCase->setChecked(true);
    for (QRadioButton *type : {rbWordCase, rbUpperCase, rbLowerCase})
        layout->addWidget(type);
    return rgConvertType;
}

QGroupBox *TfmGlobalCaseConverter::buildRecordChoice()
{
    gbSelectCriteria = new QGroupBox(tr("Include Records"), this);
    gbSelectCriteria->setObjectName(QStringLiteral("gbSelectCriteria"));
    auto *layout = new QVBoxLayout(gbSelectCriteria);
    rbCurrentView = new QRadioButton(tr("Current View"), gbSelectCriteria);
    rbCurrentView->setObjectName(QStringLiteral("rbCurrentView"));
    rbCurrentView->setChecked(true);
    rbSelected = new QRadioButton(tr("Selected"), gbSelectCriteria);
    rbSelected->setObjectName(QStringLiteral("rbSelected"));
    layout->addWidget(rbCurrentView);
    layout->addWidget(rbSelected);
    layout->addStretch();
    return gbSelectCriteria;
}

// Fits the title and both record choices to the manager, so the activity manager gives "Global
// Case Convert from Activity Manager" and "Selected Results in Activity Manager". An unsupported
// kind matches no entry and raises the exception with the texts unchanged.
void TfmGlobalCaseConverter::SetManager(ActiveManagerWindow::Kind manager)
{
    const std::pair<Kind, const char *> names[] = {
        {Kind::Profile, "Profile Manager"}, {Kind::Activity, "Activity Manager"}, {Kind::ResCard, "Res Card Manager"}};
    for (const auto &[kind, name] : names) {
        if (kind != manager)
            continue;
        const QString caption = QLatin1String(name);
        setWindowTitle(tr("Global Case Convert from ") + caption);
        rbCurrentView->setText(tr("Current Results in ") + caption);
        rbSelected->setText(tr("Selected Results in ") + caption);
        // The new captions change the width needed, so the fixed size is worked out again.
        setFixedSize(sizeHint());
        return;
    }
    throw Exception(tr("Manager type not supported"));
}

// The grid is kept but not owned, and it has to stay alive as long as this window may read from
// it. Passing null is allowed: the run button then does nothing after its question.
void TfmGlobalCaseConverter::SetDBGrid(QTableView *grid)
{
    m_grid = grid;
    const DataSet *result = GlobalModifyRunPanel::ResultSetOf(grid);
    QItemSelectionModel *selection = grid ? grid->selectionModel() : nullptr;
    // An existing selection is left alone, and without an open result that holds rows there is
    // nothing to select.
    if (!selection || selection->hasSelection() || !result || !result->isActive() || result->isEmpty())
        return;
    // Without a current cell the index is invalid and its row is -1, which becomes row 0 here.
    const int row = std::max(0, grid->currentIndex().row());
    grid->selectRow(row);
}

// The order of the calls is the order of the lists. Ticking a traveler's first name, last name and
// courtesy title gives FirstName, LastName, Name, CourtesyTitle; Name is added once even when both
// name boxes are ticked.
CaseConversion::Columns TfmGlobalCaseConverter::ChosenColumns() const
{
    CaseConversion::Columns columns;
    const auto add = [](QList<ColumnName> &list, const QCheckBox *box, ColumnName column) {
        if (box->isChecked())
            list << column;
    };
    add(columns.profile, chProfCompanyName, ProfileCols::Name);
    add(columns.profile, chProfFName, ProfileCols::FirstName);
    add(columns.profile, chProfLName, ProfileCols::LastName);
    add(columns.profile, chProfCTitle, ProfileCols::CourtesyTitle);
    add(columns.profile, chProfAdditionalName, ProfileCols::AdditionalName);
    add(columns.address, chAddrLine1, AddressCols::Address1);
    add(columns.address, chAddrLine2, AddressCols::Address2);
    add(columns.address, chAddrSuite, AddressCols::AptSuite);
    add(columns.address, chAddrCity, AddressCols::City);
    add(columns.address, chAddrCountry, AddressCols::Country);
    add(columns.traveler, chPassFName, PassengerCols::FirstName);
    add(columns.traveler, chPassMName, PassengerCols::MiddleInit);
    add(columns.traveler, chPassLName, PassengerCols::LastName);
    // A traveler's NAME follows its first and last names.
    if (chPassFName->isChecked() || chPassLName->isChecked())
        columns.traveler << PassengerCols::Name;
    add(columns.traveler, chPassCTitle, PassengerCols::CourtesyTitle);
    // The relationship comes from ProfilePassengerCols, unlike the other traveler columns, but
    // travels in the same list.
    add(columns.traveler, chPassRelation, ProfilePassengerCols::Relationship);
    return columns;
}

// Anything but upper or lower case counts as word case, so a value is returned whatever the
// buttons show.
CaseConversion::Kind TfmGlobalCaseConverter::conversion() const
{
    if (rbUpperCase->isChecked())
        return CaseConversion::Kind::UpperCase;
    if (rbLowerCase->isChecked())
        return CaseConversion::Kind::LowerCase;
    return CaseConversion::Kind::WordCase;
}

void TfmGlobalCaseConverter::btnDoProfModify1Click()
{
    MessagePresenter &messages = MessagePresenter::instance();
    const CaseConversion::Columns columns = ChosenColumns();
    // With nothing ticked, the first tab is brought to the front and its first box gets the focus
    // before the message, so the user can start choosing there.
    if (columns.isEmpty()) {
        pcFields->setCurrentWidget(tabProfile);
        chProfCompanyName->setFocus();
        return messages.showInformation(this, tr("Please select the fields you want to convert."));
    }
    if (!messages.askYesNo(this, tr("Are you sure you want to Global Case Convert Now?")))
        return;
    // A result also proves that m_grid is not null, which the use of its selection model below
    // relies on.
    DataSet *result = GlobalModifyRunPanel::ResultSetOf(m_grid);
    if (!result)
        return;
    RecordChoice choice;
    // For the current view the choice keeps its default mode and lists no rows. For selected rows,
    // the row numbers of the grid's model are passed on; ResultSetOf() has made sure that this
    // model sits directly on the result set.
    if (rbSelected->isChecked()) {
        choice.mode = RecordChoice::Mode::Selected;
        for (const QModelIndex &index : m_grid->selectionModel()->selectedRows())
            choice.selectedRows << index.row();
    }
    // The counters go back to 0 before the run starts. With 3 rows selected the total shows 3; for
    // the current view it is the manager's row count.
    pnResults1->ClearResults(GlobalModifyRunPanel::RecordTotal(m_grid, rbSelected->isChecked()));
    const CaseConversion::Kind kind = conversion();
    // Columns and kind are captured by value, because the function runs on the worker thread after
    // this method has returned. It must not read the check boxes or any other widget from there.
    pnResults1->Start(*result, choice, [columns, kind](TdmProfileClient &profile, const RecordStep &) {
        return CaseConversion::ConvertProfile(profile, columns, kind);
    });
}

void TfmGlobalCaseConverter::setRunning(bool running)
{
    // The run button is missing from this list because the panel disables and enables it itself.
    ShowRunning(running, {pcFields, rgConvertType, gbSelectCriteria});
}
