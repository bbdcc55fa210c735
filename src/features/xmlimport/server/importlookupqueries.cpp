/*
 * Builds and runs the statements behind the import form's choices, and inserts marketing
 * categories and codes. Most lists are delegated to TdmXml; the profile lists, settings and login
 * defaults go through lines(), which binds the values and the agency and turns two columns into
 * one "key=name" line. Callers that need single columns split that line again. Reads through
 * lines() swallow a failure and give an empty list, whereas the two inserts let it pass to the
 * caller.
 */
#include "features/xmlimport/server/importlookupqueries.h"

#include "data/firebird/fbstatement.h"
#include "features/profiles/model/profilescolumns.h"
#include "features/profiles/model/profilestables.h"
#include "features/reference/model/referencecolumns.h"
#include "features/reference/model/referencetables.h"
#include "features/security/model/securitycolumns.h"
#include "features/security/model/securitytables.h"
#include "features/settings/model/settingscolumns.h"
#include "features/settings/model/settingstables.h"
#include "features/xmlimport/server/importstatement.h"
#include "features/xmlimport/server/importtables.h"
#include "features/xmlimport/server/tdminserts.h"
#include "features/xmlimport/server/tdmxml.h"
#include "features/xmlimport/server/xmlimportroutines.h"

#include <QVariant>

using ImportTables::sqlName;

const QString ImportLookupQueries::PhoneDefaultsMessage =
    QStringLiteral("Please log into KS and update the your Phone Defaults under your Global Defaults or Login "
                   "settings. \r\nYour Country Code and/or Area Code are incomplete.");

namespace {

const QString AgencyParameter = QStringLiteral("AgencyNo");

/// " and <agency column> = :AgencyNo" for a table an agency owns, else nothing.
QString agencyCondition(const TableDecl &table)
{
    // The text begins with its own " and", so the templates put its placeholder directly after the
    // preceding condition, with no blank between. The parameter named here is the one lines()
    // looks for, so both must use AgencyParameter.
    const QString column = ImportTables::agencyColumn(table);
    return column.isEmpty() ? QString() : QStringLiteral(" and %1 = :%2").arg(column, AgencyParameter);
}

QString trimmedText(FbStatement &query, int column)
{
    // A null column becomes empty text, so a row with a missing value still yields a line.
    return query.isNull(column) ? QString() : query.value(column).toString().trimmed();
}

} // namespace

QStringList ImportLookupQueries::ProfileTypes()
{
    using namespace ProfilesTables;
    return m_xml.PrepareList(ProfileType, ProfileTypeCols::ProfileTypeCode, ProfileTypeCols::ProfileType,
                             ProfileTypeCols::ProfileTypeCode);
}

QStringList ImportLookupQueries::Branches()
{
    using namespace SettingsTables;
    return m_xml.PrepareList(Branch, BranchCols::BranchNo, BranchCols::Name, BranchCols::SortNo);
}

QStringList ImportLookupQueries::Banks()
{
    using namespace SettingsTables;
    return m_xml.PrepareList(Bank, BankCols::BankNo, BankCols::Remarks, BankCols::Remarks);
}

QStringList ImportLookupQueries::ArcNumbers()
{
    using namespace SettingsTables;
    return m_xml.PrepareList(ArcBranch, ArcBranchCols::ARCNo, ArcBranchCols::Name, ArcBranchCols::Name);
}

QStringList ImportLookupQueries::TravelTypes()
{
    using namespace SettingsTables;
    return m_xml.PrepareList(TravelType, TravelTypeCols::TravelTypeNo, TravelTypeCols::TravelType,
                             TravelTypeCols::TravelType);
}

QStringList ImportLookupQueries::MoreFieldCategories()
{
    using namespace ReferenceTables;
    QStringList named;
    for (const QString &line : m_xml.PrepareList(MoreFieldCat, MoreFieldCatCols::MOREFIELDCATNO,
                                                 MoreFieldCatCols::CATEGORY, MoreFieldCatCols::CATEGORY)) {
        // A category without a name comes as a line such as "12=", with nothing after the
        // separator, and is dropped here.
        if (!XmlImport::TextAfter(line, QStringLiteral("=")).isEmpty())
            named << line;
    }
    return named;
}

QStringList ImportLookupQueries::MarketingCategories()
{
    using namespace ReferenceTables;
    return m_xml.PrepareList(MarketingCategory, MarketingCategoryCols::CATEGORYNO,
                             MarketingCategoryCols::DESCRIPTION, MarketingCategoryCols::DESCRIPTION);
}

QStringList ImportLookupQueries::MarketingCodes()
{
    // These lines carry the category and code joined as "{category}{code}", the form
    // ImportMappingLists::CodeEntry builds. Mapping compares the two texts, so a change to one
    // form must be made to the other.
    return m_xml.PrepareCodeList();
}

QStringList ImportLookupQueries::namedProfiles(const QString &profileType)
{
    using namespace ProfilesTables;
    // The two columns must stay in the order key, name, because lines() reads them by position.
    // The name is used three more times through the same placeholder, and the upper-case name
    // sorts ahead of it, so letter case decides only between names that are otherwise equal.
    const QString sql =
        QStringLiteral("select %1, %2 from %3 where %4 = :ProfileType and %2 > '' and %2 is not null%5 order by %6, %2")
            .arg(sqlName(ProfileCols::ProfileNo), sqlName(ProfileCols::Name), sqlName(Profile),
                 sqlName(ProfileCols::ProfileType_LinkCode), agencyCondition(Profile), sqlName(ProfileCols::NameUpper));
    return lines(sql, {{QStringLiteral("ProfileType"), profileType}});
}

