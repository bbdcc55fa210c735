#include "features/templates/server/tdmdoctemplatesserver.h"

#include "data/dataset/fielddefs.h"
#include "data/json/deltaroutines.h"
#include "data/tbasedatabasedatamodule.h"
#include "data/userpermissions.h"
#include "features/settings/model/settingscolumns.h"
#include "features/settings/server/reportheaderfooterstatements.h"
#include "features/templates/model/doctemplatekinds.h"
#include "features/templates/model/templatescolumns.h"
#include "server/parameterbinder.h"
#include "server/serverquery.h"

#include <QStringList>

#include <initializer_list>

namespace DocCols = TemplatesTables::DocTemplatesCols;
namespace HFCols = SettingsTables::ReportHeaderFooterCols;

namespace {

using TemplatesTables::DocTemplates;

const QString TemplateKey = DocCols::DocTemplateNo.toString().toUpper();
const QString HeaderFooterKey = HFCols::HeaderFooterNo.toString().toUpper();
const QString TemplateLink = HFCols::DocTemp_LinkNo.toString().toUpper();
const QString DocHF = QString::fromLatin1(TdmDocTemplatesServer::DocHFField);

QStringList capitalised(std::initializer_list<ColumnName> columns)
{
    QStringList names;
    for (const ColumnName &column : columns)
        names << column.toString().toUpper();
    return names;
}

// The template's columns as clients see them; the agency is the session's and travels in no row.
const QStringList TemplateColumns =
    capitalised({DocCols::DocTemplateNo, DocCols::Title, DocCols::Body, DocCols::IncHeader, DocCols::IncFooter,
                 DocCols::UseSecondAddr, DocCols::BodyBlobType_LinkNo});
// What the update without the body writes.
const QStringList TemplateColumnsNoBody = capitalised(
    {DocCols::Title, DocCols::IncHeader, DocCols::IncFooter, DocCols::UseSecondAddr, DocCols::BodyBlobType_LinkNo});

const QString SetupCondition = QStringLiteral("SETUPIND=") + QString::number(DocTemplateSetupInd);
// A header/footer row joins only a template of the session's agency.
const QString OwnTemplateCount =
    QStringLiteral("select count(*) from DOCTEMPLATES where DOCTEMPLATENO=:PARENTNO and AGENCY_LINKNO=:AGENCY_LINKNO");

QString assignments(const QStringList &columns)
{
    QStringList parts;
    for (const QString &column : columns)
        parts << column + QStringLiteral("=:") + column;
    return parts.join(QStringLiteral(", "));
}

QString insertText(const QString &table, const QStringList &columns)
{
    QStringList values;
    for (const QString &column : columns)
        values << u':' + column;
    return QStringLiteral("insert into ") + table + QStringLiteral(" (") + columns.join(QStringLiteral(", "))
        + QStringLiteral(", AGENCY_LINKNO) values (") + values.join(QStringLiteral(", "))
        + QStringLiteral(", :AGENCY_LINKNO)");
}

} // namespace

TdmDocTemplatesServer::TdmDocTemplatesServer()
    : m_updateNoBlob(CreateWriteQuery(QStringLiteral("UpdateQueryNoBlob")))
    , m_docHFQuery(CreateQuery(DocHF, ServerQuery::TransactionKind::ReadOnly))
    , m_insertDocHF(CreateWriteQuery(QStringLiteral("InsertDocHFQuery")))
    , m_updateDocHF(CreateWriteQuery(QStringLiteral("UpdateDocHFQuery")))
    , m_deleteDocHF(CreateWriteQuery(QStringLiteral("DeleteDocHFQuery")))
    , m_deleteTemplateHF(CreateWriteQuery(QStringLiteral("DeleteTemplateDocHF")))
{
}

TdmDocTemplatesServer::~TdmDocTemplatesServer() = default;

QString TdmDocTemplatesServer::GetGeneratorName() const
{
    return DocTemplates.generatorName();
}

QString TdmDocTemplatesServer::GetTableName() const
{
    return DocTemplates.tableName().toUpper();
}

QString TdmDocTemplatesServer::GetPrimaryKeyFields() const
{
    return TemplateKey;
}

