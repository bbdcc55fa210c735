// The General tab's supplier connection (options and update windows) and its group-inventory link.
#include "features/rescards/ui/resvtngeneralsupplier.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/rescards/client/tdmrescardclient.h"
#include "features/rescards/client/inventorypullservices.h"
#include "features/rescards/model/rescardscolumns.h"
#include "features/rescards/ui/tfmreservation.h"
#include "features/rescards/ui/tfrresvtngeneral.h"
#include "platform/registry.h"
#include "ui/messagepresenter.h"
#include "ui/tvlprofileedit.h"
#include "ui/veloredits.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpacerItem>

namespace RescardProviderCols = RescardsTables::RescardProviderCols;
namespace RescardReservationCols = RescardsTables::RescardReservationCols;

namespace {

// A null column reads as 0, so the tests on link numbers in this code treat an unset link and a
// zero one alike.
qint64 numberOf(DataSet &ds, QStringView column)
{
    const Field &field = ds.fieldByName(column);
    return field.isNull() ? 0 : field.asLargeInt();
}

QString runtimeMissingText()
{
    return QObject::tr("The Chrome/CEFpackage components required for Tide Wire were not detected. Please save your "
                       "work and close then reopen Kestrovane to be prompted to install these necessary files.");
}

// False both when there is no launcher and when its runtime has not started. After a true result
// the launcher may be used without a null check.
bool runtimeStarted()
{
    SupplierConnectionLauncher *launcher = SupplierConnectionLauncher::Instance();
    return launcher && launcher->RuntimeStarted();
}

} // namespace

// Each shipped name has its own registry value, UpdateProvider1 to UpdateProvider5, which replaces
// the name at that position only: with just UpdateProvider2 stored, the second name comes from the
// registry and the other four stay as shipped.
QStringList ResvtnGeneralSupplier::TidewireUpdateProviders()
{
    // The machine's store may name other providers; these are the ones shipped.
    static const QStringList shipped{QStringLiteral("TripCover.net"), QStringLiteral("Parkland Vacations"),
                                     QStringLiteral("Parkland Vacation Club"), QStringLiteral("Parkland Resorts"),
                                     QStringLiteral("Amadeus Cruise")};
    QStringList names;
    const QString key = QStringLiteral("SOFTWARE\\VELOR\\KSPLUS\\Tidewire");
    for (int i = 1; i <= shipped.size(); ++i) {
        const QString name = QStringLiteral("UpdateProvider%1").arg(i);
        std::optional<QString> stored;
        try {
            stored = Registry::readString(HKEY_LOCAL_MACHINE, key, name);
        } catch (const Exception &) {
            // An unreadable store leaves the shipped name.
        }
        names << (stored ? *stored : shipped.at(i - 1));
    }
    return names;
}

void ResvtnGeneralSupplier::btnTidewireClick()
{
    if (!runtimeStarted())
        MessagePresenter::instance().showInformation(&m_frame, runtimeMissingText());
    else if (m_frame.vlVendor->Value() > 0)
        DoTidewire(false);
    else
        MessagePresenter::instance().showInformation(&m_frame, TfrResvtnGeneral::tr("Vendor cannot be blank."));
}

// Repeats the runtime test of btnTidewireClick because it can be called directly, and the private
// steps below use the launcher unchecked. An existing reservation takes the update path, where a
// TidewireProvNo below 1 ends in a message.
void ResvtnGeneralSupplier::DoTidewire(bool OverrideInvMsg)
{
    if (!runtimeStarted()) {
        MessagePresenter::instance().showInformation(&m_frame, runtimeMissingText());
        return;
    }
    TfmReservation *window = m_frame.ResForm();
    const bool isNew = window && window->IsNewRecord();
    // Without this question, a reservation linked to inventory but not to a provider would go on
    // to the update path, which turns it away. Yes opens the options window and No does nothing;
    // both end the call.
    if (!OverrideInvMsg && !isNew && m_frame.lInvLink->isVisibleTo(&m_frame) && m_frame.TidewireProvNo < 1) {
        if (MessagePresenter::instance().askYesNo(
                &m_frame,
                TfrResvtnGeneral::tr(
                    "This reservation is linked to inventory.  Do you want to continue with Tide Wire?")))
            ShowTidewireOptions();
        return;
    }
    if (OverrideInvMsg || isNew)
        ShowTidewireOptions();
    else
        RetrieveTidewireChanges();
}

