#pragma once

#include "client/tdmbaselocaldseditprovider.h"
#include "data/dataset/dataset.h"
#include "client/tkscache.h"

class LookupList;

/**
 * The saved views as the manager screens list, load, create, reorder, rename,
 * save and delete them (TdmViewsServer). The main dataset holds VIEWS rows;
 * cdsDialogs follows the current view's dialogs and cdsControls the current
 * dialog's saved values. New dialogs and controls take temporary keys and
 * the current parent's key; the server gives every new row its generator key
 * and relinks its children when the views are applied.
 *
 * Request parameters before LoadViews: LOGINNAME, APPTYPE_LINKNO, MANAGERID,
 * TYPEID, EXCLUDECONTROLS ("Y" lists views and dialogs without controls).
 */
class TdmViewsClient : public TDMBaseLocalDSEditProvider
{
public:
    explicit TdmViewsClient(TDMAppServerClient *ParamDMAppServerClient);
    ~TdmViewsClient() override;

    QString ClassName() const override { return QStringLiteral("TdmViewsClient"); }
    QString GetServerModuleName() const override { return ServerModuleName(); }
    static QString ServerModuleName() { return QStringLiteral("TdmViewsServer"); }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override;

    DataSet &cdsDialogs() { return m_dialogs; }
    DataSet &cdsControls() { return m_controls; }

    /// Runs the query with the parameters as set and binds the nested cursors.
    void LoadViews();
    /**
     * Loads view `RecNo` with its dialogs and controls (the other parameters
     * cleared), or for NewTempRecNo (-1) / NewGeneratorRecNo (-2) opens no
     * rows and appends one keyed with a temporary or a generator key, left in
     * insert state. Answers the key.
     */
    qint64 LoadView(qint64 RecNo);
    /// A new view row whose VIEWNO and SORTNO are its key: a generator key when `ReturnRealKey`, else a temporary one.
    qint64 NewView(bool ReturnRealKey);
    /**
     * Stores `SortNo` as view `ViewNo`'s position when the view is there; a
     * failed save raises the server's message. The main dataset is closed
     * afterwards in every case.
     */
    void ChangeSortNo(qint64 ViewNo, qint64 SortNo);
    /**
     * Saves the pending changes (ApplyUpdates with `FormName`) and answers the
     * key of the view saved; a view that was new is read again, so that its
     * rows show the keys the server gave them.
     */
    qint64 SaveViews(const QString &FormName);

    /// The server module's shared views of a manager and view type; `L` is left alone off the in-process path.
    void GetGlobalSavedFolderNames(int ManID, int TypeID, LookupList &L);
    /// The same for one login's views.
    void GetPersonalSavedFolderNames(int ManID, int TypeID, const QString &UserLoginName, LookupList &L);

private:
    void bindNested();
    bool inProcess() const;

    DataSet m_dialogs;
    DataSet m_controls;
};

/// The cache's saved-view module, made on the process-wide connection manager; the cache loads nothing.
TKSCache::Made MakeCachedViews();
