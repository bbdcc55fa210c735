#pragma once

#include "server/tdmbasedsupdateprovider.h"

class LookupList;

/**
 * The saved views of the manager screens: VIEWS rows with their filter
 * dialogs nested as "qDialogs" (DIALOG rows) and the dialogs' saved values
 * nested as "qControls" (CONTROL rows), read with one joined SELECT and
 * nested here.
 *
 * Request parameters, each adding a condition only when set:
 * APPTYPE_LINKNO (2000 when unset), LOGINNAME (the views shared by everyone
 * and those whose upper-cased owner equals it), VIEWNO, MANAGERID (only that
 * manager's dialogs, and only views that have one), TYPEID, and
 * EXCLUDECONTROLS ("Y" leaves the controls out). Every value is bound.
 *
 * Applying writes one statement per changed row, each of which must change
 * exactly one row. New rows with a key of 0 or less get generator keys, and
 * their new children still linked by 0 or less are relinked to them. A new
 * view takes the session's agency; dialogs and controls are written only
 * under views of the session's agency. A control's blob is written only when
 * the row changed it.
 */
class TdmViewsServer : public TdmBaseDSUpdateProvider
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

    static QString DialogsField() { return QStringLiteral("qDialogs"); }
    static QString ControlsField() { return QStringLiteral("qControls"); }

protected:
    void CreateParams(Params &params) override;
    void CreateFieldDefs(FieldDefs &fieldDefs) override;
    void AfterCreateHook() override;
    void GetData(DataSet &dataSet, DataSet *sourceDataSet) override;
    void BeforeUpdateRecordHook(DataSet &sourceDS, DataSet &deltaDS, bool &applied, UpdateKind updateKind) override;

private:
    void applyView(DataSet &delta, UpdateKind kind);
    void applyDialog(DataSet &delta, UpdateKind kind);
    void applyControl(DataSet &delta, UpdateKind kind);
    void readFolderNames(int ManID, int TypeID, const QString &LoginName, bool shared, LookupList &L);

    ServerQuery &m_fetch;
    ServerQuery &qDialogsInsert;
    ServerQuery &qDialogsUpdate;
    ServerQuery &qDialogsDelete;
    ServerQuery &qControlsInsert;
    ServerQuery &qControlsUpdate;
    ServerQuery &qControlsUpdateNoBlob;
    ServerQuery &qControlsDelete;
};