// Relies on TWForVendor having been filled by LoadVendorProviders for the current vendor.
void ResvtnGeneralSupplier::ShowTidewireOptions()
{
    if (m_frame.TWForVendor.count() == 0) {
        // The vendor's links to providers are kept on its profile.
        MessagePresenter::instance().showInformation(
            &m_frame, TfrResvtnGeneral::tr("Vendor is not assigned to any Tide Wire Provider. Assign it one with "
                                           "Tide Wire Providers on the General tab of the vendor's profile."));
        return;
    }
    std::optional<ReservationBookingTarget> target;
    SupplierConnectionHandOver data = handOverTo(target);
    SupplierConnectionLauncher::Instance()->ShowOptions(m_frame.ResForm(), m_frame.TWForVendor,
                                                        m_frame.vlVendor->text(), data);
}

// Three conditions are tested in turn: a provider number of at least 1, a confirmation number, and
// a provider that takes updates. The first that fails shows its own message and ends the attempt.
void ResvtnGeneralSupplier::RetrieveTidewireChanges()
{
    if (m_frame.TidewireProvNo < 1) {
        MessagePresenter::instance().showInformation(
            &m_frame, TfrResvtnGeneral::tr("Reservation was not made through Tide Wire."));
        return;
    }
    if (m_frame.edConfirmationNo->text().isEmpty()) {
        MessagePresenter::instance().showInformation(
            &m_frame, TfrResvtnGeneral::tr("Confirmation no. required to retrieve reservation changes."));
        return;
    }
    const SupplierConnectionLauncher::ProviderSetting provider =
        SupplierConnectionLauncher::Instance()->GetTidewireProviderSetting(m_frame.TidewireProvNo);
    // A generic provider passes whatever its name; another has to match an entry of the list
    // exactly, letter case included.
    if (provider.Found && (provider.Generic || TidewireUpdateProviders().contains(provider.Name)))
        ShowTidewireUpdate(provider.Name);
    else
        MessagePresenter::instance().showInformation(
            &m_frame, TfrResvtnGeneral::tr("Tide Wire Updates for this reservation is not yet available."));
}

void ResvtnGeneralSupplier::ShowTidewireUpdate(const QString &ProviderName)
{
    std::optional<ReservationBookingTarget> target;
    SupplierConnectionHandOver data = handOverTo(target);
    SupplierConnectionLauncher::Instance()->ShowUpdate(m_frame.ResForm(), m_frame.vlVendor->text(), ProviderName,
                                                       m_frame.TidewireProvNo, data);
}

// The agency currency field comes first, then the reservation currency box, then the edition's
// currency. A visible field wins even when its text is empty. Without a reservation window the
// edition counts as unknown and the code is empty.
QString ResvtnGeneralSupplier::GetBookingCurrencyCode() const
{
    // isVisibleTo tells whether the field would show if the tab did, so the choice stays the same
    // while the tab itself is hidden.
    if (m_frame.edAgencyCurr->isVisibleTo(&m_frame))
        return m_frame.edAgencyCurr->text();
    if (m_frame.cbResCurr->isVisibleTo(&m_frame))
        return m_frame.cbResCurr->currentText();
    switch (m_frame.ResForm() ? m_frame.ResForm()->Edition() : TCountryCodeType::Ver_unknown) {
    case TCountryCodeType::Ver_US: return QStringLiteral("USD");
    case TCountryCodeType::Ver_Australia: return QStringLiteral("AUD");
    case TCountryCodeType::Ver_Canada: return QStringLiteral("CAD");
    case TCountryCodeType::Ver_UK: return QStringLiteral("GBP");
    case TCountryCodeType::Ver_VIVARU: return QStringLiteral("SGD");
    case TCountryCodeType::Ver_AMEA: return QStringLiteral("AED");
    case TCountryCodeType::Ver_LAD: return QStringLiteral("UYU");
    default: return {};
    }
}

// The hand-over keeps a bare pointer into the caller's optional, so the caller has to declare that
// optional outside this call and keep it alive while the hand-over is in use. Without a
// reservation window, Target is not set.
SupplierConnectionHandOver ResvtnGeneralSupplier::handOverTo(std::optional<ReservationBookingTarget> &target) const
{
    SupplierConnectionHandOver data = FillTidewireWindow();
    if (TfmReservation *window = m_frame.ResForm())
        data.Target = &target.emplace(*window);
    return data;
}

