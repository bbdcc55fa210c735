/*
 * Moves check marks between three check lists and the lists of a tab buffer, with a Save and a
 * Load function for each kind. The functions keep no state and work on the box and list passed in.
 * Saving can extend the category and colour lists, while loading changes only the box.
 */
#include "features/profiles/ui/geninfol3checklists.h"

#include "features/profiles/ui/tfrproffiltergeninfo.h"
#include "ui/vlcombochecklist.h"

#include <algorithm>

namespace GenInfoL3CheckLists {

namespace {

// A template so that it serves both const and changeable lists; the result is end() for an unknown
// id.
template<typename Items>
auto findColor(Items &colors, qint64 id)
{
    return std::find_if(colors.begin(), colors.end(), [id](const auto &color) { return color.id == id; });
}

} // namespace

void SaveProfileTypes(const TVLComboCheckList &box, ProfileTypes &types)
{
    const QStringList captions = TfrProfFilterGenInfo::ProfileTypeCaptions();
    for (size_t i = 0; i < types.size(); ++i) {
        const int at = box.Items().indexOf(captions.at(int(i)));
        // A caption missing from the box is saved as unchecked.
        types[i] = at >= 0 && box.GetChecked(at);
    }
}

void LoadProfileTypes(TVLComboCheckList &box, const ProfileTypes &types)
{
    const QStringList captions = TfrProfFilterGenInfo::ProfileTypeCaptions();
    for (size_t i = 0; i < types.size(); ++i) {
        const int at = box.Items().indexOf(captions.at(int(i)));
        if (at >= 0)
            box.SetChecked(at, types[i]);
    }
}

void SaveTravelCategories(const TVLComboCheckList &box, CheckItems &categories)
{
    const QStringList items = box.Items();
    for (int i = 0; i < items.size(); ++i) {
        // As i rises by one, a single append always closes the gap. With two entries stored and
        // four in the box, numbers 3 and 4 are added. Stored entries beyond the box keep their
        // state.
        if (i >= categories.size())
            categories.append({items.at(i), i + 1, false});
        categories[i].checked = box.GetChecked(i);
    }
}

void LoadTravelCategories(TVLComboCheckList &box, const CheckItems &categories)
{
    for (int i = 0; i < categories.size() && i < box.Items().size(); ++i)
        box.SetChecked(i, categories.at(i).checked);
}

void SaveColors(const TVLComboCheckList &box, CheckItems &colors)
{
    const QStringList items = box.Items();
    const QStringList codes = box.Lookup();
    // Clearing first leaves colours that the box does not list unchecked.
    for (auto &color : colors)
        color.checked = false;
    for (int i = 0; i < items.size() && i < codes.size(); ++i) {
        const qint64 id = codes.at(i).toLongLong();
        auto found = findColor(colors, id);
        if (found == colors.end()) {
            colors.append({items.at(i), id, false});
            // Appending may move the list's storage, so the iterator is taken anew.
            found = colors.end() - 1;
        }
        found->checked = box.GetChecked(i);
    }
}

void LoadColors(TVLComboCheckList &box, const CheckItems &colors)
{
    const QStringList codes = box.Lookup();
    for (int i = 0; i < codes.size() && i < box.Items().size(); ++i) {
        const qint64 id = codes.at(i).toLongLong();
        const auto found = findColor(colors, id);
        // A colour unknown to the buffer is unchecked, so no earlier mark survives a load.
        box.SetChecked(i, found != colors.end() && found->checked);
    }
}

} // namespace GenInfoL3CheckLists
