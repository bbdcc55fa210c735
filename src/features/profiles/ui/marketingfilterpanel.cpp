/*
 * Shows marketing categories as a scrolling page of check lists and keeps the chosen states in a
 * private list of codes, m_marketingList. That list is the authority: the check lists and the tree
 * are drawn from it, and saving reads it rather than the widgets. A click runs through
 * itemChanged, which merges one code and rebuilds the tree, while a menu command sets a whole list
 * silently and reads it back once. m_markOffset ties the page to the categories, since list number
 * n shows category m_markOffset + n. Code that fills or changes the lists blocks their signals,
 * then records the states the next click has to start from.
 */
#include "features/profiles/ui/marketingfilterpanel.h"

#include "features/profiles/model/marketingtabbuffer.h"
#include "features/profiles/ui/markrzchecklistboxlist.h"
#include "features/query/ui/proffilterframes.h"
#include "features/query/ui/tfrbasefilter.h"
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

/// The item role keeping an item's state before the click that changed it.
constexpr int PreviousStateRole = Qt::UserRole + 1;

/// The frame's own cycle of the item's state: unchecked -> checked -> grayed -> unchecked.
Qt::CheckState nextInCycle(int before, Qt::CheckState now)
{
    // Qt's two-state toggle turns a checked item into an unchecked one; that step is replaced by
    // grayed.
    if (before == Qt::Checked && now == Qt::Unchecked)
        return Qt::PartiallyChecked;
    // The same toggle takes a grayed item to checked, which is replaced by unchecked to close the
    // cycle.
    if (before == Qt::PartiallyChecked && now == Qt::Checked)
        return Qt::Unchecked;
    // Unchecked to checked is already the wanted step.
    return now;
}

} // namespace

