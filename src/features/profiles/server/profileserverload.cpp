// The load of a profile: the profile row and its nested rows read level by level, or each
// detail straight, with the card numbers masked for a login that may not see them.
#include "features/profiles/server/profileserverload.h"

#include "features/profiles/server/tdmserverprofile.h"

#include "features/profiles/server/profileapplyrows.h"
#include "features/profiles/server/profileapplystatements.h"
#include "features/profiles/server/profileloadrules.h"
#include "features/profiles/server/profileserverdelete.h"

#include "data/columnname.h"
#include "data/dataset/datasetcopy.h"
#include "data/dataset/dataseterror.h"
#include "data/dataset/fielddefs.h"
#include "data/dataset/fieldhandle.h"
#include "data/dataset/fieldnameindex.h"
#include "data/dataset/rowappender.h"
#include "data/parsestr.h"
#include "data/tbasedatabasedatamodule.h"
#include "data/textroutines.h"
#include "data/userpermissions.h"
#include "features/profiles/model/profilescolumns.h"
#include "features/profiles/model/profilestables.h"
#include "features/profiles/server/attachmentreadright.h"
#include "features/profiles/server/profilerecordcolumns.h"
#include "features/profiles/server/profilewebpassword.h"
#include "features/reference/model/referencetables.h"
#include "platform/exception.h"
#include "server/columntable.h"
#include "server/encipheredparam.h"
#include "server/readrights.h"
#include "server/serverquery.h"

#include <algorithm>
#include <memory>

namespace CardCols = ProfilesTables::CardCols;
namespace ProfileCols = ProfilesTables::ProfileCols;

using namespace ProfileLoadRules;

// Finds the plan stored under `id`, or builds it on first use: `build` gives the SQL and the
// levels, and later loads take the stored plan without calling it. The `id` must therefore tell
// apart all that `build` depends on. The card details, for example, are read with or without
// NumberEncrypt, and the left-out columns in their ids keep the two plans separate.
ProfileServerLoad::LoadPlan &ProfileServerLoad::loadPlan(const QString &id, const std::function<LoadPlanText()> &build)
{
    const int dbType = m_w.GetDatabaseDM().DBType();
    // The stored texts have their macros expanded for one database type, so a change of type drops
    // all the plans rather than running text made for the other one.
    if (dbType != m_loadPlansDBType) {
        m_loadPlans.clear();
        m_loadPlansDBType = dbType;
    }
    auto found = m_loadPlans.find(id);
    if (found != m_loadPlans.end())
        return found->second;
    auto [sql, levels] = build();
    const QString text = m_w.ExpandSQLMacros(sql);
    LoadPlan plan;
    // The plan only points at the query; it does not own it.
    plan.query = &m_w.loadQuery(text);
    plan.query->setSql(text);
    plan.levels = std::move(levels);
    // These lists run parallel to `levels`, one entry per level. The field maps start empty, which
    // tells copyLevelRow to match the fields by name once and keeps loadStraight from running
    // before a row has been copied.
    plan.excludes.resize(plan.levels.size());
    plan.fieldMaps.resize(plan.levels.size());
    plan.copiedFields.resize(plan.levels.size());
    for (size_t i = 0; i < plan.levels.size(); ++i) {
        plan.excludes[i].Parse(plan.levels[i].excludeFields.toUpper(), u',');
        plan.keyNames.push_back(SplitNameList(plan.levels[i].keyFields));
        // The same key is kept in two forms: split into names for finding the columns in a result,
        // and joined with semicolons for the cursor's index.
        // "ITININVREMARKS_LINKNO,RESREMARKSTYPE_LINKNO" becomes
        // "ITININVREMARKS_LINKNO;RESREMARKSTYPE_LINKNO". A level without a key gets an empty index
        // text.
        plan.keyIndexes.push_back(QString(plan.levels[i].keyFields).replace(u',', u';'));
    }
    // The plan is stored only when complete, so a `build` that raises leaves nothing half made
    // under this id.
    return m_loadPlans.emplace(id, std::move(plan)).first->second;
}

// Answers the one cursor of this load for a nested field under a given parent, making it at the
// first request. Parents are told apart by address, so a parent must outlive the list's use. The
// list owns the cursors through pointers, so a reference handed out earlier stays valid when the
// list grows.
DataSet &ProfileServerLoad::loadCursor(LoadCursors &cursors, DataSet &parent, const QString &nestedField)
{
    for (LoadCursor &known : cursors) {
        if (known.parent == &parent && known.nestedField == nestedField)
            return *known.cursor;
    }
    auto cursor = std::make_unique<DataSet>();
    cursor->setDataSetField(&parent.fieldByName(nestedField));
    cursors.push_back({&parent, nestedField, std::move(cursor)});
    return *cursors.back().cursor;
}

