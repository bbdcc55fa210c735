#include "features/profiles/ui/tfrl3proffiltermarketing.h"

#include "features/profiles/ui/markrzchecklistboxlist.h"
#include "features/profiles/server/marketingtabbuffer.h"
#include "features/query/ui/proffilterframes.h"
#include "features/reference/client/tdmmarketingcategoriesclient.h"
#include "features/reference/client/tdmmarketingcodesclient.h"
#include "features/reference/client/tmarketinglist.h"
#include "features/settings/client/tkscache.h"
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

TfrL3ProfFilterMarketing::TfrL3ProfFilterMarketing(QWidget *parent)
    : TfrBaseL3Filter(parent), pnMarketing(new QWidget(this)), btnUp(new QPushButton(pnMarketing)),
      btnDown(new QPushButton(pnMarketing)), tvMarketing(new QTreeWidget(this)), pmMarketing(new QMenu(this)),
      m_marketingList(std::make_unique<TMarketingList>()), m_categories(std::make_unique<TMarkCatList>())
{
    setObjectName(QStringLiteral("frL3ProfFilterMarketing"));
    SetFrameGroupNo(GroupBase);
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
    const struct
    {
        const char *name;
        const char *caption;
        void (TfrL3ProfFilterMarketing::*slot)();
    } commands[] = {{"SelectAll1", "Select All", &TfrL3ProfFilterMarketing::SelectAll1Click},
                    {"UnselectAll1", "Unselect All", &TfrL3ProfFilterMarketing::UnselectAll1Click},
                    {"ExcludeAll1", "Exclude All", &TfrL3ProfFilterMarketing::ExcludeAll1Click},
                    {"ToggleAll1", "Toggle All", &TfrL3ProfFilterMarketing::ToggleAll1Click}};
    for (const auto &c : commands)
        pmMarketing->addAction(QLatin1String(c.caption), this, [this, slot = c.slot] { (this->*slot)(); })
            ->setObjectName(QLatin1String(c.name));

    for (int i = 0; i < 8; ++i) {
        auto *label = new QLabel(QStringLiteral("Marketing Category"), pnMarketing);
        label->setObjectName(QStringLiteral("lbMarketing%1").arg(i + 1));
        auto *list = new TMarkRzCheckListBox(pnMarketing);
        list->setObjectName(QStringLiteral("cbMarketing%1").arg(i + 1));
        list->Tag = i;
        // Grayed includes, checked excludes; a click steps unchecked -> grayed -> checked -> unchecked.
        list->AllowGrayed = true;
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
    splitter->addWidget(tvMarketing);
    splitter->addWidget(pnMarketing);
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 4);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);
}

TfrL3ProfFilterMarketing::~TfrL3ProfFilterMarketing() = default;

void TfrL3ProfFilterMarketing::DoOnCreateFrame()
{
    TfrBaseL3Filter::DoOnCreateFrame();
    const LoadingScope loading(*this);
    m_focusedBox = nullptr;
    m_markOffset = 0;
    m_catPerRow = 4;
    SetFrameGroupNo(GroupBase);
    m_marketingList->Clear();
    m_categories->Clear();
    if (TKSCache *cache = Cache()) {
        m_marketingList->CopyFrom(&cache->dmMarketingCodes().MarketingList());
        const TMarkCatList &cats = cache->dmMarketingCategories().MarketingCategories();
        for (int i = 0; i < cats.Count(); ++i)
            m_categories->AddCat(cats.CatNames(i), cats.CatNos(i), cats.SortNos(i));
    }
    showCategories();
    tvMarketing->clear();
    fillLists();
    MarkRzCheckListBoxList::BuildMarketingTree(*tvMarketing, *m_marketingList, *m_categories);
    layoutLists();
}

void TfrL3ProfFilterMarketing::DoOnDestroyFrame()
{
    m_focusedBox = nullptr;
    m_marketingList->Clear();
    TfrBaseL3Filter::DoOnDestroyFrame();
}

void TfrL3ProfFilterMarketing::Translate()
{
    LoadTranslations();
    showCategories();
}

void TfrL3ProfFilterMarketing::showCategories()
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

void TfrL3ProfFilterMarketing::fillLists()
{
    const QList<TMarkRzCheckListBox *> lists(cbMarketing.begin(), cbMarketing.end());
    for (TMarkRzCheckListBox *list : lists)
        list->blockSignals(true);
    MarkRzCheckListBoxList::FillMarketingCheckLists(*m_marketingList, *m_categories, lists, m_markOffset);
    for (TMarkRzCheckListBox *list : lists)
        list->blockSignals(false);
}

