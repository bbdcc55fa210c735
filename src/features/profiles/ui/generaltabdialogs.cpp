#include "features/profiles/ui/generaltabdialogs.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/profiles/client/tdmprofileclient.h"
#include "features/profiles/model/profilescolumns.h"
#include "features/profiles/ui/tfmaddress.h"
#include "features/profiles/ui/tfmbaseprofile.h"
#include "features/profiles/ui/tfmprofiledateentry.h"
#include "features/profiles/ui/tfmventidewire.h"
#include "features/profiles/ui/tfrmprofilelistview.h"
#include "features/profiles/ui/tfrprofgeninfodsp.h"
#include "features/settings/client/ksglobalsettings.h"
#include "platform/exception.h"
#include "ui/messagepresenter.h"
#include "ui/tfrlistview.h"

#include <QPushButton>

#include <optional>

namespace {

const QString AddressNoField = QStringLiteral("ADDRESSNO");

/// Raises the profile form's loading flag, so that what is reloaded marks nothing changed.
class FormLoading
{
public:
    explicit FormLoading(TfmBaseProfile *form) : m_form(form)
    {
        if (m_form)
            m_scope.emplace(*m_form);
    }

private:
    TfmBaseProfile *m_form;
    std::optional<TfmKSBase::LoadingScope> m_scope;
};

bool defaultMarketing(const TfmBaseProfile *form)
{
    const TKSGlobalSettings *settings = form ? form->Context().globalSettings : nullptr;
    return settings && settings->DefAddrMarkPerm() == 1;
}

} // namespace

GeneralTabDialogs::GeneralTabDialogs(TfrProfGenInfoDSP &tab)
    : QObject(&tab)
    , m_tab(tab)
{
    connect(tab.btnModAddr, &QPushButton::clicked, this, [this] { guarded([this] { ModifyAddress(); }); });
    connect(tab.btnAddresses, &QPushButton::clicked, this, [this] { guarded([this] { ListAddresses(); }); });
    connect(tab.btnSpDate1, &QPushButton::clicked, this, [this] { guarded([this] { EditSpecialDate(1); }); });
    connect(tab.btnSpDate2, &QPushButton::clicked, this, [this] { guarded([this] { EditSpecialDate(2); }); });
    connect(tab.btnSpecialDates, &QPushButton::clicked, this, [this] { guarded([this] { ListSpecialDates(); }); });
    connect(tab.bTidewireProv, &QPushButton::clicked, this, [this] { guarded([this] { ListTidewireProviders(); }); });
}

void GeneralTabDialogs::guarded(const std::function<void()> &action)
{
    try {
        action();
    } catch (const Exception &error) {
        MessagePresenter::instance().showError(&m_tab, error.message());
    }
}

void GeneralTabDialogs::keepAddressEdits()
{
    if (m_tab.RecordChanged())
        m_tab.UpdateAddress(m_tab.CurrentAddressNo());
}

bool GeneralTabDialogs::runList(TfrmProfileListView &dialog, TfrListView &frame, TSortByArray &sort,
                                const std::function<void()> &position)
{
    const bool readOnly = m_tab.ReadOnlyMode();
    dialog.SetReadOnlyMode(readOnly);
    frame.SetReadOnlyMode(readOnly);
    if (sort[0] != 0)
        frame.listview->SortBy = sort;
    frame.LoadFrameFromData();
    if (position)
        position();
    dialog.exec();
    sort = frame.listview->SortBy;
    return dialog.RecordChanged() || frame.RecordChanged();
}

