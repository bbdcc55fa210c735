#pragma once

#include "ui/tfmbaselookup.h"

class DataSet;
class TdmTWProviderClient;

/**
 * "Tide Wire Providers": every supplier-connection provider of the agency
 * (the cached provider module's rows), by name. A provider added here is
 * generic; a pre-defined one, or one vendors are linked to, cannot be
 * deleted. OK saves the changes through the module, which then answers the
 * new providers to every screen. Read-only (on a synchronised copy, or for a
 * login that may not change what every agency shares) the list is only shown.
 */
class TfmTWProviders : public TfmBaseLookup
{
    Q_OBJECT

public:
    TfmTWProviders(TdmTWProviderClient &providers, bool readOnly, QWidget *parent = nullptr);
    ~TfmTWProviders() override;

    DataSet &Providers() const;

protected:
    void LoadData() override;
    void ApplyChanges() override;
    void AddRecord() override;
    void ModifyRecord() override;
    void DeleteRecord() override;

private:
    void setColumns();
    bool hasProviders() const;

    TdmTWProviderClient &m_providers;
};
