#include "client/tdmlocalbaseupdatedataset.h"

#include "data/dataset/field.h"
#include "data/json/datasetjsonconverter.h"
#include "data/json/jsonutils.h"
#include "server/tdmserverbaseupdatedataset.h"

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

qint64 TDMLocalBaseUpdateDataset::LoadRecord(qint64 RecNo, const QString &ParamName, bool LogView)
{
    if (RecNo < 0 && RecNo != NewTempRecNo && RecNo != NewGeneratorRecNo && RecNo != AddTempRecNo)
        throw Exception(QCoreApplication::translate("TDMLocalBaseUpdateDataset", "Invalid record key %1").arg(RecNo));
    if (RecNo == AddTempRecNo && !MainCDS().isActive())
        throw Exception(QCoreApplication::translate("TDMLocalBaseUpdateDataset",
                                                    "%1: no open record to add a row to")
                            .arg(ClassName()));

    qint64 key = RecNo;
    if (RecNo == NewTempRecNo || RecNo == AddTempRecNo)
        key = GetRecNoIndex();
    else if (RecNo == NewGeneratorRecNo)
        key = GetNewRecNo();

    if (RecNo != AddTempRecNo) {
        PrepareQuery();
        if (!ParamName.isEmpty() && RecNo >= 0)
            ParamByName(ParamName).setAsLargeInt(RecNo);
        ParamByName(QStringLiteral("logView")).setAsBoolean(LogView);
        RunQuery();
    }
    if (RecNo < 0)
        MainCDS().insert();
    return key;
}

void TDMLocalBaseUpdateDataset::CopyRecord(qint64 RecNo, const QString &ParamName)
{
    PrepareRefreshQuery();
    RefreshParams().paramByName(ParamName).setAsLargeInt(RecNo);
    RunRefreshQuery();
}

qint64 TDMLocalBaseUpdateDataset::GetNewRecNo()
{
    // A repeated request at most wastes one generator value.
    return RunDSMethod(QStringLiteral("TDMLocalBaseUpdateDataset.GetNewRecNo"),
                       [this] { return localUpdateDataset(QStringLiteral("GetNewRecNo")).GetNewRecNo(); });
}

QString TDMLocalBaseUpdateDataset::DeleteRecord(qint64 RecNo)
{
    return RunDSMethod(
        QStringLiteral("TDMLocalBaseUpdateDataset.DeleteRecord"),
        [this, RecNo] { return localUpdateDataset(QStringLiteral("DeleteRecord")).DeleteRecord(RecNo); },
        Repeat::Never);
}

QString TDMLocalBaseUpdateDataset::DecryptCCNo(qint64 CCRecNo, qint64 ParentRecNo)
{
    // Each request writes an audit row, so it is not repeated.
    return RunDSMethod(
        QStringLiteral("TDMLocalBaseUpdateDataset.DecryptCCNo"),
        [this, CCRecNo, ParentRecNo] {
            return localUpdateDataset(QStringLiteral("DecryptCCNo")).DecryptCCNo(CCRecNo, ParentRecNo);
        },
        Repeat::Never);
}

qint64 TDMLocalBaseUpdateDataset::ApplyUpdates(const QString &FormName)
{
    Q_UNUSED(FormName);
    DataSet &main = MainCDS();
    if (!main.isActive())
        return 0;
    if (main.state() == DataSetState::Edit || main.state() == DataSetState::Insert)
        main.post();
    if (main.changeCount() <= 0)
        return 0;
    const qint64 result = RunDSMethod(
        QStringLiteral("TDMLocalBaseUpdateDataset.ApplyUpdates"),
        [this, &main] {
            DataSet delta;
            delta.loadDelta(main);
            return localUpdateDataset(QStringLiteral("ApplyUpdates")).ApplyUpdates(delta);
        },
        Repeat::Never);
    main.mergeChangeLog();
    return result;
}

void TDMLocalBaseUpdateDataset::StartTransaction()
{
    DataSet &main = MainCDS();
    if (main.isActive()) {
        main.edit();
        for (int i = 0; i < main.fieldCount(); ++i)
            main.field(i).clear();
    } else {
        RunQuery();
    }
    fInTrans = true;
}

void TDMLocalBaseUpdateDataset::CommitTransaction()
{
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
    MainCDS().close();
    fInTrans = false;
}

std::optional<JsonObject> TDMLocalBaseUpdateDataset::InvokeRESTMethod(const QString &MethodName,
                                                                      const JsonObject &RESTParams,
                                                                      QString &ResultParamName, bool &Handled,
                                                                      const QString &PathInfo)
{
    auto is = [&MethodName](const char *name) { return IsMethod(MethodName, name); };
    auto number = [&RESTParams](const char *name) {
        return GetJSONPairValueAsInteger(RESTParams, QLatin1String(name), true);
    };
    // Every name answered here counts as handled, so that a host never
    // mistakes a delete or a new key for an unknown request.
    if (MethodName.isEmpty() || is("load")) {
        Handled = true;
        const qint64 key = RequestedLoadKey(RESTParams);
        const bool noMetadata = GetJSONPairValueAsBoolean(RESTParams, QStringLiteral("noMetadata"), true);
        PrepareQuery();
        return RunQueryJSON(nullptr, false, noMetadata, key);
    }
    if (is("deleteRecord")) {
        Handled = true;
        JsonObject answer;
        answer.append(NewJSONPairStr(QStringLiteral("deletedMsg"), DeleteRecord(number("recNo"))));
        return answer;
    }
    if (is("getNewRecNo")) {
        Handled = true;
        return MakeResultInt64(GetNewRecNo());
    }
    if (is("applyUpdates")) {
        Handled = true;
        const QString label = QStringLiteral("TDMLocalBaseUpdateDataset.ApplyUpdatesJSON");
        const JsonObject *delta = TDatasetJSONConverter::CheckIsJsonObject(RESTParams.value(u"deltaDataset"), label);
        JsonObject request;
        request.append(QStringLiteral("deltaDataset"), delta ? JsonValue(*delta) : JsonValue::null());
        const QString requestText = request.toJson();
        const qint64 result = RunDSMethod(
            label,
            [this, &requestText] {
                return localUpdateDataset(QStringLiteral("ApplyUpdatesJSON")).ApplyUpdatesJSON(requestText);
            },
            Repeat::Never);
        return MakeResultInt64(result);
    }
    if (is("decryptCCNo")) {
        Handled = true;
        return MakeResultStr(DecryptCCNo(number("recNo"), number("parentRecNo")));
    }
    return TDMLocalBaseDataset::InvokeRESTMethod(MethodName, RESTParams, ResultParamName, Handled, PathInfo);
}
