/*
 * Serves the shared label layouts while each agency keeps its own default among them.
 * DSServerModuleCreate sets write statements that take neither DEFAULTLBL nor AGENCY_LINKNO from
 * the saved row, and BeforeGetRecordsHook builds the select for each request, computing DEFAULTLBL
 * from the agency's choice. On a save, BeforeUpdateRecordHook lets the base class handle the row
 * first and then records it as the agency's choice if it is flagged 'T'.
 */
#include "features/reference/server/tdmlabelserver.h"

#include "data/firebird/evelordatabaseexception.h"
#include "data/tbasedatabasedatamodule.h"
#include "data/userpermissions.h"
#include "features/reference/model/referencecolumns.h"
#include "features/reference/model/referencetables.h"

#include <QCoreApplication>
#include <QStringList>

namespace LabelsCols = ReferenceTables::LabelsCols;

namespace {

const QString DefaultLabelParam = LabelsCols::DEFAULTLBL;
const QString LabelNoParam = LabelsCols::LABELNO;
const QString LabelAgencyColumn = QStringLiteral("AGENCY_LINKNO");

// Every column but AGENCY_LINKNO, which the module never writes nor hands out, and (unless `withDefault`)
// DEFAULTLBL, the database's default that no agency's save changes.
QStringList labelColumns(bool withKey, bool withDefault)
{
    // The select asks for (true, true), the insert for (true, false) and the update's set list for
    // (false, false), so a column added to the table's declaration reaches all three.
    QStringList columns;
    for (const ColumnDecl &column : ReferenceTables::Labels.columns) {
        const QString name = column.columnName();
        if (name == LabelAgencyColumn || (!withKey && column.kind == ColumnKind::Key)
            || (!withDefault && name == DefaultLabelParam))
            continue;
        columns << name;
    }
    return columns;
}

// Whether a layout is the session's agency's default: the agency's own choice, else the database's default.
const QString AgencyDefaultFlag = QStringLiteral("case when D.LABEL_LINKNO is null then L.DEFAULTLBL "
                                                 "when D.LABEL_LINKNO = L.LABELNO then 'T' else 'F' end");

bool isLabelNameClash(const std::exception &error)
{
    // The constraint is recognised by its name in the message, compared in upper case; the same
    // text in an exception of another type does not count.
    return dynamic_cast<const EVelorDatabaseException *>(&error)
        && messageOf(error).toUpper().contains(QLatin1String("UNQ_LABELS_L"));
}

// The value the row has after its pending change: the new one when the change gave it one.
QString valueAfterChange(const Field &field)
{
    // A row loaded with 'T' gives 'T' while the field is untouched and 'F' once the change sets it
    // to 'F'.
    return (field.isAssigned() ? field.newValue() : field.oldValue()).toString();
}

} // namespace

TdmLabelServer::TdmLabelServer()
    : LookupProviderServer({.table = &ReferenceTables::Labels})
    , m_chooseAgencyDefault(CreateWriteQuery(QStringLiteral("ChooseAgencyDefault")))
{
}

// Throws on a synchronised copy and otherwise returns without effect. Both callers run it first,
// so the refusal comes before the base class starts its work.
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
    // Each parameter is created only if the base class has not made it already;
    // BeforeGetRecordsHook reads both.
    if (!params.findParam(DefaultLabelParam))
        params.createParam(ftString, DefaultLabelParam);
    if (!params.findParam(LabelNoParam))
        params.createParam(ftInteger, LabelNoParam);
}

