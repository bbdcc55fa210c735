/*
 * Builds the page tree of the trip document settings windows. The base class takes the document's
 * title and remarks page code, and PrepareViewSettings makes a root and a "Remarks" node from them
 * before asking addMorePages for further nodes. Callers set the window's data first, then call
 * PrepareViewSettings, then show it.
 */
#include "features/accounting/ui/tripdocumentsettings.h"

#include <QTreeWidget>

namespace {

// The page codes of the settings windows.
constexpr int ItineraryRemarksPage = 8;
constexpr int StatementRemarksPage = 12;
constexpr int ProposalRemarksPage = 19;
constexpr int ProposalFormatPage = 20;

} // namespace

TripDocumentSettings::TripDocumentSettings(const PrintSettingsSources &sources, const QString &objectName,
                                           const QString &title, int remarksCode, QWidget *parent)
    : TfmBaseRescardSettings(sources, parent)
    , m_title(title)
    , m_remarksCode(remarksCode)
{
    setObjectName(objectName);
    setWindowTitle(title);
}

void TripDocumentSettings::PrepareViewSettings()
{
    // Clearing first lets the tree be rebuilt by a second call without doubled nodes.
    tvSetting->clear();
    // The root carries the same page code as its "Remarks" child, so both stand for the same page.
    QTreeWidgetItem *root = AddSettingNode(nullptr, m_title, m_remarksCode);
    QTreeWidgetItem *remarks = AddSettingNode(root, tr("Remarks"), m_remarksCode);
    addMorePages(root);
    tvSetting->expandAll();
    SelectNode(remarks);
}

void TripDocumentSettings::addMorePages(QTreeWidgetItem *) {}

TfmItinerarySettings::TfmItinerarySettings(const PrintSettingsSources &sources, QWidget *parent)
    : TripDocumentSettings(sources, QStringLiteral("fmItinerarySettings"), tr("Itinerary Settings"), ItineraryRemarksPage,
                           parent)
{
}

TfmTripStmtSettings::TfmTripStmtSettings(const PrintSettingsSources &sources, QWidget *parent)
    : TripDocumentSettings(sources, QStringLiteral("fmTripStmtSettings"), tr("Trip Statement Settings"),
                           StatementRemarksPage, parent)
{
}

TfmTripProposalSettings::TfmTripProposalSettings(const PrintSettingsSources &sources, QWidget *parent)
    : TripDocumentSettings(sources, QStringLiteral("fmTripProposalSettings"), tr("Trip Proposal Settings"),
                           ProposalRemarksPage, parent)
{
}

void TfmTripProposalSettings::addMorePages(QTreeWidgetItem *root)
{
    // Read while PrepareViewSettings runs, so TripProposalFormat must be set before that call; a
    // later change does not add the page.
    if (TripProposalFormat == 1)
        AddSettingNode(root, tr("Format Settings"), ProposalFormatPage);
}
