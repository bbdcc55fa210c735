/*
 * Reads and edits the home page settings of one edition, and runs checks and bulk changes on
 * profile and marketing data. The settings go through the provider's hooks: the request parameter
 * selects the row, and the record hook writes an edit itself. The other actions use queries whose
 * SQL is set once in the constructor and whose values are bound before each run. The checks are
 * read-only, while the bulk changes run between StartTransaction and CommitTransaction, with a
 * rollback and rethrow on failure.
 */
#include "features/reference/server/tdmprivatelabelserver.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/tbasedatabasedatamodule.h"
#include "features/reference/model/referencecolumns.h"
#include "features/reference/model/referencetables.h"
#include "platform/exception.h"

#include <QCoreApplication>

namespace PrivLabelSettingsCols = ReferenceTables::PrivLabelSettingsCols;

namespace MarketingCategoryCols = ReferenceTables::MarketingCategoryCols;
namespace MarketingCodeCols = ReferenceTables::MarketingCodeCols;

namespace {

// One name serves as request parameter, SQL placeholder and delta field, so the three must stay
// equal.
const QString EditionParam = PrivLabelSettingsCols::PRIVATELABEL_LINKNO;
// The number of characters of MARKETINGCATEGORY.DESCRIPTION.
constexpr int CategoryNameLength = 20;

QString privLabelText(const char *text)
{
    return QCoreApplication::translate("TdmPrivateLabelServer", text);
}

// The failure of one stage of installing presets: the stage's text and the database's reason.
[[noreturn]] void failStage(const QString &text, const std::exception &error)
{
    // Only the program's own Exception carries a detail text; for other exceptions the detail
    // stays empty. The cast keeps that detail when the message gets its stage text in front.
    const auto *own = dynamic_cast<const Exception *>(&error);
    throw Exception(text + messageOf(error), own ? own->detail() : QString());
}

} // namespace

TdmPrivateLabelServer::TdmPrivateLabelServer()
    : m_otherSegLink1(CreateQuery(QStringLiteral("OtherSegLink1"), ServerQuery::TransactionKind::ReadOnly))
    , m_otherSegLink2(CreateQuery(QStringLiteral("OtherSegLink2"), ServerQuery::TransactionKind::ReadOnly))
    , m_checkedMarks(CreateQuery(QStringLiteral("CheckedMarks"), ServerQuery::TransactionKind::ReadOnly))
    , m_clearProfileSeg(CreateWriteQuery(QStringLiteral("ClearProfileSegQuery")))
    , m_deleteProfileMarks(CreateWriteQuery(QStringLiteral("DeleteProfileMarks")))
    , m_deleteCodes(CreateWriteQuery(QStringLiteral("DeleteCodes")))
    , m_deleteCategories(CreateWriteQuery(QStringLiteral("DeleteCategories")))
    , m_insertCategory(CreateWriteQuery(QStringLiteral("InsertCategory")))
    , m_insertCode(CreateWriteQuery(QStringLiteral("InsertCode")))
{
    // The first link is asked alone: the second is read only when no profile has a first one elsewhere.
    m_otherSegLink1.setSql(QStringLiteral("select first 1 1 from PROFILE where AGENCY_LINKNO=:AGENCY_LINKNO "
                                          "and PRIVLABEL_LINKNO1 is not null and PRIVLABEL_LINKNO1<>:PRIVNO"));
    m_otherSegLink2.setSql(QStringLiteral("select first 1 1 from PROFILE where AGENCY_LINKNO=:AGENCY_LINKNO "
                                          "and PRIVLABEL_LINKNO2 is not null and PRIVLABEL_LINKNO2<>:PRIVNO"));
    // "first 1 1" fetches at most one row holding the constant 1, as only the existence of a match
    // matters.
    m_checkedMarks.setSql(QStringLiteral("select first 1 1 from PROFILEMARKETING where AGENCY_LINKNO=:AGENCY_LINKNO "
                                         "and CHECKED='Y'"));
    // Each edition link is cleared with its segment link, so no segment is left without the
    // edition it belongs to.
    m_clearProfileSeg.setSql(QStringLiteral("update PROFILE set PRIVLABEL_LINKNO1=null, SEG_LINKNO1=null, "
                                            "PRIVLABEL_LINKNO2=null, SEG_LINKNO2=null "
                                            "where AGENCY_LINKNO=:AGENCY_LINKNO"));
    // The categories and codes serve every agency; a profile's selections are its agency's own.
    m_deleteProfileMarks.setSql(QStringLiteral("delete from PROFILEMARKETING where AGENCY_LINKNO=:AGENCY_LINKNO "
                                               "and CODE_LINKNO in (select CODENO from MARKETINGCODE)"));
    m_deleteCodes.setSql(QStringLiteral("delete from MARKETINGCODE"));
    m_deleteCategories.setSql(QStringLiteral("delete from MARKETINGCATEGORY"));
    m_insertCategory.setSql(QStringLiteral("insert into MARKETINGCATEGORY (CATEGORYNO, DESCRIPTION) "
                                           "values (:CATEGORYNO, :DESCRIPTION)"));
    // The code's key is drawn inside the statement, because no later row needs to know it. A
    // category's key is fetched beforehand, since its codes have to refer to it.
    m_insertCode.setSql(QStringLiteral("insert into MARKETINGCODE (CODENO, CATEGORY_LINKNO, CODEVALUE, MERGECODE) "
                                       "values (gen_id(%1, 1), :CATEGORY_LINKNO, :CODEVALUE, :MERGECODE)")
                            .arg(ReferenceTables::MarketingCode.generatorName()));
}