// Reads confirmation number, promo, group and rate code from the controls, so text typed but not
// yet saved is handed over too. Without a window or a module, the fields drawn from it keep their
// defaults.
SupplierConnectionHandOver ResvtnGeneralSupplier::FillTidewireWindow() const
{
    SupplierConnectionHandOver data;
    TfmReservation *window = m_frame.ResForm();
    TdmRescardClient *module = m_frame.ResData();
    data.FVendorNo = m_frame.vlVendor->Value();
    if (window) {
        data.FProfileNo = window->ProfileNo;
        data.ProfileType = window->ProfileType;
        data.ShipToAddr = window->ShipToAddr;
        data.BillToAddr = window->BillToAddr;
        data.RescardNo = window->RescardNo();
        data.Group = window->ResGroup;
        data.Region = window->ResRegion;
        data.ResStartDate = window->ResStartDate;
        data.ResEndDate = window->ResEndDate;
    }
    if (module) {
        // This points at the module's own data set, not a copy, so the module has to outlive the
        // hand-over.
        data.qRescardPassenger = &module->cdsResPass();
        data.BranchNo = numberOf(module->GetMainQueryDataset(), RescardsTables::RescardCols::BRANCH_LINKNO);
        data.ResData = module;
    }
    for (int i = 0; i < m_frame.gPassengers->count(); ++i)
        data.ResvtnPassList << m_frame.gPassengers->item(i)->text();
    data.ConfirmationNo = m_frame.edConfirmationNo->text();
    data.PromoID = m_frame.edPromoID->text();
    data.FGroupID = m_frame.edGroupID->text();
    data.FRateCode = m_frame.edRateCode->text();
    data.FCurrCode = GetBookingCurrencyCode();
    // The label's visibility stands for the link itself, so SetInventoryLinkCount has to have run
    // for this reservation first.
    data.FResLinkedToInv = m_frame.lInvLink->isVisibleTo(&m_frame);
    FillCruiseDetails(data);
    return data;
}

// Leaves the cruise fields alone when there are no provider rows. The empty test has to come
// before the walk, which reads a row before it tests for the end.
void ResvtnGeneralSupplier::FillCruiseDetails(SupplierConnectionHandOver &data) const
{
    TdmRescardClient *module = m_frame.ResData();
    if (!module || !module->cdsResvtnProv().isActive())
        return;
    DataSet &providers = module->cdsResvtnProv();
    if (providers.isEmpty())
        return;
    // Without a cruise provider the walk ends on the last one, whose values are handed over.
    providers.first();
    while (numberOf(providers, RescardProviderCols::TRAVELCATEGORY_LINKNO) != TfrResvtnGeneral::Cruise) {
        providers.next();
        if (providers.eof()) {
            providers.last();
            break;
        }
    }
    data.FSPName = providers.fieldByName(RescardsTables::RescardProviderCols::SERVICEPROVIDERNAME).asString();
    const Field &start = providers.fieldByName(RescardsTables::RescardProviderCols::STARTDATE);
    const Field &end = providers.fieldByName(RescardsTables::RescardProviderCols::ENDDATE);
    data.FSailDate = start.isNull() ? QDateTime() : start.asDateTime();
    // Counts whole days and drops the remainder: 7 days are 604800 seconds and give 7, while 6
    // days and 23 hours give 6. A missing date gives 0.
    data.FSailLength = (start.isNull() || end.isNull()) ? 0 : int(start.asDateTime().secsTo(end.asDateTime()) / 86400);
    data.FCategory = providers.fieldByName(RescardsTables::RescardProviderCols::CATEGORY).asString();
    data.FDeck = providers.fieldByName(RescardsTables::RescardProviderCols::SHIPDECK).asString();
    data.FCabin = providers.fieldByName(RescardsTables::RescardProviderCols::CABINROOM).asString();
}

// Clears first, so a blank vendor or an absent launcher leaves an empty list rather than the
// previous vendor's, and ShowTidewireOptions then reports that no provider is assigned.
void ResvtnGeneralSupplier::LoadVendorProviders()
{
    m_frame.TWForVendor.clear();
    SupplierConnectionLauncher *launcher = SupplierConnectionLauncher::Instance();
    if (launcher && m_frame.vlVendor->Value() > 0)
        launcher->GetVendorProviders(m_frame.vlVendor->Value(), m_frame.TWForVendor);
}

