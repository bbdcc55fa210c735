/*
 * Builds one caption and combo row per more-field category and shows just those the
 * mandatory-field rules name. The first PrepareFrame call creates the rows, their groups and the
 * signal connections; that call and later ones apply the rule letters, place the required markers
 * and size the frame. Groups reach their controls through the shared box and a row number, so rows
 * must keep their order. The summaries and the height are then read from the state PrepareFrame
 * left behind.
 */
#include "features/profiles/ui/tfrprofquickentrymorefields.h"

#include "features/query/ui/morefieldsboxes.h"
#include "features/reference/client/manditoryfields.h"
#include "features/query/model/tmorefielditemslist.h"
#include "features/query/model/tmorefieldscat.h"
#include "ui/hyperlabel.h"
#include "util/lookuplist.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>

// The base class keeps the flag and the box row follows it. Before SetRow there is no box, so just
// the flag changes; the comparison skips a row already in the wanted state.
void TQEProfMFGroup::SetIsVisible(bool visible)
{
    TQEProfGroup::SetIsVisible(visible);
    if (m_box && m_box->RowVisible(m_row) != visible)
        m_box->SetRowVisible(m_row, visible);
}

THyperLabel *TQEProfMFGroup::MFLabel() const
{
    return m_box ? m_box->Labels(m_row) : nullptr;
}

QComboBox *TQEProfMFGroup::ComboBox() const
{
    return m_box ? m_box->ComboBoxes(m_row) : nullptr;
}

// Re-applies the group's current visibility, because the flag may have been set before the group
// had a row to show or hide.
void TQEProfMFGroup::SetRow(TMoreFieldsBox *box, int row)
{
    m_box = box;
    m_row = row;
    SetIsVisible(IsVisible());
}

// The list takes ownership of the group. The returned pointer is borrowed, and is taken before the
// move because the unique_ptr is empty afterwards.
TQEProfMFGroup *TQEProfMFGroupList::AddGroup(int catNo, QLabel *r, TMoreFieldsBox *box, int row)
{
    auto group = std::make_unique<TQEProfMFGroup>();
    group->SetCatNo(catNo);
    group->SetManLabel(r);
    group->SetRow(box, row);
    TQEProfMFGroup *added = group.get();
    Add(std::move(group));
    return added;
}

TfrProfQuickEntryMoreFields::TfrProfQuickEntryMoreFields(QWidget *parent)
    : TfrBaseProfQuickEntry(parent)
{
    setObjectName(QStringLiteral("frProfQuickEntryMoreFields"));
    m_box = new QGroupBox(tr("More Fields"), this);
    m_box->setObjectName(QStringLiteral("gbMoreFields"));
    m_box->setFixedWidth(654);
    // Three fields to a line, 20 pixels from the group box's edge.
    m_fields = new TMoreFieldsBox(m_box);
    m_fields->setObjectName(QStringLiteral("mfMoreFields"));
    m_fields->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_fields->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Height stays 0 until PrepareFrame knows the last visible combo. With the box at 654 pixels
    // the fields are 630 wide, and the column width below is (654 - 80) / 3 = 191.
    m_fields->setGeometry(12, 16, m_box->width() - 24, 0);
    m_fields->SetColumns(3, (m_box->width() - 80) / 3, 20);
    m_controler = new THyperControler(this);
    m_controler->setObjectName(QStringLiteral("hcMoreFields"));
    m_controler->SetMasterColor(Qt::blue);
    hide();
}

TfrProfQuickEntryMoreFields::~TfrProfQuickEntryMoreFields() = default;

std::unique_ptr<TQEProfGroupList> TfrProfQuickEntryMoreFields::CreateCompList() const
{
    return std::make_unique<TQEProfMFGroupList>();
}

void TfrProfQuickEntryMoreFields::CaptionClicked(int catNo)
{
    if (m_udfDisabled || !m_listEditor)
        return;
    m_listEditor(catNo);
    // The list may have changed: the combo of that category takes the current pick list.
    if (!m_items)
        return;
    // The position in the pick lists and the row in the box are separate numberings, so the
    // category number is looked up in both.
    const int index = m_items->IndexOfCatNo(catNo);
    if (index < 0)
        return;
    if (const int row = m_fields->IndexOfCatNo(catNo); row >= 0)
        m_fields->SetPickList(row, m_items->GetMoreFieldItems(index).texts());
}

