// The entry of one row of each kind of list "User Defined Fields" keeps: the window that asks for it and
// how its answer lands in the list's cached rows.

#include "features/settings/ui/tfmuserdeffields.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/reference/client/occasiontypeclient.h"
#include "features/reference/client/tdmairmealsclient.h"
#include "features/reference/client/tdmcardclient.h"
#include "features/reference/client/tdmcityclient.h"
#include "features/reference/client/tdmcitystatezipclient.h"
#include "features/reference/client/tdmdestbyregionclient.h"
#include "features/reference/client/tdmregionclient.h"
#include "features/reference/model/referencecolumns.h"
#include "features/settings/client/tdmgroupsclient.h"
#include "features/settings/client/tdmksplookupitemsclient.h"
#include "features/settings/model/settingscolumns.h"
#include "features/settings/ui/tfmairmealentry.h"
#include "features/settings/ui/tfmcardentry.h"
#include "features/settings/ui/tfmcitycodes.h"
#include "features/settings/ui/tfmcitystatezipentry.h"
#include "features/settings/ui/tfmdestinationentry.h"
#include "features/settings/ui/tfminputfield.h"
#include "features/settings/ui/tfmmorefieldsentry.h"
#include "features/settings/ui/userdeflists.h"
#include "features/settings/ui/valueduplicates.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

namespace Cat = ReferenceTables::KSPLookupCatCols;
namespace Item = ReferenceTables::KSPLookupItemCols;
namespace Occasion = ReferenceTables::SpecialDateTypeCols;
namespace GroupCol = SettingsTables::GroupsCols;
namespace Csz = ReferenceTables::CityStateZipCols;
namespace CardCol = ReferenceTables::CardCols;
namespace Meal = ReferenceTables::AirMealsCols;
namespace Dest = ReferenceTables::DestByRegionCols;
namespace RegionCol = ReferenceTables::RegionCols;
namespace MoreItem = ReferenceTables::MoreFieldItemCols;

} // namespace

// Asks for one item of a lookup category and writes it into the cached items. All writing to the
// rows happens in the lambda handed to the window, with the text the window passes to it. Once the
// window is accepted this method merely marks the list as changed.
void TfmUserDefFields::categoryEntry(bool isNew)
{
    DataSet &rows = *m_rows;
    const qint64 category = m_category->category;
    const bool listed = m_flagRows && !m_flagRows->isEmpty();
    // The length limit comes from the category's own row; while there is none, 0 is passed.
    const int maxLength = listed ? m_flagRows->fieldByName(Cat::MaxLen).asInteger() : 0;
    TfmInputField dialog(isNew, m_currentField, isNew ? QString() : rows.fieldByName(Item::ItemValue).asString(), maxLength,
                         [this, isNew, category, &rows](const QString &value) {
                             // The save point is taken on the main dataset, not on `rows`, and
                             // before the category row below can be added. cancelPending() then
                             // has a state to go back to from before both inserts.
                             touch(m_sources.items->MainCDS());
                             // The agency's first item of a list brings the list's category row with it.
                             if (m_sources.items->MainCDS().isEmpty())
                                 m_sources.items->InsertKSPLookupCategory(category, QString::fromLatin1(m_category->caption));
                             if (isNew) {
                                 m_sources.items->InsertKSPLookupItem();
                                 // The insert has to leave `rows` on the new row and open for
                                 // writing, because the link and the value are set on it directly
                                 // and then posted. An edited item keeps the link it already has.
                                 rows.fieldByName(Item::KSPLookupCat_LinkNo).setAsLargeInt(category);
                             } else {
                                 rows.edit();
                             }
                             rows.fieldByName(Item::ItemValue).setAsString(value);
                             rows.post();
                         },
                         this);
    if (dialog.exec() == QDialog::Accepted)
        m_isChanged = true;
}

// Asks for a group name and stores it by adding a row, for a change as well as for a new group.
// Changing "A" to "B" deletes the row of "A" and inserts "B" with the type of the list being
// edited.
void TfmUserDefFields::groupEntry(bool isNew)
{
    DataSet &rows = *m_rows;
    // Copied before the window opens, since the row it comes from is deleted during a change while
    // the duplicate check still needs the old name.
    const QString own = isNew ? QString() : rows.fieldByName(GroupCol::Groups).asString();
    const qint64 type = m_group->groupType;
    TfmInputField dialog(isNew, m_currentField, own, rows.fieldByName(GroupCol::Groups).size(),
                         [this, isNew, type, &rows](const QString &value) {
                             // Must come before the delete, so that the save point still holds the
                             // old row and closing without OK can bring it back.
                             touch(rows);
                             // A group is never changed in place: the old row goes and a new, active one comes.
                             if (!isNew)
                                 rows.deleteRow();
                             m_sources.groups->InsertGroup();
                             rows.fieldByName(GroupCol::GroupType_LinkNo).setAsLargeInt(type);
                             rows.fieldByName(GroupCol::Groups).setAsString(value);
                             rows.post();
                         },
                         this);
    dialog.SetForceUpperCase(true);
    // Every group counts, of every type, active or not.
    dialog.SetDuplicateCheck([&rows, own](const QString &value) {
        return ValueDuplicates(rows, GroupCol::Groups, GroupCol::Groups).Exists(value, own);
    });
    if (dialog.exec() == QDialog::Accepted)
        m_isChanged = true;
}

