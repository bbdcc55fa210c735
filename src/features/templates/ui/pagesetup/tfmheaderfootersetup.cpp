/*
 * Adds to the margins window a designer width that follows the left and right margins. A finished
 * edit, a row read into the form and Prepare each end in ApplyPageWidth; for a new row, Prepare
 * first copies in the margins stored for invoices.
 */
#include "features/templates/ui/pagesetup/tfmheaderfootersetup.h"

#include "client/tdmbaselocaldatasnap.h"
#include "features/settings/client/tdmreportheaderfooterclient.h"
#include "features/templates/ui/sectiondesignerpanes.h"
#include "ui/kspenviron.h"

#include <QDoubleSpinBox>
#include <QGroupBox>

namespace {

constexpr int InvoiceKind = 0;

} // namespace

TfmHeaderFooterSetup::TfmHeaderFooterSetup(PageSetupSources sources, TCountryCodeType edition, QWidget *parent)
    : TfmMarginsPageSetup(std::move(sources), edition, parent)
{
    setObjectName(QStringLiteral("fmHeaderFooterSetup"));
    // The top and bottom margins do not affect the width, so they are not connected. The signal
    // comes when editing ends and not on setValue, so code that sets a margin has to call
    // ApplyPageWidth itself.
    for (QDoubleSpinBox *edit : {edLeft, edRight})
        connect(edit, &QDoubleSpinBox::editingFinished, this, &TfmHeaderFooterSetup::ApplyPageWidth);
}

QStringList TfmHeaderFooterSetup::KindFieldCaptions() const
{
    return TfmMarginsPageSetup::KindFieldCaptions() << QStringLiteral("Page No.");
}

void TfmHeaderFooterSetup::ReadDataSetToForm()
{
    TfmMarginsPageSetup::ReadDataSetToForm();
    ApplyPageWidth();
}

void TfmHeaderFooterSetup::Prepare()
{
    TfmMarginsPageSetup::Prepare();
    if (IsNewRow())
        takeInvoiceMargins();
    ApplyPageWidth();
    // Setting the invoice margins can fire valueChanged, which marks the record changed; clearing
    // the mark last keeps an untouched new set-up unchanged.
    setRecordChanged(false);
}

void TfmHeaderFooterSetup::takeInvoiceMargins()
{
    // Without a connection the editors keep the values they already hold.
    if (!sources().connection)
        return;
    // A module of its own reads the stored rows as they are now, not as the login's cache last read them.
    std::unique_ptr<TdmReportHeaderFooterClient> defaults =
        CreateClientDM<TdmReportHeaderFooterClient>(sources().connection);
    int headerInd = 0;
    int footerInd = 0;
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
    defaults->GetMarginsHeaderFooterIndicator(-1, InvoiceKind, headerInd, footerInd, left, top, right, bottom);
    edLeft->setValue(left);
    edTop->setValue(top);
    edRight->setValue(right);
    edBottom->setValue(bottom);
}

void TfmHeaderFooterSetup::ApplyPageWidth()
{
    // With margins of 0.5 and 0.75 inches the designers become 8.5 - 0.5 - 0.75 = 7.25 inches
    // wide.
    const double width = PaperWidthInch - edLeft->value() - edRight->value();
    for (int design = 0; design < DesignCount; ++design)
        Designer(Design(design))->SetPageWidthInch(width);
}

void TfmHeaderFooterSetup::LockForSyncCopy()
{
    TfmMarginsPageSetup::LockForSyncCopy();
    if (auto *margins = findChild<QGroupBox *>(QStringLiteral("gbMargins")))
        margins->setEnabled(false);
    const QColor readOnly = ReadOnlyColor();
    for (QDoubleSpinBox *edit : {edLeft, edRight, edTop, edBottom}) {
        QPalette palette = edit->palette();
        palette.setColor(QPalette::Base, readOnly);
        edit->setPalette(palette);
    }
}
