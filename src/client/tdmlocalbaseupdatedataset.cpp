#include "client/tdmlocalbaseupdatedataset.h"

#include "data/dataset/field.h"
#include "server/tdmserverbaseupdatedataset.h"

#include <QCoreApplication>

TDMLocalBaseUpdateDataset::TDMLocalBaseUpdateDataset(TDMAppServerClient *ParamDMAppServerClient)
    : TDMLocalBaseDataset(ParamDMAppServerClient)
{
}

TdmServerBaseUpdateDataset &TDMLocalBaseUpdateDataset::localUpdateDataset(const QString &operation) const
{
    TdmServerBaseDataset &server = localDataset(operation);
    auto *update = dynamic_cast<TdmServerBaseUpdateDataset *>(&server);
    if (!update)
        throw Exception(server.ClassName() + QStringLiteral(" is not TdmServerBaseUpdateDataset"));
    return *update;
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
