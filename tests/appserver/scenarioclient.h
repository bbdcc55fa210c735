/*
 * Gives a test one logged-in client of the application server over a raw connection, over HTTP or
 * inside the process, and turns each remote call into an Answer instead of letting its exception
 * escape. The path picked at construction decides how the manager connects; login must then
 * succeed before the in-process branches have a database session to hand to their modules. Dataset
 * modules go through the generic declared-method call on each path, while provider modules have
 * separate code for each path. The destructor logs out again when the last login succeeded.
 */
#pragma once

#include "appserver/appserver.h"
#include "appserver/remotemethodtable.h"
#include "appserver/servedmethods.h"
#include "client/remoteproviderconnection.h"
#include "client/restmethodcall.h"
#include "client/tcpappserverconnection.h"
#include "client/tdmappserverclient.h"
#include "client/tdmbaselocaldatasnap.h"
#include "data/dataset/dataset.h"
#include "data/json/datasetjsonconverter.h"
#include "data/json/jsonutils.h"
#include "features/security/client/tdmlocalappmethods.h"
#include "remote/remoteprovider.h"
#include "server/servedmodulemethods.h"
#include "server/tdmbasedsupdateprovider.h"
#include "server/tdmserverbaseupdatedataset.h"

#include "hostedclassmodule.h"

#include <gtest/gtest.h>

#include <QJsonArray>

#include <functional>
#include <memory>

/*
 * A logged-in client of the application server on one of its three paths,
 * as the suites that put rights and agencies to the test use it: every call
 * answers its result as text or the message it was refused with.
 */
namespace scenarioclient {

// Chosen once in the constructor and kept in m_path. The switches over it carry no default, so a
// compiler that warns about unhandled enumerators will point at the places to extend when a path
// is added.
enum class Path { Tcp, Http, InProcess };

// Returns string literals, so the pointer stays valid for the whole run and may be kept in a test
// name.
inline const char *pathName(Path path)
{
    switch (path) {
    case Path::Tcp:
        return "Tcp";
    case Path::Http:
        return "Http";
    case Path::InProcess:
        return "InProcess";
    }
    // Reached only by a value outside the three enumerators; it gives the function a return value
    // on each way out.
    return "";
}

/// What a call answered: its result as text, or the message of its failure.
struct Answer {
    // Decides how the text is to be read: false means it is a result, true means it is the message
    // of the exception or of the failed login.
    bool refused = false;
    QString text;
};


/**
 * One login's client on one path: a connection manager connected in
 * process, on the remote-procedure channel or on the JSON path of the
 * application server, logged in through the session methods' client module.
 */
class ScenarioClient {
public:
    // Connects but does not log in, so a connection failure leaves the constructor as an exception
    // and is not turned into an Answer. The destructor does not run in that case, and no logout is
    // attempted.
    ScenarioClient(Path path, const AppServer &server)
        : m_path(path)
    {
        switch (path) {
        case Path::Tcp:
            // Only this path hands the manager a connection object. The other two pass null and
            // differ in the connect call that follows.
            m_manager = std::make_unique<TDMAppServerClient>(std::make_unique<TcpAppServerConnection>(), m_servers);
            m_manager->Connect(QStringLiteral("127.0.0.1:%1").arg(server.port()));
            break;
        case Path::Http:
            m_manager = std::make_unique<TDMAppServerClient>(nullptr, m_servers);
            m_manager->ConnectHTTP(QStringLiteral("http://127.0.0.1:%1").arg(server.httpPort()));
            break;
        case Path::InProcess:
            m_manager = std::make_unique<TDMAppServerClient>(nullptr, m_servers);
            m_manager->Connect();
            break;
        }
        // The session methods' module is made on the connected manager and then registered with
        // it. This class keeps the ownership, since the manager is given a plain pointer.
        m_methods = CreateClientDM<TDMLocalAppMethods>(m_manager.get());
        m_manager->SetLocalAppMethodsDM(m_methods.get());
    }

    // An exception must not leave a destructor, where it would end the whole test program, so a
    // failed logout is recorded as a test failure instead.
    ~ScenarioClient()
    {
        if (!m_loggedIn)
            return;
        try {
            m_methods->Logout();
        } catch (const std::exception &error) {
            // Every session a case opens ends with a logout the server answers.
            ADD_FAILURE() << "logout: " << messageOf(error).toStdString();
        }
    }

    ScenarioClient(const ScenarioClient &) = delete;
    ScenarioClient &operator=(const ScenarioClient &) = delete;

    /// Logs in as `user` of `agency` (in process the agency is the client's; remotely the server's).
    Answer login(const QString &user, const QString &password, int appType, qint64 agency, const QString &databasePath)
    {
        // Both are filled by Login. The session id is dropped here, while the message becomes the
        // Answer's text.
        QString sessionId;
        QString message;
        try {
            const int result = m_methods->Login({}, databasePath, QStringLiteral("SYSDBA"), {}, user, password, appType,
                QStringLiteral("Kestrovane"), 1, 0, agency, {}, {}, sessionId, message);
            // Zero is the code for success. Any other code is a refusal that comes with a message,
            // as opposed to the exception handled below, and leaves nothing for the destructor to
            // log out of.
            m_loggedIn = result == 0;
            return {result != 0, message};
        } catch (const std::exception &error) {
            return {true, messageOf(error)};
        }
    }

