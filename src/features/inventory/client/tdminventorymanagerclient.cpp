/*
 * Supplies the in-process server modules for the inventory manager and its pull list, and turns
 * raw column values into display text once a query has opened. Each server gets a callback that
 * builds its column list on request. The display handlers change only the text shown, so the
 * fields keep their stored values.
 */
#include "features/inventory/client/tdminventorymanagerclient.h"

#include "data/dataset/field.h"
#include "features/inventory/server/tdminventorypullmanagerserver.h"
#include "features/inventory/client/invenmanagercollists.h"
#include "features/profiles/client/profilerowtexts.h"

#include <QLocale>

namespace {

QString managerColumn(const char *text)
{
    return QString::fromLatin1(text);
}

} // namespace

std::unique_ptr<TdmBaseDataSnap> TdmInventoryManagerClient::CreateLocalAppServer() const
{
    // The callback captures this client by pointer, so the server must not call it after the
    // client is destroyed.
    return std::make_unique<TdmInventoryManagerServer>([this] { return MakeColumnList<TInvenManagerColList>(); });
}

bool TdmInventoryManagerClient::CheckInventoryFilterDetailColumnDetail(const DataSet &dataset) const
{
    // The cast yields null when the manager server is absent or of another type, and the answer is
    // then false.
    const auto *server = dynamic_cast<const TdmInventoryManagerServer *>(ManagerServer());
    return server && server->CheckInventoryFilterDetailColumnDetail(dataset);
}

void TdmInventoryManagerClient::AfterQueryOpen(DataSet &dataset)
{
    TdmManagerClient::AfterQueryOpen(dataset);
    ProfileRowTexts::InstallTypeText(dataset, managerColumn("PROFILETYPE_LINKCODE"));
    for (const char *amount : {"UNITBASE", "UNITTAX", "UNITCOMM", "PERPERSONBASE", "PERPERSONTAX", "PERPERSONCOMM",
                               "SINGLESUPPBASE", "SINGLESUPPTAX", "SINGLESUPPCOMM", "ADULTSUPPBASE", "ADULTSUPPTAX",
                               "ADULTSUPPCOMM", "CHILDSUPPBASE", "CHILDSUPPTAX", "CHILDSUPPCOMM"}) {
        AmountText(dataset, managerColumn(amount));
    }
    // Both words are looked up once, when the handler is installed, and captured by copy. The
    // comparison ignores surrounding blanks, so " Other " shows as the word for Miscellaneous,
    // while a value that doesn't match keeps its blanks.
    SetTextOf(dataset, managerColumn("TRAVELCATEGORY"), [miscellaneous = TdmManagerClient::Word("Miscellaneous"), other = TdmManagerClient::Word("Other")](
                                             const Field &sender, QString &text, bool) {
        const QString value = sender.asString();
        text = value.trimmed() == other ? miscellaneous : value;
    });
    // A null time shows as blank instead of being formatted as a time.
    SetTextOf(dataset, managerColumn("CHECKINTIME"), [](const Field &sender, QString &text, bool) {
        text = sender.isNull() ? QString() : QLocale().toString(sender.asDateTime().time(), QLocale::LongFormat);
    });
    RegionText(dataset, managerColumn("REGION_LINKNO"));
    MemoTexts(dataset);
}

std::unique_ptr<TdmBaseDataSnap> TdmInventoryPullManagerClient::CreateLocalAppServer() const
{
    return std::make_unique<TdmInventoryPullManagerServer>([this] { return MakeColumnList<TInvenPullColList>(); });
}
