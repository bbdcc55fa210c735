#include "features/profiles/ui/tfrproffiltermarketing.h"

#include "features/profiles/ui/markrzchecklistboxlist.h"
#include "features/profiles/server/marketingtabbuffer.h"
#include "features/query/ui/proffilterframes.h"
#include "features/query/ui/saveviewdatasetfuncs.h"
#include "features/reference/client/tdmmarketingcategoriesclient.h"
#include "features/reference/client/tdmmarketingcodesclient.h"
#include "features/reference/client/tmarketinglist.h"
#include "features/settings/client/tkscache.h"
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

/// The code state an item's check state stands for: checked includes, grayed excludes.
TCheckedState codeStateOf(int state)
{
    switch (state) {
    case Qt::Unchecked:
        return TCheckedState::csNotChecked;
    case Qt::Checked:
        return TCheckedState::csChecked;
    case Qt::PartiallyChecked:
        return TCheckedState::csExcluded;
    default:
        throw Exception(QStringLiteral("TCheckBoxState Value (State=\"%1\") is not supported.").arg(state));
    }
}

} // namespace

TfrProfFilterMarketing::TfrProfFilterMarketing(QWidget *parent)
    : TfrBaseFilter(parent), pnMarketing(new QWidget(this)), btnUp(new QPushButton(pnMarketing)),
      btnDown(new QPushButton(pnMarketing)), tvMarketing(new QTreeWidget(this)), pmMarketing(new QMenu(this)),
      m_marketingList(std::make_unique<TMarketingList>()), m_categories(std::make_unique<TMarkCatList>())
{
    setObjectName(QStringLiteral("frProfFilterMarketing"));
    SetFrameGroupNo(4000);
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
    pmMarketing->addAction(QStringLiteral("Select All"), this, [this] { SelectAll1Click(); })
        ->setObjectName(QStringLiteral("SelectAll1"));
    pmMarketing->addAction(QStringLiteral("Unselect All"), this, [this] { UnselectAll1Click(); })
        ->setObjectName(QStringLiteral("UnselectAll1"));
    pmMarketing->addAction(QStringLiteral("Invert All"), this, [this] { InvertAll1Click(); })
        ->setObjectName(QStringLiteral("InvertAll1"));

    for (int i = 0; i < 8; ++i) {
        auto *label = new QLabel(QStringLiteral("Marketing Category"), pnMarketing);
        label->setObjectName(QStringLiteral("lbMarketing%1").arg(i + 1));
        auto *list = new TMarkRzCheckListBox(pnMarketing);
        list->setObjectName(QStringLiteral("cbMarketing%1").arg(i + 1));
        list->Tag = i;
        // Grayed items are set by the frame (see itemChanged), not by Qt's three-state cycle.
        list->AllowGrayed = false;
        list->setContextMenuPolicy(Qt::CustomContextMenu);
        list->viewport()->installEventFilter(this);
        connect(list, &QWidget::customContextMenuRequested, this,
                [this, list](const QPoint &at) { pmMarketing->popup(list->viewport()->mapToGlobal(at)); });
        connect(list, &QListWidget::itemChanged, this, [this, list](QListWidgetItem *item) { itemChanged(list, item); });
        lbMarketing[std::size_t(i)] = label;
        cbMarketing[std::size_t(i)] = list;
    }
    pnMarketing->installEventFilter(this);
    connect(btnUp, &QPushButton::clicked, this, [this] { btnUpClick(); });
    connect(btnDown, &QPushButton::clicked, this, [this] { btnDownClick(); });

    auto *splitter = new QSplitter(Qt::Horizontal, this);
    splitter->addWidget(pnMarketing);
    splitter->addWidget(tvMarketing);
    splitter->setStretchFactor(0, 4);
    splitter->setStretchFactor(1, 1);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);
}

TfrProfFilterMarketing::~TfrProfFilterMarketing() = default;

void TfrProfFilterMarketing::DoOnCreateFrame()
{
    TfrBaseFilter::DoOnCreateFrame();
    const LoadingScope loading(*this);
    m_focusedBox = nullptr;
    m_markOffset = 0;
    SetFrameGroupNo(4000);
    m_marketingList->Clear();
    m_categories->Clear();
    if (TKSCache *cache = Cache()) {
        m_marketingList->CopyFrom(&cache->dmMarketingCodes().MarketingList());
        const TMarkCatList &cats = cache->dmMarketingCategories().MarketingCategories();
        for (int i = 0; i < cats.Count(); ++i)
            m_categories->AddCat(cats.CatNames(i), cats.CatNos(i), cats.SortNos(i));
    }
    showLabels();
    tvMarketing->clear();
    fillLists();
    MarkRzCheckListBoxList::BuildMarketingTree(*tvMarketing, *m_marketingList, *m_categories);
}

