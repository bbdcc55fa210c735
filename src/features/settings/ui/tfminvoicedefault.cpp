/*
 * Runs the dialog in which the agency's invoice defaults are edited: a grid of travel types, a
 * grid of travel categories and a group of payment controls. Both grids show datasets that belong
 * to the travel type client, so an accepted change goes into those shared rows at once and is
 * stored later by ApplyChanges. The payment choices live only in their controls:
 * showPaymentDefaults fills them and paymentDefaults reads them back on saving. Changing a
 * category's default also rewrites the flags of the travel types, because those rows are the ones
 * that get stored. Rows must be loaded and grids set up before the columns are arranged.
 */
#include "features/settings/ui/tfminvoicedefault.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/settings/client/tdmtravelcatdefaultsclient.h"
#include "features/settings/client/tdmtraveltypeclient.h"
#include "features/settings/model/settingscolumns.h"
#include "features/settings/ui/tfmtraveltypedialogs.h"
#include "ui/datagrid.h"
#include "ui/datasettablemodel.h"
#include "util/lookuplist.h"
#include "util/lookupstring.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace TravelTypeCols = SettingsTables::TravelTypeCols;
namespace TravelCategoryCols = SettingsTables::TravelCategoryCols;

namespace {

// The payment check boxes, in the order they are shown.
const char *const PaymentChecks[] = {"ckCash", "ckCheck", "ckCC", "ckCCMerch", "ckDebit"};

// An empty or unknown code gives an empty text, so its grid cell stays blank.
QString submitToText(const QString &code)
{
    if (code == u"C")
        return QStringLiteral("VaviRezez");
    if (code == u"S")
        return QObject::tr("Supplier");
    return QString();
}

// Blanks around the stored name are cut before the comparison, so "Serv Fee  " still becomes
// "Service Fee". Names without a special wording come back trimmed but otherwise unchanged.
QString categoryText(const QString &stored)
{
    const QString name = stored.trimmed();
    if (name == u"Other")
        return QObject::tr("Miscellaneous");
    if (name == u"Serv Fee")
        return QObject::tr("Service Fee");
    return name;
}

// The order of the list is the order of the columns: each listed field gets its position as index,
// starting at 0. Every name in the list must be a field of the dataset.
void showOnly(DataSet &rows, std::initializer_list<std::pair<ColumnName, QString>> columns)
{
    // All fields are hidden first, otherwise key and flag columns that are not in the list would
    // keep showing in the grid.
    for (int i = 0; i < rows.fieldCount(); ++i)
        rows.field(i).setVisible(false);
    int index = 0;
    for (const auto &[column, title] : columns) {
        Field &field = rows.fieldByName(column);
        field.setVisible(true);
        field.setDisplayLabel(title);
        field.setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        field.setIndex(index++);
    }
}

// findData returns -1 for a number without an entry, so an unlisted value ends like a missing one:
// nothing is selected.
void selectData(QComboBox *combo, const std::optional<qint64> &value)
{
    combo->setCurrentIndex(value ? combo->findData(*value) : -1);
}

// No selection and the blank entry are different results: index -1 gives nullopt, while the blank
// first entry of the payment boxes gives its number 0.
std::optional<qint64> chosenData(const QComboBox *combo)
{
    if (combo->currentIndex() < 0)
        return std::nullopt;
    return combo->currentData().toLongLong();
}

} // namespace

// The order matters: the groups are built first because the later steps use their widgets, the
// rows are loaded before the grids are attached, and the models are fetched before the arrange
// methods refresh them.
TfmInvoiceDefault::TfmInvoiceDefault(const Sources &sources, QWidget *parent)
    : TfmBaseLookup(parent, sources.syncCopy)
    , m_sources(sources)
{
    setObjectName(QStringLiteral("fmInvoiceDefault"));
    setWindowTitle(tr("Default Field Values for Invoices"));
    // Travel types are only modified here.
    btnAdd()->setEnabled(false);
    btnDelete()->setEnabled(false);
    // The cast relies on the base class having installed a QVBoxLayout; positions 2 and 3 below
    // depend on what the base has already put into it.
    auto *layout = static_cast<QVBoxLayout *>(this->layout());
    // Below the travel types and their Modify button: the categories, then the payments.
    layout->insertWidget(2, buildCategoryGroup(), 1);
    layout->insertWidget(3, buildPaymentGroup());
    m_sources.travelTypes->PrepareQuery();
    m_sources.travelTypes->LoadTravelTypes();
    SetUpDataGrid(grdLookup(), travelTypeRows());
    SetUpDataGrid(m_categoryGrid, categoryRows());
    // The arrange methods call refresh on these pointers without a check, so both grids must have
    // a DataSetTableModel by now.
    m_typeModel = qobject_cast<DataSetTableModel *>(grdLookup()->model());
    m_categoryModel = qobject_cast<DataSetTableModel *>(m_categoryGrid->model());
    arrangeTravelTypeColumns();
    arrangeCategoryColumns();
    showPaymentDefaults();
    resize(720, 640);
}

