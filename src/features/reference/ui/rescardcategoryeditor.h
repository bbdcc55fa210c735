#pragma once

class CategoryRuleDrops;
class QWidget;
class TdmMoreFieldCatsClient;
class TdmRescardMandatoryClient;
class TdmRescardMoreFieldCatsClient;

/**
 * Adds or edits one row of the res card more-field categories through the
 * "Res Card More Fields Category" dialog, with the profile categories to link
 * to, the UDID numbers and the UDID numbers each res card category has, all
 * read from the modules' rows as they are now (unsaved changes included).
 * The row is posted on OK and stays a pending change of the module; a rule
 * the user agreed to drop goes into `drops`.
 */
class RescardCategoryEditor
{
public:
    struct Sources
    {
        TdmRescardMoreFieldCatsClient *categories = nullptr;
        TdmMoreFieldCatsClient *profileCategories = nullptr;
        /// The res card rules; nullptr: none is asked about.
        TdmRescardMandatoryClient *rules = nullptr;
    };

    RescardCategoryEditor(const Sources &sources, CategoryRuleDrops &drops);

    /// Adds a category numbered row count + 1; false when the user cancelled.
    bool Add(QWidget *parent);
    /// Edits the category numbered `catNo`; raises "Cannot find RESCARDMOREFIELDCATNO=<n>" when no row has it.
    bool Modify(QWidget *parent, int catNo);

private:
    bool run(QWidget *parent, bool isNew);

    Sources m_sources;
    CategoryRuleDrops &m_drops;
};
