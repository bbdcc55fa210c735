#pragma once

#include "data/firebird/fbcolumn.h"

#include <QByteArray>
#include <QList>
#include <QVariant>

#include <firebird/Interface.h>

#include <functional>
#include <vector>

class FbStatus;

/**
 * The buffer of one input or output message laid out by its metadata, with
 * conversions between the wire forms and Qt values: NULL is an invalid
 * QVariant both ways. Values are read and written in the server's declared
 * type, so no conversion depends on the locale.
 */
class FbMessage
{
public:
    using BlobReader = std::function<QByteArray(const ISC_QUAD &id)>;
    using BlobWriter = std::function<ISC_QUAD(const QByteArray &data)>;

    FbMessage() = default;
    ~FbMessage();
    FbMessage(const FbMessage &) = delete;
    FbMessage &operator=(const FbMessage &) = delete;

    /// Takes over a reference to `metadata` (may be nullptr: no fields).
    void reset(FbStatus &status, Firebird::IMessageMetadata *metadata);

    int count() const { return int(m_fields.size()); }
    const QList<FbColumn> &columns() const { return m_columns; }
    Firebird::IMessageMetadata *metadata() const { return m_metadata; }
    unsigned char *buffer() { return m_buffer.data(); }

    bool isNull(int index) const;
    /// Blob fields call `readBlob` for their content.
    QVariant value(int index, const BlobReader &readBlob) const;
    /*
     * Typed reads of a non-NULL output field, for readers that store values
     * without going through QVariant; each is only for the FbType named.
     */
    /// Smallint, Integer, Bigint: the stored whole number, unscaled.
    qint64 wholeNumber(int index) const;
    /// Float, Double.
    double realNumber(int index) const;
    /// Date, Timestamp: the Julian day of the date.
    qint64 julianDay(int index) const;
    /// Time, Timestamp: milliseconds since midnight.
    int msecsOfDay(int index) const;
    /// Char, Varchar other than CHARACTER SET OCTETS: the text, as value() gives it.
    QString text(int index) const;
    /// As text(), written into `into`, whose buffer is reused when it is its own and large enough.
    void readText(int index, QString &into) const;

    /// Answers the name of a field for an error message: made only when one is raised.
    using Label = std::function<QString()>;
    /// `label` names the field in error messages; blob fields call `writeBlob`.
    void setValue(int index, const QVariant &value, const Label &label, const BlobWriter &writeBlob);

private:
    struct Field
    {
        unsigned sqlType = 0;
        int scale = 0;
        unsigned length = 0;
        unsigned offset = 0;
        unsigned nullOffset = 0;
        unsigned charSet = 0;
        int subType = 0;
        int charLength = 0;
    };

    void setData(const Field &field, const QVariant &value, const Label &label, const BlobWriter &writeBlob);
    void setText(const Field &field, const QByteArray &bytes, const Label &label);
    /// Writes `text` as setText() would its UTF-8 when it is plain ASCII that fits; false, leaving the
    /// field to setText(), otherwise.
    bool setAsciiText(const Field &field, const QString &text);

    Firebird::IMessageMetadata *m_metadata = nullptr;
    std::vector<Field> m_fields;
    QList<FbColumn> m_columns;
    std::vector<unsigned char> m_buffer;
};