// The rows are reached through the travel type client, which therefore has to outlive this window.
TfmInvoiceDefault::~TfmInvoiceDefault()
{
    // The rows are the cache's: they keep no text handler of this window.
    if (travelTypeRows().isActive())
        travelTypeRows().fieldByName(TravelTypeCols::DefaultSubmitTo).setOnGetText({});
    if (categoryRows().isActive())
        categoryRows().fieldByName(TravelCategoryCols::TRAVELCATEGORY).setOnGetText({});
}

DataSet &TfmInvoiceDefault::travelTypeRows() const
{
    return m_sources.travelTypes->MainCDS();
}

DataSet &TfmInvoiceDefault::categoryRows() const
{
    return m_sources.travelTypes->dmTravelCatDefaults().GetMainQueryDataset();
}

QGroupBox *TfmInvoiceDefault::buildCategoryGroup()
{
    auto *group = new QGroupBox(tr("Travel Category Defaults"));
    group->setObjectName(QStringLiteral("gbTravelCat"));
    m_categoryGrid = new QTableView;
    m_categoryGrid->setObjectName(QStringLiteral("gTravelCat"));
    // With in-place editing off, a double click is free to open the category dialog, the same as
    // the Modify button.
    m_categoryGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_categoryModify = new QPushButton(tr("Modify"));
    m_categoryModify->setObjectName(QStringLiteral("bTCModify"));
    connect(m_categoryModify, &QPushButton::clicked, this, [this] { ModifyCategory(); });
    connect(m_categoryGrid, &QAbstractItemView::doubleClicked, this, [this] { ModifyCategory(); });
    auto *layout = new QVBoxLayout(group);
    layout->addWidget(m_categoryGrid, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_categoryModify);
    buttons->addStretch();
    layout->addLayout(buttons);
    return group;
}

