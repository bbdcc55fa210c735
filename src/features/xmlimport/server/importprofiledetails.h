#pragma once

#include "features/xmlimport/server/profilereadstate.h"

#include <QString>

class ImportStatement;
class ImportValueBinder;
class TdmInserts;
class TdmXml;

/**
 * The detail rows of an imported profile that merge with nothing: travel
 * categories, travelers, special dates (with the special-date types they
 * name, created once per name whatever its letter case), cards, groups (only
 * when the profile lacks them), more-field values (with their categories)
 * and checked marketing codes (each once). Each writer reads the element's
 * collected values, clears them, and reports its own failure as the
 * element's error; the profile stays written.
 */
class ImportProfileDetails
{
public:
    ImportProfileDetails(XmlImport::ProfileRun &run, TdmXml &xml, TdmInserts &inserts)
        : m_run(run), m_xml(xml), m_inserts(inserts)
    {
    }

    /// The TRAVELCATEGORY_LINKNO of a category text ("Serv Fee" is 9), or 0 for an unknown one.
    static int TravelCategoryNo(const QString &text);

    void InsertProfileTravelCategories(XmlImport::ProfileReadState &state);
    void InsertPassenger(XmlImport::ProfileReadState &state);
    void InsertSpecialDate(XmlImport::ProfileReadState &state);
    void InsertCard(XmlImport::ProfileReadState &state);
    void InsertGroup(XmlImport::ProfileReadState &state);
    void InsertProfMoreField(XmlImport::ProfileReadState &state);
    void InsertProfileMarketing(XmlImport::ProfileReadState &state);

private:
    /// The key of the row of `text` in a look-up table, inserted when the table has none; empty when that failed.
    QString specialDateType(const QString &description);
    QString moreFieldCategory(const QString &category);
    /// Runs `write`; a failure is reported with the element's error text and comment.
    template<typename Write>
    void guarded(XmlImport::ProfileReadState &state, const QString &errorText, Write write,
                 XmlImport::FailureComment comment = XmlImport::FailureComment::Preceding);

    XmlImport::ProfileRun &m_run;
    TdmXml &m_xml;
    TdmInserts &m_inserts;
};
