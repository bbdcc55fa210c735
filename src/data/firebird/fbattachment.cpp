/*
 * Opens, queries and ends one Firebird attachment. attach() and create() both go through open(),
 * which stores the handle, serial and path only once the database has accepted the connection;
 * detach(), drop() and the destructor go through end(). The information getters share info(),
 * which asks for one item and unpacks the answer. The handle is changed under m_handleMutex, which
 * cancelOperation() holds for its whole call; the other methods use it without the lock and belong
 * to the attachment's own thread.
 */
#include "data/firebird/fbattachment.h"

#include "data/firebird/evelordatabaseexception.h"
#include "data/firebird/fbclient.h"
#include "data/firebird/fbpreparedahead.h"
#include "data/firebird/fbstatus.h"
#include "data/firebird/fbtransaction.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <atomic>

namespace {

const int SqlDialect = 3;

// Raised before use, so the first serial is 1 and 0 means never attached. Relaxed order is enough,
// as only uniqueness counts.
std::atomic<quint64> lastSerial{0};

QString tr(const char *text)
{
    return QCoreApplication::translate("FbAttachment", text);
}

// The per-attachment configuration: a local path always goes to the embedded
// engine, never through a local server that would ask for a password. The
// embedded engine would otherwise open the machine's security database (to read
// its mappings, and for every login change): a file an ordinary user may not
// write, which the engine keeps open for the life of the process.
QByteArray configText(const FbDatabasePath &path)
{
    if (path.isRemote())
        return "Providers=Remote";
    return "Providers=Engine12\nSecurityDatabase=" + path.file().toUtf8();
}

// Turns 1 to 8 bytes, lowest first, into a number: 00 20 00 00 gives 8192. The library returns 0
// for other lengths, so empty data reads as 0.
qint64 littleEndian(const unsigned char *data, int length)
{
    return isc_portable_integer(data, short(length));
}

} // namespace

FbAttachment::FbAttachment()
    : m_status(std::make_unique<FbStatus>())
{
}

FbAttachment::~FbAttachment()
{
    try {
        end(false);
    } catch (const EVelorDatabaseException &) {
        // Still open transactions keep the engine from detaching; the handle
        // was released all the same, and nobody is left to tell.
    }
}

void FbAttachment::attach(const QString &path, const FbConnectOptions &options)
{
    open(path, options, false, 0);
}

void FbAttachment::create(const QString &path, const FbConnectOptions &options, int pageSize)
{
    open(path, options, true, pageSize);
}

void FbAttachment::open(const QString &pathText, const FbConnectOptions &options, bool create, int pageSize)
{
    if (m_attachment)
        throw EVelorDatabaseConnectException(tr("The database connection is already open."));
    FbDatabasePath path = FbDatabasePath::parse(pathText);
    if (!path.isValid())
        throw EVelorDatabaseConnectException(tr("No database path was given."));
    // A relative path is resolved against the current directory first, so that the connection
    // string, the SecurityDatabase setting and path() all name the same file.
    if (!path.isRemote())
        path = FbDatabasePath({}, {}, QFileInfo(path.file()).absoluteFilePath());

    FbStatus status(FbErrorContext::Connect);
    Firebird::IXpbBuilder *dpb = status([&](auto *s) {
        return FbClient::util()->getXpbBuilder(s, Firebird::IXpbBuilder::DPB, nullptr, 0);
    });
    Firebird::IAttachment *attachment = nullptr;
    try {
        const auto addText = [&](unsigned char tag, const QByteArray &value) {
            status([&](auto *s) { dpb->insertString(s, tag, value.constData()); });
        };
        const auto addNumber = [&](unsigned char tag, int value) {
            status([&](auto *s) { dpb->insertInt(s, tag, value); });
        };
        addText(isc_dpb_config, configText(path));
        if (!options.user.isEmpty())
            addText(isc_dpb_user_name, options.user.toUtf8());
        if (!options.password.isEmpty())
            addText(isc_dpb_password, options.password.toUtf8());
        if (!options.role.isEmpty())
            addText(isc_dpb_sql_role_name, options.role.toUtf8());
        addText(isc_dpb_lc_ctype, options.charset.toUtf8());
        if (options.forcedWrites)
            addNumber(isc_dpb_force_write, *options.forcedWrites ? 1 : 0);
        // A new database has its dialect and character set written into it; an attach only states
        // the dialect this client speaks.
        if (create) {
            addNumber(isc_dpb_page_size, pageSize);
            addNumber(isc_dpb_set_db_sql_dialect, SqlDialect);
            addText(isc_dpb_set_db_charset, "UTF8");
        } else {
            addNumber(isc_dpb_sql_dialect, SqlDialect);
        }
        const QByteArray target = path.connectionString().toUtf8();
        const unsigned length = status([&](auto *s) { return dpb->getBufferLength(s); });
        const unsigned char *buffer = status([&](auto *s) { return dpb->getBuffer(s); });
        Firebird::IProvider *provider = FbClient::provider();
        attachment = status([&](auto *s) {
            return create ? provider->createDatabase(s, target.constData(), length, buffer)
                          : provider->attachDatabase(s, target.constData(), length, buffer);
        });
    } catch (...) {
        // The parameter block is freed by hand on both ways out, since a raw pointer has no
        // destructor to do it. The buffer given to the provider lives inside the block, so it must
        // not go before that call has returned.
        dpb->dispose();
        throw;
    }
    dpb->dispose();

    // The lock covers only the hand-over: a cancel that arrives while the database is still being
    // opened finds no handle and returns false.
    std::lock_guard lock(m_handleMutex);
    m_attachment = attachment;
    m_serial = lastSerial.fetch_add(1, std::memory_order_relaxed) + 1;
    m_path = path;
}

