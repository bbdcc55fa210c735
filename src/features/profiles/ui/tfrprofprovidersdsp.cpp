/*
 * Lists the service providers linked to a profile and lets the user add, replace, remove or open
 * one. Adding and replacing both go through pickProvider, which shows a TfrProviders list in a
 * modal dialog and copies the chosen row into the profile's dataset. The picker and the dialog
 * meet at the OK button: selecting a row enables it, and the picker's modify action clicks it.
 */
#include "features/profiles/ui/tfrprofprovidersdsp.h"

#include "features/profiles/client/profileopener.h"

#include "client/tdmappserverclient.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/dataset/params.h"
#include "features/profiles/client/tdmprofileclient.h"
#include "features/profiles/client/tdmselectprofileclient.h"
#include "features/profiles/model/profilescolumns.h"
#include "features/profiles/ui/tfmbaseprofile.h"
#include "features/profiles/ui/tfrbaseprofiledsp.h"
#include "features/profiles/ui/tfrprofgroupsdsp.h"
#include "ui/cdslistview.h"
#include "ui/messagepresenter.h"
#include "ui/tfrmlistview.h"
#include "util/ksenvironment.h"
#include "util/lookupstring.h"

#include <QAction>
#include <QBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

namespace {

ProviderProfileOpener &providerOpener()
{
    // One opener shared by all tabs; it stays empty until SetProfileOpener is called.
    static ProviderProfileOpener opener;
    return opener;
}

// A registered opener, else the profile window once a user is logged in.
bool canOpenProvider()
{
    return bool(providerOpener()) || ProfileOpener::IsAvailable();
}

void openProvider(qint64 profileNo)
{
    // A registered opener takes precedence over ProfileOpener, in the same order as
    // canOpenProvider tests them.
    if (providerOpener())
        providerOpener()(profileNo);
    else
        ProfileOpener::OpenProfile(profileNo);
}

} // namespace

TfrProviders::TfrProviders(QWidget *parent)
    : TfrProfileListView(parent)
{
    setObjectName(QStringLiteral("frProviders"));
    TCDSListColumns &columns = listview->DefinedColumns();
    columns.Add(QStringLiteral("Profile No"), QStringLiteral("PROFILENO")).Width = 64;
    columns.Add(QStringLiteral("Name"), QStringLiteral("NAME")).Width = 484;
    columns.Add(QStringLiteral("First Name"), QStringLiteral("FIRSTNAME")).Width = 184;
    columns.Add(QStringLiteral("Last Name"), QStringLiteral("LASTNAME")).Width = 304;
    columns.Add(QStringLiteral("Vendor ID"), QStringLiteral("VENDORID")).Width = 64;
    columns.Add(QStringLiteral("Interface ID"), QStringLiteral("INTERFACEID")).Width = 64;
}

// Defaulted here because the header only forward-declares TdmSelectProfileClient, and unique_ptr
// needs the complete type to delete it.
TfrProviders::~TfrProviders() = default;

DataSet *TfrProviders::GetDataSet()
{
    // The query runs on the first call only. Later calls return the same dataset with its current
    // row, which is how pickProvider can read the choice after the dialog has closed.
    if (!m_dm) {
        TfmBaseProfile *form = ProfileFormOf(this);
        TDMAppServerClient *connection = form ? form->Context().connection : nullptr;
        m_dm = CreateClientDM<TdmSelectProfileClient>(connection);
        m_dm->PrepareQuery();
        // Both parameters have to be set before RunQuery, which uses them.
        m_dm->ParamByName(QStringLiteral("ProfileTypeVen")).setAsLargeInt(1);
        m_dm->ParamByName(QStringLiteral("IncServProv")).setAsLargeInt(1);
        m_dm->RunQuery();
        // The rows are ordered by NAMEUPPER, and the cursor then starts at the first row of that
        // order.
        m_dm->MainQuery().setIndexFieldNames(QStringLiteral("NAMEUPPER"));
        m_dm->MainQuery().first();
    }
    return &m_dm->MainQuery();
}

