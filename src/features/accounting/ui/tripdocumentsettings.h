#pragma once

#include "features/accounting/ui/tfmbaserescardsettings.h"

/**
 * The settings windows of the trip documents: each offers the remarks that print at the end of
 * its document, and the trip proposal also its invoice-style format. PrepareViewSettings builds
 * the tree and opens the remarks page.
 */
class TripDocumentSettings : public TfmBaseRescardSettings
{
    Q_OBJECT

public:
    void PrepareViewSettings();

protected:
    /// `title` names the window and the tree's root; `remarksCode` is the document's remarks page.
    TripDocumentSettings(const PrintSettingsSources &sources, const QString &objectName, const QString &title,
                         int remarksCode, QWidget *parent);
    /// Pages under the root after "Remarks"; none here.
    virtual void addMorePages(QTreeWidgetItem *root);

private:
    QString m_title;
    int m_remarksCode;
};

/// "Itinerary Settings".
class TfmItinerarySettings final : public TripDocumentSettings
{
    Q_OBJECT

public:
    explicit TfmItinerarySettings(const PrintSettingsSources &sources, QWidget *parent = nullptr);
};

/// "Trip Statement Settings".
class TfmTripStmtSettings final : public TripDocumentSettings
{
    Q_OBJECT

public:
    explicit TfmTripStmtSettings(const PrintSettingsSources &sources, QWidget *parent = nullptr);
};

/// "Trip Proposal Settings"; its "Format Settings" page is offered for the invoice-style proposal only.
class TfmTripProposalSettings final : public TripDocumentSettings
{
    Q_OBJECT

public:
    explicit TfmTripProposalSettings(const PrintSettingsSources &sources, QWidget *parent = nullptr);

    /// The format index chosen in the print dialog (1: "Client Quote Invoice Style").
    int TripProposalFormat = 0;

protected:
    void addMorePages(QTreeWidgetItem *root) override;
};
