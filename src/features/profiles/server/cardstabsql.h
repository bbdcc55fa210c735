#pragma once

#include "features/profiles/model/cardstabbuffer.h"
#include "features/query/server/managerqueryparams.h"
#include "features/query/sql/sqlgenerator.h"

/**
 * The statements of the "Cards" filter tab, made from its values.
 *
 * A card number is matched on its masked column and, for credit cards, on
 * the number deciphered by the database's card functions. The agency key
 * never enters the statement: the condition names the parameter CardKeyParam,
 * which the server module binds from its session when it opens the query.
 */
class CardsTabSql
{
public:
    /// The parameter that carries the agency's card key (hexadecimal text) in a card-number condition.
    inline static const QString &CardKeyParam = ManagerQueryParams::CardKey;

    explicit CardsTabSql(const TCardsTabBuffer2 &tab) : m_tab(tab) {}

    /// Plain join form: the card join and CCNO+0>0 (with ForceCards or filter type 1).
    void BuildFromJoin1(TKSPlusSQLGenerator &g, const QString &profPrefix, const QString &cardsProfPassPrefix,
                        const QString &cardsPrefix, bool forceCards) const;
    /// Sub-select form: NOT EXISTS for does NOT have, else the card join on the lowest matching card.
    void BuildFromJoin3(TKSPlusSQLGenerator &g, const QString &profPrefix, const QString &cardsProfPassPrefix,
                        const QString &cardsPrefix, bool forceCards) const;
    /// The criteria on the card alias; false (nothing added) for filter type 0.
    bool BuildWhere(TKSPlusSQLGenerator &g, const QString &profPrefix, const QString &cardsPrefix) const;

private:
    QString cardNumberCondition(const QString &cardsPrefix) const;

    const TCardsTabBuffer2 &m_tab;
};
