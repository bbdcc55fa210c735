/*
 * Reads the saved views with their dialogs and controls as nested rows, and writes changes back
 * under ownership rules. A fetch runs from GetData through BuildFetchSQL to openNested, which
 * folds one joined, sorted result into the nested levels. An apply runs from
 * BeforeUpdateRecordHook into applyNested, which gets applyView and the dialog and control checks
 * as callbacks from dialogApply. The checks meet in requireChangeableOwner, which compares the
 * owner with sessionLogin and asks sharedViewsLocked about shared views. The statements set in
 * AfterCreateHook have to be in place before an apply.
 */
#include "features/query/server/tdmviewsserver.h"

#include "data/dataset/fielddefs.h"
#include "data/sessionidentity.h"
#include "data/tbasedatabasedatamodule.h"
#include "features/query/model/querycolumns.h"
#include "features/query/model/querytables.h"
#include "server/columntable.h"
#include "server/parameterbinder.h"
#include "util/lookuplist.h"

#include <QCoreApplication>

namespace ViewsCols = QueryTables::ViewsCols;
namespace DialogCols = QueryTables::DialogCols;
namespace ControlCols = QueryTables::ControlCols;

namespace {

/// The program's own application type, read when the request names none.
constexpr qint64 ViewsOwnAppType = 2000;

const QString ViewNoName = ViewsCols::ViewNo;
const QString DialogNoName = DialogCols::DialogNo;

// A free function has no tr() of its own, so the translation context is spelled out; it has to
// match the context name in the translation files, or the text stays untranslated.
QString viewsTr(const char *text)
{
    return QCoreApplication::translate("TdmViewsServer", text);
}

/// Keeps the templates and values written to the views of the session's agency.
const DialogControlStatements &viewsDialogs()
{
    // Built at the first call and then shared by AfterCreateHook, which prepares the queries from
    // it, and BeforeUpdateRecordHook, which applies with it, so both work from the same
    // statements.
    static const DialogControlStatements statements(QStringLiteral("VIEWS"), QStringLiteral("VIEWNO"),
                                                    QStringLiteral("VIEW_LINKNO"));
    return statements;
}

} // namespace

TdmViewsServer::TdmViewsServer() = default;

TdmViewsServer::~TdmViewsServer() = default;

void TdmViewsServer::CreateParams(Params &params)
{
    TdmBaseDSUpdateProvider::CreateParams(params);
    // A parameter left null adds no condition in BuildFetchSQL. APPTYPE_LINKNO is the exception:
    // its condition is part of the text in every case, and GetData supplies a value when the
    // request has none.
    params.createParam(ftLargeint, ViewsCols::AppType_LinkNo);
    params.createParam(ftString, ViewsCols::LoginName);
    params.createParam(ftLargeint, ViewNoName);
    params.createParam(ftInteger, DialogCols::ManagerId);
    params.createParam(ftInteger, ViewsCols::TypeId);
    params.createParam(ftString, QStringLiteral("EXCLUDECONTROLS"));
}

void TdmViewsServer::CreateFieldDefs(FieldDefs &fieldDefs)
{
    TdmBaseDSUpdateProvider::CreateFieldDefs(fieldDefs);
    // The fields come from the same table declaration as the insert, the update and the nesting
    // columns, so a column added to QueryTables::Views reaches them together.
    addOwnerFieldDefs(fieldDefs, QueryTables::Views);
}

void TdmViewsServer::AfterCreateHook()
{
    TdmBaseDSUpdateProvider::AfterCreateHook();
    const QStringList views = recordColumnsOf(QueryTables::Views);
    InsertQuery().setSql(recordInsertSql(QueryTables::Views, true));
    // mid(1) drops the first record column from the SET list. The key VIEWNO has to stay first in
    // the declaration, because the WHERE clause finds the row by it. The agency condition makes a
    // key of another agency match no row.
    UpdateQuery().setSql(QStringLiteral("UPDATE VIEWS SET %1 WHERE VIEWNO=:VIEWNO AND AGENCY_LINKNO=:AGENCY_LINKNO")
                             .arg(assignmentList(views.mid(1))));
    DeleteQuery().setSql(QStringLiteral("DELETE FROM VIEWS WHERE VIEWNO=:VIEWNO AND AGENCY_LINKNO=:AGENCY_LINKNO"));

    m_dialogQueries.SetSql(viewsDialogs());
}

