/*
 * Moves records between the main dataset and the server module: LoadRecord fills the dataset or
 * opens a new row in it, and ApplyUpdates sends the change log back. Server requests run through
 * RunDSMethod, and those that write are marked Repeat::Never, because a lost connection does not
 * tell whether the server already carried them out. The transaction methods are client-side only:
 * they combine the main dataset's state with a flag and hold nothing open on the server.
 */
#include "client/tdmlocalbaseupdatedataset.h"

#include "data/dataset/datasetcopy.h"
#include "data/dataset/field.h"
#include "data/json/datasetjsonconverter.h"
#include "data/json/jsonutils.h"
#include "server/servedmodulemethods.h"

#include <QCoreApplication>

TDMLocalBaseUpdateDataset::TDMLocalBaseUpdateDataset(TDMAppServerClient *ParamDMAppServerClient)
    : TDMLocalBaseDataset(ParamDMAppServerClient)
{
}

TdmServerBaseUpdateDataset &TDMLocalBaseUpdateDataset::localUpdateDataset(const QString &operation) const
{
    return localAppServerAs<TdmServerBaseUpdateDataset>(operation, "TdmServerBaseUpdateDataset");
}

qint64 TDMLocalBaseUpdateDataset::GetRecNoIndex() const
{
    return GetNextTempRecNo();
}

void TDMLocalBaseUpdateDataset::RunQuery()
{
    TDMLocalBaseDataset::RunQuery();
    // Rows loaded from dataset JSON are re-read into themselves so that they
    // count as saved rows, as the in-process copy leaves them.
    if (serverPath() != ServerPath::InProcess && MainCDS().isActive())
        CopyToClientDataset(MainCDS(), MainCDS());
}

qint64 TDMLocalBaseUpdateDataset::LoadRecord(qint64 RecNo, const QString &ParamName, bool LogView)
{
    // Zero counts as an ordinary record key; of the negative values only -1, -2 and -3 pass.
    if (RecNo < 0 && RecNo != NewTempRecNo && RecNo != NewGeneratorRecNo && RecNo != AddTempRecNo)
        throw Exception(QCoreApplication::translate("TDMLocalBaseUpdateDataset", "Invalid record key %1").arg(RecNo));
    if (RecNo == AddTempRecNo && !MainCDS().isActive())
        throw Exception(QCoreApplication::translate("TDMLocalBaseUpdateDataset",
                                                    "%1: no open record to add a row to")
                            .arg(ClassName()));

    // The key is settled before the query is prepared, so a failed generator request leaves the
    // main dataset as it was.
    qint64 key = RecNo;
    if (RecNo == NewTempRecNo || RecNo == AddTempRecNo)
        key = GetRecNoIndex();
    else if (RecNo == NewGeneratorRecNo)
        key = GetNewRecNo();

    if (RecNo != AddTempRecNo) {
        PrepareQuery();
        // For a new row the key parameter stays as PrepareQuery left it; an empty `ParamName` has
        // the same effect for an existing record.
        if (!ParamName.isEmpty() && RecNo >= 0)
            ParamByName(ParamName).setAsLargeInt(RecNo);
        ParamByName(QStringLiteral("logView")).setAsBoolean(LogView);
        RunQuery();
    }
    // The insert comes after RunQuery because it needs the open dataset and its fields. With -3 no
    // query ran, so the new row joins those already loaded.
    if (RecNo < 0)
        MainCDS().insert();
    return key;
}

void TDMLocalBaseUpdateDataset::CopyRecord(qint64 RecNo, const QString &ParamName)
{
    // Preparation clears the refresh parameters, so the key has to be set after it. The main
    // dataset and its pending edits are not touched.
    PrepareRefreshQuery();
    RefreshParams().paramByName(ParamName).setAsLargeInt(RecNo);
    RunRefreshQuery();
}

