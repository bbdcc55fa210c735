#include "server/loadedrowguard.h"

#include "server/loadedrowcheck.h"
#include "server/parameterbinder.h"
#include "server/serverquery.h"
#include "server/tdmbasedatasnap.h"
#include "server/textappend.h"

#include "data/dataset/dataset.h"
#include "data/dataset/fielddefs.h"
#include "data/dataset/fieldnameindex.h"
#include "data/dataset/fieldvalue.h"
#include "data/firebird/evelordatabaseexception.h"
#include "data/sessionconnection.h"
#include "data/tabledeclaration.h"
#include "data/tbasedatabasedatamodule.h"
#include "data/textroutines.h"
#include "data/velorfielddefs.h"

namespace {

const QString ChangedByAnother = QStringLiteral("Record not found or changed by another user");

} // namespace

LoadedRowGuard::LoadedRowGuard(TdmBaseDataSnap &module)
    : m_module(module)
{
}

void LoadedRowGuard::Require(const DataSet &delta, const ServerQuery &update, const QString &tableName,
                             const QString &keyFields, bool byAgency)
{
    CheckTexts &texts = checkTexts(delta, comparedColumns(update), tableName, keyFields, byAgency);
    if (!requireTaken(delta, texts))
        return;
    keepTaken(delta, texts);
}

void LoadedRowGuard::keepTaken(const DataSet &delta, const CheckTexts &texts)
{
    forgetTakenOfEndedTransaction();
    m_taken.insert(takenKey(delta, texts.takenPrefix, texts.takenKeyNames));
}

std::optional<qint64> LoadedRowGuard::UpdateAsLoaded(const DataSet &delta, ServerQuery &update,
                                                     const QString &tableName, const QString &keyFields,
                                                     bool byAgency, const QString &maskedNames)
{
    const QStringList &written = comparedColumns(update);
    CheckTexts &texts = checkTexts(delta, written, tableName, keyFields, byAgency);
    ServerQuery *checked = checkedUpdate(update, texts, tableName, keyFields, written, delta);
    if (!checked)
        return std::nullopt;
    // The values the row was loaded with, then the update's own values over them and its way of checking links.
    checked->params().clearValues();
    LoadedRowCheck::bind(checked->params(), delta);
    for (int i = 0; i < update.params().count(); ++i) {
        const Param &value = update.params().at(i);
        if (Param *target = checked->findParam(value.name())) {
            target->setDataType(value.dataType());
            target->setValue(value.value());
        }
    }
    checked->setWritesAs(update);
    m_module.Binder().bindAgency(checked->params());
    m_module.LogQueryStart(*checked);
    m_module.LogQueryParams(*checked, maskedNames);
    qint64 rows = 0;
    try {
        checked->execute(m_module.GetDatabaseDM());
        rows = checked->rowsAffected();
    } catch (const DatabaseLockConflictError &) {
        // Another transaction holds the row or wrote it after this one began: a save from the same load.
        throw DatabaseLockConflictError(ChangedByAnother);
    }
    if (rows == 1) {
        keepTaken(delta, texts);
        return rows;
    }
    // No row changed: one that is there was changed since it was loaded; one that is not is the caller's to report.
    if (rows == 0) {
        ServerQuery &exists = m_module.Statements().ForText(QStringLiteral("LoadedRowCheck"), texts.exists,
                                                            ServerQuery::TransactionKind::ReadWrite);
        exists.params().clearValues();
        LoadedRowCheck::bind(exists.params(), delta);
        if (m_module.Statements().FindsRow(exists))
            throw DatabaseLockConflictError(ChangedByAnother);
    }
    return rows;
}

