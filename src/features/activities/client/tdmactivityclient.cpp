/*
 * Gives the client its access to activities: it loads, creates and deletes them through inherited
 * provider methods and supplies TdmServerActivity as the local server. The first new activity
 * comes from NewActivity and further ones in the same dataset from CreateNextActivity; both set
 * default fields and leave the row for the caller to fill and post. InsertMailerRec runs that
 * whole sequence for one mailer, including the save.
 */
#include "features/activities/client/tdmactivityclient.h"

#include "features/activities/model/activitiescolumns.h"
#include "platform/exception.h"

#include "data/dataset/field.h"
#include "features/activities/server/tdmserveractivity.h"

#include <QCoreApplication>

namespace ActivityCols = ActivitiesTables::ActivityCols;
namespace ActDateTimeCols = ActivitiesTables::ActDateTimeCols;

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

// Shared by both ways of creating an activity. The date-time record gets a temporary number even
// when the activity has a real key, and callers may overwrite the "N" afterwards, as the merge
// does for to-dos.
void TdmActivityClient::setNewActivityDefaults(qint64 key)
{
    DataSet &activity = GetMainQueryDataset();
    activity.fieldByName(ActivityCols::ActivityNo).setAsLargeInt(key);
    activity.fieldByName(ActDateTimeCols::ActDateTimeNo).setAsLargeInt(GetNextTempRecNo());
    activity.fieldByName(ActivityCols::IsToDo).setAsString(QStringLiteral("N"));
}

qint64 TdmActivityClient::NewActivity(bool ReturnRealKey)
{
    // New records use the same load as existing ones, with a special number in place of a record
    // number; the load returns the key of the new row.
    const qint64 key = LoadActivity(ReturnRealKey ? NewGeneratorRecNo : NewTempRecNo);
    setNewActivityDefaults(key);
    return key;
}

qint64 TdmActivityClient::CreateNextActivity(bool ReturnRealKey)
{
    // The key is fetched before insert(), so a failure to get one leaves no half-made row in the
    // dataset.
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
    auto field = [&activity](ColumnName name) -> Field & {
        return activity.fieldByName(name);
    };
    if (ProfNo < 1)
        field(ActivityCols::Profile_LinkNo).clear();
    else
        field(ActivityCols::Profile_LinkNo).setAsLargeInt(ProfNo);
    if (ResNo < 1)
        field(ActivityCols::ResCard_LinkNo).clear();
    else
        field(ActivityCols::ResCard_LinkNo).setAsLargeInt(ResNo);
    field(ActivityCols::Remarks).setAsString(Details.join(u'\n'));
    field(ActivityCols::ActType_LinkNo).setAsLargeInt(MailerActivityType);
    field(ActivityCols::UserName).setAsString(LoginName);
    // Stored as passed, with no conversion to UTC at this point.
    field(ActDateTimeCols::ActDateTime).setAsDateTime(ReminderDt);
    field(ActDateTimeCols::CompletionDate).clear();
    field(ActDateTimeCols::CompleteAgent).clear();
    field(ActivityCols::SubCategory).setAsString(MailerType);
    field(ActivityCols::Subject).setAsString(Subject);
    field(ActivityCols::MailerID).setAsString(MailerID);
    field(ActivityCols::LinkDetails).setAsString(LinkDet);
    field(ActivityCols::Private).setAsString(QStringLiteral("0"));
    activity.post();
    // Only the save is wrapped: its errors reach the caller as "Error Saving Activity: " and the
    // reason, while an error from post() above arrives unchanged.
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
