/*
 * Splits a card search of filter type 1 into two queries once its tab has been changed from the
 * initial state. The first buffer stays as it is, and the second is switched to the cards reached
 * through travelers.
 */
#include "features/profiles/server/cardsqueryfork.h"

#include "features/profiles/model/cardstabbuffer.h"
#include "features/query/model/managerquerybuffer.h"
#include "platform/exception.h"

bool TQueryForkCC::TabNeedsFork(const TManagerTabBuffer &tab) const
{
    const auto *cards = dynamic_cast<const TCardsTabBuffer2 *>(&tab);
    return cards && cards->cbMainFilterType.value == 1 && !cards->IsInitialState(false);
}

void TQueryForkCC::ForkBuffers(TManagerQueryBuffer &q1, TManagerQueryBuffer &q2) const
{
    Q_UNUSED(q1);
    auto *cards = dynamic_cast<TCardsTabBuffer2 *>(q2.GetTabBufferByClass(QStringLiteral("TCardsTabBuffer2")));
    if (!cards)
        throw Exception(QStringLiteral("CC Buffer 2 is missing"));
    cards->cbCardAttachProfPass.value = 1;
}
