/*
 * Lays out the options of the res card reports in one grid and settles on show which of them
 * appear. A close basis without entries is hidden, and the records group may then move up into its
 * row. The lists therefore have to be filled, and the itemization box made visible where it is
 * wanted, before the window is shown.
 */
#include "features/reports/ui/tfmrescarddialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int SortRow = 1;
constexpr int CloseBasisRow = 2;
constexpr int ItemizationRow = 3;

} // namespace

TfmRescardDialog::TfmRescardDialog(QWidget *parent)
    : ManagerReportDialog(parent), lRepName(NewReportNameLabel()), cbSortBy(new QComboBox(this)),
      lCloseBasis(new QLabel(tr("Close Basis:"), this)), cbCloseBasis(new QComboBox(this)),
      chkItemizationDetails(new QCheckBox(tr("Include Itemization Details"), this)), m_options(new QGridLayout)
{
    setObjectName(QStringLiteral("fmRescardDialog"));
    setWindowTitle(tr("Res Card Report"));
    cbSortBy->setObjectName(QStringLiteral("cbSortBy"));
    lCloseBasis->setObjectName(QStringLiteral("lCloseBasis"));
    cbCloseBasis->setObjectName(QStringLiteral("cbCloseBasis"));
    chkItemizationDetails->setObjectName(QStringLiteral("chkItemizationDetails"));
    // Hidden unless a report shows it; placeRecordsGroup reads this state to see whether the grid
    // has room.
    chkItemizationDetails->setVisible(false);
    lCloseBasis->setBuddy(cbCloseBasis);

    m_options->addWidget(lRepName, 0, 0, 1, 2);
    m_options->addWidget(new QLabel(tr("Sort By:"), this), SortRow, 0);
    m_options->addWidget(cbSortBy, SortRow, 1);
    m_options->addWidget(lCloseBasis, CloseBasisRow, 0);
    m_options->addWidget(cbCloseBasis, CloseBasisRow, 1);
    m_options->addWidget(chkItemizationDetails, ItemizationRow, 0, 1, 2);
    OptionsLayout()->addLayout(m_options);
}

void TfmRescardDialog::SetReportName(const QString &name)
{
    lRepName->setText(name);
}

bool TfmRescardDialog::GetItemizationDetails() const
{
    return chkItemizationDetails->isChecked();
}

void TfmRescardDialog::placeRecordsGroup()
{
    // isHidden() tells whether the widget itself was hidden, whatever the state of the window
    // around it. The index test below makes the move happen once, since on a later show the group
    // is already in the grid.
    const bool optionLines = !chkItemizationDetails->isHidden() || !lCloseBasis->isHidden();
    if (optionLines || m_options->indexOf(gbIncludeRecords) >= 0)
        return;
    // The group takes the close-basis line's place, right under the sort order.
    layout()->removeWidget(gbIncludeRecords);
    m_options->addWidget(gbIncludeRecords, CloseBasisRow, 0, 1, 2);
}

void TfmRescardDialog::showEvent(QShowEvent *event)
{
    ManagerReportDialog::showEvent(event);
    // Every show puts both lists back to their first entry, so an earlier choice is not kept.
    if (cbSortBy->count() > 0)
        cbSortBy->setCurrentIndex(0);
    const bool closeBasis = cbCloseBasis->count() > 0;
    if (closeBasis)
        cbCloseBasis->setCurrentIndex(0);
    // Must come before placeRecordsGroup, which decides by whether this label is hidden.
    lCloseBasis->setVisible(closeBasis);
    cbCloseBasis->setVisible(closeBasis);
    placeRecordsGroup();
    if (CurrentManager().isEmpty())
        SetCurrentManager(tr("Res Card Manager"));
    if (!QueryActive())
        RefuseAndOfferReQuery();
}

void TfmRescardDialog::bOKClick()
{
    ManagerReportDialog::bOKClick();
    // OK accepts the dialog only if the query is active at this moment, whatever was found when
    // the window was shown.
    AcceptWhenQueryActive();
}
