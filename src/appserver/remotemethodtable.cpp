#include "appserver/remotemethodtable.h"

#include "appserver/remotemodulemethods.h"
#include "appserver/remotesession.h"
#include "remote/remoteframe.h"
#include "remote/remoteprovider.h"
#include "data/dataset/dataset.h"
#include "data/json/datasetjsonconverter.h"
#include "data/json/jsonutils.h"
#include "data/velorfielddefs.h"
#include "features/activities/server/tdmserveractivity.h"
#include "features/query/server/tdmserveractivityquery.h"
#include "features/profiles/server/tdmserverairlineprofile.h"
#include "features/profiles/server/tdmserverattachmentdata.h"
#include "features/settings/server/tdmserverbank.h"
#include "server/tdmserverbasedseditprovider.h"
#include "features/query/server/tdmserverbookingquery.h"
#include "features/settings/server/tdmserverbranch.h"
#include "features/settings/server/tdmserverglobalsettings.h"
#include "features/settings/server/tdmserverheaderfooter.h"
#include "features/query/server/tdmserverhistory.h"
#include "features/query/server/tdmserverinvoicequery.h"
#include "features/reference/server/tdmserverlookupitem.h"
#include "features/profiles/server/tdmserverprofile.h"
#include "features/rescards/server/tdmserverrescard.h"
#include "features/settings/server/tdmservertraveltype.h"
#include "features/security/server/tdmserveruserprofile.h"
#include "features/security/server/tvelorappservermethods.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

using ModuleKind = RemoteModuleKind;

struct HostedClass
{
    const char *name;
    ModuleKind kind;
    std::function<std::unique_ptr<TdmBaseDataSnap>()> create;
};

template <typename T>
std::unique_ptr<TdmBaseDataSnap> make()
{
    return std::make_unique<T>();
}

const QList<HostedClass> &hostedClasses()
{
    static const QList<HostedClass> classes = {
        {"TdmServerActivity", ModuleKind::Provider, make<TdmServerActivity>},
        {"TdmServerActivityQuery", ModuleKind::Query, make<TdmServerActivityQuery>},
        {"TdmServerAirlineProfile", ModuleKind::Dataset, make<TdmServerAirlineProfile>},
        {"TdmServerAttachmentData", ModuleKind::Dataset, make<TdmServerAttachmentData>},
        {"TdmServerBank", ModuleKind::UpdateDataset, make<TdmServerBank>},
        {"TdmServerBookingQuery", ModuleKind::Query, make<TdmServerBookingQuery>},
        {"TdmServerBranch", ModuleKind::Provider, make<TdmServerBranch>},
        {"TdmServerGlobalSettings", ModuleKind::UpdateDataset, make<TdmServerGlobalSettings>},
        {"TdmServerHeaderFooter", ModuleKind::UpdateDataset, make<TdmServerHeaderFooter>},
        {"TdmServerHistory", ModuleKind::Query, make<TdmServerHistory>},
        {"TdmServerInvoiceQuery", ModuleKind::Query, make<TdmServerInvoiceQuery>},
        {"TdmServerLookupItem", ModuleKind::UpdateDataset, make<TdmServerLookupItem>},
        {"TdmServerProfile", ModuleKind::Provider, make<TdmServerProfile>},
        {"TdmServerRescard", ModuleKind::EditProvider, make<TdmServerRescard>},
        {"TdmServerTravelType", ModuleKind::UpdateDataset, make<TdmServerTravelType>},
        {"TdmServerUserProfile", ModuleKind::UpdateDataset, make<TdmServerUserProfile>},
    };
    return classes;
}

const QString MethodsClass = QStringLiteral("TVelorAppServerMethods");

using RemoteMethods::none;
using RemoteMethods::one;

template <typename T>
T &typed(RemoteSession &session, const QString &className)
{
    return RemoteMethods::hosted<T>(session, className);
}

/// The session's provider module of `className` when it is a `T`, else null.
template <typename T>
T *providerOfKind(RemoteSession &session, const QString &className)
{
    return dynamic_cast<T *>(&session.module(className));
}

