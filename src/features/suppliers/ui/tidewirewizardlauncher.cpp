/*
 * Opens the options and update wizards for a booking and answers questions about providers from
 * the program cache. ShowOptions and ShowUpdate follow one path: they check for a cache and a
 * target, build the wizard on the stack, let HandOver copy the caller's facts into it, add what is
 * particular to that wizard and run it modally. Everything is set before exec, which returns when
 * the wizard closes. With no cache, the provider queries give an empty result and the two Show
 * routines return without opening a window.
 */
#include "features/suppliers/ui/tidewirewizardlauncher.h"

#include "client/tdmbaselocaldatasnap.h"
#include "client/tkscache.h"
#include "data/dataset/dataset.h"
#include "features/rescards/client/supplierbookingtarget.h"
#include "features/rescards/client/tdmrescardclient.h"
#include "features/rescards/model/pnr/tpnrrescard.h"
#include "features/rescards/model/rescardscolumns.h"
#include "features/suppliers/client/tdmselectvendortidewireclient.h"
#include "features/suppliers/client/tdmtwproviderclient.h"
#include "features/suppliers/client/tidewirefuncs.h"
#include "features/suppliers/ui/tfmtidewiregetupdate.h"
#include "features/suppliers/ui/tfmtidewireoptions.h"
#include "features/suppliers/ui/tfrtidewrgeneral.h"
#include "ui/embeddedbrowser.h"

#include <QComboBox>
#include <QLabel>

namespace {

/// The listed passengers with the res card passenger numbers of the rows they were listed from.
QList<TidewireProfileTrees::ListedPassenger> listedPassengers(const QStringList &texts, DataSet *rows)
{
    QList<TidewireProfileTrees::ListedPassenger> listed;
    // A missing or closed data set counts as having no rows, so the passengers are still listed,
    // with number 0.
    const int rowCount = rows && rows->isActive() ? rows->recordCount() : 0;
    const Field *number = rows && rows->isActive() ? rows->findField(RescardsTables::RescardPassengersCols::RESCARDPASSENGERNO) : nullptr;
    // Text and row are paired by position alone, so both must be in the same order. With three
    // texts and two rows the third passenger gets 0.
    for (qsizetype i = 0; i < texts.size(); ++i) {
        qint64 passengerNo = 0;
        if (number && i < rowCount)
            passengerNo = rows->valueAt(int(i), *number).toLongLong();
        listed.append({texts.at(i), passengerNo});
    }
    return listed;
}

} // namespace

bool TidewireWizardLauncher::RuntimeStarted()
{
    return EmbeddedBrowser::EngineInstalled();
}

void TidewireWizardLauncher::GetVendorProviders(qint64 VendorNo, LookupList &Providers)
{
    // Cleared before the checks, so a missing cache or a vendor number of 0 leaves an empty list
    // and not the entries of an earlier call.
    Providers.clear();
    TKSCache *cache = Cache();
    if (!cache || VendorNo <= 0)
        return;
    auto module = CreateClientDM<TdmSelectVendorTidewireClient>(&cache->DMAppServerClient());
    for (const SupplierConnectionProvider &provider : module->GetTidewireProviderForVendor(VendorNo))
        Providers.add(provider.name, provider.number);
}

SupplierConnectionLauncher::ProviderSetting TidewireWizardLauncher::GetTidewireProviderSetting(qint64 ProviderNo)
{
    ProviderSetting setting;
    TKSCache *cache = Cache();
    if (!cache || ProviderNo <= 0)
        return setting;
    TWProviderRec LP;
    // The number goes in first because the lookup finds the provider by it and fills the rest of
    // the same record.
    LP.ProviderNo = ProviderNo;
    cache->dmTWProvider().GetTidewireProviderSetting(LP);
    // The lookup returns no result of its own, so an empty name is what marks a provider as not
    // found.
    setting.Found = !LP.Name.isEmpty();
    setting.Name = LP.Name;
    setting.Generic = LP.IsGeneric;
    return setting;
}

