/*
 * Implements the common ground of the server data modules, mostly by handing calls to the parts
 * that the constructor builds around the module. A session has to be attached before anything that
 * needs the database, since GetDatabaseDM raises without one. For a statement, StartWhere opens a
 * condition builder in the session's dialect, and SetQueryParams later binds the request's values
 * together with those the builder collected. Binding and unbinding bracket the time a connection
 * is held, with a weak reference to the connection's statement shelf as the state they share.
 * Table name, alias, keys and generator all come from one set of field definitions, which
 * BuildVelorFieldDefs fills on demand.
 */
#include "server/tdmbasedatasnap.h"

#include "platform/exception.h"

#include "server/fielddecipher.h"
#include "server/generatedkeys.h"

#include "data/preparedstatementshelf.h"
#include "data/tabledeclaration.h"
#include "data/tbasedatabasedatamodule.h"
#include "data/tdatabaseinfo.h"
#include "data/tdmbasedatabaseconnection.h"
#include "data/textroutines.h"

#include <QHash>

#include <cxxabi.h>
#include <typeinfo>

namespace {

/// The class name ClassName() gives for the type named `mangled`.
QString demangledClassName(const char *mangled)
{
    int status = 0;
    char *demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    // When demangling fails the mangled text is used, so there is a name in either case.
    QString name = status == 0 && demangled ? QString::fromLatin1(demangled) : QString::fromLatin1(mangled);
    // __cxa_demangle allocates its result with malloc, so it is given back with free, which also
    // accepts the null of a failed call.
    std::free(demangled);
    // Only the class itself, without namespaces or template arguments.
    if (const qsizetype angle = name.indexOf(u'<'); angle >= 0)
        name.truncate(angle);
    // The template arguments had to go first, because a "::" inside them would be taken for the
    // last one: "a::B<c::D>" is cut to "a::B" and then to "B".
    if (const qsizetype colons = name.lastIndexOf(QStringLiteral("::")); colons >= 0)
        name = name.mid(colons + 2);
    return name;
}

} // namespace

// ---------------------------------------------------------------------------
// Life

TdmBaseDataSnap::TdmBaseDataSnap()
    : fVelorFieldDefs(std::make_unique<TVelorFieldDefs>())
    , m_connection(*this)
    , m_log(*this)
    , m_statements(*this)
    , m_progress(*this)
    , m_loadedRows(*this)
    , m_blobs(*this)
    , m_resultCopy(*this)
{
    // Created in the body, when every part exists. m_statements owns the query; m_mainQuery only
    // points to it.
    m_mainQuery = &CreateQuery(QStringLiteral("MainQuery"), ServerQuery::TransactionKind::ReadOnly);
}

TdmBaseDataSnap::~TdmBaseDataSnap()
{
    // The derived part of the module is already destroyed here, so a virtual hook called during
    // this release reaches this class's version and not an override.
    m_connection.ReleaseAtEnd();
}

// Called from a constructor, this names the class under construction, because typeid follows the
// type the object has at that moment.
QString TdmBaseDataSnap::ClassName() const
{
    // Most log lines start with the name: each thread demangles a type's name once. Keyed by the type's
    // own name text, which the type keeps for the life of the program.
    const char *mangled = typeid(*this).name();
    // The key is the address of the name text, so a lookup does not hash characters, and one table
    // per thread needs no lock.
    thread_local QHash<const void *, QString> known;
    if (const auto found = known.constFind(mangled); found != known.cend())
        return *found;
    return *known.insert(mangled, demangledClassName(mangled));
}

QString TdmBaseDataSnap::Name() const
{
    if (!m_name.isEmpty())
        return m_name;
    // Only the leading "T" goes: "TdmServerBank" becomes "dmServerBank". The result is not stored,
    // so a later SetName still takes effect.
    const QString className = ClassName();
    return className.startsWith(u'T') ? className.mid(1) : className;
}

// ---------------------------------------------------------------------------
// Session and connection

void TdmBaseDataSnap::SetDatabaseDM(TBaseDatabaseDataModule *value)
{
    m_connection.Attach(value);
}

QString TdmBaseDataSnap::DatabasePath() const
{
    return GetDatabaseDM().DatabasePath();
}

void TdmBaseDataSnap::BindDatasetsToConnection()
{
    // Statements are prepared on the held connection when they first run, or taken from its shelf when the
    // database's schema has not changed since they were kept there.
    TDMBaseDatabaseConnection *connection = GetDatabaseDM().DatabaseConnection();
    // The shelf is remembered only when the connection agreed to the hold; otherwise m_openShelf
    // stays as it was. The reference is weak, so the module does not keep a shelf alive.
    if (connection && connection->BeginStatementShelfHold())
        m_openShelf = connection->StatementShelf();
}

void TdmBaseDataSnap::RecheckStatementShelf()
{
    // Expired covers two cases alike: no shelf was opened for this module, or the shelf no longer
    // exists.
    if (m_openShelf.expired())
        return;
    if (TDMBaseDatabaseConnection *connection = GetDatabaseDM().DatabaseConnection())
        connection->RecheckStatementShelf();
}

void TdmBaseDataSnap::UnbindDatasets()
{
    // The statements let go first and the shelf is closed after them. lock() gives null when no
    // shelf is open, and then there is nothing to close.
    m_statements.UnbindAll(*fVelorFieldDefs);
    if (const std::shared_ptr<PreparedStatementShelf> shelf = m_openShelf.lock())
        shelf->close();
    m_openShelf.reset();
}

void TdmBaseDataSnap::Initialize()
{
    ++fRefCount;
}

