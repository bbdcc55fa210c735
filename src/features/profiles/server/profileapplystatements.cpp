// The prepared statements of the profile apply and the generic insert or update of a row.
#include "features/profiles/server/profileapplystatements.h"

#include "features/profiles/server/tdmserverprofile.h"

#include "features/profiles/server/profileapplyrules.h"

#include "data/cardnumbers.h"
#include "data/dataset/fielddefs.h"
#include "data/firebird/evelordatabaseexception.h"
#include "data/json/deltaroutines.h"
#include "data/tbasedatabasedatamodule.h"
#include "data/textroutines.h"
#include "data/userpermissions.h"
#include "features/profiles/model/profilescolumns.h"
#include "features/profiles/model/profilestables.h"
#include "features/profiles/server/profilerecordcolumns.h"
#include "features/profiles/server/profilewebpassword.h"
#include "features/reference/model/referencecolumns.h"
#include "features/settings/model/settingscolumns.h"
#include "server/encipheredparam.h"
#include "server/loadedrowcheck.h"

#include <QDateTime>
#include <QHash>

#include <exception>
#include <mutex>
#include <utility>

using namespace ProfileApplyRules;

// Gives the window's queries their SQL before rows are applied: first the profile row's, then one
// set for each entry of TableRules, then the traveler, link and attachment queries held as
// members, and last the hand-written statements. The order matters near the end, because the
// second address instance delete copies its text through statements(), which throws unless the
// loop has already filled m_tables.
void ProfileApplyStatements::prepareStatements()
{
    // A table whose row the record carries and writes whole takes TableStatements' statements; the
    // others leave out the synchronisation time and the columns the triggers keep, and are generated
    // over the columns the record carries.
    // The texts come from the declarations alone, so every module of the class shares one making of them.
    struct WriteTexts
    {
        QString insert, update, remove;
    };
    static std::mutex textsLock;
    // The key pairs the table with its left-out columns, since one table can need different update
    // texts. CommQuery and PassengerCommQuery share one entry because both name Communication and
    // leave out nothing.
    static QHash<std::pair<const TableDecl *, QString>, WriteTexts> madeTexts;
    auto textsOf = [this](const TableDecl &table, const QString &updateLeftOut) {
        {
            // The lock lives in its own block so that it is released before the texts are built;
            // holding it on to the second lock_guard below would lock a non-recursive mutex twice
            // in one thread. The entry is returned by value, so no caller reads the shared hash
            // unlocked.
            std::lock_guard<std::mutex> guard(textsLock);
            const auto found = madeTexts.constFind({&table, updateLeftOut});
            if (found != madeTexts.cend())
                return *found;
        }
        const bool wholeRow = ProfileRecordColumns::writesWholeRow(table);
        const FieldDefs columns = ProfileRecordColumns::carried(table);
        WriteTexts texts;
        texts.insert = wholeRow ? TableStatements::insertStatement(table)
                                : m_w.BuildInsertSQL(columns, table.tableName(), true, {});
        // The ready-made whole-row update has no way to omit a column, so a non-empty left-out
        // list forces the generated form even for a whole-row table. Cards take this path because
        // of "CCNumber,NumberEncrypt".
        texts.update = wholeRow && updateLeftOut.isEmpty()
            ? TableStatements::updateStatement(table)
            : m_w.BuildUpdateSQL(columns, table.tableName(), true, updateLeftOut, keyList(table));
        texts.remove = TableStatements::deleteStatement(table);
        // Two threads that both missed the entry may each get here; the later insert replaces the
        // earlier one with the same text, so the race costs only repeated work.
        std::lock_guard<std::mutex> guard(textsLock);
        madeTexts.insert({&table, updateLeftOut}, texts);
        return texts;
    };
    // A null query means that kind of write is not offered for the table, and it is skipped.
    auto prepare = [&textsOf](const TableDecl &table, ServerQuery *insert, ServerQuery *update, ServerQuery *remove,
                              const QString &updateLeftOut) {
        const WriteTexts texts = textsOf(table, updateLeftOut);
        if (insert) {
            insert->setSql(texts.insert);
            insert->setWrites(table);
        }
        if (update) {
            update->setSql(texts.update);
            update->setWrites(table);
        }
        if (remove)
            remove->setSql(texts.remove);
    };

    // The profile row: every column but those written apart.
    prepare(ProfilesTables::Profile, &m_w.InsertQuery(), &m_w.UpdateQuery(), &m_w.DeleteQuery(),
            GuardedProfileColumns + u',' + UnsentProfileColumns);

    // Without this, a second call would append every name again, and statements() would keep
    // returning the older entry because it stops at the first match.
    m_w.m_tables.clear();
    for (const TableRule &rule : TableRules) {
        // The nested name, not the table, tells the queries apart: CardQuery and
        // PassengerCardQuery both write Card but get InsertCardQuery and InsertPassengerCardQuery.
        const QString name = QString::fromLatin1(rule.nestedField);
        TdmServerProfile::Statements target;
        target.table = rule.table->tableName();
        // A comma list when the table has several key columns; insertOrUpdate can only work with a
        // target whose list holds one name.
        target.keyFields = keyList(*rule.table);
        if (rule.insert)
            target.insert = &m_w.CreateWriteQuery(QStringLiteral("Insert") + name);
        if (rule.update)
            target.update = &m_w.CreateWriteQuery(QStringLiteral("Update") + name);
        if (rule.remove)
            target.remove = &m_w.CreateWriteQuery(QStringLiteral("Delete") + name);
        prepare(*rule.table, target.insert, target.update, target.remove, QString::fromLatin1(rule.updateLeftOut));
        m_w.m_tables.emplace_back(name, target);
    }

    // The traveler's own row; its large text is written after the row.
    prepare(ProfilesTables::Passenger, &m_w.m_insertPassenger, &m_w.m_updatePassenger, &m_w.m_deletePassenger,
            PassengerCols::SpecialServices);
    prepare(ProfilesTables::ProfilePassenger, &m_w.m_insertProfilePassenger, &m_w.m_updateProfilePassenger,
            &m_w.m_deleteProfilePassenger, {});
    prepare(ProfilesTables::ProfileMarketing, &m_w.m_insertProfileMarketing, &m_w.m_updateProfileMarketing, nullptr, {});
    prepare(ProfilesTables::ProfProvLink, &m_w.m_insertProfProvLink, nullptr, &m_w.m_deleteProfProvLink, {});
    prepare(ProfilesTables::AttachmentProfile, &m_w.m_insertAttachmentProfile, nullptr, &m_w.m_deleteAttachmentProfile, {});

    // The statements below change some rows of a table, not one whole row.
    m_w.m_deleteAddrInstance2.setSql(statements(QStringLiteral("AddressInstanceQuery")).remove->sql());
    // No address number in the condition, so one run removes every instance of that type from the
    // profile, including all of them where several addresses share the type.
    m_w.m_deleteAddrInstanceOfType.setSql(
        QStringLiteral("delete from ADDRINSTANCE where Profile_LinkNo=:Profile_LinkNo and "
                       "AddrType_LinkNo=:AddrType_LinkNo and AGENCY_LINKNO=:AGENCY_LINKNO"));

    // Clears the flag on the profile's other travelers and spares the one bound as
    // PASSENGER_LINKNO. With travelers 11, 12 and 13, where 11 and 12 are primary, binding 12
    // changes only 11; 13 already holds 'N' and is not rewritten.
    m_w.m_updateProfPassIsPrimaryToN.setSql(
        QStringLiteral("UPDATE PROFILEPASSENGER SET ISPRIMARY='N' WHERE PROFILE_LINKNO=:PROFILE_LINKNO AND "
                       "ISPRIMARY<>'N' AND AGENCY_LINKNO=:AGENCY_LINKNO AND PASSENGER_LINKNO<>:PASSENGER_LINKNO"));
    // Limited to one communication type, so a traveler keeps a separate primary entry for each
    // type.
    m_w.m_updatePassCommIsPrimaryToN.setSql(
        QStringLiteral("UPDATE COMMUNICATION SET ISPRIMARY='N' WHERE PASSENGER_LINKNO=:PASSENGER_LINKNO AND "
                       "COMMTYPE_LINKNO=:COMMTYPE_LINKNO AND ISPRIMARY<>'N' AND AGENCY_LINKNO=:AGENCY_LINKNO AND "
                       "COMMNO<>:COMMNO"));
    m_w.m_updateProfCommIsPrimaryToN.setSql(
        QStringLiteral("UPDATE COMMUNICATION SET ISPRIMARY='N' WHERE PROFILE_LINKNO=:PROFILE_LINKNO AND "
                       "COMMTYPE_LINKNO=:COMMTYPE_LINKNO AND ISPRIMARY<>'N' AND AGENCY_LINKNO=:AGENCY_LINKNO AND "
                       "COMMNO<>:COMMNO"));
}

