/*
 * Loads, inserts, copies and deletes single records on top of the provider base class. LoadRecord
 * sends existing and new records through the same main query, while CopyRecord fills fCopyCDS by a
 * read of its own. CopyRecord and DeleteRecord both run under RunDSMethod, but just the copy may
 * be repeated.
 */
#include "client/tdmbaselocaldseditprovider.h"

#include "client/remoteproviderconnection.h"
#include "remote/remoteprovider.h"
#include "server/servedmodulemethods.h"

#include <QCoreApplication>

TDMBaseLocalDSEditProvider::TDMBaseLocalDSEditProvider(TDMAppServerClient *ParamDMAppServerClient)
    : TDMBaseLocalDSProvider(ParamDMAppServerClient)
{
    fCopyCDS.setName(QStringLiteral("fCopyCDS"));
}

TDMBaseLocalDSEditProvider::~TDMBaseLocalDSEditProvider() = default;

qint64 TDMBaseLocalDSEditProvider::GetRecNoIndex() const
{
    return GetNextTempRecNo();
}

qint64 TDMBaseLocalDSEditProvider::LoadRecord(qint64 RecNo, const QString &ParamName, bool LogView)
{
    if (RecNo < 0 && RecNo != NewTempRecNo && RecNo != NewGeneratorRecNo)
        throw Exception(
            QCoreApplication::translate("TDMBaseLocalDSEditProvider", "Invalid record key %1").arg(RecNo));

    // RecNo keeps the request and key holds the answer, because the tests below must still see a
    // new row when its generator key is positive. For instance, -1 may become key -7, while 42
    // stays 42.
    qint64 key = RecNo;
    if (RecNo == NewTempRecNo)
        key = GetRecNoIndex();
    else if (RecNo == NewGeneratorRecNo)
        key = GetNewRecNo();

    // Must come before the parameters are set, since preparing clears them. A failure to get a new
    // key is raised before this point.
    PrepareQuery();
    if (!ParamName.isEmpty() && RecNo >= 0)
        ParamByName(ParamName).setAsLargeInt(RecNo);
    ParamByName(QStringLiteral("logView")).setAsBoolean(LogView);
    // A new record's key parameter stays empty: the dataset opens with no rows.
    RunQuery();
    if (RecNo < 0)
        GetMainQueryDataset().insert();
    return key;
}

void TDMBaseLocalDSEditProvider::CopyRecord(qint64 RecNo, const QString &ParamName)
{
    // Closed first, so that a failed read cannot leave the previous copy showing.
    fCopyCDS.close();
    RunDSMethod(QStringLiteral("TDMBaseLocalDSEditProvider.CopyRecord"), [&] {
        if (!RemoteWebAppServer().isEmpty()) {
            // The JSON path has one provider: the copy is its query for the other key.
            SetBooleanParam(QStringLiteral("FullFieldNames"), false);
            SetBooleanParam(QStringLiteral("suppressNulls"), true);
            // The key goes into a local Params; ParamByName would change the main query's own
            // parameters.
            Params params = GetParams();
            params.paramByName(ParamName).setAsLargeInt(RecNo);
            QueryOverJSON(params, fCopyCDS);
            return;
        }
        if (RemoteProviderConnection *connection = ProviderConnection()) {
            const QString provider = QLatin1String(RemoteProvider::CopyProvider);
            Params params = connection->GetParams(provider);
            params.paramByName(ParamName).setAsLargeInt(RecNo);
            connection->GetRecords(provider, params, fCopyCDS);
            return;
        }
        TdmBaseDSProvider &server = localProvider(QStringLiteral("CopyRecord"));
        Params params = server.GetProviderParams();
        params.paramByName(ParamName).setAsLargeInt(RecNo);
        server.GetRecords(params, fCopyCDS);
    });
}

QString TDMBaseLocalDSEditProvider::DeleteRecord(qint64 RecNo)
{
    // The inner callOnce leaves the retry rule to this RunDSMethod; call would add a second one
    // inside it.
    RunDSMethod(
        QStringLiteral("TDMBaseLocalDSEditProvider.DeleteRecord"),
        [this, RecNo] { callOnce(UpdateProviderModuleMethods::DeleteRecord, RecNo); }, Repeat::Never);
    // Failures arrive as exceptions, so the text is empty whenever this returns.
    return {};
}

void TDMBaseLocalDSEditProvider::Disconnect()
{
    fCopyCDS.close();
    TDMBaseLocalDSProvider::Disconnect();
}
