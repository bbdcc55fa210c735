/*
 * Turns the current state of the filter controls into readable text lines, one criterion after
 * another in a fixed order. The values come straight from the frame's controls and not from the
 * tab buffers, so the text follows what is on screen even before a save. Lines are appended to the
 * caller's list, and a heading is put in front of them at the end if there were any. The frame is
 * held as a const reference and has to outlive the summary object.
 */
#include "features/profiles/ui/geninfofiltersummary.h"

#include "features/profiles/ui/tfrproffiltergeninfo.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/profiles/model/communtabbuffer.h"
#include "features/query/model/managerquerybuffer.h"
#include "features/profiles/model/profgeninfotabbuffer.h"
#include "features/query/model/tabbufferfuncs.h"
#include "features/query/model/tabvalues.h"
#include "features/query/ui/saveviewdatasetfuncs.h"
#include "ui/tibbranchcombobox.h"
#include "ui/velorctl.h"
#include "ui/veloredits.h"
#include "ui/vlcombochecklist.h"
#include "util/countrycodetype.h"
#include "util/lookuplist.h"
#include "util/lookupstring.h"
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

namespace {

QString summaryText(const char *key, const char *english)
{
    return LookupString(QString::fromLatin1(key), QString::fromLatin1(english));
}


// The two leading blanks separate the rule from the heading text that FiltersToStrings puts before
// it.
const QString SummaryUnderline = QStringLiteral("  ______________________________________________");


// Joins the parts loosely and lets simplified() remove surplus blanks, so missing parts leave no
// gaps and three empty parts give an empty string. March, 5 and 2020 give "March 5, 2020"; without
// the day the result is "March 2020", as the comma needs both day and year.
QString trimmedDate(const QComboBox &month, const QLineEdit &day, const QLineEdit &year)
{
    // Index 0 is the entry for no month, and -1 means nothing is selected; both count as empty.
    QString result = month.currentIndex() > 0 ? month.currentText() : QString();
    result += u' ' + day.text();
    if (!day.text().isEmpty() && !year.text().isEmpty())
        result += QStringLiteral(", ");
    else
        result += u' ';
    result += year.text();
    return result.simplified();
}


// Lets a temporary date edit interpret the expression, so the summary has no date parsing of its
// own. FiltersToStrings hands this function to DateRangeSummary as its resolver.
QDate resolveDate(const QString &expression)
{
    TVlDateEdit edit;
    edit.setText(expression);
    return edit.Value();
}


} // namespace

