#pragma once

#include "client/tdmbaselocaldsprovider.h"
#include "util/registeredservice.h"

#include <QList>
#include <QString>

/// One provider of supplier connections, as a vendor's link to it names it.
struct SupplierConnectionProvider
{
    qint64 number = 0;
    QString name;
    bool active = true;
};

/// The providers of supplier connections a vendor profile can be linked to.
class SupplierConnectionProviderList
{
public:
    virtual ~SupplierConnectionProviderList() = default;
    /// The providers by name; `activeOnly` leaves out those no longer active.
    virtual QList<SupplierConnectionProvider> GetTidewireProviders(bool activeOnly) = 0;
};

/**
 * The program's provider list, the one the supplier-connection feature keeps
 * for the session (installed by its client registration); windows take it
 * from here. Instance() is nullptr while no feature installed one.
 */
using ProgramSupplierProviders = RegisteredService<SupplierConnectionProviderList>;

/// The provider list read from the database (TdmServerTidewireProviders), once per module.
class TdmTidewireProvidersClient : public TDMBaseLocalDSProvider, public SupplierConnectionProviderList
{
public:
    explicit TdmTidewireProvidersClient(TDMAppServerClient *ParamDMAppServerClient);
    ~TdmTidewireProvidersClient() override;

    QString ClassName() const override { return QStringLiteral("TdmTidewireProvidersClient"); }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override;

    /// Reads the providers on the first call; later calls answer from the rows read then.
    QList<SupplierConnectionProvider> GetTidewireProviders(bool activeOnly) override;

private:
    bool m_loaded = false;
};