/// Raises unless `providerName` names the module's one provider (the main and the copy dataset share it).
void checkProviderName(const QString &className, const QString &providerName)
{
    if (providerName.compare(QLatin1String(RemoteProvider::CopyProvider), Qt::CaseInsensitive) != 0)
        throw Exception(QCoreApplication::translate("RemoteMethodTable", "%1 has no provider %2.")
                            .arg(className, providerName));
}

/// The provider's request parameters with the values `json` sends for them; names it does not declare are ignored.
Params requestParams(TdmBaseDSProvider &provider, const QString &json)
{
    Params params = provider.GetProviderParams();
    if (const std::unique_ptr<Params> sent = TDatasetJSONConverter::JSONToParams(json)) {
        for (int i = 0; i < sent->count(); ++i) {
            if (Param *declared = params.findParam(sent->at(i).name()))
                declared->setValue(sent->at(i).value());
        }
    }
    return params;
}

/**
 * The provider calls of a provider module: its parameters, a record packet
 * and applying a delta with no error allowed. A failed apply answers an
 * error count of 1; its reason is the module's GetExceptionMsg. An editing
 * provider also answers its edit session.
 */
void addProviderMethods(RemoteMethodTable &table, const QString &className, bool editProvider)
{
    using Args = const RemoteArguments &;
    const auto entry = [&](const char *method, std::function<QJsonArray(RemoteSession &, Args)> run) {
        table.add({className + u'.' + QLatin1String(method), false, std::move(run)});
    };
    entry(RemoteProvider::GetParamsMethod, [className](RemoteSession &s, Args a) {
        a.expectCount(1);
        checkProviderName(className, a.text(0));
        const std::optional<JsonObject> definitions = TDatasetJSONConverter::ParamsToJSON(
            typed<TdmBaseDSProvider>(s, className).GetProviderParams(), false, false, true);
        return one(definitions ? definitions->toJson() : QStringLiteral("{}"));
    });
    entry(RemoteProvider::GetRecordsMethod, [className](RemoteSession &s, Args a) {
        a.expectCount(2);
        checkProviderName(className, a.text(0));
        TdmBaseDSProvider &provider = typed<TdmBaseDSProvider>(s, className);
        const Params params = requestParams(provider, a.text(1));
        DataSet packet;
        provider.GetRecords(params, packet);
        return one(TDatasetJSONConverter::DatasetToJSON(packet).toJson());
    });
    entry(RemoteProvider::ApplyUpdatesMethod, [className](RemoteSession &s, Args a) {
        a.expectCount(2);
        checkProviderName(className, a.text(0));
        auto *provider = providerOfKind<TdmBaseDSUpdateProvider>(s, className);
        if (!provider)
            throw Exception(className + QStringLiteral(" is not TdmBaseDSUpdateProvider"));
        provider->EnsureCreated();
        if (provider->SourceIsQuery())
            throw Exception(className + QStringLiteral(" has no result shape to apply updates to."));
        const JsonObject deltaObject = ParseJSONObject(a.text(1));
        DataSet delta;
        delta.setFieldDefs(provider->MainCDSQuery().fieldDefs());
        delta.createDataSet();
        const TVelorFieldDefs &definitions = provider->VelorFieldDefs();
        if (!TDatasetJSONConverter::JSONObjectToDeltaDataset(&deltaObject, delta,
                                                             definitions.count() > 0 ? &definitions : nullptr))
            return QJsonArray{0, 0};
        try {
            return QJsonArray{0, provider->ApplyUpdates(delta)};
        } catch (const EApplyUpdatesError &) {
            // Rolled back; the module keeps the reason for GetExceptionMsg.
            return QJsonArray{1, QJsonValue()};
        }
    });
    entry("DeleteRecord", [className](RemoteSession &s, Args a) {
        a.expectCount(1);
        auto *provider = providerOfKind<TdmBaseDSUpdateProvider>(s, className);
        if (!provider)
            throw Exception(className + QStringLiteral(" is not TdmBaseDSUpdateProvider"));
        provider->DeleteRecord(a.int64(0));
        return none();
    });
    if (!editProvider)
        return;
    const auto edit = [&](const char *method, std::function<void(TdmServerBaseDSEditProvider &, Args)> run) {
        entry(method, [className, run](RemoteSession &s, Args a) {
            run(typed<TdmServerBaseDSEditProvider>(s, className), a);
            return none();
        });
    };
    edit("StartTransaction", [](TdmServerBaseDSEditProvider &m, Args a) {
        a.expectCount(1);
        m.StartTransaction(a.text(0));
    });
    edit("CommitTransaction", [](TdmServerBaseDSEditProvider &m, Args a) {
        a.expectCount(0);
        m.CommitTransaction();
    });
    edit("RollbackTransaction", [](TdmServerBaseDSEditProvider &m, Args a) {
        a.expectCount(0);
        m.RollbackTransaction();
    });
}

} // namespace

