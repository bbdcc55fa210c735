/*
 * Enforces the rules for writing a category table, whose reads and writes are otherwise left to
 * LookupProviderServer. Each top-level delta row passes through the before-update hook, which
 * refuses it, lets it through to the base hook, or numbers it first. The constructor creates the
 * highest-number query, AfterCreateHook gives it its SQL, and assignNextCategoryNo runs it for
 * each insert attempt, so creation must be complete before the first insert.
 */
#include "features/reference/server/morefieldcatserver.h"

#include "data/dataset/field.h"
#include "data/firebird/evelordatabaseexception.h"
#include "platform/exception.h"

#include <QCoreApplication>

namespace {

// A new category whose number another administrator's apply took meanwhile is numbered again this often.
constexpr int NumberingAttempts = 3;

const QString FormatTypeColumn = QStringLiteral("FORMATTYPE");
const QString MaxLengthColumn = QStringLiteral("MAXLENGTH");

// An assigned field holding the same value, such as 30 over a stored 30, does not count as a
// change, so resending a row's values is not refused.
bool categoryValueChanged(const Field &field)
{
    return field.isAssigned() && field.newValue() != field.oldValue();
}

// Non-numbers read as 0, as the unlimited length.
int storedCategoryLength(const QVariant &value)
{
    // A null value turns into an empty string and so gives 0, as does a number too large for int;
    // " 40 " gives 40.
    bool ok = false;
    const int length = value.toString().trimmed().toInt(&ok);
    return ok ? length : 0;
}

} // namespace

// Only the pointer to the refusal text is kept, so the text must outlive the module, as a string
// literal does. The table must declare a key column, because the first one sets the sort order.
MoreFieldCatServer::MoreFieldCatServer(const TableDecl &table, const char *deletionRefused)
    : LookupProviderServer({.table = &table, .orderBy = table.keyColumns().front()->columnName()})
    , m_deletionRefused(deletionRefused)
    , m_highestNo(CreateWriteQuery(QStringLiteral("HighestNoQuery")))
{
}

void MoreFieldCatServer::AfterCreateHook()
{
    LookupProviderServer::AfterCreateHook();
    // Identifiers from the table's declaration only.
    m_highestNo.setSql(QStringLiteral("select max(%1) from %2").arg(GetPrimaryKeyFields(), GetTableName()));
}

void MoreFieldCatServer::BeforeUpdateRecordHook(DataSet &sourceDS, DataSet &deltaDS, bool &applied,
                                                UpdateKind updateKind)
{
    // Rows of a nested dataset skip these rules and go straight to the base call at the end.
    if (!deltaDS.dataSetField()) {
        switch (updateKind) {
        case UpdateKind::Delete:
            throw Exception(QCoreApplication::translate("MoreFieldCatServer", m_deletionRefused));
        case UpdateKind::Modify: {
            if (categoryValueChanged(deltaDS.fieldByName(FormatTypeColumn)))
                throw Exception(QCoreApplication::translate("MoreFieldCatServer", "FORMATTYPE cannot be modified."));
            const Field &maxLength = deltaDS.fieldByName(MaxLengthColumn);
            if (categoryValueChanged(maxLength)) {
                const int from = storedCategoryLength(maxLength.oldValue());
                const int to = storedCategoryLength(maxLength.newValue());
                // From 40 to 20 is refused because 40 > 20, and from 0 to 50 because the stored
                // length was unlimited. From 20 to 40 passes, and so does 40 to 0, since a target
                // of 0 skips the check.
                if (to != 0 && (from > to || from == 0)) {
                    throw Exception(QCoreApplication::translate("MoreFieldCatServer",
                                                                "MAXLENGTH cannot be modified to a smaller value."));
                }
            }
            break;
        }
        case UpdateKind::Insert:
            // The loop has no end condition: it leaves by the return after a successful insert or
            // by an exception. A key clash on attempts 1 and 2 fetches a new number, and on
            // attempt 3 it is rethrown; other exceptions leave at once.
            for (int attempt = 1;; ++attempt) {
                assignNextCategoryNo(deltaDS);
                try {
                    LookupProviderServer::BeforeUpdateRecordHook(sourceDS, deltaDS, applied, updateKind);
                    // The base hook has already run for this row, so falling through to the call
                    // below would run it twice.
                    return;
                } catch (const DatabaseUniqueKeyError &) {
                    // The other apply has committed the number since it was read: the next read sees it.
                    if (attempt == NumberingAttempts)
                        throw;
                }
            }
        }
    }
    LookupProviderServer::BeforeUpdateRecordHook(sourceDS, deltaDS, applied, updateKind);
}

// Each retry calls this again and overwrites the number that the failed attempt left in the delta.
void MoreFieldCatServer::assignNextCategoryNo(DataSet &delta)
{
    LogQueryStart(m_highestNo);
    m_highestNo.open(GetDatabaseDM());
    const Field &highest = m_highestNo.result().field(0);
    // max() over an empty table returns one row holding null, which makes the first number 1; a
    // highest number of 7 gives 8. The value is computed before the close because the field
    // belongs to the open result.
    const qint64 next = (highest.isNull() ? 0 : highest.asLargeInt()) + 1;
    m_highestNo.close();
    // Written into the delta, as generator keys are, so the saved number travels back.
    delta.edit();
    delta.fieldByName(GetPrimaryKeyFields()).setAsLargeInt(next);
    delta.post();
}
