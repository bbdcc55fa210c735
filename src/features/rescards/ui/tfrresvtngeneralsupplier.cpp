// The General tab's supplier connection (options and update windows) and its group-inventory link.
#include "features/rescards/ui/tfrresvtngeneral.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/rescards/client/tdmrescardclient.h"
#include "features/rescards/ui/inventorypullservices.h"
#include "features/rescards/ui/tfmreservation.h"
#include "ui/tvlprofileedit.h"
#include "platform/registry.h"
#include "ui/messagepresenter.h"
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

namespace {

// Reads a null column as 0, so callers can test link numbers with a plain comparison and a missing
// link looks the same as none.
qint64 numberOf(DataSet &ds, const char *column)
{
    const Field &field = ds.fieldByName(QLatin1String(column));
    return field.isNull() ? 0 : field.asLargeInt();
}

QString runtimeMissingText()
{
    return QObject::tr("The Chrome/CEFpackage components required for Tide Wire were not detected. Please save your "
                       "work and close then reopen Kestrovane to be prompted to install these necessary files.");
}

// False both when no launcher is registered and when its runtime has not started. The code reached
// through DoTidewire uses the launcher directly and relies on this test having passed.
bool runtimeStarted()
{
    SupplierConnectionLauncher *launcher = SupplierConnectionLauncher::Instance();
    return launcher && launcher->RuntimeStarted();
}

} // namespace

// Lists the providers whose bookings can be updated. A machine value replaces the shipped name at
// the same position and adds none: UpdateProvider3 stands in for the third name. The list
// therefore keeps its length, and it is read anew on each call.
QStringList TfrResvtnGeneral::TidewireUpdateProviders()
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

void TfrResvtnGeneral::btnTidewireClick()
{
    if (!runtimeStarted())
        MessagePresenter::instance().showInformation(this, runtimeMissingText());
    else if (vlVendor->Value() > 0)
        DoTidewire(false);
    else
        MessagePresenter::instance().showInformation(this, tr("Vendor cannot be blank."));
}

// Chooses between a new booking and an update. New reservations and calls with OverrideInvMsg go
// to the options. A saved reservation goes to the update path, except that one linked to inventory
// without a provider number is first offered the options by a question.
void TfrResvtnGeneral::DoTidewire(bool OverrideInvMsg)
{
    if (!runtimeStarted()) {
        MessagePresenter::instance().showInformation(this, runtimeMissingText());
        return;
    }
    TfmReservation *window = ResForm();
    const bool isNew = window && window->IsNewRecord();
    // isVisibleTo tells whether the link is shown within this tab, even while the tab itself is
    // hidden. A saved reservation with neither link nor provider passes this test and is told by
    // RetrieveTidewireChanges that it was not made this way.
    if (!OverrideInvMsg && !isNew && lInvLink->isVisibleTo(this) && TidewireProvNo < 1) {
        if (MessagePresenter::instance().askYesNo(
                this, tr("This reservation is linked to inventory.  Do you want to continue with Tide Wire?")))
            ShowTidewireOptions();
        return;
    }
    if (OverrideInvMsg || isNew)
        ShowTidewireOptions();
    else
        RetrieveTidewireChanges();
}

void TfrResvtnGeneral::ShowTidewireOptions()
{
    // The list is the one LoadVendorProviders filled for the current vendor, so it must have been
    // loaded after the vendor was last changed.
    if (TWForVendor.count() == 0) {
        MessagePresenter::instance().showInformation(this, tr("Vendor is not assigned to any Tide Wire Provider."));
        return;
    }
    SupplierConnectionLauncher::Instance()->ShowOptions(ResForm(), TWForVendor, vlVendor->text(),
                                                         FillTidewireWindow());
}

// An update needs a provider number, a confirmation number and a provider that supports updates,
// tested in that order, so the user sees only the first obstacle.
void TfrResvtnGeneral::RetrieveTidewireChanges()
{
    if (TidewireProvNo < 1) {
        MessagePresenter::instance().showInformation(this, tr("Reservation was not made through Tide Wire."));
        return;
    }
    if (edConfirmationNo->text().isEmpty()) {
        MessagePresenter::instance().showInformation(this,
                                                     tr("Confirmation no. required to retrieve reservation changes."));
        return;
    }
    const SupplierConnectionLauncher::ProviderSetting provider =
        SupplierConnectionLauncher::Instance()->GetTidewireProviderSetting(TidewireProvNo);
    // A generic provider qualifies whatever its name. Another must match a listed name exactly,
    // including upper and lower case. A provider number the launcher does not find ends in the
    // same message as an unsupported one.
    if (provider.Found && (provider.Generic || TidewireUpdateProviders().contains(provider.Name)))
        ShowTidewireUpdate(provider.Name);
    else
        MessagePresenter::instance().showInformation(this,
                                                     tr("Tide Wire Updates for this reservation is not yet available."));
}

