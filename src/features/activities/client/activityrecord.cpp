#include "features/activities/client/activityrecord.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/activities/client/activitywindowrules.h"
#include "features/activities/client/tdmactivityclient.h"
#include "features/activities/server/activitiescolumns.h"
#include "platform/exception.h"
#include "remote/serverexceptions.h"

#include <QCoreApplication>

namespace ActivityCols = ActivitiesTables::ActivityCols;
namespace ActDateTimeCols = ActivitiesTables::ActDateTimeCols;

namespace {

QString recordText(const char *text)
{
    return QCoreApplication::translate("TfmBaseActivityDSP", text);
}

void setLink(Field &field, qint64 value)
{
    if (value < 1)
        field.clear();
    else
        field.setAsLargeInt(value);
}

} // namespace

ActivityRecord::ActivityRecord(TDMAppServerClient *connection)
    : m_module(CreateClientDM<TdmActivityClient>(connection))
{
}

ActivityRecord::~ActivityRecord() = default;

bool ActivityRecord::hasRow() const
{
    // A new activity is a row being inserted until the window posts it.
    const DataSet &rows = m_module->GetMainQueryDataset();
    return rows.isActive() && (!rows.isEmpty() || rows.state() == DataSetState::Insert);
}

void ActivityRecord::Load(qint64 activityNo)
{
    m_module->LoadActivity(activityNo);
    if (!hasRow())
        throw ERecordNotExist(recordText("Record does not exist!"));
    m_module->GetMainQueryDataset().first();
}

void ActivityRecord::New(int actType)
{
    m_module->NewActivity(true);
    m_module->GetMainQueryDataset().fieldByName(ActivityCols::ActType_LinkNo).setAsLargeInt(actType);
}

void ActivityRecord::Close()
{
    m_module->GetMainQueryDataset().close();
}

qint64 ActivityRecord::ActivityNo() const
{
    if (!hasRow())
        return -1;
    return m_module->GetMainQueryDataset().fieldByName(ActivityCols::ActivityNo).asLargeInt();
}

qint64 ActivityRecord::ActDateTimeNo() const
{
    if (!hasRow())
        return -1;
    return m_module->GetMainQueryDataset().fieldByName(ActDateTimeCols::ActDateTimeNo).asLargeInt();
}

int ActivityRecord::ActType() const
{
    if (!hasRow())
        return -1;
    const Field &type = m_module->GetMainQueryDataset().fieldByName(ActivityCols::ActType_LinkNo);
    return type.isNull() ? -1 : int(type.asLargeInt());
}

qint64 ActivityRecord::ProfileLinkNo() const
{
    if (!hasRow())
        return -1;
    const Field &link = m_module->GetMainQueryDataset().fieldByName(ActivityCols::Profile_LinkNo);
    return link.isNull() ? -1 : link.asLargeInt();
}

qint64 ActivityRecord::ResCardLinkNo() const
{
    if (!hasRow())
        return -1;
    const Field &link = m_module->GetMainQueryDataset().fieldByName(ActivityCols::ResCard_LinkNo);
    return link.isNull() ? -1 : link.asLargeInt();
}

bool ActivityRecord::IsToDo() const
{
    return hasRow()
           && m_module->GetMainQueryDataset().fieldByName(ActivityCols::IsToDo).asString() == QLatin1String("Y");
}

QDateTime ActivityRecord::ShownDateTime() const
{
    if (!hasRow())
        return {};
    const Field &stored = m_module->GetMainQueryDataset().fieldByName(ActDateTimeCols::ActDateTime);
    return stored.isNull() ? QDateTime() : ActivityWindowRules::ShownActDateTime(stored.asDateTime(), IsToDo());
}

QDateTime ActivityRecord::CreateDate() const
{
    if (!hasRow())
        return {};
    const Field &created = m_module->GetMainQueryDataset().fieldByName(ActivityCols::CreateDate);
    return created.isNull() ? QDateTime() : created.asDateTime();
}

QString ActivityRecord::CreateUser() const
{
    return hasRow() ? m_module->GetMainQueryDataset().fieldByName(ActivityCols::CreateUser).asString() : QString();
}

QString ActivityRecord::UserName() const
{
    return hasRow() ? m_module->GetMainQueryDataset().fieldByName(ActivityCols::UserName).asString() : QString();
}

QString ActivityRecord::Remarks() const
{
    return hasRow() ? m_module->GetMainQueryDataset().fieldByName(ActivityCols::Remarks).asString() : QString();
}

void ActivityRecord::Write(const Values &values)
{
    DataSet &row = m_module->GetMainQueryDataset();
    if (row.state() == DataSetState::Browse)
        row.edit();
    Field &when = row.fieldByName(ActDateTimeCols::ActDateTime);
    if (values.localDateTime.isValid())
        when.setAsDateTime(ActivityWindowRules::StoredActDateTime(values.localDateTime, IsToDo()));
    else
        when.clear();
    setLink(row.fieldByName(ActivityCols::Profile_LinkNo), values.profileNo);
    setLink(row.fieldByName(ActivityCols::ResCard_LinkNo), values.rescardNo);
    row.fieldByName(ActivityCols::Remarks).setAsString(values.remarks);
    row.fieldByName(ActivityCols::UserName).setAsString(values.userName.toUpper());
    row.post();
}

void ActivityRecord::Apply()
{
    m_module->ApplyUpdates(recordText("Activity"));
}
