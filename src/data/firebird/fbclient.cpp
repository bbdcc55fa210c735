#include "data/firebird/fbclient.h"

#include "data/firebird/evelordatabaseexception.h"
#include "data/firebirdrootfolder.h"
#include "data/icuforwardfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <firebird/Interface.h>

#include <cerrno>
#include <cstring>
#include <mutex>

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char LockVariable[] = "FIREBIRD_LOCK";
const char RootVariable[] = "FIREBIRD";

// The embedded engine reads its configuration below the root FIREBIRD names. The program's own root (made
// with the build, src/udr) is the package's, but for a UDR engine that loads modules from the program's
// folder first: the card functions then reach every database this program makes, for any user, without
// a file in the system's plugin folder. A root named by the environment stays.
void chooseFirebirdRoot()
{
    if (!qEnvironmentVariableIsEmpty(RootVariable))
        return;
    if (QFileInfo(QStringLiteral(KV_FIREBIRD_ROOT "/plugins.conf")).isReadable())
        qputenv(RootVariable, QByteArrayLiteral(KV_FIREBIRD_ROOT));
}

QString ownLockFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir())
        return runtime + QStringLiteral("/kestrovane-firebird");
    return QDir::tempPath() + QStringLiteral("/kestrovane-firebird-") + QString::number(getuid());
}

// The folder is created private; one that exists already must be a real
// folder of ours, or another user could place or read our lock files.
void prepareLockFolder(const QString &folder)
{
    const QByteArray path = QFile::encodeName(folder);
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST) {
        throw EVelorDatabaseConnectException(
            QCoreApplication::translate("FbClient", "Cannot create the database lock folder %1: %2")
                .arg(folder, QString::fromLocal8Bit(strerror(errno))));
    }
    struct stat info {};
    if (::lstat(path.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != getuid()) {
        throw EVelorDatabaseConnectException(
            QCoreApplication::translate("FbClient",
                                        "The database lock folder %1 is not a folder of the current user.")
                .arg(folder));
    }
}

// The embedded engine searches for ICU by trying some 230 library names before it reaches the system's;
// each miss costs the loader about a millisecond here. The forwarders carry the names it tries first and
// hand every call to the system's ICU (src/icuforward). Loaded before the engine starts and kept for the
// life of the process; without them the engine searches as before.
void loadIcuForwarders()
{
    for (const char *name : {"libicuuc.so.5", "libicui18n.so.5"}) {
        const QByteArray path = QByteArrayLiteral(KV_ICU_FORWARD_FOLDER "/") + name;
        if (::access(path.constData(), R_OK) == 0)
            ::dlopen(path.constData(), RTLD_NOW | RTLD_LOCAL);
    }
}

struct Client
{
    Firebird::IMaster *master = nullptr;
    Firebird::IUtil *util = nullptr;
    Firebird::IProvider *provider = nullptr;
    QString lockFolder;
};

Client &client()
{
    static Client instance;
    static std::once_flag once;
    // A throwing set-up leaves the flag unset, so the next call tries again.
    std::call_once(once, [] {
        QString folder = qEnvironmentVariable(LockVariable);
        if (folder.isEmpty()) {
            folder = ownLockFolder();
            prepareLockFolder(folder);
            qputenv(LockVariable, QFile::encodeName(folder));
        }
        instance.lockFolder = folder;
        chooseFirebirdRoot();
        loadIcuForwarders();
        instance.master = Firebird::fb_get_master_interface();
        instance.util = instance.master->getUtilInterface();
        // Kept for the life of the process: the engine outlives every attachment.
        instance.provider = instance.master->getDispatcher();
    });
    return instance;
}

} // namespace

namespace FbClient {

Firebird::IMaster *master()
{
    return client().master;
}

Firebird::IUtil *util()
{
    return client().util;
}

Firebird::IProvider *provider()
{
    return client().provider;
}

unsigned clientVersion()
{
    return util()->getClientVersion();
}

QString clientVersionText()
{
    client();
    char text[256] = {};
    isc_get_client_version(text);
    return QString::fromLatin1(text);
}

QString lockFolder()
{
    return client().lockFolder;
}

QString cardFunctionsFolder()
{
    return QStringLiteral(KV_CARD_UDR_FOLDER);
}

} // namespace FbClient
