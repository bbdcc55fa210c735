#pragma once

#include "features/accounting/client/reportcaptions.h"
#include "util/registeredservice.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <functional>

class DataSet;
class QWidget;
class TdmRescardClient;

/// An agent as the headers and footers of a trip document print it.
using AgentRec = ReportAgentRec;

/// What the document editor is opened on: the document file, its res card and client, its designs and page.
struct DocumentEditorRequest
{
    /// The window the editor belongs to (its parent); the res card window for a res card's document.
    QWidget *owner = nullptr;
    QString fileName;
    /// The file is plain text, not RTF.
    bool isTextFormat = false;
    /// The kind of document ("Itinerary No Pricing", "Client Quote", "Trip Statement", ...): the window's caption.
    QString caption;
    /// The res card number; negative for a document of no res card.
    qint64 recordNo = -1;
    qint64 profileNo = 0;
    QString profileName;
    /// The res card's passengers (the e-mail's recipients); may be null.
    DataSet *passengers = nullptr;
    qint64 branchNo = 0;
    /// The saved designs of the page header, page footer, report header and report footer, in that order.
    std::array<QByteArray, 4> designs;
    /// On which pages the page header and page footer print: 0 every page, 1 the first only, 2 all but the first.
    int headerPageInd = 0;
    int footerPageInd = 0;
    /// The designs are the agency's rather than the branch's.
    bool useGlobalHeaderFooter = false;
    /// The set-up's page margins in inches: left, top, right, bottom.
    std::array<double, 4> margins{0.5, 0.5, 0.5, 0.5};
    AgentRec loginAgent;
    AgentRec rescardAgent;
    /// The res card window's module, whose attachments Attach adds to; null for an editor of no res card window.
    TdmRescardClient *rescard = nullptr;
    /// The res card window shows its attachments and counts itself changed after Attach added one.
    std::function<void()> attached;
};

/**
 * Opens the document editor modally on a trip document. The documents feature registers it;
 * the res card's document commands open their documents through it.
 */
class DocumentEditorOpener : public RegisteredService<DocumentEditorOpener>
{
public:
    virtual ~DocumentEditorOpener() = default;
    virtual void ShowDocumentEditor(const DocumentEditorRequest &request) = 0;
};