// Which placeholders the text contains depends on the parameters that are set, so whoever binds
// the values has to allow for missing ones, as GetData does with findParam.
QString TdmViewsServer::BuildFetchSQL()
{
    // Exactly "Y" leaves the controls out; null, "N" or a lower-case "y" still reads them.
    const bool withControls = ParamIsNull(QStringLiteral("EXCLUDECONTROLS"))
        || GetParamAsString(QStringLiteral("EXCLUDECONTROLS")) != QLatin1String("Y");
    const bool byManager = !ParamIsNull(DialogCols::ManagerId);
    const bool byView = !ParamIsNull(ViewNoName);
    QStringList lines{QStringLiteral("SELECT")};
    if (withControls)
        lines << QStringLiteral("C.CONTROLNO, C.CONTROLNAME, C.DIALOG_LINKNO, C.TEXTVALUE, C.NUMERICVALUE, "
                                "C.CONTROLID, C.BLOBVALUE,");
    // VIEWS and DIALOG both have a TITLE, so they are read as VIEWTITLE and DIALOGTITLE. GetData
    // maps these aliases back to TITLE; a rename here has to be made there as well.
    lines << QStringLiteral("V.VIEWNO, V.TYPEID, V.TITLE VIEWTITLE, V.BRANCH_LINKNO, V.LOGINNAME, V.SORTNO, "
                            "V.APPTYPE_LINKNO, V.COLUMNGROUP_LINKNO,")
          << QStringLiteral("D.DIALOGNO, D.BATCH_LINKNO, D.NESTEDBATCH_LINKNO, D.TITLE DIALOGTITLE, D.DESCRIPTION, "
                            "D.DIALOGID, D.MANAGERID, D.PRINTERDEVICENAME, D.PAPERORIENTATION, D.PAPERTRAY, "
                            "D.COPIES, D.VIEW_LINKNO, D.INDEXNO")
          << QStringLiteral("FROM");
    // Only views with a dialog of the manager when listing by manager; any view, with or without dialogs, else.
    if (byManager && !byView)
        lines << QStringLiteral("DIALOG D JOIN VIEWS V ON V.VIEWNO=D.VIEW_LINKNO");
    else
        lines << QStringLiteral("VIEWS V LEFT JOIN DIALOG D ON V.VIEWNO=D.VIEW_LINKNO");
    // A left join keeps dialogs that have no saved values; an inner join would drop them, and with
    // them views whose dialogs are empty.
    if (withControls)
        lines << QStringLiteral("LEFT JOIN CONTROL C ON D.DIALOGNO=C.DIALOG_LINKNO");
    lines << QStringLiteral("WHERE V.AGENCY_LINKNO=:AGENCY_LINKNO");
    // With both MANAGERID and VIEWNO set the left join is used, yet this condition still removes a
    // view without a dialog of that manager, since a null D.MANAGERID equals nothing.
    if (byManager)
        lines << QStringLiteral("AND D.MANAGERID=:MANAGERID");
    if (!ParamIsNull(ViewsCols::TypeId))
        lines << QStringLiteral("AND V.TYPEID=:TYPEID");
    // Added without a test, which is why GetData may fetch this placeholder with paramByName
    // instead of findParam.
    lines << QStringLiteral("AND V.APPTYPE_LINKNO=:APPTYPE_LINKNO");
    if (byView)
        lines << QStringLiteral("AND V.VIEWNO=:VIEWNO");
    // Only the shared views and the session login's own, whatever login the request names.
    lines << QStringLiteral("AND (V.LOGINNAME='' OR V.LOGINNAME IS NULL OR UPPER(V.LOGINNAME)=:LOGINNAME)");
    // Nesting takes consecutive rows of one view and one dialog as one: the order keeps them together.
    lines << (withControls ? QStringLiteral("ORDER BY V.VIEWNO, D.DIALOGNO, C.CONTROLNO")
                           : QStringLiteral("ORDER BY V.VIEWNO, D.DIALOGNO"));
    return lines.join(QStringLiteral("\r\n"));
}

