/*
 * Decides when a criteria tab needs a second query beside the first, and marks that query's copy
 * of the tab so it covers the travelers. The first query stays as it was.
 */
#include "features/profiles/server/profilequeryforks.h"

#include "features/profiles/model/communtabbuffer.h"
#include "features/profiles/model/profgeninfotabbuffer.h"

// --- general information -------------------------------------------------------

bool TQueryForkGenInfo::TabNeedsFork(const TManagerTabBuffer &tab) const
{
    const auto *genInfo = dynamic_cast<const TProfGenInfoTabBuffer2 *>(&tab);
    if (!genInfo || genInfo->mainFilterType == 2 || genInfo->addrOp == 1)
        return false;
    // Forks in two cases: traveler addresses with a type checked, or profile addresses with no
    // type checked and some criterion set. Traveler addresses without a type, or a checked type
    // without them, stay in one query.
    const bool typeChecked = genInfo->ProfileAddressTypeChecked();
    if (genInfo->travelerAddress && typeChecked)
        return true;
    return !genInfo->travelerAddress && !typeChecked && !genInfo->AddressInInitialState();
}

void TQueryForkGenInfo::ForkBuffers(TManagerQueryBuffer &q1, TManagerQueryBuffer &q2) const
{
    Q_UNUSED(q1);
    ForkTabOf<TProfGenInfoTabBuffer2>(q2, QStringLiteral("TProfGenInfoTabBuffer2"), "GenInfo Buffer 2 is missing")
        .addrAttachProfPass = 1;
}

// --- communications --------------------------------------------------------------

bool TQueryForkCommunication::TabNeedsFork(const TManagerTabBuffer &tab) const
{
    const auto *commun = dynamic_cast<const TCommunTabBuffer2 *>(&tab);
    return commun && commun->mainFilterType == 1 && !commun->IsInitialState(false);
}

void TQueryForkCommunication::ForkBuffers(TManagerQueryBuffer &q1, TManagerQueryBuffer &q2) const
{
    Q_UNUSED(q1);
    ForkTabOf<TCommunTabBuffer2>(q2, QStringLiteral("TCommunTabBuffer2"), "Communication Buffer 2 is missing")
        .attachProfPass = 1;
}
