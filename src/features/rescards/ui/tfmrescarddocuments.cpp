#include "features/rescards/ui/tfmrescard.h"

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

#include <QMdiArea>
#include <QTabWidget>

// The document commands of the tool bar: each checks the res card, applies the agency's insurance rule,
// fills the print settings from the branch and profile defaults and hands over to the document.

namespace {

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

bool TfmRescard::checkBeforeDocument(DocumentKind kind)
{
    if (RescardPassengersOpenedAndEdited())
        return false;
    if (kind == DocumentKind::TripStatement)
        return true;
    MessagePresenter &messages = MessagePresenter::instance();
    if (RecordChanged()) {
        switch (kind) {
        case DocumentKind::Invoice:
            messages.showInformation(this, tr("Apply changes to Res Card before generating Invoice."));
            break;
        case DocumentKind::Itinerary:
            messages.showInformation(this, tr("Apply changes to Res Card before generating Itinerary."));
            break;
        default:
            messages.showInformation(this, tr("Apply changes to Res Card before generating Trip Proposal."));
            break;
        }
        return false;
    }
    if (edBranchNo->CurrentBranchNo() < 0) {
        messages.showInformation(this, tr("Branch No cannot be blank."));
        return false;
    }
    return true;
}

bool TfmRescard::hasInsurance()
{
    DataSet &reservations = m_module->cdsResvtn();
    if (!reservations.isActive() || reservations.isEmpty())
        return false;
    const DataSetControlLock lock(reservations, true);
    constexpr int Insurance = TfrResvtnGeneral::Insurance;
    for (reservations.first(); !reservations.eof(); reservations.next()) {
        if (reservations.fieldByName(RescardsTables::RescardReservationCols::TRAVELCATEGORY_LINKNO).asLargeInt() == Insurance
            || anyRowOfTravelCategory(m_module->cdsResvtnProv(), Insurance)
            || anyRowOfTravelCategory(m_module->cdsResvtnAmt(), Insurance))
            return true;
    }
    return false;
}

bool TfmRescard::insuranceRule(bool invoiceMode)
{
    m_module->ResetResvnSavePointBeforeAddInsurance();
    const QString flag =
        invoiceMode ? m_context.insurance.promptOnInvoice : m_context.insurance.promptOnItinerary;
    if (flag == u"N")
        return true;
    if (flag != u"Y") {
        m_invSettings.InsDeclineMsg = DeclineMessage;
        return true;
    }
    if (hasInsurance()) {
        DeclineMessage.clear();
        m_invSettings.InsDeclineMsg = DeclineMessage;
        return true;
    }
    TInsurancePromptDialog prompt(this);
    if (prompt.exec() == QDialog::Accepted) {
        m_module->UpdateResvnSavePointBeforeAddInsurance();
        DeclineMessage.clear();
        m_invSettings.InsDeclineMsg = DeclineMessage;
        addInsuranceReservation(m_context.insurance.defaultVendor);
        return false;
    }
    m_invSettings.InsDeclineMsg = DeclineMessage;
    return true;
}

void TfmRescard::addInsuranceReservation(qint64 vendorNo)
{
    // The new insurance reservation opens in the reservation editor, which takes this window's place.
    if (TfrResReservations *tab = ReservationsTab())
        tab->AddInsuranceReservation(vendorNo);
}

void TfmRescard::GetReportDefaults(int setupInd, TResInvSettings &settings)
{
    const DataSet &row = m_module->GetMainQueryDataset();
    m_module->GetReportDefaults(setupInd, edBranchNo->CurrentBranchNo(),
                                row.fieldByName(RescardsTables::RescardCols::CREATEAGENT_LINKNO).asLargeInt(), GetProfileNo(),
                                settings);
}

void TfmRescard::btnNewInvoiceClick()
{
    RescardInvoiceOpener *opener = RescardInvoiceOpener::Instance();
    if (!opener || !m_module || !checkBeforeDocument(DocumentKind::Invoice))
        return;
    MessagePresenter &messages = MessagePresenter::instance();
    try {
        const QString vendor = m_module->ValidateResARCTickets();
        if (!vendor.isEmpty()) {
            messages.showInformation(this, vendor + u' '
                                               + tr("reservation has blank or invalid Ticket #s. Please check Ticket "
                                                    "#s entered before invoicing."));
            return;
        }
        m_invSettings.Reset();
        if (!insuranceRule(true))
            return;
        GetReportDefaults(0, m_invSettings);
        m_invSettings.IsReprint = false;
        RescardInvoiceOpener::Request request;
        request.settings = m_invSettings;
        // The invoice window puts the invoice into the agency's invoice branch when one is set.
        request.branchNo = edBranchNo->CurrentBranchNo();
        request.resBranchNo = request.branchNo;
        request.profileNo = GetProfileNo();
        request.clientName = edProfile ? edProfile->text() : QString();
        request.trackForeignCurr = GetResTrackForeignCurr();
        const RescardInvoiceOpener::Outcome outcome = opener->ShowInvoiceForm(InvoiceSource(), request);
        if (outcome.savedInvoice) {
            RefreshResInvoices(GetRescardNo());
            DataSet &row = m_module->GetMainQueryDataset();
            if (row.state() == DataSetState::Browse)
                row.edit();
        }
        if (outcome.attachedDocument) {
            setTabShown(Tab::Attachments, true);
            if (pcRescard->isTabEnabled(int(Tab::Attachments)))
                pcRescard->setCurrentIndex(int(Tab::Attachments));
            SetRecordChanged(true);
        }
    } catch (const std::exception &error) {
        messages.showError(this, messageOf(error));
    }
}

void TfmRescard::bPrintItinClick()
{
    if (!m_module || !checkBeforeDocument(DocumentKind::Itinerary))
        return;
    try {
        m_invSettings.Reset();
        if (!insuranceRule(false))
            return;
        GetReportDefaults(1, m_invSettings);
        MessagePresenter::instance().showInformation(this, tr("The itinerary is not available."));
    } catch (const std::exception &error) {
        MessagePresenter::instance().showError(this, messageOf(error));
    }
}

void TfmRescard::bTripStmntClick()
{
    if (!m_module || !checkBeforeDocument(DocumentKind::TripStatement))
        return;
    try {
        m_invSettings.Reset();
        GetReportDefaults(2, m_invSettings);
        MessagePresenter::instance().showInformation(this, tr("The trip statement is not available."));
    } catch (const std::exception &error) {
        MessagePresenter::instance().showError(this, messageOf(error));
    }
}

void TfmRescard::btnTripProposalClick()
{
    if (!m_module || !checkBeforeDocument(DocumentKind::TripProposal))
        return;
    try {
        m_invSettings.Reset();
        if (!insuranceRule(false))
            return;
        GetReportDefaults(6, m_invSettings);
        if (TripProposalDocument *proposal = TripProposalDocument::Instance())
            proposal->ShowTripProposal(this, m_module->GetMainQueryDataset().fieldByName(RescardsTables::RescardCols::RESCARDNO).asLargeInt(),
                                       m_invSettings);
        else
            MessagePresenter::instance().showInformation(this, tr("The trip proposal is not available."));
    } catch (const std::exception &error) {
        MessagePresenter::instance().showError(this, messageOf(error));
    }
}
