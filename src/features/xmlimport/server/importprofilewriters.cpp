#include "features/xmlimport/server/importprofilewriters.h"

#include "features/xmlimport/server/tdminserts.h"
#include "features/xmlimport/server/tdmxml.h"

ImportProfileWriters::ImportProfileWriters(XmlImport::ProfileRun &run, TdmXml &xml, TdmInserts &inserts,
                                           TdmUpdates &updates)
    : m_xml(xml)
    , m_inserts(inserts)
    , m_rows(run, xml, inserts)
    , m_profileRow(run, xml, inserts, updates, m_rows)
{
}

void ImportProfileWriters::StartTransaction()
{
    m_xml.Transaction();
}

void ImportProfileWriters::Commit()
{
    m_xml.Commit();
}

void ImportProfileWriters::Rollback()
{
    m_xml.Rollback();
}

void ImportProfileWriters::ResetInsertQueries()
{
    // The statements of the other parts are reset by their writers before each row.
    m_inserts.ResetProfile();
    m_inserts.ResetAddress();
    m_inserts.ResetAddrInstance();
    m_inserts.ResetCommunication();
}