// The widgets belong to `frame` through Qt's parent links, so `frame` must already be a
// constructed widget here. The initializers run in the order of the members' declaration:
// pnMarketing has to stay declared before the two buttons that take it as parent.
MarketingFilterPanel::MarketingFilterPanel(TfrBaseFilter &frame, Marking marking, TreeSide treeSide,
                                           std::initializer_list<MenuCommand> commands)
    : pnMarketing(new QWidget(&frame)), btnUp(new QPushButton(pnMarketing)), btnDown(new QPushButton(pnMarketing)),
      tvMarketing(new QTreeWidget(&frame)), pmMarketing(new QMenu(&frame)), m_frame(frame), m_marking(marking),
      m_marketingList(std::make_unique<TMarketingList>()), m_categories(std::make_unique<TMarkCatList>())
{
    pnMarketing->setObjectName(QStringLiteral("pnMarketing"));
    btnUp->setObjectName(QStringLiteral("btnUp"));
    btnDown->setObjectName(QStringLiteral("btnDown"));
    btnUp->setText(QStringLiteral("\u25B2"));
    btnDown->setText(QStringLiteral("\u25BC"));
    btnUp->setFixedSize(24, 24);
    btnDown->setFixedSize(24, 24);
    tvMarketing->setObjectName(QStringLiteral("tvMarketing"));
    tvMarketing->setHeaderHidden(true);
    tvMarketing->setEditTriggers(QAbstractItemView::NoEditTriggers);
    pmMarketing->setObjectName(QStringLiteral("pmMarketing"));
    pmMarketing->addAction(QStringLiteral("Select All"), &frame, [this] { SelectAll1Click(); })
        ->setObjectName(QStringLiteral("SelectAll1"));
    pmMarketing->addAction(QStringLiteral("Unselect All"), &frame, [this] { UnselectAll1Click(); })
        ->setObjectName(QStringLiteral("UnselectAll1"));
    // `apply` is copied into the lambda because the command entries do not outlive the constructor
    // call.
    for (const MenuCommand &c : commands)
        pmMarketing->addAction(QLatin1String(c.caption), &frame, [this, apply = c.apply] { applyToFocusedBox(apply); })
            ->setObjectName(QLatin1String(c.name));

    for (int i = 0; i < 8; ++i) {
        auto *label = new QLabel(QStringLiteral("Marketing Category"), pnMarketing);
        label->setObjectName(QStringLiteral("lbMarketing%1").arg(i + 1));
        auto *list = new TMarkRzCheckListBox(pnMarketing);
        list->setObjectName(QStringLiteral("cbMarketing%1").arg(i + 1));
        // The position on the page, 0 to 7. Added to m_markOffset it gives the index of the
        // category the list shows.
        list->Tag = i;
        // With checked including, grayed items are set by the panel (see itemChanged), not by Qt's three-state cycle.
        list->AllowGrayed = marking == Marking::GrayedIncludes;
        list->setContextMenuPolicy(Qt::CustomContextMenu);
        // Mouse presses reach the viewport of a list, not the list itself, so the filter is
        // installed there and watchEvent compares against the viewport.
        list->viewport()->installEventFilter(&frame);
        QObject::connect(list, &QWidget::customContextMenuRequested, &frame,
                         [this, list](const QPoint &at) { pmMarketing->popup(list->viewport()->mapToGlobal(at)); });
        QObject::connect(list, &QListWidget::itemChanged, &frame,
                         [this, list](QListWidgetItem *item) { itemChanged(list, item); });
        lbMarketing[std::size_t(i)] = label;
        cbMarketing[std::size_t(i)] = list;
    }
    pnMarketing->installEventFilter(&frame);
    QObject::connect(btnUp, &QPushButton::clicked, &frame, [this] { btnUpClick(); });
    QObject::connect(btnDown, &QPushButton::clicked, &frame, [this] { btnDownClick(); });

    auto *splitter = new QSplitter(Qt::Horizontal, &frame);
    const bool treeLeft = treeSide == TreeSide::Left;
    splitter->addWidget(treeLeft ? static_cast<QWidget *>(tvMarketing) : pnMarketing);
    splitter->addWidget(treeLeft ? pnMarketing : static_cast<QWidget *>(tvMarketing));
    // The check lists get four parts of any extra width to the tree's one, whichever side the tree
    // is on.
    splitter->setStretchFactor(0, treeLeft ? 1 : 4);
    splitter->setStretchFactor(1, treeLeft ? 4 : 1);
    auto *layout = new QHBoxLayout(&frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);
}

// Defined here because the header merely declares the two list types, and unique_ptr needs them
// complete to delete them.
MarketingFilterPanel::~MarketingFilterPanel() = default;

void MarketingFilterPanel::loadCodesFromCache()
{
    m_focusedBox = nullptr;
    m_markOffset = 0;
    m_marketingList->Clear();
    m_categories->Clear();
    // Without a cache both lists stay empty, and showCategories then hides all eight labels and
    // check lists.
    if (TKSCache *cache = Cache()) {
        // The states are written into this list later, so the panel works on its own list instead
        // of the shared one.
        m_marketingList->CopyFrom(&cache->dmMarketingCodes().MarketingList());
        const TMarkCatList &cats = cache->dmMarketingCategories().MarketingCategories();
        for (int i = 0; i < cats.Count(); ++i)
            m_categories->AddCat(cats.CatNames(i), cats.CatNos(i), cats.SortNos(i));
    }
    showCategories();
    tvMarketing->clear();
    fillLists();
    rebuildTree();
}

// With no focused list the menu commands do nothing. The categories and the items on display are
// left as they are.
void MarketingFilterPanel::forgetCodes()
{
    m_focusedBox = nullptr;
    m_marketingList->Clear();
}

void MarketingFilterPanel::showCategories()
{
    for (int i = 0; i < 8; ++i) {
        // With 10 categories and an offset of 4, positions 0 to 5 are shown and the last two
        // hidden.
        const bool shown = m_markOffset + i < m_categories->Count();
        QLabel *label = lbMarketing[std::size_t(i)];
        label->setText(shown ? m_categories->CatNames(m_markOffset + i)
                             : LookupString(QStringLiteral("USERDEFINABLETEXT"), QStringLiteral("User Definable")));
        label->setVisible(shown);
        cbMarketing[std::size_t(i)]->setVisible(shown);
    }
}

