#pragma once

#include "features/xmlimport/server/profilereadstate.h"

#include <QString>
#include <QStringList>

class ImportStatement;
class TdmInserts;
class TdmXml;
struct TableDecl;

/**
 * The communications and addresses of an imported profile, merged into what
 * the profile holds: the primary communication of each type and the address
 * instance of each address type stand at most once, and whether an import
 * takes over such a slot depends on whether it writes the profile's general
 * information. A new profile also gets the default address instances the
 * rest of the program expects.
 *
 * The three row writers (InsertCommunication, InsertAddress,
 * InsertAddrInstance) serve linked profiles too; they never raise and answer
 * empty text or false when the row could not be written.
 */
class ImportCommAddress
{
public:
    ImportCommAddress(XmlImport::ProfileRun &run, TdmXml &xml, TdmInserts &inserts)
        : m_run(run), m_xml(xml), m_inserts(inserts)
    {
    }

    /// Writes the collected communication records, marks COMMNO done and frees the records.
    void SaveCommunications(XmlImport::ProfileReadState &state);
    /// Writes the current ADDRESS and its instances; clears the values and frees the records.
    void SaveAddress(XmlImport::ProfileReadState &state);
    /// Completes a new profile's instances of the address types 1, 2 and 3.
    void EnsureDefaultAddressInstances(XmlImport::ProfileReadState &state);

    /// The new COMMNO, or empty text.
    QString InsertCommunication(const QString &profileNo, const QString &isPrimary, const QString &passengerName,
                                const QString &description, const QString &value, const QString &commType);
    /// The address values in the order the import names them: ADDRESS1 to DESCRIPTION.
    struct AddressValues
    {
        QString address1, address2, city, state, zip, country, aptSuite, description;
    };
    static AddressValues AddressOf(const XmlImport::ElementValues &values);
    /// The new ADDRESSNO, or empty text.
    QString InsertAddress(const QString &profileNo, const AddressValues &address);
    bool InsertAddrInstance(const QString &profileNo, const QString &addrType, const XmlImport::ElementValues &months,
                            const QString &addressNo);

    /// Whether the comma-separated list names a general address type (1, 2, 3).
    static bool HasGeneralAddrType(const QString &types);
    /// Whether the comma-separated list names another address type (4, 5, or an empty item).
    static bool HasOtherAddrType(const QString &types);

private:
    /// Whether the profile's general information is written: it is new, or updated with its general values.
    bool writesGeneral(const XmlImport::ProfileReadState &state) const;
    bool included(TIncludeValue value) const;
    /// The record's value as it is stored: a telephone number normalised, a value of no letter or digit empty.
    QString storedValue(const XmlImport::ElementValues &record) const;
    /// Writes one record; false when it was to be written and could not be.
    bool saveCommunication(XmlImport::ProfileReadState &state, const XmlImport::ElementValues &record,
                           QSet<qint64> &primaryTypes);
    /// Writes the instances of one record for the address; false when its last type could not be written.
    bool saveInstance(XmlImport::ProfileReadState &state, const XmlImport::ElementValues &record,
                      const QString &addressNo, QSet<qint64> &types);

    XmlImport::ProfileRun &m_run;
    TdmXml &m_xml;
    TdmInserts &m_inserts;
};
