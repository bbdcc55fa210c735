/*
 * Edits the header and footer designs of a single template in memory. SetDesigns stores the given
 * bytes beside what it loads into the designers, and Designs later picks, design by design,
 * between those bytes and a fresh save. Prepare sets up the window and, when syncCopy is set,
 * locks the designers while the print lists stay usable.
 */
#include "features/templates/ui/pagesetup/tfmdoctempheaderfooter.h"

#include "features/reports/client/headerfooterfuncs.h"
#include "features/templates/ui/sectiondesignerpanes.h"

#include <QPushButton>

TfmDocTempHeaderFooter::TfmDocTempHeaderFooter(bool syncCopy, QWidget *parent)
    : TfmBasePageSetup(parent, PageSetupSources{nullptr, nullptr, syncCopy}, false)
{
    setObjectName(QStringLiteral("fmDocTempHeaderFooter"));
    SetupInd = 3;
}

QStringList TfmDocTempHeaderFooter::KindFieldCaptions() const
{
    QStringList captions;
    HeaderFooterFuncs::GetProfileHeaderFieldCaptions(captions);
    return captions;
}

void TfmDocTempHeaderFooter::SetDesigns(const std::array<QByteArray, DesignCount> &designs)
{
    m_given = designs;
    for (int design = 0; design < DesignCount; ++design)
        loadDesign(Design(design), designs[design]);
    // Stays after the loads, so that filling the designers does not count as a change by the user.
    setRecordChanged(false);
}

std::array<QByteArray, TfmDocTempHeaderFooter::DesignCount> TfmDocTempHeaderFooter::Designs()
{
    // What was not changed goes back byte for byte.
    std::array<QByteArray, DesignCount> designs = savedDesigns();
    // A fresh save is kept only when the design was changed and may be replaced. If just index 1
    // meets both, indexes 0, 2 and 3 return their bytes from m_given.
    for (int design = 0; design < DesignCount; ++design) {
        if (!designChanged(Design(design)) || !mayReplace(Design(design)))
            designs[design] = m_given[design];
    }
    return designs;
}

void TfmDocTempHeaderFooter::Prepare()
{
    setWindowTitle(tr("Document Template Header/Footer"));
    // OK and Cancel only close: the template editor decides what is kept.
    askOnClose(false);
    setRecordChanged(false);
    if (sources().syncCopy)
        LockForSyncCopy();
    fillFieldNames();
}

void TfmDocTempHeaderFooter::LockForSyncCopy()
{
    for (QWidget *control : std::initializer_list<QWidget *>{bAddText, btnAddBmpFile, btnAddRtf, bOK})
        control->setEnabled(false);
    for (int design = 0; design < DesignCount; ++design)
        Designer(Design(design))->setEnabled(false);
}
