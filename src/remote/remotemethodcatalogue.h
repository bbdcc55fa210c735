#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <initializer_list>
#include <optional>
#include <vector>

/**
 * How a declared parameter or result type travels on the remote channel,
 * one element of the positional argument array (and of the answer array):
 *
 * | kind       | declared as                  | JSON element                                    |
 * |------------|------------------------------|-------------------------------------------------|
 * | String     | string                       | string                                          |
 * | WideString | WideString (parameters only) | string                                          |
 * | Integer    | Integer                      | whole number, 32-bit range                      |
 * | SmallInt   | SmallInt (parameters only)   | whole number, 16-bit range                      |
 * | Int64      | Int64                        | whole number, every digit kept                  |
 * | Boolean    | Boolean                      | true / false                                    |
 * | Double     | Double (results only)        | number                                          |
 * | DateTime   | TDateTime                    | "yyyy-MM-ddTHH:mm:ss.zzz" wall-clock, null for none |
 * | Currency   | Currency                     | decimal text, at most four decimals             |
 * | Variant    | OleVariant                   | any JSON value, as it is                        |
 * | Params     | TParams                      | the codec's parameter JSON text, null for none  |
 * | DataSet    | TDataSet                     | the codec's dataset document text, null for none |
 * | Object     | any other class              | the object's JSON value, null for no object     |
 *
 * Datasets and parameters travel as text because their documents depend on
 * the order of their members, which a JSON object on the channel need not keep.
 */
enum class RemoteType : quint8 {
    String,
    WideString,
    Integer,
    SmallInt,
    Int64,
    Boolean,
    Double,
    DateTime,
    Currency,
    Variant,
    Params,
    DataSet,
    Object,
};

/// One parameter of a remote method, in declared order.
struct RemoteParam
{
    QString name;
    RemoteType type = RemoteType::String;
    /// The declared type name ("Int64", "TVQZUserPermissions").
    QString typeName;
    /// Sent, and replaced by the server's value after the call.
    bool isVar = false;
};

/// One remote method: called as "<server module>.<name>" with its parameters by position.
struct RemoteMethodInfo
{
    QString name;
    std::vector<RemoteParam> params;
    /// The function result's kind; none for a procedure.
    std::optional<RemoteType> result;
    /// The declared result type name; empty for a procedure.
    QString resultTypeName;
    /// The server class that declares the method: the server module itself or the base of a shared set.
    QString declaredBy;
    /// Declared with its C++ target (RemoteMethod), as opposed to by its signature only.
    bool declared = false;
    /// Answered on the remote paths; false for a declared method kept in process.
    bool servedRemotely = false;

    int varCount() const;
    /// "Name(A: Int64; var B: string): Boolean", for messages.
    QString signature() const;
};

/// One proxy class: the server module it reaches and every method it answers, in order.
struct RemoteClass
{
    QString proxyName;
    QString serverModule;
    QString serverBase;
    QString clientModule;
    QString clientBase;
    /// The server module's own methods, then the shared sets in `sharedSets` order.
    std::vector<RemoteMethodInfo> methods;
    int ownMethodCount = 0;
    /// The server bases whose shared sets the class carries, nearest base first.
    QStringList sharedSets;
};

/// A proxy class as its server module's header declares it (RemoteClassDeclaration).
struct RemoteClassShape
{
    const char *serverModule;
    /// The client module that reaches the server module.
    const char *clientModule;
    const char *clientBase;
    /// The nearest server base that declares a shared set; the sets of its bases follow it.
    const char *sharedSet;
    /// The server module's own base, when it is not `sharedSet`.
    const char *serverBase = nullptr;
    /// The proxy's name, when it is not the server module's name with "Client" after it.
    const char *proxyName = nullptr;
};

/// A server base whose methods every module of its kind answers, and the base it extends.
struct RemoteSharedSetShape
{
    const char *base;
    const char *parent = nullptr;
};

