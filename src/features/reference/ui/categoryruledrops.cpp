/*
 * Collects the numbers of dropped categories and deletes their rules only when Apply runs. ruleOn
 * does the search both for the Has queries and for Apply, so the rules a window is told about are
 * found the same way when they are removed. Profile rules exist per profile type and are searched
 * type by type, while the res card rules form one list.
 */
#include "features/reference/ui/categoryruledrops.h"

#include "features/reference/client/tdmprofilemandatoryclient.h"
#include "features/reference/client/tdmrescardmandatoryclient.h"

namespace {

const TProfType ProfileTypes[] = {TProfType::ptIndividual, TProfType::ptCommercial, TProfType::ptVendor,
                                  TProfType::ptServiceProvider, TProfType::ptAgent, TProfType::ptOther};

/// The position of the first Required or Optional rule on `catNo`; -1 when none.
int ruleOn(const TMandatoryFieldList &rules, int catNo)
{
    const int index = rules.IndexOfFieldNo(catNo);
    if (index < 0)
        return -1;
    const QString &flag = rules.GetItem(index).OpType();
    return ManditoryFields::IsMandatory(flag) || ManditoryFields::IsOptional(flag) ? index : -1;
}

} // namespace

bool CategoryRuleDrops::HasProfileRules(TdmProfileMandatoryClient &rules, int catNo)
{
    for (TProfType type : ProfileTypes) {
        if (ruleOn(rules.GetProfMandatory(type).MoreFields(), catNo) >= 0)
            return true;
    }
    return false;
}

bool CategoryRuleDrops::HasResCardRule(TdmRescardMandatoryClient &rules, int catNo)
{
    return ruleOn(rules.ResMandatoryField().ResMoreFieldList(), catNo) >= 0;
}

void CategoryRuleDrops::Clear()
{
    m_profile.clear();
    m_resCard.clear();
}

void CategoryRuleDrops::Apply(TdmProfileMandatoryClient *profileRules, TdmRescardMandatoryClient *resCardRules)
{
    if (profileRules && !m_profile.isEmpty()) {
        bool removed = false;
        for (TProfType type : ProfileTypes) {
            // Held by reference, so Delete changes the very object that is saved below and not a
            // copy of it.
            TProfManditoryField &rules = profileRules->GetProfMandatory(type);
            bool changed = false;
            for (int catNo : std::as_const(m_profile)) {
                // Looked up afresh for each category, because a Delete moves the entries behind
                // it.
                const int index = ruleOn(rules.MoreFields(), catNo);
                if (index >= 0) {
                    rules.MoreFields().Delete(index);
                    changed = true;
                }
            }
            // Only a type that lost a rule is saved, and the apply follows once after the loop: a
            // category with rules in two types gives two saves and one apply.
            if (changed)
                profileRules->SaveProfMandatory(rules);
            removed = removed || changed;
        }
        if (removed)
            profileRules->ApplyProfMandatory();
    }
    if (resCardRules && !m_resCard.isEmpty()) {
        TResMandatoryField &rules = resCardRules->ResMandatoryField();
        bool removed = false;
        for (int catNo : std::as_const(m_resCard)) {
            const int index = ruleOn(rules.ResMoreFieldList(), catNo);
            if (index >= 0) {
                rules.ResMoreFieldList().Delete(index);
                removed = true;
            }
        }
        if (removed) {
            resCardRules->WriteRescardMandatory(rules);
            resCardRules->SaveRescardMandatory();
        }
    }
    // Also forgets the drops of a module that was nullptr. An exception above skips this line, so
    // the drops then stay noted.
    Clear();
}
