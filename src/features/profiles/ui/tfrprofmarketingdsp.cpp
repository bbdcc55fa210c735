/*
 * Lets the user tick a profile's marketing codes in eight check lists, one per category, beside a
 * tree of the codes. The eight lists are a window over all categories: m_markOffset is the
 * category shown in the first list, and Up and Down move it by m_catPerRow. m_codes is the frame's
 * working copy, made from the code catalogue and the profile's ticks, and both the lists and the
 * tree are built from it. A tick goes to the working copy, the tree and the profile's own list,
 * then marks the record as changed and refreshes the preview. LoadFrameFromData ends with
 * DoOnCreateFrame, so each load returns to the first categories.
 */
#include "features/profiles/ui/tfrprofmarketingdsp.h"

#include "features/profiles/client/tdmprofileclient.h"
#include "features/profiles/client/profileformhost.h"
#include "features/profiles/ui/tfmbaseprofile.h"
#include "features/reference/client/tdmmarketingcategoriesclient.h"
#include "features/reference/client/tdmmarketingcodesclient.h"
#include "util/lookupstring.h"

#include <QAction>
#include <QColor>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPalette>
#include <QPushButton>
#include <QSplitter>
#include <QTreeWidget>

using namespace MarkRzCheckListBoxList;

TfrProfMarketingDSP::TfrProfMarketingDSP(QWidget *parent)
    : TfrBaseProfileDSP(parent)
{
    setObjectName(QStringLiteral("frProfMarketingDSP"));
    RzSizePanel1 = new QSplitter(Qt::Horizontal, this);
    // A splitter takes its children in the order they are created, so the panel is index 0 and the
    // tree index 1 in the stretch factors below.
    pnMarketing = new QWidget(RzSizePanel1);
    tvMarketing = new QTreeWidget(RzSizePanel1);
    tvMarketing->setHeaderHidden(true);
    tvMarketing->setIndentation(19);
    tvMarketing->setEditTriggers(QAbstractItemView::NoEditTriggers);
    RzSizePanel1->setHandleWidth(7);
    // The check lists take most of the width; the tree is a narrow pane beside them.
    RzSizePanel1->setStretchFactor(0, 3);
    RzSizePanel1->setStretchFactor(1, 1);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(RzSizePanel1);

    pmMC = new QMenu(this);
    SelectAll1 = pmMC->addAction(LookupString(QStringLiteral("SELECTALL"), QStringLiteral("Select All")));
    UnselectAll1 = pmMC->addAction(LookupString(QStringLiteral("UNSELECTALL"), QStringLiteral("Unselect All")));
    pmMC->addSeparator();
    InvertAll1 = pmMC->addAction(LookupString(QStringLiteral("INVERTALL"), QStringLiteral("Invert All")));
    connect(SelectAll1, &QAction::triggered, this, &TfrProfMarketingDSP::SelectAll1Click);
    connect(UnselectAll1, &QAction::triggered, this, &TfrProfMarketingDSP::UnselectAll1Click);
    connect(InvertAll1, &QAction::triggered, this, &TfrProfMarketingDSP::InvertAll1Click);

    for (int i = 0; i < 8; ++i) {
        auto *label = new QLabel(LookupString(QStringLiteral("MARKETINGCATEGORY"), QStringLiteral("Marketing Category")),
                                 pnMarketing);
        label->setObjectName(QStringLiteral("lbMarketing%1").arg(i + 1));
        auto *list = new TMarkRzCheckListBox(pnMarketing);
        list->setObjectName(QStringLiteral("cbMarketing%1").arg(i + 1));
        list->setContextMenuPolicy(Qt::CustomContextMenu);
        // itemChanged also fires when code sets a check state, so bulk changes have to block the
        // list's signals or each item would be handled as a user's click.
        connect(list, &QListWidget::itemChanged, this, [this, list](QListWidgetItem *item) { checkClicked(list, item); });
        connect(list, &QWidget::customContextMenuRequested, this, [this, list](const QPoint &pos) {
            // The call also records which list was clicked, so it has to come before the menu
            // opens; the menu's actions work on that list.
            if (!cbMarketingContextPopup(list))
                pmMC->exec(list->viewport()->mapToGlobal(pos));
        });
        MarkLabels[std::size_t(i)] = label;
        MarkCheckLists[std::size_t(i)] = list;
    }
    btnUp = new QPushButton(QStringLiteral("Up"), pnMarketing);
    btnUp->setObjectName(QStringLiteral("btnUp"));
    btnDown = new QPushButton(QStringLiteral("Down"), pnMarketing);
    btnDown->setObjectName(QStringLiteral("btnDown"));
    connect(btnUp, &QPushButton::clicked, this, &TfrProfMarketingDSP::btnUpClick);
    connect(btnDown, &QPushButton::clicked, this, &TfrProfMarketingDSP::btnDownClick);
    pnMarketing->installEventFilter(this);
}

