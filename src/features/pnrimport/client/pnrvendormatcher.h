#pragma once

#include <QString>

class DataSet;
class PnrImportPickers;
class TDMAppServerClient;
struct TVendorInfo;

/**
 * Finds the vendor profile of an imported reservation: by the booking's
 * interface ID (narrowed by travel category when several vendors share it)
 * or supplier-connection vendor code, else by the chain code, else by the
 * provider's phone; asks the agent through the pickers when that does not
 * decide. Each call works with a profile look-up module of its own.
 */
class PnrVendorMatcher
{
public:
    enum class Outcome { Found, Ambiguous, NotFound, ChainMatch };

    /// `pickers` nullptr: the registered ones.
    explicit PnrVendorMatcher(TDMAppServerClient &connection, PnrImportPickers *pickers = nullptr);

    /// The search alone: fills `info` from the one vendor found, asks nothing.
    Outcome Search(TVendorInfo &info, bool byInterfaceID, bool tryPhone);
    /// The search, then the agent's answer where it did not decide; false when the agent cancelled.
    bool FindPNRVendor(TVendorInfo &info, bool byInterfaceID, bool tryPhone);
    /// The "Vendor" dialog for a code that matched nothing, then the vendor query by name.
    bool ShowNewVendorPrompt(TVendorInfo &info, bool fromSupplierConnection);
    /// The vendor query by name ("Use this Vendor" starting disabled).
    bool ShowVendorQuery(TVendorInfo &info, bool fromSupplierConnection);

    /// The vendor row of a profile look-up into `info`: number, name, rate, airline, address and phones.
    static void TakeVendorRow(TVendorInfo &info, const DataSet &row);
    /// The travel category text of a reservation type.
    static QString TravelCategoryOfResType(int resType);

private:
    PnrImportPickers *pickers() const;

    TDMAppServerClient &m_connection;
    PnrImportPickers *m_pickers;
};
