/*
 * Looks a vendor up by code, then chain code, then phone, and turns the result into a filled
 * TVendorInfo or a question to the agent. Search does the look-ups and never asks; FindPNRVendor
 * maps its outcome to a dialog or a plain true. TakeVendorRow is the one place where a found row
 * is copied into the booking's vendor. The dialogs come from pickers that may be absent, and then
 * each question counts as cancelled.
 */
#include "features/pnrimport/client/pnrvendormatcher.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/pnrimport/client/pnrimportpickers.h"
#include "features/profiles/client/tdmselectprofileclient.h"
#include "features/profiles/model/profilescolumns.h"
#include "features/rescards/model/pnr/tvendorinfo.h"
#include "util/displaytexts.h"

#include <QCoreApplication>

namespace AddressCols = ProfilesTables::AddressCols;
namespace ProfileCols = ProfilesTables::ProfileCols;

namespace {

/// Closes the look-up's rows when the search is done, also after a failure.
class RowsClosed
{
public:
    // Only a reference is held, so the guard must end before the module that owns the rows.
    explicit RowsClosed(DataSet &rows) : m_rows(rows) {}
    ~RowsClosed() { m_rows.close(); }
    RowsClosed(const RowsClosed &) = delete;
    RowsClosed &operator=(const RowsClosed &) = delete;

private:
    DataSet &m_rows;
};

// A look-up that does not deliver the column gives an empty text instead of failing.
QString textOf(const DataSet &row, QStringView column)
{
    const Field *field = row.findField(column);
    return field ? field->asString() : QString();
}

} // namespace

PnrVendorMatcher::PnrVendorMatcher(TDMAppServerClient &connection, PnrImportPickers *pickers)
    : m_connection(connection), m_pickers(pickers)
{
}

// Pickers passed to the constructor come first. The registered ones are fetched on each call, so
// they may be registered after this object is built; callers must check for null.
PnrImportPickers *PnrVendorMatcher::pickers() const
{
    return m_pickers ? m_pickers : PnrImportPickers::Instance();
}

QString PnrVendorMatcher::TravelCategoryOfResType(int resType)
{
    return Display_Travelcategory::TravelCategoryText(Display_Travelcategory::TravelCategoryFromIndex(resType));
}

void PnrVendorMatcher::TakeVendorRow(TVendorInfo &info, const DataSet &row)
{
    info.VendorNo = row.fieldByName(ProfileCols::ProfileNo).asLargeInt();
    info.VendorName = row.fieldByName(ProfileCols::Name).asString();
    // A vendor without a rate leaves the booking's commission as it was.
    if (!row.fieldByName(ProfileCols::Rate1).isNull())
        info.VendorComm = int(row.fieldByName(ProfileCols::Rate1).asLargeInt());
    info.AirlineNo = int(row.fieldByName(ProfileCols::AirlineNo).asLargeInt());
    // The lists are replaced, not extended: afterwards there is exactly one address, even if its
    // texts are empty, and at most one phone and one fax.
    info.AddressList.clear();
    TAddress &address = info.AddressList.add();
    address.Address1 = textOf(row, AddressCols::Address1);
    address.Address2 = textOf(row, AddressCols::Address2);
    address.City = textOf(row, AddressCols::City);
    address.State = textOf(row, AddressCols::State);
    address.Zip = textOf(row, AddressCols::Zip);
    address.Country = textOf(row, AddressCols::Country);
    address.AddrInstanceList.add().AddrType = 1;
    info.CommList.clear();
    const std::pair<int, QString> comms[] = {{2, textOf(row, u"PHONE")}, {1, textOf(row, u"FAX")}};
    for (const auto &[type, value] : comms) {
        if (value.trimmed().isEmpty())
            continue;
        TCommunication &comm = info.CommList.add();
        comm.CommType = type;
        comm.CommValue = value;
        // PrefillOf in PnrNewVendor passes on primary communications only, so the flag decides
        // whether these numbers reach a new vendor's prefill.
        comm.IsPrimary = true;
    }
}

