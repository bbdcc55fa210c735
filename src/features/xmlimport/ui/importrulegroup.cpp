/*
 * Builds the radio buttons of the import rule and translates between them and two structures: Read
 * writes the checked choices to TVelorXMLImpParams, and Apply checks the buttons that a
 * TXmlImportSettings asks for. The match and branch buttons are kept in lists and known by
 * position, so the order in which the constructor creates them must agree with the arrays in Read
 * and the indexes in Apply. Toggling "Match and update" runs matchRuleToggled, which enables or
 * disables the groups that matter only when matching.
 */
#include "features/xmlimport/ui/importrulegroup.h"

#include "features/xmlimport/client/tvelorxmlimpparams.h"
#include "ui/formbuilder.h"

#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

/// A titled group of radio buttons, one a row.
QGroupBox *radioGroup(const QString &title, const char *objectName,
                      std::initializer_list<std::pair<const char *, QString>> buttons, QList<QRadioButton *> &made)
{
    // The group is the parent of its radio buttons, and Qt makes buttons of one parent exclusive,
    // so a choice here never unchecks one in another group.
    auto *group = TitledGroup(title, QString::fromLatin1(objectName));
    auto *layout = new QVBoxLayout(group);
    for (const auto &[name, caption] : buttons) {
        auto *radio = Named(new QRadioButton(caption, group), name);
        layout->addWidget(radio);
        made << radio;
    }
    return group;
}

// Pairs radios and choices by position: when the second button is checked, the result is
// choices[1]. The loop stops at the shorter of the two, and `otherwise` is returned when no button
// within that range is checked.
template <class Choice, std::size_t N>
Choice checkedChoice(const QList<QRadioButton *> &radios, const Choice (&choices)[N], Choice otherwise)
{
    for (int i = 0; i < radios.size() && i < int(N); ++i) {
        if (radios.at(i)->isChecked())
            return choices[i];
    }
    return otherwise;
}

} // namespace

ImportRuleGroup::ImportRuleGroup(QWidget *parent) : QGroupBox(tr("&Import rule:"), parent)
{
    setObjectName(QStringLiteral("gbImportRule"));
    auto *layout = new QVBoxLayout(this);
    // Both members start as null, so the first pass finds m_insertAll empty and fills it, and the
    // second fills m_matchUpdate. Swapping the two entries would swap the members.
    for (const auto &[name, caption] : {std::pair{"rbInsertAll", tr("Insert all as new record")},
                                        std::pair{"rbMatchUpdate", tr("Match and update")}}) {
        auto *radio = Named(new QRadioButton(caption, this), name);
        layout->addWidget(radio);
        (m_insertAll ? m_matchUpdate : m_insertAll) = radio;
    }
    m_insertAll->setChecked(true);
    m_matchUsing = radioGroup(tr("&Match using:"), "gbMatchUsing",
                              {{"rbMatchProfileNo", tr("Profile number")},
                               {"rbMatchInterfaceId", tr("Interface Id")},
                               {"rbMatchWebId", tr("Web Id and web password")},
                               {"rbMatchEmail", tr("Primary E-mail address (Communication level)")},
                               {"rbMatchIdAgent", tr("Interface Id and Primary agent")}},
                              m_matchRadios);
    m_matchRadios.first()->setChecked(true);
    QList<QRadioButton *> found;
    m_matchFound = radioGroup(tr("If match &found"), "gbMatchFound",
                              {{"rbUpdateGen", tr("Update General Info")},
                               {"rbDoNotUpdateGen", tr("Do not update General Info")}},
                              found);
    // The positions follow the list passed just above: 0 updates the general information, 1 leaves
    // it alone.
    m_updateGen = found[0];
    m_doNotUpdateGen = found[1];
    m_updateGen->setChecked(true);
    QList<QRadioButton *> notFound;
    m_matchNotFound = radioGroup(tr("If match no&t found"), "gbMatchNotFound",
                                 {{"rbAddProfile", tr("Add profile")}, {"rbSkipProfile", tr("Skip profile")}},
                                 notFound);
    m_addProfile = notFound[0];
    m_skipProfile = notFound[1];
    m_skipProfile->setChecked(true);
    // This box only frames the two groups below. Their radio buttons belong to the inner groups,
    // so the choice for a match and the choice for a miss stay independent.
    m_updateRule = TitledGroup(tr("Update rule:"), QStringLiteral("gbUpdateRule"));
    auto *updateLayout = new QVBoxLayout(m_updateRule);
    updateLayout->addWidget(m_matchFound);
    updateLayout->addWidget(m_matchNotFound);
    m_branchMatch = radioGroup(tr("B&ranch match rule:"), "gbBranchMatch",
                               {{"rbBranchId", tr("Branch Id")},
                                {"rbBranchName", tr("Branch name")},
                                {"rbBranchNo", tr("Branch number")}},
                               m_branchMatchRadios);
    // The last button is the branch number, the same choice Read falls back to.
    m_branchMatchRadios.last()->setChecked(true);

    auto *rules = new QHBoxLayout;
    rules->addWidget(m_matchUsing);
    rules->addWidget(m_updateRule);
    layout->addLayout(rules);
    layout->addWidget(m_branchMatch);
    connect(m_matchUpdate, &QRadioButton::toggled, this, &ImportRuleGroup::matchRuleToggled);
    // "Insert all" was checked before the signal was connected and m_matchUpdate has not toggled
    // since, so the first disabling of the match groups needs this direct call.
    matchRuleToggled();
}

