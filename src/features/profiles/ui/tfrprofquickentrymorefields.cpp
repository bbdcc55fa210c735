#include "features/profiles/ui/tfrprofquickentrymorefields.h"

#include "features/reference/client/manditoryfields.h"
#include "features/reference/client/tmorefielditemslist.h"
#include "features/reference/client/tmorefieldscat.h"
#include "features/reference/ui/morefieldinput.h"
#include "ui/hyperlabel.h"
#include "util/lookuplist.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

TQEProfMFGroup::~TQEProfMFGroup()
{
    release(m_label);
    release(m_combo);
}

void TQEProfMFGroup::SetIsVisible(bool visible)
{
    TQEProfGroup::SetIsVisible(visible);
    if (m_label)
        m_label->setVisible(visible);
    if (m_combo)
        m_combo->setVisible(visible);
}

void TQEProfMFGroup::SetControls(THyperLabel *label, QComboBox *combo)
{
    m_label = label;
    m_combo = combo;
    SetIsVisible(IsVisible());
}

TQEProfMFGroup *TQEProfMFGroupList::AddGroup(int catNo, QLabel *r, THyperLabel *l, QComboBox *c)
{
    auto group = std::make_unique<TQEProfMFGroup>();
    group->SetCatNo(catNo);
    group->SetManLabel(r);
    group->SetControls(l, c);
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
    const int index = m_items->IndexOfCatNo(catNo);
    if (index < 0)
        return;
    TQEProfMFGroupList &groups = MFList();
    for (int i = 0; i < groups.Count(); ++i) {
        QComboBox *combo = groups.Items(i)->ComboBox();
        if (groups.Items(i)->CatNo() != catNo)
            continue;
        const QString text = combo->currentText();
        combo->clear();
        combo->addItems(m_items->GetMoreFieldItems(index).texts());
        combo->setCurrentText(text);
    }
}

void TfrProfQuickEntryMoreFields::PrepareFrame(const TMoreFieldManditoryFieldList &rules,
                                               const TMoreFieldsCats &categories, const TMoreFieldItemsList &items)
{
    hide();
    m_hasManditory = false;
    m_items = &items;
    TQEProfMFGroupList &groups = MFList();
    if (!m_built) {
        m_built = true;
        m_filter = std::make_unique<MoreFieldInputFilter>(categories);
        const int comboWidth = (m_box->width() - 80) / 3;
        for (int c = 0; c < categories.Count(); ++c) {
            const TMoreFieldsCat *cat = categories.GetItems(c);
            auto *caption = new THyperLabel(m_box);
            caption->setText(cat->CategoryName());
            caption->SetBufferID(cat->CategoryNo());
            caption->SetMasterControler(m_controler);
            caption->adjustSize();
            const int catNo = cat->CategoryNo();
            connect(caption, &THyperLabel::clicked, this, [this, catNo] { CaptionClicked(catNo); });
            auto *combo = new QComboBox(m_box);
            combo->setObjectName(QStringLiteral("cbMoreField%1").arg(catNo));
            combo->setEditable(true);
            combo->setFixedWidth(comboWidth);
            combo->lineEdit()->setMaxLength(cat->MaxLength());
            SetMoreFieldCatNo(combo, catNo);
            SetMoreFieldHint(combo, categories);
            const int index = items.IndexOfCatNo(catNo);
            if (index >= 0)
                combo->addItems(items.GetMoreFieldItems(index).texts());
            combo->setCurrentIndex(-1);
            m_filter->install(combo);
            connect(combo, &QComboBox::currentTextChanged, this, [this] {
                Host().QuickEntryControlChanged();
                RefreshSummaries();
            });
            groups.AddGroup(catNo, newMarker(m_box), caption, combo);
        }
    }

    bool anyVisible = false;
    for (int i = 0; i < groups.Count(); ++i) {
        TQEProfMFGroup *group = groups.Items(i);
        Host().PrepareRequiredFieldMarker(group->ManLabel());
        const TMandatoryField *rule = rules.FindFieldNo(group->CatNo());
        const QString letter = rule ? rule->OpType() : QString();
        group->SetOptType(letter);
        group->SetIsVisible(!letter.isEmpty());
        if (letter == QLatin1String("M"))
            m_hasManditory = true;
        anyVisible = anyVisible || group->IsVisible();
    }
    if (groups.Count() == 0 || rules.Count() == 0 || !anyVisible) {
        setFixedHeight(0);
        return;
    }
    int x = 20;
    int y = 16;
    int count = 0;
    QComboBox *last = nullptr;
    for (int i = 0; i < groups.Count(); ++i) {
        TQEProfMFGroup *group = groups.Items(i);
        if (!group->IsVisible())
            continue;
        ++count;
        THyperLabel *caption = group->MFLabel();
        caption->move(x, y);
        group->ManLabel()->move(caption->x() - group->ManLabel()->width(), caption->y());
        group->ManLabel()->setVisible(group->OptType() == QLatin1String("M"));
        QComboBox *combo = group->ComboBox();
        combo->move(x, caption->y() + caption->height() + 4);
        last = combo;
        if (count % 3 != 0) {
            x = combo->x() + combo->width() + 20;
        } else {
            x = 20;
            y = combo->y() + combo->height() + 8;
        }
    }
    m_box->setMinimumWidth(654);
    m_box->setFixedHeight(last->y() + last->height() + 8);
    setFixedHeight(CalcProperFrameHeight());
    show();
    setVisible(TabTestPasses());
}

int TfrProfQuickEntryMoreFields::CalcProperFrameHeight() const
{
    if (!m_compList)
        return 0;
    const auto &groups = static_cast<const TQEProfMFGroupList &>(*m_compList);
    for (int i = groups.Count() - 1; i >= 0; --i)
        if (!groups.Items(i)->ComboBox()->isHidden())
            return m_box->y() + m_box->height() + 4;
    return 0;
}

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