// Copies the current result row into one level. The first copy matches fields by name, leaving out
// the excluded ones and applying the level's prefix, and records the resulting map. Later rows
// take the recorded fields straight, as long as the map has as many entries as the target has
// fields.
void ProfileServerLoad::copyLevelRow(LoadPlan &plan, size_t level, const DataSet &rows, DataSet &cursor)
{
    std::vector<int> &map = plan.fieldMaps[level];
    // A map made for another shape goes to CopyDatasetRecord, which raises.
    if (map.empty() || map.size() != size_t(cursor.fieldCount())) {
        // Kept only once a row is copied with it: a copy that raises leaves no map without its copied fields.
        std::vector<int> made = map;
        CopyDatasetRecord(rows, cursor, &plan.excludes[level], {}, false, false, plan.levels[level].prefix, &made);
        plan.copiedFields[level] = CopiedFields(made, rows.fieldCount());
        map = std::move(made);
        return;
    }
    CopyMappedRecord(rows, cursor, plan.copiedFields[level]);
}

// Runs a plan's statement and spreads each joined row over the nested levels. A profile with two
// travelers comes back as two rows that repeat the profile's columns: the ProfileNo key keeps the
// profile to one record, while each row brings its own traveler. loadStraight is tried first; when
// it declines, the rows are read here one by one.
void ProfileServerLoad::loadLevels(DataSet &packet, LoadPlan &plan, LoadCursors &cursorsOfLoad)
{
    ServerQuery &query = *plan.query;
    const std::vector<LoadLevel> &levels = plan.levels;
    // setSql of the same text keeps the prepared statement and clears the values.
    query.setSql(query.sql());
    m_w.CopyQueryParams(query, true);
    m_w.LogQueryStart(query);
    m_w.LogQueryParams(query);
    if (loadStraight(packet, plan, cursorsOfLoad))
        return;

    // One cursor per level, each following the current row of the level above it. A nested level's
    // cursor is made when a row first reaches it: most statements of a profile answer no rows.
    std::vector<DataSet *> cursors(levels.size(), nullptr);
    // Tables the cursors start make room for no more rows than the statement answers.
    int rowsExpected = 0;
    // Resets the row estimate on return and on an exception alike, because the cursors and the
    // packet live on after this statement and the next one answers a different number of rows. It
    // refers to the list itself, so cursors made later are reset too.
    struct ForgetRowsExpected
    {
        std::vector<DataSet *> &cursors;
        ~ForgetRowsExpected()
        {
            for (DataSet *cursor : cursors) {
                if (cursor)
                    cursor->setRowsExpected(0);
            }
        }
    } forgetRowsExpected{cursors};
    // Makes the cursors from the top down to `level`, since each one needs its parent's cursor. A
    // level without a nested field works on its parent directly, which for level 0 is the packet.
    const auto cursorOf = [&](size_t level) -> DataSet & {
        for (size_t i = 0; i <= level; ++i) {
            if (cursors[i])
                continue;
            DataSet &parent = i == 0 ? packet : *cursors[i - 1];
            DataSet &cursor =
                levels[i].nestedField.isEmpty() ? parent : loadCursor(cursorsOfLoad, parent, levels[i].nestedField);
            // findKey is given bare values without column names, so the cursor has to be indexed
            // on its level's key columns, in the same order. An index that already fits is left
            // alone.
            if (!levels[i].keyFields.isEmpty() && cursor.indexFieldNames() != plan.keyIndexes[i])
                cursor.setIndexFieldNames(plan.keyIndexes[i]);
            cursor.setRowsExpected(rowsExpected);
            cursors[i] = &cursor;
        }
        return *cursors[level];
    };
    for (size_t i = 0; i < levels.size() && levels[i].nestedField.isEmpty(); ++i)
        cursorOf(i);

    try {
        m_w.OpenRequestQuery(query, false);
        DataSet &rows = query.result();
        // The lambda reads this count by reference, so cursors made from here on start with it;
        // those made before the statement was opened get it in the loop below. The plan keeps it
        // as the estimate for the next straight load.
        rowsExpected = rows.recordCount();
        plan.rowsLastRead = rowsExpected;
        for (DataSet *cursor : cursors) {
            if (cursor)
                cursor->setRowsExpected(rowsExpected);
        }
        // The keys of the levels, split and found in the result once for every row.
        std::vector<std::optional<TdmServerProfile::RecordKey>> keys(levels.size());
        std::vector<TdmServerProfile::AddRecordHandler> addRows(levels.size());
        std::vector<std::vector<FieldHandle>> lookupKeys(levels.size());
        for (size_t i = 0; i < levels.size(); ++i) {
            if (levels[i].keyFields.isEmpty())
                continue;
            // A find-only level adds nothing: it only moves its cursor to a parent row that an
            // earlier statement loaded. It needs the key columns of the result, while the other
            // keyed levels need a key and a handler for adding rows.
            if (levels[i].findOnly) {
                for (const QString &name : plan.keyNames[i])
                    lookupKeys[i].push_back(rows.fieldHandle(name));
            } else {
                keys[i].emplace(levels[i].keyFields);
                // Tells whether the copy really added a row by comparing the record counts before
                // and after it.
                addRows[i] = [&plan, i](const DataSet &source, DataSet &target) {
                    const int before = target.recordCount();
                    copyLevelRow(plan, i, source, target);
                    return target.recordCount() > before;
                };
            }
        }
        // The key each find-only level's cursor stands on: the rows of a statement mostly share their parent,
        // which is then not looked for again (copying into a nested level leaves its parent's row current).
        std::vector<QVariantList> foundKeys(levels.size());
        QVariantList key;
        // Each row goes down the levels from the outermost. A `break` ends the descent for this
        // row alone, so nothing is added below a level whose row was not found or not accepted.
        for (rows.first(); !rows.eof(); rows.next()) {
            for (size_t i = 0; i < levels.size(); ++i) {
                const LoadLevel &level = levels[i];
                DataSet &cursor = cursorOf(i);
                // Without a key there is nothing to compare, so every row that gets here is added.
                // The descent ends with it, which means a level without a key has to be the last
                // of its plan.
                if (level.keyFields.isEmpty()) {
                    copyLevelRow(plan, i, rows, cursor);
                    break;
                }
                if (level.findOnly) {
                    key.clear();
                    for (const FieldHandle &column : lookupKeys[i])
                        key << column.value();
                    // With rows for travelers 7, 7 and 9, the second row skips the search and the
                    // third one searches again. An empty stored key means no row is current; it
                    // cannot equal a real key, which has at least one value.
                    if (key == foundKeys[i])
                        continue;
                    // The levels below follow another row now.
                    for (size_t below = i; below < levels.size(); ++below)
                        foundKeys[below].clear();
                    // A row whose parent is not in the packet is dropped. The stored key stays
                    // empty, so the next row searches again instead of relying on a cursor that
                    // stands on no match.
                    if (!cursor.findKey(key))
                        break;
                    foundKeys[i] = key;
                    continue;
                }
                if (!m_w.CheckAddRecord(cursor, rows, false, *keys[i], &plan.excludes[i], level.prefix, false,
                                    &plan.fieldMaps[i], addRows[i]))
                    break;
            }
        }
    } catch (...) {
        // The query belongs to a stored plan and is used again by later loads, so it is closed
        // before the error goes on.
        query.close();
        throw;
    }
    query.close();
}

