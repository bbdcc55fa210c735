#include "features/activities/client/tdmactivityclient.h"

#include "platform/exception.h"

#include "data/dataset/field.h"
#include "features/activities/server/tdmserveractivity.h"

#include <QCoreApplication>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("TdmActivityClient", text);
}

constexpr qint64 MailerActivityType = 2;

} // namespace

TdmActivityClient::TdmActivityClient(TDMAppServerClient *ParamDMAppServerClient)
    : TDMBaseLocalDSEditProvider(ParamDMAppServerClient)
{
}

TdmActivityClient::~TdmActivityClient() = default;

std::unique_ptr<TdmBaseDataSnap> TdmActivityClient::CreateLocalAppServer() const
{
    return std::make_unique<TdmServerActivity>();
}

qint64 TdmActivityClient::LoadActivity(qint64 RecNo)
{
    return LoadRecord(RecNo, QStringLiteral("RecNo"), false);
}

void TdmActivityClient::setNewActivityDefaults(qint64 key)
{
    DataSet &activity = GetMainQueryDataset();
    activity.fieldByName(QStringLiteral("ActivityNo")).setAsLargeInt(key);
    activity.fieldByName(QStringLiteral("ActDateTimeNo")).setAsLargeInt(GetNextTempRecNo());
    activity.fieldByName(QStringLiteral("IsToDo")).setAsString(QStringLiteral("N"));
}

qint64 TdmActivityClient::NewActivity(bool ReturnRealKey)
{
    const qint64 key = LoadActivity(ReturnRealKey ? NewGeneratorRecNo : NewTempRecNo);
    setNewActivityDefaults(key);
    return key;
}

qint64 TdmActivityClient::CreateNextActivity(bool ReturnRealKey)
{
    const qint64 key = ReturnRealKey ? GetNewRecNo() : GetRecNoIndex();
    GetMainQueryDataset().insert();
    setNewActivityDefaults(key);
    return key;
}

void TdmActivityClient::InsertMailerRec(qint64 ProfNo, qint64 ResNo, const QString &Subject,
                                        const QStringList &Details, const QDateTime &ReminderDt,
                                        const QString &MailerID, const QString &MailerType, const QString &LinkDet,
                                        const QString &LoginName)
{
    NewActivity(false);
    DataSet &activity = GetMainQueryDataset();
    auto field = [&activity](const char *name) -> Field & {
        return activity.fieldByName(QLatin1String(name));
    };
    if (ProfNo < 1)
        field("Profile_LinkNo").clear();
    else
        field("Profile_LinkNo").setAsLargeInt(ProfNo);
    if (ResNo < 1)
        field("ResCard_LinkNo").clear();
    else
        field("ResCard_LinkNo").setAsLargeInt(ResNo);
    field("Remarks").setAsString(Details.join(u'\n'));
    field("ActType_LinkNo").setAsLargeInt(MailerActivityType);
    field("UserName").setAsString(LoginName);
    field("ActDateTime").setAsDateTime(ReminderDt);
    field("CompletionDate").clear();
    field("CompleteAgent").clear();
    field("SubCategory").setAsString(MailerType);
    field("Subject").setAsString(Subject);
    field("MailerID").setAsString(MailerID);
    field("LinkDetails").setAsString(LinkDet);
    field("Private").setAsString(QStringLiteral("0"));
    activity.post();
    try {
        RunDSMethod(QStringLiteral("TdmActivityClient.InsertMailerRec"), [this] { ApplyProviderUpdates(); },
                    Repeat::Never);
    } catch (const std::exception &error) {
        throw Exception(tr("Error Saving") + u' ' + tr("Activity") + QStringLiteral(": ") + messageOf(error));
    }
}

void TdmActivityClient::DeleteActivityNo(qint64 ActNo)
{
    DeleteRecord(ActNo);
}