void TfrProviders::ItemSelected(int row, bool selected)
{
    TfrProfileListView::ItemSelected(row, selected);
    // The cast gives null when the list is not hosted in a TfrmListView. OK needs an editable list
    // and a real row: with row -1 it stays disabled even if selected is true.
    if (auto *dialog = qobject_cast<TfrmListView *>(OwnerForm()))
        dialog->btnOk->setEnabled(!ReadOnlyMode() && selected && row >= 0);
}

bool TfrProviders::DoModifyRecord()
{
    // A double click or Enter on a vendor picks it.
    if (auto *dialog = qobject_cast<TfrmListView *>(OwnerForm()); dialog && !ReadOnlyMode())
        dialog->btnOk->click();
    // False because picking a vendor modifies no record of this list.
    return false;
}

TfrProfProvidersDSP::TfrProfProvidersDSP(QWidget *parent)
    : TfrProfileListView(parent)
{
    setObjectName(QStringLiteral("frProfProvidersDSP"));
    btnProvProfile = new QToolButton;
    btnProvProfile->setObjectName(QStringLiteral("btnProvProfile"));
    btnProvProfile->setText(QStringLiteral("Go to Provider Profile"));
    // The record buttons come first because the panel built next takes them over.
    MakeRecordButtons();
    auto *panel = MakeListTabPanel(this, QStringLiteral("Service Providers"), {btnDelete, btnModify, btnAdd});
    btnProvProfile->setParent(panel);
    // The cast is unchecked and relies on MakeListTabPanel giving the panel a QBoxLayout. Index 1
    // places the button directly after the layout's first item.
    static_cast<QBoxLayout *>(panel->layout())->insertWidget(1, btnProvProfile);
    pmListView->addSeparator();
    miGotoProviderProfile = pmListView->addAction(QStringLiteral("Go to Provider Profile"));
    miGotoProviderProfile->setObjectName(QStringLiteral("miGotoProviderProfile"));

    TCDSListColumns &columns = listview->DefinedColumns();
    // The provider link's own column and the provider profile's columns the rows carry.
    namespace ProfileCols = ProfilesTables::ProfileCols;
    columns.Add(QStringLiteral("Profile No"), ProfilesTables::ProfProvLinkCols::Provider_LinkNo).Width = 64;
    columns.Add(QStringLiteral("Name"), ProfileCols::Name).Width = 484;
    columns.Add(QStringLiteral("Interface ID"), ProfileCols::InterfaceID).Width = 110;
    columns.Add(QStringLiteral("First Name"), ProfileCols::FirstName).Width = 184;
    columns.Add(QStringLiteral("Last Name"), ProfileCols::LastName).Width = 304;
    columns.Add(QStringLiteral("Vendor ID"), ProfileCols::VendorId).Width = 110;

    connect(btnProvProfile, &QToolButton::clicked, this, &TfrProfProvidersDSP::btnProvProfileClick);
    connect(miGotoProviderProfile, &QAction::triggered, this, &TfrProfProvidersDSP::btnProvProfileClick);
}

void TfrProfProvidersDSP::SetProfileOpener(ProviderProfileOpener opener)
{
    // A later call replaces the earlier opener, and passing an empty one goes back to
    // ProfileOpener.
    providerOpener() = std::move(opener);
}

DataSet *TfrProfProvidersDSP::GetDataSet()
{
    return ProfileData() ? &ProfileData()->dsProviders() : nullptr;
}

void TfrProfProvidersDSP::GetColumnsRegKey(QString &key)
{
    TfmBaseProfile *form = ProfileForm();
    key = form && form->Context().environment ? form->Context().environment->GetPROFPROVIDERGRIDREGKEY() : QString();
}