void TfrProfFilterMarketing::DoOnDestroyFrame()
{
    m_focusedBox = nullptr;
    m_marketingList->Clear();
    TfrBaseFilter::DoOnDestroyFrame();
}

void TfrProfFilterMarketing::Translate()
{
    LoadTranslations();
    showLabels();
}

void TfrProfFilterMarketing::showLabels()
{
    for (int i = 0; i < 8; ++i) {
        const bool shown = m_markOffset + i < m_categories->Count();
        QLabel *label = lbMarketing[std::size_t(i)];
        label->setText(shown ? m_categories->CatNames(m_markOffset + i)
                             : LookupString(QStringLiteral("USERDEFINABLETEXT"), QStringLiteral("User Definable")));
        label->setVisible(shown);
        cbMarketing[std::size_t(i)]->setVisible(shown);
    }
}

void TfrProfFilterMarketing::fillLists()
{
    const QList<TMarkRzCheckListBox *> lists(cbMarketing.begin(), cbMarketing.end());
    MarkRzCheckListBoxList::FillMarketingCheckLists(*m_marketingList, *m_categories, lists, m_markOffset);
    for (TMarkRzCheckListBox *list : lists) {
        const QSignalBlocker quiet(list);
        for (int i = 0; i < list->count(); ++i)
            list->item(i)->setData(Qt::UserRole + 1, int(list->item(i)->checkState()));
    }
}

void TfrProfFilterMarketing::itemChanged(TMarkRzCheckListBox *list, QListWidgetItem *item)
{
    // The lists toggle two states; the frame makes the cycle unchecked -> checked -> grayed -> unchecked.
    const int before = item->data(Qt::UserRole + 1).toInt();
    int state = int(item->checkState());
    if (before == Qt::Checked && state == Qt::Unchecked)
        state = Qt::PartiallyChecked;
    else if (before == Qt::PartiallyChecked && state == Qt::Checked)
        state = Qt::Unchecked;
    const TCheckedState codeState = codeStateOf(state);
    {
        const QSignalBlocker quiet(list);
        item->setCheckState(Qt::CheckState(state));
        item->setData(Qt::UserRole + 1, state);
    }
    const qint64 catId = m_categories->CatNos(m_markOffset + list->Tag);
    MarkRzCheckListBoxList::MergeMarketingCode(*tvMarketing, *m_marketingList, *m_categories, codeState, catId,
                                               TMarkRzCheckListBox::CodeOf(item));
    MarkFilterChanged();
}

void TfrProfFilterMarketing::readFocusedList()
{
    TMarkRzCheckListBox *list = m_focusedBox;
    {
        const QSignalBlocker quiet(list);
        for (int i = 0; i < list->count(); ++i)
            list->item(i)->setData(Qt::UserRole + 1, int(list->item(i)->checkState()));
    }
    MarkRzCheckListBoxList::ReadMarketingChecks(*list, *tvMarketing, *m_marketingList, m_markOffset, *m_categories);
    MarkFilterChanged();
}

void TfrProfFilterMarketing::SelectAll1Click()
{
    if (!m_focusedBox)
        return;
    {
        const QSignalBlocker quiet(m_focusedBox);
        RaizeCompFuncs::SetAllCheckStates(m_focusedBox, m_focusedBox->AllowGrayed ? Qt::PartiallyChecked : Qt::Checked);
    }
    readFocusedList();
}

void TfrProfFilterMarketing::UnselectAll1Click()
{
    if (!m_focusedBox)
        return;
    {
        const QSignalBlocker quiet(m_focusedBox);
        RaizeCompFuncs::SetAllCheckStates(m_focusedBox, Qt::Unchecked);
    }
    readFocusedList();
}

void TfrProfFilterMarketing::InvertAll1Click()
{
    if (!m_focusedBox)
        return;
    {
        const QSignalBlocker quiet(m_focusedBox);
        RaizeCompFuncs::InvertCheckStates(m_focusedBox);
    }
    readFocusedList();
}

