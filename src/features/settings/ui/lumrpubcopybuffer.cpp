/*
 * Turns a publication row into one tab-separated string and reads single values back by column.
 * Writer and reader share one column table, so a value's place in the string is its column's index
 * there.
 */
#include "features/settings/ui/lumrpubcopybuffer.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/settings/model/settingscolumns.h"

namespace PubCols = SettingsTables::LumrPubCols;

namespace {

// The order is the buffer's format: BRANCH_LINKNO is value 0, AGENCYNAME value 4 and CHANGESERVREQ
// value 18.
const ColumnName CopiedColumns[] = {
    PubCols::BRANCH_LINKNO, PubCols::PSEUDOAGENT_LINKNO, PubCols::LUMRPUBNAME_LINKNO, PubCols::COVERAGETAG,
    PubCols::AGENCYNAME,    PubCols::ADDRESSLINE1,       PubCols::ADDRESSLINE2,       PubCols::CITYSTATEZIP,
    PubCols::SIGNATURE,     PubCols::CONSULTANTNAME,     PubCols::AGENTTYPE,          PubCols::DBANAME,
    PubCols::PHONE1,        PubCols::FAX,                PubCols::WEBADDR,            PubCols::EMAIL,
    PubCols::STATEID,       PubCols::BUSINESSTYPE,       PubCols::CHANGESERVREQ,
};

} // namespace

QString LumrPubCopyBuffer::Of(const DataSet &row)
{
    QStringList values;
    // A tab left inside a text would shift each value after it by one place.
    for (const ColumnName column : CopiedColumns)
        values << row.fieldByName(column).asString().replace(u'\t', u' ');
    return values.join(u'\t');
}

int LumrPubCopyBuffer::position(ColumnName column)
{
    for (int i = 0; i < int(std::size(CopiedColumns)); ++i) {
        // Columns match by the identity of their declaration, not by name text.
        if (&CopiedColumns[i].declaration() == &column.declaration())
            return i;
    }
    return -1;
}

bool LumrPubCopyBuffer::Carries(ColumnName column)
{
    return position(column) >= 0;
}

LumrPubCopyBuffer::LumrPubCopyBuffer(const QString &buffer)
    : m_values(buffer.split(u'\t'))
{
}

QString LumrPubCopyBuffer::text(ColumnName column) const
{
    const int at = position(column);
    return at >= 0 && at < m_values.size() ? m_values.at(at) : QString();
}

qint64 LumrPubCopyBuffer::number(ColumnName column) const
{
    bool ok = false;
    const qint64 value = text(column).toLongLong(&ok);
    // Empty or non-numeric text fails the conversion and gives -1, as does a column that is not
    // carried.
    return ok ? value : -1;
}
