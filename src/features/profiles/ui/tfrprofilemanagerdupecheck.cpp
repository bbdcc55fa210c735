// The profile manager's branches for its "Dupe Checker" tab: which page is active, what it shows and runs.

#include "features/profiles/ui/tfrprofilemanager.h"

#include "features/profiles/client/tdmprofiledupecheckclient.h"
#include "features/profiles/ui/dupecheckdialogs.h"
#include "features/profiles/ui/profilemanagerdupechecker.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

#include <algorithm>

void TfrProfileManager::DoOnCreateFrame()
{
    // The base builds its part of the frame before the dupe checker is set up, so overrides
    // reached during this call must cope with a page and module that are not there yet.
    TfrQueryManager::DoOnCreateFrame();
    m_dupe->setUpDupeCheck();
}

bool TfrProfileManager::dupeTabActive() const
{
    return ActivePageTabLevel() == ptDupeCheck;
}

// --- the branches of the frame's operations ------------------------------------------------------

TTabLevel TfrProfileManager::ActivePageTabLevel() const
{
    // The index is -1 when the page was not created, the tab widget is missing or the page is not
    // in it. The check for >= 0 below matters: with no page active, -1 would otherwise equal -1
    // and report the dupe checker as active.
    const int dupeIndex = m_dupe->tsDupeCheck && pcFilterLevels ? pcFilterLevels->indexOf(m_dupe->tsDupeCheck) : -1;
    if (dupeIndex >= 0 && ActivePageIndex() == dupeIndex)
        return ptDupeCheck;
    return TfrQueryManager::ActivePageTabLevel();
}

QWidget *TfrProfileManager::TabSheetOfTabLevel(TTabLevel tabLevel) const
{
    if (tabLevel == ptDupeCheck)
        return m_dupe->dmCheckProfileDupe ? m_dupe->tsDupeCheck : nullptr;
    return TfrQueryManager::TabSheetOfTabLevel(tabLevel);
}

void TfrProfileManager::SetActivePageByTabLevel(TTabLevel tabLevel)
{
    // The request ends here even without the module, so ptDupeCheck never reaches the base and the
    // active page stays as it is.
    if (tabLevel == ptDupeCheck) {
        if (m_dupe->dmCheckProfileDupe)
            pcFilterLevels->setCurrentWidget(m_dupe->tsDupeCheck);
        return;
    }
    TfrQueryManager::SetActivePageByTabLevel(tabLevel);
}

QString TfrProfileManager::BuildFilterText()
{
    return dupeTabActive() ? m_dupe->mmDupe->toPlainText() : TfrQueryManager::BuildFilterText();
}

DataSet *TfrProfileManager::GetCurrentDataSet()
{
    if (dupeTabActive())
        return m_dupe->dmCheckProfileDupe ? &m_dupe->dmCheckProfileDupe->GetMainQueryDataset() : nullptr;
    return TfrQueryManager::GetCurrentDataSet();
}

void TfrProfileManager::RunCurrentLevelQuery()
{
    // False runs the search without showing the options dialog, and ptNone presets no level as its
    // scope.
    if (dupeTabActive())
        m_dupe->RunDupeCheckFilterDlgForDataset(false, ptNone);
    else
        TfrQueryManager::RunCurrentLevelQuery();
}

void TfrProfileManager::SetTopPanelConstraints()
{
    TfrQueryManager::SetTopPanelConstraints();
    const bool dupe = dupeTabActive();
    btnCount->setVisible(!dupe);
    btnColumns->setVisible(!dupe);
    // The result grid is shared by the tabs, so the cell painter has to be removed again when
    // another page becomes active.
    if (dupe)
        gResults->SetOnDrawDataCell([this](QPainter &painter, const QStyleOptionViewItem &option,
                                           const QModelIndex &index) {
            return m_dupe->DrawDupeCheckCell(painter, option, index);
        });
    else
        gResults->SetOnDrawDataCell({});
}

bool TfrProfileManager::ShowCountButton()
{
    return !dupeTabActive() && TfrQueryManager::ShowCountButton();
}

QString TfrProfileManager::GetCurrentSQL()
{
    // The dataset is recognised by its address, not by the active tab, so the SQL belongs to the
    // dataset that CurrentDataSet() returned.
    DataSet *dataset = CurrentDataSet();
    if (m_dupe->dmCheckProfileDupe && dataset == &m_dupe->dmCheckProfileDupe->GetMainQueryDataset())
        return m_dupe->dmCheckProfileDupe->GetSQL(*dataset);
    return TfrQueryManager::GetCurrentSQL();
}

int TfrProfileManager::GetTopPanelMinHeight()
{
    // Room is kept for the button's top plus four button heights: top 40 and height 25 give 40 +
    // 100 = 140.
    if (dupeTabActive()) {
        // A page not laid out yet has no real geometry: the button's own size hint stands in.
        const int height = std::max(m_dupe->btnDupeReset->height(), m_dupe->btnDupeReset->sizeHint().height());
        return std::max(0, m_dupe->btnDupeReset->geometry().top()) + 4 * height;
    }
    return TfrQueryManager::GetTopPanelMinHeight();
}

bool TfrProfileManager::CurrentDataSetCanBeUsedForReports()
{
    if (dupeTabActive())
        return m_dupe->dmCheckProfileDupe && m_dupe->dmCheckProfileDupe->GetMainQueryDataset().isActive();
    return TfrQueryManager::CurrentDataSetCanBeUsedForReports();
}