ServerQuery *LoadedRowGuard::checkedUpdate(const ServerQuery &update, const CheckTexts &texts,
                                           const QString &tableName, const QString &keyFields,
                                           const QStringList &written, const DataSet &delta)
{
    // The texts are those of one update text (`written` is its entry) and one row shape.
    const auto found = m_checkedUpdates.find(&texts);
    if (found != m_checkedUpdates.end())
        return found->second;
    ServerQuery *checked = nullptr;
    if (!texts.check.isEmpty()) {
        const QString sql = LoadedRowCheck::checkedUpdate(update.sql(), tableName, keyFields, written, delta);
        if (!sql.isEmpty())
            checked = &m_module.Statements().ForText(QStringLiteral("LoadedRowUpdate"), sql,
                                                     ServerQuery::TransactionKind::ReadWrite);
    }
    m_checkedUpdates.emplace(&texts, checked);
    return checked;
}

bool LoadedRowGuard::Took(const DataSet &delta, const QString &tableName, const QStringList &keyFields, bool byAgency)
{
    forgetTakenOfEndedTransaction();
    if (m_taken.isEmpty())
        return false;
    // The check bound the keys as loaded: a key the client changed names another row.
    for (const QString &name : keyFields) {
        const Field *key = delta.findField(name.trimmed());
        if (!key || !FieldValue::same(ParameterBinder::deltaValue(*key), key->oldValue()))
            return false;
    }
    const QString prefix = takenPrefix(tableName, byAgency);
    return m_taken.contains(takenKey(delta, prefix, takenKeyNames(keyFields.join(u','))));
}

QString LoadedRowGuard::takenPrefix(const QString &tableName, bool byAgency)
{
    return tableName.toUpper() + (byAgency ? u'\x1f' : u'\x1e');
}

QStringList LoadedRowGuard::takenKeyNames(const QString &keyFields)
{
    QStringList names;
    for (const QString &name : SplitNameList(keyFields)) {
        if (!SameNameIgnoringCase(name, QStringLiteral("AGENCY_LINKNO")))
            names << name.toUpper();
    }
    return names;
}

QString LoadedRowGuard::takenKey(const DataSet &delta, const QString &prefix, const QStringList &names)
{
    // Made for every row a save checks: written into one text, without a text for each part.
    QString key;
    key.reserve(prefix.size() + 32);
    key += prefix;
    for (const QString &name : names) {
        const Field *value = delta.findField(name);
        const QVariant loaded = value ? value->oldValue() : QVariant();
        key += name;
        key += u'=';
        TextAppend::whole(key, loaded.typeId());
        key += u':';
        if (loaded.typeId() == QMetaType::LongLong || loaded.typeId() == QMetaType::Int)
            TextAppend::whole(key, loaded.toLongLong());
        else
            key += loaded.toString();
        key += u'\x1f';
    }
    return key;
}

void LoadedRowGuard::forgetTakenOfEndedTransaction()
{
    const TBaseDatabaseDataModule *session = m_module.DatabaseDM();
    const quint64 transaction = session ? session->Connection().TransactionsStarted() : 0;
    if (transaction == m_takenInTransaction)
        return;
    m_taken.clear();
    m_takenInTransaction = transaction;
}

LoadedRowGuard::CheckTexts &LoadedRowGuard::checkTexts(const DataSet &delta, const QStringList &written,
                                                       const QString &tableName, const QString &keyFields,
                                                       bool byAgency)
{
    // A save checks many rows of a few tables: the texts are made once per table and row shape. The
    // compared columns are named by their entry, which lives as long as the guard. The key is written
    // into a text kept for it, which a lookup that finds its entry does not copy.
    QString &key = m_lookupKey;
    key.resize(0);
    key += tableName;
    key += u'\x1f';
    key += keyFields;
    key += u'\x1f';
    key += byAgency ? u'1' : u'0';
    TextAppend::whole(key, qint64(quintptr(&written)));
    key += u'\x1f';
    LoadedRowCheck::appendDeltaShape(key, written, writtenColumns(written, delta), delta);
    auto found = m_checkTexts.find(key);
    if (found == m_checkTexts.end()) {
        CheckTexts texts{LoadedRowCheck::statement(tableName, keyFields, byAgency, written, delta),
                         LoadedRowCheck::existsStatement(tableName, keyFields, byAgency),
                         takenPrefix(tableName, byAgency), takenKeyNames(keyFields), nullptr, nullptr};
        found = m_checkTexts.emplace(key, std::move(texts)).first;
    }
    return found->second;
}

