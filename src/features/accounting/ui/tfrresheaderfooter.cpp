/*
 * Lets the user choose the branch whose headers and footers a document prints, and previews that
 * branch's four designs. DoPrepareFrame fills the branch list and selects the stored branch;
 * LoadFrameFromData reads the branch from the combo box, not from the settings, and so has to run
 * after it. The two print choices merely display the branch's values and stay disabled. The branch
 * number is the one setting written back.
 */
#include "features/accounting/ui/tfrresheaderfooter.h"

#include "features/settings/client/tdmreportheaderfooterclient.h"
#include "ui/sectionviewerpane.h"
#include "ui/tibbranchcombobox.h"
#include "util/lookuplist.h"

#include <QComboBox>
#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

constexpr int InvoiceKind = 0;

// The order must match the captions in the constructor, since one index picks the tab, its viewer
// and its section.
const HeaderFooterSection DesignSections[] = {HeaderFooterSection::ReportHeader, HeaderFooterSection::ReportFooter,
                                              HeaderFooterSection::PageHeader, HeaderFooterSection::PageFooter};

// The list pairs a branch number with a file name. A branch without an entry and a file that
// cannot be opened both give empty bytes, so the viewer is loaded with an empty design and no
// error is raised.
QByteArray designOf(const LookupList &files, qint64 branchNo)
{
    const qsizetype entry = files.indexOfObject(branchNo);
    if (entry < 0)
        return {};
    QFile file(files.text(entry));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace

TfrResHeaderFooter::TfrResHeaderFooter(QWidget *parent)
    : TfrBaseResSettings(parent)
{
    setObjectName(QStringLiteral("frResHeaderFooter"));
    cbBranch = new TIBBranchComboBox(this);
    cbBranch->setObjectName(QStringLiteral("cbBranch"));
    cbBranch->SetFirstLineAllItem(false);
    cbHeaderPrint = new QComboBox(this);
    cbHeaderPrint->setObjectName(QStringLiteral("cbHeaderPrint"));
    cbFooterPrint = new QComboBox(this);
    cbFooterPrint->setObjectName(QStringLiteral("cbFooterPrint"));
    pcDesign = new QTabWidget(this);
    const char *captions[] = {"Report Header", "Report Footer", "Page Header", "Page Footer"};
    for (std::size_t i = 0; i < Designs.size(); ++i) {
        SectionViewerPanes *viewers = SectionViewerPanes::Instance();
        // Without a viewer factory the tab gets a plain widget. The four tabs keep their places,
        // and loading skips the null entry.
        Designs[i] = viewers ? viewers->Create(pcDesign) : nullptr;
        pcDesign->addTab(Designs[i] ? static_cast<QWidget *>(Designs[i]) : new QWidget(pcDesign), tr(captions[i]));
    }
    auto *top = new QFormLayout;
    top->addRow(tr("Branch"), cbBranch);
    auto *prints = new QHBoxLayout;
    prints->addWidget(new QLabel(tr("Page Header: Print"), this));
    prints->addWidget(cbHeaderPrint);
    prints->addWidget(new QLabel(tr("Page Footer: Print"), this));
    prints->addWidget(cbFooterPrint);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(prints);
    layout->addWidget(pcDesign, 1);

    // The activated signal comes only from a choice by the user, so selecting the branch in
    // DoPrepareFrame does not start a load from here.
    connect(cbBranch, &QComboBox::activated, this, [this] {
        FInvSettings.HeaderFooterBranch = cbBranch->CurrentBranchNo();
        LoadFrameFromData();
    });
}

void TfrResHeaderFooter::DoPrepareFrame()
{
    for (QComboBox *print : {cbHeaderPrint, cbFooterPrint}) {
        print->clear();
        print->addItems({tr("On all pages"), tr("On first page only"), tr("Skip first page")});
        print->setCurrentIndex(-1);
        print->setEnabled(false);
    }
    cbBranch->SetBranchBuffer(Sources.branches);
    // Selected after the buffer is set, because the branch has to be in the list to be found.
    cbBranch->SetCurrentBranchNo(FInvSettings.HeaderFooterBranch);
}

void TfrResHeaderFooter::LoadFrameFromData()
{
    LoadingScope loading(*this);
    const qint64 branchNo = cbBranch->CurrentBranchNo();
    for (std::size_t i = 0; i < Designs.size(); ++i) {
        if (!Designs[i])
            continue;
        // A damaged file shows what was read of it; the page set-up is where it is mended.
        Designs[i]->LoadDesign(Sources.headerFooters && branchNo >= 0
                                   ? designOf(Sources.headerFooters->list(InvoiceKind, DesignSections[i]), branchNo)
                                   : QByteArray());
    }
    // Cleared first, so that the choices of the branch shown before do not remain when there is no
    // source or the branch number is negative.
    cbHeaderPrint->setCurrentIndex(-1);
    cbFooterPrint->setCurrentIndex(-1);
    if (Sources.headerFooters && branchNo >= 0) {
        int headerInd = 0;
        int footerInd = 0;
        double left = 0;
        double top = 0;
        double right = 0;
        double bottom = 0;
        Sources.headerFooters->GetMarginsHeaderFooterIndicator(int(branchNo), InvoiceKind, headerInd, footerInd, left,
                                                               top, right, bottom);
        // The indicators serve directly as positions in the list filled by DoPrepareFrame: 0 is
        // "On all pages", 1 "On first page only", 2 "Skip first page". Reordering those texts
        // would show the wrong choice.
        cbHeaderPrint->setCurrentIndex(headerInd);
        cbFooterPrint->setCurrentIndex(footerInd);
    }
}

void TfrResHeaderFooter::WriteFrameToData()
{
    FInvSettings.HeaderFooterBranch = cbBranch->CurrentBranchNo();
}
