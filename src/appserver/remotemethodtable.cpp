#include "appserver/remotemethodtable.h"

#include "data/firebird/evelordatabaseexception.h"

#include "appserver/remotemethodbinding.h"
#include "appserver/remotesession.h"
#include "appserver/servedfeatures.h"
#include "appserver/servedmethods.h"
#include "remote/remoteframe.h"
#include "remote/remotemethodcatalogue.h"
#include "remote/remoteprovider.h"
#include "data/dataset/dataset.h"
#include "data/json/datasetjsonconverter.h"
#include "data/json/jsonutils.h"
#include "data/velorfielddefs.h"
#include "server/serverregistry.h"
#include "server/tdmbasedsupdateprovider.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

using ModuleKind = RemoteModuleKind;

const QString MethodsClass = QStringLiteral("TVelorAppServerMethods");

QJsonArray none()
{
    return {};
}

QJsonArray one(const QJsonValue &value)
{
    return QJsonArray{value};
}

template <typename T>
T &typed(RemoteSession &session, const QString &className, const char *kind)
{
    return RemoteMethodBinding::moduleAs<T>(session, className, kind);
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

/// The shape of the rows a provider sends: its declared one, else the columns of its main query.
FieldDefs deltaShapeOf(TdmBaseDSUpdateProvider &provider)
{
    if (!provider.SourceIsQuery())
        return provider.MainCDSQuery().fieldDefs();
    // Described on the session's connection without reading a row.
    TdmBaseDataSnap::ConnectionHold hold(provider, QStringLiteral("ApplyUpdates"));
    FieldDefs shape = provider.MainQuery().resultFieldDefs(provider.GetDatabaseDM());
    hold.release();
    return shape;
}

/**
 * The provider calls of a provider module (RemoteProvider): its parameters,
 * a record packet and applying a delta with no error allowed. A failed apply
 * answers an error count of 1; its reason is the module's GetExceptionMsg.
 * A read-only provider (`saves` false) refuses the apply as not served.
 */
void addProviderCalls(RemoteMethodTable &table, const QString &className, bool saves)
{
    using Args = const RemoteArguments &;
    const auto entry = [&](const char *method, std::function<QJsonArray(RemoteSession &, Args)> run) {
        table.add({className + u'.' + QLatin1String(method), false, std::move(run)});
    };
    entry(RemoteProvider::GetParamsMethod, [className](RemoteSession &s, Args a) {
        a.expectCount(1);
        checkProviderName(className, a.text(0));
        const std::optional<JsonObject> definitions = TDatasetJSONConverter::ParamsToJSON(
            typed<TdmBaseDSProvider>(s, className, "TdmBaseDSProvider").GetProviderParams(), false, false, true);
        return one(definitions ? definitions->toJson() : QStringLiteral("{}"));
    });
    entry(RemoteProvider::GetRecordsMethod, [className](RemoteSession &s, Args a) {
        a.expectCount(2);
        checkProviderName(className, a.text(0));
        TdmBaseDSProvider &provider = typed<TdmBaseDSProvider>(s, className, "TdmBaseDSProvider");
        const Params params = requestParams(provider, a.text(1));
        DataSet packet;
        provider.GetRecords(params, packet);
        return one(TDatasetJSONConverter::DatasetToJSON(packet).toJson());
    });
    if (!saves) {
        const QString command = className + u'.' + QLatin1String(RemoteProvider::ApplyUpdatesMethod);
        entry(RemoteProvider::ApplyUpdatesMethod, [command](RemoteSession &, Args) -> QJsonArray {
            RemoteMethodCatalogue::raiseNotServed(command);
        });
        return;
    }
    entry(RemoteProvider::ApplyUpdatesMethod, [className](RemoteSession &s, Args a) {
        a.expectCount(2);
        checkProviderName(className, a.text(0));
        auto &provider = typed<TdmBaseDSUpdateProvider>(s, className, "TdmBaseDSUpdateProvider");
        provider.EnsureCreated();
        const JsonObject deltaObject = ParseJSONObject(a.text(1));
        DataSet delta;
        delta.setFieldDefs(deltaShapeOf(provider));
        delta.createDataSet();
        const TVelorFieldDefs &definitions = provider.VelorFieldDefs();
        // The provider's statements write whole rows: an update must carry every column it leaves as it is.
        const QString tableName = provider.GetTableName().toUpper();
        const TDatasetJSONConverter::WholeRowUpdates wholeRows{tableName.isEmpty() ? className : tableName,
                                                               {QStringLiteral("AGENCY_LINKNO")}};
        if (!TDatasetJSONConverter::JSONObjectToDeltaDataset(
                &deltaObject, delta, definitions.count() > 0 ? &definitions : nullptr, wholeRows))
            return QJsonArray{0, 0};
        try {
            const qint64 ownerData = provider.ApplyUpdates(delta);
            // The stamps, then the keys and values the save stored otherwise, for the caller's copy.
            if (!provider.AppliedRowValues().isEmpty())
                return QJsonArray{0, ownerData, provider.AppliedStamps(), provider.AppliedRowValues()};
            if (provider.AppliedStamps().isEmpty())
                return QJsonArray{0, ownerData};
            return QJsonArray{0, ownerData, provider.AppliedStamps()};
        } catch (const EApplyUpdatesError &error) {
            // A row held by another user travels as its class, so the caller can tell it apart.
            if (IsLockConflict(error))
                throw DatabaseLockConflictError(provider.GetExceptionMsg());
            // A broken attachment is the session's to mend and to refuse as such (RemoteSession::call).
            if (s.database().Connection().AttachmentBroke())
                throw;
            // Rolled back; the module keeps the reason for GetExceptionMsg.
            return QJsonArray{1, QJsonValue()};
        }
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
    for (const ServedModule &hosted : servedFeatures().modules())
        modules.append({hosted.className, hosted.kind});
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
    const ServedModule *hosted = servedFeatures().findModule(className);
    return hosted ? hosted->create() : nullptr;
}

void RemoteMethodTable::add(RemoteMethodEntry entry)
{
    const QString key = entry.name.toLower();
    m_entries.insert(key, std::move(entry));
}

const RemoteMethodEntry *RemoteMethodTable::find(const QString &moduleMethod) const
{
    // Clients send the name as declared; only another letter case needs the lower-cased copy.
    if (const auto declared = m_byDeclaredName.constFind(moduleMethod); declared != m_byDeclaredName.cend())
        return *declared;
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

    // --- the session's own steps --------------------------------------------------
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

    // --- the provider calls --------------------------------------------------------
    for (const ServedModule &hosted : servedFeatures().modules()) {
        if (hosted.kind == ModuleKind::Provider || hosted.kind == ModuleKind::EditProvider)
            addProviderCalls(*this, hosted.className, true);
        else if (hosted.kind == ModuleKind::ReadOnlyProvider)
            addProviderCalls(*this, hosted.className, false);
    }

    // --- the declared methods ------------------------------------------------------
    forEachServedMethod([this](const ServedMethod &method, const QString &className) {
        add(RemoteMethodBinding::tableEntry(method, className));
    });

    // The table is complete and stays as it is, so its entries keep their addresses.
    for (const RemoteMethodEntry &entry : std::as_const(m_entries))
        m_byDeclaredName.insert(entry.name, &entry);
}
