#pragma once

#include "features/templates/ui/pagesetup/tfmbasepagesetup.h"
#include "util/countrycodetype.h"

class QDoubleSpinBox;

/**
 * The page set-up of the administration forms: the base window with the page margins of the row (left,
 * right, top and bottom, in inches) and the field captions of the printed document of its kind beside
 * the branch's.
 */
class TfmMarginsPageSetup : public TfmBasePageSetup
{
    Q_OBJECT

public:
    TfmMarginsPageSetup(PageSetupSources sources, TCountryCodeType edition, QWidget *parent = nullptr);

    QDoubleSpinBox *edLeft = nullptr;
    QDoubleSpinBox *edRight = nullptr;
    QDoubleSpinBox *edTop = nullptr;
    QDoubleSpinBox *edBottom = nullptr;

protected:
    QStringList KindFieldCaptions() const override;
    void ReadDataSetToForm() override;
    void WriteFormToDataSet() override;
    void LockForSyncCopy() override;

private:
    TCountryCodeType m_edition;
};
