#include "features/reference/server/tdmlabelserver.h"

#include "data/firebird/evelordatabaseexception.h"
#include "features/reference/server/referencecolumns.h"
#include "features/reference/server/referencetables.h"
#include "data/tbasedatabasedatamodule.h"
#include "data/userpermissions.h"

#include <QCoreApplication>
#include <QStringList>

namespace LabelsCols = ReferenceTables::LabelsCols;

namespace {

const QString DefaultLabelParam = LabelsCols::DEFAULTLBL;
const QString LabelNoParam = LabelsCols::LABELNO;
const QString LabelAgencyColumn = QStringLiteral("AGENCY_LINKNO");

// Every column but AGENCY_LINKNO, which the module never writes nor hands out.
QStringList labelColumns(bool withKey)
{
    QStringList columns;
    for (const ColumnDecl &column : ReferenceTables::Labels.columns) {
        const QString name = column.columnName();
        if (name == LabelAgencyColumn || (!withKey && column.kind == ColumnKind::Key))
            continue;
        columns << name;
    }
    return columns;
}

bool isLabelNameClash(const std::exception &error)
{
    return dynamic_cast<const EVelorDatabaseException *>(&error)
        && messageOf(error).toUpper().contains(QLatin1String("UNQ_LABELS_L"));
}

// The value the row has after its pending change: the new one when the change gave it one.
QString valueAfterChange(const Field &field)
{
    return (field.isAssigned() ? field.newValue() : field.oldValue()).toString();
}

} // namespace

TdmLabelServer::TdmLabelServer()
    : LookupProviderServer({.table = &ReferenceTables::Labels})
    , m_clearOtherDefaults(CreateWriteQuery(QStringLiteral("ClearOtherDefaults")))
{
}

void TdmLabelServer::RequireLayoutRights()
{
    // The base lets only an administrator write; a synchronised copy keeps the layouts of its master.
    if (GetDatabaseDM().SyncCopyEnabled())
        throw EInsertUpdatePermissionException(
            QCoreApplication::translate("TdmLabelServer", "No permission to change label layouts."));
}

void TdmLabelServer::BeforeApplyUpdates()
{
    RequireLayoutRights();
    LookupProviderServer::BeforeApplyUpdates();
}

void TdmLabelServer::InternalDeleteRecord(qint64 recNo)
{
    RequireLayoutRights();
    LookupProviderServer::InternalDeleteRecord(recNo);
}

void TdmLabelServer::CreateQueryParams(Params &params)
{
    LookupProviderServer::CreateQueryParams(params);
    if (!params.findParam(DefaultLabelParam))
        params.createParam(ftString, DefaultLabelParam);
    if (!params.findParam(LabelNoParam))
        params.createParam(ftInteger, LabelNoParam);
}

void TdmLabelServer::DSServerModuleCreate()
{
    LookupProviderServer::DSServerModuleCreate();
    const QStringList all = labelColumns(true);
    InsertQuery().setSql(QStringLiteral("insert into LABELS (") + all.join(QStringLiteral(", "))
                         + QStringLiteral(") values (:") + all.join(QStringLiteral(", :")) + u')');
    QStringList assignments;
    for (const QString &column : labelColumns(false))
        assignments << column + QStringLiteral("=:") + column;
    UpdateQuery().setSql(QStringLiteral("update LABELS set ") + assignments.join(QStringLiteral(", "))
                         + QStringLiteral(" where LABELNO=:LABELNO"));
    DeleteQuery().setSql(QStringLiteral("delete from LABELS where LABELNO=:LABELNO"));
    // Layouts are shared by every agency (AGENCY_LINKNO 0): one default among all of them.
    m_clearOtherDefaults.setSql(QStringLiteral("update LABELS set DEFAULTLBL='F' where AGENCY_LINKNO=0 "
                                               "and DEFAULTLBL='T' and LABELNO<>:LABELNO"));
}

void TdmLabelServer::BeforeGetRecordsHook()
{
    LookupProviderServer::BeforeGetRecordsHook();
    const bool defaultOnly = (!ParamIsNull(DefaultLabelParam) && GetParamAsString(DefaultLabelParam) == u'T')
        || (!ParamIsNull(LabelNoParam) && GetParamAsLargeInt(LabelNoParam) == -1);
    const bool oneLayout = !defaultOnly && !ParamIsNull(LabelNoParam) && GetParamAsLargeInt(LabelNoParam) > 0;
    QString sql = QStringLiteral("select ") + labelColumns(true).join(QStringLiteral(", "))
        + QStringLiteral(" from LABELS where AGENCY_LINKNO=0");
    if (defaultOnly)
        sql += QStringLiteral(" and DEFAULTLBL='T'");
    else if (oneLayout)
        sql += QStringLiteral(" and LABELNO=:LABELNO");
    MainQuery().setSql(sql);
}

void TdmLabelServer::BeforeUpdateRecordHook(DataSet &sourceDS, DataSet &deltaDS, bool &applied,
                                            UpdateKind updateKind)
{
    try {
        LookupProviderServer::BeforeUpdateRecordHook(sourceDS, deltaDS, applied, updateKind);
    } catch (const std::exception &error) {
        if (updateKind != UpdateKind::Delete && isLabelNameClash(error))
            throw Exception(QCoreApplication::translate("TdmLabelServer", "A Label by that name already exists."));
        throw;
    }
    if (updateKind == UpdateKind::Delete || deltaDS.dataSetField())
        return;
    if (valueAfterChange(deltaDS.fieldByName(LabelsCols::DEFAULTLBL)) != u'T')
        return;
    const Field &key = deltaDS.fieldByName(LabelNoParam);
    const QVariant labelNo = key.isAssigned() || updateKind == UpdateKind::Insert ? key.newValue() : key.oldValue();
    m_clearOtherDefaults.paramByName(LabelNoParam).setValue(labelNo.toLongLong());
    ExecuteWrite(m_clearOtherDefaults);
}