void ImportRuleGroup::SetForImportType(bool travelHistory)
{
    // Hiding a button does not uncheck it, so the visible alternative is checked explicitly below.
    // Checking m_matchUpdate also unchecks the hidden m_insertAll and, if it was not checked
    // before, enables the match groups through its toggled signal.
    m_insertAll->setVisible(false);
    m_updateGen->setVisible(false);
    m_doNotUpdateGen->setChecked(true);
    m_matchUpdate->setChecked(true);
    (travelHistory ? m_branchMatchRadios.first() : m_branchMatchRadios.last())->setChecked(true);
}

// Every field is written whichever rule is checked: with "Insert all", the disabled groups still
// supply their current choices.
void ImportRuleGroup::Read(TVelorXMLImpParams &params) const
{
    params.ImportRule =
        m_matchUpdate->isChecked() ? TXmlImportRule::irMatchAndUpdate : TXmlImportRule::irInsertAllAsNewRec;
    // Same order as the buttons in m_matchRadios: a checked "Web Id and web password" is index 2
    // and gives muWebIDAndWebPassword. A new button needs its entry at the same position here and
    // its index in Apply.
    constexpr TXmlMatchUsing matches[] = {TXmlMatchUsing::muProfileNo, TXmlMatchUsing::muInterfaceID,
                                          TXmlMatchUsing::muWebIDAndWebPassword,
                                          TXmlMatchUsing::muPrimaryEmailAddress,
                                          TXmlMatchUsing::muInterfaceIDAndPrimaryAgent};
    params.MatchUsing = checkedChoice(m_matchRadios, matches, TXmlMatchUsing::muProfileNo);
    params.UpdateRuleWhenMatching = m_updateGen->isChecked() ? TXmlUpdateRuleWhenMatching::urwmUpdateGeneralInfo
                                                             : TXmlUpdateRuleWhenMatching::urwmDoNotUpdateGeneralInfo;
    params.UpdateRuleWhenNotMatching = m_addProfile->isChecked() ? TXmlUpdateRuleWhenNotMatching::urwnmAddProfile
                                                                 : TXmlUpdateRuleWhenNotMatching::urwnmDoSkipProfile;
    constexpr TXmlBranchMatchRule branchRules[] = {TXmlBranchMatchRule::bmrBranchID,
                                                   TXmlBranchMatchRule::bmrBranchName,
                                                   TXmlBranchMatchRule::bmrBranchNo};
    params.BranchMatchRule = checkedChoice(m_branchMatchRadios, branchRules, TXmlBranchMatchRule::bmrBranchNo);
}

// With an option other than ioUpdate, the match, found and not-found choices keep their earlier
// state, while the branch rule is set in both cases.
void ImportRuleGroup::Apply(const TXmlImportSettings &settings)
{
    if (settings.ImportOption == TImportOption::ioUpdate) {
        m_matchUpdate->setChecked(true);
        // The radios' order: profile number, interface id, web id, e-mail, interface id and primary agent.
        const int match = settings.MatchProfile == TMatchProfile::mpProfileNo       ? 0
                          : settings.MatchProfile == TMatchProfile::mpInterfaceId    ? 1
                          : settings.MatchProfile == TMatchProfile::mpIdPrimaryAgent ? 4
                          : settings.MatchProfile == TMatchProfile::mpWebIdPw        ? 2
                                                                                     : 3;
        // For example, mpIdPrimaryAgent gives 4, the fifth button. A value not named in the chain
        // gives 3, the e-mail button.
        m_matchRadios.at(match)->setChecked(true);
        (settings.UpdateOption == TUpdateOption::uoUpdateGen ? m_updateGen : m_doNotUpdateGen)->setChecked(true);
        (settings.UpdateNotFoundOption == TUpdateNotFoundOption::unfSkip ? m_skipProfile : m_addProfile)
            ->setChecked(true);
    } else {
        m_insertAll->setChecked(true);
    }
    // Any value other than the id or the name selects index 2, the branch number.
    const int branch = settings.MatchBranch == TMatchBranch::mbBranchId     ? 0
                       : settings.MatchBranch == TMatchBranch::mbBranchName ? 1
                                                                            : 2;
    m_branchMatchRadios.at(branch)->setChecked(true);
}

QWidget *ImportRuleGroup::BranchMatch() const
{
    return m_branchMatch;
}

QWidget *ImportRuleGroup::MatchFound() const
{
    return m_matchFound;
}

void ImportRuleGroup::matchRuleToggled()
{
    // The found and not-found groups are set along with the box around them, because a child
    // disabled by its own setEnabled(false) stays disabled when its parent is enabled again. The
    // branch group is not in this list and stays available under both rules.
    const bool matching = m_matchUpdate->isChecked();
    for (QWidget *rule : {static_cast<QWidget *>(m_matchUsing), static_cast<QWidget *>(m_updateRule),
                          static_cast<QWidget *>(m_matchFound), static_cast<QWidget *>(m_matchNotFound)})
        rule->setEnabled(matching);
}
