#include "features/security/server/tdmgroupaccountserver.h"

#include "data/dataset/fielddefs.h"
#include "data/json/deltaroutines.h"
#include "data/tbasedatabasedatamodule.h"

#include <QCoreApplication>

namespace {

const QString GroupTable = QStringLiteral("GROUPSECURITY");
const QString GroupKey = QStringLiteral("GROUPSECURITYNO");
const QString Generator = QStringLiteral("GROUPSECURITYNO_GENERATOR");
const QString GroupLink = QStringLiteral("GROUPSECURITY_LINKNO");
const QString Flags = QStringLiteral("FLAGS");

const QString MainSelect = QStringLiteral("SELECT GROUPSECURITYNO, NAME, FLAGS FROM GROUPSECURITY");

// Item rows are reached through a group of the session's agency: the item table has no agency column.
const QString ItemsSelect = QStringLiteral(
    "SELECT I.GROUPSECURITY_LINKNO, I.FIELDNO1, I.FIELDNO2, I.FIELDINTVALUE FROM GROUPSECURITYITEM I "
    "JOIN GROUPSECURITY G ON G.GROUPSECURITYNO=I.GROUPSECURITY_LINKNO WHERE G.AGENCY_LINKNO=:AGENCYNO");
const QString OwnGroupCondition = QStringLiteral(
    " AND EXISTS (SELECT 1 FROM GROUPSECURITY G WHERE G.GROUPSECURITYNO=GROUPSECURITYITEM.GROUPSECURITY_LINKNO "
    "AND G.AGENCY_LINKNO=:AGENCY_LINKNO)");
const QString ItemKeyCondition = QStringLiteral(
    " WHERE GROUPSECURITY_LINKNO=:GROUPSECURITY_LINKNO AND FIELDNO1=:FIELDNO1 AND FIELDNO2=:FIELDNO2");

} // namespace

TdmGroupAccountServer::TdmGroupAccountServer()
    : m_updateNoBlobs(CreateWriteQuery(QStringLiteral("UpdateQueryNoBlobs")))
    , m_itemsQuery(CreateQuery(QStringLiteral("qGroupItems"), ServerQuery::TransactionKind::ReadOnly))
    , m_itemInsert(CreateWriteQuery(QStringLiteral("qGroupItemsInsert")))
    , m_itemUpdate(CreateWriteQuery(QStringLiteral("qGroupItemsUpdate")))
    , m_itemDelete(CreateWriteQuery(QStringLiteral("qGroupItemsDelete")))
    , m_itemsOfGroupDelete(CreateWriteQuery(QStringLiteral("qGroupItemsOfGroupDelete")))
    , m_countQuery(CreateQuery(QStringLiteral("GroupSecNoCount"), ServerQuery::TransactionKind::ReadOnly))
{
}

TdmGroupAccountServer::~TdmGroupAccountServer() = default;

QString TdmGroupAccountServer::GetGeneratorName() const
{
    return Generator;
}

QString TdmGroupAccountServer::GetTableName() const
{
    return GroupTable;
}

QString TdmGroupAccountServer::GetPrimaryKeyFields() const
{
    return GroupKey;
}

void TdmGroupAccountServer::CreateFieldDefs(FieldDefs &fieldDefs)
{
    TdmBaseDSUpdateProvider::CreateFieldDefs(fieldDefs);
    fieldDefs.add(GroupKey, ftLargeint);
    fieldDefs.add(QStringLiteral("NAME"), ftString, 50);
    fieldDefs.add(Flags, ftBlob);
    FieldDef &items = fieldDefs.add(QString::fromLatin1(ItemsField), ftDataSet);
    items.childDefs->add(GroupLink, ftLargeint);
    items.childDefs->add(QStringLiteral("FIELDNO1"), ftInteger);
    items.childDefs->add(QStringLiteral("FIELDNO2"), ftInteger);
    items.childDefs->add(QStringLiteral("FIELDINTVALUE"), ftInteger);
}

void TdmGroupAccountServer::CreateParams(Params &params)
{
    TdmBaseDSUpdateProvider::CreateParams(params);
    params.createParam(ftLargeint, GroupKey);
}

