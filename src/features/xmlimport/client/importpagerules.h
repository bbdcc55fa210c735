#pragma once

#include <QString>

/// The import form's pages, in their order.
enum class ImportPage { Main, Rule, Filter, Info, Map, Category, Code, Travel, Summary };

/// Which pages the included information calls for.
struct ImportPageChoices
{
    bool marketing = false;
    bool travelHistory = false;
};

/// Where Back leads from the summary or any page, by import type.
enum class ImportBackRule {
    /// The previous page wanted.
    Previous,
    /// The summary stays (the mailer import).
    SummaryStays,
    /// Back to the main page (the travel-history import).
    ToMain
};

/// The filter page as the user left it.
struct ImportFilterChoice
{
    enum class Kind { None, ProfileNo, ProfileType };
    Kind kind = Kind::None;
    QString profileNo;
    int checkedProfileTypes = 0;
};

/// The mapping page's boxes (their texts) and the choices that require them.
struct ImportMappingChoice
{
    bool saveProfileNo = false;
    QString moreField;
    QString agent;
    bool arcFromXml = true;
    QString arc;
    QString branch;
    QString vendor;
    QString bank;
    bool resCards = false;
    bool travelHistory = false;
};

/**
 * The rules of the import form's wizard: the page Next and Back lead to, with
 * the marketing pages skipped without "Marketing" and the travel type page
 * without "Travel History"; whether the filter and mapping pages are
 * complete; and when a loaded settings file still applies to a page.
 */
class ImportPageRules
{
public:
    /// The page after `current`; the summary is the last and stays.
    static ImportPage Next(ImportPage current, const ImportPageChoices &choices);
    /// The page before `current`; the main page is the first and stays.
    static ImportPage Back(ImportPage current, const ImportPageChoices &choices, ImportBackRule rule);

    static bool IsFilterComplete(const ImportFilterChoice &filter);
    static bool IsMappingComplete(const ImportMappingChoice &mapping);

    /**
     * A settings file loaded (or saved) while the form is open applies to a page not shown since, as long as the
     * database and the document are still those of the file (trimmed, letter case ignored).
     */
    static bool LoadedSettingsApply(bool settingsLoaded, bool pageShown, const QString &databasePath,
                                    const QString &document, const QString &savedDatabasePath,
                                    const QString &savedDocument);
};