void TfrL3ProfFilterMarketing::itemChanged(TMarkRzCheckListBox *list, QListWidgetItem *item)
{
    const TCheckedState state = MarkRzCheckListBoxList::CodeStateFor(*list, list->row(item));
    const qint64 catId = m_categories->CatNos(m_markOffset + list->Tag);
    MarkRzCheckListBoxList::MergeMarketingCode(*tvMarketing, *m_marketingList, *m_categories, state, catId,
                                               TMarkRzCheckListBox::CodeOf(item));
    MarkFilterChanged();
}

template<typename Apply>
void TfrL3ProfFilterMarketing::onFocusedBox(Apply apply)
{
    if (!m_focusedBox)
        return;
    {
        const QSignalBlocker quiet(m_focusedBox);
        apply(m_focusedBox);
    }
    MarkRzCheckListBoxList::ReadMarketingChecks(*m_focusedBox, *tvMarketing, *m_marketingList, m_markOffset,
                                                *m_categories);
    MarkFilterChanged();
}

void TfrL3ProfFilterMarketing::SelectAll1Click()
{
    onFocusedBox([](TMarkRzCheckListBox *list) {
        RaizeCompFuncs::SetAllCheckStates(list, list->AllowGrayed ? Qt::PartiallyChecked : Qt::Checked);
    });
}

void TfrL3ProfFilterMarketing::UnselectAll1Click()
{
    onFocusedBox([](TMarkRzCheckListBox *list) { RaizeCompFuncs::SetAllCheckStates(list, Qt::Unchecked); });
}

void TfrL3ProfFilterMarketing::ExcludeAll1Click()
{
    onFocusedBox([](TMarkRzCheckListBox *list) {
        RaizeCompFuncs::SetAllCheckStates(list, list->AllowGrayed ? Qt::Checked : Qt::PartiallyChecked);
    });
}

void TfrL3ProfFilterMarketing::ToggleAll1Click()
{
    onFocusedBox([](TMarkRzCheckListBox *list) { RaizeCompFuncs::InvertCheckStates(list); });
}

void TfrL3ProfFilterMarketing::btnUpClick()
{
    if (m_markOffset - m_catPerRow < 0)
        return;
    m_markOffset -= m_catPerRow;
    showCategories();
    fillLists();
}

void TfrL3ProfFilterMarketing::btnDownClick()
{
    if (m_categories->Count() - m_markOffset - m_catPerRow <= 0)
        return;
    m_markOffset += m_catPerRow;
    showCategories();
    fillLists();
}

bool TfrL3ProfFilterMarketing::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == pnMarketing && event->type() == QEvent::Resize) {
        layoutLists();
    } else if (event->type() == QEvent::MouseButtonPress) {
        for (TMarkRzCheckListBox *list : cbMarketing)
            if (watched == list->viewport())
                m_focusedBox = list;
    }
    return TfrBaseL3Filter::eventFilter(watched, event);
}

void TfrL3ProfFilterMarketing::layoutLists()
{
    const int w = pnMarketing->width();
    const int h = pnMarketing->height();
    const int b = btnUp->width();
    btnUp->move(w - b - 4, 4);
    btnDown->move(w - b - 4, 8 + btnUp->height());
    const int column = (w - b - 8) / 4 - 4;
    const int half = (h - 12) / 2;
    for (int i = 0; i < 8; ++i) {
        QLabel *label = lbMarketing[std::size_t(i)];
        const int labelHeight = label->sizeHint().height();
        label->setGeometry((i % 4) * (column + 4) + 4, i < 4 ? 4 : half + 8, column, labelHeight);
        cbMarketing[std::size_t(i)]->setGeometry(label->x(), label->y() + labelHeight, column, half - labelHeight);
    }
}

void TfrL3ProfFilterMarketing::ClearFrame()
{
    TfrBaseL3Filter::ClearFrame();
    for (int i = 0; i < m_marketingList->Count(); ++i)
        m_marketingList->Items(i).Checked = TCheckedState::csNotChecked;
    for (TMarkRzCheckListBox *list : cbMarketing) {
        const QSignalBlocker quiet(list);
        RaizeCompFuncs::SetAllCheckStates(list, Qt::Unchecked);
    }
    tvMarketing->clear();
}

void TfrL3ProfFilterMarketing::SaveToBuffer(TManagerQueryBuffer &buffer)
{
    ProfFilterFrames::TabOf<TMarketingTabBuffer2>(buffer, QStringLiteral("TMarketingTabBuffer2"))
        .GetFromMarketingValues(*m_marketingList);
}

void TfrL3ProfFilterMarketing::LoadFromBuffer(TManagerQueryBuffer &buffer)
{
    const LoadingScope loading(*this);
    ProfFilterFrames::TabOf<TMarketingTabBuffer2>(buffer, QStringLiteral("TMarketingTabBuffer2"))
        .SetToMarketingValues(*m_marketingList);
    showCategories();
    tvMarketing->clear();
    fillLists();
    MarkRzCheckListBoxList::BuildMarketingTree(*tvMarketing, *m_marketingList, *m_categories);
}
