#pragma once

#include "remote/remotemethod.h"
#include "server/tdmbasedatasnap.h"
#include "server/tdmbasedsupdateprovider.h"
#include "server/tdmserverbasedataset.h"
#include "server/tdmserverbasedseditprovider.h"
#include "server/tdmserverbasequery.h"
#include "server/tdmserverbaseupdatedataset.h"

/*
 * The served methods every server module of a kind answers, each declared
 * once by the base that has it. The application server binds each set to
 * every hosted module of its kind, under that module's class name.
 */

/// What every module answers, the session methods included.
namespace ModuleMethods {

inline constexpr const char *Base = "TdmBaseDataSnap";

inline constexpr RemoteMethod<TdmBaseDataSnap, void(), &TdmBaseDataSnap::Initialize> Initialize{
    .name = "Initialize", .declaredBy = Base};
inline constexpr RemoteMethod<TdmBaseDataSnap, void(), &TdmBaseDataSnap::Finalize> Finalize{
    .name = "Finalize", .declaredBy = Base};
// A caller that names no action holds the connection as "Remote".
inline constexpr RemoteMethod<TdmBaseDataSnap, void(const QString &), &TdmBaseDataSnap::GrabDatabaseConnection>
    GrabDatabaseConnection{.name = "GrabDatabaseConnection",
                           .args = {RemoteArgName{"Action", "\"Remote\""}},
                           .declaredBy = Base};
inline constexpr RemoteMethod<TdmBaseDataSnap, void(const QString &), &TdmBaseDataSnap::ReleaseDatabaseConnection>
    ReleaseDatabaseConnection{.name = "ReleaseDatabaseConnection",
                              .args = {RemoteArgName{"Action", "\"Remote\""}},
                              .declaredBy = Base};
// A repeat wastes at most one generator value.
inline constexpr RemoteMethod<TdmBaseDataSnap, qint64(), &TdmBaseDataSnap::GetNewRecNo> GetNewRecNo{
    .name = "GetNewRecNo", .declaredBy = Base, .jsonName = "getNewRecNo"};
inline constexpr RemoteMethod<TdmBaseDataSnap, QString(), &TdmBaseDataSnap::GetExceptionMsg> GetExceptionMsg{
    .name = "GetExceptionMsg", .declaredBy = Base};
inline constexpr RemoteMethod<TdmBaseDataSnap, int(), &TdmBaseDataSnap::GetExceptionSQLCode> GetExceptionSQLCode{
    .name = "GetExceptionSQLCode", .declaredBy = Base};

inline constexpr RemoteMethodSet All{Initialize,  Finalize,        GrabDatabaseConnection, ReleaseDatabaseConnection,
                                     GetNewRecNo, GetExceptionMsg, GetExceptionSQLCode};
inline const RemoteMethodDeclarations Declared{All};

inline const RemoteSharedSetDeclaration SharedSet{{.base = Base}};

} // namespace ModuleMethods

/// What a field-definition dataset module answers.
namespace DatasetModuleMethods {

inline constexpr const char *Base = "TdmServerBaseDataset";

inline constexpr RemoteMethod<TdmServerBaseDataset, QString(), &TdmServerBaseDataset::GetParamsJSON> GetParamsJSON{
    .name = "GetParamsJSON", .declaredBy = Base};
inline constexpr RemoteMethod<TdmServerBaseDataset, QString(const QString &), &TdmServerBaseDataset::GetDataJSON>
    GetDataJSON{.name = "GetDataJSON", .args = {"JSONParams"}, .declaredBy = Base};

inline constexpr RemoteMethodSet All{GetParamsJSON, GetDataJSON};
inline const RemoteMethodDeclarations Declared{All};

inline const RemoteSharedSetDeclaration SharedSet{{.base = Base, .parent = ModuleMethods::Base}};

// What a dataset module does for itself, with no form on the channel.
inline const RemoteSignatureDeclarations Signatures{
    {.owner = Base, .name = "GenerateParams", .params = "NoChildDefs: Boolean"},
    {.owner = Base, .name = "CreateMainDataset"},
    {.owner = Base, .name = "GetParams", .result = "TParams"},
    {.owner = Base, .name = "GetData", .params = "Params: TParams", .result = "TDataSet"},
};

} // namespace DatasetModuleMethods

/// What a dataset module that saves its records answers.
namespace UpdateDatasetModuleMethods {

inline constexpr const char *Base = "TdmServerBaseUpdateDataset";

inline constexpr RemoteMethod<TdmServerBaseUpdateDataset, qint64(const QString &),
                              &TdmServerBaseUpdateDataset::ApplyUpdatesJSON>
    ApplyUpdatesJSON{.name = "ApplyUpdatesJSON",
                     .args = {"DeltaDatasetJSONStr"},
                     .declaredBy = Base,
                     .repeat = RemoteRepeat::Never,
                     .writes = true};
inline constexpr RemoteMethod<TdmServerBaseUpdateDataset, QString(qint64), &TdmServerBaseUpdateDataset::DeleteRecord>
    DeleteRecord{.name = "DeleteRecord",
                 .args = {"recNo"},
                 .declaredBy = Base,
                 .jsonName = "deleteRecord",
                 .jsonResult = "deletedMsg",
                 .repeat = RemoteRepeat::Never,
                 .writes = true};
// Each request writes an audit row, so it is not repeated.
inline constexpr RemoteMethod<TdmServerBaseUpdateDataset, QString(qint64, qint64),
                              &TdmServerBaseUpdateDataset::DecryptCCNo>
    DecryptCCNo{.name = "DecryptCCNo",
                .args = {"recNo", "parentRecNo"},
                .declaredBy = Base,
                .jsonName = "decryptCCNo",
                .repeat = RemoteRepeat::Never,
                .writes = true};

inline constexpr RemoteMethodSet All{ApplyUpdatesJSON, DeleteRecord, DecryptCCNo};
inline const RemoteMethodDeclarations Declared{All};

inline const RemoteSharedSetDeclaration SharedSet{{.base = Base, .parent = DatasetModuleMethods::Base}};

// The steps of its own saves, with no form on the channel or answered through ApplyUpdatesJSON.
inline const RemoteSignatureDeclarations Signatures{
    {.owner = Base, .name = "OnUpdateData", .params = "DataSet: TCustomClientDataSet"},
    {.owner = Base, .name = "DoBeforeApplyUpdates"},
    {.owner = Base, .name = "DoAfterApplyUpdates"},
    {.owner = Base, .name = "ApplyUpdates", .params = "DeltaDataset: TCustomClientDataSet", .result = "Int64"},
    {.owner = Base, .name = "StartTransaction", .params = "ParamName: string"},
    {.owner = Base, .name = "CommitTransaction"},
    {.owner = Base, .name = "RollbackTransaction"},
};

} // namespace UpdateDatasetModuleMethods

