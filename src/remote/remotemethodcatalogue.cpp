/*
 * Gathers the declared methods, classes and shared sets, and on the first lookup builds one
 * catalogue from them that stays unchanged afterwards. Declaring only appends to a locked list;
 * names are resolved and checked against each other in the build, so declarations may come in any
 * order. The first lookup closes the list, and a later declaration is a fault. Class and method
 * lookups scan linearly without regard to case and return pointers into the built catalogue, which
 * callers may keep while the program runs.
 */
#include "remote/remotemethodcatalogue.h"

#include "platform/exception.h"

#include <QCoreApplication>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <mutex>
#include <stdexcept>
#include <utility>

namespace {

// One row read in both directions: typeOf() goes from name to type, typeName() from type to the
// first name that has it.
struct TypeName
{
    const char *name;
    RemoteType type;
};

// Every class type other than datasets and parameter lists travels as its JSON value.
const TypeName typeNames[] = {
    {"string", RemoteType::String},
    {"WideString", RemoteType::WideString},
    {"Integer", RemoteType::Integer},
    {"SmallInt", RemoteType::SmallInt},
    {"Int64", RemoteType::Int64},
    {"Boolean", RemoteType::Boolean},
    {"Double", RemoteType::Double},
    {"TDateTime", RemoteType::DateTime},
    {"Currency", RemoteType::Currency},
    {"OleVariant", RemoteType::Variant},
    {"TParams", RemoteType::Params},
    {"TDataSet", RemoteType::DataSet},
    {"TCustomClientDataSet", RemoteType::Object},
    {"TClientDataSet", RemoteType::Object},
    {"TObject", RemoteType::Object},
    {"TFieldDefs", RemoteType::Object},
    {"TVelorFieldDefs", RemoteType::Object},
    {"TVelorParamDefs", RemoteType::Object},
    {"TKSUserPermissions", RemoteType::Object},
    {"TVQZUserPermissions", RemoteType::Object},
};

// A fault in a declaration is ours, so it stops the build of the catalogue loudly.
[[noreturn]] void tableFault(const QString &text)
{
    // Thrown while static objects are being initialised, this ends the program; thrown from the
    // build, it reaches the caller of the lookup that started it.
    throw std::logic_error(QStringLiteral("Remote method catalogue: %1").arg(text).toStdString());
}

// Matches the exact spelling, unlike the lookups of classes and methods; `where` serves only the
// fault's text.
RemoteType typeOf(const QString &name, const QString &where)
{
    for (const TypeName &entry : typeNames) {
        if (name == QLatin1String(entry.name))
            return entry.type;
    }
    tableFault(QStringLiteral("unknown type \"%1\" in %2").arg(name, where));
}

// Reads a signature written as text. "A: Integer; var B: string" splits at the semicolon into A of
// type Integer and B of type string, the latter with isVar set. `declared` and `servedRemotely`
// keep their defaults here, whereas RemoteMethodDetail::describe sets both.
RemoteMethodInfo methodOf(const RemoteSignatureShape &row, const QString &declaredBy)
{
    RemoteMethodInfo method;
    method.name = QString::fromLatin1(row.name);
    method.declaredBy = declaredBy;
    const QString where = declaredBy + u'.' + method.name;
    const QString params = QString::fromLatin1(row.params);
    if (!params.isEmpty()) {
        for (const QString &part : params.split(u';')) {
            QString text = part.trimmed();
            RemoteParam param;
            // The blank belongs to the prefix, so a parameter whose name merely begins with "var"
            // is not taken for a var parameter.
            if (text.startsWith(QLatin1String("var "))) {
                param.isVar = true;
                text = text.mid(4);
            }
            const int colon = text.indexOf(u':');
            // Refuses a missing colon (-1) and an empty name (0). A trailing semicolon in the list
            // leaves an empty last part, which fails here too.
            if (colon <= 0)
                tableFault(QStringLiteral("parameter \"%1\" without a type in %2").arg(part, where));
            param.name = text.left(colon).trimmed();
            param.typeName = text.mid(colon + 1).trimmed();
            param.type = typeOf(param.typeName, where);
            method.params.push_back(std::move(param));
        }
    }
    const QString result = QString::fromLatin1(row.result);
    if (!result.isEmpty()) {
        method.result = typeOf(result, where);
        method.resultTypeName = result;
    }
    return method;
}

struct Catalogue
{
    std::vector<RemoteClass> classes;
    // The keys lose the declared spelling and order; sharedSetNames keeps both.
    QHash<QString, std::vector<RemoteMethodInfo>> sharedSets; // by lower-case base name
    QStringList sharedSetNames;
};

// What the program's headers declare, gathered while it starts and taken once into the catalogue.
struct Declarations
{
    std::mutex lock;
    std::vector<RemoteMethodInfo> methods;
    std::vector<RemoteClassShape> classes;
    std::vector<RemoteSharedSetShape> sharedSets;
    bool taken = false;
};

Declarations &declarations()
{
    // Created on first use, so a declaration in any source file finds it ready, whichever file's
    // static objects are initialised first.
    static Declarations gathered;
    return gathered;
}

/// Runs `add` on the gathered declarations, unless the catalogue was built already.
template <typename Add>
void gather(const QString &what, Add &&add)
{
    Declarations &gathered = declarations();
    const std::lock_guard guard(gathered.lock);
    // Checked under the lock that catalogue() holds while building, so a declaration is either in
    // the catalogue or refused, never silently lost.
    if (gathered.taken)
        tableFault(QStringLiteral("%1 is declared after the catalogue was built").arg(what));
    // Runs with the lock held, and the mutex is not recursive: `add` must not declare anything
    // itself.
    add(gathered);
}

// Null becomes an empty string, which is how build() recognises a set without a parent and a class
// without a shared set.
QString latin1(const char *text)
{
    return text ? QString::fromLatin1(text) : QString();
}

/// The methods `owner` declares, in declared order.
std::vector<RemoteMethodInfo> methodsOf(const std::vector<RemoteMethodInfo> &declared, const QString &owner)
{
    std::vector<RemoteMethodInfo> methods;
    for (const RemoteMethodInfo &method : declared) {
        if (method.declaredBy.compare(owner, Qt::CaseInsensitive) == 0)
            methods.push_back(method);
    }
    return methods;
}

// Shared sets come first because the classes copy their methods; the check for stray methods comes
// last because it needs every owner's name.
Catalogue build(const Declarations &gathered)
{
    Catalogue result;
    // Holds sets and classes together in lower case, so a class cannot take the name of a shared
    // set either.
    QSet<QString> owners;
    QHash<QString, QString> parents; // by lower-case base name
    for (const RemoteSharedSetShape &set : gathered.sharedSets) {
        const QString baseName = latin1(set.base);
        if (owners.contains(baseName.toLower()))
            tableFault(QStringLiteral("shared set %1 is declared twice").arg(baseName));
        result.sharedSets.insert(baseName.toLower(), methodsOf(gathered.methods, baseName));
        result.sharedSetNames << baseName;
        parents.insert(baseName.toLower(), latin1(set.parent));
        owners.insert(baseName.toLower());
    }
    for (const RemoteClassShape &shape : gathered.classes) {
        RemoteClass remoteClass;
        remoteClass.serverModule = latin1(shape.serverModule);
        // Without a proxy name of its own, "TdmServerBank" becomes "TdmServerBankClient".
        remoteClass.proxyName = shape.proxyName ? latin1(shape.proxyName) : remoteClass.serverModule + QStringLiteral("Client");
        remoteClass.serverBase = latin1(shape.serverBase ? shape.serverBase : shape.sharedSet);
        remoteClass.clientModule = latin1(shape.clientModule);
        remoteClass.clientBase = latin1(shape.clientBase);
        if (owners.contains(remoteClass.serverModule.toLower()))
            tableFault(QStringLiteral("class %1 is declared twice").arg(remoteClass.serverModule));
        owners.insert(remoteClass.serverModule.toLower());
        remoteClass.methods = methodsOf(gathered.methods, remoteClass.serverModule);
        // Counted before the shared sets are appended: the first ownMethodCount entries are the
        // class's own methods, the rest are inherited.
        remoteClass.ownMethodCount = int(remoteClass.methods.size());
        // Walks from the class's set up through its parents until one has none. With set A whose
        // parent is B, the methods end up as own, A's, B's, and findMethod() relies on that order.
        for (QString baseName = latin1(shape.sharedSet); !baseName.isEmpty();
             baseName = parents.value(baseName.toLower())) {
            const auto set = result.sharedSets.constFind(baseName.toLower());
            if (set == result.sharedSets.cend())
                tableFault(QStringLiteral("unknown shared set %1 in %2").arg(baseName, remoteClass.proxyName));
            remoteClass.methods.insert(remoteClass.methods.end(), set->begin(), set->end());
            remoteClass.sharedSets << baseName;
        }
        result.classes.push_back(std::move(remoteClass));
    }
    // Sorted before anyone can hold a pointer to a class, since sorting moves the elements.
    std::sort(result.classes.begin(), result.classes.end(), [](const RemoteClass &a, const RemoteClass &b) {
        return a.proxyName.compare(b.proxyName, Qt::CaseInsensitive) < 0;
    });
    QSet<QString> names;
    for (const RemoteMethodInfo &method : gathered.methods) {
        if (!owners.contains(method.declaredBy.toLower()))
            tableFault(QStringLiteral("%1.%2 is declared for no class or shared set of the catalogue")
                           .arg(method.declaredBy, method.name));
        // The same method name may occur under different owners; only the pair of owner and name
        // must be unique, ignoring case as the lookups do.
        const QString name = (method.declaredBy + u'.' + method.name).toLower();
        if (names.contains(name))
            tableFault(QStringLiteral("%1.%2 is declared twice").arg(method.declaredBy, method.name));
        names.insert(name);
    }
    return result;
}

const Catalogue &catalogue()
{
    // The language runs this initialiser once even when several threads ask first. If build()
    // throws, the next call runs it again and meets the same fault, because the list is already
    // closed.
    static const Catalogue built = [] {
        Declarations &gathered = declarations();
        const std::lock_guard guard(gathered.lock);
        gathered.taken = true;
        return build(gathered);
    }();
    return built;
}

} // namespace

