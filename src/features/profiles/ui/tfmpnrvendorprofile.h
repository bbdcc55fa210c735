#pragma once

#include "features/profiles/ui/tfmprofiledsp.h"

#include <functional>

class SupplierConnectionProviderList;
class TdmSelectProfileAirlineClient;
struct NewVendorPrefill;

/**
 * The profile editor on a new vendor profile made from an imported booking:
 * pre-filled with the booking's vendor name, address, phones, code and travel
 * category (an airline's own data for an air booking), keeping the booking's
 * code as its interface ID. Ok and Apply save it and hand its number on.
 */
class TfmPNRVendorProfile : public TfmProfileDSP
{
    Q_OBJECT

public:
    /// What the pre-fill reads besides the vendor information.
    struct Lookups
    {
        /// The airline codes (air bookings); nullptr: no airline pre-fill.
        TdmSelectProfileAirlineClient *airlines = nullptr;
        /// The supplier-connection providers (bookings of a supplier connection).
        SupplierConnectionProviderList *providers = nullptr;
    };

    TfmPNRVendorProfile(const ProfileFormContext &context, const Lookups &lookups);

    /**
     * The editor, modal, on a new vendor pre-filled from `prefill`; true when Ok
     * saved the vendor, `saved` having been told its number. Raises when the
     * booking's supplier-connection provider no longer exists.
     */
    static bool CreateVendorProfile(const ProfileFormContext &context, const Lookups &lookups,
                                    const NewVendorPrefill &prefill, std::function<void(qint64 profileNo)> saved,
                                    QWidget *parent);

    /// Lays the General tab out for the new vendor: its type, its company name and the vendor fields.
    void ShowNewVendorType();
    /// Fills the new profile from the booking's vendor.
    void PrefillNewVendor(const NewVendorPrefill &prefill);
    /// Links the profile to supplier-connection provider `providerNo` with the vendor code.
    void InsertTidewireProvider(qint64 providerNo, const QString &vendorID);
    /// Called with the saved profile's number.
    void SetUpdateVendorInfo(std::function<void(qint64 profileNo)> update) { m_updateVendorInfo = std::move(update); }

    bool FormCloseQuery() override;

private:
    void okClick();
    void applyClick();
    bool prefillAirline(const QString &interfaceID);
    void addCommunication(int type, const QString &value);

    Lookups m_lookups;
    std::function<void(qint64)> m_updateVendorInfo;
    bool m_closing = false;
};
