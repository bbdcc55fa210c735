/*
 * Turns the raw link numbers, flags and times of the activity manager's rows into display texts.
 * CreateLocalAppServer supplies the in-process server, SetLogin hands it a login, and
 * AfterQueryOpen puts text handlers on the fields of the opened dataset. Some handlers also read a
 * second field of the same row through a pointer fetched beforehand, so they are tied to that open
 * dataset and are installed anew after an open.
 */
#include "features/activities/client/tdmactivitymanagerclient.h"

#include "data/dataset/field.h"
#include "features/activities/server/tdmactivitymanagerserver.h"
#include "features/activities/client/actmanagercollist.h"
#include "features/profiles/client/profilerowtexts.h"
#include "util/displaytexts.h"
#include "util/simpleongettextevents.h"

#include <optional>

namespace {

QString managerColumn(const char *text)
{
    return QString::fromLatin1(text);
}

} // namespace

std::unique_ptr<TdmBaseDataSnap> TdmActivityManagerClient::CreateLocalAppServer() const
{
    // The callback captures this client, so the client must still exist whenever the server asks
    // for its column list.
    return std::make_unique<TdmActivityManagerServer>([this] { return MakeColumnList<TActManagerColList>(); });
}

void TdmActivityManagerClient::SetLogin(const ManagerLogin &login)
{
    // The cast gives null when there is no in-process TdmActivityManagerServer; the login is then
    // dropped without an error.
    if (auto *server = dynamic_cast<TdmActivityManagerServer *>(ManagerServer()))
        server->SetLogin(login);
}

void TdmActivityManagerClient::AfterQueryOpen(DataSet &dataset)
{
    TdmManagerClient::AfterQueryOpen(dataset);
    ProfileRowTexts::InstallTypeText(dataset, managerColumn("PROFILETYPE_LINKCODE"));
    ProfileRowTexts::InstallPrimaryAgentText(dataset, managerColumn("PRIMARYAGENT_LINKNO"));
    // findField gives null when the query lacks the column; the handler then shows an empty text.
    const Field *createAgentName = dataset.findField(managerColumn("CREATEAGT1_NAME"));
    SetTextOf(dataset, managerColumn("CREATEAGENT_LINKNO"), [createAgentName](const Field &sender, QString &text, bool) {
        text = IsEmptyValue(sender) || !createAgentName ? QString() : createAgentName->asString();
    });
    PartnerSegmentText(dataset, managerColumn("PRIVLABEL_LINKNO1"));
    PartnerSegmentText(dataset, managerColumn("PRIVLABEL_LINKNO2"));
    BranchText(dataset, managerColumn("BRANCH_LINKNO"));
    SetTextOf(dataset, managerColumn("ACTTYPE_LINKNO"), [](const Field &sender, QString &text, bool) {
        text = IsEmptyValue(sender) ? QString() : Display_Activity::ActivityTypeLetter(sender.asInteger());
    });
    SetTextOf(dataset, managerColumn("PRIORITY"), [](const Field &sender, QString &text, bool) {
        text = IsEmptyValue(sender) ? QString() : Display_Activity::PriorityText(sender.asInteger());
    });
    SetTextOf(dataset, managerColumn("PRIVATE"), [](const Field &sender, QString &text, bool) {
        text = Display_Activity::YesNoText(sender.asString());
    });
    // A missing ISTODO column is passed on as nullopt, which keeps it apart from a column that is
    // present but empty.
    const Field *isTodo = dataset.findField(managerColumn("ISTODO"));
    SetTextOf(dataset, managerColumn("ACTDATETIME"), [isTodo](const Field &sender, QString &text, bool) {
        text = TSimpleOnGetTextEvents::ActionDateTimeGetText(
            sender.isNull() ? QDateTime() : sender.asDateTime(),
            isTodo ? std::optional<QString>(isTodo->asString()) : std::nullopt);
    });
    const Field *actDateTime = dataset.findField(managerColumn("ACTDATETIME"));
    SetTextOf(dataset, managerColumn("ALARMMINOFFSET"), [actDateTime](const Field &sender, QString &text, bool) {
        text = TSimpleOnGetTextEvents::AlarmMinOffsetGetText(sender.asString(), sender.value(),
                                                             actDateTime ? actDateTime->value() : QVariant());
    });
    MemoTexts(dataset);
}
