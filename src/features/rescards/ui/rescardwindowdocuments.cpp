/*
 * Checks a res card, prepares its print settings and starts one of four documents: invoice,
 * itinerary, trip statement or trip proposal. A command first runs checkBeforeDocument, then
 * resets the m_invSettings that it shares with the window, and all but the statement then apply
 * the insurance rule. Next GetReportDefaults fills those settings, and an opener, dialog or
 * document object found through its Instance() does the rest. The order matters, because the
 * insurance rule writes its decline message into the settings that Reset has just prepared. An
 * attached document comes back through documentAttached, which marks the res card as changed.
 */
#include "features/rescards/ui/rescardwindowdocuments.h"

#include "features/rescards/ui/tfmrescard.h"

#include "features/rescards/client/rescardtripdocuments.h"
#include "features/rescards/client/tripproposaldocument.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/rescards/model/rescardscolumns.h"
#include "ui/tvlprofileedit.h"
#include "ui/tibbranchcombobox.h"
#include "features/rescards/client/tdmrescardclient.h"
#include "features/rescards/client/tksdatasetlist.h"
#include "features/rescards/ui/rescardinfoforreservation.h"
#include "features/rescards/ui/tfrresvtngeneral.h"
#include "features/rescards/ui/tfrresreservations.h"
#include "features/rescards/ui/tinsurancepromptdialog.h"
#include "platform/exception.h"
#include "ui/messagepresenter.h"

#include <QListWidget>
#include <QMdiArea>
#include <QTabWidget>

// The document commands of the tool bar: each checks the res card, applies the agency's insurance rule,
// fills the print settings from the branch and profile defaults and hands over to the document.

namespace {

// Scans from the first row and stops at the first match, so the cursor of `rows` is moved: it ends
// on the matching row, or past the last one when there is none. A dataset that is not active
// counts as having no such row.
bool anyRowOfTravelCategory(DataSet &rows, int category)
{
    if (!rows.isActive())
        return false;
    for (rows.first(); !rows.eof(); rows.next())
        if (rows.fieldByName(RescardsTables::RescardReservationCols::TRAVELCATEGORY_LINKNO).asLargeInt() == category)
            return true;
    return false;
}

} // namespace

// The trip statement leaves right after the passenger check, so neither unsaved changes nor a
// blank branch stop it. The other three kinds need an applied res card and a branch.
bool RescardWindowDocuments::checkBeforeDocument(TfmRescard::DocumentKind kind)
{
    if (m_w.RescardPassengersOpenedAndEdited())
        return false;
    if (kind == TfmRescard::DocumentKind::TripStatement)
        return true;
    MessagePresenter &messages = MessagePresenter::instance();
    if (m_w.RecordChanged()) {
        // The switch only picks the wording. The statement has already returned, so the default
        // case here is the trip proposal.
        switch (kind) {
        case TfmRescard::DocumentKind::Invoice:
            messages.showInformation(&m_w, m_w.tr("Apply changes to Res Card before generating Invoice."));
            break;
        case TfmRescard::DocumentKind::Itinerary:
            messages.showInformation(&m_w, m_w.tr("Apply changes to Res Card before generating Itinerary."));
            break;
        default:
            messages.showInformation(&m_w, m_w.tr("Apply changes to Res Card before generating Trip Proposal."));
            break;
        }
        return false;
    }
    // Blank means a negative number: -1 is refused, while 0 passes as a branch.
    if (m_w.edBranchNo->CurrentBranchNo() < 0) {
        messages.showInformation(&m_w, m_w.tr("Branch No cannot be blank."));
        return false;
    }
    return true;
}

// True when a reservation, or a row of the cdsResvtnProv or cdsResvtnAmt datasets, has the
// insurance travel category. The two other datasets are scanned again on each reservation row, and
// without reservations they are not looked at. The loop moves the reservations cursor, which is
// why the lock is taken before first().
bool RescardWindowDocuments::hasInsurance()
{
    DataSet &reservations = m_w.m_module->cdsResvtn();
    if (!reservations.isActive() || reservations.isEmpty())
        return false;
    const DataSetControlLock lock(reservations, true);
    constexpr int Insurance = TfrResvtnGeneral::Insurance;
    for (reservations.first(); !reservations.eof(); reservations.next()) {
        if (reservations.fieldByName(RescardsTables::RescardReservationCols::TRAVELCATEGORY_LINKNO).asLargeInt() == Insurance
            || anyRowOfTravelCategory(m_w.m_module->cdsResvtnProv(), Insurance)
            || anyRowOfTravelCategory(m_w.m_module->cdsResvtnAmt(), Insurance))
            return true;
    }
    return false;
}