void MarketingFilterPanel::fillLists()
{
    const QList<TMarkRzCheckListBox *> lists(cbMarketing.begin(), cbMarketing.end());
    MarkRzCheckListBoxList::FillMarketingCheckLists(*m_marketingList, *m_categories, lists, m_markOffset);
    // The items have just been created and carry no previous state. A missing one reads as 0,
    // unchecked, so the first click on a checked item would skip the grayed step.
    for (TMarkRzCheckListBox *list : lists)
        rememberStates(*list);
}

void MarketingFilterPanel::rebuildTree()
{
    MarkRzCheckListBoxList::BuildMarketingTree(*tvMarketing, *m_marketingList, *m_categories);
}

void MarketingFilterPanel::rememberStates(TMarkRzCheckListBox &list)
{
    // In the other marking nothing reads the stored state.
    if (m_marking != Marking::CheckedIncludes)
        return;
    // Setting item data also raises itemChanged, which would step the state and merge the code.
    const QSignalBlocker quiet(&list);
    for (int i = 0; i < list.count(); ++i)
        list.item(i)->setData(PreviousStateRole, int(list.item(i)->checkState()));
}

// Runs for a single item the user has changed: settles its state, merges it into the codes and the
// tree, and marks the filter as changed.
void MarketingFilterPanel::itemChanged(TMarkRzCheckListBox *list, QListWidgetItem *item)
{
    if (m_marking == Marking::CheckedIncludes) {
        // The lists toggle two states; the panel makes the third.
        const QSignalBlocker quiet(list);
        // By now Qt has already toggled the item, so the state before the click comes from the
        // item's data. The blocker keeps the corrected state from coming back into this slot.
        item->setCheckState(nextInCycle(item->data(PreviousStateRole).toInt(), item->checkState()));
        item->setData(PreviousStateRole, int(item->checkState()));
    }
    const TCheckedState state = MarkRzCheckListBoxList::CodeStateFor(*list, list->row(item));
    // With an offset of 4, the third list (Tag 2) stands for the category at index 6.
    const qint64 catId = m_categories->CatNos(m_markOffset + list->Tag);
    MarkRzCheckListBoxList::MergeMarketingCode(*tvMarketing, *m_marketingList, *m_categories, state, catId,
                                               TMarkRzCheckListBox::CodeOf(item));
    m_frame.MarkFilterChanged();
}

void MarketingFilterPanel::applyToFocusedBox(void (*apply)(TMarkRzCheckListBox &list))
{
    if (!m_focusedBox)
        return;
    {
        // Blocked so that the tree is not rebuilt for every item; ReadMarketingChecks below merges
        // them all and rebuilds it once.
        const QSignalBlocker quiet(m_focusedBox);
        apply(*m_focusedBox);
    }
    // The next click has to step on from the states just set.
    rememberStates(*m_focusedBox);
    MarkRzCheckListBoxList::ReadMarketingChecks(*m_focusedBox, *tvMarketing, *m_marketingList, m_markOffset,
                                                *m_categories);
    m_frame.MarkFilterChanged();
}

void MarketingFilterPanel::SelectAll1Click()
{
    applyToFocusedBox([](TMarkRzCheckListBox &list) {
        // Included is grayed in the lists that step through three states themselves, and checked
        // in the others.
        RaizeCompFuncs::SetAllCheckStates(&list, list.AllowGrayed ? Qt::PartiallyChecked : Qt::Checked);
    });
}

void MarketingFilterPanel::UnselectAll1Click()
{
    applyToFocusedBox([](TMarkRzCheckListBox &list) { RaizeCompFuncs::SetAllCheckStates(&list, Qt::Unchecked); });
}