void TfrProfProvidersDSP::SetModifyEnabled(bool value)
{
    TfrProfileListView::SetModifyEnabled(value);
    // The menu item and the button share one condition. It is evaluated only on this call, so an
    // opener registered afterwards shows its effect at the next call.
    const bool canGo = value && canOpenProvider();
    miGotoProviderProfile->setEnabled(canGo);
    btnProvProfile->setEnabled(canGo);
}

bool TfrProfProvidersDSP::pickProvider(bool replace)
{
    // The profile form is the parent if there is one, otherwise the tab itself; the cast gives
    // both branches the same pointer type.
    TfrmListView dialog(ProfileForm() ? static_cast<QWidget *>(ProfileForm()) : this);
    dialog.setWindowTitle(QStringLiteral("Service Providers"));
    dialog.SetOKCancelMode(true);
    dialog.SetAddModifyDeleteVisible(false);
    auto *picker = dialog.LoadFrame<TfrProviders>();
    dialog.SetReadOnlyMode(ReadOnlyMode());
    // The picker needs the mode itself as well, since its ItemSelected and DoModifyRecord test
    // their own ReadOnlyMode before touching OK.
    picker->SetReadOnlyMode(ReadOnlyMode());
    // OK starts disabled and waits for the picker's ItemSelected to enable it.
    dialog.btnOk->setEnabled(false);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The picker's dataset lives as long as the dialog on the stack, so this reference is valid
    // until the function returns.
    DataSet &picked = *picker->GetDataSet();
    DataSet &providers = *GetDataSet();
    // The new row goes in before the old one goes, so a failure loses no provider.
    const auto old = replace ? providers.bookmark() : decltype(providers.bookmark()){};
    // Appending moves the current row, so the bookmark of the row to be replaced has to be taken
    // before this.
    providers.append();
    try {
        providers.fieldByName(ProfilesTables::ProfProvLinkCols::Provider_LinkNo)
            .setAsLargeInt(picked.fieldByName(ProfilesTables::ProfileCols::ProfileNo).asLargeInt());
        // These fields are copied along with the link number because the tab's columns read them
        // from the provider rows.
        for (const char *name : {"NAME", "FIRSTNAME", "LASTNAME", "VENDORID", "INTERFACEID"})
            providers.fieldByName(QLatin1String(name)).setAsString(picked.fieldByName(QLatin1String(name)).asString());
        providers.post();
    } catch (...) {
        // Drops the half-filled row before the error goes on to the caller; the replaced row has
        // not been touched yet.
        providers.cancel();
        throw;
    }
    // Replacing A with B: B is already posted and current, so it is bookmarked, the cursor goes
    // back to A, A is deleted, and the cursor returns to B.
    if (replace) {
        const auto added = providers.bookmark();
        providers.gotoBookmark(old);
        providers.deleteRow();
        providers.gotoBookmark(added);
    }
    return true;
}

bool TfrProfProvidersDSP::DoAddRecord()
{
    return pickProvider(false);
}

bool TfrProfProvidersDSP::DoModifyRecord()
{
    return pickProvider(true);
}

bool TfrProfProvidersDSP::DoDeleteRecord()
{
    // Answering no leaves the link in place and reports that nothing was deleted.
    if (!MessagePresenter::instance().askYesNo(
            this, LookupString(QStringLiteral("TEXT_REMOVE_PROVIDER"), QStringLiteral("Remove provider from this vendor?"))))
        return false;
    GetDataSet()->deleteRow();
    return true;
}

void TfrProfProvidersDSP::btnProvProfileClick()
{
    // The conditions are checked again on the click itself, independent of the enabled state set
    // earlier.
    if (!HasSelectedRecord() || !canOpenProvider())
        return;
    // The number is read from the dataset's current row, so the list selection has to be synced to
    // it first.
    SyncSelectionToRecord();
    openProvider(GetDataSet()->fieldByName(ProfilesTables::ProfProvLinkCols::Provider_LinkNo).asLargeInt());
}