// Asks for the description of a special date type, limited to the size of its column. A new type
// is inserted and an existing one is edited in place, unlike a group; both ways then share the
// same write and post.
void TfmUserDefFields::specialDateEntry(bool isNew)
{
    DataSet &rows = *m_rows;
    TfmInputField dialog(isNew, m_currentField, isNew ? QString() : rows.fieldByName(Occasion::DESCRIPTION).asString(),
                         rows.fieldByName(Occasion::DESCRIPTION).size(),
                         [this, isNew, &rows](const QString &value) {
                             touch(rows);
                             if (isNew)
                                 m_sources.specialDateTypes->InsertSpecialDateType();
                             else
                                 rows.edit();
                             rows.fieldByName(Occasion::DESCRIPTION).setAsString(value);
                             rows.post();
                         },
                         this);
    if (dialog.exec() == QDialog::Accepted)
        m_isChanged = true;
}

// Asks for one city, state, zip and country. The window writes nothing itself: its edits are read
// after it is accepted, so a cancelled entry returns before touch() and leaves the cached rows as
// they were.
void TfmUserDefFields::cityStateZipEntry(bool isNew)
{
    DataSet &rows = *m_rows;
    TfmCityStateZipEntry dialog(this);
    // One table of edits and columns serves both the loading and the storing. A column added here
    // is handled in both directions, and the two cannot come to disagree.
    const QList<QPair<QLineEdit *, QString>> edits{
        {dialog.edCity, Csz::CITY}, {dialog.edState, Csz::STATE}, {dialog.edZip, Csz::ZIP}, {dialog.edCountry, Csz::COUNTRY}};
    if (!isNew) {
        for (const auto &[edit, column] : edits)
            edit->setText(rows.fieldByName(column).asString());
        // Comes after the texts are filled in, so that nothing the filling sets off can leave the
        // button enabled on a row the user has not changed yet.
        dialog.btnOkay->setEnabled(false);
    }
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Needed before the insert or the edit, as the save point has to show the rows without this
    // entry.
    touch(rows);
    if (isNew)
        m_sources.cityStateZips->InsertCityStateZip();
    else
        rows.edit();
    for (const auto &[edit, column] : edits)
        rows.fieldByName(column).setAsString(edit->text());
    rows.post();
    m_isChanged = true;
}

// Asks for a card's type, code and description, and copies them into the cached row once the
// window is accepted.
void TfmUserDefFields::cardEntry(bool isNew)
{
    DataSet &rows = *m_rows;
    TfmCardEntry dialog(this);
    if (!isNew) {
        // The type is stored as text, so it is looked up by its text in the box. A type the box
        // does not offer gives -1, which leaves no item selected.
        const int type = dialog.cbCardType->findText(rows.fieldByName(CardCol::CARDTYPE).asString());
        dialog.cbCardType->setCurrentIndex(type);
        dialog.edCardCode->setText(rows.fieldByName(CardCol::CARDCODE).asString());
        dialog.edDescription->setText(rows.fieldByName(CardCol::CARDDESC).asString());
        dialog.btnOk->setEnabled(false);
    }
    if (dialog.exec() != QDialog::Accepted)
        return;
    touch(rows);
    if (isNew)
        m_sources.cards->InsertCard();
    else
        rows.edit();
    rows.fieldByName(CardCol::CARDTYPE).setAsString(dialog.cbCardType->currentText());
    rows.fieldByName(CardCol::CARDCODE).setAsString(dialog.edCardCode->text());
    rows.fieldByName(CardCol::CARDDESC).setAsString(dialog.edDescription->text());
    rows.post();
    m_isChanged = true;
}

