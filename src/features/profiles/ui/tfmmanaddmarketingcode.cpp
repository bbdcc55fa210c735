/*
 * Lets the user check one marketing code in a tree and adds it to the profiles marked in a result
 * grid. Showing the dialog fills the tree from the cache; a check mark then leads through
 * tvMarketingStateChange to a confirmation, to AddCodeToMarkedProfiles and, on success, to closing
 * the dialog. The grid must be set beforehand, as the target profiles are read from its selection
 * at the moment of adding. There is no OK button: checking a code is the command itself.
 */
#include "features/profiles/ui/tfmmanaddmarketingcode.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/profiles/client/addmarketingcode.h"
#include "features/profiles/client/tdmprofileclient.h"
#include "features/query/ui/topdbgrid.h"
#include "features/reference/client/tdmmarketingcategoriesclient.h"
#include "features/reference/client/tdmmarketingcodesclient.h"
#include "features/reference/client/tmarketinglist.h"
#include "client/tkscache.h"
#include "platform/exception.h"
#include "ui/messagepresenter.h"

#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Each code item carries its id under this role, because the visible text is just the code's
// value.
constexpr int CodeIdRole = Qt::UserRole;

} // namespace

TfmManAddMarketingCode::TfmManAddMarketingCode(ProfileModuleFactory makeProfileModule, QWidget *parent)
    : TfmKSBase(parent, true), Label1(new QLabel(this)), tvMarketing(new QTreeWidget(this)),
      btnCancel(new QPushButton(tr("Cancel"), this)), m_makeProfileModule(std::move(makeProfileModule))
{
    setObjectName(QStringLiteral("fmManAddMarketingCode"));
    setWindowTitle(tr("Add Marketing Code"));
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setText(tr("Check the Marketing Code you wish to add to the selected Profiles"));
    tvMarketing->setObjectName(QStringLiteral("tvMarketing"));
    tvMarketing->setHeaderHidden(true);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(tvMarketing, 1);
    layout->addLayout(buttons);

    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(tvMarketing, &QTreeWidget::itemChanged, this,
            [this](QTreeWidgetItem *item) { tvMarketingStateChange(item); });
}

void TfmManAddMarketingCode::showEvent(QShowEvent *event)
{
    TfmKSBase::showEvent(event);
    // Without a cache the tree keeps whatever FillMarketingTree last put into it.
    if (TKSCache *cache = Cache()) {
        TMarketingList codes;
        codes.CopyFrom(&cache->dmMarketingCodes().MarketingList());
        FillMarketingTree(codes, cache->dmMarketingCategories().MarketingCategories());
    }
}

void TfmManAddMarketingCode::FillMarketingTree(const TMarketingList &codes, TMarkCatList &categories)
{
    // The constructor has already connected itemChanged, so filling would otherwise call the
    // handler for the items as they are set up.
    const QSignalBlocker quiet(tvMarketing);
    tvMarketing->clear();
    QTreeWidgetItem *category = nullptr;
    qint64 categoryId = 0;
    for (int i = 0; i < codes.Count(); ++i) {
        const TMarketingCode &code = codes.Items(i);
        // A new top node starts whenever the category differs from the previous code's, so codes
        // of one category must be adjacent: categories 3, 3, 5 give two nodes. The null test lets
        // the first code open a node even when its category is 0, the starting value of
        // categoryId.
        if (!category || code.CatID != categoryId) {
            const int index = categories.IndexOfCatNo(code.CatID);
            // Codes whose category isn't in the list still appear, under a node without a name.
            category = new QTreeWidgetItem(tvMarketing, {index >= 0 ? categories.CatNames(index) : QString()});
            categoryId = code.CatID;
        }
        auto *item = new QTreeWidgetItem(category, {code.CodeValue});
        item->setData(0, CodeIdRole, code.CodeID);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Unchecked);
    }
    tvMarketing->expandAll();
    if (tvMarketing->topLevelItemCount() > 0)
        tvMarketing->setCurrentItem(tvMarketing->topLevelItem(0));
}

void TfmManAddMarketingCode::tvMarketingStateChange(QTreeWidgetItem *item)
{
    // Category nodes have no parent, and unchecking or other item changes need no action.
    if (!item->parent() || item->checkState(0) != Qt::Checked)
        return;
    const QString codeText = item->text(0);
    const bool confirmed = MessagePresenter::instance().askOkCancel(
        this, tr("Add") + u' ' + codeText + u' ' + tr("to") + u' ' + tr("Selected Results in Profile Manager") + u'?');
    if (confirmed) {
        try {
            AddCodeToMarkedProfiles(item->data(0, CodeIdRole).toLongLong(), codeText);
            // Reached after the count has been reported. A failure skips it, so the dialog stays
            // open for another try.
            accept();
            return;
        } catch (const std::exception &error) {
            MessagePresenter::instance().showError(this, messageOf(error));
        }
    }
    // A declined or failed code goes back to unchecked, so it can be checked again; the blocker
    // keeps this reset from reaching the handler.
    const QSignalBlocker quiet(tvMarketing);
    item->setCheckState(0, Qt::Unchecked);
}

// Gives the distinct profile numbers of the marked rows from top to bottom; no grid or no dataset
// gives an empty list. Throws when the dataset has neither of the two key fields.
QList<qint64> TfmManAddMarketingCode::markedProfileNos() const
{
    QList<qint64> numbers;
    DataSet *rows = m_currentGrid ? m_currentGrid->DataSource() : nullptr;
    if (!rows)
        return numbers;
    QString keyField = QStringLiteral("PROFILENO");
    if (!rows->findField(keyField)) {
        keyField = QStringLiteral("PROFILE_LINKNO");
        if (!rows->findField(keyField))
            throw Exception(tr("Profile No Field Could Not Be Found."));
    }
    QModelIndexList marked = m_currentGrid->selectionModel()->selectedRows();
    // The selection model doesn't promise row order, so the rows are sorted first.
    std::sort(marked.begin(), marked.end(), [](const QModelIndex &a, const QModelIndex &b) { return a.row() < b.row(); });
    const Field &key = rows->fieldByName(keyField);
    for (const QModelIndex &index : std::as_const(marked)) {
        // The grid's row number is used directly as the dataset's, so the two must count rows
        // alike.
        const qint64 profileNo = rows->valueAt(index.row(), key).toLongLong();
        // Several rows can belong to one profile: 12, 15, 12 gives 12, 15.
        if (!numbers.contains(profileNo))
            numbers << profileNo;
    }
    return numbers;
}

void TfmManAddMarketingCode::AddCodeToMarkedProfiles(qint64 codeId, const QString &codeText)
{
    // Read before the profile module is made, so a missing key field throws without creating one.
    const QList<qint64> profileNos = markedProfileNos();
    std::unique_ptr<TdmProfileClient> profiles = m_makeProfileModule();
    const int changed = AddMarketingCodeToProfiles(*profiles, profileNos, codeId);
    // The total counts distinct profiles, not marked rows: three rows of two profiles report "of
    // 2".
    MessagePresenter::instance().showInformation(this, tr("Added ") + codeText + tr(" Marketing Code to ")
                                                           + QString::number(changed) + tr(" of ")
                                                           + QString::number(profileNos.size()) + tr(" Profile(s)."));
}
