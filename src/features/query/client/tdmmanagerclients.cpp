/*
 * Gives the activity, dashboard profile and inventory lists their in-process server modules and
 * turns raw result values into the text a grid shows. Most CreateLocalAppServer methods hand the
 * server a callback that builds the list of offered columns, so the server can ask for one without
 * knowing the client's settings. Once a result has opened, AfterQueryOpen runs the inherited
 * version and then puts text handlers on the fields by name. The handlers change only what is
 * displayed, and some read a second field of the same row.
 */
#include "features/query/client/tdmmanagerclients.h"

#include "data/dataset/field.h"
#include "features/query/client/managercollists.h"
#include "features/query/server/tdmdashmanagerservers.h"
#include "features/query/server/tdminventorypullmanagerserver.h"
#include "platform/exception.h"
#include "util/displaytexts.h"
#include "util/lookuplist.h"
#include "util/simpleongettextevents.h"
#include "util/stringfuncs.h"

#include <QCoreApplication>
#include <QLocale>

#include <mutex>

namespace {

// Column names go through here and not through managerWord, because they must match the result's
// fields in any display language.
QString managerColumn(const char *text)
{
    return QString::fromLatin1(text);
}

QString managerWord(const char *text)
{
    return QCoreApplication::translate("TdmManagerClient", text);
}

/// Sets the display text of `fieldName` when the dataset has it.
void setTextOf(DataSet &dataset, const QString &fieldName, Field::GetTextHandler handler)
{
    // A result may lack the column; the handler is then simply dropped, so callers need no test of
    // their own.
    if (Field *field = dataset.findField(fieldName))
        field->setOnGetText(std::move(handler));
}

} // namespace

// --- activities ------------------------------------------------------------------------

std::unique_ptr<TdmBaseDataSnap> TdmActivityManagerClient::CreateLocalAppServer() const
{
    // The callback runs when the server asks for a list, so it sees the column settings in force
    // at that moment. It holds a bare pointer to this module, which must therefore outlive every
    // such call.
    return std::make_unique<TdmActivityManagerServer>([this] { return MakeColumnList<TActManagerColList>(); });
}

void TdmActivityManagerClient::SetLogin(const ManagerLogin &login)
{
    // With no in-process server the cast yields null and the login is dropped, not kept for later;
    // it has to be set while the server module exists.
    if (auto *server = dynamic_cast<TdmActivityManagerServer *>(ManagerServer()))
        server->SetLogin(login);
}

void TdmActivityManagerClient::AfterQueryOpen(DataSet &dataset)
{
    TdmManagerClient::AfterQueryOpen(dataset);
    ProfileTypeText(dataset, managerColumn("PROFILETYPE_LINKCODE"));
    PrimaryAgentText(dataset, managerColumn("PRIMARYAGENT_LINKNO"));
    // Looked up once and read at each display, so the name follows the dataset's current row. The
    // handler keeps the bare field pointer, which is usable only as long as the dataset keeps its
    // fields.
    const Field *createAgentName = dataset.findField(managerColumn("CREATEAGT1_NAME"));
    // The column holds a number but shows the agent's name; it stays blank when the number is
    // empty or the result has no name column.
    setTextOf(dataset, managerColumn("CREATEAGENT_LINKNO"), [createAgentName](const Field &sender, QString &text, bool) {
        text = IsEmptyValue(sender) || !createAgentName ? QString() : createAgentName->asString();
    });
    PartnerSegmentText(dataset, managerColumn("PRIVLABEL_LINKNO1"));
    PartnerSegmentText(dataset, managerColumn("PRIVLABEL_LINKNO2"));
    BranchText(dataset, managerColumn("BRANCH_LINKNO"));
    setTextOf(dataset, managerColumn("ACTTYPE_LINKNO"), [](const Field &sender, QString &text, bool) {
        text = IsEmptyValue(sender) ? QString() : Display_Activity::ActivityTypeLetter(sender.asInteger());
    });
    setTextOf(dataset, managerColumn("PRIORITY"), [](const Field &sender, QString &text, bool) {
        text = IsEmptyValue(sender) ? QString() : Display_Activity::PriorityText(sender.asInteger());
    });
    // No empty test here, unlike the columns above: YesNoText receives the plain text and decides
    // what an empty flag shows.
    setTextOf(dataset, managerColumn("PRIVATE"), [](const Field &sender, QString &text, bool) {
        text = Display_Activity::YesNoText(sender.asString());
    });
    const Field *isTodo = dataset.findField(managerColumn("ISTODO"));
    // An absent ISTODO column is passed as nullopt, which keeps it distinct from a column that is
    // there but blank. A null time is passed as an invalid QDateTime.
    setTextOf(dataset, managerColumn("ACTDATETIME"), [isTodo](const Field &sender, QString &text, bool) {
        text = TSimpleOnGetTextEvents::ActionDateTimeGetText(
            sender.isNull() ? QDateTime() : sender.asDateTime(),
            isTodo ? std::optional<QString>(isTodo->asString()) : std::nullopt);
    });
    const Field *actDateTime = dataset.findField(managerColumn("ACTDATETIME"));
    // The offset goes in both as text and as raw value, together with the raw action time and not
    // its display text. Without an action time column an invalid QVariant is passed.
    setTextOf(dataset, managerColumn("ALARMMINOFFSET"), [actDateTime](const Field &sender, QString &text, bool) {
        text = TSimpleOnGetTextEvents::AlarmMinOffsetGetText(sender.asString(), sender.value(),
                                                             actDateTime ? actDateTime->value() : QVariant());
    });
    MemoTexts(dataset);
}