// Keeps the address of `items` for later caption clicks, so that list must outlive its use here.
// The frame is hidden while the rows are rearranged.
void TfrProfQuickEntryMoreFields::PrepareFrame(const TMoreFieldManditoryFieldList &rules,
                                               const TMoreFieldsCats &categories, const TMoreFieldItemsList &items)
{
    hide();
    m_hasManditory = false;
    m_items = &items;
    TQEProfMFGroupList &groups = MFList();
    // Categories are read just once; a category added later gets no row. Building again would
    // duplicate the rows and their connections.
    if (!m_built) {
        m_built = true;
        m_fields->SetCategories(&categories);
        for (int c = 0; c < categories.Count(); ++c) {
            const TMoreFieldsCat *cat = categories.GetItems(c);
            const int catNo = cat->CategoryNo();
            m_fields->Add(cat->CategoryName(), catNo, false);
            const int row = m_fields->Count() - 1;
            THyperLabel *caption = m_fields->Labels(row);
            caption->SetMasterControler(m_controler);
            connect(caption, &THyperLabel::clicked, this, [this, catNo] { CaptionClicked(catNo); });
            const int index = items.IndexOfCatNo(catNo);
            if (index >= 0)
                m_fields->SetPickList(row, items.GetMoreFieldItems(index).texts());
            connect(m_fields->ComboBoxes(row), &QComboBox::currentTextChanged, this, [this] {
                Host().QuickEntryControlChanged();
                RefreshSummaries();
            });
            groups.AddGroup(catNo, newMarker(m_fields->Content()), m_fields, row);
        }
    }

    bool anyVisible = false;
    for (int i = 0; i < groups.Count(); ++i) {
        TQEProfMFGroup *group = groups.Items(i);
        Host().PrepareRequiredFieldMarker(group->ManLabel());
        const TMandatoryField *rule = rules.FindFieldNo(group->CatNo());
        // A category without a rule gets an empty letter and its row is hidden. M shows the
        // required marker, while another letter shows the row without it.
        const QString letter = rule ? rule->OpType() : QString();
        group->SetOptType(letter);
        group->SetIsVisible(!letter.isEmpty());
        if (letter == QLatin1String("M"))
            m_hasManditory = true;
        anyVisible = anyVisible || group->IsVisible();
    }
    // Nothing to show: the frame stays hidden at height 0. Past this point at least one group is
    // visible, so `last` below cannot stay null.
    if (groups.Count() == 0 || rules.Count() == 0 || !anyVisible) {
        setFixedHeight(0);
        return;
    }
    QComboBox *last = nullptr;
    for (int i = 0; i < groups.Count(); ++i) {
        TQEProfMFGroup *group = groups.Items(i);
        if (!group->IsVisible())
            continue;
        const THyperLabel *caption = group->MFLabel();
        group->ManLabel()->move(caption->x() - group->ManLabel()->width(), caption->y());
        group->ManLabel()->setVisible(group->OptType() == QLatin1String("M"));
        last = group->ComboBox();
    }
    m_fields->setFixedHeight(last->y() + last->height() + 1);
    m_box->setMinimumWidth(654);
    m_box->setFixedHeight(m_fields->y() + m_fields->height() + 8);
    setFixedHeight(CalcProperFrameHeight());
    show();
    // A frame with visible fields still ends hidden when the tab test fails.
    setVisible(TabTestPasses());
}

int TfrProfQuickEntryMoreFields::CalcProperFrameHeight() const
{
    if (!m_compList)
        return 0;
    const auto &groups = static_cast<const TQEProfMFGroupList &>(*m_compList);
    // Tests isHidden rather than isVisible, since PrepareFrame calls this while the frame itself
    // is hidden and isVisible would be false for its children.
    for (int i = groups.Count() - 1; i >= 0; --i)
        if (!groups.Items(i)->ComboBox()->isHidden())
            return m_box->y() + m_box->height() + 4;
    return 0;
}

// Lists the fields whose combo text is empty. Required means a visible row with its marker shown,
// optional means letter O; a field with some other letter appears in neither summary.
void TfrProfQuickEntryMoreFields::summary(SummaryEntries &entries, bool required)
{
    TQEProfMFGroupList &groups = MFList();
    for (int i = 0; i < groups.Count(); ++i) {
        TQEProfMFGroup *group = groups.Items(i);
        const bool asked = required ? group->IsVisible() && !group->ManLabel()->isHidden()
                                    : group->OptType() == QLatin1String("O");
        if (asked && group->ComboBox()->currentText().isEmpty())
            entries.push_back({m_box->title() + QStringLiteral(": ") + group->MFLabel()->text(), group->ComboBox()});
    }
}

void TfrProfQuickEntryMoreFields::UpdateRequiredSummary(SummaryEntries &required)
{
    summary(required, true);
}

void TfrProfQuickEntryMoreFields::UpdateOptionalSummary(SummaryEntries &optional)
{
    summary(optional, false);
}
