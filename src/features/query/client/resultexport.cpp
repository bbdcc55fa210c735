#include "features/query/client/resultexport.h"

#include "data/dataset/bookmark.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "platform/exception.h"
#include "util/simpleongettextevents.h"
#include "util/stringfuncs.h"

#include <QCoreApplication>
#include <QHash>
#include <QIODevice>
#include <QScopeGuard>

#include <optional>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("ResultExportWriter", text);
}

bool isNumeric(FieldType type)
{
    switch (type) {
    case ftSmallint:
    case ftInteger:
    case ftLargeint:
    case ftFloat:
    case ftCurrency:
    case ftFMTBcd:
        return true;
    default:
        return false;
    }
}

QString activityTypeLetter(const QVariant &type)
{
    static const char *const letters[] = {"R", "N", "M"};
    bool ok = false;
    const int number = type.toInt(&ok);
    return ok && number >= 0 && number < 3 ? QLatin1String(letters[number]) : QString();
}

QString priorityText(const QVariant &priority)
{
    static const char *const texts[] = {"High", "Medium", "Low"};
    bool ok = false;
    const int number = priority.toInt(&ok);
    return ok && number >= 0 && number < 3 ? tr(texts[number]) : QString();
}

} // namespace

ResultExportWriter::ResultExportWriter(DataSet &rows, QList<Column> columns, QChar delimiter)
    : m_rows(rows), m_columns(std::move(columns)), m_delimiter(delimiter),
      m_serviceProviderOnly(rows.findField(QStringLiteral("SERVICEPROVIDERONLY"))),
      m_primaryAgentName(rows.findField(QStringLiteral("PRIMAGT1_NAMEUPPER"))),
      m_isTodo(rows.findField(QStringLiteral("ISTODO"))), m_actDateTime(rows.findField(QStringLiteral("ACTDATETIME")))
{
    for (const Column &column : std::as_const(m_columns)) {
        m_kinds << kindOf(*column.field);
        m_numeric << isNumeric(column.field->dataType());
    }
}

ResultExportWriter::ValueKind ResultExportWriter::kindOf(const Field &field)
{
    static const QHash<QString, ValueKind> kinds{
        {QStringLiteral("PROFILETYPE_LINKCODE"), ValueKind::ProfileType},
        {QStringLiteral("PRIMARYAGENT_LINKNO"), ValueKind::PrimaryAgent},
        {QStringLiteral("ACTTYPE_LINKNO"), ValueKind::ActivityType},
        {QStringLiteral("ACTDATETIME"), ValueKind::ActionDateTime},
        {QStringLiteral("ALARMMINOFFSET"), ValueKind::AlarmOffset},
        {QStringLiteral("PRIORITY"), ValueKind::Priority},
        {QStringLiteral("PRIVATE"), ValueKind::Private},
        {QStringLiteral("STATUS"), ValueKind::ResCardStatus},
        {QStringLiteral("BILLTOADDRESS"), ValueKind::Address},
        {QStringLiteral("SHIPTOADDRESS"), ValueKind::Address},
        {QStringLiteral("CREATEAGENT_LINKNO"), ValueKind::CreateAgent},
    };
    return kinds.value(field.fieldName(), ValueKind::Display);
}

QString ResultExportWriter::otherValue(int row, const Field *other) const
{
    return other ? m_rows.valueAt(row, *other).toString() : QString();
}

QString ResultExportWriter::FieldValue(int row, const Field &field) const
{
    return valueOf(row, field, kindOf(field));
}