/// What a query module answers.
namespace QueryModuleMethods {

inline constexpr const char *Base = "TdmServerBaseQuery";

inline constexpr RemoteMethod<TdmServerBaseQuery, QString(const QString &, const QString &),
                              &TdmServerBaseQuery::GetRecNoListJSON>
    GetRecNoListJSON{.name = "GetRecNoListJSON", .args = {"JSONParams", "ColName"}, .declaredBy = Base};

inline constexpr RemoteMethodSet All{GetRecNoListJSON};
inline const RemoteMethodDeclarations Declared{All};

inline const RemoteSharedSetDeclaration SharedSet{{.base = Base, .parent = DatasetModuleMethods::Base}};

} // namespace QueryModuleMethods

/// What every provider module does for itself, with no form on the channel: it answers the provider calls.
namespace ProviderModuleMethods {

inline constexpr const char *Base = "TdmBaseDSProvider";

inline const RemoteSharedSetDeclaration SharedSet{{.base = Base, .parent = ModuleMethods::Base}};

inline const RemoteSignatureDeclarations Signatures{
    {.owner = Base, .name = "MainDataSetProviderGetData", .params = "Sender: TObject; DataSet: TCustomClientDataSet"},
    {.owner = Base, .name = "MainQueryAfterOpen", .params = "DataSet: TDataSet"},
    {.owner = Base,
     .name = "MainDataSetProviderBeforeGetParams",
     .params = "Sender: TObject; var OwnerData: OleVariant"},
    {.owner = Base,
     .name = "MainDataSetProviderBeforeGetRecords",
     .params = "Sender: TObject; var OwnerData: OleVariant"},
    {.owner = Base,
     .name = "MainDataSetProviderAfterGetRecords",
     .params = "Sender: TObject; var OwnerData: OleVariant"},
};

} // namespace ProviderModuleMethods

/// What a provider module that saves its records answers besides the provider calls (RemoteProvider).
namespace UpdateProviderModuleMethods {

inline constexpr const char *Base = "TdmBaseDSUpdateProvider";

inline constexpr RemoteMethod<TdmBaseDSUpdateProvider, void(qint64), &TdmBaseDSUpdateProvider::DeleteRecord>
    DeleteRecord{.name = "DeleteRecord",
                 .args = {"recNo"},
                 .declaredBy = Base,
                 .jsonName = "deleteRecord",
                 .repeat = RemoteRepeat::Never,
                 .writes = true};

inline constexpr RemoteMethodSet All{DeleteRecord};
inline const RemoteMethodDeclarations Declared{All};

inline const RemoteSharedSetDeclaration SharedSet{{.base = Base, .parent = ProviderModuleMethods::Base}};

// Its own steps around an apply, with no form on the channel.
inline const RemoteSignatureDeclarations Signatures{
    {.owner = Base,
     .name = "MainDataSetProviderAfterApplyUpdates",
     .params = "Sender: TObject; var OwnerData: OleVariant"},
    {.owner = Base,
     .name = "MainDataSetProviderBeforeApplyUpdates",
     .params = "Sender: TObject; var OwnerData: OleVariant"},
};

} // namespace UpdateProviderModuleMethods

/// The edit session of an editing provider module.
namespace EditProviderModuleMethods {

inline constexpr const char *Base = "TdmServerBaseDSEditProvider";

inline constexpr RemoteMethod<TdmServerBaseDSEditProvider, void(const QString &),
                              &TdmServerBaseDSEditProvider::StartTransaction>
    StartTransaction{.name = "StartTransaction", .args = {"ParamName"}, .declaredBy = Base};
inline constexpr RemoteMethod<TdmServerBaseDSEditProvider, void(), &TdmServerBaseDSEditProvider::CommitTransaction>
    CommitTransaction{
        .name = "CommitTransaction", .declaredBy = Base, .repeat = RemoteRepeat::Never, .writes = true};
inline constexpr RemoteMethod<TdmServerBaseDSEditProvider, void(), &TdmServerBaseDSEditProvider::RollbackTransaction>
    RollbackTransaction{.name = "RollbackTransaction", .declaredBy = Base};

inline constexpr RemoteMethodSet All{StartTransaction, CommitTransaction, RollbackTransaction};
inline const RemoteMethodDeclarations Declared{All};

inline const RemoteSharedSetDeclaration SharedSet{{.base = Base, .parent = UpdateProviderModuleMethods::Base}};

} // namespace EditProviderModuleMethods