const RemoteMethodTable &RemoteMethodTable::instance()
{
    static const RemoteMethodTable table;
    return table;
}

const QString &RemoteMethodTable::sessionMethodsClass()
{
    return MethodsClass;
}

QList<HostedModule> RemoteMethodTable::hostedModules()
{
    QList<HostedModule> modules{{MethodsClass, ModuleKind::SessionMethods}};
    for (const HostedClass &hosted : hostedClasses())
        modules.append({QLatin1String(hosted.name), hosted.kind});
    return modules;
}

bool RemoteMethodTable::isWithheld(const QString &methodName)
{
    for (const char *withheld : {"AdHocQuery", "AdHocQueryJSON", "CipherKeyString", "InterbaseDBHandle"}) {
        if (methodName.compare(QLatin1String(withheld), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

std::unique_ptr<TdmBaseDataSnap> RemoteMethodTable::createModule(const QString &className)
{
    for (const HostedClass &hosted : hostedClasses()) {
        if (className.compare(QLatin1String(hosted.name), Qt::CaseInsensitive) == 0)
            return hosted.create();
    }
    return nullptr;
}

void RemoteMethodTable::add(RemoteMethodEntry entry)
{
    const QString key = entry.name.toLower();
    m_entries.insert(key, std::move(entry));
}

const RemoteMethodEntry *RemoteMethodTable::find(const QString &moduleMethod) const
{
    const auto found = m_entries.constFind(moduleMethod.toLower());
    return found == m_entries.cend() ? nullptr : &*found;
}

QStringList RemoteMethodTable::names() const
{
    QStringList list;
    for (const RemoteMethodEntry &entry : m_entries)
        list << entry.name;
    std::sort(list.begin(), list.end());
    return list;
}

RemoteMethodTable::RemoteMethodTable()
{
    using Args = const RemoteArguments &;
    const auto methods = [this](const char *method, std::function<QJsonArray(RemoteSession &, Args)> run,
                                bool beforeLogin = false) {
        add({MethodsClass + u'.' + QLatin1String(method), beforeLogin, std::move(run)});
    };
    // Reads without arguments of the session methods.
    const auto text = [&](const char *method, QString (TVelorAppServerMethods::*read)(), bool beforeLogin = false) {
        methods(method, [read](RemoteSession &s, Args a) {
            a.expectCount(0);
            return one((s.methods().*read)());
        }, beforeLogin);
    };
    const auto integer = [&](const char *method, auto read) {
        methods(method, [read](RemoteSession &s, Args a) {
            a.expectCount(0);
            return one(qint64((s.methods().*read)()));
        });
    };
    const auto boolean = [&](const char *method, bool (TVelorAppServerMethods::*read)()) {
        methods(method, [read](RemoteSession &s, Args a) {
            a.expectCount(0);
            return one(QJsonValue((s.methods().*read)()));
        });
    };

    // --- the session methods --------------------------------------------------------
    methods("Login", [](RemoteSession &s, Args a) {
        a.expectCount(15, 18);
        QString sessionId = a.text(13);
        QString loginErrorMsg;
        const int result = s.methods().Login(a.text(0), a.text(1), a.text(2), a.text(3), a.text(4), a.text(5),
                                             a.text(6), a.text(7), a.int32(8), a.text(9), a.int32(10), a.int32(11),
                                             a.int64(12), sessionId, loginErrorMsg, a.textOr(15, {}),
                                             a.textOr(16, {}), a.textOr(17, {}));
        s.loginAnswered(result);
        return QJsonArray{result, sessionId, loginErrorMsg};
    }, true);
    methods("RecoverPassword", [](RemoteSession &s, Args a) {
        a.expectCount(4);
        // Callers send the e-mail address before the application name; the module takes them the other way round.
        return one(qint64(s.methods().RecoverPassword(a.text(0), a.text(1), a.text(3), a.text(2))));
    }, true);
    methods("Logout", [](RemoteSession &s, Args a) {
        a.expectCount(1);
        s.checkOwnSession(a.text(0));
        s.releaseModules();
        s.methods().Logout(a.text(0));
        s.loggedOut();
        return none();
    });
    methods("LogMsg", [](RemoteSession &s, Args a) {
        a.expectCount(6);
        s.methods().LogMsg(a.text(0), a.text(1), a.int64(2), a.text(3), a.text(4), a.text(5));
        return none();
    });
    methods("UpdateSession", [](RemoteSession &s, Args a) {
        a.expectCount(2);
        s.methods().UpdateSession(a.text(0), a.text(1));
        return none();
    });
    methods("EOPDate", [](RemoteSession &s, Args a) {
        a.expectCount(0);
        const QDate date = s.methods().EOPDate();
        return one(RemoteFrame::fromDateTime(date.isValid() ? QDateTime(date, QTime(0, 0)) : QDateTime()));
    });

    text("GetVersionStr", &TVelorAppServerMethods::GetVersionStr, true);
    text("GetAliasList", &TVelorAppServerMethods::GetAliasList, true);
    text("GetAliasListJSON", &TVelorAppServerMethods::GetAliasListJSON, true);
    text("GetServerName", &TVelorAppServerMethods::GetServerName);
    text("GetDBXSessionID", &TVelorAppServerMethods::GetDBXSessionID);
    text("GetSessionClientIP", &TVelorAppServerMethods::GetSessionClientIP);
    text("GetWhoIsLoggedIn", &TVelorAppServerMethods::GetWhoIsLoggedIn);
    text("GetStatus", &TVelorAppServerMethods::GetStatus);
    text("GetServerStatusJSON", &TVelorAppServerMethods::GetServerStatusJSON);
    text("GetPoolStatusJSON", &TVelorAppServerMethods::GetPoolStatusJSON);
    text("GetDBPath", &TVelorAppServerMethods::GetDBPath);
    text("GetDBServerVersionStr", &TVelorAppServerMethods::GetDBServerVersionStr);
    text("GetDBClientVersionStr", &TVelorAppServerMethods::GetDBClientVersionStr);
    text("MinVersion", &TVelorAppServerMethods::MinVersion);
    text("SyncGUID", &TVelorAppServerMethods::SyncGUID);
    text("KSWUpdateURL", &TVelorAppServerMethods::KSWUpdateURL);
    integer("GetDBType", &TVelorAppServerMethods::GetDBType);
    integer("GetDBServerVersion", &TVelorAppServerMethods::GetDBServerVersion);
    integer("GetDBODSVersion", &TVelorAppServerMethods::GetDBODSVersion);
    integer("GetDBSweepInterval", &TVelorAppServerMethods::GetDBSweepInterval);
    integer("GetDBWriteMode", &TVelorAppServerMethods::GetDBWriteMode);
    integer("TableVersion", &TVelorAppServerMethods::TableVersion);
    integer("TableMinorVersion", &TVelorAppServerMethods::TableMinorVersion);
    integer("SyncGUIDNo", &TVelorAppServerMethods::SyncGUIDNo);
    integer("KSWPrivateLabelNo", &TVelorAppServerMethods::KSWPrivateLabelNo);
    integer("GetCountryVersionNo", &TVelorAppServerMethods::GetCountryVersionNo);
    integer("GetUserProfileNo", &TVelorAppServerMethods::GetUserProfileNo);
    integer("GetUserAuthorization", &TVelorAppServerMethods::GetUserAuthorization);
    integer("GetKSAgentProfileNo", &TVelorAppServerMethods::GetKSAgentProfileNo);
    integer("GetAppType", &TVelorAppServerMethods::GetAppType);
    boolean("EUAEnabled", &TVelorAppServerMethods::EUAEnabled);
    boolean("SyncCopyEnabled", &TVelorAppServerMethods::SyncCopyEnabled);
    boolean("SyncAllowCC", &TVelorAppServerMethods::SyncAllowCC);

    // --- what every module answers --------------------------------------------------
    QStringList allClasses{MethodsClass};
    for (const HostedClass &hosted : hostedClasses())
        allClasses << QLatin1String(hosted.name);
    for (const QString &className : allClasses) {
        const auto base = [&](const char *method, std::function<QJsonArray(TdmBaseDataSnap &, Args)> run) {
            add({className + u'.' + QLatin1String(method), false,
                 [className, run](RemoteSession &s, Args a) {
                     TdmBaseDataSnap &module =
                         className == MethodsClass ? static_cast<TdmBaseDataSnap &>(s.methods()) : s.module(className);
                     return run(module, a);
                 }});
        };
        base("GetNewRecNo", [](TdmBaseDataSnap &m, Args a) {
            a.expectCount(0);
            return one(m.GetNewRecNo());
        });
        base("GetExceptionMsg", [](TdmBaseDataSnap &m, Args a) {
            a.expectCount(0);
            return one(m.GetExceptionMsg());
        });
        base("GetExceptionSQLCode", [](TdmBaseDataSnap &m, Args a) {
            a.expectCount(0);
            return one(qint64(m.GetExceptionSQLCode()));
        });
        base("Initialize", [](TdmBaseDataSnap &m, Args a) {
            a.expectCount(0);
            m.Initialize();
            return none();
        });
        base("Finalize", [](TdmBaseDataSnap &m, Args a) {
            a.expectCount(0);
            m.Finalize();
            return none();
        });
        base("GrabDatabaseConnection", [](TdmBaseDataSnap &m, Args a) {
            a.expectCount(0, 1);
            m.GrabDatabaseConnection(a.textOr(0, QStringLiteral("Remote")));
            return none();
        });
        base("ReleaseDatabaseConnection", [](TdmBaseDataSnap &m, Args a) {
            a.expectCount(0, 1);
            m.ReleaseDatabaseConnection(a.textOr(0, QStringLiteral("Remote")));
            return none();
        });
    }

    // --- the shared methods of the record and query modules ---------------------------
    for (const HostedClass &hosted : hostedClasses()) {
        const QString className = QLatin1String(hosted.name);
        const auto entry = [&](const char *method, std::function<QJsonArray(RemoteSession &, Args)> run) {
            add({className + u'.' + QLatin1String(method), false, std::move(run)});
        };
        if (hosted.kind == ModuleKind::Provider || hosted.kind == ModuleKind::EditProvider) {
            addProviderMethods(*this, className, hosted.kind == ModuleKind::EditProvider);
            continue;
        }
        entry("GetParamsJSON", [className](RemoteSession &s, Args a) {
            a.expectCount(0);
            return one(typed<TdmServerBaseDataset>(s, className).GetParamsJSON());
        });
        entry("GetDataJSON", [className](RemoteSession &s, Args a) {
            a.expectCount(1);
            return one(typed<TdmServerBaseDataset>(s, className).GetDataJSON(a.text(0)));
        });
        if (hosted.kind == ModuleKind::UpdateDataset) {
            entry("ApplyUpdatesJSON", [className](RemoteSession &s, Args a) {
                a.expectCount(1);
                return one(typed<TdmServerBaseUpdateDataset>(s, className).ApplyUpdatesJSON(a.text(0)));
            });
            entry("DeleteRecord", [className](RemoteSession &s, Args a) {
                a.expectCount(1);
                return one(typed<TdmServerBaseUpdateDataset>(s, className).DeleteRecord(a.int64(0)));
            });
            entry("DecryptCCNo", [className](RemoteSession &s, Args a) {
                a.expectCount(2);
                return one(typed<TdmServerBaseUpdateDataset>(s, className).DecryptCCNo(a.int64(0), a.int64(1)));
            });
        }
        if (hosted.kind == ModuleKind::Query) {
            entry("GetRecNoListJSON", [className](RemoteSession &s, Args a) {
                a.expectCount(2);
                return one(typed<TdmServerBaseQuery>(s, className).GetRecNoListJSON(a.text(0), a.text(1)));
            });
        }
    }

    AddProfileRemoteMethods(*this);
    AddDatasetModuleRemoteMethods(*this);
}