int RemoteMethodInfo::varCount() const
{
    int count = 0;
    for (const RemoteParam &param : params)
        count += param.isVar ? 1 : 0;
    return count;
}

// A parameter BankNo and a result, both with the type name Int64, give "GetNewCheckNo(BankNo:
// Int64): Int64" for a method of that name.
QString RemoteMethodInfo::signature() const
{
    QStringList parts;
    for (const RemoteParam &param : params) {
        const QString kind = param.isVar ? QStringLiteral("var ") : QString();
        parts << kind + param.name + QStringLiteral(": ") + param.typeName;
    }
    QString text = name + u'(' + parts.join(QStringLiteral("; ")) + u')';
    if (result)
        text += QStringLiteral(": ") + resultTypeName;
    return text;
}

namespace RemoteMethodCatalogue {

void declare(RemoteMethodInfo method)
{
    // The text for a possible fault is put together before the lambda moves `method` away.
    gather(method.declaredBy + u'.' + method.name,
           [&method](Declarations &gathered) { gathered.methods.push_back(std::move(method)); });
}

void declareClass(const RemoteClassShape &shape)
{
    // The shape's texts are read only when the catalogue is built, so they must stay valid until
    // then, as string literals do.
    gather(latin1(shape.serverModule), [&shape](Declarations &gathered) { gathered.classes.push_back(shape); });
}

void declareSharedSet(const RemoteSharedSetShape &shape)
{
    gather(latin1(shape.base), [&shape](Declarations &gathered) { gathered.sharedSets.push_back(shape); });
}

void declareSignature(const RemoteSignatureShape &shape)
{
    // The text is parsed at once, so an unknown type is a fault at the declaration and not at the
    // first lookup.
    declare(methodOf(shape, latin1(shape.owner)));
}

QString notServedMessage(const QString &command)
{
    return QCoreApplication::translate("RemoteMethodCatalogue", "Method %1 is not served by the application server.")
        .arg(command);
}

void raiseNotServed(const QString &command)
{
    throw Exception(notServedMessage(command));
}

const std::vector<RemoteClass> &classes()
{
    return catalogue().classes;
}

const RemoteClass *findClass(QStringView proxyName)
{
    for (const RemoteClass &remoteClass : classes()) {
        if (remoteClass.proxyName.compare(proxyName, Qt::CaseInsensitive) == 0)
            return &remoteClass;
    }
    return nullptr;
}

const RemoteClass *findServerModule(QStringView serverModule)
{
    for (const RemoteClass &remoteClass : classes()) {
        if (remoteClass.serverModule.compare(serverModule, Qt::CaseInsensitive) == 0)
            return &remoteClass;
    }
    return nullptr;
}

const RemoteMethodInfo *findMethod(const RemoteClass &remoteClass, QStringView methodName)
{
    // The first match wins, so a class's own method hides one of the same name from a shared set,
    // and a set's method hides its parent's.
    for (const RemoteMethodInfo &method : remoteClass.methods) {
        if (method.name.compare(methodName, Qt::CaseInsensitive) == 0)
            return &method;
    }
    return nullptr;
}

const RemoteMethodInfo *findCommand(QStringView moduleMethod)
{
    // "TdmServerBank.GetNewCheckNo" has its dot at 13: the 13 characters before it name the server
    // module, the text from 14 on the method. No dot, or one in front, finds nothing.
    const qsizetype dot = moduleMethod.indexOf(u'.');
    if (dot <= 0)
        return nullptr;
    const RemoteClass *remoteClass = findServerModule(moduleMethod.left(dot));
    return remoteClass ? findMethod(*remoteClass, moduleMethod.mid(dot + 1)) : nullptr;
}

const std::vector<RemoteMethodInfo> &sharedSet(QStringView baseName)
{
    // An unknown name is answered with this empty list, which outlives the call because a
    // reference is returned.
    static const std::vector<RemoteMethodInfo> none;
    const auto &sets = catalogue().sharedSets;
    const auto set = sets.constFind(baseName.toString().toLower());
    return set == sets.cend() ? none : *set;
}

QStringList sharedSetNames()
{
    return catalogue().sharedSetNames;
}

QString typeName(RemoteType type)
{
    // Several names in the table share this type, so taking the first would name the wrong class
    // for the others.
    if (type == RemoteType::Object)
        return QStringLiteral("object");
    for (const TypeName &entry : typeNames) {
        if (entry.type == type)
            return QString::fromLatin1(entry.name);
    }
    return {};
}

} // namespace RemoteMethodCatalogue