// Asks for a meal type and its code. As with the cards, the row is touched, opened and posted
// after the window is accepted, so cancelling needs no undo.
void TfmUserDefFields::airMealEntry(bool isNew)
{
    DataSet &rows = *m_rows;
    TfmAirMealEntry dialog(this);
    if (!isNew) {
        dialog.edMealType->setText(rows.fieldByName(Meal::AIRMEAL).asString());
        dialog.edMealCode->setText(rows.fieldByName(Meal::AIRMEALCODE).asString());
        dialog.btnOk->setEnabled(false);
    }
    if (dialog.exec() != QDialog::Accepted)
        return;
    touch(rows);
    if (isNew)
        m_sources.airMeals->InsertAirMeal();
    else
        rows.edit();
    rows.fieldByName(Meal::AIRMEAL).setAsString(dialog.edMealType->text());
    rows.fieldByName(Meal::AIRMEALCODE).setAsString(dialog.edMealCode->text());
    rows.post();
    m_isChanged = true;
}

// Asks for a destination and the region it belongs to. The window shows region names, while the
// row stores the region's number.
void TfmUserDefFields::destinationEntry(bool isNew)
{
    DataSet &rows = *m_rows;
    TfmDestinationEntry dialog(this);
    QList<QPair<QString, qint64>> regions;
    DataSet &regionRows = m_sources.destinations->dmRegion().GetMainQueryDataset();
    if (regionRows.isActive()) {
        const Field &number = regionRows.fieldByName(RegionCol::REGIONNO);
        const Field &name = regionRows.fieldByName(RegionCol::REGIONSTR);
        // Reads the regions by row index, so the region dataset's cursor is not moved for whoever
        // else uses it. If that dataset is not active, the window gets an empty region list.
        for (int row = 0; row < regionRows.recordCount(); ++row)
            regions.append({regionRows.valueAt(row, name).toString(), regionRows.valueAt(row, number).toLongLong()});
    }
    dialog.SetRegions(regions);
    if (!isNew) {
        dialog.SelectRegion(rows.fieldByName(Dest::REGION_LINKNO).asLargeInt());
        dialog.edDest->setText(rows.fieldByName(Dest::DESTBYREGIONSTR).asString());
    }
    if (dialog.exec() != QDialog::Accepted)
        return;
    touch(rows);
    if (isNew)
        m_sources.destinations->InsertDestByRegion();
    else
        rows.edit();
    rows.fieldByName(Dest::DESTBYREGIONSTR).setAsString(dialog.edDest->text());
    Field &region = rows.fieldByName(Dest::REGION_LINKNO);
    // Without a region chosen the link is stored as null and not as 0, so the row does not point
    // to a region numbered 0. With region 4 chosen, the link is 4.
    if (dialog.Region() > 0)
        region.setAsLargeInt(dialog.Region());
    else
        region.clear();
    rows.post();
    m_isChanged = true;
}

// Hands the rows to the window, which does the writing itself. What is left here is to take the
// save point in time and to supply the insert for a new city.
void TfmUserDefFields::cityCodeEntry(bool isNew)
{
    DataSet &rows = *m_rows;
    TfmCityCodes dialog(this);
    dialog.LoadForm(rows, isNew, [this] {
        // For a new city the save point is taken when the window asks for the insert, so opening
        // and cancelling it without that call touches nothing.
        touch(*m_rows);
        m_sources.cityCodes->InsertCity();
    });
    // Nothing here writes the row after the window closes, so for an existing city the save point
    // must be taken before the window opens.
    if (!isNew)
        touch(rows);
    if (dialog.exec() == QDialog::Accepted)
        m_isChanged = true;
}

// Asks for a more-field item and its category, for the profile side as well as the res card side.
// moreFieldSide() supplies what differs: the category rows, the link column and the insert. The
// value column is the same for both.
void TfmUserDefFields::moreFieldEntry(bool isNew)
{
    DataSet &rows = *m_rows;
    const MoreFieldSide side = moreFieldSide();
    TfmMoreFieldsEntry dialog(this);
    // The categories are given before a category number is selected, so that the number has a list
    // to be found in.
    dialog.SetCategoryDataSet(*side.categories);
    if (!isNew) {
        dialog.edValue->setText(rows.fieldByName(MoreItem::ITEMVALUE).asString());
        dialog.SetCategoryNo(rows.fieldByName(side.link).asInteger());
    } else if (m_udfFilter != 0) {
        // With a filter of 7, a new item starts in category 7 and the box below is locked on it;
        // with 0 the user chooses. An existing item shows its own category either way.
        dialog.SetCategoryNo(m_udfFilter);
    }
    // Opened for one category, the items stay in it.
    dialog.cbCategory->setEnabled(m_udfFilter == 0);
    if (dialog.exec() != QDialog::Accepted)
        return;
    touch(rows);
    if (isNew)
        side.insert();
    else
        rows.edit();
    // The category is read from the window even when its box is locked, so an item added under a
    // filter gets its link the same way as one whose category was chosen.
    rows.fieldByName(side.link).setAsInteger(dialog.CategoryNo());
    rows.fieldByName(MoreItem::ITEMVALUE).setAsString(dialog.edValue->text());
    rows.post();
    m_isChanged = true;
}
