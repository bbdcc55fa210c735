/*
 * Prepares one SQL statement, sends bound values to the server and hands back its rows. The
 * constructor turns named parameters into positional markers and sets up one input and one output
 * message from the server's metadata. Bound values wait in a list with one entry per marker until
 * execute() converts them into the input message. Rows then arrive one at a time in the single
 * output message, through a cursor or as one row delivered by the execution itself, and next()
 * hides that difference. The transaction of the last execution is kept referenced because blobs
 * are read later than their row.
 */
#include "data/firebird/fbstatement.h"

#include "data/firebird/evelordatabaseexception.h"
#include "data/firebird/fbattachment.h"
#include "data/firebird/fbblob.h"
#include "data/firebird/fbmessage.h"
#include "data/firebird/fbnamedparameters.h"
#include "data/firebird/fbpreparedahead.h"
#include "data/firebird/fbstatus.h"
#include "data/firebird/fbtransaction.h"

#include <QCoreApplication>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("FbStatement", text);
}

// Only the two select types make execute() open a cursor; a type not listed here becomes Other and
// is run directly.
FbStatement::Type statementType(unsigned type)
{
    switch (type) {
    case isc_info_sql_stmt_select: return FbStatement::Type::Select;
    case isc_info_sql_stmt_select_for_upd: return FbStatement::Type::SelectForUpdate;
    case isc_info_sql_stmt_insert: return FbStatement::Type::Insert;
    case isc_info_sql_stmt_update: return FbStatement::Type::Update;
    case isc_info_sql_stmt_delete: return FbStatement::Type::Delete;
    case isc_info_sql_stmt_exec_procedure: return FbStatement::Type::ExecProcedure;
    case isc_info_sql_stmt_ddl: return FbStatement::Type::Ddl;
    case isc_info_sql_stmt_set_generator: return FbStatement::Type::SetGenerator;
    default: return FbStatement::Type::Other;
    }
}

/// The characters of `value` when it is a text, blanks at its end not counted (the engine drops those); else 0.
qsizetype textCharacters(const QVariant &value)
{
    if (value.typeId() != QMetaType::QString)
        return 0;
    QStringView text = *static_cast<const QString *>(value.constData());
    while (text.endsWith(u' '))
        text.chop(1);
    // QString counts UTF-16 units, so a character outside the basic plane counts twice until its
    // low surrogate is taken off. One letter, one such character and two blanks are 5 units, 3
    // after chopping and 2 characters.
    qsizetype characters = text.size();
    for (QChar c : text) {
        if (c.isLowSurrogate())
            --characters;
    }
    return characters;
}

/**
 * Raises `truncation` again naming the text parameter that holds more characters than its field, if one
 * does: a text that fits the bytes of its parameter (a character set of several bytes a character) may
 * still hold more characters than the field, which the engine refuses without naming it.
 */
void raiseTooLongParameter(const EVelorDatabaseException &truncation, const QList<FbColumn> &parameters,
                           const QList<QVariant> &values, const QStringList &names)
{
    // Returns normally when no text is over its limit, so the caller must then raise the original
    // error itself.
    for (qsizetype i = 0; i < values.size() && i < parameters.size(); ++i) {
        const FbColumn &parameter = parameters.at(i);
        if (parameter.type != FbType::Char && parameter.type != FbType::Varchar)
            continue;
        const qsizetype characters = textCharacters(values.at(i));
        if (characters <= parameter.charLength)
            continue;
        const QString &name = names.value(i);
        // Carries over the codes of the original error, so handlers that test them still work. An
        // unnamed marker is given by its position counted from 1, and the value itself stays out
        // of the message.
        throw EVelorDatabaseException(tr("The text given for %1 is too long: %2 characters, at most %3.")
                                          .arg(tr("parameter %1").arg(name.isEmpty() ? QString::number(i + 1) : name))
                                          .arg(characters)
                                          .arg(parameter.charLength),
                                      truncation.sqlCode(), truncation.gdsCodes());
    }
}

} // namespace

