/*
 * Completes a parsed res card with what the agency's own data knows: passenger numbers, city
 * names, formatted phones, vendors and default commissions. AssignLookupVariables drives the work,
 * matching the passengers first and then taking each provider of each reservation through
 * ProcessFindVendor. City names by code, airline names and vendors come from Lookups when it is
 * set, otherwise from the client data modules. A vendor look-up that finds nothing sets
 * AgentCancelled and ends the run, leaving the changes made so far in the res card.
 */
#include "features/pnrimport/client/tpnrimport.h"

#include "client/tdmbaselocaldatasnap.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/pnrimport/client/pnrimportfuncs.h"
#include "features/pnrimport/client/pnrimportlog.h"
#include "features/pnrimport/client/pnrvendormatcher.h"
#include "features/profiles/client/tdmselectprofileairlineclient.h"
#include "features/profiles/client/tdmselectprofileclient.h"
#include "features/profiles/model/profilescolumns.h"
#include "features/reference/client/tdmcityclient.h"
#include "features/reference/client/tnewrescarddefaults.h"
#include "features/rescards/client/tdmrescardclient.h"
#include "features/rescards/model/pnr/tpnrrescard.h"
#include "features/rescards/model/pnr/tvendorinfo.h"
#include "features/settings/client/ksglobalsettings.h"
#include "features/settings/client/tkssettings.h"
#include "platform/exception.h"
#include "util/phonenumberfuncs.h"

#include <QStringList>

#include <algorithm>

namespace ProfileCols = ProfilesTables::ProfileCols;

int TPNRImport::GetGlobalCommRate() const
{
    // The settings keep -1 for an agency without a default rate; a reservation gets none, which is 0.
    return GlobalSettings ? std::max(GlobalSettings->GlobalCommRate(), 0) : 0;
}

void TPNRImport::GetGlobalTaxCodes(QString &tax1, QString &tax2, QString &tax3, QString &tax4, QString &gst) const
{
    // Taking the getter as a member pointer lets all five codes share one null check; without
    // settings an empty text goes through TaxCodeList.
    const auto list = [this](QString (TKSGlobalSettings::*code)() const) {
        QString codes;
        if (GlobalSettings)
            codes = (GlobalSettings->*code)();
        return PNRImportFuncs::TaxCodeList(codes);
    };
    tax1 = list(&TKSGlobalSettings::GlobalTaxCode1);
    tax2 = list(&TKSGlobalSettings::GlobalTaxCode2);
    tax3 = list(&TKSGlobalSettings::GlobalTaxCode3);
    tax4 = list(&TKSGlobalSettings::GlobalTaxCode4);
    gst = list(&TKSGlobalSettings::GlobalGstCode);
}

QString TPNRImport::LookUpCityNameByCityCode(const QString &cityCode) const
{
    if (Lookups)
        return Lookups->CityName(cityCode);
    return dmCity ? dmCity->LookUpCityNameByCityCode(cityCode, {}) : QString();
}

// Unlike the search by code, this one goes to dmCity even when Lookups is set.
QString TPNRImport::LookUpCityCodeByCityName(const QString &startCity) const
{
    return dmCity ? dmCity->LookUpCityCodeByCityName(startCity, {}) : QString();
}

QString TPNRImport::LookUpAirlineName(const QString &interfaceID) const
{
    if (Lookups)
        return Lookups->AirlineName(interfaceID);
    return dmSelectProfileAirline ? dmSelectProfileAirline->GetNameByInterfaceID(interfaceID) : QString();
}

// The info is both question and answer: the caller fills in what it knows and reads the vendor
// found from the same object.
bool TPNRImport::FindPNRVendor(TVendorInfo &info, bool byInterfaceID, bool tryPhone)
{
    bool found = false;
    if (Lookups) {
        found = Lookups->FindVendor(info, byInterfaceID, tryPhone);
    } else {
        // A missing city or airline source just gives an empty name, but an import cannot choose
        // vendors without profiles, so this throws.
        if (!dmSelectProfile)
            throw Exception(QStringLiteral("The PNR import has no profile look-up."));
        PnrVendorMatcher matcher(dmSelectProfile->DMAppServerClient(), Pickers);
        found = matcher.FindPNRVendor(info, byInterfaceID, tryPhone);
    }
    // Once set, the flag stays set: a later successful look-up does not clear it.
    AgentCancelled = AgentCancelled || !found;
    return found;
}

// A reference cannot express a missing res card, hence the exception.
DataSet &TPNRImport::resPass() const
{
    if (!dmRes)
        throw Exception(QStringLiteral("The PNR import has no res card."));
    return dmRes->cdsResPass();
}

qint64 TPNRImport::FindResPassengerNo(const QString &firstName, const QString &lastName) const
{
    return PNRImportFuncs::FindResPassengerNo(resPass(), firstName, lastName);
}

QString TPNRImport::LookUpVendorNameByInterfaceID(const QString &interfaceID) const
{
    if (!dmSelectProfile)
        return {};
    DataSet &rows = dmSelectProfile->MainQuery();
    QString name;
    // The rows belong to the shared profile module, so they are closed on both paths, and the name
    // is copied out before that.
    try {
        if (dmSelectProfile->GetPNRVendorInfo(interfaceID, {}, {}, -1, -1) > 0)
            name = rows.fieldByName(ProfileCols::Name).asString();
    } catch (...) {
        rows.close();
        throw;
    }
    rows.close();
    return name;
}

void TPNRImport::AddToLog(const QString &text) const
{
    if (!EnableLog || !ImportFormLogLines)
        return;
    PnrImportLog::AddImportLogLine(text, *ImportFormLogLines);
}