// The shorter way for details whose parents are already loaded: the rows go from the statement
// into the parent's nested table without a result set read row by row. It takes plans whose upper
// levels are all find-only and whose last level is nested and has no key, such as the profile and
// traveler details. The profile, address and remark plans add rows on several levels and are
// declined. False sends loadLevels on to its own reading.
bool ProfileServerLoad::loadStraight(DataSet &packet, LoadPlan &plan, LoadCursors &cursorsOfLoad)
{
    const std::vector<LoadLevel> &levels = plan.levels;
    if (levels.size() < 2 || !levels.front().nestedField.isEmpty() || packet.logChanges()
        || packet.state() != DataSetState::Browse)
        return false;
    const size_t last = levels.size() - 1;
    const LoadLevel &nested = levels[last];
    if (nested.nestedField.isEmpty() || !nested.keyFields.isEmpty())
        return false;
    // The key columns of all parent levels, outermost first. `targetOf` cuts the group's key apart
    // in this same order, so the two must agree.
    QStringList keyColumns;
    for (size_t i = 0; i < last; ++i) {
        if (!levels[i].findOnly || levels[i].keyFields.isEmpty())
            return false;
        keyColumns << plan.keyNames[i];
    }
    // Down the levels' nested fields, by the structure's index of names: the packet is wide.
    const FieldDefs *targetDefs = &packet.fieldDefs();
    int nestedColumn = -1;
    // Starts at 1 because level 0 is the packet itself. At the end `nestedColumn` is the position
    // of the last level's field within its direct parent; a name that is not found leaves
    // `targetDefs` null and the plan is declined.
    for (size_t i = 1; i <= last && targetDefs; ++i) {
        nestedColumn = targetDefs->nameIndex()->find(levels[i].nestedField);
        targetDefs = nestedColumn >= 0 ? targetDefs->childDefs(nestedColumn) : nullptr;
    }
    // The nested level's map is made by the first load's copy.
    if (!targetDefs || plan.fieldMaps[last].size() != size_t(targetDefs->count()))
        return false;

    // The parent levels' cursors, each made when a row first reaches it, standing on the row of the key found last.
    std::vector<DataSet *> parents(last, nullptr);
    // A level's cursor is made from the parent stored one level up, so levels must be asked for in
    // ascending order, as the loop in `targetOf` does.
    const auto parentCursor = [&](size_t level) -> DataSet & {
        if (!parents[level]) {
            DataSet &cursor =
                level == 0 ? packet : loadCursor(cursorsOfLoad, *parents[level - 1], levels[level].nestedField);
            if (cursor.indexFieldNames() != plan.keyIndexes[level])
                cursor.setIndexFieldNames(plan.keyIndexes[level]);
            parents[level] = &cursor;
        }
        return *parents[level];
    };
    parentCursor(0);
    std::vector<QVariantList> foundKeys(last);
    // The last count covers the whole statement, while each appender takes the rows of one parent,
    // so it serves only as a capped estimate: 3 stays 3, 200 becomes 16.
    const int rowsExpected = std::clamp(plan.rowsLastRead, 0, 16);
    // Moves the parent cursors to the row a group belongs to and opens an appender on it. For a
    // traveler detail the key holds ProfileNo and PassengerNo: with 12 and 7 followed by 12 and 9,
    // level 0 stays where it is and only level 1 searches again. False means that a parent row is
    // not in the packet, and no appender is made.
    const auto targetOf = [&](const QVariantList &key, std::optional<RowAppender> &rows) {
        qsizetype keyStart = 0;
        for (size_t i = 0; i < last; ++i) {
            const qsizetype keyCount = plan.keyNames[i].size();
            QVariantList levelKey = key.mid(keyStart, keyCount);
            keyStart += keyCount;
            DataSet &cursor = parentCursor(i);
            if (levelKey == foundKeys[i])
                continue;
            // The levels below follow another row now.
            for (size_t below = i; below < last; ++below)
                foundKeys[below].clear();
            if (!cursor.findKey(levelKey))
                return false;
            foundKeys[i] = std::move(levelKey);
        }
        // Found, browsing, over the packet that logs no changes: the parent row takes the rows.
        DataSet &parent = *parents[last - 1];
        // A parent that was found but cannot take the rows is an error, not a missing parent, so
        // it raises instead of answering false.
        if (!RowAppender::canAppendNested(parent, nestedColumn, plan.copiedFields[last]))
            throw DataSetError(QStringLiteral("Cannot add a nested row to %1").arg(nested.nestedField));
        rows.emplace(parent, nestedColumn, rowsExpected);
        return true;
    };
    ServerQuery &query = *plan.query;
    const auto copied = [&](const FieldDefs &) { return &plan.copiedFields[last]; };
    // On false the query is left to loadLevels, which opens it itself with the parameters already
    // set.
    if (!query.openGroupsInto(m_w.GetDatabaseDM(), keyColumns, *targetDefs, targetOf, copied))
        return false;
    m_w.LogQueryTime(query);
    // Taken before the query is closed, as the estimate for this plan's next load.
    plan.rowsLastRead = int(query.rowsAffected());
    query.close();
    return true;
}