qint64 TDMLocalBaseUpdateDataset::GetNewRecNo()
{
    // A repeated request at most wastes one generator value.
    return RunDSMethod(QStringLiteral("TDMLocalBaseUpdateDataset.GetNewRecNo"),
                       [this] { return callOnce(ModuleMethods::GetNewRecNo); });
}

QString TDMLocalBaseUpdateDataset::DeleteRecord(qint64 RecNo)
{
    return RunDSMethod(
        QStringLiteral("TDMLocalBaseUpdateDataset.DeleteRecord"),
        [this, RecNo] { return callOnce(UpdateDatasetModuleMethods::DeleteRecord, RecNo); }, Repeat::Never);
}

QString TDMLocalBaseUpdateDataset::DecryptCCNo(qint64 CCRecNo, qint64 ParentRecNo)
{
    // Each request writes an audit row, so it is not repeated.
    return RunDSMethod(
        QStringLiteral("TDMLocalBaseUpdateDataset.DecryptCCNo"),
        [this, CCRecNo, ParentRecNo] {
            return callOnce(UpdateDatasetModuleMethods::DecryptCCNo, CCRecNo, ParentRecNo);
        },
        Repeat::Never);
}

qint64 TDMLocalBaseUpdateDataset::ApplyUpdates(const QString &FormName)
{
    Q_UNUSED(FormName);
    DataSet &main = MainCDS();
    if (!main.isActive())
        return 0;
    // An edit still in progress must be posted to count as a change; otherwise the test below
    // could answer 0 and the edit would not be sent.
    if (main.state() == DataSetState::Edit || main.state() == DataSetState::Insert)
        main.post();
    if (main.changeCount() <= 0)
        return 0;
    const qint64 result = RunDSMethod(
        QStringLiteral("TDMLocalBaseUpdateDataset.ApplyUpdates"),
        [this, &main]() -> qint64 {
            // In-process the delta is handed over as a dataset; both remote paths send it as
            // dataset JSON, either as a member of a named call or as the text of one request
            // object.
            if (serverPath() == ServerPath::InProcess) {
                DataSet delta;
                delta.loadDelta(main);
                return localUpdateDataset(QStringLiteral("ApplyUpdates")).ApplyUpdates(delta);
            }
            std::optional<JsonMember> delta = TDatasetJSONConverter::DeltaDatasetToJSON(main);
            if (!delta)
                return 0;
            if (serverPath() == ServerPath::Json) {
                return GetJSONPairValueAsInteger(callREST(QStringLiteral("applyUpdates"), {std::move(*delta)}),
                                                 QStringLiteral("result"), false);
            }
            JsonObject request;
            request.append(std::move(*delta));
            return callOnce(UpdateDatasetModuleMethods::ApplyUpdatesJSON, request.toJson());
        },
        Repeat::Never);
    // Reached only when the call did not raise, so a failed save keeps its change log and can be
    // applied again.
    main.mergeChangeLog();
    return result;
}

void TDMLocalBaseUpdateDataset::StartTransaction()
{
    DataSet &main = MainCDS();
    if (main.isActive()) {
        main.edit();
        // Every field of the current row is emptied, not just the edited ones, so values needed
        // later must be read before the session starts.
        for (int i = 0; i < main.fieldCount(); ++i)
            main.field(i).clear();
    } else {
        RunQuery();
    }
    // Set last, so that a failing query or edit leaves InTrans() false.
    fInTrans = true;
}

void TDMLocalBaseUpdateDataset::CommitTransaction()
{
    // InTrans() is false afterwards either way, but a failure also closes the main dataset, so
    // unlike a direct ApplyUpdates call it leaves no pending changes to retry.
    try {
        ApplyUpdates({});
    } catch (...) {
        RollbackTransaction();
        throw;
    }
    fInTrans = false;
}

void TDMLocalBaseUpdateDataset::RollbackTransaction()
{
    // With the dataset closed, the next StartTransaction takes its query branch instead of
    // clearing a row.
    MainCDS().close();
    fInTrans = false;
}