void TfrProfMarketingDSP::SetMarketingModules(TdmMarketingCategoriesClient *categories, TdmMarketingCodesClient *codes)
{
    m_categories = categories;
    m_codesModule = codes;
}

QString TfrProfMarketingDSP::CategoryName(qint64 catNo) const
{
    TMarkCatList &list = *categories();
    const int at = list.IndexOfCatNo(catNo);
    return at < 0 ? QString() : list.CatNames(at);
}

TMarkCatList *TfrProfMarketingDSP::categories() const
{
    // Without the categories module the frame's own m_noCategories is returned, so callers can use
    // the result without a null check. The cast is needed because this method is const while the
    // list is handed out as modifiable.
    return m_categories ? &m_categories->MarketingCategories() : const_cast<TMarkCatList *>(&m_noCategories);
}

void TfrProfMarketingDSP::DoOnCreateFrame(QWidget *sender)
{
    TfrBaseProfileDSP::DoOnCreateFrame(sender);
    m_mcFocused = nullptr;
    // Back to the first category, with no list remembered for the popup menu. This also happens on
    // every load of a profile.
    m_markOffset = 0;
    m_catPerRow = 4;
    for (int i = 0; i < 8; ++i) {
        // The tag is the list's place in the window, and added to m_markOffset it gives the
        // category index. The label's tag also tells pnMarketingResize that the frame is set up.
        MarkLabels[std::size_t(i)]->setProperty("Tag", i);
        MarkCheckLists[std::size_t(i)]->Tag = i;
    }
    UpdateMarketingCategories(m_markOffset);
    fillCheckLists();
    pnMarketingResize();
}

void TfrProfMarketingDSP::UpdateMarketingCategories(int Offset)
{
    TMarkCatList &cats = *categories();
    for (int i = 0; i < 8; ++i) {
        // With 10 categories and an offset of 4, lists 0 to 5 show categories 4 to 9 and lists 6
        // and 7 are hidden.
        const bool shown = Offset + i < cats.Count();
        QLabel *label = MarkLabels[std::size_t(i)];
        label->setVisible(shown);
        MarkCheckLists[std::size_t(i)]->setVisible(shown);
        label->setText(shown ? cats.CatNames(Offset + i)
                             : LookupString(QStringLiteral("USERDEFINABLE"), QStringLiteral("User Definable")));
    }
}

void TfrProfMarketingDSP::ClearCheckLists()
{
    for (TMarkRzCheckListBox *list : MarkCheckLists) {
        // With signals blocked, only the boxes on screen are cleared; the working copy and the
        // profile keep their ticks.
        const QSignalBlocker quiet(list);
        for (int i = 0; i < list->count(); ++i)
            list->item(i)->setCheckState(Qt::Unchecked);
    }
}

void TfrProfMarketingDSP::fillCheckLists()
{
    m_codes.SortByCatSortNoCodeSortNo();
    FillCheckLists(m_codes, *categories(), QList<TMarkRzCheckListBox *>(MarkCheckLists.begin(), MarkCheckLists.end()),
                   m_markOffset, true);
}

// Rebuilds the working copy from the code catalogue and lays the profile's ticks over it. A code
// the profile has no entry for, or one in a state other than csChecked, becomes unchecked, so
// nothing stays ticked from the profile loaded before.
void TfrProfMarketingDSP::copyProfileCodes()
{
    m_codes.CopyFrom(m_codesModule ? &m_codesModule->MarketingList() : nullptr);
    if (TdmProfileClient *profile = ProfileData()) {
        const ProfileMarketingCheckList &ticks = profile->MarketingList();
        for (int i = 0; i < m_codes.Count(); ++i) {
            const ProfileMarketingCheckList::Code *tick = ticks.find(m_codes.Items(i).CodeID);
            m_codes.Items(i).Checked = tick && tick->state == ProfileMarketingCheckList::CheckState::csChecked
                                           ? TCheckedState::csChecked
                                           : TCheckedState::csNotChecked;
        }
    }
}

