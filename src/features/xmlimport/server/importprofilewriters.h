#pragma once

#include "features/xmlimport/server/importactivities.h"
#include "features/xmlimport/server/importcommaddress.h"
#include "features/xmlimport/server/importprofiledetails.h"
#include "features/xmlimport/server/importprofilerow.h"
#include "features/xmlimport/server/importrescards.h"
#include "features/xmlimport/server/importtravelhistory.h"
#include "features/xmlimport/server/profilereadstate.h"

class TdmInserts;
class TdmUpdates;
class TdmXml;

/**
 * The writers the profile reader writes an imported profile through, in the
 * import's transaction on the session's attachment: the profile row, its
 * communications and addresses, its details, res cards, travel history and
 * activities.
 */
class ImportProfileWriters : public XmlImport::ProfileWriters
{
public:
    ImportProfileWriters(XmlImport::ProfileRun &run, TdmXml &xml, TdmInserts &inserts, TdmUpdates &updates);

    void StartTransaction() override;
    void Commit() override;
    void Rollback() override;
    void ResetInsertQueries() override;
    void SaveProfile(XmlImport::ProfileReadState &state) override { m_profileRow.SaveProfile(state); }
    void SaveCommunications(XmlImport::ProfileReadState &state) override { m_rows.SaveCommunications(state); }
    void SaveAddress(XmlImport::ProfileReadState &state) override { m_rows.SaveAddress(state); }
    void EnsureDefaultAddressInstances(XmlImport::ProfileReadState &state) override
    {
        m_rows.EnsureDefaultAddressInstances(state);
    }
    void InsertProfileTravelCategories(XmlImport::ProfileReadState &state) override
    {
        m_details.InsertProfileTravelCategories(state);
    }
    void Write(XmlImport::ChildWrite write, XmlImport::ProfileReadState &state) override;
    /// Forgets what an earlier run wrote (its payments).
    void BeginRun() { m_travelHistory.BeginRun(); }

    ImportProfileRow &ProfileRow() { return m_profileRow; }
    ImportCommAddress &Rows() { return m_rows; }

private:
    TdmXml &m_xml;
    TdmInserts &m_inserts;
    ImportCommAddress m_rows;
    ImportProfileRow m_profileRow;
    ImportProfileDetails m_details;
    ImportResCards m_resCards;
    ImportTravelHistory m_travelHistory;
    ImportActivities m_activities;
};
