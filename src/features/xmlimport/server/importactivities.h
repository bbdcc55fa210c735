#pragma once

#include "features/xmlimport/server/profilereadstate.h"

class TdmInserts;
class TdmXml;

/**
 * The activities of an imported profile with their date-times. An activity
 * is written when its first date-time starts (one without any is not
 * stored); its moments are stored in UTC and the alarm as whole minutes from
 * the moment, without sign, or none when the date-time has no alarm. A res
 * card is linked only when the sender's number names one of the same profile.
 */
class ImportActivities
{
public:
    ImportActivities(XmlImport::ProfileRun &run, TdmXml &xml, TdmInserts &inserts)
        : m_run(run), m_xml(xml), m_inserts(inserts)
    {
    }

    void InsertActivity(XmlImport::ProfileReadState &state);
    void InsertActDateTime(XmlImport::ProfileReadState &state);

private:
    XmlImport::ProfileRun &m_run;
    TdmXml &m_xml;
    TdmInserts &m_inserts;
};