void TdmLabelServer::DSServerModuleCreate()
{
    // The base class runs first, so the statements set below are the ones that remain.
    LookupProviderServer::DSServerModuleCreate();
    // A new layout is nobody's default until an agency chooses it.
    const QStringList inserted = labelColumns(true, false);
    // For columns A and B the text reads "(A, B, DEFAULTLBL) values (:A, :B, 'F')".
    InsertQuery().setSql(QStringLiteral("insert into LABELS (") + inserted.join(QStringLiteral(", "))
                         + QStringLiteral(", DEFAULTLBL) values (:") + inserted.join(QStringLiteral(", :"))
                         + QStringLiteral(", 'F')"));
    QStringList assignments;
    for (const QString &column : labelColumns(false, false))
        assignments << column + QStringLiteral("=:") + column;
    UpdateQuery().setSql(QStringLiteral("update LABELS set ") + assignments.join(QStringLiteral(", "))
                         + QStringLiteral(" where LABELNO=:LABELNO"));
    DeleteQuery().setSql(QStringLiteral("delete from LABELS where LABELNO=:LABELNO"));
    // The layouts are every agency's (AGENCY_LINKNO 0); the default is each agency's own.
    m_chooseAgencyDefault.setSql(QStringLiteral("update or insert into AGENCYDEFAULTLABEL (AGENCY_LINKNO, "
                                                "LABEL_LINKNO) values (:AGENCY_LINKNO, :LABELNO) "
                                                "matching (AGENCY_LINKNO)"));
}

void TdmLabelServer::BeforeGetRecordsHook()
{
    LookupProviderServer::BeforeGetRecordsHook();
    // Asking for the default wins over a layout number: DEFAULTLBL 'T' together with LABELNO 7
    // still reads the default. LABELNO 0 or null without 'T' narrows nothing.
    const bool defaultOnly = (!ParamIsNull(DefaultLabelParam) && GetParamAsString(DefaultLabelParam) == u'T')
        || (!ParamIsNull(LabelNoParam) && GetParamAsLargeInt(LabelNoParam) == -1);
    const bool oneLayout = !defaultOnly && !ParamIsNull(LabelNoParam) && GetParamAsLargeInt(LabelNoParam) > 0;
    QStringList selected;
    for (const QString &column : labelColumns(true, true))
        selected << (column == DefaultLabelParam ? AgencyDefaultFlag + QStringLiteral(" as ") + column
                                                      : QStringLiteral("L.") + column);
    // The left join keeps the layouts of an agency that has not chosen yet. If the stored default
    // is 3 and the agency chose 7, layout 7 answers 'T' and 3 answers 'F'; without a choice, 3
    // answers its stored 'T'.
    QString sql = QStringLiteral("select ") + selected.join(QStringLiteral(", "))
        + QStringLiteral(" from LABELS L left join AGENCYDEFAULTLABEL D on D.AGENCY_LINKNO=:AGENCY_LINKNO "
                         "where L.AGENCY_LINKNO=0");
    // The whole expression is repeated because a where clause cannot use the select list's alias,
    // and L.DEFAULTLBL alone would ignore the agency's choice.
    if (defaultOnly)
        sql += QStringLiteral(" and ") + AgencyDefaultFlag + QStringLiteral("='T'");
    else if (oneLayout)
        sql += QStringLiteral(" and L.LABELNO=:LABELNO");
    MainQuery().setSql(sql);
}

void TdmLabelServer::BeforeUpdateRecordHook(DataSet &sourceDS, DataSet &deltaDS, bool &applied,
                                            UpdateKind updateKind)
{
    try {
        LookupProviderServer::BeforeUpdateRecordHook(sourceDS, deltaDS, applied, updateKind);
    } catch (const std::exception &error) {
        // Only a name clash on an insert or a modification gets the friendly message; any other
        // error goes on unchanged.
        if (updateKind != UpdateKind::Delete && isLabelNameClash(error))
            throw Exception(QCoreApplication::translate("TdmLabelServer", "A Label by that name already exists."));
        throw;
    }
    if (updateKind == UpdateKind::Delete || deltaDS.dataSetField())
        return;
    // Editing another column of the current default also passes this test, since its loaded value
    // is 'T'. Such a save turns the database's default into the agency's explicit choice.
    if (valueAfterChange(deltaDS.fieldByName(LabelsCols::DEFAULTLBL)) != u'T')
        return;
    const Field &key = deltaDS.fieldByName(LabelNoParam);
    // An insert has no loaded key, so its new value is used; a modified row keeps its loaded key
    // unless the change assigned one.
    const QVariant labelNo = key.isAssigned() || updateKind == UpdateKind::Insert ? key.newValue() : key.oldValue();
    // The statement matches on the agency, so a later choice replaces the earlier one instead of
    // adding a second row.
    m_chooseAgencyDefault.paramByName(LabelNoParam).setValue(labelNo.toLongLong());
    ExecuteWrite(m_chooseAgencyDefault);
}
