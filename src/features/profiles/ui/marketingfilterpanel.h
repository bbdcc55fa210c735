#pragma once

#include <array>
#include <initializer_list>
#include <memory>

class QEvent;
class QLabel;
class QListWidgetItem;
class QMenu;
class QObject;
class QPushButton;
class QTreeWidget;
class QWidget;
class TManagerQueryBuffer;
class TMarkCatList;
class TMarkRzCheckListBox;
class TMarketingList;
class TfrBaseFilter;

/**
 * The body of the profile filters' Marketing tabs: the agency's marketing
 * categories eight at a time (two rows of four) beside up and down buttons,
 * each a check list of its codes, the tree of the codes chosen so far and
 * the pop-up menu of the check list last pressed. A tab frame derives from
 * its filter base first and from this second, hands itself over, forwards
 * its events to watchEvent() and decides what the item states mean.
 */
class MarketingFilterPanel
{
public:
    static constexpr int CatPerRow = 4;

    /// The frame's own copy of the codes with their states.
    TMarketingList &MarketingList() { return *m_marketingList; }
    int MarkOffset() const { return m_markOffset; }
    /// The check list the pop-up menu acts on: the one last pressed with the mouse.
    TMarkRzCheckListBox *FocusedBox() const { return m_focusedBox; }

    void btnUpClick();
    void btnDownClick();
    /// The pop-up menu's actions on the check list last pressed: every code included, every code cleared.
    void SelectAll1Click();
    void UnselectAll1Click();

    QWidget *pnMarketing;
    QPushButton *btnUp;
    QPushButton *btnDown;
    QTreeWidget *tvMarketing;
    QMenu *pmMarketing;
    std::array<QLabel *, 8> lbMarketing{};
    std::array<TMarkRzCheckListBox *, 8> cbMarketing{};

protected:
    /// What a check list's item states stand for, and who steps them on a click.
    enum class Marking {
        /// Checked includes, grayed excludes; the panel steps unchecked -> checked -> grayed -> unchecked.
        CheckedIncludes,
        /// Grayed includes, checked excludes; the lists step through their three states themselves.
        GrayedIncludes,
    };
    enum class TreeSide { Right, Left };
    /// A further pop-up menu entry, after Select All and Unselect All: `apply` sets the items of the focused list.
    struct MenuCommand
    {
        const char *name;
        const char *caption;
        void (*apply)(TMarkRzCheckListBox &list);
    };

    MarketingFilterPanel(TfrBaseFilter &frame, Marking marking, TreeSide treeSide,
                         std::initializer_list<MenuCommand> commands);
    ~MarketingFilterPanel();
    MarketingFilterPanel(const MarketingFilterPanel &) = delete;
    MarketingFilterPanel &operator=(const MarketingFilterPanel &) = delete;

    /// Copies the cache's marketing codes and categories and shows the first eight categories.
    void loadCodesFromCache();
    void forgetCodes();
    void showCategories();
    void fillLists();
    void rebuildTree();
    /// Every code unchecked, in the copy and in the lists; the tree emptied.
    void clearChecks();
    void saveCodesToBuffer(TManagerQueryBuffer &buffer);
    void loadCodesFromBuffer(TManagerQueryBuffer &buffer);
    /// Lays the lists out when the panel is resized and notes the check list a mouse press lands on.
    void watchEvent(QObject *watched, QEvent *event);
    void layoutLists();
    /// Sets every item of the focused list with `apply`, then reads the list back into the codes.
    void applyToFocusedBox(void (*apply)(TMarkRzCheckListBox &list));

private:
    void itemChanged(TMarkRzCheckListBox *list, QListWidgetItem *item);
    void rememberStates(TMarkRzCheckListBox &list);

    TfrBaseFilter &m_frame;
    Marking m_marking;
    std::unique_ptr<TMarketingList> m_marketingList;
    std::unique_ptr<TMarkCatList> m_categories;
    int m_markOffset = 0;
    TMarkRzCheckListBox *m_focusedBox = nullptr;
};