QStringList ImportLookupQueries::lines(const QString &sql, const QList<std::pair<QString, QVariant>> &values)
{
    QStringList result;
    try {
        FbStatement query(m_xml.Database(), m_xml.Transaction(), sql);
        for (const auto &[name, value] : values)
            query.bindValue(name, value);
        // Only tables with an agency column have this parameter in their SQL, so it is bound on
        // condition; values passed by the caller are expected to be in the statement.
        if (query.hasParameter(AgencyParameter))
            query.bindValue(AgencyParameter, m_xml.AgencyNo());
        query.execute(m_xml.Transaction());
        while (query.next())
            result << TdmXml::PairLine(trimmedText(query, 0), trimmedText(query, 1));
    } catch (const std::exception &) {
        // Lines read before the failure are thrown away too, so a caller gets the whole list or
        // nothing. It cannot tell a failed statement from one that found no rows.
        return {};
    }
    return result;
}

QString ImportLookupQueries::settingText(const QString &fieldName)
{
    using namespace SettingsTables;
    // FieldNo is selected only because lines() needs a second column. The value stands first, so a
    // row with value 1 and number 57 gives "1=57", and the part before the separator is the
    // setting.
    const QString sql = QStringLiteral("select %1, %2 from %3 where %4 = :FieldName%5")
                            .arg(sqlName(VelorSettingsCols::FieldStrValue), sqlName(VelorSettingsCols::FieldNo),
                                 sqlName(VelorSettings), sqlName(VelorSettingsCols::FieldName),
                                 agencyCondition(VelorSettings));
    const QStringList found = lines(sql, {{QStringLiteral("FieldName"), fieldName}});
    // Only the first row counts. A missing setting, an empty one and a failed read all give empty
    // text.
    return found.isEmpty() ? QString() : XmlImport::TextBefore(found.first(), QStringLiteral("=")).trimmed();
}

std::optional<ImportPhoneDefaults> ImportLookupQueries::PhoneDefaults(const QString &loginName)
{
    using namespace SecurityTables;
    // The country code takes the key's place in the line and the area code the name's: "44=20"
    // splits into country 44 and area 20.
    const QString sql = QStringLiteral("select %1, %2 from %3 where %4 = :LoginName%5")
                            .arg(sqlName(UserProfileCols::countryCode), sqlName(UserProfileCols::areaCode),
                                 sqlName(UserProfile), sqlName(UserProfileCols::loginName),
                                 agencyCondition(UserProfile));
    ImportPhoneDefaults defaults;
    const QStringList own = lines(sql, {{QStringLiteral("LoginName"), loginName}});
    if (!own.isEmpty()) {
        defaults.countryCode = XmlImport::TextBefore(own.first(), QStringLiteral("=")).trimmed();
        defaults.areaCode = XmlImport::TextAfter(own.first(), QStringLiteral("=")).trimmed();
    }
    // The country code alone decides, and both codes are replaced together so that they come from
    // one source. A login with no country code and area 212, in an agency set to 1 and 305, gets 1
    // and 305; the 212 is dropped. A login with a country code but no area code keeps its empty
    // area code.
    if (defaults.countryCode.isEmpty()) {
        defaults.countryCode = settingText(QStringLiteral("DEFAULTCOUNTRYCODE"));
        defaults.areaCode = settingText(QStringLiteral("DEFAULTAREACODE"));
    }
    if (defaults.countryCode.isEmpty())
        return std::nullopt;
    return defaults;
}

qint64 ImportLookupQueries::AddCategory(TdmInserts &inserts, const QString &description)
{
    using namespace ReferenceTables;
    m_xml.GetFieldDefs(MarketingCategory);
    // The key is fetched ahead of the insert, so it can be returned without reading the new row
    // back. Nothing is caught here: if the insert fails, no key is returned and the exception goes
    // to the caller.
    const qint64 categoryNo = m_xml.GetNextId(QStringLiteral("CATEGORYNO_GENERATOR"));
    ImportStatement *insert = inserts.qMarketingCategory();
    // The statement belongs to `inserts` and is not made for this call, so the reset has to come
    // before the binds, not after them.
    inserts.ResetMarketingCategory();
    insert->bindValue(sqlName(MarketingCategoryCols::CATEGORYNO), categoryNo);
    insert->bindText(sqlName(MarketingCategoryCols::DESCRIPTION), description);
    insert->execute();
    return categoryNo;
}

qint64 ImportLookupQueries::AddCode(TdmInserts &inserts, std::optional<qint64> categoryNo, const QString &code)
{
    using namespace ReferenceTables;
    m_xml.GetFieldDefs(MarketingCode);
    const qint64 codeNo = m_xml.GetNextId(QStringLiteral("CODENO_GEN"));
    ImportStatement *insert = inserts.qMarketingCode();
    inserts.ResetMarketingCode();
    insert->bindValue(sqlName(MarketingCodeCols::CodeNo), codeNo);
    // No category is bound as an invalid QVariant instead of a number such as 0, which would name
    // a category. A code stored this way does not appear among the lines of MarketingCodes(),
    // which lists codes that have a category.
    insert->bindValue(sqlName(MarketingCodeCols::Category_LinkNo), categoryNo ? QVariant(*categoryNo) : QVariant());
    insert->bindText(sqlName(MarketingCodeCols::CodeValue), code);
    insert->execute();
    return codeNo;
}