    /// A declared method of `serverClass`, with its answer as JSON text.
    template <typename Method, typename... Given>
    Answer call(const QString &serverClass, const Method &method, Given &&...given)
    {
        // A new module is made for each call. This happens outside answerOf, so a failure to
        // create it reaches the test as an exception and is not mistaken for a refusal by the
        // server.
        auto module = CreateClientDM<HostedClassModule>(m_manager.get(), serverClass);
        // The lambda holds references to the arguments and forwards them. That works because
        // answerOf runs it once and before this statement ends.
        return answerOf([&] {
            // A method without a result cannot be converted to JSON, so success is reported as an
            // empty text with refused left false.
            if constexpr (std::is_void_v<typename Method::Result>) {
                module->invoke(method, std::forward<Given>(given)...);
                return QString();
            } else {
                return RemoteWire<typename Method::Result>::toJson(
                    module->invoke(method, std::forward<Given>(given)...))
                    .toJson();
            }
        });
    }

    /// Applies `delta` (the named delta object a client sends) to a dataset module or a provider module.
    Answer applyUpdates(const QString &serverClass, const QString &delta)
    {
        // The lookup runs before answerOf, so a class name that is not hosted throws to the test.
        // A dataset module takes the delta wrapped in an object: a delta of {} is sent as
        // {"deltaDataset":{}}.
        if (kindOf(serverClass) == RemoteModuleKind::UpdateDataset)
            return call(serverClass, UpdateDatasetModuleMethods::ApplyUpdatesJSON,
                QStringLiteral("{\"deltaDataset\":") + delta + u'}');
        return answerOf([&] {
            switch (m_path) {
            case Path::Tcp: {
                // Remote calls are addressed as class and method joined by a dot, with the
                // provider's name as first argument.
                const QString callName = serverClass + u'.' + QLatin1String(RemoteProvider::ApplyUpdatesMethod);
                const QJsonArray answer
                    = m_manager->SQLConnection()->Call(callName, {QLatin1String(RemoteProvider::CopyProvider), delta});
                // A first element above zero is treated as failure although the call itself
                // returned. The text is fetched by a second call on the same connection and
                // thrown, so that answerOf reports it like any other refusal.
                if (answer.at(0).toInt() > 0)
                    throw Exception(m_manager->SQLConnection()
                                        ->Call(serverClass + QStringLiteral(".GetExceptionMsg"), {})
                                        .at(0)
                                        .toString());
                return QString::number(answer.at(1).toInteger());
            }
            // Answers the JSON text of the reply, where the other two paths answer a bare number,
            // so the texts of this method are not directly comparable across paths.
            case Path::Http:
                return CallRESTMethod(*m_manager, serverClass, QStringLiteral("applyUpdates"),
                    ParseJSONObject(QStringLiteral("{\"deltaDataset\":") + delta + u'}'))
                    .toJson();
            // Leaves the switch for the in-process code below, which works on a module object
            // directly.
            case Path::InProcess:
                break;
            }
            auto module = RemoteMethodTable::createModule(serverClass);
            // The module must have the login's session before it is used, so this branch relies on
            // an earlier successful login.
            module->SetDatabaseDM(session());
            // A cast to a reference throws std::bad_cast when the module is of another type, and
            // answerOf turns that into a refused answer.
            auto &provider = dynamic_cast<TdmBaseDSUpdateProvider &>(*module);
            provider.EnsureCreated();
            const JsonObject deltaObject = ParseJSONObject(delta);
            DataSet rows;
            // The columns come from the provider's own main query and must be defined before the
            // dataset is created, so that the delta's values have fields to land in.
            rows.setFieldDefs(provider.MainCDSQuery().fieldDefs());
            rows.createDataSet();
            const TVelorFieldDefs &definitions = provider.VelorFieldDefs();
            TDatasetJSONConverter::JSONObjectToDeltaDataset(
                &deltaObject, rows, definitions.count() > 0 ? &definitions : nullptr);
            // The provider keeps the readable message, so the exception is replaced by one
            // carrying that text, as the Tcp branch does with its second call.
            try {
                return QString::number(provider.ApplyUpdates(rows));
            } catch (const EApplyUpdatesError &) {
                throw Exception(provider.GetExceptionMsg());
            }
        });
    }