void TdmDocTemplatesServer::CreateFieldDefs(FieldDefs &fieldDefs)
{
    TdmBaseDSUpdateProvider::CreateFieldDefs(fieldDefs);
    for (const ColumnDecl &column : DocTemplates.columns) {
        if (column.kind != ColumnKind::Agency)
            addDeclaredField(fieldDefs, column).name = column.columnName().toUpper();
    }
    FieldDefs &rows = *fieldDefs.add(DocHF, ftDataSet).childDefs;
    for (const QString &name : ReportHeaderFooterStatements::Columns())
        addDeclaredField(rows, SettingsTables::ReportHeaderFooter.column(name)).name = name;
}

void TdmDocTemplatesServer::CreateParams(Params &params)
{
    TdmBaseDSUpdateProvider::CreateParams(params);
    params.createParam(ftLargeint, TemplateKey);
}

void TdmDocTemplatesServer::AfterCreateHook()
{
    TdmBaseDSUpdateProvider::AfterCreateHook();
    const QStringList written = TemplateColumns.mid(1);
    InsertQuery().setSql(insertText(GetTableName(), TemplateColumns));
    const QString where = QStringLiteral(" where DOCTEMPLATENO=:DOCTEMPLATENO and AGENCY_LINKNO=:AGENCY_LINKNO");
    UpdateQuery().setSql(QStringLiteral("update DOCTEMPLATES set ") + assignments(written) + where);
    m_updateNoBlob.setSql(QStringLiteral("update DOCTEMPLATES set ") + assignments(TemplateColumnsNoBody) + where);
    DeleteQuery().setSql(QStringLiteral("delete from DOCTEMPLATES") + where);

    m_insertDocHF.setSql(ReportHeaderFooterStatements::Insert());
    m_deleteDocHF.setSql(ReportHeaderFooterStatements::Delete());
    m_deleteTemplateHF.setSql(QStringLiteral("delete from REPORTHEADERFOOTER where DOCTEMP_LINKNO=:DOCTEMPLATENO and ")
                              + SetupCondition + QStringLiteral(" and AGENCY_LINKNO=:AGENCY_LINKNO"));
}

void TdmDocTemplatesServer::GetData(DataSet &dataSet, DataSet *sourceDataSet)
{
    TdmBaseDSUpdateProvider::GetData(dataSet, sourceDataSet);
    const bool oneTemplate = !ParamIsNull(TemplateKey);
    QString templates = QStringLiteral("select ") + TemplateColumns.join(QStringLiteral(", "))
        + QStringLiteral(" from DOCTEMPLATES where AGENCY_LINKNO=:AGENCYNO");
    QString rows = QStringLiteral("select ") + ReportHeaderFooterStatements::Columns().join(QStringLiteral(", "))
        + QStringLiteral(" from REPORTHEADERFOOTER where AGENCY_LINKNO=:AGENCYNO and ") + SetupCondition
        + QStringLiteral(" and DOCTEMP_LINKNO is not null");
    if (oneTemplate) {
        templates += QStringLiteral(" and DOCTEMPLATENO=:DOCTEMPLATENO");
        rows += QStringLiteral(" and DOCTEMP_LINKNO=:DOCTEMPLATENO");
    }
    ProcessMasterQuery(DetailQuery(), dataSet, templates + QStringLiteral(" order by DOCTEMPLATENO"), {}, false);

    dataSet.setIndexFieldNames(TemplateKey);
    SubQueryRequest request;
    request.sql = rows + QStringLiteral(" order by DOCTEMP_LINKNO, HEADERFOOTERNO");
    request.linkField = TemplateLink;
    request.nestedFieldName = DocHF;
    request.skipMissingTarget = true;
    ProcessSubQuery(m_docHFQuery, dataSet, request);
    dataSet.setIndexFieldNames({});
    dataSet.first();
}

void TdmDocTemplatesServer::requireTemplateRights(UpdateKind kind)
{
    TBaseDatabaseDataModule &session = GetDatabaseDM();
    // A synchronised copy keeps the templates of its master.
    const bool allowed =
        !session.SyncCopyEnabled() && !session.KSUserPermissions().MenuItemDisabled(DocTemplatesMenuItem);
    if (allowed)
        return;
    const QString records = QStringLiteral("document templates");
    if (kind == UpdateKind::Delete)
        throw EDeletePermissionException::forRecords(records);
    throw EInsertUpdatePermissionException::forRecords(records);
}