void TdmGroupAccountServer::AfterCreateHook()
{
    TdmBaseDSUpdateProvider::AfterCreateHook();
    // The insert leaves the agency to the table's trigger (the session's agency).
    InsertQuery().setSql(QStringLiteral(
        "INSERT INTO GROUPSECURITY (GROUPSECURITYNO, NAME, FLAGS) VALUES (:GROUPSECURITYNO, :NAME, :FLAGS)"));
    UpdateQuery().setSql(QStringLiteral("UPDATE GROUPSECURITY SET NAME=:NAME, FLAGS=:FLAGS "
                                        "WHERE GROUPSECURITYNO=:GROUPSECURITYNO AND AGENCY_LINKNO=:AGENCY_LINKNO"));
    m_updateNoBlobs.setSql(QStringLiteral(
        "UPDATE GROUPSECURITY SET NAME=:NAME WHERE GROUPSECURITYNO=:GROUPSECURITYNO AND AGENCY_LINKNO=:AGENCY_LINKNO"));
    DeleteQuery().setSql(QStringLiteral(
        "DELETE FROM GROUPSECURITY WHERE GROUPSECURITYNO=:GROUPSECURITYNO AND AGENCY_LINKNO=:AGENCY_LINKNO"));
    // Written only when the group is one of the session's agency: otherwise no row, and the apply fails.
    m_itemInsert.setSql(QStringLiteral(
        "INSERT INTO GROUPSECURITYITEM (GROUPSECURITY_LINKNO, FIELDNO1, FIELDNO2, FIELDINTVALUE) "
        "SELECT G.GROUPSECURITYNO, CAST(:FIELDNO1 AS INTEGER), CAST(:FIELDNO2 AS INTEGER), "
        "CAST(:FIELDINTVALUE AS INTEGER) FROM GROUPSECURITY G "
        "WHERE G.GROUPSECURITYNO=:GROUPSECURITY_LINKNO AND G.AGENCY_LINKNO=:AGENCY_LINKNO"));
    m_itemUpdate.setSql(QStringLiteral("UPDATE GROUPSECURITYITEM SET FIELDINTVALUE=:FIELDINTVALUE") + ItemKeyCondition
                        + OwnGroupCondition);
    m_itemDelete.setSql(QStringLiteral("DELETE FROM GROUPSECURITYITEM") + ItemKeyCondition + OwnGroupCondition);
    m_itemsOfGroupDelete.setSql(QStringLiteral("DELETE FROM GROUPSECURITYITEM WHERE GROUPSECURITY_LINKNO=:GROUPSECURITYNO"));
}

void TdmGroupAccountServer::GetData(DataSet &dataSet, DataSet *sourceDataSet)
{
    TdmBaseDSUpdateProvider::GetData(dataSet, sourceDataSet);
    const bool oneGroup = !ParamIsNull(GroupKey);
    QString sql = MainSelect + QStringLiteral(" WHERE AGENCY_LINKNO=:AGENCYNO");
    QString items = ItemsSelect;
    if (oneGroup) {
        sql += QStringLiteral(" AND GROUPSECURITYNO=:GROUPSECURITYNO");
        items += QStringLiteral(" AND G.GROUPSECURITYNO=:GROUPSECURITYNO");
    }
    ProcessMasterQuery(DetailQuery(), dataSet, sql + QStringLiteral(" ORDER BY GROUPSECURITYNO"), {}, false);

    dataSet.setIndexFieldNames(GroupKey);
    SubQueryRequest request;
    request.sql = items + QStringLiteral(" ORDER BY I.GROUPSECURITY_LINKNO, I.FIELDNO1, I.FIELDNO2");
    request.linkField = GroupLink;
    request.nestedFieldName = QString::fromLatin1(ItemsField);
    request.skipMissingTarget = true;
    ProcessSubQuery(m_itemsQuery, dataSet, request);
    dataSet.setIndexFieldNames({});
    dataSet.first();
}

int TdmGroupAccountServer::GetGroupSecNoCount(qint64 GroupSecNo)
{
    EnsureCreated();
    ConnectionHold hold(*this, ClassName() + QStringLiteral(":GetGroupSecNoCount"));
    m_countQuery.setSql(QStringLiteral("SELECT Count(KSPGROUPSECURITY_LINKNO) FROM USERPROFILE "
                                       "WHERE AGENCY_LINKNO=:AGENCYNO AND KSPGROUPSECURITY_LINKNO=:GROUPSECNO"));
    Param &group = m_countQuery.paramByName(QStringLiteral("GROUPSECNO"));
    group.setDataType(ftLargeint);
    group.setValue(GroupSecNo);
    m_countQuery.paramByName(QStringLiteral("AGENCYNO")).setValue(GetDatabaseDM().AgencyNo());
    LogQueryStart(m_countQuery);
    LogQueryParams(m_countQuery);
    m_countQuery.open(GetDatabaseDM());
    const int count = m_countQuery.eof() ? 0 : m_countQuery.result().field(0).asInteger();
    m_countQuery.close();
    hold.release();
    return count;
}

