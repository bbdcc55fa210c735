#pragma once

#include "features/profiles/client/supplierconnectionproviders.h"
#include "features/reference/client/lookupproviderclient.h"
#include "features/suppliers/client/tidewirerecords.h"

/**
 * The supplier-connection providers, loaded once for the session
 * (LoadTWProviders; the application cache's TWProvider item). The lists and
 * a provider's settings are answered from the loaded rows without a query
 * and without moving the main dataset's cursor. Administration screens add
 * rows with InsertTWProvider and save with ApplyUpdates.
 */
class TdmTWProviderClient : public LookupProviderClient, public SupplierConnectionProviderList
{
public:
    /// The marker of the GDS vendor's cruise booking site in a provider's address (upper case).
    static const QString TeskarCruiseSiteMarker;

    explicit TdmTWProviderClient(TDMAppServerClient *ParamDMAppServerClient);
    ~TdmTWProviderClient() override;

    QString ClassName() const override { return QStringLiteral("TdmTWProviderClient"); }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override;

    /// A new row with the next temporary key, level 0 and no inventory import; answers the key.
    qint64 InsertTWProvider();
    /// Reads the providers.
    void LoadTWProviders();
    /// Whether vendors of the session's agency are linked to provider `TWNo`.
    bool IsProviderLinkedToVendors(qint64 TWNo);

    /**
     * The providers by name (then number); `ActiveOnly` and `GenericOnly`
     * leave out those not active or not generic, a `TravelCategory` other than
     * -1 those of another category. Loads the providers when not loaded yet.
     */
    QList<SupplierConnectionProvider> GetTidewireProviders(bool ActiveOnly, qint64 TravelCategory, bool GenericOnly);
    QList<SupplierConnectionProvider> GetTidewireProviders(bool activeOnly) override;
    /// Fills `LP` from the provider numbered `LP.ProviderNo`; an unknown one leaves the reset values.
    void GetTidewireProviderSetting(TWProviderRec &LP);
    /**
     * The number of the first provider whose address names the GDS vendor's
     * cruise booking site, 0 without one; when found and `L` is given, `L`
     * holds that provider alone, otherwise `L` is left as it was.
     */
    qint64 SetTeskarCruiseTWProv(QList<SupplierConnectionProvider> *L = nullptr);
    /// Every provider whose address names the GDS vendor's cruise booking site, in the rows' order.
    QList<SupplierConnectionProvider> TeskarCruiseProviders();

private:
    void ensureLoaded();
};
