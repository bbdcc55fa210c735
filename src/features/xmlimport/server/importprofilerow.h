#pragma once

#include "features/xmlimport/server/profilereadstate.h"

#include <QList>
#include <QString>

class ImportCommAddress;
class ImportStatement;
class TdmInserts;
class TdmUpdates;
class TdmXml;

/**
 * The profile row of an imported profile: whether the pass takes it, which
 * stored profile it matches by the configured key, and its insert or update
 * with the server's stamps for the import's user. Also the branch and bank
 * mappings, and the agent and vendor profiles that res cards and bookings
 * name, found by the same keys or created.
 *
 * Keys and look-ups go through the bound look-ups of TdmXml; a key that must
 * be a number and is not finds nothing.
 */
class ImportProfileRow
{
public:
    /// The user the import's stamps name.
    static const QString ImportUser;

    ImportProfileRow(XmlImport::ProfileRun &run, TdmXml &xml, TdmInserts &inserts, TdmUpdates &updates,
                     ImportCommAddress &rows)
        : m_run(run), m_xml(xml), m_inserts(inserts), m_updates(updates), m_rows(rows)
    {
    }

    /// Selects, matches and writes the current profile.
    void SaveProfile(XmlImport::ProfileReadState &state);
    /// Sets FflgImport, FpiProfile and the PROFILENO key.
    void SelectProfile(XmlImport::ProfileReadState &state);
    /// The PROFILENO matching `key` by `rule` (of `profileType` with `withType`), or empty text.
    QString FindProfileNo(TMatchProfile rule, const QString &key, bool withType, const QString &profileType);
    void PrepareProfileInsert(XmlImport::ProfileReadState &state);
    void PrepareProfileUpdate(XmlImport::ProfileReadState &state);
    /// The BRANCH key the branch values name, or empty text.
    QString MapBranch(const XmlImport::ElementValues &branch);
    /// The BANK key of the document's bank number.
    QString MapBank(const QString &bankNo);
    /// The agent ("A") or vendor ("V") profile an element names, or empty text.
    QString FindLinkedProfile(const XmlImport::ElementValues &values, const QList<XmlImport::ElementValues> &records,
                              const QString &profileType);
    /// Creates the agent or vendor profile an element names, with its address and communications; empty text
    /// when it could not be written.
    QString InsertLinkedProfile(const XmlImport::ElementValues &values, const QList<XmlImport::ElementValues> &records,
                                const QString &profileType);

private:
    /// The key MatchProfile builds from a profile's values and its communication records.
    QString matchKey(const XmlImport::ElementValues &values, const QList<XmlImport::ElementValues> &records);
    /// The agent of an AGENTNAME: the agent profile of that name, never a profile of another type.
    QString agentByName(const QString &name);
    void bindStamps(ImportStatement &statement, bool newRow);
    void bindBranch(ImportStatement &statement, const XmlImport::ElementValues &branch, bool keepStored);
    /// Lays the document's profile values over the statement.
    void bindDocumentValues(ImportStatement &statement, const XmlImport::ProfileReadState &state, bool update);
    /// Writes the document's PROFILENO into the configured more field, once per profile and category.
    void saveProfileNumberField(const XmlImport::ProfileReadState &state);
    void clearValues(XmlImport::ProfileReadState &state);

    XmlImport::ProfileRun &m_run;
    TdmXml &m_xml;
    TdmInserts &m_inserts;
    TdmUpdates &m_updates;
    ImportCommAddress &m_rows;
};
