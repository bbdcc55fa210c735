#pragma once

#include "features/query/ui/tfrbasel3filter.h"

#include <array>
#include <memory>

class QLabel;
class QListWidgetItem;
class QMenu;
class QPushButton;
class QTreeWidget;
class QWidget;
class TMarkCatList;
class TMarkRzCheckListBox;
class TMarketingList;

/**
 * The Marketing tab of the level-3 profile filter: the agency's marketing
 * categories eight at a time (two rows of four), each a check list of its
 * codes, and the tree of the codes chosen so far. A grayed code is included
 * (the profile must carry it), a checked one excluded (it must not); a click
 * moves a code from unchecked to included, to excluded and back. The pop-up
 * menu sets or toggles every code of the list last clicked.
 */
class TfrL3ProfFilterMarketing : public TfrBaseL3Filter
{
    Q_OBJECT

public:
    static constexpr int GroupBase = 14000;

    explicit TfrL3ProfFilterMarketing(QWidget *parent = nullptr);
    ~TfrL3ProfFilterMarketing() override;

    /// Copies the cache's marketing codes and categories, then shows the first eight categories.
    void DoOnCreateFrame() override;
    void DoOnDestroyFrame() override;
    void Translate() override;
    void SaveToBuffer(TManagerQueryBuffer &buffer) override;
    void LoadFromBuffer(TManagerQueryBuffer &buffer) override;

    /// The frame's own copy of the codes with their states.
    TMarketingList &MarketingList() { return *m_marketingList; }
    int MarkOffset() const { return m_markOffset; }
    int CatPerRow() const { return m_catPerRow; }
    /// The check list the pop-up menu acts on: the one last pressed with the mouse.
    TMarkRzCheckListBox *FocusedBox() const { return m_focusedBox; }

    void btnUpClick();
    void btnDownClick();
    void SelectAll1Click();
    void UnselectAll1Click();
    void ExcludeAll1Click();
    void ToggleAll1Click();

    QWidget *pnMarketing;
    QPushButton *btnUp;
    QPushButton *btnDown;
    QTreeWidget *tvMarketing;
    QMenu *pmMarketing;
    std::array<QLabel *, 8> lbMarketing{};
    std::array<TMarkRzCheckListBox *, 8> cbMarketing{};

protected:
    void ClearFrame() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showCategories();
    void fillLists();
    void layoutLists();
    void itemChanged(TMarkRzCheckListBox *list, QListWidgetItem *item);
    /// Sets every item of the focused list with `apply`, then reads the list back into the codes.
    template<typename Apply>
    void onFocusedBox(Apply apply);

    std::unique_ptr<TMarketingList> m_marketingList;
    std::unique_ptr<TMarkCatList> m_categories;
    int m_markOffset = 0;
    int m_catPerRow = 4;
    TMarkRzCheckListBox *m_focusedBox = nullptr;
};