void TfrProfMarketingDSP::LoadFrameFromData()
{
    const LoadingScope loading(*this);
    copyProfileCodes();
    TMarkCatList &cats = *categories();
    bool missing = false;
    if (cats.Count() > 0) {
        // Sorted by category, the ticked codes of one category lie together, so comparing with
        // lastCat looks each category up once: ticked codes in categories 3, 3 and 7 need two
        // lookups. Unticked codes are skipped because an unknown category matters only where
        // something is ticked.
        m_codes.SortByCatIDCodeID();
        qint64 lastCat = std::numeric_limits<qint64>::min();
        for (int i = 0; i < m_codes.Count() && !missing; ++i) {
            const TMarketingCode &code = m_codes.Items(i);
            if (code.IsNotChecked() || code.CatID <= lastCat)
                continue;
            lastCat = code.CatID;
            missing = cats.IndexOfCatNo(code.CatID) < 0;
        }
        // The display order is restored, since the search above needed another one.
        m_codes.SortByCatSortNoCodeSortNo();
    }
    // An empty category list, or a ticked code whose category is not in it, makes the categories
    // load again, at most once per call. The working copy is then rebuilt before the tree uses it.
    if ((cats.Count() == 0 || missing) && m_categories) {
        ++m_categoryReloads;
        m_categories->LoadMarketingCategories();
        copyProfileCodes();
    }
    BuildMarketingTree(*tvMarketing, m_codes, *categories());
    // This has to come last, because it fills the check lists from m_codes, which must already
    // hold this profile's ticks.
    DoOnCreateFrame(Owner());
}

void TfrProfMarketingDSP::changed()
{
    SetRecordChanged(true);
    // A form that does not implement ProfileFormHost gives null here and simply gets no preview
    // refresh.
    if (auto *host = dynamic_cast<ProfileFormHost *>(ProfileForm()))
        host->LoadPreviewMarketingCodes();
}

void TfrProfMarketingDSP::checkClicked(TMarkRzCheckListBox *list, QListWidgetItem *item)
{
    TMarkCatList &cats = *categories();
    // The list's place plus the offset gives the category: offset 4 and tag 2 mean category index
    // 6. An index past the last category is ignored.
    const int cat = m_markOffset + list->Tag;
    if (cat >= cats.Count())
        return;
    const bool checked = item->checkState() == Qt::Checked;
    const qint64 code = TMarkRzCheckListBox::CodeOf(item);
    MergeMarketingCode(*tvMarketing, m_codes, cats, checked ? TCheckedState::csChecked : TCheckedState::csNotChecked,
                       cats.CatNos(cat), code);
    // The profile's list must follow the working copy: paging refills the check lists from
    // m_codes, but the next load rebuilds m_codes from the profile.
    if (TdmProfileClient *profile = ProfileData())
        profile->MarketingList().setState(code, checked ? ProfileMarketingCheckList::CheckState::csChecked
                                                        : ProfileMarketingCheckList::CheckState::csNotChecked);
    changed();
}

// Remembers the list for the menu's actions and returns true when the menu must not open, which is
// the case in read-only mode.
bool TfrProfMarketingDSP::cbMarketingContextPopup(QWidget *sender)
{
    m_mcFocused = qobject_cast<TMarkRzCheckListBox *>(sender);
    return ReadOnlyMode();
}

// Applies one menu command to the remembered list: 1 ticks all, 0 unticks all and 2 inverts, so
// on, off, on becomes off, on, off. Without a remembered list nothing happens.
void TfrProfMarketingDSP::setAllOfFocused(int how)
{
    TMarkRzCheckListBox *list = m_mcFocused;
    if (!list)
        return;
    TMarkCatList &cats = *categories();
    const int cat = m_markOffset + list->Tag;
    {
        // Blocked signals keep checkClicked from running for each item; the second loop passes on
        // the new states, and the tree and the preview are refreshed once at the end.
        const QSignalBlocker quiet(list);
        for (int i = 0; i < list->count(); ++i) {
            QListWidgetItem *item = list->item(i);
            const bool checked = how == 1 || (how == 2 && item->checkState() != Qt::Checked);
            item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
        }
    }
    if (cat < cats.Count()) {
        for (int i = 0; i < list->count(); ++i) {
            const bool checked = list->item(i)->checkState() == Qt::Checked;
            const qint64 code = TMarkRzCheckListBox::CodeOf(list->item(i));
            const int index = m_codes.IndexOfCodeCatID(code, cats.CatNos(cat));
            // A code that is not in the working copy under this category is skipped there, but its
            // state still goes to the profile.
            if (index >= 0)
                m_codes.Items(index).Checked = checked ? TCheckedState::csChecked : TCheckedState::csNotChecked;
            if (TdmProfileClient *profile = ProfileData())
                profile->MarketingList().setState(code, checked ? ProfileMarketingCheckList::CheckState::csChecked
                                                                : ProfileMarketingCheckList::CheckState::csNotChecked);
        }
    }
    BuildMarketingTree(*tvMarketing, m_codes, cats);
    changed();
}