bool FbAttachment::ping()
{
    if (!m_attachment)
        return false;
    // The state is read directly, so that a failed ping becomes false instead of an exception.
    FbStatus status;
    m_attachment->ping(status.wrapper());
    return !(status.wrapper()->getState() & Firebird::IStatus::STATE_ERRORS);
}

void FbAttachment::detach()
{
    end(false);
}

void FbAttachment::drop()
{
    if (!m_attachment)
        throw EVelorDatabaseException(tr("The database connection is not open."));
    end(true);
}

void FbAttachment::end(bool drop)
{
    // Comes before the handle goes, and before the lock, since one thread cannot take this mutex
    // twice.
    FbPreparedAhead::DropFor(*this);
    std::lock_guard lock(m_handleMutex);
    if (!m_attachment)
        return;
    Firebird::CheckStatusWrapper *status = m_status->wrapper();
    if (drop)
        m_attachment->dropDatabase(status);
    else
        m_attachment->detach(status);
    // On success the call has released the handle. A failed drop leaves the
    // database attached; a failed detach gives the handle up all the same,
    // since the caller is done with it.
    if (status->getState() & Firebird::IStatus::STATE_ERRORS) {
        // check() throws, so a failed drop stops here with m_attachment still set, and detach()
        // can still be called. A failed detach goes on, clears the handle and only then throws, so
        // a second call finds nothing to do.
        if (drop)
            m_status->check();
        m_attachment->release();
        m_attachment = nullptr;
        m_status->check();
    }
    m_attachment = nullptr;
}

bool FbAttachment::cancelOperation()
{
    std::lock_guard lock(m_handleMutex);
    if (!m_attachment)
        return false;
    // A status of its own, as the thread being cancelled may be using m_status at this moment.
    FbStatus status;
    m_attachment->cancelOperation(status.wrapper(), fb_cancel_raise);
    // The error vector starts with a tag and its code. isc_nothing_to_cancel means that no
    // operation was running, which is answered with false; other errors are raised by check().
    const intptr_t *errors = status.wrapper()->getErrors();
    if ((status.wrapper()->getState() & Firebird::IStatus::STATE_ERRORS) && errors[0] == isc_arg_gds
        && errors[1] == isc_nothing_to_cancel)
        return false;
    status.check();
    return true;
}

QByteArray FbAttachment::info(unsigned char item)
{
    if (!m_attachment)
        throw EVelorDatabaseException(tr("The database connection is not open."));
    const unsigned char items[] = {item, isc_info_end};
    unsigned char buffer[1024] = {};
    (*m_status)([&](auto *s) { m_attachment->getInfo(s, sizeof items, items, sizeof buffer, buffer); });
    // The answer: the item, a two-byte length, the data.
    if (buffer[0] != item)
        throw EVelorDatabaseException(tr("The database did not answer the information request."));
    const int length = int(littleEndian(buffer + 1, 2));
    return QByteArray(reinterpret_cast<const char *>(buffer + 3), std::min(length, int(sizeof buffer) - 3));
}

qint64 FbAttachment::infoNumber(unsigned char item)
{
    const QByteArray data = info(item);
    return littleEndian(reinterpret_cast<const unsigned char *>(data.constData()), int(data.size()));
}

QString FbAttachment::serverVersion()
{
    // A count, then each version line as a length and its text.
    const QByteArray data = info(isc_info_firebird_version);
    if (data.size() < 2)
        return {};
    // Byte 0 is the count, byte 1 the first line's length, and the text starts at byte 2. A stated
    // length of 40 in 32 bytes of data is cut to 30.
    const int length = std::min(int(quint8(data.at(1))), int(data.size()) - 2);
    return QString::fromLatin1(data.mid(2, length));
}

int FbAttachment::odsMajorVersion()
{
    return int(infoNumber(isc_info_ods_version));
}

int FbAttachment::odsMinorVersion()
{
    return int(infoNumber(isc_info_ods_minor_version));
}

bool FbAttachment::forcedWrites()
{
    return infoNumber(isc_info_forced_writes) != 0;
}

int FbAttachment::sweepInterval()
{
    return int(infoNumber(isc_info_sweep_interval));
}

int FbAttachment::pageSize()
{
    return int(infoNumber(isc_info_page_size));
}

// Call it only while attached, as the handle is used without a test. The text's length is passed
// in bytes, not characters.
Firebird::IStatement *FbAttachment::prepare(FbStatus &status, FbTransaction &transaction, const QByteArray &text)
{
    return status([&](auto *s) {
        return m_attachment->prepare(s, transaction.handle(), unsigned(text.size()), text.constData(),
                                     unsigned(SqlDialect), Firebird::IStatement::PREPARE_PREFETCH_METADATA);
    });
}
