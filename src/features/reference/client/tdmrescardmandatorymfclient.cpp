/*
 * Holds the more-field rule rows and, in m_travelCats, the travel categories nested in the current
 * one. Moving the rule cursor therefore changes which categories are seen, and the methods here
 * depend on that order: first stand on a rule row, then work on its categories.
 * WriteMoreFieldRules brings the rows in line with a rule list by deleting, editing and adding,
 * and calls writeTravelCats to do the same for each rule's categories.
 */
#include "features/reference/client/tdmrescardmandatorymfclient.h"

#include "data/dataset/field.h"
#include "features/reference/client/manditoryfields.h"
#include "features/reference/model/referencecolumns.h"
#include "features/reference/model/referencetables.h"
#include "features/reference/server/tdmrescardmandatorymfserver.h"

namespace ResMandatoryMFTvlCols = ReferenceTables::ResMandatoryMFTvlCols;
namespace ResMandatoryMFCols = ReferenceTables::ResMandatoryMFCols;

TdmRescardMandatoryMFClient::TdmRescardMandatoryMFClient(TDMAppServerClient *ParamDMAppServerClient)
    : LookupProviderClient(ParamDMAppServerClient, ReferenceTables::ResMandatoryMF)
{
}

std::unique_ptr<TdmBaseDataSnap> TdmRescardMandatoryMFClient::CreateLocalAppServer() const
{
    return std::make_unique<TdmRescardMandatoryMFServer>();
}

void TdmRescardMandatoryMFClient::LoadRescardMandatoryMFs()
{
    Load();
    DataSet &rows = GetMainQueryDataset();
    // The nested rows are a dataset field of the rule rows, so they can be bound only once the
    // query has opened the dataset.
    if (rows.isActive())
        m_travelCats.setDataSetField(&rows.fieldByName(QStringLiteral("qResMandatoryMFTvl")));
}

qint64 TdmRescardMandatoryMFClient::InsertRescardMandatoryMF()
{
    return InsertRow();
}

qint64 TdmRescardMandatoryMFClient::InsertRescardMandatoryMFTvl()
{
    DataSet &rules = GetMainQueryDataset();
    // The rule row is posted before a nested row is added to it; its key is then read below as the
    // new row's link.
    if (rules.state() == DataSetState::Edit || rules.state() == DataSetState::Insert)
        rules.post();
    const qint64 key = GetNextTempRecNo();
    m_travelCats.append();
    m_travelCats.fieldByName(ResMandatoryMFTvlCols::RESMANDATORYMFTVLNO).setAsLargeInt(key);
    m_travelCats.fieldByName(ResMandatoryMFTvlCols::RESMANDATORYMF_LINKNO)
        .setAsLargeInt(rules.fieldByName(ResMandatoryMFCols::RESMANDATORYMFNO).asLargeInt());
    return key;
}

void TdmRescardMandatoryMFClient::WriteMoreFieldRules(const TResManditoryMFList &rules)
{
    DataSet &rows = GetMainQueryDataset();
    if (!rows.isActive())
        LoadRescardMandatoryMFs();
    rows.first();
    // First pass, deletions only. With rows for categories 4 and 7 and rules for 7 and 9, it
    // removes 4; the second pass then edits 7 and adds 9. After deleteRow the cursor already
    // stands on the following row, so next() is called only for a row that stays.
    while (!rows.eof()) {
        if (rules.FindFieldNo(rows.fieldByName(ResMandatoryMFCols::RESCARDMOREFIELDCAT_LINKNO).asInteger())) {
            rows.next();
            continue;
        }
        // The nested rows go before their rule row: once that is deleted, m_travelCats would show
        // the categories of another rule.
        for (m_travelCats.first(); !m_travelCats.isEmpty();)
            m_travelCats.deleteRow();
        rows.deleteRow();
    }
    for (int i = 0; i < rules.Count(); ++i) {
        const TResMandatoryMF &rule = rules.GetItem(i);
        if (rows.locate(ResMandatoryMFCols::RESCARDMOREFIELDCAT_LINKNO, {qint64(rule.FieldNo())}))
            rows.edit();
        else
            InsertRescardMandatoryMF();
        rows.fieldByName(ResMandatoryMFCols::RESCARDMOREFIELDCAT_LINKNO).setAsLargeInt(rule.FieldNo());
        rows.fieldByName(ResMandatoryMFCols::MANDATORYFLD).setAsString(rule.OpType());
        rows.fieldByName(ResMandatoryMFCols::REQUIRERESEXIST)
            .setAsString(rule.Required() ? QStringLiteral("Y") : QStringLiteral("N"));
        // Posted before the categories are written, so the cursor stands on a finished rule row
        // whose key the new category rows can take.
        rows.post();
        writeTravelCats(rule.TravelCats());
    }
}

void TdmRescardMandatoryMFClient::writeTravelCats(const TMFTravelCatList &cats)
{
    m_travelCats.first();
    // Rows that stay are not rewritten and so keep their keys: with 1 and 2 stored and 2 and 3
    // wanted, 1 is deleted, 2 is left alone and 3 is added.
    while (!m_travelCats.eof()) {
        if (cats.Contains(m_travelCats.fieldByName(ResMandatoryMFTvlCols::TRAVELCATEGORY_LINKNO).asInteger()))
            m_travelCats.next();
        else
            m_travelCats.deleteRow();
    }
    for (int i = 0; i < cats.Count(); ++i) {
        const qint64 travelCat = cats.GetItem(i).TravelCat();
        // Skips categories that are already stored, and also a category that `cats` lists twice,
        // since the first one has been posted by then.
        if (m_travelCats.locate(ResMandatoryMFTvlCols::TRAVELCATEGORY_LINKNO, {travelCat}))
            continue;
        InsertRescardMandatoryMFTvl();
        m_travelCats.fieldByName(ResMandatoryMFTvlCols::TRAVELCATEGORY_LINKNO).setAsLargeInt(travelCat);
        m_travelCats.post();
    }
}