// Moves by one row of four although two rows are shown, so the upper row becomes the lower one.
// The tree covers the codes of every page and needs no rebuilding.
void MarketingFilterPanel::btnUpClick()
{
    if (m_markOffset - CatPerRow < 0)
        return;
    m_markOffset -= CatPerRow;
    showCategories();
    fillLists();
}

void MarketingFilterPanel::btnDownClick()
{
    // Moves on while a further row begins below the top one. With 10 categories the offset goes 0,
    // 4, 8 and stops there, since 10 - 8 - 4 is negative.
    if (m_categories->Count() - m_markOffset - CatPerRow <= 0)
        return;
    m_markOffset += CatPerRow;
    showCategories();
    fillLists();
}

void MarketingFilterPanel::watchEvent(QObject *watched, QEvent *event)
{
    if (watched == pnMarketing && event->type() == QEvent::Resize) {
        layoutLists();
    } else if (event->type() == QEvent::MouseButtonPress) {
        // Any mouse button counts, so a right press has chosen its list before the pop-up menu
        // opens.
        for (TMarkRzCheckListBox *list : cbMarketing)
            if (watched == list->viewport())
                m_focusedBox = list;
    }
}

void MarketingFilterPanel::layoutLists()
{
    const int w = pnMarketing->width();
    const int h = pnMarketing->height();
    const int b = btnUp->width();
    btnUp->move(w - b - 4, 4);
    btnDown->move(w - b - 4, 8 + btnUp->height());
    // Four columns with gaps of 4, left of the buttons. A panel 432 wide with buttons of 24 gives
    // (432 - 24 - 8) / 4 - 4 = 96, so the lists start at 4, 104, 204 and 304 and the buttons at
    // 404.
    const int column = (w - b - 8) / 4 - 4;
    // The height of one row, label included. At 212 it is 100: the upper row runs from 4 to 104,
    // the lower from 108 to 208.
    const int half = (h - 12) / 2;
    for (int i = 0; i < 8; ++i) {
        QLabel *label = lbMarketing[std::size_t(i)];
        const int labelHeight = label->sizeHint().height();
        label->setGeometry(4 + (i % 4) * (column + 4), i < 4 ? 4 : half + 8, column, labelHeight);
        cbMarketing[std::size_t(i)]->setGeometry(label->x(), label->y() + labelHeight, column, half - labelHeight);
    }
}

void MarketingFilterPanel::clearChecks()
{
    // Goes through the codes themselves, so categories scrolled off the page are cleared too.
    for (int i = 0; i < m_marketingList->Count(); ++i)
        m_marketingList->Items(i).Checked = TCheckedState::csNotChecked;
    for (TMarkRzCheckListBox *list : cbMarketing) {
        {
            const QSignalBlocker quiet(list);
            RaizeCompFuncs::SetAllCheckStates(list, Qt::Unchecked);
        }
        rememberStates(*list);
    }
    // The node pointers kept in m_categories are stale after this; BuildMarketingTree nulls them
    // before it reads any.
    tvMarketing->clear();
}

void MarketingFilterPanel::saveCodesToBuffer(TManagerQueryBuffer &buffer)
{
    ProfFilterFrames::TabOf<TMarketingTabBuffer2>(buffer, QStringLiteral("TMarketingTabBuffer2"))
        .GetFromMarketingValues(*m_marketingList);
}

void MarketingFilterPanel::loadCodesFromBuffer(TManagerQueryBuffer &buffer)
{
    const TfrBase::LoadingScope loading(m_frame);
    // The states have to be in m_marketingList before the lists and the tree are drawn from it.
    // The scroll offset is kept.
    ProfFilterFrames::TabOf<TMarketingTabBuffer2>(buffer, QStringLiteral("TMarketingTabBuffer2"))
        .SetToMarketingValues(*m_marketingList);
    showCategories();
    tvMarketing->clear();
    fillLists();
    rebuildTree();
}