QString ResultExportWriter::valueOf(int row, const Field &field, ValueKind kind) const
{
    if (kind == ValueKind::Display)
        return m_rows.displayTextAt(row, field);
    const QVariant value = m_rows.valueAt(row, field);
    switch (kind) {
    case ValueKind::ProfileType:
        return TSimpleOnGetTextEvents::ProfTypeGetText(
            value.toString(), m_serviceProviderOnly ? std::optional(otherValue(row, m_serviceProviderOnly)) : std::nullopt);
    case ValueKind::PrimaryAgent:
        return otherValue(row, m_primaryAgentName);
    case ValueKind::ActivityType:
        return activityTypeLetter(value);
    case ValueKind::ActionDateTime:
        return TSimpleOnGetTextEvents::ActionDateTimeGetText(
            value.toDateTime(), m_isTodo ? std::optional(otherValue(row, m_isTodo)) : std::nullopt);
    case ValueKind::AlarmOffset:
        return TSimpleOnGetTextEvents::AlarmMinOffsetGetText(
            m_rows.displayTextAt(row, field), value, m_actDateTime ? m_rows.valueAt(row, *m_actDateTime) : QVariant());
    case ValueKind::Priority:
        return priorityText(value);
    case ValueKind::Private: {
        const QString flag = value.toString();
        return flag == u"1" ? tr("Yes") : flag == u"0" ? tr("No") : QString();
    }
    case ValueKind::ResCardStatus:
        return TSimpleOnGetTextEvents::RescardStatusGetText(value);
    case ValueKind::Address:
        return value.toString().replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    case ValueKind::CreateAgent:
        if (!m_profileNameOf)
            return m_rows.displayTextAt(row, field);
        return value.isNull() ? QString() : m_profileNameOf(value.toLongLong());
    case ValueKind::Display:
        break;
    }
    return m_rows.displayTextAt(row, field);
}

void ResultExportWriter::appendExportText(QString &line, int row, qsizetype column) const
{
    const Field &field = *m_columns[column].field;
    const bool spreadsheetSafe = !m_numeric[column];
    // A stored text shown as it is goes to the line in place, without a copy of its own.
    QStringView stored;
    if (m_kinds[column] == ValueKind::Display && !field.onGetText() && m_rows.textAt(row, field, stored)) {
        StringFuncs::AppendDelimitedField(line, stored, m_delimiter, spreadsheetSafe);
        return;
    }
    StringFuncs::AppendDelimitedField(line, valueOf(row, field, m_kinds[column]), m_delimiter, spreadsheetSafe);
}

void ResultExportWriter::fetchEveryRow()
{
    // A result still being read is read to its end first; the current row stays.
    if (!m_rows.isActive() || !m_rows.pendingRowSource())
        return;
    const Bookmark current = m_rows.bookmark();
    m_rows.disableControls();
    const auto enable = qScopeGuard([this] { m_rows.enableControls(); });
    m_rows.last();
    m_rows.gotoBookmark(current);
}

int ResultExportWriter::Write(QIODevice &out, bool includeNames, const std::optional<QList<int>> &rowNumbers)
{
    // Lines gather in one text, written out as UTF-8 once it holds 32,768 characters.
    constexpr qsizetype FlushLength = 32 * 1024;
    QString text;
    text.reserve(FlushLength + 1024);
    const auto flush = [&] {
        const QByteArray bytes = text.toUtf8();
        // A full disk must not pass for a finished export.
        if (out.write(bytes) != bytes.size())
            throw Exception(tr("Unable to write the export file: ") + out.errorString());
        text.resize(0);
    };
    const auto endLine = [&] {
        text += QStringLiteral("\r\n");
        if (text.size() >= FlushLength)
            flush();
    };
    if (includeNames) {
        for (qsizetype i = 0; i < m_columns.size(); ++i) {
            if (i > 0)
                text += m_delimiter;
            StringFuncs::AppendDelimitedField(text, m_columns[i].title, m_delimiter, true);
        }
        endLine();
    }
    if (!rowNumbers)
        fetchEveryRow();
    const int count = rowNumbers ? int(rowNumbers->size()) : m_rows.recordCount();
    for (int i = 0; i < count; ++i) {
        const int row = rowNumbers ? rowNumbers->at(i) : i;
        for (qsizetype c = 0; c < m_columns.size(); ++c) {
            if (c > 0)
                text += m_delimiter;
            appendExportText(text, row, c);
        }
        endLine();
    }
    flush();
    return count;
}
