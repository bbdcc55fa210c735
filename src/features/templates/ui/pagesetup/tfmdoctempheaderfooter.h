#pragma once

#include "features/templates/ui/pagesetup/tfmbasepagesetup.h"

/**
 * "Document Template Header/Footer": the page set-up's four designers and print lists for one template's own
 * designs, with no database behind it. The template editor hands the designs in and reads them back, with
 * the print list positions and RecordChanged(), after OK; neither OK nor Cancel saves anything.
 */
class TfmDocTempHeaderFooter final : public TfmBasePageSetup
{
    Q_OBJECT

public:
    /// `syncCopy`: the designs cannot be changed (the print lists still can).
    explicit TfmDocTempHeaderFooter(bool syncCopy, QWidget *parent = nullptr);

    /// The designs as the template holds them; one that does not read is reported and kept as given.
    void SetDesigns(const std::array<QByteArray, DesignCount> &designs);
    /// The designs in their saved form; a damaged one the user did not replace as it was given.
    std::array<QByteArray, DesignCount> Designs();

    void Prepare() override;

protected:
    QStringList KindFieldCaptions() const override;
    void LockForSyncCopy() override;

private:
    std::array<QByteArray, DesignCount> m_given;
};