// Builds the controls empty of stored values; showPaymentDefaults selects those later. Control
// names matter here, since Check finds the boxes by them.
QGroupBox *TfmInvoiceDefault::buildPaymentGroup()
{
    m_payments = new QGroupBox(tr("Payment Defaults"));
    m_payments->setObjectName(QStringLiteral("gbPayment"));
    auto *grid = new QGridLayout(m_payments);
    m_formOfPayment = new QComboBox;
    m_formOfPayment->setObjectName(QStringLiteral("cbFOP"));
    // Each entry carries the number that is stored, and the numbers do not follow the display
    // order. A stored 3 selects "Credit Card" at index 1 and a stored 2 the check entry at index
    // 3, so the choice must go by data, not by index.
    for (const auto &[text, number] :
         {std::pair{QString(), 0}, {tr("Credit Card"), 3}, {tr("Cash"), 1},
          {LookupString(QStringLiteral("TEXTPAYMETHOD_CHECK"), QStringLiteral("Check")), 2}, {tr("CC Merchant"), 5}})
        m_formOfPayment->addItem(text, number);
    m_dueDate = new QComboBox;
    m_dueDate->setObjectName(QStringLiteral("cbDueDate"));
    m_dueDate->addItem(QString(), 0);
    m_dueDate->addItem(tr("Earliest Reservation Final Payment Due Date"), 1);
    grid->addWidget(new QLabel(tr("Form of Payment")), 0, 0);
    grid->addWidget(m_formOfPayment, 0, 1);
    grid->addWidget(new QLabel(tr("Trip Balance Due Date")), 1, 0);
    grid->addWidget(m_dueDate, 1, 1);
    const QString captions[] = {tr("Apply Cash Payments"), tr("Apply Check Payments"), tr("Apply Credit Card Payments"),
                                tr("Apply CC Merchant Payments"), tr("Apply Debit Card Payments")};
    // Captions and PaymentChecks are matched by position and must stay in step. The boxes fill two
    // columns from row 2 on: box 3 lands in row 3, column 1, and box 4 in row 4, column 0, which
    // leaves row 5 for the issue date.
    for (int i = 0; i < int(std::size(PaymentChecks)); ++i) {
        auto *check = new QCheckBox(captions[i]);
        check->setObjectName(QLatin1String(PaymentChecks[i]));
        grid->addWidget(check, 2 + i / 2, i % 2);
        connect(check, &QCheckBox::clicked, this, [this] { SetDataChanged(true); });
    }
    // The box is only hidden in other editions, not left out. It is still filled and read back, so
    // a stored debit flag survives a save there.
    Check(QStringLiteral("ckDebit"))->setVisible(m_sources.edition == TCountryCodeType::Ver_Canada);
    auto *issueDate = new QCheckBox(tr("Disable Editing Invoice Issue Date"));
    issueDate->setObjectName(QStringLiteral("cbEditIssueDate"));
    grid->addWidget(issueDate, 5, 0, 1, 2);
    m_branchLabel = new QLabel(tr("Save ALL Invoices to Branch"));
    m_branch = new QComboBox;
    m_branch->setObjectName(QStringLiteral("edBranchNo"));
    // The entry for all branches has the number -1, which chosenData returns as a real value,
    // distinct from having no choice.
    m_branch->addItem(tr("<All Branches>"), -1);
    if (m_sources.branches) {
        for (const LookupList::Item &branch : *m_sources.branches)
            m_branch->addItem(branch.text, branch.object);
    }
    grid->addWidget(m_branchLabel, 6, 0);
    grid->addWidget(m_branch, 6, 1);
    auto *autoUpdate = new QCheckBox(tr("Auto Update VQZ Car/Hotel Comm Track Bookings"));
    autoUpdate->setObjectName(QStringLiteral("ckAutoUpdateCTBook"));
    grid->addWidget(autoUpdate, 7, 0, 1, 2);
    for (QCheckBox *check : {issueDate, autoUpdate})
        connect(check, &QCheckBox::clicked, this, [this] { SetDataChanged(true); });
    // These are connected after the entries were added, because adding the first entry already
    // changes the index. The signal also fires when code selects an entry, hence the m_showing
    // test; the check boxes use clicked, which setChecked does not emit.
    for (QComboBox *combo : {m_formOfPayment, m_dueDate, m_branch}) {
        connect(combo, &QComboBox::currentIndexChanged, this, [this] {
            if (!m_showing)
                SetDataChanged(true);
        });
    }
    return m_payments;
}

// Returns null for a name that is not in the payment group, and the callers here use the result
// unchecked. A renamed box must be renamed in every lookup.
QCheckBox *TfmInvoiceDefault::Check(const QString &name) const
{
    return m_payments->findChild<QCheckBox *>(name);
}

// Runs after each load. With an inactive dataset it leaves the columns and the grid as they are.
void TfmInvoiceDefault::arrangeTravelTypeColumns()
{
    DataSet &rows = travelTypeRows();
    if (!rows.isActive())
        return;
    showOnly(rows, {{TravelTypeCols::TravelType, tr("Travel Type")},
                    {TravelTypeCols::DefaultSubmitTo, tr("Default Submit To")},
                    {TravelTypeCols::PrintInd, tr("Print Ind")}});
    rows.fieldByName(TravelTypeCols::TravelType).setDisplayWidth(30);
    // Only the displayed text changes: the field keeps its code, so ModifyRecord still reads "S"
    // where the grid shows "Supplier".
    rows.fieldByName(TravelTypeCols::DefaultSubmitTo)
        .setOnGetText([](const Field &sender, QString &text, bool) { text = submitToText(sender.asString()); });
    // The model has to take over the new columns and texts before the widths are fitted to them.
    m_typeModel->refresh();
    grdLookup()->resizeColumnsToContents();
}

void TfmInvoiceDefault::arrangeCategoryColumns()
{
    DataSet &rows = categoryRows();
    if (!rows.isActive())
        return;
    showOnly(rows, {{TravelCategoryCols::TRAVELCATEGORY, tr("Travel Category")},
                    {TravelTypeCols::TravelType, tr("Default Travel Type")}});
    rows.fieldByName(TravelCategoryCols::TRAVELCATEGORY).setDisplayWidth(16);
    rows.fieldByName(TravelTypeCols::TravelType).setDisplayWidth(25);
    rows.fieldByName(TravelCategoryCols::TRAVELCATEGORY)
        .setOnGetText([](const Field &sender, QString &text, bool) { text = categoryText(sender.asString()); });
    m_categoryModel->refresh();
    m_categoryGrid->resizeColumnsToContents();
}

