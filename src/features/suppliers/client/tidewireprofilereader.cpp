/*
 * Copies what the selection trees need from a profile's datasets into plain rows, so the trees can
 * be built without a dataset at hand. Read moves the cursors of the module it is given and relies
 * on the nested tables showing the rows of the current address or traveler. Load and
 * FullCardNumber each make a client module that lives only for the call.
 */
#include "features/suppliers/client/tidewireprofilereader.h"

#include "client/tdmbaselocaldatasnap.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/profiles/client/tdmlocalnewprofile.h"
#include "features/profiles/client/tdmprofileclient.h"
#include "features/profiles/model/profilescolumns.h"

namespace TidewireProfileReader {

namespace {

namespace ProfileCols = ProfilesTables::ProfileCols;
namespace CommunicationCols = ProfilesTables::CommunicationCols;
namespace CardCols = ProfilesTables::CardCols;
namespace AddrInstanceCols = ProfilesTables::AddrInstanceCols;

// An inactive dataset counts as having no rows. With `ownOnly`, rows carrying a traveler number
// above 0 are skipped; the cursor is left at the end.
QList<TidewireRow> rowsOf(DataSet &rows, bool ownOnly, ColumnName travelerColumn)
{
    QList<TidewireRow> result;
    if (!rows.isActive())
        return result;
    for (rows.first(); !rows.eof(); rows.next()) {
        // The profile's combined lists also hold copies of its travelers' rows.
        if (ownOnly && rows.fieldByName(travelerColumn).asLargeInt() > 0)
            continue;
        result.append(CurrentRow(rows));
    }
    return result;
}

} // namespace

// The upper-case keys matter: the tree builders look columns up by upper-case literals such as
// "COMMTYPE_LINKNO".
TidewireRow CurrentRow(const DataSet &rows)
{
    TidewireRow row;
    for (int i = 0; i < rows.fieldCount(); ++i) {
        const Field &field = rows.field(i);
        if (field.dataType() != ftDataSet)
            row.insert(field.fieldName().toUpper(), field.value());
    }
    return row;
}

TidewireProfileRows Read(TdmProfileClient &profile)
{
    TidewireProfileRows result;
    DataSet &main = profile.GetMainQueryDataset();
    result.ProfileType = main.fieldByName(ProfileCols::ProfileType_LinkCode).asString();
    result.Communications = rowsOf(profile.dsProfileCommun(), true, CommunicationCols::Passenger_LinkNo);
    result.Cards = rowsOf(profile.dsProfileCCFF(), true, CardCols::Passenger_LinkNo);
    DataSet &addresses = profile.dsAddress();
    if (addresses.isActive()) {
        for (addresses.first(); !addresses.eof(); addresses.next()) {
            // An address without uses keeps an empty InstanceTypes, which addAddresses lists under
            // the additional addresses.
            TidewireAddressRows address{CurrentRow(addresses), {}};
            DataSet &uses = profile.dsAddrInstance();
            if (uses.isActive()) {
                for (uses.first(); !uses.eof(); uses.next())
                    address.InstanceTypes << uses.fieldByName(AddrInstanceCols::AddrType_LinkNo).asLargeInt();
            }
            result.Addresses.append(address);
        }
    }
    DataSet &travelers = profile.dsPassenger();
    if (travelers.isActive()) {
        for (travelers.first(); !travelers.eof(); travelers.next()) {
            // The nested rows already belong to the current traveler, so they are read without the
            // filter used above.
            result.Travelers.append({CurrentRow(travelers),
                                     rowsOf(profile.dsPassCommun(), false, CommunicationCols::Passenger_LinkNo),
                                     rowsOf(profile.dsPassCCFF(), false, CardCols::Passenger_LinkNo)});
        }
        // The loop ends past the last traveler, so the cursor is put back on the first one.
        travelers.first();
    }
    return result;
}

TidewireProfileRows Load(TDMAppServerClient &connection, qint64 profileNo)
{
    auto profile = CreateClientDM<TdmProfileClient>(&connection);
    profile->LoadProfile(profileNo, false);
    return Read(*profile);
}

// The card is identified by its record number CCNo, not by the masked number. The qualified call
// picks the base class's DecryptCCNo even if a derived class declares its own.
QString FullCardNumber(TDMAppServerClient &connection, qint64 profileNo, const TidewireRequests::CCInfo &card)
{
    auto profile = CreateClientDM<TDMLocalNewProfile>(&connection);
    return profile->TDMLocalBaseUpdateDataset::DecryptCCNo(card.CCNo, profileNo);
}

} // namespace TidewireProfileReader
