#pragma once

#include "features/reference/server/lookupproviderserver.h"

/**
 * Base of the two server modules of user-defined field categories (profile
 * and res card). Categories are numbered 1..n and never deleted, and a
 * stored category keeps its meaning:
 * - a new category gets the highest stored number plus one, found inside
 *   the apply transaction and written into the delta, whatever number the
 *   client proposed: two administrators adding at once get consecutive
 *   numbers instead of a key clash. When the other apply has written that
 *   number and not yet committed, the insert waits for it and, once it has
 *   committed, takes the next number;
 * - FORMATTYPE never changes ("FORMATTYPE cannot be modified.");
 * - MAXLENGTH never shrinks, and an unlimited one (0) takes no limit
 *   ("MAXLENGTH cannot be modified to a smaller value."); a change to 0 is
 *   accepted;
 * - every deletion is refused with the family's message.
 */
class MoreFieldCatServer : public LookupProviderServer
{
public:
    MoreFieldCatServer(const TableDecl &table, const char *deletionRefused);

protected:
    void AfterCreateHook() override;
    void BeforeUpdateRecordHook(DataSet &sourceDS, DataSet &deltaDS, bool &applied, UpdateKind updateKind) override;

private:
    void assignNextCategoryNo(DataSet &delta);

    const char *m_deletionRefused;
    ServerQuery &m_highestNo;
};
