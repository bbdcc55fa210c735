// The reservation's checks before a save: the fixed ones and the agency's res card rules, in their order.

#include "features/rescards/ui/reservationwindowmandatory.h"

#include "features/rescards/ui/tfmreservation.h"

#include "data/cardnumbers.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/rescards/model/rescardscolumns.h"
#include "ui/tvlprofileedit.h"
#include "features/reference/client/manditoryfields.h"
#include "features/reference/client/tdmhomehostclient.h"
#include "features/rescards/client/tdmrescardclient.h"
#include "features/rescards/ui/tfrreservationsp.h"
#include "features/rescards/ui/tfrresvtngeneral.h"
#include "features/rescards/ui/tfrresvtnpayduedate.h"
#include "ui/messagepresenter.h"
#include "ui/velorctl.h"
#include "ui/veloredits.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QPushButton>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStackedWidget>
#include <QTabWidget>

namespace {

// Page positions within m_pages, passed to setCurrentIndex by refuseAt. They have to follow the
// order of the tabs, or a refused check brings the wrong page forward.
constexpr int kChecksGeneralTab = 0;
constexpr int kChecksPayDueDateTab = 3;

QString checkMandatoryText(const QString &caption)
{
    return caption + QCoreApplication::translate("TfmReservation",
                                                 " field is mandatory and must be completed before saving this record.");
}

// The % stands for the record's name and is filled in after translation. For "Unique Service
// Provider" the result is "Unique Service Provider field is not completed. Save Res Card anyway?"
QString checkOptionalQuestion(const QString &caption)
{
    QString question = caption + QCoreApplication::translate("TfmReservation", " field is not completed. Save % anyway?");
    return question.replace(u'%', QCoreApplication::translate("TfmReservation", "Res Card"));
}

// Decides what counts as filled for each kind of control. Numbers go by value, so a shown 0 is
// empty; lists need at least one row with text; combo boxes and line edits need any text. A
// control of another kind counts as filled and is never reported as blank.
bool checkHoldsValue(QWidget *control)
{
    if (auto *decimal = qobject_cast<TDecimalEdit *>(control)) {
        try {
            return decimal->Value() != 0;
        } catch (const std::exception &) {
            // A number that cannot be read counts as filled: something was entered, so the field
            // is not blank.
            return true;
        }
    }
    if (auto *list = qobject_cast<QListWidget *>(control)) {
        for (int row = 0; row < list->count(); ++row)
            if (!list->item(row)->text().isEmpty())
                return true;
        return false;
    }
    if (auto *combo = qobject_cast<QComboBox *>(control))
        return !combo->currentText().isEmpty();
    if (auto *edit = qobject_cast<QLineEdit *>(control))
        return !edit->text().isEmpty();
    return true;
}

// Shown, as far as the control itself and the panels of its tab page decide: a control on a tab not in front counts
// as shown.
bool shownOnItsPage(const QWidget *control)
{
    // Walks up from the control through its panels and stops at the window. A panel hidden on
    // purpose hides its controls as well, even when the control itself is not marked hidden.
    for (const QWidget *widget = control; widget && !widget->isWindow(); widget = widget->parentWidget()) {
        // The parent being a stacked widget means this widget is a tab page. Its hidden state only
        // tells which tab is in front, so the walk ends before testing it.
        if (qobject_cast<const QStackedWidget *>(widget->parentWidget()))
            return true;
        if (widget->isHidden())
            return false;
    }
    return true;
}

// Accepts null, and passes over a control that is disabled or takes no focus, leaving the focus
// where it is.
void checkFocus(QWidget *control)
{
    if (control && control->isEnabled() && control->focusPolicy() != Qt::NoFocus)
        control->setFocus();
}

} // namespace

bool ReservationWindowMandatory::CheckMandatoryControl(const QString &caption, QWidget *control, const QString &rule)
{
    // A control the user cannot see, or a field without a rule, is never mandatory.
    if (!control || !shownOnItsPage(control) || rule.isEmpty())
        return true;
    if (checkHoldsValue(control))
        return true;
    // The focus moves before the rule letter is looked at, so the field is already marked when the
    // message or question appears. It stays there even if the user answers Yes.
    checkFocus(control);
    MessagePresenter &messages = MessagePresenter::instance();
    if (rule == QLatin1String("M")) {
        messages.showInformation(&m_w, checkMandatoryText(caption));
        return false;
    }
    // A Yes returns true and lets the remaining checks go on; a No returns false, and the caller
    // brings the field's tab forward.
    if (rule == QLatin1String("O"))
        return messages.askYesNo(&m_w, checkOptionalQuestion(caption));
    return true;
}