FbStatement::FbStatement(FbAttachment &attachment, FbTransaction &transaction, const QString &sql)
    : m_attachment(attachment)
    , m_status(std::make_unique<FbStatus>())
    , m_input(std::make_unique<FbMessage>())
    , m_output(std::make_unique<FbMessage>())
    , m_sql(sql)
{
    if (!attachment.isAttached() || !transaction.isActive())
        throw EVelorDatabaseException(tr("A statement needs an open connection and an active transaction."));
    const FbNamedParameters parsed = FbNamedParameters::parse(sql);
    m_markerNames = parsed.markerNames();
    m_parameterNames = parsed.names();
    // One invalid QVariant per marker, so a parameter that is never bound goes out as NULL.
    m_values.resize(m_markerNames.size());

    FbStatus &status = *m_status;
    const QByteArray text = parsed.sql().toUtf8();
    FbPreparedAhead::Recorded(sql);
    m_statement = FbPreparedAhead::Take(attachment, text);
    // Prepares now only if no statement prepared ahead was handed over for this text.
    if (!m_statement)
        m_statement = attachment.prepare(status, transaction, text);
    // The destructor does not run when a constructor throws, so each failure from here on has to
    // release the statement by hand.
    try {
        m_type = statementType(status([&](auto *s) { return m_statement->getType(s); }));
        m_input->reset(status, status([&](auto *s) { return m_statement->getInputMetadata(s); }));
        m_output->reset(status, status([&](auto *s) { return m_statement->getOutputMetadata(s); }));
    } catch (...) {
        m_statement->release();
        throw;
    }
    // Values are matched to server parameters purely by position, so both counts must agree. With
    // two markers in the text and three parameters on the server, a value could land in the wrong
    // place.
    if (m_input->count() != m_markerNames.size()) {
        m_statement->release();
        throw EVelorDatabaseException(tr("The parameters of the statement could not be told apart: "
                                         "%1 named in the text, %2 found by the server.")
                                          .arg(m_markerNames.size())
                                          .arg(m_input->count()));
    }
    // Looked up by alias first, then by field name; the first column of a name wins.
    const QList<FbColumn> &columns = m_output->columns();
    // Runs backwards because insert() overwrites: with ID in columns 0 and 2, column 2 is entered
    // first and then replaced by 0. Aliases go in afterwards and so override field names. For
    // "select A as B, B as C" the key B first means column 1 and ends as column 0.
    for (int i = int(columns.size()) - 1; i >= 0; --i) {
        if (!columns.at(i).name.isEmpty())
            m_columnIndex.insert(columns.at(i).name.toUpper(), i);
    }
    for (int i = int(columns.size()) - 1; i >= 0; --i)
        m_columnIndex.insert(columns.at(i).alias.toUpper(), i);
}

FbStatement::~FbStatement()
{
    // The cursor goes first, then the transaction reference it was opened under, then the
    // statement. These calls use the raw status wrapper instead of the raising call operator,
    // since an exception must not leave a destructor.
    releaseCursor();
    holdTransaction(nullptr);
    if (!m_statement)
        return;
    // free() releases the statement on success; after a failure (its
    // attachment already gone) only our reference is left to drop.
    m_statement->free(m_status->wrapper());
    if (m_status->wrapper()->getState() & Firebird::IStatus::STATE_ERRORS)
        m_statement->release();
}

bool FbStatement::hasParameter(const QString &name) const
{
    return m_markerNames.contains(name, Qt::CaseInsensitive);
}

void FbStatement::bindValue(const QString &name, const QVariant &value)
{
    bool found = false;
    // Does not stop at the first match, as a name used twice has two markers that both need the
    // value.
    for (int i = 0; i < m_markerNames.size(); ++i) {
        if (m_markerNames.at(i).compare(name, Qt::CaseInsensitive) == 0) {
            m_values[i] = value;
            found = true;
        }
    }
    if (!found)
        throw EVelorDatabaseException(tr("The statement has no parameter %1.").arg(name));
}

