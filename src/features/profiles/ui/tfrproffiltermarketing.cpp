/*
 * Connects the shared marketing panel to the life cycle of a filter frame: the class inherits
 * both, and most overrides pass the call on to the panel. The choices live in the panel's
 * MarketingList, which saved views read and write, while the check lists and the tree are views of
 * it that have to be rebuilt after a load. Codes are loaded when the frame is created and dropped
 * when it is destroyed.
 */
#include "features/profiles/ui/tfrproffiltermarketing.h"

#include "features/profiles/ui/markrzchecklistboxlist.h"
#include "features/profiles/ui/marketingviewrows.h"
#include "features/profiles/model/marketingtabbuffer.h"
#include "features/query/ui/proffilterframes.h"
#include "features/query/ui/saveviewdatasetfuncs.h"
#include "features/reference/client/tdmmarketingcategoriesclient.h"
#include "features/reference/client/tdmmarketingcodesclient.h"
#include "features/reference/client/tmarketinglist.h"
#include "client/tkscache.h"
#include "platform/exception.h"
#include "ui/raizecompfuncs.h"
#include "util/lookupstring.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTreeWidget>

namespace {

void invertAll(TMarkRzCheckListBox &list)
{
    RaizeCompFuncs::InvertCheckStates(&list);
}

} // namespace

// TfrBaseFilter is the first base and so is fully constructed before the panel receives *this.
TfrProfFilterMarketing::TfrProfFilterMarketing(QWidget *parent)
    : TfrBaseFilter(parent),
      MarketingFilterPanel(*this, Marking::CheckedIncludes, TreeSide::Right, {{"InvertAll1", "Invert All", &invertAll}})
{
    setObjectName(QStringLiteral("frProfFilterMarketing"));
    SetFrameGroupNo(4000);
}

TfrProfFilterMarketing::~TfrProfFilterMarketing() = default;

void TfrProfFilterMarketing::DoOnCreateFrame()
{
    TfrBaseFilter::DoOnCreateFrame();
    const LoadingScope loading(*this);
    SetFrameGroupNo(4000);
    loadCodesFromCache();
}

void TfrProfFilterMarketing::DoOnDestroyFrame()
{
    // The codes go first, while the base frame has not yet been torn down.
    forgetCodes();
    TfrBaseFilter::DoOnDestroyFrame();
}

void TfrProfFilterMarketing::Translate()
{
    LoadTranslations();
    // Category captions are put on screen by the panel, so they are shown again after the
    // translations are loaded.
    showCategories();
}

void TfrProfFilterMarketing::InvertAll1Click()
{
    applyToFocusedBox(&invertAll);
}

bool TfrProfFilterMarketing::eventFilter(QObject *watched, QEvent *event)
{
    // The panel sees the event first, but its handling does not decide the result: the base
    // filter's answer is returned.
    watchEvent(watched, event);
    return TfrBaseFilter::eventFilter(watched, event);
}

void TfrProfFilterMarketing::ClearFrame()
{
    TfrBaseFilter::ClearFrame();
    clearChecks();
}

void TfrProfFilterMarketing::SaveToBuffer(TManagerQueryBuffer &buffer)
{
    saveCodesToBuffer(buffer);
}

void TfrProfFilterMarketing::LoadFromBuffer(TManagerQueryBuffer &buffer)
{
    loadCodesFromBuffer(buffer);
}

void TfrProfFilterMarketing::SaveControlsToDataSet(DataSet &controls, qint64 dialogLinkNo)
{
    SaveViewDatasetFuncs::SaveControlToView(MarketingList(), controls, dialogLinkNo, FrameGroupNo() + 1);
}

void TfrProfFilterMarketing::ReadControlsFromDataSet(DataSet &controls)
{
    ReadControlRows(controls, [&](int) {
        SaveViewDatasetFuncs::LoadControlFromView(MarketingList(), controls, FrameGroupNo());
    });
    // The rows above changed only the list. Check boxes and tree are brought in line once, after
    // the last row, and within a loading scope so that this does not pass for user input.
    const LoadingScope loading(*this);
    fillLists();
    rebuildTree();
}

void TfrProfFilterMarketing::FiltersToStrings(QStringList &lines)
{
    const qsizetype start = lines.size();
    // The summary is read from the tree, not from the list, so it shows what the last rebuild put
    // there: each category followed by its codes, indented by seven spaces.
    for (int i = 0; i < tvMarketing->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *category = tvMarketing->topLevelItem(i);
        lines << category->text(0).trimmed();
        for (int k = 0; k < category->childCount(); ++k)
            lines << QStringLiteral("       ") + category->child(k)->text(0).trimmed();
    }
    ProfFilterFrames::FrameLines(lines, start,
                                 LookupString(QStringLiteral("MARKETINGTABTEXT"), QStringLiteral("Marketing")));
}
