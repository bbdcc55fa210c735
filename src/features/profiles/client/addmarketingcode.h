#pragma once

#include <QList>

class TdmProfileClient;

/**
 * Adds marketing code `codeId` to each of the profiles (numbers repeated in
 * the list count once) that does not have it yet, saving each profile on its
 * own; answers how many profiles received it. A failed save stops the walk
 * with "Error Saving changes.  Reason: …"; profiles saved before it keep the
 * code.
 */
int AddMarketingCodeToProfiles(TdmProfileClient &profiles, const QList<qint64> &profileNos, qint64 codeId);
