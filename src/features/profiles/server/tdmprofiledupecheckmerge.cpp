// Merging a duplicate profile into its master.

#include "features/profiles/server/tdmprofiledupecheckserver.h"

#include "platform/exception.h"

#include <QCoreApplication>

namespace dupemerge {

QString mergeTr(const char *text)
{
    return QCoreApplication::translate("TdmProfileDupeCheckServer", text);
}

} // namespace dupemerge

void TdmProfileDupeCheckServer::VerifyMasterExists(qint64 MasterProfileNo)
{
    Q_UNUSED(MasterProfileNo);
    throw Exception(dupemerge::mergeTr("The profile merge is not yet available."));
}

void TdmProfileDupeCheckServer::MergeRecord(qint64 MasterProfileNo, qint64 SlaveProfileNo,
                                            const QString &MasterProfileType, TAfterMerge AfterMerge,
                                            const TMergeSection &MergeSection)
{
    Q_UNUSED(MasterProfileNo);
    Q_UNUSED(SlaveProfileNo);
    Q_UNUSED(MasterProfileType);
    Q_UNUSED(AfterMerge);
    Q_UNUSED(MergeSection);
    throw Exception(dupemerge::mergeTr("The profile merge is not yet available."));
}