void TPNRImport::ShowErrorBox(const QString &text) const
{
    if (ErrorBox)
        ErrorBox(text);
}

void TPNRImport::ShowInformationBox(const QString &text) const
{
    if (InformationBox)
        InformationBox(text);
}

// Returns false as soon as one vendor look-up fails; the providers after it are not processed.
bool TPNRImport::AssignLookupVariables()
{
    for (TPnrPassenger &passenger : Rescard->Passengers)
        passenger.PassNo = FindResPassengerNo(passenger.FirstName, passenger.LastName);
    for (TPnrReservation &r : Rescard->Reservations) {
        for (TPnrProvider &p : r.Providers) {
            if (r.ResType == 0 || r.ResType == 2) {
                // An empty code skips the look-up, so a city name already read from the record is
                // kept.
                if (!p.DepCityCode.isEmpty())
                    p.DepCityName = LookUpCityNameByCityCode(p.DepCityCode);
                if (!p.ArrCityCode.isEmpty())
                    p.ArrCityName = LookUpCityNameByCityCode(p.ArrCityCode);
            }
            if ((r.ResType == 1 || r.ResType == 2) && !p.Phone.isEmpty()) {
                p.Phone = PNRImportFuncs::CleanPhoneNumber(p.Phone);
                QString formatted;
                // The description is a member reused for each phone, so it is cleared to keep the
                // previous provider's text out.
                m_phoneDesc.clear();
                PhoneNumberFuncs::NormalizePhoneNumber(KSSettings ? KSSettings->DefCountryCode() : QString(),
                                                       KSSettings ? KSSettings->DefAreaCode() : QString(), p.Phone,
                                                       formatted, m_phoneDesc);
                p.PhoneFormatted = formatted;
            }
            if (!ProcessFindVendor(r, p))
                return false;
        }
    }
    return true;
}

// Runs once per provider, but the vendor belongs to the reservation: with two providers, the
// vendor found for the first becomes the search input for the second, by then without a chain
// code.
bool TPNRImport::ProcessFindVendor(TPnrReservation &r, TPnrProvider &p)
{
    TVendorInfo vendor;
    PNRImportFuncs::InitVendorInfo(vendor, r.ResType, r.ResType == 0 ? 0 : GetGlobalCommRate());
    vendor.VendorID = r.VendorCode;
    vendor.VendorName = r.VendorName;
    vendor.ChainCode = r.VendorChainCode;
    // The search values are already copied into vendor, so the fields can be emptied here. They
    // stay empty when the look-up fails, and no unconfirmed vendor remains on the reservation.
    r.VendorCode.clear();
    r.VendorName.clear();
    r.VendorChainCode.clear();
    const int type = r.ResType;
    if (type == 1 || type == 2 || type == 3 || type == 6 || type == 7)
        PNRImportFuncs::AddProviderAddressToVendorInfo(vendor, p);

    // The phone serves as a further search key for type 1 alone.
    if (!FindPNRVendor(vendor, true, type == 1))
        return false;

    r.VendorNo = vendor.VendorNo;
    r.VendorName = vendor.VendorName;
    r.VendorCode = vendor.VendorID;
    if (type == 0)
        r.AirlineNo = vendor.AirlineNo;
    if ((type == 1 || type == 2 || type == 7) && NewRescardDefaults)
        PNRImportFuncs::ApplyVendorToProvider(vendor, p, *NewRescardDefaults);

    const bool arc = r.IssuedThroughARC == u"Y";
    // The text counts too: a record that states a rate, even one that reads as 0, keeps the
    // vendor's rate from being applied.
    const bool noCommission = r.TotalCommPercent == 0 && r.TotalCommPercentStr.isEmpty() && r.TotalCommission == 0;
    if ((type < 4 || type == 6) && noCommission && vendor.VendorComm != 0) {
        if (arc) {
            for (TPnrResPassengerAmount &amount : r.ResPassengerAmounts) {
                amount.SetCommissionAmountAndRate(0, vendor.VendorComm);
                // The total is built up passenger by passenger, starting from the 0 that
                // noCommission guarantees: commissions of 500 and 700 take it to 500 and then
                // 1200.
                r.SetCommissionAmountAndRate(r.TotalCommission + amount.Comm, 0);
            }
        } else {
            // Only the rate is set here; the next block turns it into an amount.
            r.TotalCommPercent = vendor.VendorComm;
        }
    }
    // Also serves a rate that came with the record without an amount. It must follow the vendor
    // block, which may have just supplied the rate, and it leaves a total already summed from the
    // passengers alone.
    if (r.TotalCommission == 0 && r.TotalCommPercent != 0) {
        r.SetCommissionAmountAndRate(0, r.TotalCommPercent);
        if (arc) {
            for (TPnrResPassengerAmount &amount : r.ResPassengerAmounts)
                amount.SetCommissionAmountAndRate(0, r.TotalCommPercent);
        }
    }
    // Fills in the vendor only when both fields are empty, so a name or code from the record is
    // never half replaced. Types above 3 get no such default.
    if (p.ServiceProviderName.isEmpty() && p.ServiceProviderCode.isEmpty()) {
        if (type == 0) {
            p.ServiceProviderCode = r.VendorCode;
            p.ServiceProviderName = r.VendorName;
        } else if (type >= 1 && type <= 3) {
            p.ServiceProviderName = vendor.VendorName;
            p.ServiceProviderCode = vendor.VendorID;
        }
    }
    return true;
}