// Each later step runs only while the outcome is still NotFound. An ambiguous code therefore ends
// the search without trying chain code or phone, and `info` is changed only when the outcome is
// Found.
PnrVendorMatcher::Outcome PnrVendorMatcher::Search(TVendorInfo &info, bool byInterfaceID, bool tryPhone)
{
    std::unique_ptr<TdmSelectProfileClient> lookup = CreateClientDM<TdmSelectProfileClient>(&m_connection);
    // All look-ups below fill this one row set, so a found row has to be copied before the set is
    // closed or searched again.
    DataSet &rows = lookup->MainQuery();
    const auto search = [&](const QString &interfaceID, const QString &supplierCode, const QString &phone,
                            qint64 providerNo, qint64 travelCategory) {
        return lookup->GetPNRVendorInfo(interfaceID, supplierCode, phone, providerNo, travelCategory);
    };
    // An interface ID is searched without a provider but may be limited to a travel category. A
    // supplier's vendor code is searched within its provider and ignores the category argument.
    const auto byKey = [&](qint64 travelCategory) {
        return byInterfaceID ? search(info.VendorID, {}, {}, -1, travelCategory)
                             : search({}, info.VendorID, {}, info.TidewireNo, -1);
    };

    Outcome outcome = Outcome::NotFound;
    if (!info.VendorID.trimmed().isEmpty()) {
        RowsClosed closed(rows);
        const int found = byKey(-1);
        if (found == 1) {
            TakeVendorRow(info, rows);
            outcome = Outcome::Found;
        } else if (found > 1) {
            outcome = Outcome::Ambiguous;
            // Only the interface ID search can be narrowed. If three vendors share an ID and one
            // has the booking's category, that one is taken; if two or none have it, the outcome
            // stays Ambiguous.
            if (byInterfaceID) {
                // The first result is closed before the second search; the guard closes the
                // second.
                rows.close();
                if (byKey(Display_Travelcategory::TravelCategoryFromIndex(info.ResType)) == 1) {
                    TakeVendorRow(info, rows);
                    outcome = Outcome::Found;
                }
            }
        }
    }
    if (outcome == Outcome::NotFound && !info.ChainCode.trimmed().isEmpty()) {
        RowsClosed closed(rows);
        // The chain code is looked up as an interface ID. Even a single hit is only a possible
        // match, so no row is taken and the agent decides.
        if (search(info.ChainCode, {}, {}, -1, -1) > 0)
            outcome = Outcome::ChainMatch;
    }
    if (outcome == Outcome::NotFound && tryPhone) {
        QString phone;
        for (const TCommunication &comm : info.CommList) {
            // The first phone with a value is the only one tried; the search uses its formatted
            // text.
            if (comm.CommType == 2 && !comm.CommValue.trimmed().isEmpty()) {
                phone = comm.CommValueFormatted;
                break;
            }
        }
        if (!phone.isEmpty()) {
            RowsClosed closed(rows);
            // Several vendors with the same phone count as not found, unlike several with the same
            // code.
            if (search({}, {}, phone, -1, -1) == 1) {
                TakeVendorRow(info, rows);
                outcome = Outcome::Found;
            }
        }
    }
    return outcome;
}

bool PnrVendorMatcher::FindPNRVendor(TVendorInfo &info, bool byInterfaceID, bool tryPhone)
{
    const Outcome outcome = Search(info, byInterfaceID, tryPhone);
    PnrImportPickers *ask = pickers();
    switch (outcome) {
    case Outcome::Found:
        return true;
    case Outcome::Ambiguous: {
        if (!ask)
            return false;
        PnrImportPickers::VendorQuery query;
        query.fromSupplierConnection = !byInterfaceID;
        query.multipleFound = true;
        query.listKey = info.VendorID;
        query.listProviderNo = byInterfaceID ? -1 : info.TidewireNo;
        return ask->ShowVendorQuery(info, query);
    }
    case Outcome::ChainMatch: {
        if (!ask)
            return false;
        PnrImportPickers::VendorQuery query;
        query.fromSupplierConnection = !byInterfaceID;
        query.multipleFound = true;
        // The list is filled by chain code. The provider number stays at its default of -1, even
        // for a supplier connection, because the chain search used no provider either.
        query.listKey = info.ChainCode;
        query.message = QCoreApplication::translate("PnrVendorMatcher", "No match for Vendor Interface ID") + QStringLiteral(" [")
            + info.VendorID + QStringLiteral("] ") + info.VendorName
            + QCoreApplication::translate("PnrVendorMatcher", ". Possible match for chain code. Travel Category: ")
            + TravelCategoryOfResType(info.ResType);
        return ask->ShowVendorQuery(info, query);
    }
    case Outcome::NotFound:
        break;
    }
    // Only NotFound gets here; the other outcomes have returned above.
    return ShowNewVendorPrompt(info, !byInterfaceID);
}

bool PnrVendorMatcher::ShowNewVendorPrompt(TVendorInfo &info, bool fromSupplierConnection)
{
    PnrImportPickers *ask = pickers();
    // Declining the first dialog ends the matter, and the vendor query is not opened.
    if (!ask || !ask->ShowVendorNotFound(info, fromSupplierConnection))
        return false;
    return ShowVendorQuery(info, fromSupplierConnection);
}

bool PnrVendorMatcher::ShowVendorQuery(TVendorInfo &info, bool fromSupplierConnection)
{
    PnrImportPickers *ask = pickers();
    // The number is reset before anything can return, so a cancelled query, or one without
    // pickers, does not leave an earlier vendor's number behind.
    info.VendorNo = -1;
    if (!ask)
        return false;
    PnrImportPickers::VendorQuery query;
    query.fromSupplierConnection = fromSupplierConnection;
    return ask->ShowVendorQuery(info, query);
}