// Loads one nested table of the profile, with the link column read as ProfileNo to lead each row
// to its parent. Only `nestedField` and `leftOut` make up the plan's id, so the table, link
// column, computed columns and condition must stay the same for a given pair of them. `computed`
// brings its own leading comma and `condition` its own leading AND.
void ProfileServerLoad::loadProfileDetail(DataSet &packet, LoadCursors &cursors, const QString &nestedField,
                                         const QString &table, const QString &linkColumn, const QString &computed,
                                         const QString &condition, const QString &leftOut)
{
    LoadPlan &plan = loadPlan(nestedField + u'|' + leftOut, [&]() -> LoadPlanText {
        const FieldDefs *defs = nestedDefs(packet.fieldDefs(), nestedField);
        // All five parts go into one `arg` call, which replaces the markers in a single pass, so a
        // percent sign inside an inserted part is not taken for a marker.
        const QString sql = QStringLiteral("select %4 ProfileNo, %1 %2 from %3 where %4=:RecNo AND "
                                           "Agency_LinkNo=:Agency_LinkNo %5")
                                .arg(selectList(*defs, leftOut, table), computed, table, linkColumn, condition);
        // Each level lists its nested field, key fields, column prefix, fields not copied, and
        // whether it is find-only. Here the profile is only looked up and the detail rows are
        // added below it.
        return {sql,
                {{{}, QStringLiteral("ProfileNo"), {}, {}, true},
                 {nestedField, {}, {}, notCopied(leftOut, computed), false}}};
    });
    loadLevels(packet, plan, cursors);
}

// Loads one kind of row for all travelers of the profile at once, reached through ProfilePassenger
// rather than through a profile link of their own. `from` names the table together with its alias,
// and `alias` must repeat that alias because the join and the selected columns use it.
void ProfileServerLoad::loadTravelerDetail(DataSet &packet, LoadCursors &cursors, const QString &nestedField,
                                          const QString &from, const QString &alias, const QString &computed,
                                          const QString &leftOut)
{
    LoadPlan &plan = loadPlan(nestedField + u'|' + leftOut, [&]() -> LoadPlanText {
        const FieldDefs *defs = nestedDefs(packet.fieldDefs(), nestedField);
        const QString sql =
            QStringLiteral("select pp.Profile_LinkNo ProfileNo, pp.Passenger_LinkNo PassengerNo, %1 %2 "
                           "from ProfilePassenger pp join %3 on %4.Passenger_LinkNo=pp.Passenger_LinkNo "
                           "and %4.Agency_LinkNo=pp.Agency_LinkNo where pp.Profile_LinkNo=:RecNo AND "
                           "pp.Agency_LinkNo=:Agency_LinkNo")
                .arg(selectList(*defs, leftOut, alias), computed, from, alias);
        // Two find-only levels lead each row to the profile and then to its traveler, so the
        // statement that loads the travelers has to run before this one.
        return {sql,
                {{{}, QStringLiteral("ProfileNo"), {}, {}, true},
                 {QStringLiteral("PassengerQuery"), QStringLiteral("PassengerNo"), {}, {}, true},
                 {nestedField, {}, {}, notCopied(leftOut, computed), false}}};
    });
    loadLevels(packet, plan, cursors);
}

