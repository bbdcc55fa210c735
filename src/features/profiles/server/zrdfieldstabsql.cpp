#include "features/profiles/server/zrdfieldstabsql.h"

#include "features/profiles/model/zrdfieldstabbuffer.h"
#include "features/query/sql/sqlgenerator.h"

#include <iterator>

namespace {

// By TZRDFieldsTabBuffer2::Column.
constexpr const char *kZrdColumnNames[] = {"BUSINESSTYPE", "OTHER", "NOTES", "ADDITIONALNOTES", "STMTREMARKS",
                                           "TRAVELPREF"};
static_assert(std::size(kZrdColumnNames) == TZRDFieldsTabBuffer2::ColumnCount);

} // namespace

bool ZrdFieldsTabSql::BuildWhere(TKSPlusSQLGenerator &g, const QString &profPrefix) const
{
    bool any = false;
    for (int i = 0; i < TZRDFieldsTabBuffer2::ColumnCount; ++i) {
        const TZRDFieldsTabBuffer2::Criterion &f = m_tab.fields[i];
        g.Where().BuildExpStr(f.op, profPrefix + u'.' + QString::fromLatin1(kZrdColumnNames[i]), f.text,
                              f.op != foNoOp, true, true);
        any = any || f.op != foNoOp;
    }
    return any;
}
