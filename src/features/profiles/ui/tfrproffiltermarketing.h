#pragma once

#include "features/query/ui/tfrbasefilter.h"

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
 * The Marketing tab of the level-2 profile filter: the agency's marketing
 * categories eight at a time (two rows of four), each a check list of its
 * codes, and the tree of the codes chosen so far. A checked code must be on
 * the profile, a grayed one must not; a click moves a code from unchecked to
 * checked, to grayed and back to unchecked. All rows have CONTROL id 4001.
 */
class TfrProfFilterMarketing : public TfrBaseFilter
{
    Q_OBJECT

public:
    explicit TfrProfFilterMarketing(QWidget *parent = nullptr);
    ~TfrProfFilterMarketing() override;

    /// Copies the cache's marketing codes and categories, then shows the first eight categories.
    void DoOnCreateFrame() override;
    void DoOnDestroyFrame() override;
    void Translate() override;
    void SaveControlsToDataSet(DataSet &controls, qint64 dialogLinkNo) override;
    void ReadControlsFromDataSet(DataSet &controls) override;
    void FiltersToStrings(QStringList &lines) override;
    void SaveToBuffer(TManagerQueryBuffer &buffer) override;
    void LoadFromBuffer(TManagerQueryBuffer &buffer) override;

    /// The frame's own copy of the codes with their states.
    TMarketingList &MarketingList() { return *m_marketingList; }
    int MarkOffset() const { return m_markOffset; }
    static constexpr int CatPerRow = 4;

    void btnUpClick();
    void btnDownClick();
    /// The pop-up menu's actions on the check list last pressed.
    void SelectAll1Click();
    void UnselectAll1Click();
    void InvertAll1Click();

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
    void showLabels();
    void fillLists();
    void layoutLists();
    void itemChanged(TMarkRzCheckListBox *list, QListWidgetItem *item);
    void readFocusedList();

    std::unique_ptr<TMarketingList> m_marketingList;
    std::unique_ptr<TMarkCatList> m_categories;
    int m_markOffset = 0;
    TMarkRzCheckListBox *m_focusedBox = nullptr;
};