void TdmBaseDataSnap::Finalize()
{
    --fRefCount;
}

qint64 TdmBaseDataSnap::GetNewRecNo()
{
    // The hold spans the generator read. If that raises, the hold's destructor gives the
    // connection back, since release() is not reached.
    ConnectionHold hold(*this, Name() + QStringLiteral(":GetNewRecNo"));
    const qint64 key = DoGetNewRecNo();
    hold.release();
    return key;
}

void TdmBaseDataSnap::SetExceptionMsg(const QString &msg, int sqlCode)
{
    fExceptionMsg = msg;
    fExceptionSQLCode = sqlCode;
}

void TdmBaseDataSnap::ClearExceptionMsg()
{
    fExceptionMsg.clear();
    fExceptionSQLCode = 0;
}

void TdmBaseDataSnap::SetIncludeExcludeCols(const QString &includeCols, const QString &excludeCols)
{
    // Text and list change together, so an equal text means the list is current and need not be
    // split again. Setting "A,B" twice splits it once.
    if (includeCols != m_includeText) {
        m_includeCols = SplitNameList(includeCols);
        m_includeText = includeCols;
    }
    if (excludeCols != m_excludeText) {
        m_excludeCols = SplitNameList(excludeCols);
        m_excludeText = excludeCols;
    }
}

void TdmBaseDataSnap::StartWhere(const Params &request)
{
    // Reads the session through DatabaseDM, which may be null, so a clause can be started with no
    // session attached; the Interbase dialect then applies.
    const TBaseDatabaseDataModule *session = DatabaseDM();
    m_where.start(&request, session ? session->DBType() : TDatabaseInfo::DBTypeInterbase);
}

void TdmBaseDataSnap::BuildVelorFieldDefs(bool recreate)
{
    // A rebuild replaces the whole object, so references obtained earlier from VelorFieldDefs()
    // must not be used afterwards. Definitions that stay empty are asked for again on each call.
    if (recreate && fVelorFieldDefs->count() > 0)
        fVelorFieldDefs = std::make_unique<TVelorFieldDefs>();
    if (fVelorFieldDefs->count() == 0)
        CreateVelorFieldDefs(*fVelorFieldDefs);
}

// ---------------------------------------------------------------------------
// Overridable operations

void TdmBaseDataSnap::AfterCreateHook()
{
}

void TdmBaseDataSnap::CreateVelorFieldDefs(TVelorFieldDefs &fieldDefs)
{
    Q_UNUSED(fieldDefs);
}

void TdmBaseDataSnap::CreateMainDataset()
{
}

// Asks for the generator through the virtual GetGeneratorName, so a module that overrides only the
// name still gets its keys here. GetNewRecNo calls this with the connection held.
qint64 TdmBaseDataSnap::DoGetNewRecNo()
{
    return GetDatabaseDM().GetGeneratorValue(GetGeneratorName(), 1);
}

QString TdmBaseDataSnap::GetGeneratorName() const
{
    return fVelorFieldDefs->GeneratorName();
}

// Reads the definitions as they stand and does not build them, so the answer depends on
// BuildVelorFieldDefs having run. The same goes for the generator, alias and key accessors.
QString TdmBaseDataSnap::GetTableName() const
{
    return fVelorFieldDefs->TableName();
}

QString TdmBaseDataSnap::GetTableAlias() const
{
    return fVelorFieldDefs->TableAlias();
}

QString TdmBaseDataSnap::GetPrimaryKeyFields() const
{
    return fVelorFieldDefs->GetPrimaryKeyFields();
}

QString TdmBaseDataSnap::GetExcludeCols()
{
    return GetParamAsString(QStringLiteral("excludeCols"));
}

// ---------------------------------------------------------------------------
// Parameters

ParameterBinder TdmBaseDataSnap::Binder() const
{
    return ParameterBinder(GetDatabaseDM().AgencyNo());
}

void TdmBaseDataSnap::SetQueryParams(ServerQuery &query, const Params *params, bool requireAgency)
{
    // The binding stands first in the test so that it happens whether or not an agency parameter
    // is required; requireAgency only decides if a missing one is reported.
    if (Binder().bindRequest(query.params(), params, m_where.values()) || !requireAgency)
        return;
    const QString text = QStringLiteral("AgencyNo parameter not included in SQL");
    if (GetDatabaseDM().DBType() == TDatabaseInfo::DBTypeOracle)
        throw Exception(text);
    LogDebug(text, 1);
}

// ---------------------------------------------------------------------------
// Data operations

void TdmBaseDataSnap::DecryptFieldsOfDataset(DataSet &dataset, const QString &encryptedFieldName,
                                             const QString &targetFieldName)
{
    DecipherDatasetField(GetDatabaseDM(), dataset, encryptedFieldName, targetFieldName);
}

bool TdmBaseDataSnap::AssignNewKey(DataSet &delta, const QString &keyField, const QString &childKeyField,
                                   qint64 &newKey, const QString &generatorName)
{
    return AssignGeneratedKey(GetDatabaseDM(), delta, keyField, childKeyField, newKey, generatorName);
}

bool TdmBaseDataSnap::AssignNewKey(DataSet &delta, const TableDecl &table, const QString &childKeyField,
                                   qint64 &newKey)
{
    const ColumnDecl &key = table.generatedKey();
    return AssignNewKey(delta, key.columnName(), childKeyField, newKey, QString::fromLatin1(key.generator));
}

void TdmBaseDataSnap::ProcessMasterDetailQuery(ServerQuery &query, DataSet &target, const MasterDetailRequest &request)
{
    m_resultCopy.Process(query, target, request);
}
