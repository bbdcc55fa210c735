#pragma once

#include "features/query/model/tabbuffer.h"
#include "features/query/model/tabvalues.h"

#include "data/cardnumbers.h"

/**
 * The "Cards" filter tab of the profile manager: profiles that do (or do
 * NOT) have a card (table CC) matching its criteria, their own cards or,
 * on the copy a query fork makes, their travelers' cards.
 *
 * Saved views and summaries hold the typed number only masked.
 */
class TCardsTabBuffer2 : public TManagerTabBuffer
{
    // First, so that the value references below are bound after it exists.
    TabValues::ValueList m_values;

public:
    static constexpr int GroupBase = 12000;

    explicit TCardsTabBuffer2(TManagerQueryBuffer *owner);

    KV_MANAGER_TAB_CONTRACT(TCardsTabBuffer2, GroupBase);
    bool AddFilterTypeLine(SummaryLines &lines, int &index) const override;
    bool HasExcludeFilters() const override { return cbMainFilterType.value == 2; }
    bool GetHasInvalidFieldOp() const override;

    /// The card-type names by record number (CARDTYPE_LINKNO), in the screen's order.
    static QString CardTypeCaption(qint64 recordNo);

    /// The card codes and their number prefixes, for the masked form of a typed number.
    CardTypePrefixes CCCodeLookupList;

    TabValues::Index &cbMainFilterType;
    TabValues::Date &deExpireFrom;
    TabValues::Date &deExpireTo;
    TabValues::OpCombo &cbCardType;
    TabValues::OpCombo &cbCardCode;
    TabValues::OpCombo &cbCardDescription;
    TabValues::Text &edCardNumber;
    TabValues::Text &edIssuedBy;
    TabValues::Text &edNameOnCard;
    TabValues::Number &edAproxMilesFrom;
    TabValues::Number &edAproxMilesTo;
    TabValues::Number &edCardLimitFrom;
    TabValues::Number &edCardLimitTo;
    TabValues::Op &fbCardType;
    TabValues::Op &fbCardCode;
    TabValues::Op &fbCardDescription;
    TabValues::Op &fbCardNumber;
    TabValues::Op &fbIssuedBy;
    TabValues::Op &fbNameOnCard;
    TabValues::Op &fbAproxMiles;
    TabValues::Op &fbCardLimit;
    TabValues::Op &fbExpire;
    TabValues::Index &cbCardAttachProfPass;

private:
    /// The typed number as it may be kept or shown: masked when it holds a whole number.
    QString maskedCardNumber() const;
};
