/*
 * Reads the type, opens a row for editing and positions the addresses for the code that changes a
 * loaded profile.
 */
#include "features/admin/client/profilerows.h"

#include "data/dataset/field.h"
#include "features/profiles/client/tdmprofileclient.h"
#include "features/profiles/model/profilescolumns.h"

namespace ProfileRows {

QString TypeOf(TdmProfileClient &profile)
{
    DataSet &main = profile.GetMainQueryDataset();
    if (!main.isActive() || main.isEmpty())
        return {};
    // Trimmed and in upper case, so callers can compare with a plain "V".
    return main.fieldByName(ProfilesTables::ProfileCols::ProfileType_LinkCode).asString().trimmed().toUpper();
}

void Edit(DataSet &row)
{
    if (row.state() == DataSetState::Browse)
        row.edit();
}

bool FindAddressOfType(TdmProfileClient &profile, int addressType)
{
    DataSet &addresses = profile.dsAddress();
    DataSet &instances = profile.dsAddrInstance();
    // The inner loop relies on the instances being those of the current address. Returning from
    // inside it leaves both data sets on the match.
    for (addresses.first(); !addresses.eof(); addresses.next()) {
        for (instances.first(); !instances.eof(); instances.next()) {
            if (instances.fieldByName(ProfilesTables::AddrInstanceCols::AddrType_LinkNo).asInteger() == addressType)
                return true;
        }
    }
    return false;
}

} // namespace ProfileRows
