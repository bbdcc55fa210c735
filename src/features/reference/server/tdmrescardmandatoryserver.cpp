/*
 * Reads and writes one rule row, picked by a fixed APPTYPE_LINKNO condition that the constructor
 * gives to the base and DSServerModuleCreate repeats in its own statements. A joint save runs
 * through ApplyRescardMandatory, which pairs this module with a more-field module made on first
 * use and kept on the same database session.
 */
#include "features/reference/server/tdmrescardmandatoryserver.h"

#include "features/reference/model/referencetables.h"
#include "features/reference/server/deltastogether.h"
#include "features/reference/server/tdmrescardmandatorymfserver.h"

#include <QStringList>

namespace {

const QString ThisAppTypeRow = QStringLiteral("APPTYPE_LINKNO=%1").arg(TdmRescardMandatoryServer::ThisAppType);

QStringList ruleFlags()
{
    QStringList flags;
    // Key columns stay out: the insert names APPTYPE_LINKNO itself and the update leaves it alone.
    for (const ColumnDecl &column : ReferenceTables::ResMandatory.columns) {
        if (column.kind != ColumnKind::Key)
            flags << column.columnName();
    }
    return flags;
}

} // namespace

TdmRescardMandatoryServer::TdmRescardMandatoryServer()
    : LookupProviderServer({.table = &ReferenceTables::ResMandatory, .where = ThisAppTypeRow})
{
}

TdmRescardMandatoryServer::~TdmRescardMandatoryServer() = default;

void TdmRescardMandatoryServer::DSServerModuleCreate()
{
    LookupProviderServer::DSServerModuleCreate();
    const QStringList flags = ruleFlags();
    QStringList values;
    QStringList assignments;
    for (const QString &flag : flags) {
        // A column X gives the value ":X" and the assignment "X=:X".
        values << u':' + flag;
        assignments << flag + QStringLiteral("=:") + flag;
    }
    const QString table = ReferenceTables::ResMandatory.tableName();
    // The type is written into the text as 2000, so these statements have no parameter for it.
    InsertQuery().setSql(QStringLiteral("insert into %1 (APPTYPE_LINKNO, %2) values (%3, %4)")
                             .arg(table, flags.join(QStringLiteral(", ")))
                             .arg(ThisAppType)
                             .arg(values.join(QStringLiteral(", "))));
    UpdateQuery().setSql(QStringLiteral("update %1 set %2 where %3")
                             .arg(table, assignments.join(QStringLiteral(", ")), ThisAppTypeRow));
    DeleteQuery().setSql(QStringLiteral("delete from %1 where %2").arg(table, ThisAppTypeRow));
}

void TdmRescardMandatoryServer::SetDatabaseDM(TBaseDatabaseDataModule *value)
{
    LookupProviderServer::SetDatabaseDM(value);
    // A module not made yet needs nothing here, as moreFields() gives it the session current at
    // that time.
    if (m_moreFields)
        m_moreFields->SetDatabaseDM(value);
}

TdmRescardMandatoryMFServer &TdmRescardMandatoryServer::moreFields()
{
    if (!m_moreFields) {
        m_moreFields = std::make_unique<TdmRescardMandatoryMFServer>();
        m_moreFields->SetDatabaseDM(&GetDatabaseDM());
    }
    return *m_moreFields;
}

void TdmRescardMandatoryServer::ApplyRescardMandatory(DataSet &rulesDelta, DataSet &moreFieldDelta)
{
    ApplyDeltasTogether(*this, QStringLiteral("ApplyRescardMandatory"),
                        {{this, &rulesDelta}, {&moreFields(), &moreFieldDelta}});
}