void GeneralTabDialogs::ModifyAddress()
{
    TdmProfileClient *data = m_tab.ProfileData();
    if (!data)
        return;
    DataSet &addresses = data->dsAddress();
    const qint64 addressNo = m_tab.CurrentAddressNo();
    if (!addresses.isActive() || addresses.isEmpty() || addressNo < 0)
        return;
    keepAddressEdits();
    if (!addresses.locate(AddressNoField, {QVariant(addressNo)}))
        return;
    TfmAddress dialog(&m_tab);
    dialog.SetSources(m_tab.Sources());
    dialog.SetAddressInstances(&data->dsAddrInstance());
    dialog.SetDefaultMarketingPermission(defaultMarketing(m_tab.ProfileForm()));
    dialog.SetReadOnlyMode(m_tab.ReadOnlyMode());
    dialog.SetParentFieldName(QStringLiteral("PROFILE_LINKNO"));
    if (!dialog.LoadFromDataSet(&addresses, false))
        return;
    {
        const FormLoading loading(m_tab.ProfileForm());
        m_tab.LoadAddrList();
        m_tab.ShowAddressNo(addressNo, false);
    }
    m_tab.SetRecordChanged(true);
    m_tab.AddressIsWhatChanged();
}

void GeneralTabDialogs::ListAddresses()
{
    TdmProfileClient *data = m_tab.ProfileData();
    if (!data)
        return;
    keepAddressEdits();
    TfrmProfileListView dialog(&m_tab);
    dialog.setWindowTitle(tr("Profile Addresses"));
    auto *frame = dialog.LoadFrame<TfrProfileAddress>();
    frame->SetSources(m_tab.Sources());
    DataSet &addresses = data->dsAddress();
    const qint64 shown = m_tab.CurrentAddressNo();
    const bool changed = runList(dialog, *frame, m_addressSort, [&] {
        if (shown >= 0 && addresses.isActive() && addresses.locate(AddressNoField, {QVariant(shown)}))
            frame->listview->SelectRow(addresses.recNo() - 1);
    });
    {
        // The list shows again the address it showed, when that address is still there.
        const FormLoading loading(m_tab.ProfileForm());
        m_tab.LoadAddrList();
    }
    if (changed) {
        m_tab.SetRecordChanged(true);
        m_tab.AddressIsWhatChanged();
    }
}

void GeneralTabDialogs::EditSpecialDate(int slot)
{
    TdmProfileClient *data = m_tab.ProfileData();
    if (!data)
        return;
    m_tab.SaveSpecialDatesGroup();
    DataSet &dates = data->dsSpecialDates();
    TfmSpecialDateEntry dialog(&m_tab);
    dialog.SetTypes(m_tab.Sources().specialDateTypes);
    dialog.SetReadOnlyMode(m_tab.ReadOnlyMode());
    bool saved = false;
    if (dates.isActive() && dates.recordCount() >= slot) {
        dates.setRecNo(slot);
        saved = dialog.LoadFromDataSet(&dates, false);
    } else {
        saved = dialog.ShowNewRecord(
            &dates, data->GetMainQueryDataset().fieldByName(ProfilesTables::ProfileCols::ProfileNo).asLargeInt());
    }
    if (!saved)
        return;
    m_tab.LoadSpecialDates();
    m_tab.SetRecordChanged(true);
}

void GeneralTabDialogs::ListSpecialDates()
{
    if (!m_tab.ProfileData())
        return;
    m_tab.SaveSpecialDatesGroup();
    TfrmProfileListView dialog(&m_tab);
    dialog.setWindowTitle(tr("Special Dates"));
    auto *frame = dialog.LoadFrame<TfrProfileSpecialDates>();
    frame->SetTypes(m_tab.Sources().specialDateTypes);
    if (runList(dialog, *frame, m_specialDateSort))
        m_tab.SetRecordChanged(true);
    m_tab.LoadSpecialDates();
}

void GeneralTabDialogs::ListTidewireProviders()
{
    if (!m_tab.ProfileData())
        return;
    TfrmProfileListView dialog(&m_tab);
    dialog.setWindowTitle(tr("Tide Wire Providers"));
    auto *frame = dialog.LoadFrame<TfrProfileVendorTidewire>();
    if (runList(dialog, *frame, m_tidewireSort))
        m_tab.SetRecordChanged(true);
}
