#pragma once

#include "features/query/server/dialogownerprovider.h"
#include "remote/remotemethodcatalogue.h"
#include "server/tdmbasedsupdateprovider.h"

class LookupList;

/**
 * The saved views of the manager screens: VIEWS rows with their filter
 * dialogs nested as "qDialogs" (DIALOG rows) and the dialogs' saved values
 * nested as "qControls" (CONTROL rows), read with one joined SELECT and
 * nested here.
 *
 * Only the views shared by everyone and those of the session's login are
 * read (the LOGINNAME parameter is not consulted). Request parameters, each
 * adding a condition only when set: APPTYPE_LINKNO (2000 when unset), VIEWNO,
 * MANAGERID (only that manager's dialogs, and only views that have one),
 * TYPEID, and EXCLUDECONTROLS ("Y" leaves the controls out). Every value is
 * bound.
 *
 * A view of another login is never written or deleted, nor its dialogs and
 * controls; neither is a shared view of a manager whose Global folders are locked for
 * the session's login (security items 24 profiles, 27 activities, 28 res
 * cards, 25 inventory), but for a change of its position alone.
 *
 * Applying writes one statement per changed row, each of which must change
 * exactly one row. New rows with a key of 0 or less get generator keys, and
 * their new children still linked by 0 or less are relinked to them. A new
 * view takes the session's agency; dialogs and controls are written only
 * under views of the session's agency. A control's blob is written only when
 * the row changed it.
 */
class TdmViewsServer : public DialogOwnerProvider<TdmBaseDSUpdateProvider>
{
public:
    TdmViewsServer();
    ~TdmViewsServer() override;

    QString ClassName() const override { return QStringLiteral("TdmViewsServer"); }
    QString GetTableName() const override { return QStringLiteral("VIEWS"); }
    QString GetPrimaryKeyFields() const override { return QStringLiteral("VIEWNO"); }
    QString GetGeneratorName() const override { return QStringLiteral("VIEWNO_GENERATOR"); }

    /// Clears `L`, then the shared views of manager `ManID` and view type `TypeID` (title, view number) by SORTNO.
    void GetGlobalSavedFolderNames(int ManID, int TypeID, LookupList &L);
    /// The same for the views of the login `UserLoginName` exactly; an empty name lists the shared ones.
    void GetPersonalSavedFolderNames(int ManID, int TypeID, const QString &UserLoginName, LookupList &L);

    /// The fetch statement the request parameters ask for (its values are bound, never part of the text).
    QString BuildFetchSQL();

protected:
    void CreateParams(Params &params) override;
    void CreateFieldDefs(FieldDefs &fieldDefs) override;
    void AfterCreateHook() override;
    void GetData(DataSet &dataSet, DataSet *sourceDataSet) override;
    void BeforeUpdateRecordHook(DataSet &sourceDS, DataSet &deltaDS, bool &applied, UpdateKind updateKind) override;
    /// A view deleted by its key keeps the rules of an apply: none of another login, no locked shared one.
    void InternalDeleteRecord(qint64 recNo) override;

private:
    void applyView(DataSet &delta, UpdateKind kind);
    DialogControlApply dialogApply();
    void readFolderNames(int ManID, int TypeID, const QString &LoginName, bool shared, LookupList &L);
    /// The session's login, upper case; empty for a database login.
    QString sessionLogin() const;
    /// Whether a view update changes nothing but the view's position.
    static bool onlySortNoChanged(DataSet &delta);
    /// The session's login may not change the shared views of view type `typeId`.
    bool sharedViewsLocked(int typeId);
    /// Refuses a view of another login, or a shared view while locked (a position change excepted).
    void requireChangeableOwner(const QString &owner, int typeId, bool onlySortNo);
    void requireChangeableView(const QVariant &viewNo, bool onlySortNo);
    void requireChangeableDialog(const QVariant &dialogNo);
    void checkStoredOwner(ServerQuery &query, const QString &keyName, const QVariant &key, bool onlySortNo);

    ServerQuery *m_storedViewQuery = nullptr;
    ServerQuery *m_storedDialogQuery = nullptr;
};

// How other workstations reach the module.
inline const RemoteClassDeclaration TdmViewsServerRemoteClass{{
    .serverModule = "TdmViewsServer",
    .clientModule = "TdmViewsClient",
    .clientBase = "TDMBaseLocalDSEditProvider",
    .sharedSet = "TdmBaseDSUpdateProvider"}};
