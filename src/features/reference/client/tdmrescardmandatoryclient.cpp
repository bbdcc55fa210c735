/*
 * Loads, edits and saves two sets of rules as one: the field flags in this module's single row and
 * the more-field rules in the module it owns. A load copies both datasets into m_rules, which
 * readers use. Editing goes the other way: WriteRescardMandatory puts a rule set into the
 * datasets, and then SaveRescardMandatory sends both sets of changes in one server call or
 * DiscardPendingChanges drops them. A successful save ends with a fresh load, so m_rules then
 * follows what was stored.
 */
#include "features/reference/client/tdmrescardmandatoryclient.h"

#include "data/dataset/field.h"
#include "features/reference/client/savechanges.h"
#include "features/reference/client/tdmrescardmandatorymfclient.h"
#include "features/reference/model/referencecolumns.h"
#include "features/reference/model/referencetables.h"
#include "features/reference/server/tdmrescardmandatoryserver.h"
#include "remote/remotemethodcatalogue.h"

namespace ResMandatoryMFCols = ReferenceTables::ResMandatoryMFCols;
namespace ResMandatoryMFTvlCols = ReferenceTables::ResMandatoryMFTvlCols;

TdmRescardMandatoryClient::TdmRescardMandatoryClient(TDMAppServerClient *ParamDMAppServerClient)
    : LookupProviderClient(ParamDMAppServerClient, ReferenceTables::ResMandatory)
{
}

TdmRescardMandatoryClient::~TdmRescardMandatoryClient() = default;

std::unique_ptr<TdmBaseDataSnap> TdmRescardMandatoryClient::CreateLocalAppServer() const
{
    return std::make_unique<TdmRescardMandatoryServer>();
}

TdmRescardMandatoryMFClient &TdmRescardMandatoryClient::dmRescardMandatoryMF()
{
    if (!m_moreFields)
        m_moreFields = CreateClientDM<TdmRescardMandatoryMFClient>(&DMAppServerClient());
    return *m_moreFields;
}

void TdmRescardMandatoryClient::LoadRescardMandatory()
{
    Load();
    // The reset comes before the check for a row, so flags from an earlier load do not survive
    // when no row is stored. The object itself stays, as ResMandatoryField hands out a reference
    // to it.
    m_rules.Reset();
    DataSet &rows = GetMainQueryDataset();
    if (rows.isActive() && rows.recordCount() > 0) {
        rows.first();
        const auto &fields = TResMandatoryField::Fields();
        // Position i names both the flag and its column. WriteRescardMandatory uses the same table
        // in the same way, so a flag returns to the column it was read from.
        for (std::size_t i = 0; i < fields.size(); ++i)
            m_rules.SetFlag(ResField(i), rows.fieldByName(fields[i].column).asString());
    }
    TdmRescardMandatoryMFClient &moreFields = dmRescardMandatoryMF();
    moreFields.PrepareQuery();
    moreFields.LoadRescardMandatoryMFs();
    DataSet &rules = moreFields.GetMainQueryDataset();
    if (!rules.isActive())
        return;
    DataSet &travelCats = moreFields.cdsResMandatoryMFTvl();
    TResManditoryMFList &list = m_rules.ResMoreFieldList();
    // Walks with the cursor instead of reading by row number, because travelCats shows only the
    // categories of the current rule row; each next() changes what the inner loop sees.
    for (rules.first(); !rules.eof(); rules.next()) {
        const int index = list.Add(rules.fieldByName(ResMandatoryMFCols::RESCARDMOREFIELDCAT_LINKNO).asInteger(),
                                   rules.fieldByName(ResMandatoryMFCols::MANDATORYFLD).asString(),
                                   rules.fieldByName(ResMandatoryMFCols::REQUIRERESEXIST).asString() == u'Y');
        TMFTravelCatList &cats = list.GetItem(index).TravelCats();
        for (travelCats.first(); !travelCats.eof(); travelCats.next())
            cats.Add(travelCats.fieldByName(ResMandatoryMFTvlCols::TRAVELCATEGORY_LINKNO).asInteger());
    }
    rules.first();
}

void TdmRescardMandatoryClient::SaveRescardMandatory()
{
    // The cast gives null when there is no in-process server of this type. Raising here, before
    // any changes are taken, leaves the datasets untouched.
    auto *server = dynamic_cast<TdmRescardMandatoryServer *>(LocalAppServer());
    if (!server) {
        throw SaveChangesFailure(Exception(
            RemoteMethodCatalogue::notServedMessage(QStringLiteral("TdmRescardMandatoryServer.ApplyRescardMandatory"))));
    }
    DataSet &ruleRows = GetMainQueryDataset();
    DataSet &moreFieldRows = dmRescardMandatoryMF().GetMainQueryDataset();
    DataSet &travelCats = dmRescardMandatoryMF().cdsResMandatoryMFTvl();
    // A travel-category row still being edited is posted first, so that its values are part of the
    // changes taken below.
    if (travelCats.isActive() && (travelCats.state() == DataSetState::Edit || travelCats.state() == DataSetState::Insert))
        travelCats.post();
    DataSet rulesDelta;
    DataSet moreFieldDelta;
    TakePendingChanges(ruleRows, rulesDelta);
    TakePendingChanges(moreFieldRows, moreFieldDelta);
    try {
        // Both deltas travel in one call so that the server can store them together. Repeat::Never
        // is passed because a second run would send the same inserts and edits again.
        RunDSMethod(
            QStringLiteral("TdmRescardMandatoryClient.SaveRescardMandatory"),
            [&] { server->ApplyRescardMandatory(rulesDelta, moreFieldDelta); }, Repeat::Never);
    } catch (const std::exception &error) {
        // Leaving here skips the merges below, so both datasets keep their changes pending and the
        // save can be tried again.
        throw SaveChangesFailure(error);
    }
    // The merges run only after the server call has returned, and before the reload replaces the
    // rows.
    MergeSavedChanges(ruleRows);
    MergeSavedChanges(moreFieldRows);
    PrepareQuery();
    LoadRescardMandatory();
}

void TdmRescardMandatoryClient::WriteRescardMandatory(const TResMandatoryField &rules)
{
    DataSet &row = GetMainQueryDataset();
    if (!row.isActive())
        LoadRescardMandatory();
    // Both branches leave the row open for writing, in insert or edit state, which the field
    // assignments below need until post() closes it.
    if (row.isEmpty()) {
        InsertRescardMandatory();
    } else {
        row.first();
        row.edit();
    }
    const auto &fields = TResMandatoryField::Fields();
    for (std::size_t i = 0; i < fields.size(); ++i)
        row.fieldByName(fields[i].column).setAsString(rules.Flag(ResField(i)));
    row.post();
    dmRescardMandatoryMF().WriteMoreFieldRules(rules.ResMoreFieldList());
}

void TdmRescardMandatoryClient::DiscardPendingChanges()
{
    // The more-field module is made here if it was not used before; its dataset is then not open
    // and is skipped. m_rules is not touched.
    for (DataSet *rows : {&GetMainQueryDataset(), &dmRescardMandatoryMF().GetMainQueryDataset()}) {
        if (rows->isActive())
            rows->cancelUpdates();
    }
}

qint64 TdmRescardMandatoryClient::InsertRescardMandatory()
{
    return InsertRow();
}