std::unique_ptr<TdmBaseDataSnap> TdmDashActivityManagerClient::CreateLocalAppServer() const
{
    return std::make_unique<TdmDashActivityManagerServer>([this] { return MakeColumnList<TDashActColList>(); });
}

// --- dashboard profiles --------------------------------------------------------------

std::unique_ptr<TdmBaseDataSnap> TdmDashProfileManagerClient::CreateLocalAppServer() const
{
    // This server is created without a callback, so the hooks that supply its column list are
    // installed before it is handed over.
    auto server = std::make_unique<TdmDashProfileManagerServer>();
    installColumnHooks<TDashProfColList>(*server);
    return server;
}

void TdmDashProfileManagerClient::AfterQueryOpen(DataSet &dataset)
{
    TdmProfileManagerClient::AfterQueryOpen(dataset);
    PartnerSegmentText(dataset, managerColumn("PRIVLABEL_LINKNO1"));
    PartnerSegmentText(dataset, managerColumn("PRIVLABEL_LINKNO2"));
}

// --- group inventory -------------------------------------------------------------------

std::unique_ptr<TdmBaseDataSnap> TdmInventoryManagerClient::CreateLocalAppServer() const
{
    return std::make_unique<TdmInventoryManagerServer>([this] { return MakeColumnList<TInvenManagerColList>(); });
}

bool TdmInventoryManagerClient::CheckInventoryFilterDetailColumnDetail(const DataSet &dataset) const
{
    const auto *server = dynamic_cast<const TdmInventoryManagerServer *>(ManagerServer());
    return server && server->CheckInventoryFilterDetailColumnDetail(dataset);
}

void TdmInventoryManagerClient::AfterQueryOpen(DataSet &dataset)
{
    TdmManagerClient::AfterQueryOpen(dataset);
    ProfileTypeText(dataset, managerColumn("PROFILETYPE_LINKCODE"));
    // These prices are stored as whole hundredths: 123456 shows as 1,234.56 where the locale uses
    // those separators. A new price column needs its name here, or its raw number is shown.
    for (const char *amount : {"UNITBASE", "UNITTAX", "UNITCOMM", "PERPERSONBASE", "PERPERSONTAX", "PERPERSONCOMM",
                               "SINGLESUPPBASE", "SINGLESUPPTAX", "SINGLESUPPCOMM", "ADULTSUPPBASE", "ADULTSUPPTAX",
                               "ADULTSUPPCOMM", "CHILDSUPPBASE", "CHILDSUPPTAX", "CHILDSUPPCOMM"}) {
        AmountText(dataset, managerColumn(amount));
    }
    // Both words are translated once, when the handler is installed. Blanks around the value are
    // ignored for the comparison but letter case counts, and a value that does not match is shown
    // untrimmed.
    setTextOf(dataset, managerColumn("TRAVELCATEGORY"), [miscellaneous = managerWord("Miscellaneous"), other = managerWord("Other")](
                                             const Field &sender, QString &text, bool) {
        const QString value = sender.asString();
        text = value.trimmed() == other ? miscellaneous : value;
    });
    // Only the time of day is shown, in the default locale's long format; the date part is
    // ignored.
    setTextOf(dataset, managerColumn("CHECKINTIME"), [](const Field &sender, QString &text, bool) {
        text = sender.isNull() ? QString() : QLocale().toString(sender.asDateTime().time(), QLocale::LongFormat);
    });
    RegionText(dataset, managerColumn("REGION_LINKNO"));
    MemoTexts(dataset);
}

std::unique_ptr<TdmBaseDataSnap> TdmInventoryPullManagerClient::CreateLocalAppServer() const
{
    // Only the server class and the column list differ from the inventory manager; the display
    // texts are inherited.
    return std::make_unique<TdmInventoryPullManagerServer>([this] { return MakeColumnList<TInvenPullColList>(); });
}