TdmPrivateLabelServer::~TdmPrivateLabelServer() = default;

// The parameter's name matches the placeholder in the main query, which thereby reads only the
// requested edition.
void TdmPrivateLabelServer::CreateQueryParams(Params &params)
{
    TdmBaseDSUpdateProvider::CreateQueryParams(params);
    params.createParam(ftLargeint, EditionParam);
}

// Only the select and the update get a text here: BeforeUpdateRecordHook refuses inserts and
// deletes before a statement would be needed.
void TdmPrivateLabelServer::AfterCreateHook()
{
    TdmBaseDSUpdateProvider::AfterCreateHook();
    const QString table = ReferenceTables::PrivLabelSettings.tableName();
    MainQuery().setSql(QStringLiteral("select HOMEPAGELABEL, HOMEPAGEURL, SENDLOGINPARAMS, PRIVATELABEL_LINKNO from ")
                       + table + QStringLiteral(" where PRIVATELABEL_LINKNO = :PRIVATELABEL_LINKNO"));
    UpdateQuery().setSql(QStringLiteral("update ") + table
                         + QStringLiteral(" set HOMEPAGELABEL=:HOMEPAGELABEL, HOMEPAGEURL=:HOMEPAGEURL, "
                                          "SENDLOGINPARAMS=:SENDLOGINPARAMS where PRIVATELABEL_LINKNO=:PRIVATELABEL_LINKNO"));
}

void TdmPrivateLabelServer::BeforeUpdateRecordHook(DataSet &sourceDS, DataSet &deltaDS, bool &applied,
                                                   UpdateKind updateKind)
{
    TdmBaseDSUpdateProvider::BeforeUpdateRecordHook(sourceDS, deltaDS, applied, updateKind);
    // Rows of a nested dataset are not settings rows and are left alone.
    if (deltaDS.dataSetField())
        return;
    if (updateKind == UpdateKind::Insert)
        throw Exception(privLabelText("PrivLabelSettings Insert Not Allowed."));
    if (updateKind == UpdateKind::Delete)
        throw Exception(privLabelText("PrivLabelSettings Deletion Not Allowed."));
    ServerQuery &update = UpdateQuery();
    Params &params = update.params();
    // An edited row carries only what changed: the rest keeps its loaded value, the key as loaded.
    for (ColumnName name : {PrivLabelSettingsCols::HOMEPAGELABEL, PrivLabelSettingsCols::HOMEPAGEURL,
                            PrivLabelSettingsCols::SENDLOGINPARAMS})
        ParameterBinder::bindField(deltaDS.fieldByName(name), params.paramByName(name), fvtDeltaValue);
    // The old value keeps the update on the row that was loaded: if a client changes the key from
    // 3 to 5, edition 3 is still the one written, and its key stays 3.
    ParameterBinder::bindField(deltaDS.fieldByName(EditionParam), params.paramByName(EditionParam), fvtOldValue);
    LogQueryStart(update);
    LogQueryParams(update);
    update.execute(GetDatabaseDM());
    // Zero rows means the edition's row is no longer there, so the edit must not pass as saved.
    if (update.rowsAffected() != 1)
        throw Exception(QCoreApplication::translate("LookupProviderServer", "Error Updating record"));
}

// Runs an existence query under a connection hold labelled with the module and query names. The
// result is taken before the hold is released; if the query throws, the hold's destructor is what
// runs instead.
bool TdmPrivateLabelServer::anyRow(ServerQuery &query)
{
    ConnectionHold hold(*this, Name() + u':' + query.name());
    const bool found = FindsRow(query);
    hold.release();
    return found;
}

// With PrivNo 7, a profile linked to 7 and 9 passes the first query and is found by the second.
// Profiles whose links are all null or 7 give false.
bool TdmPrivateLabelServer::CheckProfSegCodeExistThatNotPrivNo(qint64 PrivNo)
{
    m_otherSegLink1.paramByName(QStringLiteral("PRIVNO")).setAsLargeInt(PrivNo);
    if (anyRow(m_otherSegLink1))
        return true;
    m_otherSegLink2.paramByName(QStringLiteral("PRIVNO")).setAsLargeInt(PrivNo);
    return anyRow(m_otherSegLink2);
}