void TdmDocTemplatesServer::BeforeApplyUpdates()
{
    requireTemplateRights(UpdateKind::Modify);
    TdmBaseDSUpdateProvider::BeforeApplyUpdates();
}

void TdmDocTemplatesServer::BeforeUpdateRecordHook(DataSet &sourceDS, DataSet &deltaDS, bool &applied,
                                                   UpdateKind updateKind)
{
    TdmBaseDSUpdateProvider::BeforeUpdateRecordHook(sourceDS, deltaDS, applied, updateKind);
    const Field *nestedField = deltaDS.dataSetField();
    if (!nestedField) {
        applyTemplateRow(deltaDS, updateKind);
        return;
    }
    // Rows of any other nested dataset are not this module's to write.
    if (nestedField->fieldName().compare(DocHF, Qt::CaseInsensitive) == 0)
        applyHeaderFooterRow(deltaDS, updateKind);
}

void TdmDocTemplatesServer::executeOne(ServerQuery &query, UpdateKind kind)
{
    if (ExecuteWrite(query) != 1)
        throw Exception(OneRowFailure(kind));
}

void TdmDocTemplatesServer::applyTemplateRow(DataSet &delta, UpdateKind updateKind)
{
    switch (updateKind) {
    case UpdateKind::Insert: {
        qint64 newKey = 0;
        if (AssignNewKey(delta, TemplateKey, {}, newKey, GetGeneratorName())) {
            FillNestedNewKeys(delta, DocHF, TemplateLink, newKey);
            fProviderRecNo = newKey;
        }
        WriteDeltaRow(InsertQuery(), delta, updateKind);
        return;
    }
    case UpdateKind::Modify: {
        // The body is rewritten only when it changed.
        ServerQuery &update = DeltaFieldChanged(delta, DocCols::Body.toString()) ? UpdateQuery() : m_updateNoBlob;
        WriteDeltaRow(update, delta, updateKind, TemplateKey);
        return;
    }
    case UpdateKind::Delete:
        requireTemplateRights(updateKind);
        // The template's own designs go with it.
        ParameterBinder::bindField(delta.fieldByName(TemplateKey), m_deleteTemplateHF.paramByName(TemplateKey),
                                   fvtOldValue);
        ExecuteWrite(m_deleteTemplateHF);
        WriteDeltaRow(DeleteQuery(), delta, updateKind);
        return;
    }
}

void TdmDocTemplatesServer::applyHeaderFooterRow(DataSet &delta, UpdateKind updateKind)
{
    switch (updateKind) {
    case UpdateKind::Insert: {
        RequireOwnedParent(OwnTemplateCount, delta.fieldByName(TemplateLink).value(), updateKind);
        qint64 newKey = 0;
        AssignNewKey(delta, HeaderFooterKey, {}, newKey, SettingsTables::ReportHeaderFooter.generatorName());
        WriteDeltaRow(m_insertDocHF, delta, updateKind);
        return;
    }
    case UpdateKind::Modify: {
        m_updateDocHF.setSql(ReportHeaderFooterStatements::Update(delta));
        const Field &link = delta.fieldByName(TemplateLink);
        RequireOwnedParent(OwnTemplateCount, link.isAssigned() ? link.newValue() : link.oldValue(), updateKind);
        WriteDeltaRow(m_updateDocHF, delta, updateKind, HeaderFooterKey);
        return;
    }
    case UpdateKind::Delete:
        WriteDeltaRow(m_deleteDocHF, delta, updateKind);
        return;
    }
}

void TdmDocTemplatesServer::InternalDeleteRecord(qint64 recNo)
{
    requireTemplateRights(UpdateKind::Delete);
    const QString action = QStringLiteral("InternalDeleteRecord");
    StartTransaction(action);
    try {
        for (ServerQuery *query : {&m_deleteTemplateHF, &DeleteQuery()}) {
            Param &key = query->paramByName(TemplateKey);
            key.setDataType(ftLargeint);
            key.setValue(recNo);
        }
        ExecuteWrite(m_deleteTemplateHF);
        executeOne(DeleteQuery(), UpdateKind::Delete);
    } catch (const std::exception &error) {
        SetExceptionMsg(messageOf(error));
        RollbackTransaction(action);
        throw;
    }
    CommitTransaction(action);
}