// Appends to the list without clearing it, so one list can be passed on from summary to summary. A
// control without a criterion adds no line.
void GenInfoFilterSummary::FiltersToStrings(QStringList &lines) const
{
    using namespace TabBufferFuncs;
    // Remembers where this tab's lines begin, because the list may already hold others. The
    // heading is inserted here at the end, once it is known whether it is needed.
    const int start = lines.size();
    // Covers the plain prefix criteria: an empty value adds nothing, so the calls below need no
    // test of their own.
    const auto starts = [&](QWidget *control, const QString &value) {
        if (!value.isEmpty())
            lines << StartsWithSummary(m_frame.labelOf(control), value);
    };
    if (m_frame.ccProfileType->SomethingChecked())
        lines << EqualToSummaryNoQuotes(m_frame.labelOf(m_frame.ccProfileType), m_frame.ccProfileType->text());
    // The client is looked at only when one of the number boxes has text. A chosen client then
    // replaces the number range in the summary.
    if (!m_frame.neProfNoFrom->text().isEmpty() || !m_frame.neProfNoTo->text().isEmpty()) {
        if (m_frame.vlClient->Value() > 0)
            lines << EqualToSummaryNoQuotes(TfrProfFilterGenInfo::tr("Client"), m_frame.vlClient->text());
        else
            lines << RangeSummary(m_frame.labelOf(m_frame.neProfNoFrom), m_frame.neProfNoFrom->text(), m_frame.neProfNoTo->text());
    }
    starts(m_frame.edProfileName, m_frame.edProfileName->text());
    starts(m_frame.edLastName, m_frame.edLastName->text());
    starts(m_frame.edFirstName, m_frame.edFirstName->text());
    starts(m_frame.edMiddleInit, m_frame.edMiddleInit->text());
    starts(m_frame.cbCourtesyTitle, m_frame.cbCourtesyTitle->currentText());
    starts(m_frame.edAddlName, m_frame.edAddlName->text());
    starts(m_frame.edProfileID, m_frame.edProfileID->text());
    // The address caption is written only if at least one of the five boxes is checked, so it does
    // not stand alone without indented entries below it.
    if (m_frame.chPrimary->isChecked() || m_frame.chBillTo->isChecked() || m_frame.chShipTo->isChecked() || m_frame.chAlternateAddr->isChecked() ||
        m_frame.chSecondAddr->isChecked()) {
        lines << summaryText("TEXT_ADDRESS", "Address");
        for (QCheckBox *box : {m_frame.chPrimary, m_frame.chBillTo, m_frame.chShipTo, m_frame.chAlternateAddr})
            if (box->isChecked())
                lines << QStringLiteral("    ") + box->text();
        // The second address is kept out of the loop because it carries its months. With the
        // captions From and To and the months January and March, the line ends in "[From January
        // To March]".
        if (m_frame.chSecondAddr->isChecked())
            lines << QStringLiteral("    ") + m_frame.chSecondAddr->text() + QStringLiteral(" [") + m_frame.labelOf(m_frame.cbFromMonth) + u' ' +
                         m_frame.cbFromMonth->currentText() + u' ' + m_frame.labelOf(m_frame.cbToMonth) + u' ' + m_frame.cbToMonth->currentText() +
                         u']';
    }
    starts(m_frame.edAddress1, m_frame.edAddress1->text());
    starts(m_frame.edAddress2, m_frame.edAddress2->text());
    starts(m_frame.edAptSuite, m_frame.edAptSuite->text());
    starts(m_frame.edCity, m_frame.edCity->currentText());
    starts(m_frame.edState, m_frame.edState->currentText());
    starts(m_frame.edZip, m_frame.edZip->currentText());
    starts(m_frame.edCountry, m_frame.edCountry->text());
    if (m_frame.cbAddrMarkPermit->currentIndex() > 0)
        lines << m_frame.labelOf(m_frame.cbAddrMarkPermit) + QStringLiteral(" = ") + m_frame.cbAddrMarkPermit->currentText();
    if (m_frame.chAddrInvalid->isChecked())
        lines << QStringLiteral("    ") + m_frame.chAddrInvalid->text();
    // Shown in upper case because GenInfoFilterTabValues::SaveToBuffer stores it that way.
    starts(m_frame.edInterfaceID, m_frame.edInterfaceID->text().toUpper());
    if (m_frame.ccProfTravelCategory->SomethingChecked())
        lines << EqualToSummaryNoQuotes(m_frame.labelOf(m_frame.ccProfTravelCategory), m_frame.ccProfTravelCategory->text());
    if (m_frame.ccColor->SomethingChecked())
        lines << EqualToSummaryNoQuotes(m_frame.labelOf(m_frame.ccColor), m_frame.ccColor->text());
    // An agent counts only with a positive number and a valid entry. The number follows the name,
    // so agent 42 ends in " [42]" and agents of the same name can be told apart.
    if (m_frame.cbPrimaryAgent->Value() > 0 && !m_frame.cbPrimaryAgent->IsInvalid())
        lines << EqualToSummary(m_frame.labelOf(m_frame.cbPrimaryAgent), m_frame.cbPrimaryAgent->text()) + QStringLiteral(" [") +
                     QString::number(m_frame.cbPrimaryAgent->Value()) + u']';
    starts(m_frame.edGrouping, m_frame.edGrouping->currentText().toUpper());
    starts(m_frame.edWebID, m_frame.edWebID->text());
    // Index 1 asks for a password that is present, a higher index for a blank one; index 0 is no
    // criterion.
    if (m_frame.cbWebPassword->currentIndex() > 0)
        lines << TabValues::SummarizeOpLine(m_frame.cbWebPassword->currentIndex() == 1 ? foIsNotBlank : foIsBlank,
                                            m_frame.labelOf(m_frame.cbWebPassword), QString());
    starts(m_frame.cbReferredBy, m_frame.cbReferredBy->currentText());
    starts(m_frame.edVendorID, m_frame.edVendorID->text());
    if (m_frame.cbPreferredVendor->isChecked())
        lines << m_frame.cbPreferredVendor->text();
    if (m_frame.cbBranch->CurrentBranchNo() >= 0)
        lines << EqualToSummaryNoQuotes(m_frame.labelOf(m_frame.cbBranch), m_frame.cbBranch->currentText());
    else if (!m_frame.m_branchesAllowed.isEmpty() && m_frame.OwnerManagerType() == TManager::mProfile)
        lines << m_frame.labelOf(m_frame.cbBranch) + QStringLiteral(" Is Equal to <none,") + m_frame.m_branchesAllowed.join(u',') + u'>';
    if (!m_frame.neAirlineNoFrom->text().isEmpty() || !m_frame.neAirlineNoTo->text().isEmpty())
        lines << RangeSummary(m_frame.labelOf(m_frame.neAirlineNoFrom), m_frame.neAirlineNoFrom->text(), m_frame.neAirlineNoTo->text());
    starts(m_frame.edSalutation, m_frame.edSalutation->text());

    // Communications.
    const QString group = m_frame.gbCommunications->title() + u' ';
    if (m_frame.cbCommType->currentIndex() > 0)
        lines << EqualToSummaryNoQuotes(group + m_frame.labelOf(m_frame.cbCommType), m_frame.cbCommType->currentText());
    if (m_frame.chCommPrimary->isChecked())
        lines << group + m_frame.chCommPrimary->text();
    // Phone and fax numbers are entered in three boxes, other types in one, so the boxes that do
    // not belong to the chosen type are ignored.
    if (!m_frame.isPhoneOrFax()) {
        if (!m_frame.edComm1->text().isEmpty())
            lines << StartsWithSummary(group + m_frame.lbProfComEntry->text(), m_frame.edComm1->text());
    } else {
        const QString cc = m_frame.edCC->text(), ac = m_frame.edAC->text(), ps = m_frame.edPS->text();
        const QString entryCaption = TfrProfFilterGenInfo::tr("Communication Entry");
        // The parts are merged only when both edCC and edAC are filled: 1, 212 and 555 become "+1
        // (212) 555".
        if (!cc.isEmpty() && !ac.isEmpty() && !ps.isEmpty())
            lines << StartsWithSummary(entryCaption,
                                       (u'+' + cc + QStringLiteral(" (") + ac + QStringLiteral(") ") + ps).toUpper());
        else if (!cc.isEmpty() && !ac.isEmpty())
            lines << StartsWithSummary(entryCaption, u'+' + cc + QStringLiteral(" (") + ac + u')');
        else {
            // Any other mix gets one line per filled part. With edAC and edPS but no edCC, that is
            // two lines.
            if (!cc.isEmpty())
                lines << EqualToSummary(m_frame.labelOf(m_frame.edCC), cc);
            if (!ac.isEmpty())
                lines << EqualToSummary(m_frame.labelOf(m_frame.edAC), ac);
            if (!ps.isEmpty())
                lines << StartsWithSummary(m_frame.labelOf(m_frame.edPS), ps);
        }
    }
    if (!m_frame.edCommDesc1->currentText().isEmpty())
        lines << StartsWithSummary(group + m_frame.labelOf(m_frame.edCommDesc1), m_frame.edCommDesc1->currentText());
    // isVisibleTo() asks whether the control would show if the frame did, so the result holds
    // while the tab itself is hidden. An index left in a control hidden for the current type is
    // skipped.
    if (m_frame.cbMarkPermit->isVisibleTo(&m_frame) && m_frame.cbMarkPermit->currentIndex() > 0)
        lines << m_frame.labelOf(m_frame.cbMarkPermit) + QStringLiteral(" = ") + m_frame.cbMarkPermit->currentText();
    if (m_frame.chCommInvalid->isChecked())
        lines << QStringLiteral("    ") + m_frame.chCommInvalid->text();

    // Special dates.
    const QString date1 = trimmedDate(*m_frame.cbMonth1, *m_frame.edDay1, *m_frame.edYear1);
    const QString date2 = trimmedDate(*m_frame.cbMonth2, *m_frame.edDay2, *m_frame.edYear2);
    // One end is enough for a range; the other is passed on as an empty string.
    if (!date1.isEmpty() || !date2.isEmpty())
        lines << RangeSummary(TfrProfFilterGenInfo::tr("Special Dates"), date1, date2);
    if (m_frame.cbDateType1->ObjectNo() > 0)
        lines << TfrProfFilterGenInfo::tr("Special Date Type") + QStringLiteral(" = ") + m_frame.cbDateType1->currentText();

    // The texts are passed as typed, together with resolveDate to turn them into dates.
    if (!m_frame.deProfFromCreateDate->text().isEmpty() || !m_frame.deProfToCreateDate->text().isEmpty())
        lines << DateRangeSummary(m_frame.labelOf(m_frame.deProfFromCreateDate), m_frame.deProfFromCreateDate->text(),
                                  m_frame.deProfToCreateDate->text(), resolveDate);
    starts(m_frame.cbProfCreateUser, m_frame.cbProfCreateUser->currentText());
    if (!m_frame.deProfFromModDate->text().isEmpty() || !m_frame.deProfToModDate->text().isEmpty())
        lines << DateRangeSummary(m_frame.labelOf(m_frame.deProfFromModDate), m_frame.deProfFromModDate->text(), m_frame.deProfToModDate->text(),
                                  resolveDate);
    starts(m_frame.cbProfModifyUser, m_frame.cbProfModifyUser->currentText());
    if (m_frame.cbProfStatus->currentIndex() > 0)
        lines << EqualToSummaryNoQuotes(m_frame.labelOf(m_frame.cbProfStatus), m_frame.cbProfStatus->currentText());
    starts(m_frame.edMisc1, m_frame.edMisc1->text());
    starts(m_frame.edMisc2, m_frame.edMisc2->text());

    if (lines.size() > start) {
        lines << QString();
        lines.insert(start, QStringLiteral("***  ") + summaryText("GENERALTABTEXT", "General Info") + SummaryUnderline);
    }
}