// Replaces the stored number of each card in the cursor's current set with what the client may
// see. The encrypted value is cleared whether or not a number is shown. Cards read without
// NumberEncrypt have it null and are passed over.
void ProfileServerLoad::maskCardNumbers(DataSet &cards, bool withNumbers)
{
    TBaseDatabaseDataModule &session = m_w.GetDatabaseDM();
    Field &encrypted = cards.fieldByName(CardCols::NumberEncrypt);
    Field &shown = cards.fieldByName(QStringLiteral("NumberDecrypt"));
    Field &type = cards.fieldByName(CardCols::CardType_LinkNo);
    for (cards.first(); !cards.eof(); cards.next()) {
        if (encrypted.isNull())
            continue;
        cards.edit();
        if (withNumbers) {
            // The client sees a card number or bank account only masked; other numbers as entered.
            const QString number = session.DecryptField(encrypted);
            // A card without a type counts as -1, so it is not taken for type 0. Types 0 and 6 are
            // masked, with the second argument of MaskNo true for type 0 alone.
            const qint64 cardType = type.isNull() ? -1 : type.asLargeInt();
            shown.setAsString(cardType == 0 || cardType == 6 ? session.MaskNo(number, cardType == 0) : number);
        }
        encrypted.clear();
        cards.post();
    }
}

