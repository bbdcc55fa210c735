#pragma once

#include "features/reference/model/tmarketinglist.h"

#include <QWidget>

#include <functional>
#include <memory>

class GlobalModifyPageHost;
class GlobalModifyRunPanel;
class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QRadioButton;
class QTreeWidget;
class TdmProfileClient;

/**
 * The "Marketing Fields" page: the codes of one category at a time in a
 * check list (with Invert, Select All and Unselect All), the chosen codes of
 * every category in a tree beside it, and whether to add or remove them. A
 * run sends the profiles of types L, I, C, V and A of the chosen rows in one
 * server call; the others count as skipped.
 */
class GlobalModifyMarketingPage : public QWidget
{
    Q_OBJECT

public:
    using ProfileModuleFactory = std::function<std::unique_ptr<TdmProfileClient>()>;

    /// `codes` and `categories` are the agency's; the page keeps its own copies.
    GlobalModifyMarketingPage(GlobalModifyPageHost &host, const TMarketingList *codes, const TMarkCatList *categories,
                              ProfileModuleFactory newProfileModule, QWidget *parent = nullptr);

    QGroupBox *gbMarkDetails = nullptr;
    QTreeWidget *tvMarketing = nullptr;
    QComboBox *cbMarkCat = nullptr;
    QListWidget *cbMarketing = nullptr;
    QAction *Invert1 = nullptr;
    QAction *SelectAll1 = nullptr;
    QAction *UnselectAll1 = nullptr;
    QGroupBox *gbAction = nullptr;
    QRadioButton *rbSelectMarkItems = nullptr;
    QRadioButton *rbUnselectMarkItems = nullptr;
    GlobalModifyRunPanel *pnResults2 = nullptr;

private:
    void cbMarkCatChange();
    void cbMarketingClickCheck(QListWidgetItem *item);
    /// Sets every shown code by `state` (the code's current state in, the new one out).
    void setEvery(const std::function<Qt::CheckState(Qt::CheckState)> &state);
    void store(QListWidgetItem *item);
    void rebuildTree();
    void btnDoProfModify2Click();

    GlobalModifyPageHost &m_host;
    TMarketingList m_list;
    TMarkCatList m_categories;
    bool m_filling = false;
};

/**
 * The "Profile Groups" page: a group added to, removed from or renamed on
 * the profiles of the chosen rows, in one server call.
 */
class GlobalModifyGroupsPage : public QWidget
{
    Q_OBJECT

public:
    GlobalModifyGroupsPage(GlobalModifyPageHost &host, GlobalModifyMarketingPage::ProfileModuleFactory newProfileModule,
                           QWidget *parent = nullptr);

    QGroupBox *GroupBox1 = nullptr;
    QComboBox *cbGroupFunc = nullptr;
    QLabel *lbFunc = nullptr;
    QLineEdit *edTargetGroup = nullptr;
    QLabel *lbNewValue = nullptr;
    QLineEdit *edNewValue = nullptr;
    GlobalModifyRunPanel *pnResults3 = nullptr;

private:
    void cbGroupFuncChange();
    bool validateGroupValues();
    void btnDoProfModify3Click();

    GlobalModifyPageHost &m_host;
};
