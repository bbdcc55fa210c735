/*
 * Runs the dialog that adds or changes one res card more-field category and writes the accepted
 * values to the category dataset. Add and Modify both end in run, which for a change reads and
 * edits the current row, so Modify has to locate that row first. The dialog learns about other
 * categories and rules through the lists and hooks prepared here. A rule to be removed is only
 * noted in the CategoryRuleDrops passed in, and goes when that is applied.
 */
#include "features/reference/ui/rescardcategoryeditor.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/reference/client/referencecache.h"
#include "features/reference/client/tdmmorefieldcatsclient.h"
#include "features/reference/client/tdmrescardmandatoryclient.h"
#include "features/reference/client/tdmrescardmorefieldcatsclient.h"
#include "features/reference/model/referencecolumns.h"
#include "features/reference/ui/categoryruledrops.h"
#include "features/reference/ui/tfmrescardcategoryname.h"
#include "platform/exception.h"
#include "util/lookuplist.h"

namespace ResCardCatCols = ReferenceTables::RescardMoreFieldCatCols;
namespace ProfileCatCols = ReferenceTables::MoreFieldCatCols;

namespace {

// The blank entry with number 0 comes first and stands for "no profile category", the link a new
// category starts with. With an inactive dataset it is the only entry.
void profileCategoryList(DataSet &rows, LookupList &list)
{
    list.clear();
    list.add(QStringLiteral(" "), 0);
    if (!rows.isActive())
        return;
    const Field &name = rows.fieldByName(ProfileCatCols::CATEGORY);
    const Field &number = rows.fieldByName(ProfileCatCols::MOREFIELDCATNO);
    for (int row = 0; row < rows.recordCount(); ++row)
        list.add(rows.valueAt(row, name).toString(), rows.valueAt(row, number).toLongLong());
}

// Pairs each category number, as text, with its UDIDNO: category 5 with UDID 12 becomes "5" and
// 12. Unlike the list above it does not test for an active dataset; the caller does.
void udidUseList(DataSet &rows, LookupList &list)
{
    list.clear();
    const Field &number = rows.fieldByName(ResCardCatCols::RESCARDMOREFIELDCATNO);
    const Field &udid = rows.fieldByName(ResCardCatCols::UDIDNO);
    for (int row = 0; row < rows.recordCount(); ++row)
        list.add(rows.valueAt(row, number).toString(), rows.valueAt(row, udid).toLongLong());
}

} // namespace

RescardCategoryEditor::RescardCategoryEditor(const Sources &sources, CategoryRuleDrops &drops)
    : m_sources(sources)
    , m_drops(drops)
{
}

bool RescardCategoryEditor::Add(QWidget *parent)
{
    return run(parent, true);
}

bool RescardCategoryEditor::Modify(QWidget *parent, int catNo)
{
    DataSet &rows = m_sources.categories->GetMainQueryDataset();
    if (!rows.isActive() || rows.isEmpty())
        return false;
    // A number that is not found raises instead of going on, because run would otherwise edit
    // whichever row happens to be current.
    if (!rows.locate(ResCardCatCols::RESCARDMOREFIELDCATNO, {qint64(catNo)}))
        throw Exception(QStringLiteral("Cannot find RESCARDMOREFIELDCATNO=") + QString::number(catNo));
    return run(parent, false);
}

bool RescardCategoryEditor::run(QWidget *parent, bool isNew)
{
    DataSet &rows = m_sources.categories->GetMainQueryDataset();
    TfmRescardCategoryName::Hooks hooks;
    // Without a rules module the hook stays empty.
    if (TdmRescardMandatoryClient *rules = m_sources.rules)
        hooks.hasResCardRule = [rules](int catNo) { return CategoryRuleDrops::HasResCardRule(*rules, catNo); };
    DataSet *profile = m_sources.profileCategories ? &m_sources.profileCategories->GetMainQueryDataset() : nullptr;
    // Answers false, leaving the category untouched, when there is no profile module, its dataset
    // is inactive or no row has the number.
    hooks.profileCategory = [profile](int profCatNo, TfmRescardCategoryName::ProfileCategory &category) {
        if (!profile || !profile->isActive())
            return false;
        const Field &number = profile->fieldByName(ProfileCatCols::MOREFIELDCATNO);
        for (int row = 0; row < profile->recordCount(); ++row) {
            if (profile->valueAt(row, number).toInt() == profCatNo) {
                category.formatType = profile->valueAt(row, profile->fieldByName(ProfileCatCols::FORMATTYPE)).toInt();
                category.maxLength = profile->valueAt(row, profile->fieldByName(ProfileCatCols::MAXLENGTH)).toInt();
                return true;
            }
        }
        return false;
    };
    LookupList profileCats;
    LookupList udids;
    LookupList udidUse;
    if (profile)
        profileCategoryList(*profile, profileCats);
    else
        profileCats.add(QStringLiteral(" "), 0);
    SetupUdidList(udids);
    if (rows.isActive())
        udidUseList(rows, udidUse);

    TfmRescardCategoryName dialog(parent, std::move(hooks));
    if (isNew) {
        // Same argument order as in the call below: category number -1, no profile link, no UDID,
        // format type 0, length 80 and an empty name.
        dialog.Prepare(true, false, profileCats, udids, udidUse, -1, 0, 0, 0, 80, QString());
    } else {
        // The second argument says "inactive": any ISACTIVE other than "Y", null included, counts
        // as such.
        dialog.Prepare(false, rows.fieldByName(ResCardCatCols::ISACTIVE).asString() != QStringLiteral("Y"), profileCats, udids,
                       udidUse, rows.fieldByName(ResCardCatCols::RESCARDMOREFIELDCATNO).asInteger(),
                       rows.fieldByName(ResCardCatCols::PROFMOREFIELDCAT_LINKNO).asInteger(),
                       rows.fieldByName(ResCardCatCols::UDIDNO).asInteger(), rows.fieldByName(ResCardCatCols::FORMATTYPE).asInteger(),
                       rows.fieldByName(ResCardCatCols::MAXLENGTH).asInteger(), rows.fieldByName(ResCardCatCols::CATEGORY).asString());
    }
    // Nothing has been written up to here, so cancelling leaves the dataset as it was.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    if (isNew) {
        // Counted before the insert so that the new row cannot count itself: 12 rows give number
        // 13.
        const int count = rows.recordCount();
        m_sources.categories->InsertRescardMoreFieldCat();
        rows.fieldByName(ResCardCatCols::RESCARDMOREFIELDCATNO).setAsInteger(count + 1);
    } else {
        rows.edit();
    }
    dialog.AssignFieldValues(rows);
    rows.post();
    // Comes after the post, so a post that throws leaves no rule marked for removal.
    if (dialog.RuleRemovalAgreed())
        m_drops.DropResCardRule(dialog.CatNo());
    return true;
}
