#pragma once

#include "features/xmlimport/server/importcommaddress.h"
#include "features/xmlimport/server/importprofilerow.h"
#include "features/xmlimport/server/profilereadstate.h"

class TdmInserts;
class TdmUpdates;
class TdmXml;

/**
 * The writers the profile reader writes an imported profile through, in the
 * import's transaction on the session's attachment: the profile row, its
 * communications and addresses. The writes of travelers, special dates,
 * cards, groups, more fields, marketing, res cards, invoices and activities
 * are not taken yet: they leave their parent keys absent.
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
    void InsertProfileTravelCategories(XmlImport::ProfileReadState &) override {}
    void Write(XmlImport::ChildWrite, XmlImport::ProfileReadState &) override {}

    ImportProfileRow &ProfileRow() { return m_profileRow; }
    ImportCommAddress &Rows() { return m_rows; }

private:
    TdmXml &m_xml;
    TdmInserts &m_inserts;
    ImportCommAddress m_rows;
    ImportProfileRow m_profileRow;
};