// The prompt flag decides. "N" passes at once and leaves InsDeclineMsg as it was; a flag that is
// neither "N" nor "Y" passes without asking and carries DeclineMessage along; "Y" looks for
// insurance and asks when there is none. The only false result comes from accepting the prompt.
bool RescardWindowDocuments::insuranceRule(bool invoiceMode)
{
    m_w.m_module->ResetResvnSavePointBeforeAddInsurance();
    const QString flag =
        invoiceMode ? m_w.m_context.insurance.promptOnInvoice : m_w.m_context.insurance.promptOnItinerary;
    if (flag == u"N")
        return true;
    if (flag != u"Y") {
        m_w.m_invSettings.InsDeclineMsg = m_w.DeclineMessage;
        return true;
    }
    if (hasInsurance()) {
        // With insurance on the res card, an earlier decline message no longer applies, so it is
        // cleared in the window as well as in the settings.
        m_w.DeclineMessage.clear();
        m_w.m_invSettings.InsDeclineMsg = m_w.DeclineMessage;
        return true;
    }
    TInsurancePromptDialog prompt(&m_w);
    // Accepting means insurance is added first: the save point is updated before the new
    // reservation is started, and false ends the document command. The user runs the command again
    // afterwards.
    if (prompt.exec() == QDialog::Accepted) {
        m_w.m_module->UpdateResvnSavePointBeforeAddInsurance();
        m_w.DeclineMessage.clear();
        m_w.m_invSettings.InsDeclineMsg = m_w.DeclineMessage;
        addInsuranceReservation(m_w.m_context.insurance.defaultVendor);
        return false;
    }
    // The user turned the prompt down, so the document goes ahead with the window's
    // DeclineMessage.
    m_w.m_invSettings.InsDeclineMsg = m_w.DeclineMessage;
    return true;
}

// Without a reservations tab this does nothing.
void RescardWindowDocuments::addInsuranceReservation(qint64 vendorNo)
{
    // The new insurance reservation opens in the reservation editor, which takes this window's place.
    if (TfrResReservations *tab = m_w.ReservationsTab())
        tab->AddInsuranceReservation(vendorNo);
}

// The agent comes from the main dataset's row, not from the agent field on screen, while branch
// and profile are taken from the window. The commands pass 0 for the invoice, 1 for the itinerary,
// 2 for the trip statement and 6 for the trip proposal.
void RescardWindowDocuments::GetReportDefaults(int setupInd, TResInvSettings &settings)
{
    const DataSet &row = m_w.m_module->GetMainQueryDataset();
    m_w.m_module->GetReportDefaults(setupInd, m_w.edBranchNo->CurrentBranchNo(),
                                row.fieldByName(RescardsTables::RescardCols::CREATEAGENT_LINKNO).asLargeInt(), m_w.GetProfileNo(),
                                settings);
}

// Collects the values as the window shows them at the time of the call; the passenger names are
// the texts of the list rows, in list order.
TripDocumentSource RescardWindowDocuments::documentSource()
{
    TripDocumentSource source;
    source.window = &m_w;
    source.module = m_w.m_module;
    source.rescardNo = m_w.GetRescardNo();
    source.profileNo = m_w.GetProfileNo();
    source.profileName = m_w.edProfile ? m_w.edProfile->text() : QString();
    source.branchNo = m_w.edBranchNo->CurrentBranchNo();
    source.agentName = m_w.cbAgent ? m_w.cbAgent->text() : QString();
    if (m_w.gPassengers)
        for (int row = 0; row < m_w.gPassengers->count(); ++row)
            source.passengers << m_w.gPassengers->item(row)->text();
    source.trackForeignCurr = m_w.GetResTrackForeignCurr();
    // The callback captures this object, so it may only be called while this object lives.
    source.attached = [this] { documentAttached(); };
    return source;
}

// The tab is shown first, and selected only if it is enabled. Marking the record changed means the
// changes have to be applied before the next invoice, itinerary or proposal.
void RescardWindowDocuments::documentAttached()
{
    m_w.setTabShown(TfmRescard::Tab::Attachments, true);
    if (m_w.pcRescard->isTabEnabled(int(TfmRescard::Tab::Attachments)))
        m_w.pcRescard->setCurrentIndex(int(TfmRescard::Tab::Attachments));
    m_w.SetRecordChanged(true);
}

