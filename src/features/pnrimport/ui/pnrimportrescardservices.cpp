/*
 * Connects the res card to the PNR import dialog and to the merge dialogs registered elsewhere. An
 * import gathers its sources from the login's cache and the connection settings, runs the dialog
 * modally and copies its outcome into the answer. Worldspan credentials and the Teskar connection
 * type are passed as callbacks, so their rows are searched only when the dialog asks. Merging goes
 * through the openers registered in a shared instance, looked up anew on each call.
 */
#include "features/pnrimport/ui/pnrimportrescardservices.h"

#include "client/tkscache.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/pnrimport/client/gdsconnectionsettings.h"
#include "features/pnrimport/ui/tfmpnrimport.h"
#include "features/profiles/client/profilecommandopeners.h"
#include "features/reference/client/tdmnewrescarddefaultclient.h"
#include "features/reference/client/tdmpnrsettingsclient.h"
#include "features/reference/model/referencecolumns.h"
#include "features/settings/client/tdmvelorsettingsclient.h"
#include "features/security/client/tdmlocaluserprofile.h"
#include "features/security/client/tloginsecurity.h"

namespace {

// Compared with CRS_LINKNO to find the Worldspan row of a user's import settings.
constexpr qint64 WorldspanCrs = 4;

/// The connection type of the Teskar row of the PNR settings; 1 when there is none.
int teskarConnectionType(TKSCache &cache)
{
    DataSet &rows = cache.dmPNRSettings().GetMainQueryDataset();
    if (!rows.isActive())
        return 1;
    // The first match wins and case is ignored, so "TESKAR" matches too. The loop moves the cursor
    // of the dataset it was handed and does not put it back.
    for (rows.first(); !rows.eof(); rows.next())
        if (rows.fieldByName(ReferenceTables::PNRSettingCols::CRS).asString().compare(u"Teskar", Qt::CaseInsensitive) == 0)
            return int(rows.fieldByName(ReferenceTables::PNRSettingCols::CRSCOMMTYPE).asInteger());
    return 1;
}

} // namespace

void PnrImportRescardServices::WorldspanLogin(TDMAppServerClient &manager, qint64 userProfileNo, QString &agentSine,
                                              QString &poolName)
{
    // `rows` below refers to a dataset reached through this object, so `users` has to stay in
    // scope until the strings are read.
    auto users = CreateClientDM<TDMLocalUserProfile>(&manager);
    users->LoadUserProfile(false, userProfileNo);
    DataSet &rows = users->cdsPNRImport();
    if (!rows.isActive())
        return;
    // Returning at the first match means later rows with the same link number are ignored. Callers
    // that need to detect a missing row must set both strings beforehand, since nothing is written
    // then.
    for (rows.first(); !rows.eof(); rows.next())
        if (rows.fieldByName(QStringLiteral("CRS_LINKNO")).asLargeInt() == WorldspanCrs) {
            agentSine = rows.fieldByName(QStringLiteral("LOGINNAME")).asString();
            poolName = rows.fieldByName(QStringLiteral("CRSPASSWORD")).asString();
            return;
        }
}

RescardPnrServices::Import PnrImportRescardServices::ImportPnr(QWidget *owner, TdmRescardClient &card,
                                                               TPnrRescard &pnr)
{
    // The lambdas below capture this reference to the cache and not `this`, so they depend on the
    // cache's lifetime, not on that of the service object.
    TKSCache &cache = m_cache;
    TfmPNRImport::Sources sources;
    sources.environment = &cache.KSPEnviron();
    sources.globalSettings = &cache.GlobalSettings();
    sources.settings = &cache.KSSettings();
    sources.newRescardDefaults = &cache.dmNewRescardDefault().NewRescardDefaults();
    sources.cities = &cache.dmCity();
    sources.profiles = &cache.dmSelectProfile();
    sources.airlines = &cache.dmSelectProfileAirline();
    // Evaluated at each call, so the dialog gets the setting as it stands at that moment.
    sources.promptMatchTravelers = [&cache] { return cache.dmVelorSettings().PromptMatchTravelers(); };
    sources.worldspanLogin = [&cache](QString &agentSine, QString &poolName) {
        WorldspanLogin(cache.DMAppServerClient(), cache.MyLogin().UserProfileNo(), agentSine, poolName);
    };
    sources.teskarConnectionType = [&cache] { return teskarConnectionType(cache); };
    // Read anew for each import, so changed settings apply from the next import without a restart.
    const GdsConnectionSettings connection = GdsConnectionSettings::Read();
    sources.teskarAccountCode = connection.teskarAccountCode;
    sources.teskarEndpoints = connection.teskarEndpoints;
    sources.teskarCompanyName = connection.teskarCompanyName;
    sources.teskarClientKey = connection.teskarClientKey;
    sources.viewpointVendorId = connection.viewpointVendorId;
    sources.hosts = GdsHosts::Current();

    TfmPNRImport dialog(sources, pnr, &card, owner);
    Import answer;
    answer.Accepted = dialog.exec() == QDialog::Accepted;
    // Both flags are taken even when the dialog was cancelled, so callers should check `Accepted`
    // separately.
    answer.NamesReservationTravelers = dialog.NamesReservationTravelers();
    answer.TravelersMatched = dialog.TravelersMatched();
    return answer;
}

void PnrImportRescardServices::MergeToPnr(QWidget *owner, qint64 profileNo, const QString &profileType,
                                          qint64 invoiceNo)
{
    const ProfileCommandOpeners &openers = ProfileCommandOpeners::instance();
    // The sign of `invoiceNo` picks the dialog: 0 or 12 goes to the invoice merge, -1 to the
    // profile merge. If the opener for that case is not registered, nothing happens; the other one
    // is not used instead.
    if (invoiceNo >= 0 && openers.invoicePnrMerge)
        openers.invoicePnrMerge(owner, profileNo, profileType, invoiceNo);
    else if (invoiceNo < 0 && openers.pnrMerge)
        openers.pnrMerge(owner, profileNo, profileType);
}

bool PnrImportRescardServices::OffersMergeToPnr() const
{
    const ProfileCommandOpeners &openers = ProfileCommandOpeners::instance();
    // Both openers are required because the offer is made before it is known which of the two a
    // merge will need.
    return bool(openers.pnrMerge) && bool(openers.invoicePnrMerge);
}