void TdmViewsServer::GetData(DataSet &dataSet, DataSet *sourceDataSet)
{
    TdmBaseDSUpdateProvider::GetData(dataSet, sourceDataSet);
    m_fetch.setSql(BuildFetchSQL());
    // These three placeholders are in the text just when their parameter is set. findParam returns
    // null for the others, and they are passed over.
    for (const char *name : {"MANAGERID", "TYPEID", "VIEWNO"}) {
        const QString param = QLatin1String(name);
        if (Param *target = m_fetch.findParam(param))
            target->setValue(GetParamAsLargeInt(param));
    }
    // The SQL compares this value with UPPER(V.LOGINNAME), so it has to be upper case;
    // sessionLogin returns it that way.
    m_fetch.paramByName(ViewsCols::LoginName).setValue(sessionLogin());
    m_fetch.paramByName(ViewsCols::AppType_LinkNo)
        .setValue(ParamIsNull(ViewsCols::AppType_LinkNo) ? ViewsOwnAppType
                                                         : GetParamAsLargeInt(ViewsCols::AppType_LinkNo));
    // The rows (view 7, dialog 1, control 10), (7, 1, 11) and (7, 2, 12) become one view 7 with
    // two dialogs, the first holding two controls. The column lists and aliases tell openNested
    // which part of a joined row belongs to which level.
    DialogControlNesting nesting;
    nesting.ownerKey = ViewNoName;
    nesting.ownerColumns = recordColumnsOf(QueryTables::Views);
    nesting.ownerAliases = {{QStringLiteral("TITLE"), QStringLiteral("VIEWTITLE")}};
    nesting.dialogAliases = {{QStringLiteral("TITLE"), QStringLiteral("DIALOGTITLE")}};
    openNested(dataSet, nesting);
}

void TdmViewsServer::BeforeUpdateRecordHook(DataSet &sourceDS, DataSet &deltaDS, bool &applied, UpdateKind updateKind)
{
    TdmBaseDSUpdateProvider::BeforeUpdateRecordHook(sourceDS, deltaDS, applied, updateKind);
    applyNested(deltaDS, updateKind, viewsDialogs(), DialogCols::View_LinkNo, dialogApply());
}

