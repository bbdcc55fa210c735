#pragma once

#include "ui/vlcomboedit.h"

#include <QDate>

/// The profile types a profile edit searches.
enum class ProfileTypeValue { prIndividual = 1, prCommercial = 2, prVendor = 4, prAgent = 8, prOther = 16 };
using ProfileTypeSet = int; ///< ProfileTypeValue bits
inline constexpr ProfileTypeSet AllProfileTypes = 31;

/**
 * Picks a profile by the start of its name (or of its interface id, with
 * SearchBy 1) through the profile look-up module (TdmSelectProfileClient),
 * whose rows come in name order. Nothing matched raises NoMatchMessage(), or
 * with AllowNew asks whether to create one (OnCreateNew on Yes).
 */
class TVLProfileEdit : public TVLComboEdit
{
    Q_OBJECT

public:
    explicit TVLProfileEdit(QWidget *parent = nullptr);

    ProfileTypeSet ProfileTypes() const { return m_profileTypes; }
    void SetProfileTypes(ProfileTypeSet types) { m_profileTypes = types; }
    qint64 WithPrimAgentNo() const { return m_withPrimAgentNo; }
    void SetWithPrimAgentNo(qint64 agentNo) { m_withPrimAgentNo = agentNo; }
    QString WithBranches() const { return m_withBranches; }
    void SetWithBranches(const QString &branches) { m_withBranches = branches; }
    bool IncServiceProviderOnly() const { return m_incServiceProviderOnly; }
    void SetIncServiceProviderOnly(bool on) { m_incServiceProviderOnly = on; }
    qint64 TravelCatNo() const { return m_travelCatNo; }
    void SetTravelCatNo(qint64 travelCatNo) { m_travelCatNo = travelCatNo; }
    QString MatchState() const { return m_matchState; }
    void SetMatchState(const QString &state) { m_matchState = state; }
    QString MatchZip() const { return m_matchZip; }
    void SetMatchZip(const QString &zip) { m_matchZip = zip; }
    /// 0: the typed text is a name; 1: an interface id.
    int SearchBy() const { return m_searchBy; }
    void SetSearchBy(int searchBy) { m_searchBy = searchBy; }
    /// Type code of the chosen profile; a single blank when none.
    QString ProfileType() const { return m_profileType; }

    /// The chosen profile; an unresolved edit searches first unless AllowIncomplete.
    qint64 ProfileNo();
    /// 0 or -1 empties the edit; another number shows that profile or throws "Invalid Profile Number".
    void SetProfileNo(qint64 profileNo);
    /// Shows `name` as the chosen profile without a query.
    void SetProfileNameAndNo(const QString &name, qint64 profileNo);

    void SetControlValue(const QString &txtValue, qint64 numValue) override;
    void ResolveText() override;
    QMenu *BuildPopupMenu() override;

    /// The create question for the searched types.
    QString CreateQuestion() const;
    /// What nothing matched says where adding is not offered: a vendor or agent look-up names where they are added.
    QString NoMatchMessage() const;

protected:
    void PrepareQuery(qint64 value) override;
    void AcceptRecord() override;
    QString GetItemText() override;
    QString GetItemName() override;
    QString GetPreviewText(int index) override;

private:
    void noMatch();

    ProfileTypeSet m_profileTypes = AllProfileTypes;
    qint64 m_withPrimAgentNo = 0;
    QString m_withBranches;
    bool m_incServiceProviderOnly = false;
    qint64 m_travelCatNo = 0;
    QString m_matchState;
    QString m_matchZip;
    int m_searchBy = 0;
    QString m_profileType = QStringLiteral(" ");
};

/// The card types a card edit lists.
enum class CardTypeValue { ctCreditCard = 1, ctFrequentFlyer = 2, ctHotelProgram = 4, ctCarProgram = 8, ctOther = 16 };
using CardTypeSet = int; ///< CardTypeValue bits
inline constexpr CardTypeSet AllCardTypes = 31;

/**
 * Picks one of a profile's cards through the profile-cards look-up module
 * (TdmSelectProfileCardsClient). Typing does not unresolve it; the record
 * number is not used, the chosen card's expiry is.
 */
class TVLCardEdit : public TVLComboEdit
{
    Q_OBJECT

public:
    explicit TVLCardEdit(QWidget *parent = nullptr);

    CardTypeSet CardTypes() const { return m_cardTypes; }
    void SetCardTypes(CardTypeSet types) { m_cardTypes = types; }
    qint64 ProfileNo() const { return m_profileNo; }
    void SetProfileNo(qint64 profileNo) { m_profileNo = profileNo; }
    QDate ExpireDate() const { return m_expireDate; }
    /// Loads the list and highlights entry `index` when the list has it.
    void SetAutoItemIndex(int index);

    void SetControlValue(const QString &txtValue, qint64 numValue) override;
    void ResolveText() override;

protected:
    void PrepareQuery(qint64 value) override;
    void SelectListItem() override;
    QString GetPreviewText(int index) override;

private:
    CardTypeSet m_cardTypes = AllCardTypes;
    qint64 m_profileNo = 0;
    QDate m_expireDate;
};