void FbStatement::bindValue(int index, const QVariant &value)
{
    if (index < 0 || index >= m_values.size())
        throw EVelorDatabaseException(tr("The statement has no parameter %1.").arg(index + 1));
    m_values[index] = value;
}

void FbStatement::clearBindings()
{
    for (QVariant &value : m_values)
        value = QVariant();
}

QVariant FbStatement::boundValue(const QString &name) const
{
    // The first match speaks for the whole name unless markers of that name were bound separately
    // by index.
    for (int i = 0; i < m_markerNames.size(); ++i) {
        if (m_markerNames.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return m_values.at(i);
    }
    return {};
}

// Converts the bound values into the input message. Needs m_transaction to be set already, because
// blob values are written to the server here, within that transaction, before the statement runs.
void FbStatement::fillInput()
{
    FbStatus &status = *m_status;
    Firebird::IAttachment *attachment = m_attachment.handle();
    Firebird::ITransaction *transaction = m_transaction;
    const FbMessage::BlobWriter writeBlob = [&](const QByteArray &data) {
        return FbBlob::write(status, attachment, transaction, data);
    };
    for (int i = 0; i < m_values.size(); ++i) {
        const QString &name = m_markerNames.at(i);
        // Passed as a callable, so the label is put together only when setValue() asks for it.
        const auto label = [&name, i] {
            return name.isEmpty() ? tr("parameter %1").arg(i + 1) : tr("parameter %1").arg(name);
        };
        m_input->setValue(i, m_values.at(i), label, writeBlob);
    }
}

QString FbStatement::plan(bool detailed)
{
    const char *text = (*m_status)([&](auto *s) { return m_statement->getPlan(s, detailed); });
    return text ? QString::fromUtf8(text).trimmed() : QString();
}

// Clears all state of the previous run before anything can fail, so an exception leaves no old row
// readable. Bound values are kept, which lets the same statement run again after changing only
// some of them.
void FbStatement::execute(FbTransaction &transaction)
{
    // A result left open may belong to a transaction that has ended since.
    releaseCursor();
    m_onRow = false;
    m_pendingRow = false;
    m_blobCache.clear();
    if (!transaction.isActive())
        throw EVelorDatabaseException(tr("The transaction is not active."));
    // Must come before fillInput(), which writes blobs through the held transaction.
    holdTransaction(transaction.handle());
    fillInput();

    FbStatus &status = *m_status;
    Firebird::IMessageMetadata *inputMetadata = m_input->metadata();
    unsigned char *input = m_input->buffer();
    try {
        // Three ways to run: a select opens a cursor and fetches nothing yet, a statement with
        // output columns fills the output buffer at once, and the rest has no output at all.
        if (m_type == Type::Select || m_type == Type::SelectForUpdate) {
            m_cursor = status([&](auto *s) {
                return m_statement->openCursor(s, m_transaction, inputMetadata, input, m_output->metadata(), 0);
            });
        } else if (m_output->count() > 0) {
            status([&](auto *s) {
                m_statement->execute(s, m_transaction, inputMetadata, input, m_output->metadata(),
                                     m_output->buffer());
            });
            // The row is already in the buffer; the flag makes the first next() report it without
            // a fetch.
            m_pendingRow = true;
        } else {
            status([&](auto *s) { m_statement->execute(s, m_transaction, inputMetadata, input, nullptr, nullptr); });
        }
    } catch (const EVelorDatabaseException &error) {
        // Returns only if no text parameter proved too long; then the server's own error goes on
        // unchanged.
        if (error.hasGdsCode(isc_string_truncation))
            raiseTooLongParameter(error, m_input->columns(), m_values, m_markerNames);
        throw;
    }
}

bool FbStatement::next()
{
    // The cache is keyed by column alone, so values of the previous row would otherwise show up in
    // the new one.
    m_blobCache.clear();
    if (m_pendingRow) {
        m_pendingRow = false;
        m_onRow = true;
        return true;
    }
    // After a single returned row there is no cursor, so the second next() ends here with false.
    m_onRow = false;
    if (!m_cursor)
        return false;
    const int result = (*m_status)([&](auto *s) { return m_cursor->fetchNext(s, m_output->buffer()); });
    if (result == Firebird::IStatus::RESULT_OK) {
        m_onRow = true;
        return true;
    }
    // Closing at the end of the rows makes isActive() false and further calls of next() return
    // false without asking the server.
    close();
    return false;
}

void FbStatement::close()
{
    m_onRow = false;
    m_blobCache.clear();
    if (!m_cursor)
        return;
    Firebird::IResultSet *cursor = m_cursor;
    // Cleared before the call that may raise, so that neither the destructor nor a later execute()
    // touches this cursor again.
    m_cursor = nullptr;
    // close() releases the cursor on success.
    try {
        (*m_status)([&](auto *s) { cursor->close(s); });
    } catch (...) {
        cursor->release();
        throw;
    }
}

// The quiet counterpart of close(): a failure is not raised but only decides who drops the
// reference. That suits the destructor and execute(), where the old result no longer matters.
void FbStatement::releaseCursor()
{
    if (!m_cursor)
        return;
    // The transaction may have ended and closed the cursor already.
    m_cursor->close(m_status->wrapper());
    if (m_status->wrapper()->getState() & Firebird::IStatus::STATE_ERRORS)
        m_cursor->release();
    m_cursor = nullptr;
}

void FbStatement::holdTransaction(Firebird::ITransaction *transaction)
{
    // The new reference is taken before the old one is dropped, so holding the same transaction
    // again cannot destroy it in between. Null just lets go of the held one.
    if (transaction)
        transaction->addRef();
    if (m_transaction)
        m_transaction->release();
    m_transaction = transaction;
}

bool FbStatement::isActive() const
{
    return m_cursor != nullptr;
}

qint64 FbStatement::rowsAffected()
{
    return qint64((*m_status)([&](auto *s) { return m_statement->getAffectedRecords(s); }));
}

int FbStatement::columnCount() const
{
    return m_output->count();
}

const QList<FbColumn> &FbStatement::columns() const
{
    return m_output->columns();
}

int FbStatement::columnIndex(const QString &name) const
{
    // Keys are stored in upper case, so the name is raised the same way before the lookup.
    return m_columnIndex.value(name.toUpper(), -1);
}

// Guards the readers of single values: without a current row the output buffer holds nothing valid
// or a row already left behind.
void FbStatement::checkRow(int column) const
{
    if (!m_onRow)
        throw EVelorDatabaseException(tr("The statement has no current row."));
    if (column < 0 || column >= m_output->count())
        throw EVelorDatabaseException(tr("The result has no column %1.").arg(column + 1));
}

QVariant FbStatement::value(int column)
{
    checkRow(column);
    if (m_output->columns().at(column).type == FbType::TextBlob
        || m_output->columns().at(column).type == FbType::BinaryBlob) {
        // Looks for the entry rather than its value, so a NULL blob counts as cached too.
        const auto cached = m_blobCache.constFind(column);
        if (cached != m_blobCache.constEnd())
            return *cached;
        FbStatus &status = *m_status;
        Firebird::IAttachment *attachment = m_attachment.handle();
        Firebird::ITransaction *transaction = m_transaction;
        const QVariant blob = m_output->value(column, [&](const ISC_QUAD &id) {
            return FbBlob::read(status, attachment, transaction, id);
        });
        // Reached only after a successful read; a failed one is tried again on the next call.
        m_blobCache.insert(column, blob);
        return blob;
    }
    // Blob columns have returned above, so an empty reader is enough here.
    static const FbMessage::BlobReader noBlobs;
    return m_output->value(column, noBlobs);
}

QVariant FbStatement::value(const QString &name)
{
    const int column = columnIndex(name);
    if (column < 0)
        throw EVelorDatabaseException(tr("The result has no column %1.").arg(name));
    return value(column);
}

bool FbStatement::isNull(int column) const
{
    checkRow(column);
    return m_output->isNull(column);
}

const FbMessage &FbStatement::row() const
{
    // Makes no row check: the content is meaningful only after next() has returned true, and the
    // next fetch overwrites it in place.
    return *m_output;
}