void TfrProfMarketingDSP::SelectAll1Click() { setAllOfFocused(1); }
void TfrProfMarketingDSP::UnselectAll1Click() { setAllOfFocused(0); }
void TfrProfMarketingDSP::InvertAll1Click() { setAllOfFocused(2); }

void TfrProfMarketingDSP::btnUpClick()
{
    // The window moves by one row of four lists, so half of the eight stay in view. From offset 4
    // it goes to 0, and at 0 the step would be negative and is refused.
    if (m_markOffset - m_catPerRow < 0)
        return;
    m_markOffset -= m_catPerRow;
    UpdateMarketingCategories(m_markOffset);
    fillCheckLists();
}

void TfrProfMarketingDSP::btnDownClick()
{
    // Moves only while a category remains beyond the first row. With 10 categories the offset goes
    // 0, 4, 8 and stops there, because 10 - 8 - 4 is below zero.
    if (categories()->Count() - m_markOffset - m_catPerRow <= 0)
        return;
    m_markOffset += m_catPerRow;
    UpdateMarketingCategories(m_markOffset);
    fillCheckLists();
}

void TfrProfMarketingDSP::SetControlsReadOnly(bool readOnly)
{
    TfrBaseProfileDSP::SetControlsReadOnly(readOnly);
    // Up and Down are left alone, so the categories can still be paged through in read-only mode.
    for (TMarkRzCheckListBox *list : MarkCheckLists)
        list->setEnabled(!readOnly);
    for (QAction *action : {SelectAll1, UnselectAll1, InvertAll1})
        action->setEnabled(!readOnly);
}

void TfrProfMarketingDSP::SetColors(const QColor &color)
{
    bool anyChanged = false;
    for (TMarkRzCheckListBox *list : MarkCheckLists) {
        QPalette palette = list->palette();
        // The palette is set only where the colour differs, so repeated calls with the same colour
        // cause no repaint.
        if (palette.color(QPalette::Base) != color) {
            palette.setColor(QPalette::Base, color);
            list->setPalette(palette);
            anyChanged = true;
        }
    }
    if (anyChanged)
        update();
}

bool TfrProfMarketingDSP::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == pnMarketing && event->type() == QEvent::Resize)
        pnMarketingResize();
    return TfrBaseProfileDSP::eventFilter(watched, event);
}

void TfrProfMarketingDSP::pnMarketingResize()
{
    // Resize events can arrive before DoOnCreateFrame has set the tags; they are skipped, and
    // DoOnCreateFrame calls this method itself once the lists are ready.
    if (!MarkLabels[0] || MarkLabels[0]->property("Tag").isNull())
        return;
    const QRect area = pnMarketing->contentsRect();
    // Four columns share the width left of the buttons, with gaps of 8. A panel 900 wide with a
    // button of 84 gives (900 - 84 - 16) / 4 - 8 = 192 per list.
    const int w = (area.width() - btnUp->width() - 16) / 4 - 8;
    const int h = (area.height() - 24) / 2;
    btnUp->move(area.width() - btnUp->width() - 8, 8);
    btnDown->move(btnUp->x(), btnUp->y() + btnUp->height() + 4);
    for (int i = 0; i < 8; ++i) {
        QLabel *label = MarkLabels[std::size_t(i)];
        // Lists 0 to 3 form the upper row and 4 to 7 the lower one. With a panel height of 624, h
        // is 300 and the lower row starts at 316. The limits at 0 keep sizes from going negative
        // in a very small panel.
        label->setGeometry(8 + (i % 4) * (w + 8), i < 4 ? 8 : h + 16, std::max(w, 0), label->sizeHint().height());
        MarkCheckLists[std::size_t(i)]->setGeometry(label->x(), label->y() + label->height(), std::max(w, 0),
                                                    std::max(h - label->height(), 0));
    }
}
