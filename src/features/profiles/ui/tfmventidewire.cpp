/*
 * Lists a vendor's Tide Wire links and edits them through a small modal dialog. The dialog never
 * touches the dataset: the list view fills it, runs it, and on OK copies the choice into the row
 * with writeLink between append or edit and post. Provider names come from one provider source,
 * read freshly for adding and cached for display and modifying. Dialog setup has an order:
 * providers are loaded first, then one is selected.
 */
#include "features/profiles/ui/tfmventidewire.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/profiles/client/tdmprofileclient.h"
#include "features/profiles/model/profilescolumns.h"
#include "features/profiles/ui/tfmbaseprofile.h"
#include "ui/cdslistview.h"
#include "ui/messagepresenter.h"
#include "util/lookupstring.h"

#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString ProviderColumn = QStringLiteral("TIDEWIRE_LINKNO");
const QString ProviderNameColumn = QStringLiteral("TidewireProviderName");
const QString VendorCodeColumn = ProfilesTables::VendorTidewireCols::VendorCode;

} // namespace

TfmVenTidewire::TfmVenTidewire(QWidget *parent)
    : TfmKSBase(parent, true)
{
    setObjectName(QStringLiteral("fmVenTidewire"));
    setWindowTitle(tr("Vendor-Tide Wire"));
    lbProvider = new QLabel(tr("Tide Wire Provider"), this);
    lbProvider->setObjectName(QStringLiteral("lbProvider"));
    cbProvider = new QComboBox(this);
    cbProvider->setObjectName(QStringLiteral("cbProvider"));
    lVendorCode = new QLabel(this);
    lVendorCode->setObjectName(QStringLiteral("lVendorCode"));
    eVendorCode = new QLineEdit(this);
    eVendorCode->setObjectName(QStringLiteral("eVendorCode"));
    eVendorCode->setMaxLength(128);
    bOK = new QPushButton(tr("OK"), this);
    bOK->setObjectName(QStringLiteral("bOK"));
    bOK->setDefault(true);
    bCancel = new QPushButton(tr("Cancel"), this);
    bCancel->setObjectName(QStringLiteral("bCancel"));

    auto *grid = new QGridLayout;
    grid->addWidget(lbProvider, 0, 0);
    grid->addWidget(cbProvider, 0, 1);
    grid->addWidget(lVendorCode, 1, 0);
    grid->addWidget(eVendorCode, 1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bOK);
    buttons->addWidget(bCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    resize(460, 120);

    // Sets the starting state before the combo box is connected; from then on a changed provider
    // updates the code field through the signal.
    SetControlsEnabled(true);
    EnableProvFields();
    connect(cbProvider, &QComboBox::currentIndexChanged, this, &TfmVenTidewire::EnableProvFields);
    // The mode is tested again on the click, so the dialog cannot end as accepted while it is
    // read-only, and DoModifyRecord then writes nothing.
    connect(bOK, &QPushButton::clicked, this, [this] {
        if (!ReadOnlyMode())
            accept();
    });
    connect(bCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Sorts a copy by name in the user's locale; equal names keep their incoming order. Each
// provider's number goes into the item data, where ProviderNo and SelectProvider look for it.
void TfmVenTidewire::SetProviders(const QList<SupplierConnectionProvider> &providers)
{
    QList<SupplierConnectionProvider> sorted = providers;
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto &a, const auto &b) {
        return QString::localeAwareCompare(a.name, b.name) < 0;
    });
    // Clearing and refilling moves the current index, which would run EnableProvFields on a
    // half-filled list. Callers follow up with SelectProvider, which runs it once at the end.
    const QSignalBlocker quiet(cbProvider);
    cbProvider->clear();
    for (const SupplierConnectionProvider &provider : sorted)
        cbProvider->addItem(provider.name, provider.number);
}

// Returns 0 when nothing is selected, which DoAddRecord takes as no choice.
qint64 TfmVenTidewire::ProviderNo() const
{
    return cbProvider->currentIndex() < 0 ? 0 : cbProvider->currentData().toLongLong();
}

// An unknown number selects the first row, and an empty list selects nothing. With providers 5 and
// 9 loaded, 9 finds its own row, while 0 ends on whichever name sorts first.
void TfmVenTidewire::SelectProvider(qint64 providerNo)
{
    const int at = cbProvider->findData(providerNo);
    cbProvider->setCurrentIndex(at >= 0 ? at : (cbProvider->count() > 0 ? 0 : -1));
    // Called directly because setCurrentIndex emits no signal when the index is unchanged, for
    // example when the first row was already current after SetProviders.
    EnableProvFields();
}

// The code can be entered only outside read-only mode and for a provider other than
// CodelessProvider. Text already in the field is kept when it is disabled.
void TfmVenTidewire::EnableProvFields()
{
    lVendorCode->setText(tr("Vendor Code"));
    const bool usable = !ReadOnlyMode() && ProviderNo() != CodelessProvider;
    lVendorCode->setEnabled(usable);
    eVendorCode->setEnabled(usable);
}

void TfmVenTidewire::SetControlsEnabled(bool enabled)
{
    TfmKSBase::SetControlsEnabled(enabled);
    bOK->setEnabled(enabled);
    eVendorCode->setReadOnly(!enabled);
}

// ---------------------------------------------------------------------------

TfrProfileVendorTidewire::TfrProfileVendorTidewire(QWidget *parent)
    : TfrProfileListView(parent)
{
    setObjectName(QStringLiteral("frProfileVendorTidewire"));
    TCDSListColumns &columns = listview->DefinedColumns();
    columns.Add(tr("Tide Wire Provider"), ProviderNameColumn).Width = 130;
    columns.Add(tr("Vendor Code"), QStringLiteral("VendorCode")).Width = 350;
}

TfrProfileVendorTidewire::~TfrProfileVendorTidewire() = default;

// Tries three sources in turn: the list set in m_providers, the session's list, then a client of
// its own, made on first need and kept. The caller gets a plain pointer and must not delete it.
// Without a profile form the client is created with a null connection.
SupplierConnectionProviderList *TfrProfileVendorTidewire::providers()
{
    if (m_providers)
        return m_providers;
    // The session's list, kept by the supplier-connection feature.
    if (SupplierConnectionProviderList *program = ProgramSupplierProviders::Instance())
        return program;
    if (!m_ownProviders) {
        const TfmBaseProfile *form = ProfileForm();
        m_ownProviders = CreateClientDM<TdmTidewireProvidersClient>(form ? form->Context().connection : nullptr);
    }
    return m_ownProviders.get();
}

// Loaded once, since GetFieldText needs it for single cells. The separate flag lets an empty
// result count as loaded, and because it is set after the call, a load that throws is tried again
// next time.
const QList<SupplierConnectionProvider> &TfrProfileVendorTidewire::allProviders()
{
    if (!m_allLoaded) {
        m_allProviders = providers()->GetTidewireProviders(false);
        m_allLoaded = true;
    }
    return m_allProviders;
}

// Starts from the base class's text and replaces it only for a column bound to ProviderColumn,
// turning the stored number into the provider's name. A null number, or one missing from the list,
// shows blank.
void TfrProfileVendorTidewire::GetFieldText(int columnIndex, QString &text)
{
    TfrProfileListView::GetFieldText(columnIndex, text);
    DataSet *dataSet = listview->Dataset();
    if (!dataSet || !dataSet->isActive() || columnIndex < 0 || columnIndex >= listview->QueryColFields().Count())
        return;
    if (listview->QueryColFields().Items(columnIndex).FieldName().compare(ProviderColumn, Qt::CaseInsensitive) != 0)
        return;
    text.clear();
    const Field &number = dataSet->fieldByName(ProviderColumn);
    if (number.isNull())
        return;
    for (const SupplierConnectionProvider &provider : allProviders())
        if (provider.number == number.asLargeInt())
            text = provider.name;
}

DataSet *TfrProfileVendorTidewire::GetDataSet()
{
    return ProfileData() ? &ProfileData()->dsTidewire() : nullptr;
}

// The dataset must already be in append or edit state; posting or cancelling is left to the
// caller.
void TfrProfileVendorTidewire::writeLink(DataSet &links, const TfmVenTidewire &dialog)
{
    links.fieldByName(ProviderColumn).setAsLargeInt(dialog.ProviderNo());
    links.fieldByName(ProviderNameColumn).setAsString(dialog.cbProvider->currentText());
    links.fieldByName(VendorCodeColumn).setAsString(dialog.eVendorCode->text());
}

// Returns true only once the new row is posted. No dataset, Cancel, no provider and a provider
// already linked all give false.
bool TfrProfileVendorTidewire::DoAddRecord()
{
    DataSet *links = GetDataSet();
    if (!links)
        return false;
    TfmVenTidewire dialog(this);
    QList<SupplierConnectionProvider> offered = providers()->GetTidewireProviders(true);
    // The codeless provider cannot be chosen for a new link, though allProviders() still carries
    // it for existing ones.
    offered.removeIf([](const SupplierConnectionProvider &p) { return p.number == TfmVenTidewire::CodelessProvider; });
    dialog.SetProviders(offered);
    // Passing 0 preselects the first provider by name, as long as none has that number. If nothing
    // is offered, ProviderNo stays 0 and even OK adds no row.
    dialog.SelectProvider(0);
    if (dialog.exec() != QDialog::Accepted || dialog.ProviderNo() == 0)
        return false;
    const qint64 chosen = dialog.ProviderNo();
    const Field &number = links->fieldByName(ProviderColumn);
    // Keeps one link per provider. If 7 is chosen and a row already holds 7, the user is pointed
    // to Modify and nothing is appended.
    for (int row = 0; links->isActive() && row < links->recordCount(); ++row) {
        if (links->valueAt(row, number).toLongLong() == chosen) {
            MessagePresenter::instance().showInformation(
                this, LookupString(QStringLiteral("TEXT_VENDOR_ALREADY_ASSIGNED"),
                                   QStringLiteral("Vendor has already been assigned to %1. Please use Modify."))
                          .arg(dialog.cbProvider->currentText()));
            return false;
        }
    }
    links->append();
    try {
        writeLink(*links, dialog);
        links->post();
    } catch (...) {
        // Drops the half-written row, so the dataset does not stay in insert state, and passes the
        // error on.
        links->cancel();
        throw;
    }
    return true;
}

bool TfrProfileVendorTidewire::DoModifyRecord()
{
    DataSet *links = GetDataSet();
    if (!links || !links->isActive() || links->isEmpty())
        return false;
    // The dialog runs its own event loop, during which the dataset's current row may change; the
    // bookmark brings the edit back to the row the dialog was filled from.
    const Bookmark row = links->bookmark();
    TfmVenTidewire dialog(this);
    // Set before SelectProvider, whose EnableProvFields call reads the mode to decide whether the
    // code field is usable.
    dialog.SetReadOnlyMode(ReadOnlyMode());
    dialog.SetProviders(allProviders());
    dialog.SelectProvider(links->fieldByName(ProviderColumn).asLargeInt());
    // The provider of a link stays; only the code changes.
    dialog.cbProvider->setEnabled(false);
    dialog.eVendorCode->setText(links->fieldByName(VendorCodeColumn).asString());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    links->gotoBookmark(row);
    links->edit();
    try {
        writeLink(*links, dialog);
        links->post();
    } catch (...) {
        // Undoes the edit when writing or posting fails; the error still reaches the caller.
        links->cancel();
        throw;
    }
    return true;
}

bool TfrProfileVendorTidewire::DoDeleteRecord()
{
    // Answering No returns false before the dataset is asked for.
    if (!MessagePresenter::instance().askYesNo(this, LookupString(QStringLiteral("TEXT_DELETE"), QStringLiteral("Delete?"))))
        return false;
    GetDataSet()->deleteRow();
    return true;
}
