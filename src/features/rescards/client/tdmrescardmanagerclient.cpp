/*
 * Turns the raw codes, link numbers and amounts of an opened res card query into the texts shown
 * for them. Once the query is open, text callbacks are attached to its columns, and they call the
 * static converters here whenever a text is needed, so the stored values stay unchanged. Login and
 * field categories take another way: they are handed straight to the in-process server.
 */
#include "features/rescards/client/tdmrescardmanagerclient.h"

#include "data/dataset/field.h"
#include "features/rescards/client/rescardmanagercollist.h"
#include "features/profiles/client/profilerowtexts.h"
#include "features/rescards/server/tdmrescardmanagerserver.h"
#include "util/stringfuncs.h"


namespace {

QString managerColumn(const char *text)
{
    return QString::fromLatin1(text);
}

} // namespace

std::unique_ptr<TdmBaseDataSnap> TdmRescardManagerClient::CreateLocalAppServer() const
{
    // The callback holds a plain pointer to this client, so the server must not call it after the
    // client is gone.
    return std::make_unique<TdmRescardManagerServer>([this] { return MakeColumnList<TResCardManagerColList>(); });
}

void TdmRescardManagerClient::SetLogin(const ManagerLogin &login)
{
    // The cast gives null for another kind of server, and the login is then not passed on.
    if (auto *server = dynamic_cast<TdmRescardManagerServer *>(ManagerServer()))
        server->SetLogin(login);
}

void TdmRescardManagerClient::SetResCardMoreFieldCategories(const QList<TabValues::MoreFieldRows::Category> &categories)
{
    if (auto *server = dynamic_cast<TdmRescardManagerServer *>(ManagerServer()))
        server->SetResCardMoreFieldCategories(categories);
}

QString TdmRescardManagerClient::StatusText(const QString &stored)
{
    if (stored == QLatin1String("0"))
        return TdmManagerClient::Word("Active");
    if (stored == QLatin1String("1"))
        return TdmManagerClient::Word("Departed");
    if (stored == QLatin1String("2"))
        return TdmManagerClient::Word("Cancelled");
    return stored;
}

QString TdmRescardManagerClient::BookingStatusText(const QVariant &stored)
{
    if (stored.isNull() || !stored.isValid())
        return {};
    switch (stored.toLongLong()) {
    case 1:
        return TdmManagerClient::Word("Quoted");
    case 2:
        return TdmManagerClient::Word("Confirmed");
    case 3:
        return TdmManagerClient::Word("Cancelled");
    default:
        return {};
    }
}

// Works on the raw value, which counts ten-thousandths. 2.5 is raw 25000: whole 2, rest 5000, an
// exact half, and 2 is even, so it stays 2; 3.5 becomes 4 and -3.5 becomes -4.
qint64 TdmRescardManagerClient::WholeHundredths(Currency hundredths)
{
    // Halves go to the even neighbour.
    const qint64 raw = hundredths.raw();
    qint64 whole = raw / Currency::Scale;
    const qint64 rest = raw % Currency::Scale;
    const qint64 twice = 2 * (rest < 0 ? -rest : rest);
    // The sign comes from raw because whole may be 0: -0.7 has whole 0 and must still go to -1.
    const qint64 away = raw < 0 ? -1 : 1;
    if (twice > Currency::Scale || (twice == Currency::Scale && whole % 2 != 0))
        whole += away;
    return whole;
}

void TdmRescardManagerClient::AfterQueryOpen(DataSet &dataset)
{
    TdmManagerClient::AfterQueryOpen(dataset);
    MemoTexts(dataset);
    ProfileRowTexts::InstallTypeText(dataset, managerColumn("PROFILETYPE_LINKCODE"));
    ProfileRowTexts::InstallPrimaryAgentText(dataset, managerColumn("PRIMARYAGENT_LINKNO"));
    PartnerSegmentText(dataset, managerColumn("PRIVLABEL_LINKNO1"));
    PartnerSegmentText(dataset, managerColumn("PRIVLABEL_LINKNO2"));
    // Looked up once and kept by the callback, which reads the name from the dataset's current
    // row; without that column the text is empty.
    const Field *createAgentName = dataset.findField(managerColumn("CREATEAGT1_NAME"));
    TdmManagerClient::SetTextOf(dataset, managerColumn("CREATEAGENT_LINKNO"), [createAgentName](const Field &sender, QString &text, bool) {
        text = IsEmptyValue(sender) || !createAgentName ? QString() : createAgentName->asString();
    });
    // Matches by prefix, so numbered variants of the branch column get the text too.
    for (int i = 0; i < dataset.fieldCount(); ++i)
        if (const QString name = dataset.field(i).fieldName(); name.startsWith(managerColumn("BRANCH_LINKNO")))
            BranchText(dataset, name);
    TdmManagerClient::SetTextOf(dataset, managerColumn("STATUS"), [](const Field &sender, QString &text, bool) {
        text = StatusText(sender.asString().trimmed());
    });
    RegionText(dataset, managerColumn("REGION_LINKNO"));
    // Times 100 turns units into hundredths: 12.345 becomes 1234.5, rounds to 1234 and shows as
    // 12.34.
    for (const char *amount : {"RESTOTAL", "INVOICEDTOTAL", "BALANCE", "CALCTOTALBASE", "CALCTOTALTAX",
                               "CALCTOTALCOMM", "CALCTOTALFARE", "ALLOCATEDTOTALFARE"})
        TdmManagerClient::SetTextOf(dataset, managerColumn(amount), [](const Field &sender, QString &text, bool) {
            // The amounts are shown to the hundredth, halves to even.
            text = IsEmptyValue(sender) ? QString()
                                        : StringFuncs::FormatCents(WholeHundredths(sender.asAmount() * 100));
        });
    TdmManagerClient::SetTextOf(dataset, managerColumn("RESCONFSTATUS_LINKNO"), [](const Field &sender, QString &text, bool) {
        text = BookingStatusText(sender.value());
    });
}