// The session facts go into the post builder, the others into the wizard itself. Both Show
// routines use it, so a new field of the hand-over record needs to be copied here once.
void TidewireWizardLauncher::HandOver(TfmBaseTidewire &wizard, const SupplierConnectionHandOver &data)
{
    TidewirePostBuilder &posts = wizard.Posts();
    posts.VendorNo = data.FVendorNo;
    posts.ProfileNo = data.FProfileNo;
    posts.RescardNo = data.RescardNo;
    posts.ConfirmationNo = data.ConfirmationNo;
    posts.GroupID = data.FGroupID;
    posts.RateCode = data.FRateCode;
    posts.CurrCode = data.FCurrCode;
    posts.SPName = data.FSPName;
    posts.SailDate = data.FSailDate;
    posts.SailLength = data.FSailLength;
    posts.Category = data.FCategory;
    posts.Deck = data.FDeck;
    posts.Cabin = data.FCabin;
    wizard.ProfileType = data.ProfileType;
    wizard.Group = data.Group;
    wizard.Region = data.Region;
    wizard.ResStartDate = data.ResStartDate;
    wizard.ResEndDate = data.ResEndDate;
    wizard.PromoID = data.PromoID;
    wizard.BillToAddr = data.BillToAddr;
    wizard.ShipToAddr = data.ShipToAddr;
    wizard.BranchNo = data.BranchNo;
    wizard.ResvtnPassList = listedPassengers(data.ResvtnPassList, data.qRescardPassenger);
    // The reservation data are optional; without them the wizard keeps what it was built with.
    if (data.ResData)
        wizard.SetResData(*data.ResData);
}

void TidewireWizardLauncher::ShowOptions(QWidget *owner, const LookupList &Providers, const QString &VendorText,
                                         const SupplierConnectionHandOver &data)
{
    TKSCache *cache = Cache();
    SupplierBookingTarget *target = data.Target;
    if (!cache || !target)
        return;
    // The wizard takes the cache and the target as references; both must outlive the modal run
    // below.
    TfmTidewireOptions wizard(*cache, *target, owner);
    HandOver(wizard, data);
    const bool fromRescard = target->IsRescard();
    // Captures the target pointer by value, so the callback does not depend on the hand-over
    // record.
    wizard.SetCallerBooking = [target](bool booked) { target->SetSupplierBooking(booked); };
    wizard.frGeneral()->lVendor->setText(VendorText);
    // A res card is not bound to one vendor, so the Providers argument is ignored and the list is
    // read from the cache. A reservation gets just the providers its caller passed in.
    if (fromRescard) {
        for (const SupplierConnectionProvider &provider : cache->dmTWProvider().GetTidewireProviders(true))
            wizard.frGeneral()->AddProvider(provider.name, provider.number);
    } else {
        for (const LookupList::Item &provider : Providers)
            wizard.frGeneral()->AddProvider(provider.text, provider.object);
    }
    wizard.SetEnableMultiPage(fromRescard);
    // Needed by the importer's difference test, so it has to be set before the agent can import
    // anything.
    wizard.Importer().ResLinkedToInv = data.FResLinkedToInv;
    wizard.exec();
}

void TidewireWizardLauncher::ShowUpdate(QWidget *owner, const QString &VendorText, const QString &ProviderName,
                                        qint64 ProviderNo, const SupplierConnectionHandOver &data)
{
    TKSCache *cache = Cache();
    SupplierBookingTarget *target = data.Target;
    if (!cache || !target)
        return;
    TfmTidewireGetUpdate wizard(*cache, *target, owner);
    HandOver(wizard, data);
    // A reference into the wizard's own post builder, so the lookup fills the record the wizard
    // works with and nothing has to be copied back.
    TWProviderRec &LP = wizard.Posts().LP;
    LP.ProviderNo = ProviderNo;
    cache->dmTWProvider().GetTidewireProviderSetting(LP);
    wizard.lVendor->setText(VendorText);
    wizard.lTWProvider->setText(ProviderName);
    wizard.Importer().ResLinkedToInv = data.FResLinkedToInv;
    wizard.exec();
}

// The owner is not used, as the match runs without a window here; the result tells whether a
// vendor was matched.
bool TidewireWizardLauncher::ResolvePNRVendor(QWidget *, TPnrReservation &R)
{
    return TidewireFuncs::MatchReservationVendor(R);
}
