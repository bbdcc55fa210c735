#pragma once

#include "ui/tfmbaselookup.h"

class TdmHomeHostClient;

/**
 * "Host Codes": the agency's home host codes, added and changed in the
 * "Host Code" dialog and kept in the cached home host module until OK. A
 * code that res card reservations, bookings or invoices name is not deleted
 * ("Cannot Delete Host Entry. Invoices and/or Res Cards exist.").
 */
class TfmHostCode : public TfmBaseLookup
{
    Q_OBJECT

public:
    TfmHostCode(TdmHomeHostClient &hosts, bool syncCopy, QWidget *parent = nullptr);
    ~TfmHostCode() override;

protected:
    bool ReadOnlyInSyncCopy() override { return true; }
    void LoadData() override;
    void ApplyChanges() override;
    void AddRecord() override;
    void ModifyRecord() override;
    void DeleteRecord() override;

private:
    /// True when the row's code is in use by a res card or an invoice.
    bool isLinked(qint64 homeHostNo);

    TdmHomeHostClient &m_hosts;
    bool m_gridBound = false;
};
