/*
 * Puts four margin editors into the base window and carries their values between the form and the
 * current row of the module's main dataset. Reading and writing handle the margins first and then
 * hand over to the base class for the rest of the row. A change in an editor marks the record
 * changed, and the lock for a copy disables the editors on top of what the base locks.
 */
#include "features/templates/ui/pagesetup/tfmmarginspagesetup.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/settings/client/headerfootermergefields.h"
#include "features/settings/client/tdmreportheaderfooterclient.h"
#include "features/settings/model/settingscolumns.h"
#include "ui/formbuilder.h"

#include <QBoxLayout>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>

namespace Cols = SettingsTables::ReportHeaderFooterCols;

namespace {

// Builds an editor for 0 to 100, the 0 being Qt's default minimum. Decimals and maximum are set
// before the value, because QDoubleSpinBox rounds and clips a value to the limits in force when it
// is set.
QDoubleSpinBox *marginEdit(QWidget *parent, const char *name, double value)
{
    auto *edit = Named(new QDoubleSpinBox(parent), name);
    edit->setDecimals(2);
    edit->setSingleStep(0.1);
    edit->setMaximum(100);
    edit->setValue(value);
    return edit;
}

} // namespace

TfmMarginsPageSetup::TfmMarginsPageSetup(PageSetupSources sources, TCountryCodeType edition, QWidget *parent)
    : TfmBasePageSetup(std::move(sources), parent), m_edition(edition)
{
    setObjectName(QStringLiteral("fmMarginsPageSetup"));
    edLeft = marginEdit(this, "edLeft", 0.5);
    edRight = marginEdit(this, "edRight", 0.5);
    edTop = marginEdit(this, "edTop", 1.0);
    edBottom = marginEdit(this, "edBottom", 1.0);
    auto *margins = Named(new QGroupBox(tr("Page Margins"), this), "gbMargins");
    auto *row = new QHBoxLayout(margins);
    for (const auto &[caption, edit] : {std::pair{tr("Left"), edLeft}, std::pair{tr("Right"), edRight},
                                        std::pair{tr("Top"), edTop}, std::pair{tr("Bottom"), edBottom}}) {
        row->addWidget(new QLabel(caption, margins));
        row->addWidget(edit);
        // Also fires when code sets a different value, so loading a row can mark the record
        // changed until something clears the mark. The starting values were set before this
        // connection and do not count.
        connect(edit, &QDoubleSpinBox::valueChanged, this, [this] { setRecordChanged(true); });
    }
    row->addStretch();
    // Above the buttons.
    if (auto *layout = qobject_cast<QBoxLayout *>(this->layout()))
        layout->insertWidget(1, margins);
}

QStringList TfmMarginsPageSetup::KindFieldCaptions() const
{
    QStringList captions = TfmBasePageSetup::KindFieldCaptions();
    // SetupInd is read at the time of the call, so the kind has to be set before the captions are
    // asked for. Without an instance only the base captions are returned.
    if (const HeaderFooterMergeFields *document = HeaderFooterMergeFields::Instance())
        captions << document->DocumentCaptions(SetupInd, m_edition);
    return captions;
}

void TfmMarginsPageSetup::ReadDataSetToForm()
{
    const DataSet &row = module()->GetMainQueryDataset();
    const std::pair<QDoubleSpinBox *, ColumnName> margins[] = {{edLeft, Cols::LeftMargin},
                                                               {edRight, Cols::RightMargin},
                                                               {edTop, Cols::TopMargin},
                                                               {edBottom, Cols::BottomMargin}};
    for (const auto &[edit, column] : margins) {
        const Field &field = row.fieldByName(column);
        // A null column leaves the editor as it is: in a fresh window 0.5 for left and right, 1.0
        // for top and bottom.
        if (!field.isNull())
            edit->setValue(field.asFloat());
    }
    TfmBasePageSetup::ReadDataSetToForm();
}

void TfmMarginsPageSetup::WriteFormToDataSet()
{
    DataSet &row = module()->GetMainQueryDataset();
    // The editors are written whether or not the row held a value, so a margin that was null
    // becomes the number shown in its editor.
    row.fieldByName(Cols::LeftMargin).setAsFloat(edLeft->value());
    row.fieldByName(Cols::RightMargin).setAsFloat(edRight->value());
    row.fieldByName(Cols::TopMargin).setAsFloat(edTop->value());
    row.fieldByName(Cols::BottomMargin).setAsFloat(edBottom->value());
    TfmBasePageSetup::WriteFormToDataSet();
}

void TfmMarginsPageSetup::LockForSyncCopy()
{
    TfmBasePageSetup::LockForSyncCopy();
    for (QDoubleSpinBox *edit : {edLeft, edRight, edTop, edBottom})
        edit->setEnabled(false);
}
