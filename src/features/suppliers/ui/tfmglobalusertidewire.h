#pragma once

#include "features/profiles/client/supplierconnectionproviders.h"
#include "ui/tfmbaselookup.h"

#include <QList>

class DataSet;
class TdmTWProviderClient;
class TdmUserTidewireClient;

/**
 * "Tide Wire Login": the agency-wide logins at the supplier-connection
 * providers, at most one per provider, used for every user without a login of
 * his own there. The grid shows the provider, the user name, the account
 * number and the extra value; the password only ever shows masked in the
 * login editor, which leaves a stored password as it is unless a new one is
 * typed. A new login is offered only the active providers other than 2, 3, 5
 * and 10. On a synchronised copy the list is only shown.
 */
class TfmGlobalUserTidewire : public TfmBaseLookup
{
    Q_OBJECT

public:
    TfmGlobalUserTidewire(TdmUserTidewireClient &logins, TdmTWProviderClient &providers, bool syncCopy,
                          QWidget *parent = nullptr);
    ~TfmGlobalUserTidewire() override;

    DataSet &Logins() const;

protected:
    void LoadData() override;
    void ApplyChanges() override;
    void AddRecord() override;
    void ModifyRecord() override;
    void DeleteRecord() override;

private:
    void setColumns();
    bool hasLogins() const;
    QString providerName(qint64 number) const;
    /// Whether an agency-wide row for `provider` is listed already; the current row stays.
    bool hasAgencyLogin(qint64 provider) const;

    TdmUserTidewireClient &m_logins;
    TdmTWProviderClient &m_providers;
    QList<SupplierConnectionProvider> m_providerList;
    QList<SupplierConnectionProvider> m_activeProviderList;
};