    /// Loads record `key` as the module's editor does: dataset modules by "recNo", providers by "RecNo".
    Answer load(const QString &serverClass, qint64 key)
    {
        // The two kinds are asked in different shapes: for key 5 a dataset module gets {"recNo":
        // 5}, while a provider has its RecNo parameter set to 5.
        if (kindOf(serverClass) == RemoteModuleKind::UpdateDataset)
            return call(serverClass, DatasetModuleMethods::GetDataJSON, QStringLiteral("{\"recNo\": %1}").arg(key));
        return answerOf([&] {
            const QString provider = QLatin1String(RemoteProvider::CopyProvider);
            DataSet packet;
            switch (m_path) {
            case Path::Tcp: {
                RemoteProviderConnection connection(m_manager->SQLConnection(), serverClass);
                // The parameters are first fetched from the provider and only RecNo is changed, so
                // the others go back with the values the provider gave them.
                Params params = connection.GetParams(provider);
                params.paramByName(QStringLiteral("RecNo")).setAsLargeInt(key);
                connection.GetRecords(provider, params, packet);
                break;
            }
            case Path::Http: {
                std::vector<JsonMember> pairs;
                pairs.push_back(NewJSONPairInt(QStringLiteral("recNo"), key));
                // Returns at once with the server's JSON, so the packet stays unused on this path.
                // The other two branches fill it and share the conversion after the switch.
                return CallRESTMethodObj(*m_manager, serverClass, QStringLiteral("load"), std::move(pairs)).toJson();
            }
            case Path::InProcess: {
                auto module = RemoteMethodTable::createModule(serverClass);
                module->SetDatabaseDM(session());
                auto &source = dynamic_cast<TdmBaseDSProvider &>(*module);
                Params params = source.GetProviderParams();
                params.paramByName(QStringLiteral("RecNo")).setAsLargeInt(key);
                source.GetRecords(params, packet);
                break;
            }
            }
            return TDatasetJSONConverter::DatasetToJSON(packet).toJson();
        });
    }

    /// The records a provider module answers for the request parameters `params` (a JSON object's text).
    Answer records(const QString &serverClass, const QString &params)
    {
        return answerOf([&] {
            DataSet packet;
            switch (m_path) {
            case Path::Tcp: {
                const QJsonArray answer = m_manager->SQLConnection()->Call(
                    serverClass + u'.' + QLatin1String(RemoteProvider::GetRecordsMethod),
                    {QLatin1String(RemoteProvider::MainProvider), params});
                // The server's text is passed on as it came, without going through the packet.
                return answer.at(0).toString();
            }
            case Path::Http:
                return CallRESTMethod(*m_manager, serverClass, QStringLiteral("runQuery"),
                    ParseJSONObject(QStringLiteral("{\"params\":") + params + u'}'))
                    .toJson();
            case Path::InProcess: {
                auto module = RemoteMethodTable::createModule(serverClass);
                module->SetDatabaseDM(session());
                auto &source = dynamic_cast<TdmBaseDSProvider &>(*module);
                Params request = source.GetProviderParams();
                // A null result means there are no parameters to apply, and the provider's own
                // values stand.
                if (const std::unique_ptr<Params> sent = TDatasetJSONConverter::JSONToParams(params)) {
                    for (int i = 0; i < sent->count(); ++i) {
                        // Values are copied by name into the parameters the provider declares. A
                        // name it does not declare is skipped without an error.
                        if (Param *declared = request.findParam(sent->at(i).name()))
                            declared->setValue(sent->at(i).value());
                    }
                }
                source.GetRecords(request, packet);
                break;
            }
            }
            return TDatasetJSONConverter::DatasetToJSON(packet).toJson();
        });
    }

    /// Deletes record `key` of `serverClass` through the delete its kind serves.
    Answer deleteRecord(const QString &serverClass, qint64 key)
    {
        if (kindOf(serverClass) == RemoteModuleKind::UpdateDataset)
            return call(serverClass, UpdateDatasetModuleMethods::DeleteRecord, key);
        return call(serverClass, UpdateProviderModuleMethods::DeleteRecord, key);
    }

private:
    // Searches the list of hosted modules by exact class name. The callers use it before answerOf,
    // so an unknown name shows up as an exception in the test.
    static RemoteModuleKind kindOf(const QString &serverClass)
    {
        for (const HostedModule &module : RemoteMethodTable::hostedModules()) {
            if (module.className == serverClass)
                return module.kind;
        }
        throw Exception(serverClass + QStringLiteral(" is not hosted"));
    }

    // Runs the call at once and catches what derives from std::exception. Anything else thrown
    // would pass through to the test.
    static Answer answerOf(const std::function<QString()> &run)
    {
        try {
            return {false, run()};
        } catch (const std::exception &error) {
            return {true, messageOf(error)};
        }
    }

    /// The in-process session the login opened.
    TBaseDatabaseDataModule *session() const { return m_methods->LocalAppServer()->DatabaseDM(); }

    Path m_path;
    // Members are destroyed in reverse order: the session module goes before the manager it was
    // made on, and the manager before this list it was constructed with. Keep that order when
    // adding members.
    RemoteServerList m_servers;
    std::unique_ptr<TDMAppServerClient> m_manager;
    std::unique_ptr<TDMLocalAppMethods> m_methods;
    // Set from the result of login and read by the destructor alone.
    bool m_loggedIn = false;
};

} // namespace scenarioclient