void TfrProfFilterMarketing::btnUpClick()
{
    if (m_markOffset - CatPerRow < 0)
        return;
    m_markOffset -= CatPerRow;
    showLabels();
    fillLists();
}

void TfrProfFilterMarketing::btnDownClick()
{
    if (m_categories->Count() - m_markOffset - CatPerRow <= 0)
        return;
    m_markOffset += CatPerRow;
    showLabels();
    fillLists();
}

bool TfrProfFilterMarketing::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == pnMarketing && event->type() == QEvent::Resize) {
        layoutLists();
    } else if (event->type() == QEvent::MouseButtonPress) {
        for (TMarkRzCheckListBox *list : cbMarketing)
            if (watched == list->viewport())
                m_focusedBox = list;
    }
    return TfrBaseFilter::eventFilter(watched, event);
}

void TfrProfFilterMarketing::layoutLists()
{
    const int w = pnMarketing->width();
    const int h = pnMarketing->height();
    btnUp->move(w - btnUp->width() - 4, 4);
    btnDown->move(w - btnUp->width() - 4, 8 + btnUp->height());
    const int column = (w - btnUp->width() - 8) / 4 - 4;
    const int half = (h - 12) / 2;
    for (int i = 0; i < 8; ++i) {
        QLabel *label = lbMarketing[std::size_t(i)];
        const int labelHeight = label->sizeHint().height();
        label->setGeometry(4 + (i % 4) * (column + 4), i < 4 ? 4 : half + 8, column, labelHeight);
        cbMarketing[std::size_t(i)]->setGeometry(label->x(), label->y() + labelHeight, column, half - labelHeight);
    }
}

void TfrProfFilterMarketing::ClearFrame()
{
    TfrBaseFilter::ClearFrame();
    for (int i = 0; i < m_marketingList->Count(); ++i)
        m_marketingList->Items(i).Checked = TCheckedState::csNotChecked;
    for (TMarkRzCheckListBox *list : cbMarketing) {
        const QSignalBlocker quiet(list);
        for (int i = 0; i < list->count(); ++i) {
            list->item(i)->setCheckState(Qt::Unchecked);
            list->item(i)->setData(Qt::UserRole + 1, int(Qt::Unchecked));
        }
    }
    tvMarketing->clear();
}

void TfrProfFilterMarketing::SaveToBuffer(TManagerQueryBuffer &buffer)
{
    ProfFilterFrames::TabOf<TMarketingTabBuffer2>(buffer, QStringLiteral("TMarketingTabBuffer2"))
        .GetFromMarketingValues(*m_marketingList);
}

void TfrProfFilterMarketing::LoadFromBuffer(TManagerQueryBuffer &buffer)
{
    const LoadingScope loading(*this);
    ProfFilterFrames::TabOf<TMarketingTabBuffer2>(buffer, QStringLiteral("TMarketingTabBuffer2"))
        .SetToMarketingValues(*m_marketingList);
    showLabels();
    tvMarketing->clear();
    fillLists();
    MarkRzCheckListBoxList::BuildMarketingTree(*tvMarketing, *m_marketingList, *m_categories);
}

void TfrProfFilterMarketing::SaveControlsToDataSet(DataSet &controls, qint64 dialogLinkNo)
{
    SaveViewDatasetFuncs::SaveControlToView(*m_marketingList, controls, dialogLinkNo, FrameGroupNo() + 1);
}

void TfrProfFilterMarketing::ReadControlsFromDataSet(DataSet &controls)
{
    ReadControlRows(controls, [&](int) {
        SaveViewDatasetFuncs::LoadControlFromView(*m_marketingList, controls, FrameGroupNo());
    });
    const LoadingScope loading(*this);
    fillLists();
    MarkRzCheckListBoxList::BuildMarketingTree(*tvMarketing, *m_marketingList, *m_categories);
}

void TfrProfFilterMarketing::FiltersToStrings(QStringList &lines)
{
    const qsizetype start = lines.size();
    for (int i = 0; i < tvMarketing->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *category = tvMarketing->topLevelItem(i);
        lines << category->text(0).trimmed();
        for (int k = 0; k < category->childCount(); ++k)
            lines << QStringLiteral("       ") + category->child(k)->text(0).trimmed();
    }
    ProfFilterFrames::FrameLines(lines, start,
                                 LookupString(QStringLiteral("MARKETINGTABTEXT"), QStringLiteral("Marketing")));
}