const std::vector<int> &LoadedRowGuard::writtenColumns(const QStringList &written, const DataSet &delta)
{
    // Every row of a delta level has the same structure: the names are looked up once for all of them.
    std::shared_ptr<const FieldNameIndex> names = delta.fieldDefs().nameIndex();
    WrittenColumns &entry = m_writtenColumns[&written];
    if (entry.names != names || entry.columns.size() != size_t(written.size())) {
        entry.columns.clear();
        for (const QString &name : written)
            entry.columns.push_back(names->find(name));
        entry.names = std::move(names);
    }
    return entry.columns;
}

void LoadedRowGuard::RequireBy(const DataSet &delta, const ServerQuery &update, const QString &keyField)
{
    CheckTexts texts{LoadedRowCheck::statementOver(update.sql(), keyField, comparedColumns(update), delta),
                     LoadedRowCheck::existsStatementOver(update.sql()), {}, {}, nullptr, nullptr};
    requireTaken(delta, texts);
}

const QStringList &LoadedRowGuard::comparedColumns(const ServerQuery &update)
{
    // The columns follow from the text and the declarations alone: worked out once per text. The last
    // answer for each statement is kept by its text, so that a save's rows do not look up their text.
    const TableDecl *table = update.writes();
    LastCompared &last = m_lastCompared[&update];
    if (last.columns && last.table == table && last.sql == update.sql())
        return *last.columns;
    const QString key = (table ? table->tableName() : QString()) + u'\n' + update.sql();
    auto found = m_comparedByText.find(key);
    if (found == m_comparedByText.end())
        found = m_comparedByText.emplace(key, writtenColumnsCompared(update)).first;
    last = LastCompared{update.sql(), table, &found->second};
    return found->second;
}

QStringList LoadedRowGuard::writtenColumnsCompared(const ServerQuery &update) const
{
    QStringList written = LoadedRowCheck::assignedColumns(update.sql());
    const QStringList withheld = m_module.WithheldColumns();
    const TVelorFieldDefs &declared = m_module.VelorFieldDefs();
    const TableDecl *table = update.writes();
    written.removeIf([&](const QString &column) {
        if (withheld.contains(column, Qt::CaseInsensitive))
            return true;
        // The server's own stamps of a row say nothing of what its user loaded: a workstation may still
        // hold the one it sent.
        if (const ColumnDecl *decl = table ? table->find(column) : nullptr; decl && decl->stamp != StampRole::None)
            return true;
        // An enciphered column is loaded deciphered, if at all: its stored form is never what a load answers.
        const TVelorFieldDef *def = declared.FindField(column);
        return def && (def->Flags() & tffEncrypted);
    });
    return written;
}

bool LoadedRowGuard::requireTaken(const DataSet &delta, CheckTexts &texts)
{
    if (texts.check.isEmpty())
        return false;
    // Each text's statement is found once; later rows only bind it again.
    auto statement = [this, &delta](const QString &text, ServerQuery *&kept) -> ServerQuery & {
        if (kept)
            kept->params().clearValues();
        else
            kept = &m_module.Statements().ForText(QStringLiteral("LoadedRowCheck"), text,
                                                  ServerQuery::TransactionKind::ReadWrite);
        LoadedRowCheck::bind(kept->params(), delta);
        return *kept;
    };
    qint64 taken = 0;
    try {
        taken = m_module.Statements().ExecuteWrite(statement(texts.check, texts.checkQuery));
    } catch (const DatabaseLockConflictError &) {
        // Another transaction holds the row or wrote it after this one began: a save from the same load.
        throw DatabaseLockConflictError(ChangedByAnother);
    }
    if (taken == 1)
        return true;
    // A row that is not there at all (deleted, or another agency's) is the update's own failure to report.
    if (m_module.Statements().FindsRow(statement(texts.exists, texts.existsQuery)))
        throw DatabaseLockConflictError(ChangedByAnother);
    return false;
}
