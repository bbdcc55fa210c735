/*
 * Copies the session user's name and rights into the plain login values that the filters read, and
 * gives the manager modules two helpers: a column list that answers table aliases, and a readable
 * class name for a buffer.
 */
#include "features/query/server/managerloginrules.h"

#include "features/query/model/managerquerybuffer.h"
#include "features/query/sql/tableprefix.h"
#include "features/query/sql/tcollist.h"

#include "data/tbasedatabasedatamodule.h"
#include "server/sessionrights.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

using namespace Qt::StringLiterals;

ActivityLogin ActivityLoginFromSession(TBaseDatabaseDataModule &session)
{
    ActivityLogin login;
    // Upper case here, whereas ManagerLoginFromSession keeps the name as the session gives it, so
    // comparing the two has to allow for case.
    login.loginName = session.Username().toUpper();
    login.viewOwnActivitiesOnly = session.KSUserPermissions().ViewOwnActivitiesOnly();
    login.administrator = SessionRights::IsAdministrator(session);
    return login;
}

ManagerLogin ManagerLoginFromSession(TBaseDatabaseDataModule &session)
{
    ManagerLogin login;
    login.permissions = session.KSUserPermissions();
    login.loginName = session.Username();
    login.administrator = SessionRights::IsAdministrator(session);
    return login;
}

namespace {

class CatalogueColumnList : public TColList
{
public:
    QString GetPrefixForTable(const QString &tableName) const override { return TablePrefixOf(tableName); }
};

} // namespace

std::unique_ptr<TColList> MakeCatalogueColumnList()
{
    return std::make_unique<CatalogueColumnList>();
}

QString ManagerBufferClassName(const TManagerQueryBuffer &buffer)
{
    const char *mangled = typeid(buffer).name();
    int status = 0;
    // __cxa_demangle returns a buffer from malloc, hence std::free as the deleter; if it fails,
    // the mangled name is returned instead.
    std::unique_ptr<char, void (*)(void *)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                      std::free);
    return QString::fromLatin1(status == 0 && demangled ? demangled.get() : mangled);
}