/**
 * A method declared by its signature only, for what a RemoteMethod cannot
 * bind: methods whose arguments have no form on the channel (they fill
 * objects the caller hands in) and the session's own login steps, which the
 * application server answers itself. Parameters in declared order separated
 * by "; ", each "Name: Type" with "var " before it when the server writes it
 * back; an empty result for a procedure.
 */
struct RemoteSignatureShape
{
    const char *owner;
    const char *name;
    const char *params = "";
    const char *result = "";
};

/**
 * The catalogue of the application server's remote methods: every proxy
 * class with its server module, its own methods and the shared method sets
 * of its server bases. Built once on first use; lookups by name ignore case.
 *
 * Everything in it comes from declarations beside the modules, gathered
 * while the program starts: each server module's header declares its class
 * (RemoteClassDeclaration), each shared set's base its set, and the methods
 * are declared in code (RemoteMethod, see remotemethod.h) or, where no wire
 * form exists, by their signature (RemoteSignatureDeclarations), in their
 * declared order. A method nothing declares is in no class, so no path serves it.
 */
namespace RemoteMethodCatalogue {

/**
 * Adds a declared method: its `declaredBy` names a shared set's server base
 * or the server module of a class. Called by RemoteMethodDeclarations while
 * the program starts; a method declared after the catalogue was built, for
 * an unknown class or set, or also written in the table, is a fault of ours
 * and raises std::logic_error.
 */
void declare(RemoteMethodInfo method);

/// Adds a proxy class; one declared twice, or after the catalogue was built, raises std::logic_error.
void declareClass(const RemoteClassShape &shape);
/// Adds a shared set's base; as declareClass.
void declareSharedSet(const RemoteSharedSetShape &shape);
/// Adds a method declared by its signature; a type the catalogue does not know raises std::logic_error.
void declareSignature(const RemoteSignatureShape &shape);

/// "Method <command> is not served by the application server."
QString notServedMessage(const QString &command);
/// Raises Exception with notServedMessage(`command`).
[[noreturn]] void raiseNotServed(const QString &command);

/// Every proxy class, in catalogue order.
const std::vector<RemoteClass> &classes();
/// The class with proxy name `proxyName` ("TdmServerBankClient"); nullptr when none.
const RemoteClass *findClass(QStringView proxyName);
/// The class that reaches server module `serverModule` ("TdmServerBank"); nullptr when none.
const RemoteClass *findServerModule(QStringView serverModule);
/// The method `methodName` of `remoteClass`; nullptr when the class has none.
const RemoteMethodInfo *findMethod(const RemoteClass &remoteClass, QStringView methodName);
/// The method a command text "<server module>.<method>" names; nullptr when none.
const RemoteMethodInfo *findCommand(QStringView moduleMethod);
/// The methods of the shared set declared by server base `baseName`; empty for an unknown base.
const std::vector<RemoteMethodInfo> &sharedSet(QStringView baseName);
/// The names of the shared sets' server bases.
QStringList sharedSetNames();

/// The declared type name of a kind ("Int64", "TDateTime").
QString typeName(RemoteType type);

} // namespace RemoteMethodCatalogue

/// Declares one proxy class while the program starts: a server module's header defines one as an inline variable.
class RemoteClassDeclaration
{
public:
    explicit RemoteClassDeclaration(const RemoteClassShape &shape) { RemoteMethodCatalogue::declareClass(shape); }
};

/// Declares one shared set's base while the program starts.
class RemoteSharedSetDeclaration
{
public:
    explicit RemoteSharedSetDeclaration(const RemoteSharedSetShape &shape)
    {
        RemoteMethodCatalogue::declareSharedSet(shape);
    }
};

/// Declares methods by their signatures while the program starts, in order.
class RemoteSignatureDeclarations
{
public:
    RemoteSignatureDeclarations(std::initializer_list<RemoteSignatureShape> methods)
    {
        for (const RemoteSignatureShape &method : methods)
            RemoteMethodCatalogue::declareSignature(method);
    }
};
