#pragma once

#include "features/profiles/ui/markrzchecklistboxlist.h"
#include "features/profiles/ui/tfrbaseprofiledsp.h"

#include <QPointer>

#include <array>

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QSplitter;
class QTreeWidget;
class TdmMarketingCategoriesClient;
class TdmMarketingCodesClient;

using MarkCheckListBoxArray = std::array<TMarkRzCheckListBox *, 8>;

/**
 * The Marketing tab of a profile: eight categories at a time as check lists
 * in two rows of four, paged by a row with Up and Down, and a tree of every
 * code the profile holds under its category. The tab works on a copy of the
 * agency's codes with the profile's ticks and mirrors each change into the
 * profile's own list, which the profile form writes back when it saves.
 */
class TfrProfMarketingDSP : public TfrBaseProfileDSP
{
    Q_OBJECT

public:
    explicit TfrProfMarketingDSP(QWidget *parent = nullptr);

    /// The cache's category and code modules; not owned.
    void SetMarketingModules(TdmMarketingCategoriesClient *categories, TdmMarketingCodesClient *codes);

    void DoOnCreateFrame(QWidget *sender) override;
    using TfrBaseProfileDSP::DoOnCreateFrame;
    void LoadFrameFromData() override;
    void WriteFrameToData() override {}

    void UpdateMarketingCategories(int Offset);
    void ClearCheckLists();
    void btnUpClick();
    void btnDownClick();
    /// False when the context menu may open on `sender` (then it is the list the menu acts on).
    bool cbMarketingContextPopup(QWidget *sender);
    void SelectAll1Click();
    void UnselectAll1Click();
    void InvertAll1Click();

    int MarkOffset() const { return m_markOffset; }
    /// How often the categories were read again by loading profiles.
    int CategoryReloads() const { return m_categoryReloads; }
    TMarketingList &ProfileCodes() { return m_codes; }
    /// The name of marketing category `catNo`; empty when the agency has none of that number.
    QString CategoryName(qint64 catNo) const;

    QWidget *pnMarketing = nullptr;
    QPushButton *btnUp = nullptr;
    QPushButton *btnDown = nullptr;
    QSplitter *RzSizePanel1 = nullptr;
    QTreeWidget *tvMarketing = nullptr;
    QMenu *pmMC = nullptr;
    QAction *SelectAll1 = nullptr;
    QAction *UnselectAll1 = nullptr;
    QAction *InvertAll1 = nullptr;
    MarkCheckListBoxArray MarkCheckLists{};
    MarkLabelArray MarkLabels{};

protected:
    void SetControlsReadOnly(bool readOnly) override;
    void SetColors(const QColor &color) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TMarkCatList *categories() const;
    void copyProfileCodes();
    void fillCheckLists();
    void checkClicked(TMarkRzCheckListBox *list, QListWidgetItem *item);
    void setAllOfFocused(int how);
    void changed();
    void pnMarketingResize();

    QPointer<TMarkRzCheckListBox> m_mcFocused;
    TdmMarketingCategoriesClient *m_categories = nullptr;
    TdmMarketingCodesClient *m_codesModule = nullptr;
    TMarketingList m_codes;
    TMarkCatList m_noCategories;
    int m_markOffset = 0;
    int m_catPerRow = 4;
    int m_categoryReloads = 0;
};
