/*
 * Reads and sets the traveler list for callers that deal with at most one, -1 standing for none.
 */
#include "features/templates/ui/doceditor/documentmergeinputs.h"

#include "platform/exception.h"

qint64 DocumentMergeInputs::SinglePassNo() const
{
    if (PassNoList.size() > 1)
        throw Exception(QStringLiteral("GetSinglePassNo: FPassNoList.Count>1"));
    return PassNoList.isEmpty() ? -1 : PassNoList.first();
}

void DocumentMergeInputs::SetSinglePassNo(qint64 passNo)
{
    PassNoList.clear();
    if (passNo >= 0)
        PassNoList.append(passNo);
}
