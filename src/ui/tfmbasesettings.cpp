/*
 * Keeps a tree of settings and a stack of pages in step through a page code stored in each node. A
 * selection runs through ShowSelectedSetting(), which reads the code and has Page() find or build
 * the page before the stack shows it. Pages start as empty containers with a layout, kept in
 * m_pages for the life of the window. Descendants add the nodes, fill the pages and may widen
 * HasPage().
 */
#include "ui/tfmbasesettings.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The page codes: general and PNR entries, then header/footer, remarks and format pages per document kind.
constexpr int PageCodes[] = {0, 1, 3, 4, 5, 7, 8, 9, 11, 12, 13, 15, 16, 17, 18, 19, 20};

// Needs a case for each entry of PageCodes. A code that only a descendant's HasPage() accepts
// falls to the default and its page gets an empty object name.
const char *pageName(int code)
{
    switch (code) {
    case 0: return "tabGeneral";
    case 1: return "tabPNREntries";
    case 3: return "tabInvHF";
    case 4: return "tabInvRem";
    case 5: return "tabInvSetting";
    case 7: return "tabItinHF";
    case 8: return "tabItinRem";
    case 9: return "tabItinSetting";
    case 11: return "tabTripHF";
    case 12: return "tabTripRem";
    case 13: return "tabTripSetting";
    case 15: return "tabRecHF";
    case 16: return "tabRecRem";
    case 17: return "tabRecSetting";
    case 18: return "tabPropHF";
    case 19: return "tabPropRem";
    case 20: return "tabPropSetting";
    default: return "";
    }
}

} // namespace

TfmBaseSettings::TfmBaseSettings(QWidget *parent)
    : TfmBaseDlg(parent, true)
{
    setObjectName(QStringLiteral("fmBaseSettings"));
    tvSetting = new QTreeWidget(this);
    tvSetting->setObjectName(QStringLiteral("tvSetting"));
    tvSetting->setHeaderHidden(true);
    pcSetting = new QStackedWidget(this);
    pcSetting->setObjectName(QStringLiteral("pcSetting"));
    btnOK = new QPushButton(tr("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = new QPushButton(tr("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));

    auto *splitter = new QSplitter(Qt::Horizontal, this);
    splitter->addWidget(tvSetting);
    splitter->addWidget(pcSetting);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({170, 500});
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(splitter, 1);
    layout->addLayout(buttons);
    resize(700, 480);

    connect(btnOK, &QPushButton::clicked, this, &TfmBaseDlg::OkClicked);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(tvSetting, &QTreeWidget::itemClicked, this, [this] { ShowSelectedSetting(); });
    // Keyboard moves arrive only here, and a click on the node that is already current only
    // through itemClicked. A click on another node raises both; the second run finds the same page
    // already shown.
    connect(tvSetting, &QTreeWidget::currentItemChanged, this, [this] { ShowSelectedSetting(); });
}

QTreeWidgetItem *TfmBaseSettings::AddSettingNode(QTreeWidgetItem *parent, const QString &caption, int code)
{
    auto *node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tvSetting);
    node->setText(0, caption);
    node->setData(0, Qt::UserRole, code);
    return node;
}

bool TfmBaseSettings::HasPage(int code) const
{
    return std::find(std::begin(PageCodes), std::end(PageCodes), code) != std::end(PageCodes);
}

// The cache is asked before HasPage(), so a page once made is always found again. Page(3) builds
// "tabInvHF" the first time and returns that same widget later; Page(2) gives nullptr, as 2 is not
// in PageCodes.
QWidget *TfmBaseSettings::Page(int code)
{
    if (QWidget *page = m_pages.value(code))
        return page;
    if (!HasPage(code))
        return nullptr;
    auto *page = new QWidget(pcSetting);
    page->setObjectName(QLatin1String(pageName(code)));
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    // The stack takes ownership, and the first page added to an empty stack becomes the current
    // one even if no node is selected.
    pcSetting->addWidget(page);
    m_pages.insert(code, page);
    return page;
}

QWidget *TfmBaseSettings::CurrentPage() const
{
    return pcSetting->count() > 0 ? pcSetting->currentWidget() : nullptr;
}

int TfmBaseSettings::SelectedCode() const
{
    const QTreeWidgetItem *node = tvSetting->currentItem();
    return node ? node->data(0, Qt::UserRole).toInt() : -1;
}

// Setting the node that is already current emits no signal, so its page has to be shown directly.
void TfmBaseSettings::SelectNode(QTreeWidgetItem *node)
{
    if (tvSetting->currentItem() == node)
        ShowSelectedSetting();
    else
        tvSetting->setCurrentItem(node);
}

void TfmBaseSettings::ShowSelectedSetting()
{
    const int code = SelectedCode();
    // A node with a negative code, like no selection at all, leaves the page on show unchanged.
    if (code < 0)
        return;
    if (QWidget *page = Page(code))
        pcSetting->setCurrentWidget(page);
}

void TfmBaseSettings::SaveSettings()
{
}

// Saving happens inside validation: if SaveSettings() throws, true is never returned.
bool TfmBaseSettings::Validate()
{
    SaveSettings();
    return true;
}
