#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class TdmInserts;
class TdmXml;

/// The telephone country and area codes an import gives a number that names none.
struct ImportPhoneDefaults
{
    QString countryCode;
    QString areaCode;
};

/**
 * The look-up lists the import form offers, as "key=name" lines read in the
 * import's transaction, the phone defaults of the run, and the marketing
 * categories and codes the form adds for texts the database does not have.
 * Every statement binds its values and the session's agency where the table
 * is an agency's; a list whose statement fails answers no lines.
 */
class ImportLookupQueries
{
public:
    /// "Please log into KS and update ...": no country code for the login nor the agency.
    static const QString PhoneDefaultsMessage;

    explicit ImportLookupQueries(TdmXml &xml) : m_xml(xml) {}

    QStringList ProfileTypes();
    /// Agent and vendor profiles with a name, by their names.
    QStringList Agents() { return namedProfiles(QStringLiteral("A")); }
    QStringList Vendors() { return namedProfiles(QStringLiteral("V")); }
    QStringList Branches();
    QStringList Banks();
    QStringList ArcNumbers();
    QStringList TravelTypes();
    /// More-field categories with a name.
    QStringList MoreFieldCategories();
    QStringList MarketingCategories();
    /// "CODENO={category}{code}" lines of the codes that have a category.
    QStringList MarketingCodes();

    /**
     * The login's own country and area codes; without a country code the
     * agency's DEFAULTCOUNTRYCODE and DEFAULTAREACODE. None when no country
     * code is found either way.
     */
    std::optional<ImportPhoneDefaults> PhoneDefaults(const QString &loginName);

    /// Inserts a marketing category (its description cut to the column) in the import's transaction; its key.
    qint64 AddCategory(TdmInserts &inserts, const QString &description);
    /// Inserts a marketing code in `categoryNo` (none: no category); its key.
    qint64 AddCode(TdmInserts &inserts, std::optional<qint64> categoryNo, const QString &code);

private:
    QStringList namedProfiles(const QString &profileType);
    /// The lines of `sql` (two columns) with `values` and the agency bound.
    QStringList lines(const QString &sql, const QList<std::pair<QString, QVariant>> &values);
    QString settingText(const QString &fieldName);

    TdmXml &m_xml;
};