// Disabling the label also stops its clicks, as linkLabelClicked tests isEnabled.
void ResvtnGeneralSupplier::EnableInventoryControls()
{
    const bool available = InventoryPullServices::Instance() != nullptr;
    m_frame.btnInventory->setEnabled(available);
    m_frame.lInvLink->setEnabled(available);
    m_frame.lInvLink->setCursor(available ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void ResvtnGeneralSupplier::SetInventoryLinkCount(int count)
{
    m_frame.lInvLink->setText(QString::number(count) + u' ' + TfrResvtnGeneral::tr("Qty Pulled From Inventory"));
    m_frame.lInvLink->setVisible(count > 0);
    m_frame.edGroupID->setEnabled(count <= 0);
    m_frame.edRateCode->setEnabled(count <= 0);
    // A layout caches its sizes, so resizing a spacer already in it takes effect only once the row
    // is invalidated.
    m_frame.m_linkGap->changeSize(count > 0 ? 5 : 0, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
    m_frame.m_inventoryRow->invalidate();
}

// The reservation's own share wins and counts as 1; the travelers are walked only without one. The
// count is then the number of travelers with a share, while the link numbers come from the first
// of them: shares of 0, 41 and 42 give a count of 2 and the record behind 41.
void ResvtnGeneralSupplier::ShowInventoryLink()
{
    // Reset first, because a lookup that finds nothing leaves these fields as they are, and
    // lInvLinkClick does nothing at 0.
    m_frame.InventoryLinkNo = 0;
    m_frame.InventoryDetailNo = 0;
    int count = 0;
    if (m_frame.dataSet && numberOf(*m_frame.dataSet, RescardReservationCols::INVENTORYINSTANCE_LINKNO) >= 1) {
        LookUpInventoryLink(numberOf(*m_frame.dataSet, RescardReservationCols::INVENTORYINSTANCE_LINKNO));
        count = 1;
    } else if (TdmRescardClient *module = m_frame.ResData(); module && module->cdsResvtnPass().isActive()) {
        DataSet &travelers = module->cdsResvtnPass();
        for (travelers.first(); !travelers.eof(); travelers.next()) {
            const qint64 share = numberOf(travelers, RescardsTables::ResrvtnPassengersCols::INVENTORYINSTANCE_LINKNO);
            if (share <= 0)
                continue;
            if (count++ == 0)
                LookUpInventoryLink(share);
        }
        travelers.first();
    }
    SetInventoryLinkCount(count);
}

// The results go into locals and reach the frame only on success, so a failed lookup cannot leave
// one number new and the other old.
void ResvtnGeneralSupplier::LookUpInventoryLink(qint64 InstanceNo)
{
    InventoryPullServices *services = InventoryPullServices::Instance();
    if (!services)
        return;
    qint64 inventoryNo = 0;
    qint64 detailNo = 0;
    try {
        if (services->LookUpInventoryLink(InstanceNo, inventoryNo, detailNo)) {
            m_frame.InventoryLinkNo = inventoryNo;
            m_frame.InventoryDetailNo = detailNo;
        }
    } catch (const Exception &error) {
        MessagePresenter::instance().showError(&m_frame, error.message());
    }
}

void ResvtnGeneralSupplier::lInvLinkClick()
{
    InventoryPullServices *services = InventoryPullServices::Instance();
    if (services && m_frame.InventoryLinkNo > 0)
        services->ShowInventoryRecord(m_frame.ResForm(), m_frame.InventoryLinkNo, m_frame.InventoryDetailNo);
}

void ResvtnGeneralSupplier::btnInventoryClick()
{
    if (TfmReservation *window = m_frame.ResForm())
        window->DoInventory();
}

// Stands in for the clicked signal that QLabel lacks. The event type is tested before the cast,
// which is valid only for mouse events. A true result means the click has been used up.
bool ResvtnGeneralSupplier::linkLabelClicked(QObject *watched, QEvent *event)
{
    if (watched == m_frame.lInvLink && event->type() == QEvent::MouseButtonRelease && m_frame.lInvLink->isEnabled()
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        lInvLinkClick();
        return true;
    }
    return false;
}
