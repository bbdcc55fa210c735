#include "features/merge/ui/tfmmergeemailparam.h"

#include "features/query/model/managertypes.h"
#include "ui/formbuilder.h"
#include "util/ksenvironment.h"
#include "util/useroptions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The four places addresses are looked for and the four orders, in the order of their saved numbers (from 1).
constexpr int LookForModes = 4;
constexpr int SortOrders = 4;
constexpr int SortByEmail = 4;

/// The list position of saved number `saved` (1 to `count`); `otherwise` for any other number.
int positionOf(int saved, int count, int otherwise)
{
    return saved >= 1 && saved <= count ? saved - 1 : otherwise;
}

} // namespace

TfmMergeEmailParam::TfmMergeEmailParam(TKSEnvironment *environment, QWidget *parent)
    : TfmKSBase(parent, true)
    , m_environment(environment)
    , m_manager(TManager::mNone)
{
    setObjectName(QStringLiteral("fmMergeEmailParam"));
    setWindowTitle(tr("Merge to E-mail"));

    auto *include = TitledGroup(tr("Include Records"), QStringLiteral("gbIncludeRecords"));
    rbCurrentView = Named(new QRadioButton(tr("Current Results in "), include), "rbCurrentView");
    rbCurrentView->setChecked(true);
    rbSelected = Named(new QRadioButton(tr("Selected Results in "), include), "rbSelected");
    lSelectedRows = Named(new QLabel(include), "lSelectedRows");
    auto *includeLayout = new QVBoxLayout(include);
    includeLayout->addWidget(rbCurrentView);
    auto *selected = new QHBoxLayout;
    selected->addWidget(rbSelected);
    selected->addWidget(lSelectedRows);
    selected->addStretch(1);
    includeLayout->addLayout(selected);

    chUseBCC = Named(new QCheckBox(tr("Use BCC method of sending E-mail"), this), "chUseBCC");

    auto *lookFor = TitledGroup(tr("Look for E-mails In"), QStringLiteral("gbLookFor"));
    cbEmailOpt = Named(new QComboBox(lookFor), "cbEmailOpt");
    cbEmailOpt->addItems({tr("Profile (If none, then Primary Traveler)"), tr("Traveler (If none, then Profile)"),
                          tr("Traveler Only"), tr("All (Profile and Traveler)")});
    chMarkPermitOnly = Named(new QCheckBox(tr("Include Only E-mails with Marketing Permission Checked"), lookFor),
                             "chMarkPermitOnly");
    chMarkPermitOnly->setChecked(true);
    cbOnlyPrimaryEmail = Named(new QCheckBox(tr("Include Only Primary E-mail"), lookFor), "cbOnlyPrimaryEmail");
    cbOnlyPrimaryEmail->setChecked(true);
    auto *lookForLayout = new QVBoxLayout(lookFor);
    lookForLayout->addWidget(cbEmailOpt);
    lookForLayout->addWidget(chMarkPermitOnly);
    lookForLayout->addWidget(cbOnlyPrimaryEmail);

    cbSortBy = Named(new QComboBox(this), "cbSortBy");
    cbSortBy->addItems({tr("Name"), tr("First Name"), tr("Last Name"), tr("E-mail")});
    lSortBy = Named(new QLabel(tr("Sort By"), this), "lSortBy");
    lSortBy->setBuddy(cbSortBy);
    auto *sortBy = new QHBoxLayout;
    sortBy->addWidget(lSortBy);
    sortBy->addWidget(cbSortBy, 1);

    btnOK = NamedButton(this, "btnOK", tr("OK"));
    btnOK->setDefault(true);
    btnCancel = NamedButton(this, "btnCancel", tr("Cancel"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(include);
    layout->addWidget(chUseBCC);
    layout->addWidget(lookFor);
    layout->addLayout(sortBy);
    layout->addLayout(ButtonRow({btnOK, btnCancel}));
    layout->setSizeConstraint(QLayout::SetFixedSize);

    for (QRadioButton *choice : {rbCurrentView, rbSelected})
        connect(choice, &QRadioButton::clicked, this, &TfmMergeEmailParam::showSortBy);
    connect(btnOK, &QPushButton::clicked, this, &TfmMergeEmailParam::okClicked);
    connect(btnCancel, &QPushButton::clicked, this, &TfmMergeEmailParam::reject);

    TMereEmailParams saved;
    if (m_environment)
        m_environment->Options().ReadMergeEmailParams(saved);
    showParams(saved);
}

void TfmMergeEmailParam::SetManager(TManager manager)
{
    m_manager = manager;
    QString name;
    switch (manager) {
    case TManager::mProfile:
        name = tr("Profile Manager");
        break;
    case TManager::mActivity:
        name = tr("Activity Manager");
        break;
    case TManager::mResCard:
        name = tr("Res Card Manager");
        break;
    default:
        return;
    }
    rbCurrentView->setText(tr("Current Results in ") + name);
    rbSelected->setText(tr("Selected Results in ") + name);
}

void TfmMergeEmailParam::showParams(const TMereEmailParams &params)
{
    cbEmailOpt->setCurrentIndex(positionOf(params.LookForMode, LookForModes, 0));
    chMarkPermitOnly->setChecked(params.UseMarketingPerm);
    cbOnlyPrimaryEmail->setChecked(params.PrimaryOnly);
    chUseBCC->setChecked(params.UseBCC);
    cbSortBy->setCurrentIndex(positionOf(params.SortBy, SortOrders, SortByEmail - 1));
}

TMereEmailParams TfmMergeEmailParam::Params() const
{
    TMereEmailParams params;
    params.LookForMode = cbEmailOpt->currentIndex() + 1;
    params.UseMarketingPerm = chMarkPermitOnly->isChecked();
    params.PrimaryOnly = cbOnlyPrimaryEmail->isChecked();
    params.UseBCC = chUseBCC->isChecked();
    params.SortBy = cbSortBy->currentIndex() + 1;
    return params;
}

void TfmMergeEmailParam::showSortBy()
{
    // The order applies to the whole result only; the selected rows keep the grid's order.
    const bool currentResults = rbCurrentView->isChecked();
    lSortBy->setVisible(currentResults);
    cbSortBy->setVisible(currentResults);
}

void TfmMergeEmailParam::showEvent(QShowEvent *event)
{
    showSortBy();
    TfmKSBase::showEvent(event);
}

void TfmMergeEmailParam::okClicked()
{
    if (m_environment)
        m_environment->Options().WriteMergeEmailParams(Params());
    accept();
}