// In each case the ownership check comes before the write, so a refused row throws before its
// statement runs.
void TdmViewsServer::applyView(DataSet &delta, UpdateKind kind)
{
    switch (kind) {
    case UpdateKind::Insert: {
        // A new view sorts by its key: a position given as the temporary key becomes the real one.
        Field &sortNo = delta.fieldByName(ViewsCols::SortNo);
        // Decided before AssignNewKey, because that call replaces VIEWNO and the two values would
        // no longer match. With VIEWNO -3 and SORTNO -3, a generated key of 812 also becomes the
        // SORTNO; a SORTNO of 5, or of -3 beside a key of -4, is kept.
        const bool sortsByKey = !sortNo.isNull() && sortNo.asLargeInt() <= 0
            && sortNo.asLargeInt() == delta.fieldByName(ViewNoName).asLargeInt();
        requireChangeableOwner(delta.fieldByName(ViewsCols::LoginName).asString(),
                               delta.fieldByName(ViewsCols::TypeId).asInteger(), false);
        qint64 key = 0;
        // View_LinkNo names the column by which the new dialogs point to this view, so they can
        // follow it from the temporary key to the real one.
        AssignNewKey(delta, QueryTables::Views, DialogCols::View_LinkNo, key);
        if (sortsByKey) {
            delta.edit();
            sortNo.setAsLargeInt(delta.fieldByName(ViewNoName).asLargeInt());
            delta.post();
        }
        WriteDeltaRow(InsertQuery(), delta, kind);
        // Set after AssignNewKey, so it holds the generated key and not the temporary one.
        fProviderRecNo = delta.fieldByName(ViewNoName).asLargeInt();
        return;
    }
    case UpdateKind::Modify: {
        // The row is checked twice: here as it is stored, below with the values it is about to
        // get. With the second check alone, a view of login B would pass as soon as its LOGINNAME
        // was changed to the session's login.
        requireChangeableView(ParameterBinder::deltaValue(delta.fieldByName(ViewNoName)), onlySortNoChanged(delta));
        // The view stays the login's or shared: it may not be handed to another login or shared while locked.
        const QString owner =
            ParameterBinder::deltaValue(delta.fieldByName(ViewsCols::LoginName)).toString();
        requireChangeableOwner(owner, ParameterBinder::deltaValue(delta.fieldByName(ViewsCols::TypeId)).toInt(),
                               onlySortNoChanged(delta));
        WriteDeltaRow(UpdateQuery(), delta, kind, ViewNoName);
        fProviderRecNo = delta.fieldByName(ViewNoName).asLargeInt();
        return;
    }
    case UpdateKind::Delete:
        // The owner is read from the stored row by key, not taken from the delta, and a delete
        // gets no exemption for position changes.
        requireChangeableView(delta.fieldByName(ViewNoName).value(), false);
        WriteDeltaRow(DeleteQuery(), delta, kind);
        return;
    }
}

QString TdmViewsServer::sessionLogin() const
{
    // GetDatabaseDM() is not a const method, hence the cast in this const one.
    TBaseDatabaseDataModule &session = const_cast<TdmViewsServer *>(this)->GetDatabaseDM();
    // The application's user name wins; the identity's name is used when that is empty. The
    // upper-case result is what the owner checks and the SQL conditions compare with.
    const QString name = session.AppUserName().isEmpty() ? session.Identity().Username() : session.AppUserName();
    return name.toUpper();
}

// Goes through the declared VIEWS columns and stops at the first assigned one that counts. A delta
// with just SORTNO assigned gives true, one with SORTNO and TITLE false, and one with nothing
// assigned true. Changes in nested dialogs are not seen here; the callbacks of dialogApply check
// those.
bool TdmViewsServer::onlySortNoChanged(DataSet &delta)
{
    for (const ColumnDecl &column : QueryTables::Views.columns) {
        const QString name = column.columnName().toUpper();
        if (column.kind == ColumnKind::Agency || name == QLatin1String("SORTNO"))
            continue;
        // A column missing from the delta counts as unchanged.
        const Field *field = delta.findField(name);
        if (field && field->isAssigned())
            return false;
    }
    return true;
}

bool TdmViewsServer::sharedViewsLocked(int typeId)
{
    // A view type outside these four has no security item, so its shared views are not locked and
    // the database is not asked.
    int item = 0;
    switch (typeId) {
    case 100: item = 24; break; // profiles
    case 200: item = 27; break; // activities
    case 300: item = 28; break; // res cards
    case 500: item = 25; break; // inventory
    default: return false;
    }
    const QString login = sessionLogin();
    if (login.isEmpty() || IsSysdbaLogin(login))
        return false;
    // A login in a security group takes the group's items instead of its own; a stored 1 allows.
    static const QString sql = QStringLiteral(
        "SELECT CASE WHEN P.KSPGROUPSECURITY_LINKNO IS NULL THEN "
        "(SELECT FIRST 1 U.FIELDINTVALUE FROM USERSECURITYITEM U WHERE U.USERPROFILE_LINKNO=P.USERPROFILENO "
        "AND U.FIELDNO1=:ITEM) ELSE "
        "(SELECT FIRST 1 G.FIELDINTVALUE FROM GROUPSECURITYITEM G WHERE G.GROUPSECURITY_LINKNO=P.KSPGROUPSECURITY_LINKNO "
        "AND G.FIELDNO1=:ITEM) END FROM USERPROFILE P WHERE UPPER(P.LOGINNAME)=:LOGINNAME AND P.AGENCY_LINKNO=:AgencyNo");
    const TQueryParams params{{QStringLiteral("ITEM"), item}, {QStringLiteral("LOGINNAME"), login}};
    DataSet &rows = GetDatabaseDM().RunQuery(sql, true, &params);
    rows.first();
    // A lock needs a stored value other than 1. No profile row, or a profile without the item (the
    // subquery then yields null), leaves the shared views open: 0 locks, while 1, null and no row
    // do not.
    return !rows.eof() && !rows.field(0).isNull() && rows.field(0).asInteger() != 1;
}

