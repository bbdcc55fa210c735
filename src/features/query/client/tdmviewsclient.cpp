/*
 * Loads, creates, reorders and saves views, where a main row holds nested dialog rows and each
 * dialog holds nested control rows. A load runs the main query, appends a row if the view is new,
 * and then binds the dialog and control datasets to the fresh nested fields. New dialogs and
 * controls get temporary numbers and copy their parent's number, so a parent needs its key before
 * children are added. Saving posts the main row, applies the updates and reloads a view that had
 * no real number yet.
 */
#include "features/query/client/tdmviewsclient.h"

#include "client/tdmappserverclient.h"
#include "data/dataset/field.h"
#include "data/formattabargs.h"
#include "features/query/model/querycolumns.h"
#include "features/query/server/tdmviewsserver.h"
#include "platform/exception.h"

#include <QCoreApplication>

namespace ViewsCols = QueryTables::ViewsCols;
namespace DialogCols = QueryTables::DialogCols;
namespace ControlCols = QueryTables::ControlCols;

namespace {

// Serves both as the key field's name and as the query parameter's name.
const QString ViewsKeyName = ViewsCols::ViewNo;

} // namespace

TdmViewsClient::TdmViewsClient(TDMAppServerClient *ParamDMAppServerClient)
    : TDMBaseLocalDSEditProvider(ParamDMAppServerClient)
{
    m_dialogs.setName(QStringLiteral("cdsDialogs"));
    m_controls.setName(QStringLiteral("cdsControls"));
    // The controls field belongs to the dialogs dataset, so the controls are bound again whenever
    // the dialogs open.
    m_dialogs.setAfterOpen(
        [this](DataSet &) { m_controls.setDataSetField(&m_dialogs.fieldByName(TdmViewsServer::ControlsField())); });
    m_dialogs.setAfterInsert([this](DataSet &row) {
        row.fieldByName(DialogCols::DialogNo).setAsLargeInt(GetNextTempRecNo());
        row.fieldByName(DialogCols::View_LinkNo).setValue(GetMainQueryDataset().fieldByName(ViewsKeyName).value());
    });
    // The parent number comes from the current dialog row, so the cursor must stand on the owning
    // dialog when a control is inserted.
    m_controls.setAfterInsert([this](DataSet &row) {
        row.fieldByName(ControlCols::ControlNo).setAsLargeInt(GetNextTempRecNo());
        row.fieldByName(ControlCols::Dialog_LinkNo).setValue(m_dialogs.fieldByName(DialogCols::DialogNo).value());
    });
}

TdmViewsClient::~TdmViewsClient() = default;

std::unique_ptr<TdmBaseDataSnap> TdmViewsClient::CreateLocalAppServer() const
{
    return std::make_unique<TdmViewsServer>();
}

bool TdmViewsClient::inProcess() const
{
    return serverPath() == ServerPath::InProcess && LocalAppServer();
}

// Must follow each run of the main query. The controls are detached first because their source
// field belongs to the dialogs, which are about to move; binding then goes from parent to child.
void TdmViewsClient::bindNested()
{
    // Opening the main dataset makes its nested fields anew.
    m_controls.setDataSetField(nullptr);
    m_dialogs.setDataSetField(&GetMainQueryDataset().fieldByName(TdmViewsServer::DialogsField()));
    m_controls.setDataSetField(&m_dialogs.fieldByName(TdmViewsServer::ControlsField()));
}

void TdmViewsClient::LoadViews()
{
    RunQuery();
    bindNested();
}

// Zero and above means an existing view, and the two New constants ask for a new one; other
// negative numbers raise. The result is the key asked for or assigned, so it does not prove that a
// row was found: LoadView(25) returns 25 even if the query gave no rows.
qint64 TdmViewsClient::LoadView(qint64 RecNo)
{
    if (RecNo < 0 && RecNo != NewTempRecNo && RecNo != NewGeneratorRecNo)
        throw Exception(QCoreApplication::translate("TdmViewsClient", "Invalid record key %1").arg(RecNo));
    qint64 key = RecNo;
    if (RecNo == NewTempRecNo)
        key = GetRecNoIndex();
    else if (RecNo == NewGeneratorRecNo)
        key = GetNewRecNo();
    PrepareQuery();
    // No view has a negative number: a new view opens on no rows.
    ParamByName(ViewsKeyName).setAsLargeInt(RecNo >= 0 ? RecNo : NewTempRecNo);
    ParamByName(QStringLiteral("logView")).setAsBoolean(false);
    RunQuery();
    DataSet &main = GetMainQueryDataset();
    // The appended row is left unposted. Its key is set before bindNested so that dialogs inserted
    // later copy the right number.
    if (RecNo < 0) {
        main.append();
        main.fieldByName(ViewsKeyName).setAsLargeInt(key);
    }
    bindNested();
    return key;
}