// Fills the packet in a fixed order: the profile and its travelers first, then the right to this
// very profile, then the details, and the card numbers last. The details look up the rows loaded
// first, and the rights check needs the type and agent from the profile row. Without a RecNo only
// the base class's work is done.
void ProfileServerLoad::GetData(DataSet &dataSet, DataSet *sourceDataSet)
{
    m_w.TdmBaseDSUpdateProvider::GetData(dataSet, sourceDataSet);
    if (m_w.ParamIsNull(RecNoParam))
        return;
    ReadRights::requireProfiles(m_w.GetDatabaseDM());
    // A parameter that was not given counts as false, so card numbers are then included in their
    // masked form.
    const bool noCCData = !m_w.ParamIsNull(NoCCDataParam) && m_w.GetParamAsBoolean(NoCCDataParam);
    const FieldDefs &shape = dataSet.fieldDefs();
    const FieldDefs &travelerDefs = *nestedDefs(shape, QStringLiteral("PassengerQuery"));
    // Shared by all statements of this load, so the cursors made for the travelers serve their
    // details as well. They go away when the load ends.
    LoadCursors cursors;
    // The profile with all its travelers, their links and their own addresses.
    LoadPlan &main = loadPlan(QStringLiteral("Profile"), [&]() -> LoadPlanText {
        QStringList linkColumns;
        // The Passe_ prefix marks the columns of a joined row that belong to the traveler level,
        // so a name that occurs in both Profile and Passenger does not clash.
        for (const auto &[column, name] : travelerLinkFields())
            linkColumns << QStringLiteral("pp.") + column->columnName() + QStringLiteral(" Passe_") + name;
        QStringList travelerColumns;
        for (const ColumnDecl &column : Tables::Passenger.columns) {
            if (ProfileRecordColumns::isCarried(column))
                travelerColumns << QStringLiteral("p.%1 Passe_%1").arg(column.columnName());
        }
        // The left joins keep a profile without travelers, which comes back as one row with empty
        // traveler columns. The linked count is the number of other profiles plus this one: a
        // traveler shared with two more profiles gets 3.
        const QString sql =
            QStringLiteral("select %1, %2, %3, (select count(*)+1 from profilepassenger pp1 where "
                           "pp1.passenger_linkno=pp.passenger_linkno and pp1.profile_linkno<>pp.profile_linkno and "
                           "pp1.agency_linkno=pp.agency_linkno) "
                           "Passe_LinkedProfileCount, %4 from Profile pr left join ProfilePassenger pp on "
                           "pp.Profile_LinkNo=pr.ProfileNo and pp.Agency_LinkNo=pr.Agency_LinkNo left join Passenger p "
                           "on p.PassengerNo=pp.Passenger_LinkNo and p.Agency_LinkNo=pp.Agency_LinkNo left join Address "
                           "ADDR on ADDR.AddressNo=p.Address_LinkNo and ADDR.Agency_LinkNo=p.Agency_LinkNo where "
                           "pr.ProfileNo=:RecNo and "
                           "pr.Agency_LinkNo=:Agency_LinkNo")
                .arg(selectList(shape, ProfileNeverSent, QStringLiteral("pr")), linkColumns.join(QStringLiteral(", ")),
                     travelerColumns.join(QStringLiteral(", ")),
                     selectList(travelerDefs, {}, QStringLiteral("ADDR"), QStringLiteral("Passe"), AddrPrefix));
        // Neither level is find-only, because this statement creates the profile and traveler rows
        // that the later statements look up.
        return {sql,
                {{{}, QStringLiteral("ProfileNo"), {}, ProfileNeverSent, false},
                 {QStringLiteral("PassengerQuery"), QStringLiteral("PassengerNo"), QStringLiteral("Passe"),
                  QStringLiteral("COMMVALUE_FAX,COMMVALUE_PHONE,COMMVALUE_EMAIL,COMMVALUE_WEB"), false}}};
    });
    loadLevels(dataSet, main, cursors);
    // No row means the session's agency has no profile with this number; the answer stays empty
    // and no detail is read.
    if (dataSet.isEmpty())
        return;
    dataSet.first();

    const Field *providerOnly = dataSet.findField(ProfileCols::ServiceProviderOnly);
    // This type decides both the right that is checked and which of the type-specific details are
    // read further down.
    const QString type
        = TKSUserPermissions::ProfileRightsType(dataSet.fieldByName(ProfileCols::ProfileType_LinkCode).asString(),
            providerOnly ? providerOnly->asString() : QString());
    const Field &primaryAgent = dataSet.fieldByName(ProfileCols::PrimaryAgent_LinkNo);
    try {
        ReadRights::requireProfile(m_w.GetDatabaseDM(), type, primaryAgent.isNull() ? 0 : primaryAgent.asLargeInt(),
            dataSet.fieldByName(ProfileCols::ProfileNo).asLargeInt());
    } catch (...) {
        // Nothing of a refused profile stays in the answer.
        emptyDataSet(dataSet);
        throw;
    }
    // Whether a web password is stored, never the password itself.
    const QString passwordSql = QStringLiteral(
        "select 1 ISSET from PROFILE where ProfileNo=:RecNo and Agency_LinkNo=:Agency_LinkNo and WebPassword is not null");
    ServerQuery &stored = m_w.loadQuery(passwordSql);
    // The same text keeps the prepared statement and clears the values.
    stored.setSql(passwordSql);
    m_w.CopyQueryParams(stored, true);
    m_w.OpenRequestQuery(stored, false);
    const bool passwordSet = !stored.result().isEmpty();
    stored.close();
    if (passwordSet) {
        // Logging is off while the marker is written, so that it is not recorded as a change to
        // the profile, and is then put back as it was.
        const bool logging = dataSet.logChanges();
        dataSet.setLogChanges(false);
        dataSet.edit();
        dataSet.fieldByName(ProfileCols::WebPassword).setAsString(ProfileWebPassword::SetMarker);
        dataSet.post();
        dataSet.setLogChanges(logging);
    }
    if (type == u"I" || type == u"C")
        loadProfileDetail(dataSet, cursors, QStringLiteral("AgentQuery"), QStringLiteral("CLIENTAGENT"),
                          QStringLiteral("Client_LinkNo"),
                          QStringLiteral(", (select name from profile where profileno=ClientAgent.agent_linkno and "
                                         "agency_linkno=ClientAgent.agency_linkno) Name"),
                          {}, QStringLiteral("Name"));
    else if (type == u"V")
        loadProfileDetail(dataSet, cursors, QStringLiteral("VendorTidewireQuery"), QStringLiteral("VENDORTIDEWIRE"),
                          QStringLiteral("Profile_LinkNo"),
                          QStringLiteral(", (select PROVIDERNAME from TIDEWIREPROVIDER where "
                                         "TIDEWIRENO=VendorTidewire.TIDEWIRE_LINKNO) TidewireProviderName"),
                          {}, QStringLiteral("TidewireProviderName"));
    else if (type == u"A")
        loadProfileDetail(dataSet, cursors, QStringLiteral("AgentRateQuery"), QStringLiteral("PROFAGENTRATEBYTT"),
                          QStringLiteral("Profile_LinkNo"), {}, {}, {});

    // Leaving NumberEncrypt out of the statement means the stored numbers are not even read when
    // the caller asks for no card data. The longer list also gives this variant a plan of its own.
    const QString cardLeftOut = CardLeftOut + (noCCData ? QStringLiteral(",NumberEncrypt") : QString());
    const QString cardTypeDesc =
        QStringLiteral(", (select DESCRIPTION from CARDTYPE where CARDTYPENO=CC.CARDTYPE_LINKNO) CardTypeDesc");
    loadProfileDetail(dataSet, cursors, QStringLiteral("TravelCategoryQuery"), QStringLiteral("PROFILETRVLCAT"),
                      QStringLiteral("Profile_LinkNo"), {}, {}, {});
    loadProfileDetail(dataSet, cursors, QStringLiteral("CardQuery"), QStringLiteral("CC"), QStringLiteral("Profile_LinkNo"),
                      cardTypeDesc, {}, cardLeftOut);
    loadProfileDetail(dataSet, cursors, QStringLiteral("CommQuery"), QStringLiteral("COMMUNICATION"),
                      QStringLiteral("Profile_LinkNo"), {}, {},
                      QStringLiteral("TravelerName,ExtraSortNo,ISPRIMPASS"));
    loadProfileDetail(dataSet, cursors, QStringLiteral("ProfilePNREntryQuery"), QStringLiteral("PNRENTRY"),
                      QStringLiteral("Profile_LinkNo"), {}, {}, {});
    loadProfileDetail(dataSet, cursors, QStringLiteral("MarketingQuery"), QStringLiteral("MARKETING"),
                      QStringLiteral("Profile_LinkNo"), {}, {}, {});
    loadProfileDetail(dataSet, cursors, QStringLiteral("ProfMoreFieldQuery"), QStringLiteral("PROFMOREFIELD"),
                      QStringLiteral("Profile_LinkNo"), {}, {}, {});
    loadProfileDetail(dataSet, cursors, QStringLiteral("ProfileSpecialDateQuery"), QStringLiteral("SPECIALDATE"),
                      QStringLiteral("Profile_LinkNo"),
                      QStringLiteral(", (select description from specialdatetype where "
                                     "specialdatetypeno=SpecialDate.SpecialDateType_LinkNo) SpecialDateTypeDesc"),
                      {}, QStringLiteral("SpecialDateTypeDesc"));
    loadProfileDetail(dataSet, cursors, QStringLiteral("ProfileMarketingQuery"), QStringLiteral("PROFILEMARKETING"),
                      QStringLiteral("Profile_LinkNo"),
                      QStringLiteral(", (select category_linkno from marketingcode where "
                                     "codeno=profilemarketing.code_linkno) Category_LinkNo"),
                      QStringLiteral("AND CHECKED='Y'"), QStringLiteral("Category_LinkNo"));

    // Addresses with the address types each one serves.
    LoadPlan &addresses = loadPlan(QStringLiteral("AddressQuery"), [&]() -> LoadPlanText {
        const FieldDefs &addressDefs = *nestedDefs(shape, QStringLiteral("AddressQuery"));
        const FieldDefs &instanceDefs = *nestedDefs(shape, QStringLiteral("AddressInstanceQuery"));
        // An address serving three types comes back as three rows with the same AddressNo, which
        // the key brings together under one address. The left join keeps an address that has no
        // type yet.
        return {QStringLiteral("select A.Profile_LinkNo ProfileNo, %1, %2 from Address A left join AddrInstance AI on "
                               "A.AddressNo=AI.Address_LinkNo and AI.Agency_LinkNo=A.Agency_LinkNo where "
                               "A.Profile_LinkNo=:RecNo AND A.Agency_LinkNo=:Agency_LinkNo ORDER BY A.ADDRESSNO")
                    .arg(selectList(addressDefs, {}, QStringLiteral("A"), QStringLiteral("Addr")),
                         selectList(instanceDefs, {}, QStringLiteral("AI"), QStringLiteral("AI"))),
                {{{}, QStringLiteral("ProfileNo"), {}, {}, true},
                 {QStringLiteral("AddressQuery"), QStringLiteral("AddressNo"), QStringLiteral("Addr"), {}, false},
                 {QStringLiteral("AddressInstanceQuery"), QStringLiteral("AddrType_LinkNo"), QStringLiteral("AI"), {},
                  false}}};
    });
    loadLevels(dataSet, addresses, cursors);

    // Attachments: their file content is read on demand, never with the profile.
    LoadPlan &attachments = loadPlan(QStringLiteral("AttachmentQuery"), [&]() -> LoadPlanText {
        const FieldDefs &attachmentDefs = *nestedDefs(shape, QStringLiteral("AttachmentQuery"));
        // Data and Profile_LinkNo are left out of the select and of the copy alike, so the two
        // lists have to be changed together.
        return {QStringLiteral("select AP.Profile_LinkNo ProfileNo, %1 from AttachmentProfile AP join Attachment A on "
                               "AP.Attachment_LinkNo=A.AttachNo and A.Agency_LinkNo=AP.Agency_LinkNo Where "
                               "AP.Profile_LinkNo=:RecNo AND AP.Agency_LinkNo=:Agency_LinkNo")
                    .arg(selectList(attachmentDefs, QStringLiteral("Data,Profile_LinkNo"), QStringLiteral("A"))),
                {{{}, QStringLiteral("ProfileNo"), {}, {}, true},
                 {QStringLiteral("AttachmentQuery"), {}, {}, QStringLiteral("Data,Profile_LinkNo"), false}}};
    });
    loadLevels(dataSet, attachments, cursors);

    LoadPlan &providers = loadPlan(QStringLiteral("ProfProvLinkQuery"), []() -> LoadPlanText {
        // The names and ids shown for a provider come from the provider's own profile row, joined
        // within the same agency.
        return {QStringLiteral("select pp.Profile_LinkNo ProfileNo, pp.Profile_LinkNo, pp.Provider_LinkNo, "
                               "pp.Agency_LinkNo, p.name, p.interfaceid, p.firstname, p.lastname, p.vendorid from "
                               "ProfProvLink pp join profile p on p.profileno=pp.provider_linkno and "
                               "p.Agency_LinkNo=pp.Agency_LinkNo Where pp.Profile_LinkNo=:RecNo AND "
                               "pp.Agency_LinkNo=:Agency_LinkNo"),
                {{{}, QStringLiteral("ProfileNo"), {}, {}, true},
                 {QStringLiteral("ProfProvLinkQuery"), {}, {}, {}, false}}};
    });
    loadLevels(dataSet, providers, cursors);

    // Document remarks with the documents each one prints on.
    LoadPlan &remarks = loadPlan(QStringLiteral("ItinInvRemarksQuery"), [&]() -> LoadPlanText {
        const FieldDefs &remarkDefs = *nestedDefs(shape, QStringLiteral("ItinInvRemarksQuery"));
        const FieldDefs &remInstanceDefs = *nestedDefs(shape, QStringLiteral("ItinInvRemInstanceQuery"));
        QStringList documentFlags;
        const std::pair<const char *, int> documents[] = {
            {"INCINV", 0}, {"INCITIN", 1}, {"INCSTMT", 2}, {"INCRCPT", 5}, {"INCPROP", 6}};
        // Each flag becomes a subselect that answers X when the remark has an instance of that
        // kind and null otherwise. Kind 5, for example, fills ItinI_INCRCPT, whose prefix leads it
        // to the remark level. The flag names are kept out of the remark's own column list because
        // they are not read from its table.
        for (const auto &[flag, kind] : documents)
            documentFlags << QStringLiteral("(select 'X' from ITININVREMINSTANCE where ITININVREMARKS_LINKNO = "
                                            "ir.ITININVREMARKSNO AND RESREMARKSTYPE_LINKNO = %1) ItinI_%2")
                                 .arg(kind)
                                 .arg(QLatin1String(flag));
        const QString documentFlagNames = QStringLiteral("INCINV,INCITIN,INCSTMT,INCRCPT,INCPROP");
        return {QStringLiteral("select ir.Profile_LinkNo ProfileNo, %1, %2, %3 from ItinInvRemarks ir left join "
                               "ItinInvRemInstance ii on ii.ITININVREMARKS_LINKNO=ir.ITININVREMARKSNO and "
                               "ii.Agency_LinkNo=ir.Agency_LinkNo where ir.Profile_LinkNo=:RecNo AND "
                               "ir.Agency_LinkNo=:Agency_LinkNo")
                    .arg(selectList(remarkDefs, documentFlagNames, QStringLiteral("ir"), QStringLiteral("ItinI")),
                         documentFlags.join(QStringLiteral(", ")),
                         selectList(remInstanceDefs, {}, QStringLiteral("ii"), QStringLiteral("II"))),
                {{{}, QStringLiteral("ProfileNo"), {}, {}, true},
                 {QStringLiteral("ItinInvRemarksQuery"), QStringLiteral("ItinInvRemarksNo"), QStringLiteral("ItinI"),
                  {}, false},
                 {QStringLiteral("ItinInvRemInstanceQuery"),
                  QStringLiteral("ITININVREMARKS_LINKNO,RESREMARKSTYPE_LINKNO"), QStringLiteral("II"), {}, false}}};
    });
    loadLevels(dataSet, remarks, cursors);

    // The travelers' own rows, each kind in one statement over all travelers of the profile.
    DataSet &travelers = loadCursor(cursors, dataSet, QStringLiteral("PassengerQuery"));
    // A profile without travelers has no parent rows for the traveler details, so their four
    // statements and the masking of traveler cards are skipped.
    const bool hasTravelers = !travelers.isEmpty();
    if (hasTravelers) {
        loadTravelerDetail(dataSet, cursors, QStringLiteral("PassengerCommQuery"), QStringLiteral("Communication C"),
                           QStringLiteral("C"), {}, QStringLiteral("TravelerName,ExtraSortNo,ISPRIMPASS"));
        loadTravelerDetail(dataSet, cursors, QStringLiteral("PassengerCardQuery"), QStringLiteral("CC C"), QStringLiteral("C"),
                           QStringLiteral(", (select DESCRIPTION from CARDTYPE where CARDTYPENO=C.CARDTYPE_LINKNO) "
                                          "CardTypeDesc"),
                           cardLeftOut);
        loadTravelerDetail(dataSet, cursors, QStringLiteral("PassengerPrefVendorQuery"), QStringLiteral("PasPrefVendor pv"),
                           QStringLiteral("pv"),
                           QStringLiteral(", (select name from profile where profileno=pv.vendor_linkno and "
                                          "agency_linkno=pv.agency_linkno) Name"),
                           QStringLiteral("Name"));
        loadTravelerDetail(dataSet, cursors, QStringLiteral("PassengerPNREntryQuery"), QStringLiteral("PNREntry E"),
                           QStringLiteral("E"), {}, {});
    }

    // Runs after the card details are loaded, on the cards of the current profile row.
    maskCardNumbers(loadCursor(cursors, dataSet, QStringLiteral("CardQuery")), !noCCData);
    if (hasTravelers) {
        // This cursor follows the current traveler, so each step of the loop below brings that
        // traveler's cards under it, and the masking reaches the cards of all travelers through
        // one cursor.
        DataSet &travelerCards = loadCursor(cursors, travelers, QStringLiteral("PassengerCardQuery"));
        for (travelers.first(); !travelers.eof(); travelers.next())
            maskCardNumbers(travelerCards, !noCCData);
    }
    dataSet.first();
}
