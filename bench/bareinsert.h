/*
 * Runs one prepared INSERT repeatedly through the Firebird client interface. The constructor
 * replaces the statement's own parameter description with a uniform text layout and sizes one
 * message buffer for it. Each run overwrites that buffer and executes within the transaction it is
 * given, leaving commit to the caller.
 */
#pragma once

#include <firebird/Interface.h>

#include <cstring>
#include <string>
#include <vector>

/// One INSERT prepared once; its parameters bound as text, which the server converts to each column's type.
class BareInsert
{
public:
    BareInsert(Firebird::ThrowStatusWrapper &status, Firebird::IAttachment *attachment,
               Firebird::ITransaction *transaction, const char *sql)
        : m_status(status)
    {
        using namespace Firebird;
        m_statement = attachment->prepare(&status, transaction, 0, sql, 3, IStatement::PREPARE_PREFETCH_METADATA);
        IMessageMetadata *described = m_statement->getInputMetadata(&status);
        IMetadataBuilder *builder = described->getBuilder(&status);
        m_count = described->getCount(&status);
        for (unsigned i = 0; i < m_count; ++i) {
            // The added 1 marks the parameter as nullable, so the message carries a null indicator
            // that run() sets to 0.
            builder->setType(&status, i, SQL_VARYING + 1);
            builder->setLength(&status, i, 200);
            builder->setCharSet(&status, i, 0);
        }
        m_meta = builder->getMetadata(&status);
        builder->release();
        described->release();
        m_buffer.resize(m_meta->getMessageLength(&status));
    }
    ~BareInsert()
    {
        // Never throws: it may run while a failure unwinds.
        Firebird::IStatus *raw = Firebird::fb_get_master_interface()->getStatus();
        Firebird::CheckStatusWrapper quiet(raw);
        m_meta->release();
        m_statement->free(&quiet);
        raw->dispose();
    }
    BareInsert(const BareInsert &) = delete;
    BareInsert &operator=(const BareInsert &) = delete;

    // Expects one value per parameter, in statement order, each within the 200 bytes declared in
    // the constructor.
    void run(Firebird::ITransaction *transaction, const std::vector<std::string> &values)
    {
        for (unsigned i = 0; i < m_count; ++i) {
            auto *value = reinterpret_cast<paramvary *>(m_buffer.data() + m_meta->getOffset(&m_status, i));
            // The length travels in front of the bytes, with no terminator: "125" stores 3, then
            // three characters, and leftovers of a longer earlier value are ignored.
            value->vary_length = ISC_USHORT(values[i].size());
            std::memcpy(value->vary_string, values[i].data(), values[i].size());
            *reinterpret_cast<short *>(m_buffer.data() + m_meta->getNullOffset(&m_status, i)) = 0;
        }
        m_statement->execute(&m_status, transaction, m_meta, m_buffer.data(), nullptr, nullptr);
    }

private:
    // Held by reference, so the caller's status must outlive this object.
    Firebird::ThrowStatusWrapper &m_status;
    Firebird::IStatement *m_statement = nullptr;
    Firebird::IMessageMetadata *m_meta = nullptr;
    std::vector<unsigned char> m_buffer;
    unsigned m_count = 0;
};