void RescardWindowDocuments::btnNewInvoiceClick()
{
    RescardInvoiceOpener *opener = RescardInvoiceOpener::Instance();
    if (!opener || !m_w.m_module || !checkBeforeDocument(TfmRescard::DocumentKind::Invoice))
        return;
    MessagePresenter &messages = MessagePresenter::instance();
    try {
        // The result names the vendor of a reservation with bad ticket numbers; an empty string
        // lets the invoice go on. This runs before Reset, so a refusal leaves the settings
        // untouched.
        const QString vendor = m_w.m_module->ValidateResARCTickets();
        if (!vendor.isEmpty()) {
            messages.showInformation(&m_w, vendor + u' '
                                               + m_w.tr("reservation has blank or invalid Ticket #s. Please check Ticket "
                                                    "#s entered before invoicing."));
            return;
        }
        m_w.m_invSettings.Reset();
        if (!insuranceRule(true))
            return;
        GetReportDefaults(0, m_w.m_invSettings);
        m_w.m_invSettings.IsReprint = false;
        RescardInvoiceOpener::Request request;
        request.settings = m_w.m_invSettings;
        // The invoice window puts the invoice into the agency's invoice branch when one is set.
        request.branchNo = m_w.edBranchNo->CurrentBranchNo();
        request.resBranchNo = request.branchNo;
        request.profileNo = m_w.GetProfileNo();
        request.clientName = m_w.edProfile ? m_w.edProfile->text() : QString();
        request.trackForeignCurr = m_w.GetResTrackForeignCurr();
        const RescardInvoiceOpener::Outcome outcome = opener->ShowInvoiceForm(m_w.InvoiceSource(), request);
        if (outcome.savedInvoice) {
            m_w.RefreshResInvoices(m_w.GetRescardNo());
            DataSet &row = m_w.m_module->GetMainQueryDataset();
            // edit() is called only from the browse state, so a row that is already being edited
            // or inserted is left as it is.
            if (row.state() == DataSetState::Browse)
                row.edit();
        }
        if (outcome.attachedDocument)
            documentAttached();
    } catch (const std::exception &error) {
        messages.showError(&m_w, messageOf(error));
    }
}

void RescardWindowDocuments::bPrintItinClick()
{
    if (!m_w.m_module || !checkBeforeDocument(TfmRescard::DocumentKind::Itinerary))
        return;
    try {
        m_w.m_invSettings.Reset();
        if (!insuranceRule(false))
            return;
        GetReportDefaults(1, m_w.m_invSettings);
        TripDocumentDialogs *dialogs = TripDocumentDialogs::Instance();
        RescardTripDocuments *documents = RescardTripDocuments::Instance();
        if (!dialogs || !documents) {
            MessagePresenter::instance().showInformation(&m_w, m_w.tr("The itinerary is not available."));
            return;
        }
        const TripDocumentSource source = documentSource();
        const QString format = dialogs->ChooseItineraryFormat(source, m_w.m_invSettings);
        // An empty format means none was chosen, and the command ends without a message.
        if (format.isEmpty())
            return;
        documents->ShowItineraryDocument(source, format, m_w.m_invSettings);
    } catch (const std::exception &error) {
        MessagePresenter::instance().showError(&m_w, messageOf(error));
    }
}

// The one command that skips the insurance rule, so no decline message is set after Reset.
void RescardWindowDocuments::bTripStmntClick()
{
    if (!m_w.m_module || !checkBeforeDocument(TfmRescard::DocumentKind::TripStatement))
        return;
    try {
        m_w.m_invSettings.Reset();
        GetReportDefaults(2, m_w.m_invSettings);
        TripDocumentDialogs *dialogs = TripDocumentDialogs::Instance();
        RescardTripDocuments *documents = RescardTripDocuments::Instance();
        if (!dialogs || !documents) {
            MessagePresenter::instance().showInformation(&m_w, m_w.tr("The trip statement is not available."));
            return;
        }
        const TripDocumentSource source = documentSource();
        TripStatementOptions options;
        if (dialogs->ChooseStatementOptions(source, m_w.m_invSettings, options))
            documents->ShowTripStatement(source, m_w.m_invSettings, options);
    } catch (const std::exception &error) {
        MessagePresenter::instance().showError(&m_w, messageOf(error));
    }
}

// Uses the insurance rule in itinerary mode, so the itinerary prompt flag governs proposals too.
void RescardWindowDocuments::btnTripProposalClick()
{
    if (!m_w.m_module || !checkBeforeDocument(TfmRescard::DocumentKind::TripProposal))
        return;
    try {
        m_w.m_invSettings.Reset();
        if (!insuranceRule(false))
            return;
        GetReportDefaults(6, m_w.m_invSettings);
        TripDocumentDialogs *dialogs = TripDocumentDialogs::Instance();
        RescardTripDocuments *documents = RescardTripDocuments::Instance();
        // The format choice is optional here: when the dialogs or the trip documents are not
        // registered, the command goes straight to the proposal document. A chosen client quote is
        // printed through the itinerary document instead, and any other format falls through to
        // the proposal below.
        if (dialogs && documents) {
            const TripDocumentSource source = documentSource();
            const QString format = dialogs->ChooseProposalFormat(source, m_w.m_invSettings);
            if (format.isEmpty())
                return;
            if (format == TripDocumentFormats::ClientQuote) {
                documents->ShowItineraryDocument(source, format, m_w.m_invSettings);
                return;
            }
        }
        if (TripProposalDocument *proposal = TripProposalDocument::Instance())
            proposal->ShowTripProposal(&m_w, m_w.m_module->GetMainQueryDataset().fieldByName(RescardsTables::RescardCols::RESCARDNO).asLargeInt(),
                                       m_w.m_invSettings);
        else
            MessagePresenter::instance().showInformation(&m_w, m_w.tr("The trip proposal is not available."));
    } catch (const std::exception &error) {
        MessagePresenter::instance().showError(&m_w, messageOf(error));
    }
}
