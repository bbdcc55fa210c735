#pragma once

#include "features/query/model/tabbuffer.h"

#include <QString>

class TMarkCatList;
class TMarketingList;
class TTravelHistoryTabBuffer2;

/// The marketing codes' level-3 stream form.
namespace MarketingListStreamFuncs {
/// N, then per code that is checked or excluded: state, code ID, category ID, code and category sort numbers, value, merge code.
void WriteMarketingList(TFilerWriter &writer, const TMarketingList &list);
/// Unchecks every code, then applies state and code ID of each entry; an unknown code ID goes to Missing.
void ReadMarketingList(TFilerReader &reader, TMarketingList &list);
}

/// The marketing codes as CONTROL rows "MARKETINGLIST.<category>.<index>;<state>" with the code value as text.
namespace MarketingListDataSetFuncs {
void SaveMarketingListToDataSet(DataSet &controls, const TMarketingList &list, qint64 dialogLinkNo, int controlId);
/// Unchecks every code and reads the group's rows; codes are matched by category and value.
void ReadMarketingListFromDataSet(DataSet &controls, TMarketingList &list, int groupBase);
}

/**
 * The "Marketing" filter tab of the profile manager: profiles that carry one
 * of the checked codes of every category ("Is Checked") and none of the
 * excluded codes ("Is NOT Checked"). The tab holds no values of its own: its
 * state is the check state of the codes of the list the profile query buffer
 * fills and hands to it.
 */
class TMarketingTabBuffer2 : public TManagerTabBuffer
{
public:
    static constexpr int GroupBase = 14000;

    explicit TMarketingTabBuffer2(TManagerQueryBuffer *owner);

    // Reset unchecks every code; the list keeps its codes.
    KV_MANAGER_TAB_CONTRACT(TMarketingTabBuffer2, GroupBase);
    /// The tab has no filter type and no filter-type line.
    bool AddFilterTypeLine(SummaryLines &lines, int &index) const override;
    bool HasExcludeFilters() const override;

    /// Empties the list.
    void Clear();
    /// The tab's list becomes a copy of `from`'s codes.
    void GetFromMarketingValues(const TMarketingList &from);
    /// `to` becomes a copy of the tab's codes.
    void SetToMarketingValues(TMarketingList &to) const;

    // Set by the owning query buffer; none of them is owned.
    TMarketingList *MarketingList = nullptr;
    TMarkCatList *MarketingCategories = nullptr;
    const TTravelHistoryTabBuffer2 *tabTravelHistory = nullptr;
};
