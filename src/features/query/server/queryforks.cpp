/*
 * Decides for three kinds of tab whether the filter has to be split in two, and then sets the one
 * field that makes the halves differ. TabNeedsFork only inspects a tab; ForkBuffers changes the
 * tabs of the two query buffers it is given, which must already hold the filter's values. The
 * general information and communication forks change the second buffer alone, the activity fork
 * changes both.
 */
#include "features/query/server/queryforks.h"

#include "features/query/model/activitytabbuffer.h"
#include "features/query/model/communtabbuffer.h"
#include "features/query/model/profgeninfotabbuffer.h"

#include "platform/exception.h"

namespace {

template <typename Tab>
Tab &tabOf(TManagerQueryBuffer &buffer, const QString &className, const char *missing)
{
    auto *tab = dynamic_cast<Tab *>(buffer.GetTabBufferByClass(className));
    if (!tab)
        throw Exception(QString::fromLatin1(missing));
    return *tab;
}

} // namespace

// --- general information -------------------------------------------------------

bool TQueryForkGenInfo::TabNeedsFork(const TManagerTabBuffer &tab) const
{
    const auto *genInfo = dynamic_cast<const TProfGenInfoTabBuffer2 *>(&tab);
    // An excluding filter stays in one piece, be it the main type (2) or the address choice (1).
    if (!genInfo || genInfo->mainFilterType == 2 || genInfo->addrOp == 1)
        return false;
    const bool typeChecked = genInfo->ProfileAddressTypeChecked();
    // Two cases fork: travelers' addresses together with a checked address type, or neither of
    // them but some other address criterion. If just one of the two is set, one SELECT serves.
    if (genInfo->travelerAddress && typeChecked)
        return true;
    return !genInfo->travelerAddress && !typeChecked && !genInfo->AddressInInitialState();
}

void TQueryForkGenInfo::ForkBuffers(TManagerQueryBuffer &q1, TManagerQueryBuffer &q2) const
{
    Q_UNUSED(q1);
    tabOf<TProfGenInfoTabBuffer2>(q2, QStringLiteral("TProfGenInfoTabBuffer2"), "GenInfo Buffer 2 is missing")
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
    tabOf<TCommunTabBuffer2>(q2, QStringLiteral("TCommunTabBuffer2"), "Communication Buffer 2 is missing")
        .attachProfPass = 1;
}

// --- activities ------------------------------------------------------------------

bool TQueryForkActivity::TabNeedsFork(const TManagerTabBuffer &tab) const
{
    const auto *activity = dynamic_cast<const TActivityTabBuffer2 *>(&tab);
    if (!activity || activity->cbMainFilterType.value != 1)
        return false;
    // With none of the three activity types checked, reminders are included too, so the date
    // criterion matters just as if Reminder were checked.
    const bool noTypeChecked =
        !activity->chReminder.checked && !activity->chNotes.checked && !activity->chMailer.checked;
    return (activity->chReminder.checked || noTypeChecked) && activity->fbActDate.op != foNoOp
        && activity->cbTimeless.value == 0;
}

void TQueryForkActivity::ForkBuffers(TManagerQueryBuffer &q1, TManagerQueryBuffer &q2) const
{
    const QString name = QStringLiteral("TActivityTabBuffer2");
    auto &first = tabOf<TActivityTabBuffer2>(q1, name, "Activity Buffer 1 is missing");
    auto &second = tabOf<TActivityTabBuffer2>(q2, name, "Activity Buffer 2 is missing");
    // The undecided choice 0 is replaced by 2 in one half and 1 in the other, so neither half
    // would ask for a fork again.
    first.cbTimeless.value = 2;
    second.cbTimeless.value = 1;
}