// The page comes forward before the focus is set, so the control is on screen when it receives it.
// The fixed false lets a check end with a single return statement.
bool ReservationWindowMandatory::refuseAt(int tab, QWidget *control)
{
    m_w.m_pages->setCurrentIndex(tab);
    checkFocus(control);
    return false;
}

// Runs the checks in order and stops at the first refusal, so the user sees one problem at a time.
// The vendor and travel category are required whatever the agency's rules say; the others mostly
// depend on a rule letter.
bool ReservationWindowMandatory::ProcessMandatoryFields()
{
    MessagePresenter &messages = MessagePresenter::instance();
    TfrResvtnGeneral *general = m_w.frResGeneral();
    const TResMandatoryField *rules = m_w.m_context.resMandatory;
    const TResMandatoryField none;
    // Without a rule set a default one stands in, so the fixed checks still run and no null test
    // is needed further down.
    const TResMandatoryField &rule = rules ? *rules : none;

    if (general->vlVendor->text().isEmpty()) {
        messages.showInformation(&m_w, m_w.tr("Vendor cannot be blank."));
        return refuseAt(kChecksGeneralTab, general->vlVendor);
    }
    // Text without a resolved profile is handled before the -1 test below. While the list of
    // matches is open the save is refused without a message or a focus change, so the choice is
    // not disturbed.
    if (general->vlVendor->Unresolved()) {
        if (general->vlVendor->Choosing())
            return false; // the matches are down for the choice
        messages.showError(&m_w, m_w.tr("No Matching Vendor Profiles Found."));
        return refuseAt(kChecksGeneralTab, general->vlVendor);
    }
    if (general->vlVendor->Value() == -1) {
        messages.showInformation(&m_w, m_w.tr("Vendor profile does not exist."));
        return refuseAt(kChecksGeneralTab, general->vlVendor);
    }
    if (general->cbTravelCat->currentText().isEmpty()) {
        messages.showInformation(&m_w, m_w.tr("Travel Category cannot be blank."));
        return refuseAt(kChecksGeneralTab, general->cbTravelCat);
    }
    // The host matters only to an agency with a choice of host codes (the list's first entry is the blank one).
    int hostCodes = 0;
    // Entries whose object is 0 are not counted. A list with the blank entry and one real code
    // gives 1, and the host check below is skipped; two real codes give 2, and it applies.
    if (m_w.m_context.homeHosts)
        for (const LookupList::Item &code : m_w.m_context.homeHosts->HostCodeList())
            hostCodes += code.object != 0 ? 1 : 0;
    if (hostCodes > 1 && !CheckMandatoryControl(general->lHost->text(), general->cbHost, rule.Flag(ResField::HostCode)))
        return refuseAt(kChecksGeneralTab, general->cbHost);
    if (!CheckMandatoryControl(general->Label4->text(), general->edConfirmationNo, rule.Flag(ResField::ResConfNo)))
        return refuseAt(kChecksGeneralTab, general->edConfirmationNo);
    if (!CheckMandatoryControl(general->hlSourceOfBook->text(), general->cbSourceOfBooking,
                               rule.Flag(ResField::ResBookingMethod)))
        return refuseAt(kChecksGeneralTab, general->cbSourceOfBooking);

    // The count the charge is multiplied by.
    const std::pair<QLabel *, TDecimalEdit *> counts[] = {
        {general->lDuration, general->edDuration}, {general->lNoUnit, general->eNoUnit}, {general->lNoPax, general->eNoPax}};
    // An entry without data reads as 0 and falls outside the range below, so no count is asked
    // for.
    const int chargedAs = general->cbChargedAs->currentData().toInt();
    if (chargedAs >= 1 && chargedAs <= 3) {
        // The values 1 to 3 map to positions 0 to 2 of the table: 2 picks the number of units.
        // Only an empty text is refused here, so a typed 0 passes this check.
        const auto &[label, edit] = counts[chargedAs - 1];
        if (edit->text().isEmpty()) {
            messages.showError(&m_w, m_w.tr("Enter ") + label->text() + u' ' + m_w.tr("or unselect") + u' '
                                         + general->cbChargedAs->currentText() + u' ' + m_w.tr("option"));
            return refuseAt(kChecksGeneralTab, edit);
        }
    }
    // Not tied to a rule letter: wherever the conversion rate is shown, a zero is refused. When
    // its panel is hidden the check is skipped.
    if (shownOnItsPage(general->eConvRate) && !checkHoldsValue(general->eConvRate)) {
        messages.showError(&m_w, m_w.tr("Conversion Rate cannot be zero."));
        return refuseAt(kChecksGeneralTab, general->eConvRate);
    }
    if (!CheckMandatoryControl(general->bPassenger->text(), general->gPassengers, rule.Flag(ResField::ResPassengers)))
        return refuseAt(kChecksGeneralTab, general->gPassengers);

    TfrResvtnPayDueDate *payment = m_w.frResPayDueDate();
    if (!CheckMandatoryControl(payment->Label50->text(), payment->vlDepositDueDate, rule.Flag(ResField::ResDepositDueDt)))
        return refuseAt(kChecksPayDueDateTab, payment->vlDepositDueDate);
    if (!CheckMandatoryControl(payment->Label51->text(), payment->vlFinalDueDate, rule.Flag(ResField::ResFinalDueDt)))
        return refuseAt(kChecksPayDueDateTab, payment->vlFinalDueDate);
    if (!CheckMandatoryControl(payment->Label1->text(), payment->edAmount, rule.Flag(ResField::ResDepositAmt)))
        return refuseAt(kChecksPayDueDateTab, payment->edAmount);
    // A card number typed here (not the masked stored one) is checked for typing errors.
    if (payment->IsCardForm() && !payment->cbCCNumber->text().isEmpty() && payment->CardNumChanged()) {
        const QString digits = ExtractCardDigits(payment->GetDepositCCNo());
        // A number that fails the test is not refused outright. The question is asked only then,
        // and a Yes continues with the next check.
        if (!IsValidCardNumber(digits, true)
            && !messages.askYesNo(&m_w, m_w.tr("The credit card number entered appears to have a typographical error or "
                                           "it is not a valid credit card.")
                                            + u'\n' + m_w.tr("Do you want to continue saving this record?")))
            return refuseAt(kChecksPayDueDateTab, payment->cbCCNumber);
    }

    // This check comes last because it saves pending provider edits, which should happen only
    // after the other checks have passed.
    const QString unique = rule.Flag(ResField::SPUniqueSP);
    if (!unique.isEmpty())
        return CheckUniqueServiceProvider(unique);
    return true;
}

