#pragma once

#include "features/reference/client/tprivatelabelid.h"
#include "util/countrycodetype.h"

#include <QString>
#include <QStringList>

#include <span>

/**
 * The preset marketing categories and codes each edition brings, as one
 * table: a category row followed by its code rows, list after list. The
 * builders below copy a list into the setup list that installing presets
 * writes into MARKETINGCATEGORY and MARKETINGCODE, in table order (which
 * becomes the display order through the ascending generator keys).
 */

/// The preset lists of the table; an edition takes one or two of them.
enum class MarketingPresetList : quint8 {
    UsCanada,
    UkAmea,
    Australia,
    Vivaru,
    Lad,
    QuillonNetwork,
    HarloxTavrel,
    Zyr,
    Pelk,
    Dovr,
    Qorta,
    Lumerra,
    OskelXib,
};

/// Flags of a preset row.
enum MarketingPresetFlag : quint8 {
    /// The row is a category; the code rows after it belong to it.
    PresetCategory = 0x01,
    /// The code exists only on a database of the country Ver_US.
    PresetOnlyUs = 0x02,
    /// The code exists only on a database of any other country.
    PresetNotUs = 0x04,
    /// Placeholder: the partner names this code only by kind, so its text here is a stand-in.
    PresetOpenText = 0x08,
    /// Placeholder: the partner's merge ID is not known here and stands in. On a category row: the merge IDs
    /// of its codes stand in wholly or in part (the letters of a scheme, or the partner's own numbers).
    PresetOpenMerge = 0x10,
};

struct MarketingPresetRow
{
    MarketingPresetList list;
    quint8 flags;
    /// The category name or the code text (UTF-8).
    const char *text;
    /// The code's merge ID; nullptr for none and on category rows.
    const char *mergeId = nullptr;
};

/// Every preset row of every list, in list order.
std::span<const MarketingPresetRow> MarketingPresetRows();

/// The number of characters of a category name that MARKETINGCATEGORY.DESCRIPTION keeps.
inline constexpr int MarketingCategoryNameLength = 20;

/// A preset category name as installing stores it: its first 20 characters.
QString StoredMarketingCategoryName(const QString &name);

/// Clears setupList and fills it with the standard presets of a database country (none for a country without).
void FillStandardMarketingPresets(TCountryCodeType country, TPrivateLabelSetupList &setupList);

/**
 * Clears setupList and fills it with the presets of an edition: the standard editions take those of the
 * country, privQuillon its partner category and the list of the United States and Canada (the interest row
 * following the country), the other partner editions their own lists; privUnknown none. An edition outside
 * the enumeration raises "Private Label Type Not Supported".
 */
void FillPrivateLabelMarketingPresets(TPrivateLabelID edition, TCountryCodeType country,
                                      TPrivateLabelSetupList &setupList);

/// The more-field categories an edition adds (only privLumerra's "Preferred Language").
QStringList PrivateLabelMoreFieldCategories(TPrivateLabelID edition);

/// The items of an edition's more-field category, the name compared ignoring case; none for any other name.
QStringList PrivateLabelMoreFieldItems(TPrivateLabelID edition, const QString &categoryName);