void TfrResvtnGeneral::ShowTidewireUpdate(const QString &ProviderName)
{
    SupplierConnectionLauncher::Instance()->ShowUpdate(ResForm(), vlVendor->text(), ProviderName, TidewireProvNo,
                                                        FillTidewireWindow());
}

// The first currency control shown on the tab decides, agency currency before reservation
// currency, and its text is returned even if blank. Only when both are hidden does the edition
// supply a code. An unlisted edition or a missing window gives an empty string.
QString TfrResvtnGeneral::GetBookingCurrencyCode() const
{
    if (edAgencyCurr->isVisibleTo(this))
        return edAgencyCurr->text();
    if (cbResCurr->isVisibleTo(this))
        return cbResCurr->currentText();
    switch (ResForm() ? ResForm()->Edition() : TCountryCodeType::Ver_unknown) {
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

// Collects the reservation's current state for the supplier windows. The window, module and
// passenger dataset are handed over as plain pointers, so they must outlive the use of the result.
// If the window or module is missing, its fields stay as constructed.
SupplierConnectionHandOver TfrResvtnGeneral::FillTidewireWindow() const
{
    SupplierConnectionHandOver data;
    TfmReservation *window = ResForm();
    TdmRescardClient *module = ResData();
    data.FVendorNo = vlVendor->Value();
    if (window) {
        data.FProfileNo = window->ProfileNo;
        data.ProfileType = window->ProfileType;
        data.ShipToAddr = window->ShipToAddr;
        data.BillToAddr = window->BillToAddr;
        data.ResForm = window;
        data.RescardNo = window->RescardNo();
        data.Group = window->ResGroup;
        data.Region = window->ResRegion;
        data.ResStartDate = window->ResStartDate;
        data.ResEndDate = window->ResEndDate;
    }
    if (module) {
        data.qRescardPassenger = &module->cdsResPass();
        data.BranchNo = numberOf(module->GetMainQueryDataset(), "BRANCH_LINKNO");
        data.ResData = module;
    }
    for (int i = 0; i < gPassengers->count(); ++i)
        data.ResvtnPassList << gPassengers->item(i)->text();
    data.ConfirmationNo = edConfirmationNo->text();
    data.PromoID = edPromoID->text();
    data.FGroupID = edGroupID->text();
    data.FRateCode = edRateCode->text();
    data.FCurrCode = GetBookingCurrencyCode();
    data.FResLinkedToInv = lInvLink->isVisibleTo(this);
    FillCruiseDetails(data);
    return data;
}

// Adds the details of the first cruise provider. Nothing is filled in when the dataset is inactive
// or empty. The walk moves the dataset's cursor and leaves it on the row that was used.
void TfrResvtnGeneral::FillCruiseDetails(SupplierConnectionHandOver &data) const
{
    TdmRescardClient *module = ResData();
    if (!module || !module->cdsResvtnProv().isActive())
        return;
    DataSet &providers = module->cdsResvtnProv();
    if (providers.isEmpty())
        return;
    // Without a cruise provider the walk ends on the last one, whose values are handed over.
    providers.first();
    while (numberOf(providers, "TRAVELCATEGORY_LINKNO") != Cruise) {
        providers.next();
        if (providers.eof()) {
            // Running past the end leaves no row to read from, so the cursor is moved back to the
            // last one before the fields are taken.
            providers.last();
            break;
        }
    }
    data.FSPName = providers.fieldByName(QStringLiteral("SERVICEPROVIDERNAME")).asString();
    const Field &start = providers.fieldByName(QStringLiteral("STARTDATE"));
    const Field &end = providers.fieldByName(QStringLiteral("ENDDATE"));
    data.FSailDate = start.isNull() ? QDateTime() : start.asDateTime();
    // Counts whole days between start and end, dropping any remainder: a span of 604800 seconds
    // divided by 86400 gives 7, and half a day more still gives 7. If either date is missing the
    // length is 0.
    data.FSailLength = (start.isNull() || end.isNull()) ? 0 : int(start.asDateTime().secsTo(end.asDateTime()) / 86400);
    data.FCategory = providers.fieldByName(QStringLiteral("CATEGORY")).asString();
    data.FDeck = providers.fieldByName(QStringLiteral("SHIPDECK")).asString();
    data.FCabin = providers.fieldByName(QStringLiteral("CABINROOM")).asString();
}

void TfrResvtnGeneral::LoadVendorProviders()
{
    // Cleared before anything is tested, so a blank vendor or missing launcher leaves an empty
    // list and not the previous vendor's providers.
    TWForVendor.clear();
    SupplierConnectionLauncher *launcher = SupplierConnectionLauncher::Instance();
    if (launcher && vlVendor->Value() > 0)
        launcher->GetVendorProviders(vlVendor->Value(), TWForVendor);
}

void TfrResvtnGeneral::EnableInventoryControls()
{
    const bool available = InventoryPullServices::Instance() != nullptr;
    btnInventory->setEnabled(available);
    lInvLink->setEnabled(available);
    lInvLink->setCursor(available ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

// Shows the link only for a count above zero. Group ID and rate code can be typed only without a
// link, so a pull from inventory and typed codes do not compete.
void TfrResvtnGeneral::SetInventoryLinkCount(int count)
{
    lInvLink->setText(QString::number(count) + u' ' + tr("Qty Pulled From Inventory"));
    lInvLink->setVisible(count > 0);
    edGroupID->setEnabled(count <= 0);
    edRateCode->setEnabled(count <= 0);
    // The gap shrinks to nothing along with the hidden link. A spacer's new size takes effect only
    // once its layout is invalidated, hence the call that follows.
    m_linkGap->changeSize(count > 0 ? 5 : 0, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
    m_inventoryRow->invalidate();
}

// Finds the inventory link on the reservation itself or, failing that, on its travelers. A link on
// the reservation counts as 1 and the travelers are then not looked at. Both numbers are reset
// first, so a reservation without a link keeps nothing from the one shown before.
void TfrResvtnGeneral::ShowInventoryLink()
{
    InventoryLinkNo = 0;
    InventoryDetailNo = 0;
    int count = 0;
    if (dataSet && numberOf(*dataSet, "INVENTORYINSTANCE_LINKNO") >= 1) {
        LookUpInventoryLink(numberOf(*dataSet, "INVENTORYINSTANCE_LINKNO"));
        count = 1;
    } else if (TdmRescardClient *module = ResData(); module && module->cdsResvtnPass().isActive()) {
        DataSet &travelers = module->cdsResvtnPass();
        for (travelers.first(); !travelers.eof(); travelers.next()) {
            const qint64 share = numberOf(travelers, "INVENTORYINSTANCE_LINKNO");
            if (share <= 0)
                continue;
            // Counts each linked traveler but looks up only the first one's instance. With links
            // 0, 812 and 812 the count is 2, and 812 is looked up once.
            if (count++ == 0)
                LookUpInventoryLink(share);
        }
        travelers.first();
    }
    SetInventoryLinkCount(count);
}

void TfrResvtnGeneral::LookUpInventoryLink(qint64 InstanceNo)
{
    InventoryPullServices *services = InventoryPullServices::Instance();
    if (!services)
        return;
    // The lookup writes to local variables, and the members change only on success. After a
    // failure or an error they keep the zeros set by ShowInventoryLink, and a click on the link
    // then does nothing.
    qint64 inventoryNo = 0;
    qint64 detailNo = 0;
    try {
        if (services->LookUpInventoryLink(InstanceNo, inventoryNo, detailNo)) {
            InventoryLinkNo = inventoryNo;
            InventoryDetailNo = detailNo;
        }
    } catch (const Exception &error) {
        MessagePresenter::instance().showError(this, error.message());
    }
}

void TfrResvtnGeneral::lInvLinkClick()
{
    InventoryPullServices *services = InventoryPullServices::Instance();
    if (services && InventoryLinkNo > 0)
        services->ShowInventoryRecord(ResForm(), InventoryLinkNo, InventoryDetailNo);
}

void TfrResvtnGeneral::btnInventoryClick()
{
    if (TfmReservation *window = ResForm())
        window->DoInventory();
}

bool TfrResvtnGeneral::eventFilter(QObject *watched, QEvent *event)
{
    // A label has no click signal, so a left button release on it serves as one. The event type is
    // tested before the cast, which is valid only for mouse events. A handled release is consumed,
    // and other events go on to the base class.
    if (watched == lInvLink && event->type() == QEvent::MouseButtonRelease && lInvLink->isEnabled()
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        lInvLinkClick();
        return true;
    }
    return TfrBaseReservation::eventFilter(watched, event);
}