// Returns a reference into m_tables, which must not be kept across another prepareStatements, as
// that clears the list. An unknown name throws, so a nested dataset without a rule stops the apply
// instead of being dropped silently.
TdmServerProfile::Statements &ProfileApplyStatements::statements(const QString &nestedField)
{
    for (auto &[name, target] : m_w.m_tables) {
        if (name.compare(nestedField, Qt::CaseInsensitive) == 0)
            return target;
    }
    throw Exception(QStringLiteral("Delta Not Processed: ") + nestedField);
}

ServerQuery &ProfileApplyStatements::statementFor(const QString &name, const QString &sql)
{
    return m_w.QueryForText(name, sql, ServerQuery::TransactionKind::ReadWrite);
}

// Names and values pair up by position, so values needs at least as many entries as paramNames.
// Everything is bound as a 64-bit integer, which limits the check to numeric keys; the agency is
// bound separately and need not be passed.
bool ProfileApplyStatements::rowExists(const QString &sql, const QStringList &paramNames, const QVariantList &values)
{
    ServerQuery &read = statementFor(QStringLiteral("ReadQuery"), sql);
    for (qsizetype i = 0; i < paramNames.size(); ++i) {
        Param &param = read.paramByName(paramNames.at(i));
        param.setDataType(ftLargeint);
        param.setValue(values.at(i));
    }
    m_w.Binder().bindAgency(read.params());
    read.open(m_w.GetDatabaseDM());
    const bool found = !read.eof();
    read.close();
    return found;
}

