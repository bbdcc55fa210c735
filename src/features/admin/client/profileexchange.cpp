/*
 * Swaps two values inside a loaded profile, after two checks that judge whether a pair may be
 * swapped at all. The checks answer a message, empty when the pair is accepted. The swaps answer
 * whether the profile counts as changed, and they only edit its data sets; saving is left to the
 * caller. Each swap reads both old values before it writes the first new one.
 */
#include "features/admin/client/profileexchange.h"

#include "features/admin/client/globalmodifycollists.h"
#include "features/admin/client/profilerows.h"

#include "data/dataset/field.h"
#include "features/profiles/client/tdmprofileclient.h"
#include "features/profiles/model/profilescolumns.h"
#include "features/query/model/tmorefieldscat.h"

#include <QCoreApplication>

namespace ProfMoreFieldCols = ProfilesTables::ProfMoreFieldCols;
namespace ProfileCols = ProfilesTables::ProfileCols;

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("ProfileExchange", text);
}

// Tells an empty text from a null, which swapFields() must keep apart.
bool isEmptyText(const Field &field)
{
    return !field.isNull() && field.asString().isEmpty();
}

/// Swaps two fields of the current row; an empty text facing a null stays as it is.
void swapFields(Field &a, Field &b)
{
    // Swapping these two would only trade a null for an empty text, so neither field is touched.
    if ((a.isNull() && isEmptyText(b)) || (b.isNull() && isEmptyText(a)))
        return;
    const QVariant first = a.value();
    a.setValue(b.value());
    b.setValue(first);
}

} // namespace

namespace ProfileExchange {

QString ValidateExchange(const TColItem *first, const TColItem *second)
{
    // Tested first because the comparison below dereferences both items.
    if (!first || !second)
        return tr("Exchange With field is required.");
    // Two items count as the same column when their display texts match; table and column names
    // are not compared.
    if (first->DisplayText == second->DisplayText)
        return tr("Exchange With fields cannot be the same.");
    return {};
}

QString CanExchangeMoreFields(const TColItem &first, const TColItem &second, const TMoreFieldsCats &categories)
{
    const TMoreFieldsCat *a = categories.GetMoreFieldCatByCategoryNo(
        TGlobalModProfColList::MoreFieldCategoryOf(first.TableName));
    const TMoreFieldsCat *b = categories.GetMoreFieldCatByCategoryNo(
        TGlobalModProfColList::MoreFieldCategoryOf(second.TableName));
    // A category that is not found gets the same refusal as a mismatch, so a and b are
    // dereferenced only when both exist.
    if (!a || !b || a->MaxLength() != b->MaxLength() || a->FormatType() != b->FormatType())
        return tr("Profile More Fields can only be exchanged if the Format Type and Max Length properties are the "
                  "same.");
    return {};
}

bool ExchangeProfileFields(TdmProfileClient &profile, const QString &first, const QString &second)
{
    // The vendor limit holds whichever side of the pair is RATE1, in upper or lower case.
    const bool rate = first.compare(ProfileCols::Rate1, Qt::CaseInsensitive) == 0
                      || second.compare(ProfileCols::Rate1, Qt::CaseInsensitive) == 0;
    if (rate && ProfileRows::TypeOf(profile) != u"V")
        return false;
    DataSet &main = profile.GetMainQueryDataset();
    ProfileRows::Edit(main);
    swapFields(main.fieldByName(first), main.fieldByName(second));
    main.post();
    // The answer is true even when swapFields() left both fields alone.
    return true;
}

bool ExchangeMoreFields(TdmProfileClient &profile, int a, int b)
{
    const QString type = ProfileRows::TypeOf(profile);
    if (type != u"I" && type != u"C" && type != u"A")
        return false;
    DataSet &fields = profile.dsMoreFields();
    const QString category = ProfMoreFieldCols::MoreFieldCat_LinkNo;
    // locate() moves the cursor, so each value is read before the search for the other category
    // begins.
    const bool hasA = fields.locate(category, {QVariant(a)});
    const QVariant valueA = hasA ? fields.fieldByName(ProfMoreFieldCols::FieldValue).value() : QVariant();
    const bool hasB = fields.locate(category, {QVariant(b)});
    const QVariant valueB = hasB ? fields.fieldByName(ProfMoreFieldCols::FieldValue).value() : QVariant();
    // The cursor still stands on the row of b from the last search, so the value of a goes in
    // there first. The row of a has to be located again before it takes the value of b.
    if (hasA && hasB) {
        fields.edit();
        fields.fieldByName(ProfMoreFieldCols::FieldValue).setValue(valueA);
        fields.post();
        fields.locate(category, {QVariant(a)});
        fields.edit();
        fields.fieldByName(ProfMoreFieldCols::FieldValue).setValue(valueB);
        fields.post();
    } else if (hasA || hasB) {
        // With only one row, its category number changes and the value stays put. If a is 3 with a
        // value and b is 7 without a row, the row of 3 becomes the row of 7. It is located again
        // because the search for b may have been the last one.
        fields.locate(category, {QVariant(hasA ? a : b)});
        fields.edit();
        fields.fieldByName(category).setAsInteger(hasA ? b : a);
        fields.post();
    }
    // A profile with neither row counts as modified, though nothing is sent.
    return true;
}

bool ExchangeAdditionalNameWithAddress(TdmProfileClient &profile, const QString &field)
{
    // The search leaves the addresses on the matching row, and the reads and writes below rely on
    // that position.
    if (!ProfileRows::FindAddressOfType(profile, 1))
        return false;
    DataSet &main = profile.GetMainQueryDataset();
    DataSet &address = profile.dsAddress();
    // Both texts are copied before the address is written, since its old text still has to reach
    // the main row.
    const QString name = main.fieldByName(ProfileCols::AdditionalName).asString();
    const QString old = address.fieldByName(field).asString();
    ProfileRows::Edit(address);
    address.fieldByName(field).setAsString(name);
    address.post();
    ProfileRows::Edit(main);
    main.fieldByName(ProfileCols::AdditionalName).setAsString(old);
    main.post();
    return true;
}

bool ExchangeAddressFields(TdmProfileClient &profile, int addressType, const QString &first, const QString &second)
{
    if (!ProfileRows::FindAddressOfType(profile, addressType))
        return false;
    DataSet &address = profile.dsAddress();
    // Copies of both columns are needed, as the first write overwrites the value that the second
    // one uses.
    const QString a = address.fieldByName(first).asString();
    const QString b = address.fieldByName(second).asString();
    ProfileRows::Edit(address);
    address.fieldByName(first).setAsString(b);
    address.fieldByName(second).setAsString(a);
    address.post();
    return true;
}

} // namespace ProfileExchange
