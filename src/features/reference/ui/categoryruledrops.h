#pragma once

#include <QSet>

class TdmProfileMandatoryClient;
class TdmRescardMandatoryClient;

/**
 * The field rules a category window drops because the user made their
 * category inactive: kept until the window saves, so that discarding the
 * window's changes keeps the rules too.
 */
class CategoryRuleDrops
{
public:
    /// Whether any profile type has a Required or Optional rule on profile more-field category `catNo`.
    static bool HasProfileRules(TdmProfileMandatoryClient &rules, int catNo);
    /// Whether the res card rules hold a Required or Optional rule on res card more-field category `catNo`.
    static bool HasResCardRule(TdmRescardMandatoryClient &rules, int catNo);

    void DropProfileRules(int catNo) { m_profile.insert(catNo); }
    void DropResCardRule(int catNo) { m_resCard.insert(catNo); }
    bool IsEmpty() const { return m_profile.isEmpty() && m_resCard.isEmpty(); }
    void Clear();

    /**
     * Removes the first rule on each dropped category from every profile type's
     * rule set and from the res card rules, and stores the changed rule sets;
     * a module that is nullptr is passed over. Empty afterwards.
     */
    void Apply(TdmProfileMandatoryClient *profileRules, TdmRescardMandatoryClient *resCardRules);

private:
    QSet<int> m_profile;
    QSet<int> m_resCard;
};