bool ReservationWindowMandatory::CheckUniqueServiceProvider(const QString &rule)
{
    // The comparison below reads the dataset, so edits still pending in the provider area have to
    // be saved first. If that fails, the save is refused.
    if (!m_w.SaveProviderChanges(m_w.bProvAutoUpdate))
        return false;
    // Both names are compared in upper case, so a provider that differs from the vendor only in
    // letter case does not meet the rule.
    const QString vendor = m_w.frResGeneral()->vlVendor->text().toUpper();
    // Stays false when the provider dataset is closed or empty, so a reservation without providers
    // does not meet the rule.
    bool met = false;
    DataSet &providers = m_w.dmRes->cdsResvtnProv();
    if (providers.isActive()) {
        // The search moves the cursor, so the position is kept and put back, and the controls are
        // detached meanwhile to keep them from following. With no current record there is no
        // position to restore.
        const int recNo = providers.recNo();
        providers.disableControls();
        for (providers.first(); !providers.eof() && !met; providers.next())
            met = providers.fieldByName(RescardsTables::RescardProviderCols::SERVICEPROVIDERNAME).asString().toUpper() != vendor;
        if (recNo > 0)
            providers.setRecNo(recNo);
        providers.enableControls();
    }
    // A letter other than "M" or "O" passes, though the pending provider edits have been saved by
    // then.
    if (met || (rule != QLatin1String("M") && rule != QLatin1String("O")))
        return true;
    // Both levels of tabs are brought forward before the message, so the user sees the provider
    // list it refers to.
    m_w.m_pages->setCurrentIndex(kChecksGeneralTab);
    TfrReservationSP *area = m_w.frReservationSP();
    area->pcProvider->setCurrentWidget(area->TabPage(TfrReservationSP::tsMain));
    const QString caption = m_w.tr("Unique Service Provider");
    if (rule == QLatin1String("M")) {
        MessagePresenter::instance().showInformation(&m_w, checkMandatoryText(caption));
        return false;
    }
    return MessagePresenter::instance().askYesNo(&m_w, checkOptionalQuestion(caption));
}
