/*
 * Shows marketing codes as check lists, grouped by category, and turns the ticks back into checked
 * codes in a marketing list. PrepareFrame has to run first: it builds the groups once, then on
 * each call applies the rule letters, stacks the visible groups and sizes the frame. The groups'
 * visibility and marker state set there steer both the summaries and SendValuesToMarketingList.
 * Ticking an item tells the host and refreshes the summaries.
 */
#include "features/profiles/ui/tfrprofquickentrymark.h"

#include "features/reference/client/manditoryfields.h"
#include "features/reference/client/tmarketinglist.h"

#include <QColor>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QPalette>

#include <algorithm>

namespace {

constexpr int MarkColumns = 5;
constexpr int MarkRowHeight = 20;
// Holds the CodeID on each list item, so a ticked item can be sent back by its id as well as its
// text.
constexpr int CodeIdRole = Qt::UserRole + 1;

bool anyChecked(const QListWidget *list)
{
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked)
            return true;
    return false;
}

} // namespace

TQEProfMarkGroup::~TQEProfMarkGroup()
{
    release(m_label);
    release(m_checkList);
}

void TQEProfMarkGroup::SetIsVisible(bool visible)
{
    TQEProfGroup::SetIsVisible(visible);
    // Both pointers stay null until SetControls, so visibility may be set before the widgets are
    // handed over.
    if (m_label)
        m_label->setVisible(visible);
    if (m_checkList)
        m_checkList->setVisible(visible);
}

void TQEProfMarkGroup::SetControls(QLabel *label, QListWidget *checkList)
{
    m_label = label;
    m_checkList = checkList;
    // Brings the new widgets in line with the visibility the group already has.
    SetIsVisible(IsVisible());
}

TQEProfMarkGroup *TQEProfMarkGroupList::AddGroup(int catNo, QLabel *r, QLabel *l, QListWidget *c)
{
    auto group = std::make_unique<TQEProfMarkGroup>();
    group->SetCatNo(catNo);
    group->SetManLabel(r);
    group->SetControls(l, c);
    // The raw pointer is taken before the move, because the unique_ptr is null afterwards; the
    // list owns the group from then on.
    TQEProfMarkGroup *added = group.get();
    Add(std::move(group));
    return added;
}

TfrProfQuickEntryMark::TfrProfQuickEntryMark(QWidget *parent)
    : TfrBaseProfQuickEntry(parent)
{
    setObjectName(QStringLiteral("frProfQuickEntryMark"));
    setMinimumWidth(674);
    m_box = new QGroupBox(tr("Marketing"), this);
    m_box->setObjectName(QStringLiteral("gbMarketing"));
    m_box->move(0, 0);
    hide();
}

// Groups() casts the list to TQEProfMarkGroupList without a check, so this must create exactly
// that type or one derived from it.
std::unique_ptr<TQEProfGroupList> TfrProfQuickEntryMark::CreateCompList() const
{
    return std::make_unique<TQEProfMarkGroupList>();
}