// The flags are listed in the order of PaymentChecks and are assigned by position, so a new box
// needs its flag at the same place in both arrays.
void TfmInvoiceDefault::showPaymentDefaults()
{
    // While this is set, selecting stored values in the combo boxes does not mark the dialog as
    // changed.
    m_showing = true;
    const InvoicePaymentDefaults defaults = m_sources.settings->InvoicePaymentSettings();
    selectData(m_formOfPayment, defaults.formOfPayment);
    selectData(m_dueDate, defaults.tripBalanceDueDate);
    selectData(m_branch, defaults.saveAllToBranch);
    const bool flags[] = {defaults.applyCash, defaults.applyCheck, defaults.applyCreditCard, defaults.applyCCMerchant,
                          defaults.applyDebitCard};
    for (int i = 0; i < int(std::size(PaymentChecks)); ++i)
        Check(QLatin1String(PaymentChecks[i]))->setChecked(flags[i]);
    Check(QStringLiteral("cbEditIssueDate"))->setChecked(defaults.lockIssueDate);
    Check(QStringLiteral("ckAutoUpdateCTBook"))->setChecked(defaults.autoUpdateCTBook);
    m_showing = false;
}

// The counterpart of showPaymentDefaults: a setting added to one must be added to the other, or
// saving would write its default-constructed value over the stored one.
InvoicePaymentDefaults TfmInvoiceDefault::paymentDefaults() const
{
    InvoicePaymentDefaults defaults;
    defaults.formOfPayment = chosenData(m_formOfPayment);
    defaults.tripBalanceDueDate = chosenData(m_dueDate);
    defaults.saveAllToBranch = chosenData(m_branch);
    defaults.applyCash = Check(QStringLiteral("ckCash"))->isChecked();
    defaults.applyCheck = Check(QStringLiteral("ckCheck"))->isChecked();
    defaults.applyCreditCard = Check(QStringLiteral("ckCC"))->isChecked();
    defaults.applyCCMerchant = Check(QStringLiteral("ckCCMerch"))->isChecked();
    defaults.applyDebitCard = Check(QStringLiteral("ckDebit"))->isChecked();
    defaults.lockIssueDate = Check(QStringLiteral("cbEditIssueDate"))->isChecked();
    defaults.autoUpdateCTBook = Check(QStringLiteral("ckAutoUpdateCTBook"))->isChecked();
    return defaults;
}

void TfmInvoiceDefault::showEvent(QShowEvent *event)
{
    TfmBaseLookup::showEvent(event);
    if (!SyncCopy())
        return;
    // Each control is disabled by itself as well as through the group. Qt keeps an explicitly
    // disabled child disabled even if its parent is enabled again.
    for (QWidget *control : findChildren<QWidget *>()) {
        if (m_payments->isAncestorOf(control))
            control->setEnabled(false);
    }
    m_payments->setEnabled(false);
    m_categoryModify->setEnabled(false);
}

void TfmInvoiceDefault::LoadData()
{
    m_sources.travelTypes->PrepareQuery();
    m_sources.travelTypes->LoadTravelTypes();
    arrangeTravelTypeColumns();
    arrangeCategoryColumns();
    showPaymentDefaults();
}

// Payment choices need no undo here, as nothing of them leaves the controls before ApplyChanges.
void TfmInvoiceDefault::CancelChanges()
{
    travelTypeRows().cancelUpdates();
}

void TfmInvoiceDefault::ApplyChanges()
{
    // The category rows only show the travel types' defaults: storing the types stores them.
    m_sources.travelTypes->ApplyUpdates(windowTitle());
    // This comes second, so if storing the travel types throws, the payment settings are not
    // written.
    m_sources.settings->InvoicePaymentSettings_Save(paymentDefaults());
}

