#pragma once

#include "features/xmlimport/server/profilereadstate.h"

#include <QString>

class ImportProfileRow;
class TdmInserts;
class TdmXml;

/**
 * The res cards of an imported profile with their branch, creating agent,
 * passengers and reservations (each with its vendor and passengers). The
 * sender's numbers of res cards, res card passengers and reservations are
 * kept with their new keys, so that activities, reservation passengers and
 * bookings find the rows written for them; a traveler is looked up among the
 * profile's own. A failed res card or reservation is marked, and its
 * children are read but not written.
 */
class ImportResCards
{
public:
    ImportResCards(XmlImport::ProfileRun &run, TdmXml &xml, TdmInserts &inserts, ImportProfileRow &profileRow)
        : m_run(run), m_xml(xml), m_inserts(inserts), m_profileRow(profileRow)
    {
    }

    void AddResCard(XmlImport::ProfileReadState &state);
    void UpdateResCardBranch(XmlImport::ProfileReadState &state);
    void UpdateResCardAgent(XmlImport::ProfileReadState &state);
    void AddResCardPassenger(XmlImport::ProfileReadState &state);
    void AddReservation(XmlImport::ProfileReadState &state);
    void UpdateReservationVendor(XmlImport::ProfileReadState &state);
    void AddReservationPassenger(XmlImport::ProfileReadState &state);

    /// The agent ("A") or vendor ("V") profile the current element names, created when the database has none.
    QString LinkedProfile(XmlImport::ProfileReadState &state, const QString &profileType);

private:
    XmlImport::ProfileRun &m_run;
    TdmXml &m_xml;
    TdmInserts &m_inserts;
    ImportProfileRow &m_profileRow;
};