// Selections whose CHECKED is not 'Y' do not count, so the answer can be false although selection
// rows exist.
bool TdmPrivateLabelServer::CheckAnyProfMarkExist()
{
    return anyRow(m_checkedMarks);
}

// Both callers, the clearing and the preset installation, open the transaction before the first
// write and end it themselves.
void TdmPrivateLabelServer::runWrite(ServerQuery &query)
{
    ExecuteWrite(query);
}

void TdmPrivateLabelServer::ClearProfileSegmentationLinks()
{
    const QString action = QStringLiteral("ClearProfileSegmentationLinks");
    StartTransaction(action);
    try {
        runWrite(m_clearProfileSeg);
    } catch (const std::exception &error) {
        // The message is recorded before the rollback, and the bare throw passes on the same
        // exception with its type and detail intact.
        SetExceptionMsg(messageOf(error));
        RollbackTransaction(action);
        throw;
    }
    CommitTransaction(action);
}

// Deletes from the dependent rows upwards. The selections are found through the codes still in
// MARKETINGCODE, so they must go first; the codes refer to categories and go before them. A
// failure in any of the three gets the same stage text.
void TdmPrivateLabelServer::emptyMarketingTables()
{
    try {
        runWrite(m_deleteProfileMarks);
        runWrite(m_deleteCodes);
        runWrite(m_deleteCategories);
    } catch (const std::exception &error) {
        failStage(privLabelText("Unable to empty table.  Reason: "), error);
    }
}

// Expects the emptied tables and the open transaction of InstallMarketingPresets. keys[i] holds
// the new key of categories[i], which is how the second pass links codes to their category.
void TdmPrivateLabelServer::insertPresets(const std::vector<MarketingPresetCategory> &categories)
{
    const QString errorSaving = privLabelText("Error Saving");
    // Every category first, then every code, each in list order: the ascending keys give the display order.
    std::vector<qint64> keys;
    keys.reserve(categories.size());
    try {
        for (const MarketingPresetCategory &category : categories) {
            // If the keys drawn are 41 and 42, the codes of the second category are stored with
            // CATEGORY_LINKNO 42.
            const qint64 key = GetDatabaseDM().NextKey(ReferenceTables::MarketingCategory);
            m_insertCategory.paramByName(MarketingCategoryCols::CATEGORYNO).setAsLargeInt(key);
            // A name of 26 characters is stored as its first 20, rather than being handed to the
            // column too long.
            m_insertCategory.paramByName(MarketingCategoryCols::DESCRIPTION)
                .setAsString(category.name.left(CategoryNameLength));
            runWrite(m_insertCategory);
            if (m_insertCategory.rowsAffected() != 1)
                throw Exception(QCoreApplication::translate("LookupProviderServer", "Error Inserting record"));
            keys.push_back(key);
        }
    } catch (const std::exception &error) {
        failStage(errorSaving + privLabelText(" MARKETINGCATEGORY changes.  Reason: "), error);
    }
    try {
        for (std::size_t i = 0; i < categories.size(); ++i) {
            // A category without codes is still stored; this loop just has nothing to add for it.
            for (const auto &[code, mergeId] : categories[i].codes) {
                m_insertCode.paramByName(MarketingCodeCols::Category_LinkNo).setAsLargeInt(keys[i]);
                m_insertCode.paramByName(MarketingCodeCols::CodeValue).setAsString(code);
                Param &merge = m_insertCode.paramByName(MarketingCodeCols::MergeCode);
                // The same parameter object is used for every code, so an empty merge ID has to
                // clear it; otherwise the previous code's ID would be written again.
                if (mergeId.isEmpty())
                    merge.clear();
                else
                    merge.setAsString(mergeId);
                runWrite(m_insertCode);
                // Thrown inside the try, so the caller sees the stage text in front: "Error Saving
                // MARKETINGCODES changes.  Reason: Error Inserting record".
                if (m_insertCode.rowsAffected() != 1)
                    throw Exception(QCoreApplication::translate("LookupProviderServer", "Error Inserting record"));
            }
        }
    } catch (const std::exception &error) {
        failStage(errorSaving + privLabelText(" MARKETINGCODES changes.  Reason: "), error);
    }
}

// Emptying and refilling share one transaction, so a failed insert also brings the old lists back.
// An empty list is accepted: it removes the old entries, inserts nothing and commits.
void TdmPrivateLabelServer::InstallMarketingPresets(const std::vector<MarketingPresetCategory> &categories)
{
    const QString action = QStringLiteral("InitPrivateLabelMarketingCategories");
    StartTransaction(action);
    try {
        emptyMarketingTables();
        insertPresets(categories);
    } catch (const std::exception &error) {
        // By now the message already names the stage that failed, as both steps wrap their errors
        // in failStage.
        SetExceptionMsg(messageOf(error));
        RollbackTransaction(action);
        throw;
    }
    CommitTransaction(action);
}