void TfmInvoiceDefault::ModifyRecord()
{
    DataSet &rows = travelTypeRows();
    if (!rows.isActive() || rows.isEmpty())
        return;
    TfmTravelTypeDet dialog(rows.fieldByName(TravelTypeCols::TravelType).asString(),
                            rows.fieldByName(TravelTypeCols::PrintInd).asString() == u"Y",
                            rows.fieldByName(TravelTypeCols::DefaultSubmitTo).asString(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The row enters edit mode only after the dialog was accepted, so cancelling leaves it
    // untouched.
    rows.edit();
    rows.fieldByName(TravelTypeCols::PrintInd)
        .setAsString(dialog.PrintInd() ? QStringLiteral("Y") : QStringLiteral("N"));
    Field &submitTo = rows.fieldByName(TravelTypeCols::DefaultSubmitTo);
    // No target is stored as a cleared field instead of an empty string.
    if (dialog.SubmitTo().isEmpty())
        submitTo.clear();
    else
        submitTo.setAsString(dialog.SubmitTo());
    rows.post();
    SetDataChanged(true);
}

void TfmInvoiceDefault::ModifyCategory()
{
    DataSet &rows = categoryRows();
    // The synchronised copy is tested here as well because a double click on the grid still
    // arrives when the Modify button is disabled.
    if (SyncCopy() || !rows.isActive() || rows.isEmpty())
        return;
    const qint64 categoryNo = rows.fieldByName(TravelCategoryCols::TRAVELCATEGORYNO).asLargeInt();
    const qint64 stored = rows.fieldByName(TravelTypeCols::TravelTypeNo).asLargeInt();
    LookupList types;
    m_sources.travelTypes->GetTravelTypePerCat(types, categoryNo);
    TfmTravelCatDefaults dialog(categoryText(rows.fieldByName(TravelCategoryCols::TRAVELCATEGORY).asString()), types,
                                stored, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const qint64 chosen = dialog.TravelTypeNo();
    // Any stored number below 1 counts as "no default", like a chosen 0. Stored -1 with chosen 0
    // therefore changes nothing, while stored 12 with chosen 0 goes on and clears the default.
    if (chosen == std::max<qint64>(stored, 0))
        return;
    rows.edit();
    // Flag, number and name are set or cleared together; the grid shows the name, so leaving it
    // out would display the old type.
    if (chosen > 0) {
        rows.fieldByName(TravelTypeCols::IsDefault).setAsString(QStringLiteral("Y"));
        rows.fieldByName(TravelTypeCols::TravelTypeNo).setAsLargeInt(chosen);
        rows.fieldByName(TravelTypeCols::TravelType).setAsString(dialog.TravelType());
    } else {
        rows.fieldByName(TravelTypeCols::IsDefault).setAsString(QStringLiteral("N"));
        rows.fieldByName(TravelTypeCols::TravelTypeNo).clear();
        rows.fieldByName(TravelTypeCols::TravelType).clear();
    }
    rows.post();
    // The edit above touches the category row alone. This call carries it into the travel types
    // and is what marks the dialog as changed.
    alignCategoryTypes(categoryNo, chosen);
}

// Leaves at most the chosen type of the category flagged as default. If types 11 (Y), 12 (N) and
// 15 (N) belong to the category and 12 is chosen, 11 becomes N, 12 becomes Y and 15 is not
// touched. With 0 no type number matches, so the flags all become N.
void TfmInvoiceDefault::alignCategoryTypes(qint64 categoryNo, qint64 defaultTypeNo)
{
    DataSet &rows = travelTypeRows();
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // The scan moves the cursor of the dataset the upper grid shows; the position is restored
    // after the loop so the user's current row does not jump.
    const int current = rows.recNo();
    for (rows.first(); !rows.eof(); rows.next()) {
        if (rows.fieldByName(TravelTypeCols::TravelCategory_LinkNo).asLargeInt() != categoryNo)
            continue;
        const QString flag =
            rows.fieldByName(TravelTypeCols::TravelTypeNo).asLargeInt() == defaultTypeNo ? QStringLiteral("Y")
                                                                                          : QStringLiteral("N");
        // Rows that already have the right flag are not posted, so the dialog is marked as changed
        // only when a flag really differs.
        if (rows.fieldByName(TravelTypeCols::IsDefault).asString() == flag)
            continue;
        rows.edit();
        rows.fieldByName(TravelTypeCols::IsDefault).setAsString(flag);
        rows.post();
        SetDataChanged(true);
    }
    rows.setRecNo(current);
    QGuiApplication::restoreOverrideCursor();
}
