/*
 * Turns the field values collected in the read state into one activity row and the rows of its
 * date-times. Each insert resets its statement, binds the keys and links this side decides, then
 * goes through the fields by name, leaving those without a rule of their own to ImportValueBinder.
 * InsertActivity leaves the new key in FlstLinkNos and InsertActDateTime reads it from there, so
 * the activity has to be written first. Both end a std::exception in a reported failure rather
 * than passing it on.
 */
#include "features/xmlimport/server/importactivities.h"

#include "data/tabledeclaration.h"
#include "features/activities/model/activitiescolumns.h"
#include "features/xmlimport/server/importstatement.h"
#include "features/xmlimport/server/importtables.h"
#include "features/xmlimport/server/importvaluebinder.h"
#include "features/xmlimport/server/tdminserts.h"
#include "features/xmlimport/server/tdmxml.h"
#include "features/xmlimport/server/xmlimportroutines.h"
#include "platform/exception.h"
#include "platform/timezoneutils.h"

using ImportTables::sqlName;
using XmlImport::ProfileReadState;
namespace Act = ActivitiesTables;

namespace {

const QString ActivityNoKey = QStringLiteral("ACTIVITYNO");

} // namespace

void ImportActivities::InsertActivity(ProfileReadState &state)
{
    namespace Cols = Act::ActivityCols;
    const QString errorText = QStringLiteral("Activity element generated an error (");
    ImportValueBinder values(m_run, state, m_xml.AgencyCipherKey(), errorText);
    try {
        m_inserts.ResetActivity();
        ImportStatement &insert = *m_inserts.qActivity();
        m_xml.GetFieldDefs(Act::Activity);
        const qint64 key = m_xml.GetNextId(QStringLiteral("ACTIVITYNO_GEN"));
        insert.bindValue(sqlName(Cols::ActivityNo), key);
        insert.bindValue(sqlName(Cols::Profile_LinkNo), state.profileKey());
        ImportValueBinder::BindNewRowStamps(insert);
        for (const auto &[name, value] : state.FlstElementParent.pairs()) {
            // The sender's key and profile link are passed over because both columns were bound
            // above with this database's own numbers; binding them here would overwrite those.
            if (value.isEmpty() || name == ActivityNoKey || name == u"PROFILE_LINKNO" || ImportValueBinder::ServerOwned(insert, name))
                continue;
            if (name == u"RESCARD_LINKNO") {
                // Only a res card the import wrote for this profile; the sender's number means nothing else here.
                const QString resCard = state.FlstLookupResCard.value(value);
                // A number without an entry in the lookup leaves the link column unbound instead
                // of storing the sender's number.
                if (!resCard.isEmpty())
                    insert.bindValue(sqlName(Cols::ResCard_LinkNo), resCard);
            } else if (name == u"REMARKS") {
                // Each decoded character stands for one byte, so toLatin1 restores the bytes and
                // fromUtf8 reads them: U+00C3 U+00A9 becomes "é". Text that does not decode leaves
                // the remarks unbound.
                if (const auto decoded = XmlImport::DecodeBase64(value))
                    insert.bindValue(name, QString::fromUtf8(decoded->toLatin1()));
            } else {
                values.bind(insert, name, value);
            }
        }
        insert.execute();
        // Set after execute, so a key whose row was not written never reaches the date-times.
        state.FlstLinkNos.set(ActivityNoKey, QString::number(key));
        state.FlstElementParent.clear();
    } catch (const std::exception &error) {
        values.ReportFailure(error, ActivityNoKey);
    }
}

void ImportActivities::InsertActDateTime(ProfileReadState &state)
{
    namespace Cols = Act::ActDateTimeCols;
    const QString errorText = QStringLiteral("ActDateTime element generated an error (");
    ImportValueBinder values(m_run, state, m_xml.AgencyCipherKey(), errorText);
    try {
        m_inserts.ResetActDateTime();
        ImportStatement &insert = *m_inserts.qActDateTime();
        m_xml.GetFieldDefs(Act::ActDateTime);
        insert.bindValue(sqlName(Cols::ActDateTimeNo), m_xml.GetNextId(QStringLiteral("ACTDATETIMENO_GEN")));
        insert.bindValue(sqlName(Cols::Activity_LinkNo), state.FlstLinkNos.value(ActivityNoKey));
        // The current time stands in when the stamp is missing or cannot be read.
        QDateTime moment = TimeZoneUtils::LocalToUTC(QDateTime::currentDateTime());
        std::optional<QDateTime> alarm;
        for (const auto &[name, value] : state.FlstElementParent.pairs()) {
            if (value.isEmpty() || name == u"ACTDATETIMENO" || name == u"ACTIVITY_LINKNO")
                continue;
            if (name == u"ACTDATETIMESTAMP") {
                if (const auto utc = XmlImport::XmlDateTimeToUTC(value))
                    moment = *utc;
            } else if (name == u"ALARMDATETIME") {
                // Only kept here: the offset needs the final moment, and the stamp may come later
                // in the list.
                alarm = XmlImport::XmlDateTimeToUTC(value);
            } else if (name != u"ACTDATETIME" && name != u"ALARMMINOFFSET") {
                // ACTDATETIME and ALARMMINOFFSET never get here, because both columns are worked
                // out after the loop.
                values.bind(insert, name, value);
            }
        }
        // A moment of 14:00 with an alarm at 13:15 gives 2700 seconds, stored as 45; an alarm at
        // 14:45 gives 45 too. Left-over seconds are dropped.
        insert.bindValue(sqlName(Cols::ActDateTime), moment);
        // Without an alarm the date-time has no offset at all.
        if (alarm)
            insert.bindValue(sqlName(Cols::AlarmMinOffset), qAbs(alarm->secsTo(moment)) / 60);
        insert.execute();
        state.FlstElementParent.clear();
    } catch (const std::exception &error) {
        values.ReportFailure(error);
    }
}