void TdmViewsServer::requireChangeableOwner(const QString &owner, int typeId, bool onlySortNo)
{
    // A named owner settles the matter: the session's own view passes whatever the lock says, and
    // another login's view is refused even for a change of SORTNO alone.
    if (!owner.isEmpty()) {
        if (owner.toUpper() != sessionLogin())
            throw Exception(viewsTr("Another login's saved view cannot be changed."));
        return;
    }
    // onlySortNo is tested first, so a mere position change does not cost the security query.
    if (!onlySortNo && sharedViewsLocked(typeId))
        throw Exception(viewsTr("The Global views of this manager are locked for your login."));
}

void TdmViewsServer::InternalDeleteRecord(qint64 recNo)
{
    const QString action = QStringLiteral("DeleteView");
    // The check and the delete share one transaction, so the delete acts on the state that was
    // checked. The action name has to be the same in the start, rollback and commit calls.
    StartTransaction(action);
    try {
        requireChangeableView(recNo, false);
        TdmBaseDSUpdateProvider::InternalDeleteRecord(recNo);
    } catch (...) {
        // Rolls back on a refusal as well as on a database error, then passes the same exception
        // on to the caller.
        RollbackTransaction(action);
        throw;
    }
    CommitTransaction(action);
}

void TdmViewsServer::requireChangeableView(const QVariant &viewNo, bool onlySortNo)
{
    // A reference to the member pointer, so the query created at first use is stored in the member
    // and reused afterwards. This class does not delete it.
    ServerQuery *&stored = m_storedViewQuery;
    if (!stored) {
        stored = &CreateWriteQuery(QStringLiteral("StoredView"));
        stored->setSql(QStringLiteral(
            "SELECT LOGINNAME, TYPEID FROM VIEWS WHERE VIEWNO=:VIEWNO AND AGENCY_LINKNO=:AGENCY_LINKNO"));
    }
    checkStoredOwner(*stored, ViewNoName, viewNo, onlySortNo);
}

void TdmViewsServer::requireChangeableDialog(const QVariant &dialogNo)
{
    // A dialog has no owner of its own, so the join reads that of its view. The columns have to
    // stay in the order LOGINNAME, TYPEID, as checkStoredOwner reads them by position.
    ServerQuery *&stored = m_storedDialogQuery;
    if (!stored) {
        stored = &CreateWriteQuery(QStringLiteral("StoredDialogView"));
        stored->setSql(QStringLiteral("SELECT V.LOGINNAME, V.TYPEID FROM DIALOG D JOIN VIEWS V ON V.VIEWNO=D.VIEW_LINKNO "
                                      "WHERE D.DIALOGNO=:DIALOGNO AND V.AGENCY_LINKNO=:AGENCY_LINKNO"));
    }
    checkStoredOwner(*stored, DialogNoName, dialogNo, false);
}

