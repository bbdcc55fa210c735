#pragma once

#include "features/templates/ui/pagesetup/tfmmarginspagesetup.h"

/**
 * "<Kind> Page Setup" of the agency-wide header and footer of a printed document (branch -1; kinds 0
 * invoice, 1 itinerary, 2 trip statement, 5 receipt, 6 trip proposal): the page designs with the page
 * margins, the designers as wide as the letter-size paper less the left and right margins. A new set-up
 * starts with the margins of the agency's invoice set-up.
 */
class TfmHeaderFooterSetup final : public TfmMarginsPageSetup
{
    Q_OBJECT

public:
    /// Letter paper, in inches.
    static constexpr double PaperWidthInch = 8.5;

    TfmHeaderFooterSetup(PageSetupSources sources, TCountryCodeType edition, QWidget *parent = nullptr);

    void Prepare() override;
    /// 8.5 inches less the left and right margins, to each designer.
    void ApplyPageWidth();

protected:
    QStringList KindFieldCaptions() const override;
    void ReadDataSetToForm() override;
    void LockForSyncCopy() override;

private:
    /// The margins of the agency's invoice set-up, or the defaults without one.
    void takeInvoiceMargins();
};