qint64 TdmViewsClient::NewView(bool ReturnRealKey)
{
    const qint64 key = LoadView(ReturnRealKey ? NewGeneratorRecNo : NewTempRecNo);
    DataSet &main = GetMainQueryDataset();
    main.fieldByName(ViewsKeyName).setAsLargeInt(key);
    // A new view's sort number starts out equal to its own key.
    main.fieldByName(ViewsCols::SortNo).setAsLargeInt(key);
    return key;
}

// Uses the main dataset itself, so whatever was loaded there is replaced, and it ends closed after
// success and failure alike.
void TdmViewsClient::ChangeSortNo(qint64 ViewNo, qint64 SortNo)
{
    DataSet &main = GetMainQueryDataset();
    try {
        LoadView(ViewNo);
        // If the number finds no view, nothing is changed and no error is raised.
        if (!main.isEmpty() && main.fieldByName(ViewsKeyName).asLargeInt() == ViewNo) {
            main.edit();
            main.fieldByName(ViewsCols::SortNo).setAsLargeInt(SortNo);
            main.post();
            try {
                ApplyUpdates({});
            } catch (const Exception &error) {
                // The server's reason alone, without the save's caption.
                const QString caption = FormatTabArgs(
                    QCoreApplication::translate("TDMBaseLocalDSProvider", "Error Saving %1: %2"), QStringLiteral("\t"));
                // The caption is cut only when the message starts with it; other messages pass
                // whole, and the detail is kept either way. The match depends on the caption's
                // text and its empty form name agreeing with what ApplyUpdates puts in front.
                throw Exception(error.message().startsWith(caption) ? error.message().mid(caption.size())
                                                                    : error.message(),
                                error.detail());
            }
        }
    } catch (...) {
        main.close();
        throw;
    }
    main.close();
}

qint64 TdmViewsClient::SaveViews(const QString &FormName)
{
    DataSet &main = GetMainQueryDataset();
    if (main.state() == DataSetState::Edit || main.state() == DataSetState::Insert)
        main.post();
    // Read before ApplyUpdates, since the save may replace the key. A view that already took a
    // real number, say 120, does not count as new here and is not reloaded.
    const bool wasNew = !main.isEmpty() && main.fieldByName(ViewsKeyName).asLargeInt() <= 0;
    ApplyUpdates(FormName);
    // Reloading under the saved number replaces the temporary numbers still held by the main row
    // and its nested rows.
    if (wasNew && recNo() > 0)
        LoadView(recNo());
    return main.isEmpty() ? recNo() : main.fieldByName(ViewsKeyName).asLargeInt();
}

// On the remote paths the list is left exactly as the caller passed it.
void TdmViewsClient::GetGlobalSavedFolderNames(int ManID, int TypeID, LookupList &L)
{
    if (inProcess())
        localAppServerAs<TdmViewsServer>(QStringLiteral("GetGlobalSavedFolderNames"), "TdmViewsServer")
            .GetGlobalSavedFolderNames(ManID, TypeID, L);
}

void TdmViewsClient::GetPersonalSavedFolderNames(int ManID, int TypeID, const QString &UserLoginName, LookupList &L)
{
    if (inProcess())
        localAppServerAs<TdmViewsServer>(QStringLiteral("GetPersonalSavedFolderNames"), "TdmViewsServer")
            .GetPersonalSavedFolderNames(ManID, TypeID, UserLoginName, L);
}

// Raises when the process has no application server client, so a cache entry is never built
// without one.
TKSCache::Made MakeCachedViews()
{
    TDMAppServerClient *manager = ProcessAppServerClient();
    if (!manager)
        throw Exception(QCoreApplication::translate("TKSCache", "There is no connection to the database."));
    return TKSCache::made<TdmViewsClient>(CreateClientDM<TdmViewsClient>(manager));
}