// Works only for a table declared with a generated key and a generator. The local key is dropped
// on return, so callers get no number back from this method.
void ProfileApplyStatements::assignKey(DataSet &delta, const TableDecl &table)
{
    qint64 key = 0;
    m_w.AssignNewKey(delta, table.generatedKey().columnName(), {}, key, table.generatorName());
}

void ProfileApplyStatements::writeGeneric(DataSet &delta, UpdateKind updateKind, const TdmServerProfile::Statements &target)
{
    m_w.ProcessDeltas(delta, updateKind, {}, true, target.keyFields, target.table, target.remove, target.update,
                  target.insert);
}

// Needs a single-column key, since keyFields serves here as one field name and one parameter name,
// and a target that has an update query. existsSql must name its parameter after that key.
void ProfileApplyStatements::insertOrUpdate(DataSet &delta, const TdmServerProfile::Statements &target, const QString &existsSql)
{
    // A row copied from a traveler that other profiles share arrives as new although it is stored.
    const QString key = target.keyFields;
    const qint64 value = effectiveKey(delta, key);
    // A key of zero or less skips the lookup and goes straight to the insert. Key 42 is looked up
    // first: if stored, the row is updated, otherwise it is inserted with the rest.
    if (value > 0 && rowExists(existsSql, {key}, {value})) {
        // An inserted row has no loaded key: the stored row is the one with the key it carries.
        ServerQuery &update = *target.update;
        m_w.Binder().bindDeltaExcept(update.params(), delta, key);
        ParameterBinder::bindField(delta.fieldByName(key), update.paramByName(key), fvtDeltaValue);
        const qint64 rows = m_w.ExecuteWrite(update, SecretParams);
        m_w.LogDebug(QStringLiteral("Rows Updated=") + QString::number(rows), 0);
        // The row was found a moment ago, so any count but one means the update did not hit
        // exactly that row; throwing here also keeps the large columns below from being written.
        if (rows != 1)
            throw Exception(RecordNotFound);
        m_w.UpdateBlobColumns(delta, target.table, true, key);
        return;
    }
    writeGeneric(delta, UpdateKind::Insert, target);
}
