/*
 * Works out which page of the import form comes next or before, and whether the choices made are
 * enough. Next and Back move one page along the ImportPage numbering and then pass over pages
 * whose choice is switched off. The functions depend on their arguments alone.
 */
#include "features/xmlimport/client/importpagerules.h"

namespace {

// Has no range check of its own; Next returns early on Summary and Back on Main, so neither steps
// past those ends.
ImportPage step(ImportPage page, int by)
{
    return ImportPage(int(page) + by);
}

bool sameName(const QString &one, const QString &other)
{
    return one.trimmed().compare(other.trimmed(), Qt::CaseInsensitive) == 0;
}

} // namespace

ImportPage ImportPageRules::Next(ImportPage current, const ImportPageChoices &choices)
{
    if (current == ImportPage::Summary)
        return current;
    ImportPage next = step(current, 1);
    // The category page goes with the code page.
    if (next == ImportPage::Category && !choices.marketing)
        next = ImportPage::Travel;
    // Must follow the category test: with marketing and travel history both off, Category first
    // becomes Travel and then Summary here.
    if (next == ImportPage::Travel && !choices.travelHistory)
        next = ImportPage::Summary;
    return next;
}

ImportPage ImportPageRules::Back(ImportPage current, const ImportPageChoices &choices, ImportBackRule rule)
{
    // Tested first, so this rule wins from any page, Summary included.
    if (rule == ImportBackRule::ToMain)
        return ImportPage::Main;
    if (current == ImportPage::Main || (rule == ImportBackRule::SummaryStays && current == ImportPage::Summary))
        return current;
    ImportPage previous = step(current, -1);
    if (previous == ImportPage::Travel && !choices.travelHistory)
        previous = choices.marketing ? ImportPage::Code : ImportPage::Map;
    // Catches a plain step back that lands on Code; the branch above has already chosen between
    // Code and Map when Travel is passed over.
    if (previous == ImportPage::Code && !choices.marketing)
        previous = ImportPage::Map;
    return previous;
}

bool ImportPageRules::IsFilterComplete(const ImportFilterChoice &filter)
{
    switch (filter.kind) {
    case ImportFilterChoice::Kind::ProfileNo:
        return !filter.profileNo.isEmpty();
    case ImportFilterChoice::Kind::ProfileType:
        return filter.checkedProfileTypes > 0;
    case ImportFilterChoice::Kind::None:
        break;
    }
    // Without a filter there is nothing to fill in, so the choice counts as complete.
    return true;
}

bool ImportPageRules::IsMappingComplete(const ImportMappingChoice &mapping)
{
    const bool booked = mapping.travelHistory || mapping.resCards;
    // Each bracket is one missing entry. With only resCards set and the arc taken from the XML,
    // agent, branch and vendor are required, but the bank is not.
    return !((mapping.saveProfileNo && mapping.moreField.isEmpty()) || (mapping.resCards && mapping.agent.isEmpty())
             || (!mapping.arcFromXml && mapping.arc.isEmpty()) || (booked && mapping.branch.isEmpty())
             || (booked && mapping.vendor.isEmpty()) || (mapping.travelHistory && mapping.bank.isEmpty()));
}

bool ImportPageRules::LoadedSettingsApply(bool settingsLoaded, bool pageShown, const QString &databasePath,
                                          const QString &document, const QString &savedDatabasePath,
                                          const QString &savedDocument)
{
    // Once the page has been shown, loaded settings no longer apply. Both names must match,
    // ignoring case and outer spaces.
    return settingsLoaded && !pageShown && sameName(databasePath, savedDatabasePath)
           && sameName(document, savedDocument);
}
