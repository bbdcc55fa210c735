/*
 * Puts the shared marketing panel into a level-3 profile filter frame. The frame's hooks for
 * creating, clearing, loading and saving call the base class, the panel or both, and the panel
 * does the work on codes and check lists. The two menu actions are handed to the panel as plain
 * functions, so the constructor's menu entries and the click methods run the same code.
 */
#include "features/profiles/ui/tfrl3proffiltermarketing.h"

#include "features/profiles/ui/markrzchecklistboxlist.h"
#include "features/profiles/model/marketingtabbuffer.h"
#include "features/query/ui/proffilterframes.h"
#include "features/reference/client/tdmmarketingcategoriesclient.h"
#include "features/reference/client/tdmmarketingcodesclient.h"
#include "features/reference/client/tmarketinglist.h"
#include "client/tkscache.h"
#include "ui/raizecompfuncs.h"
#include "util/lookupstring.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTreeWidget>

namespace {

void excludeAll(TMarkRzCheckListBox &list)
{
    // Under this frame's GrayedIncludes marking a full check means excluded, so that is the state
    // set on a list that allows grayed boxes.
    RaizeCompFuncs::SetAllCheckStates(&list, list.AllowGrayed ? Qt::Checked : Qt::PartiallyChecked);
}

void toggleAll(TMarkRzCheckListBox &list)
{
    RaizeCompFuncs::InvertCheckStates(&list);
}

} // namespace

TfrL3ProfFilterMarketing::TfrL3ProfFilterMarketing(QWidget *parent)
    : TfrBaseL3Filter(parent),
      MarketingFilterPanel(*this, Marking::GrayedIncludes, TreeSide::Left,
                           {{"ExcludeAll1", "Exclude All", &excludeAll}, {"ToggleAll1", "Toggle All", &toggleAll}})
{
    setObjectName(QStringLiteral("frL3ProfFilterMarketing"));
    SetFrameGroupNo(GroupBase);
}

TfrL3ProfFilterMarketing::~TfrL3ProfFilterMarketing() = default;

void TfrL3ProfFilterMarketing::DoOnCreateFrame()
{
    TfrBaseL3Filter::DoOnCreateFrame();
    // Held until the method ends, so reading the codes and laying out the lists both count as
    // loading.
    const LoadingScope loading(*this);
    SetFrameGroupNo(GroupBase);
    loadCodesFromCache();
    layoutLists();
}

void TfrL3ProfFilterMarketing::DoOnDestroyFrame()
{
    forgetCodes();
    TfrBaseL3Filter::DoOnDestroyFrame();
}

void TfrL3ProfFilterMarketing::Translate()
{
    LoadTranslations();
    showCategories();
}

void TfrL3ProfFilterMarketing::ExcludeAll1Click()
{
    applyToFocusedBox(&excludeAll);
}

void TfrL3ProfFilterMarketing::ToggleAll1Click()
{
    applyToFocusedBox(&toggleAll);
}

bool TfrL3ProfFilterMarketing::eventFilter(QObject *watched, QEvent *event)
{
    // The panel only observes the event: its call decides nothing here, and the base class's
    // answer is returned.
    watchEvent(watched, event);
    return TfrBaseL3Filter::eventFilter(watched, event);
}

void TfrL3ProfFilterMarketing::ClearFrame()
{
    TfrBaseL3Filter::ClearFrame();
    clearChecks();
}

void TfrL3ProfFilterMarketing::SaveToBuffer(TManagerQueryBuffer &buffer)
{
    saveCodesToBuffer(buffer);
}

void TfrL3ProfFilterMarketing::LoadFromBuffer(TManagerQueryBuffer &buffer)
{
    loadCodesFromBuffer(buffer);
}