void TdmViewsServer::checkStoredOwner(ServerQuery &query, const QString &keyName, const QVariant &key, bool onlySortNo)
{
    // Read in the apply's own transaction, so a view written earlier in the same apply is seen.
    query.paramByName(keyName).setValue(key);
    Binder().bindAgency(query.params());
    query.open(GetDatabaseDM());
    const bool found = !query.eof();
    const QString owner = found ? query.result().field(0).asString() : QString();
    const int typeId = found ? query.result().field(1).asInteger() : 0;
    // Closed before the check below, which may throw; the query is kept for later rows and must
    // not stay open. The owner and type are already copied out.
    query.close();
    // A row of no view of the agency is refused by the write itself.
    if (found)
        requireChangeableOwner(owner, typeId, onlySortNo);
}

DialogControlApply TdmViewsServer::dialogApply()
{
    // The callbacks capture this provider, so the returned object must not be used after the
    // provider is gone.
    DialogControlApply apply = providerApply([this](DataSet &delta, UpdateKind kind) { applyView(delta, kind); });
    // Another login's view and a locked shared view keep their templates and values.
    apply.beforeDialogWrite = [this](DataSet &delta, UpdateKind kind) {
        const Field &viewLink = delta.fieldByName(DialogCols::View_LinkNo);
        // A changed dialog is checked at both ends: moving it from view 7 to view 9 needs the
        // right to change 7, read from the stored dialog, and 9, read from the new link. An insert
        // has just the target view to check, a delete just the stored one.
        if (kind != UpdateKind::Insert)
            requireChangeableDialog(delta.fieldByName(DialogNoName).value());
        if (kind == UpdateKind::Insert)
            requireChangeableView(viewLink.value(), false);
        else if (kind == UpdateKind::Modify)
            requireChangeableView(ParameterBinder::deltaValue(viewLink), false);
    };
    apply.beforeControlWrite = [this](DataSet &delta, UpdateKind kind) {
        const Field &dialogLink = delta.fieldByName(ControlCols::Dialog_LinkNo);
        // A control reaches its owner in two steps, from DIALOG_LINKNO to the dialog and from
        // there to its view.
        requireChangeableDialog(kind == UpdateKind::Modify ? ParameterBinder::deltaValue(dialogLink)
                                                           : dialogLink.value());
    };
    return apply;
}

void TdmViewsServer::readFolderNames(int ManID, int TypeID, const QString &LoginName, bool shared, LookupList &L)
{
    // Emptied before the query runs, so no names of an earlier call remain when nothing is found.
    L.clear();
    // The %1 takes a fixed piece of SQL or nothing, not a request value; the values are bound.
    // VIEWNO breaks ties between equal SORTNO values, which keeps the order stable.
    const QString sql = QStringLiteral("SELECT V.VIEWNO, V.TITLE FROM VIEWS V JOIN DIALOG D ON V.VIEWNO=D.VIEW_LINKNO "
                                       "WHERE V.AGENCY_LINKNO=:AgencyNo AND V.TYPEID=:TYPEID AND D.MANAGERID=:MANAGERID "
                                       "AND (V.LOGINNAME=:LOGINNAME%1) ORDER BY V.SORTNO, V.VIEWNO")
                            .arg(shared ? QStringLiteral(" OR V.LOGINNAME IS NULL") : QString());
    const TQueryParams params{{ViewsCols::TypeId, TypeID},
                              {DialogCols::ManagerId, ManID},
                              {ViewsCols::LoginName, shared ? QString() : LoginName}};
    DataSet &rows = GetDatabaseDM().RunQuery(sql, true, &params);
    for (rows.first(); !rows.eof(); rows.next())
        L.add(rows.fieldByName(ViewsCols::Title).asString(), rows.fieldByName(ViewNoName).asLargeInt());
}

void TdmViewsServer::GetGlobalSavedFolderNames(int ManID, int TypeID, LookupList &L)
{
    readFolderNames(ManID, TypeID, {}, true, L);
}

void TdmViewsServer::GetPersonalSavedFolderNames(int ManID, int TypeID, const QString &UserLoginName, LookupList &L)
{
    // An empty login switches to the shared views, which makes the result that of
    // GetGlobalSavedFolderNames.
    readFolderNames(ManID, TypeID, UserLoginName, UserLoginName.isEmpty(), L);
}