void TdmGroupAccountServer::BeforeUpdateRecordHook(DataSet &sourceDS, DataSet &deltaDS, bool &applied,
                                                   UpdateKind updateKind)
{
    TdmBaseDSUpdateProvider::BeforeUpdateRecordHook(sourceDS, deltaDS, applied, updateKind);
    const Field *nestedField = deltaDS.dataSetField();
    if (!nestedField) {
        applyGroupRow(deltaDS, updateKind);
        return;
    }
    if (nestedField->fieldName().compare(QString::fromLatin1(ItemsField), Qt::CaseInsensitive) == 0)
        applyItemRow(deltaDS, updateKind);
}

void TdmGroupAccountServer::executeOne(ServerQuery &query, const char *failure)
{
    if (ExecuteWrite(query) != 1)
        throw Exception(QCoreApplication::translate("TdmGroupAccountServer", failure));
}

void TdmGroupAccountServer::applyGroupRow(DataSet &delta, UpdateKind updateKind)
{
    const Field &key = delta.fieldByName(GroupKey);
    switch (updateKind) {
    case UpdateKind::Insert: {
        qint64 newKey = 0;
        if (AssignNewKey(delta, GroupKey, {}, newKey, Generator)) {
            FillNestedNewKeys(delta, QString::fromLatin1(ItemsField), GroupLink, newKey);
            fProviderRecNo = newKey;
        }
        ServerQuery &insert = InsertQuery();
        ParameterBinder::bindField(key, insert.paramByName(GroupKey), fvtValue);
        ParameterBinder::bindField(delta.fieldByName(QStringLiteral("NAME")),
                                   insert.paramByName(QStringLiteral("NAME")), fvtValue);
        ParameterBinder::bindField(delta.fieldByName(Flags), insert.paramByName(Flags), fvtValue);
        executeOne(insert, QT_TRANSLATE_NOOP("TdmGroupAccountServer", "Error Inserting record"));
        break;
    }
    case UpdateKind::Modify: {
        // The large object is rewritten only when it changed.
        const bool flagsChanged = DeltaFieldChanged(delta, Flags);
        ServerQuery &update = flagsChanged ? UpdateQuery() : m_updateNoBlobs;
        ParameterBinder::bindField(key, update.paramByName(GroupKey), fvtOldValue);
        ParameterBinder::bindField(delta.fieldByName(QStringLiteral("NAME")),
                                   update.paramByName(QStringLiteral("NAME")), fvtDeltaValue);
        if (flagsChanged)
            ParameterBinder::bindField(delta.fieldByName(Flags), update.paramByName(Flags), fvtDeltaValue);
        executeOne(update, QT_TRANSLATE_NOOP("TdmGroupAccountServer", "Error Updating record"));
        break;
    }
    case UpdateKind::Delete: {
        ParameterBinder::bindField(key, DeleteQuery().paramByName(GroupKey), fvtOldValue);
        executeOne(DeleteQuery(), QT_TRANSLATE_NOOP("TdmGroupAccountServer", "Error Deleting record"));
        // Items left behind would come back as the rights of whatever group reused them.
        ParameterBinder::bindField(key, m_itemsOfGroupDelete.paramByName(GroupKey), fvtOldValue);
        ExecuteWrite(m_itemsOfGroupDelete);
        break;
    }
    }
}

void TdmGroupAccountServer::applyItemRow(DataSet &delta, UpdateKind updateKind)
{
    static const QString ItemKeys[] = {GroupLink, QStringLiteral("FIELDNO1"), QStringLiteral("FIELDNO2")};
    const QString value = QStringLiteral("FIELDINTVALUE");
    switch (updateKind) {
    case UpdateKind::Insert:
        for (const QString &name : ItemKeys)
            ParameterBinder::bindField(delta.fieldByName(name), m_itemInsert.paramByName(name), fvtValue);
        ParameterBinder::bindField(delta.fieldByName(value), m_itemInsert.paramByName(value), fvtValue);
        executeOne(m_itemInsert, QT_TRANSLATE_NOOP("TdmGroupAccountServer", "Error Inserting record"));
        break;
    case UpdateKind::Modify:
        for (const QString &name : ItemKeys)
            ParameterBinder::bindField(delta.fieldByName(name), m_itemUpdate.paramByName(name), fvtDeltaValue);
        ParameterBinder::bindField(delta.fieldByName(value), m_itemUpdate.paramByName(value), fvtDeltaValue);
        executeOne(m_itemUpdate, QT_TRANSLATE_NOOP("TdmGroupAccountServer", "Error Updating record"));
        break;
    case UpdateKind::Delete:
        for (const QString &name : ItemKeys)
            ParameterBinder::bindField(delta.fieldByName(name), m_itemDelete.paramByName(name), fvtOldValue);
        executeOne(m_itemDelete, QT_TRANSLATE_NOOP("TdmGroupAccountServer", "Error Deleting record"));
        break;
    }
}