void TfrProfQuickEntryMark::PrepareFrame(const TMarketingManditoryFieldList &rules, const TMarkCatList &categories,
                                         const TMarketingList &markList)
{
    m_hasManditory = false;
    TQEProfMarkGroupList &groups = Groups();
    // Widgets are built on the first call only; later calls keep the groups and their ticks and
    // ignore the categories and markList passed in.
    if (!m_built) {
        m_built = true;
        hide();
        for (int c = 0; c < categories.Count(); ++c) {
            const qint64 catNo = categories.CatNos(c);
            std::vector<const TMarketingCode *> codes;
            for (int i = 0; i < markList.Count(); ++i)
                if (markList.Items(i).CatID == catNo)
                    codes.push_back(&markList.Items(i));
            if (codes.empty())
                continue;
            // Codes with the same CodeSortNo keep their order from markList. The pointers refer
            // into markList and are used only during this call.
            std::stable_sort(codes.begin(), codes.end(),
                             [](const TMarketingCode *a, const TMarketingCode *b) { return a->CodeSortNo < b->CodeSortNo; });
            auto *caption = new QLabel(categories.CatNames(c), m_box);
            caption->setAutoFillBackground(true);
            QPalette silver = caption->palette();
            silver.setColor(QPalette::Window, QColor(192, 192, 192));
            caption->setPalette(silver);
            auto *check = new QListWidget(m_box);
            check->setObjectName(QStringLiteral("clMarketing%1").arg(catNo));
            check->setFlow(QListView::LeftToRight);
            check->setWrapping(true);
            check->setResizeMode(QListView::Adjust);
            // Gives cells 121 wide (610 / 5 - 1), so five take 605 and fit in one row of the 610
            // wide list.
            check->setGridSize(QSize(610 / MarkColumns - 1, MarkRowHeight));
            check->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            check->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            check->setFrameShape(QFrame::NoFrame);
            for (const TMarketingCode *code : codes) {
                auto *item = new QListWidgetItem(code->CodeValue, check);
                item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
                item->setCheckState(Qt::Unchecked);
                item->setData(CodeIdRole, code->CodeID);
            }
            const int count = int(codes.size());
            // Rounds up to whole rows: 7 codes give 1 + 1 = 2 rows and a height of 40, while 10
            // codes give exactly 2. With the scroll bars off, the list must be tall enough for all
            // its codes.
            const int rows = count / MarkColumns + (count % MarkColumns ? 1 : 0);
            check->setFixedSize(610, MarkRowHeight * rows);
            // Connected after the items are filled, since setting check states and data also emits
            // itemChanged and would notify the host during building.
            connect(check, &QListWidget::itemChanged, this, [this] {
                Host().QuickEntryControlChanged();
                RefreshSummaries();
            });
            groups.AddGroup(int(catNo), newMarker(m_box), caption, check);
        }
    } else {
        hide();
    }

    bool anyVisible = false;
    for (int i = 0; i < groups.Count(); ++i) {
        TQEProfMarkGroup *group = groups.Items(i);
        Host().PrepareRequiredFieldMarker(group->ManLabel());
        const TMandatoryField *rule = rules.FindFieldNo(group->CatNo());
        // A category with no rule gets an empty letter and is hidden; "M" shows it with its
        // marker, and other letters show it without one.
        const QString letter = rule ? rule->OpType() : QString();
        group->SetOptType(letter);
        group->SetIsVisible(!letter.isEmpty());
        group->ManLabel()->setVisible(group->IsVisible() && letter == QLatin1String("M"));
        if (letter == QLatin1String("M"))
            m_hasManditory = true;
        anyVisible = anyVisible || group->IsVisible();
    }
    if (groups.Count() == 0 || rules.Count() == 0 || !anyVisible) {
        setFixedHeight(0);
        hide();
        return;
    }
    // Each group takes the caption height, a gap of 8, the list and another 8. With a caption of
    // 16 and a list of 40, the list starts at 40, ends at 80, and the next caption starts at 88.
    int y = 16;
    for (int i = 0; i < groups.Count(); ++i) {
        TQEProfMarkGroup *group = groups.Items(i);
        if (!group->IsVisible())
            continue;
        QLabel *caption = group->MarkCodeLabel();
        caption->setGeometry(18, y, 625, caption->sizeHint().height());
        group->ManLabel()->move(18 - group->ManLabel()->width(), y);
        group->CheckListBox()->move(28, y + caption->height() + 8);
        y += caption->height() + group->CheckListBox()->height() + 16;
    }
    m_box->setMinimumWidth(654);
    // The box must have its final size before CalcProperFrameHeight reads it on the next line.
    m_box->setFixedSize(654, y + 4);
    setFixedHeight(CalcProperFrameHeight());
    setVisible(TabTestPasses());
}

int TfrProfQuickEntryMark::CalcProperFrameHeight() const
{
    return m_box->y() + m_box->height() + 4;
}

void TfrProfQuickEntryMark::SendValuesToMarketingList(TMarketingList &list) const
{
    // Clearing first means codes unticked since an earlier call do not stay checked.
    for (int i = 0; i < list.Count(); ++i)
        list.Items(i).Checked = TCheckedState::csNotChecked;
    if (!m_compList)
        return;
    const auto &groups = static_cast<const TQEProfMarkGroupList &>(*m_compList);
    for (int g = 0; g < groups.Count(); ++g) {
        const TQEProfMarkGroup *group = groups.Items(g);
        // Ticks in a hidden group are kept in its widgets but not sent.
        if (!group->IsVisible())
            continue;
        const QListWidget *check = group->CheckListBox();
        for (int i = 0; i < check->count(); ++i)
            if (check->item(i)->checkState() == Qt::Checked)
                list.Merge(check->item(i)->data(CodeIdRole).toLongLong(), group->CatNo(), 0, 0, check->item(i)->text(),
                           QString(), TCheckedState::csChecked, 1);
    }
}

void TfrProfQuickEntryMark::summary(SummaryEntries &entries, bool required)
{
    TQEProfMarkGroupList &groups = Groups();
    for (int i = 0; i < groups.Count(); ++i) {
        TQEProfMarkGroup *group = groups.Items(i);
        // isHidden reports whether the marker itself was hidden, so the test also works while the
        // whole frame is not on screen.
        const bool asked = required ? group->IsVisible() && !group->ManLabel()->isHidden()
                                    : group->OptType() == QLatin1String("O");
        if (asked && !anyChecked(group->CheckListBox()))
            entries.push_back({m_box->title() + QStringLiteral(": ") + group->MarkCodeLabel()->text(),
                               group->CheckListBox()});
    }
}

void TfrProfQuickEntryMark::UpdateRequiredSummary(SummaryEntries &required)
{
    summary(required, true);
}

void TfrProfQuickEntryMark::UpdateOptionalSummary(SummaryEntries &optional)
{
    summary(optional, false);
}
