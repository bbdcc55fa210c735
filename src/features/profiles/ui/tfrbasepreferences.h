#pragma once

#include "ui/tfrbaserecord.h"

#include <QList>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class LookupList;
class QButtonGroup;
class QComboBox;
class QFormLayout;
class QGroupBox;
class TKSCache;
class TVendorTravelPref;
class THyperControler;
class THyperLabel;
class TdmSelectProfileClient;

/// Where the travel preference screens read their lists and the vendor search. None is owned.
struct TravelPrefSources
{
    /// The item texts of a user-defined lookup category.
    std::function<QStringList(int category)> items;
    /// The category's maximum item length (-1 unknown) and whether it takes free text.
    std::function<int(int category)> maxLength;
    std::function<bool(int category)> freeText;
    /// The air meals' names and codes, each carrying the meal's number.
    std::function<void(LookupList &meals, LookupList &codes)> airMeals;
    /// The controller of the user-defined lists' hyperlink captions.
    THyperControler *hyperControler = nullptr;
    /// The profile look-up the vendor search runs on.
    TdmSelectProfileClient *selectProfile = nullptr;

    static TravelPrefSources fromCache(TKSCache &cache);
};

/**
 * A group of exclusive choices, as the preference editors store them: the
 * chosen item's index, -1 when none is chosen.
 */
class TPrefRadioGroup
{
public:
    TPrefRadioGroup(QWidget *parent, const QString &objectName, const QString &caption, const QStringList &items);

    QGroupBox *box() const { return m_box; }
    QButtonGroup *buttons() const { return m_buttons; }
    int itemCount() const { return int(m_items.size()); }
    int itemIndex() const;
    /// -1 (or any index outside the items) clears the choice.
    void setItemIndex(int index);

private:
    QGroupBox *m_box;
    QButtonGroup *m_buttons;
    QStringList m_items;
};

/**
 * Base of the editors of one travel preference (one per travel category and
 * one for the general section): the tab copies a preference into the
 * editor and back. Combo boxes are fed from the user-defined lookup lists by
 * category, with each list's length and free-text rule; their hyperlink
 * captions go to the lists' controller and reload the combo on return.
 * Every change of a control marks the frame changed; read-only mode
 * disables every editing control.
 */
class TfrBasePreferences : public TfrBaseRecord
{
    Q_OBJECT

public:
    explicit TfrBasePreferences(QWidget *parent = nullptr);

    void SetSources(const TravelPrefSources &sources) { m_sources = sources; }

    /// Creation hook: captions to the list controller, every combo emptied and loaded.
    void DoOnCreateFrame() override;
    /// Object into frame (the caller raises the loading counter).
    virtual void LoadFromPref(const TVendorTravelPref &pref) = 0;
    /// Frame into object.
    virtual void WriteToPref(TVendorTravelPref &pref) = 0;

    /// Radio value of a group: item index minus 1, so "Unknown" is -1 and no choice -2.
    static int RadioValue(const TPrefRadioGroup &group);
    /// Selects item value + 1 when that is an item after the first few; otherwise no item.
    static void SetRadioValue(TPrefRadioGroup &group, int value);

    /// The editing controls (combos, radio buttons, memo).
    QList<QWidget *> EditingControls() const;

protected:
    struct ComboList
    {
        QComboBox *combo;
        THyperLabel *caption;
        int category;
    };

    /// Adds a caption and a sorted drop-down combo for lookup category `category`.
    QComboBox *addCombo(QFormLayout *layout, const char *objectName, const QString &caption, int category,
                        int listNo);
    TPrefRadioGroup *addRadioGroup(const char *objectName, const QString &caption, const QStringList &items);
    /// Reloads the list of `combo` (both meal lists for either of them), keeping its text.
    virtual void ReloadCombo(QComboBox *combo);
    void loadComboList(QComboBox *combo, const QStringList &items, int maxLength, bool freeText);
    /// Selects the item matching `text` ignoring case, else keeps the typed text; no change signal.
    static void SelectComboText(QComboBox *combo, const QString &text);

    void SetControlsReadOnly(bool readOnly) override;
    void SetColors(const QColor &color) override;

    void changed();
    void watch(QWidget *control);

    const TravelPrefSources &Sources() const { return m_sources; }
    QList<ComboList> m_combos;
    QList<TPrefRadioGroup *> m_groups;
    QList<QWidget *> m_memos;

private:
    TravelPrefSources m_sources;
    std::vector<std::unique_ptr<TPrefRadioGroup>> m_ownedGroups;
};
