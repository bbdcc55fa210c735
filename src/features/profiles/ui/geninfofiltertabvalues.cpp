/*
 * Copies the filter criteria from the tab's controls into two tab buffers, one for the profile and
 * one for its communications, and back again. Saving also derives the operation codes from the
 * values, so that an empty control becomes foNoOp. Loading goes by the stored values, checks
 * indexes against their range and falls back to a default where one does not fit. The two
 * directions mirror each other, so a criterion added to one needs its counterpart in the other,
 * with the same index meanings.
 */
#include "features/profiles/ui/geninfofiltertabvalues.h"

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

// Ties the operation to the text: an empty value is no criterion rather than a prefix that would
// match everything.
TFieldOperation startsIf(const QString &value)
{
    return value.isEmpty() ? foNoOp : foStartsWith;
}


// Wraps the combo box's text as a list of at most one entry. The -1 stands in the record number's
// place, as only the text is known here. Text typed into an editable box counts as well as a
// selected item.
TabValues::OpComboList comboList(const QComboBox &combo)
{
    TabValues::OpComboList list;
    if (!combo.currentText().isEmpty())
        list.entries.append({combo.currentText(), -1});
    return list;
}


// Reverses comboList: the first entry's text, or an empty string for an empty list. Further
// entries are ignored, since the combo box shows one value.
QString firstText(const TabValues::OpComboList &list)
{
    return list.entries.isEmpty() ? QString() : list.entries.first().text;
}


// Editable boxes take any text, even one missing from their items. The others can only select an
// existing item.
void setComboText(QComboBox &combo, const QString &value)
{
    if (combo.isEditable()) {
        combo.setEditText(value);
        return;
    }
    // findText() gives -1 for an unknown text, which clears the selection. An empty value is sent
    // to -1 directly, so that it does not depend on whether the list has a blank item.
    combo.setCurrentIndex(value.isEmpty() ? -1 : combo.findText(value));
}


} // namespace

// The two buffers are handled independently: if one is absent or of another class, the cast gives
// null and its part is skipped.
void GenInfoFilterTabValues::SaveToBuffer(TManagerQueryBuffer &buffer)
{
    auto *gi = dynamic_cast<TProfGenInfoTabBuffer2 *>(buffer.GetTabBufferByClass(QStringLiteral("TProfGenInfoTabBuffer2")));
    auto *cm = dynamic_cast<TCommunTabBuffer2 *>(buffer.GetTabBufferByClass(QStringLiteral("TCommunTabBuffer2")));
    if (gi) {
        const QStringList types = m_frame.ProfileTypeCaptions();
        for (int i = 0; i < TProfGenInfoTabBuffer2::ProfileTypeCount; ++i) {
            // Types are matched by caption because the position in the box need not equal the
            // index in the buffer. A caption the box does not offer is saved as unchecked.
            // ProfileTypeCaptions() must supply at least ProfileTypeCount captions, in the order
            // of the buffer's array.
            const int at = m_frame.ccProfileType->Items().indexOf(types.at(i));
            gi->profileTypes[size_t(i)] = at >= 0 && m_frame.ccProfileType->GetChecked(at);
        }
        // Stores text and operation together, so the two cannot disagree after a save.
        const auto textCrit = [](TProfGenInfoTabBuffer2::TextCrit &c, const QLineEdit *e) {
            c.text = e->text();
            c.op = startsIf(c.text);
        };
        // Does the same for combo boxes, whose value is kept as a list.
        const auto listCrit = [](TProfGenInfoTabBuffer2::ListCrit &c, const QComboBox *e) {
            c.list = comboList(*e);
            c.op = startsIf(e->currentText());
        };
        textCrit(gi->profileName, m_frame.edProfileName);
        textCrit(gi->lastName, m_frame.edLastName);
        textCrit(gi->firstName, m_frame.edFirstName);
        textCrit(gi->middleInit, m_frame.edMiddleInit);
        listCrit(gi->courtesyTitle, m_frame.cbCourtesyTitle);
        gi->chPrimary = m_frame.chPrimary->isChecked();
        gi->chBillTo = m_frame.chBillTo->isChecked();
        gi->chShipTo = m_frame.chShipTo->isChecked();
        gi->chAlternateAddr = m_frame.chAlternateAddr->isChecked();
        gi->chSecondAddr = m_frame.chSecondAddr->isChecked();
        // Asked after the five address flags are stored, since the question goes to the buffer and
        // not to the controls. With no type checked, addrOp keeps its earlier value.
        if (gi->ProfileAddressTypeChecked())
            gi->addrOp = 0;
        // The months are stored even without the second address; LoadFromBuffer ignores them in
        // that case.
        gi->fromMonth = m_frame.cbFromMonth->currentIndex();
        gi->toMonth = m_frame.cbToMonth->currentIndex();
        textCrit(gi->address1, m_frame.edAddress1);
        textCrit(gi->address2, m_frame.edAddress2);
        textCrit(gi->aptSuite, m_frame.edAptSuite);
        listCrit(gi->city, m_frame.edCity);
        listCrit(gi->state, m_frame.edState);
        listCrit(gi->zip, m_frame.edZip);
        textCrit(gi->country, m_frame.edCountry);
        textCrit(gi->interfaceID, m_frame.edInterfaceID);
        // Changing the case afterwards leaves the operation correct, as it depends only on whether
        // the text is empty.
        gi->interfaceID.text = gi->interfaceID.text.toUpper();
        listCrit(gi->grouping, m_frame.edGrouping);
        // An invalid entry is treated as agent 0, so that number, text and operation all say that
        // there is no criterion.
        const qint64 agent = m_frame.cbPrimaryAgent->IsInvalid() ? 0 : m_frame.cbPrimaryAgent->Value();
        gi->primaryAgentNo = agent;
        gi->primaryAgentText = agent > 0 ? m_frame.cbPrimaryAgent->text() : QString();
        gi->primaryAgentOp = agent > 0 ? foEqual : foNoOp;
        textCrit(gi->salutation, m_frame.edSalutation);
        textCrit(gi->webID, m_frame.edWebID);
        // LoadFromBuffer maps the operations back to the same indexes, so the order of the items
        // in the box matters in both places.
        gi->webPasswordOp = m_frame.cbWebPassword->currentIndex() == 1   ? foIsNotBlank
                            : m_frame.cbWebPassword->currentIndex() == 2 ? foIsBlank
                                                                 : foNoOp;
        listCrit(gi->referredBy, m_frame.cbReferredBy);
        textCrit(gi->vendorID, m_frame.edVendorID);
        gi->preferredVendor = m_frame.cbPreferredVendor->isChecked() ? 1 : 0;
        // A box without a selection reports -1, which is stored as 0, the entry for no month.
        gi->month1 = std::max(0, m_frame.cbMonth1->currentIndex());
        gi->day1 = m_frame.edDay1->text();
        gi->year1 = m_frame.edYear1->text();
        gi->dateType1 = m_frame.cbDateType1->ObjectNo();
        // Text and operation follow the number, so the caption of the empty choice is not stored
        // as if it were a type.
        gi->dateType1Text = gi->dateType1 > 0 ? m_frame.cbDateType1->currentText() : QString();
        gi->dateType1Op = gi->dateType1 > 0 ? foEqual : foNoOp;
        gi->month2 = std::max(0, m_frame.cbMonth2->currentIndex());
        gi->day2 = m_frame.edDay2->text();
        gi->year2 = m_frame.edYear2->text();
        // The date expressions are kept as typed and not resolved to a date, so loading puts back
        // exactly the same text.
        gi->profFromCreateDate = m_frame.deProfFromCreateDate->text();
        gi->profToCreateDate = m_frame.deProfToCreateDate->text();
        // One filled end is enough to make the range a criterion.
        gi->profCreateDateOp =
            gi->profFromCreateDate.isEmpty() && gi->profToCreateDate.isEmpty() ? foNoOp : foEqual;
        listCrit(gi->profCreateUser, m_frame.cbProfCreateUser);
        gi->profFromModDate = m_frame.deProfFromModDate->text();
        gi->profToModDate = m_frame.deProfToModDate->text();
        gi->profModDateOp = gi->profFromModDate.isEmpty() && gi->profToModDate.isEmpty() ? foNoOp : foEqual;
        listCrit(gi->profModifyUser, m_frame.cbProfModifyUser);
        bool anyCategory = false;
        // Categories are matched by position. The index is compared with the box's size before
        // GetChecked is called, so with five entries in the buffer and three in the box, the last
        // two are saved as unchecked.
        for (int i = 0; i < gi->travelCategories.size(); ++i) {
            gi->travelCategories[i].checked = i < m_frame.ccProfTravelCategory->Items().size() && m_frame.ccProfTravelCategory->GetChecked(i);
            anyCategory = anyCategory || gi->travelCategories[i].checked;
        }
        gi->travelCategoryOp = anyCategory ? foInAny : foNoOp;
        gi->profStatus = std::max(0, m_frame.cbProfStatus->currentIndex());
        const qint64 branch = m_frame.cbBranch->CurrentBranchNo();
        // The old list is emptied before the append, so a repeated save leaves at most one entry.
        // LoadFromBuffer depends on that, as it accepts exactly one. Branch number 0 is a valid
        // choice, hence the test for >= 0.
        gi->branch.list = {};
        gi->branch.op = foNoOp;
        if (branch >= 0) {
            gi->branch.list.entries.append({m_frame.cbBranch->currentText(), branch});
            gi->branch.op = foEqual;
        }
        // An empty end is stored as 0, which LoadFromBuffer turns back into an empty box. The
        // operation therefore looks at the texts and not at the numbers.
        gi->airlineNoFrom = m_frame.neAirlineNoFrom->text().isEmpty() ? 0 : m_frame.neAirlineNoFrom->Value();
        gi->airlineNoTo = m_frame.neAirlineNoTo->text().isEmpty() ? 0 : m_frame.neAirlineNoTo->Value();
        gi->airlineNoOp = m_frame.neAirlineNoFrom->text().isEmpty() && m_frame.neAirlineNoTo->text().isEmpty() ? foNoOp : foEqual;
        bool anyColor = false;
        // Lookup() gives the code of each item at the same position, and colours are found by
        // their number: id 7 looks for the code "7". A colour the box does not list is saved as
        // unchecked.
        const QStringList codes = m_frame.ccColor->Lookup();
        for (auto &color : gi->colors) {
            const int at = codes.indexOf(QString::number(color.id));
            color.checked = at >= 0 && m_frame.ccColor->GetChecked(at);
            anyColor = anyColor || color.checked;
        }
        gi->colorOp = anyColor ? foInAny : foNoOp;
        textCrit(gi->misc1, m_frame.edMisc1);
        textCrit(gi->misc2, m_frame.edMisc2);
        textCrit(gi->addlName, m_frame.edAddlName);
        textCrit(gi->profileID, m_frame.edProfileID);
        gi->profNoFrom = m_frame.neProfNoFrom->text();
        gi->profNoTo = m_frame.neProfNoTo->text();
        gi->addrMarkPermit = std::max(0, m_frame.cbAddrMarkPermit->currentIndex());
        gi->addrInvalid = m_frame.chAddrInvalid->isChecked();
    }
    if (cm) {
        const int t = std::max(0, m_frame.cbCommType->currentIndex());
        // Starts as switched off; the final value is set at the end, when all the other criteria
        // are known.
        cm->mainFilterType = 0;
        cm->commType = t;
        cm->commPrimary = m_frame.chCommPrimary->isChecked();
        cm->comm1 = m_frame.edComm1->text();
        cm->cc = m_frame.edCC->text();
        cm->ac = m_frame.edAC->text();
        cm->ps = m_frame.edPS->text();
        cm->commDesc1 = m_frame.edCommDesc1->currentText();
        cm->commDescOp = startsIf(cm->commDesc1);
        // Types 1 and 2 use the three number boxes, the others the single entry. All four texts
        // are stored, but only those of the chosen type decide whether there is an entry: with
        // type 1 and text in edComm1 alone, entry is false.
        const bool phone = t == 1 || t == 2;
        const bool entry = phone ? !(cm->cc.isEmpty() && cm->ac.isEmpty() && cm->ps.isEmpty()) : !cm->comm1.isEmpty();
        cm->commEntryOp = entry ? foStartsWith : foNoOp;
        // Permissions are criteria only for e-mail and social media.
        cm->markPermit = (t == 3 || t >= 5) ? std::max(0, m_frame.cbMarkPermit->currentIndex()) : 0;
        // A check mark left over from type 3 is dropped when another type is chosen.
        cm->commInvalid = t == 3 && m_frame.chCommInvalid->isChecked();
        // markPermit needs no test here: it can be non-zero only for type 3 or from 5 upwards, and
        // then t > 0 already holds.
        const bool any = t > 0 || cm->commPrimary || entry || cm->commInvalid || !cm->commDesc1.isEmpty();
        cm->mainFilterType = any ? 1 : 0;
    }
}

// Shows the buffers' criteria in the controls. A buffer that is absent leaves its controls as they
// are.
void GenInfoFilterTabValues::LoadFromBuffer(TManagerQueryBuffer &buffer)
{
    // Declared first so that it lives until the method returns and spans every control change
    // below.
    TfrProfFilterGenInfo::LoadingScope loading(m_frame);
    auto *gi = dynamic_cast<TProfGenInfoTabBuffer2 *>(buffer.GetTabBufferByClass(QStringLiteral("TProfGenInfoTabBuffer2")));
    auto *cm = dynamic_cast<TCommunTabBuffer2 *>(buffer.GetTabBufferByClass(QStringLiteral("TCommunTabBuffer2")));
    if (gi) {
        const QStringList types = m_frame.ProfileTypeCaptions();
        for (int i = 0; i < TProfGenInfoTabBuffer2::ProfileTypeCount; ++i) {
            const int at = m_frame.ccProfileType->Items().indexOf(types.at(i));
            if (at >= 0)
                m_frame.ccProfileType->SetChecked(at, gi->profileTypes[size_t(i)]);
        }
        m_frame.edProfileName->setText(gi->profileName.text);
        m_frame.edLastName->setText(gi->lastName.text);
        m_frame.edFirstName->setText(gi->firstName.text);
        m_frame.edMiddleInit->setText(gi->middleInit.text);
        setComboText(*m_frame.cbCourtesyTitle, firstText(gi->courtesyTitle.list));
        m_frame.chPrimary->setChecked(gi->chPrimary);
        m_frame.chBillTo->setChecked(gi->chBillTo);
        m_frame.chShipTo->setChecked(gi->chShipTo);
        m_frame.chAlternateAddr->setChecked(gi->chAlternateAddr);
        m_frame.chSecondAddr->setChecked(gi->chSecondAddr);
        // The months mean something only with the second address. Without it, or with an index
        // outside 0 to 11, the full year is shown: stored months 4 and 6 with the flag off become
        // 0 and 11.
        const bool months = gi->chSecondAddr;
        m_frame.cbFromMonth->setCurrentIndex(months && gi->fromMonth >= 0 && gi->fromMonth < 12 ? gi->fromMonth : 0);
        m_frame.cbToMonth->setCurrentIndex(months && gi->toMonth >= 0 && gi->toMonth < 12 ? gi->toMonth : 11);
        // Called after the check box and both months are set, so that it works on the loaded
        // state.
        m_frame.UpdateSecondAddrMonths();
        m_frame.edAddress1->setText(gi->address1.text);
        m_frame.edAddress2->setText(gi->address2.text);
        m_frame.edAptSuite->setText(gi->aptSuite.text);
        setComboText(*m_frame.edCity, firstText(gi->city.list));
        setComboText(*m_frame.edState, firstText(gi->state.list));
        setComboText(*m_frame.edZip, firstText(gi->zip.list));
        m_frame.edCountry->setText(gi->country.text);
        m_frame.edInterfaceID->setText(gi->interfaceID.text);
        setComboText(*m_frame.edGrouping, firstText(gi->grouping.list));
        // A read-only agent box keeps the agent it already shows, whatever the buffer holds.
        if (!m_frame.cbPrimaryAgent->isReadOnly())
            m_frame.cbPrimaryAgent->SetProfileNameAndNo(gi->primaryAgentText, gi->primaryAgentNo);
        m_frame.edSalutation->setText(gi->salutation.text);
        m_frame.edWebID->setText(gi->webID.text);
        m_frame.cbWebPassword->setCurrentIndex(gi->webPasswordOp == foIsNotBlank ? 1 : gi->webPasswordOp == foIsBlank ? 2 : 0);
        setComboText(*m_frame.cbReferredBy, firstText(gi->referredBy.list));
        m_frame.edVendorID->setText(gi->vendorID.text);
        m_frame.cbPreferredVendor->setChecked(gi->preferredVendor == 1);
        // These boxes have an entry for no month before the twelve months, so 0 to 12 is valid
        // here, unlike the 0 to 11 of the second address.
        m_frame.cbMonth1->setCurrentIndex(gi->month1 >= 0 && gi->month1 <= 12 ? gi->month1 : 0);
        m_frame.edDay1->setText(gi->day1);
        m_frame.edYear1->setText(gi->year1);
        m_frame.cbDateType1->SetDesiredNo(gi->dateType1);
        m_frame.cbMonth2->setCurrentIndex(gi->month2 >= 0 && gi->month2 <= 12 ? gi->month2 : 0);
        m_frame.edDay2->setText(gi->day2);
        m_frame.edYear2->setText(gi->year2);
        m_frame.deProfFromCreateDate->setText(gi->profFromCreateDate);
        m_frame.deProfToCreateDate->setText(gi->profToCreateDate);
        setComboText(*m_frame.cbProfCreateUser, firstText(gi->profCreateUser.list));
        m_frame.deProfFromModDate->setText(gi->profFromModDate);
        m_frame.deProfToModDate->setText(gi->profToModDate);
        setComboText(*m_frame.cbProfModifyUser, firstText(gi->profModifyUser.list));
        // Bounded by both lists, since their lengths may differ; surplus items in the box keep
        // their state.
        for (int i = 0; i < gi->travelCategories.size() && i < m_frame.ccProfTravelCategory->Items().size(); ++i)
            m_frame.ccProfTravelCategory->SetChecked(i, gi->travelCategories.at(i).checked);
        m_frame.cbProfStatus->setCurrentIndex(gi->profStatus >= 0 && gi->profStatus <= 2 ? gi->profStatus : 0);
        // Only a single branch the list offers is shown.
        if (gi->branch.list.entries.size() == 1) {
            // Reached with exactly one stored entry; with none or several, the box is left as it
            // is.
            const qint64 no = gi->branch.list.entries.first().recNo;
            int at = -1;
            for (int i = 0; i < m_frame.cbBranch->count(); ++i)
                if (m_frame.cbBranch->BranchNos(i) == no)
                    at = i;
            // A branch the box does not offer falls back to the first item, and an empty box to no
            // selection.
            m_frame.cbBranch->setCurrentIndex(at >= 0 ? at : (m_frame.cbBranch->count() > 0 ? 0 : -1));
        }
        m_frame.neAirlineNoFrom->setText(gi->airlineNoFrom > 0 ? QString::number(gi->airlineNoFrom) : QString());
        m_frame.neAirlineNoTo->setText(gi->airlineNoTo > 0 ? QString::number(gi->airlineNoTo) : QString());
        const QStringList codes = m_frame.ccColor->Lookup();
        for (const auto &color : gi->colors) {
            const int at = codes.indexOf(QString::number(color.id));
            if (at >= 0)
                m_frame.ccColor->SetChecked(at, color.checked);
        }
        m_frame.edMisc1->setText(gi->misc1.text);
        m_frame.edMisc2->setText(gi->misc2.text);
        m_frame.edAddlName->setText(gi->addlName.text);
        m_frame.edProfileID->setText(gi->profileID.text);
        m_frame.neProfNoFrom->setText(gi->profNoFrom);
        m_frame.neProfNoTo->setText(gi->profNoTo);
        m_frame.cbAddrMarkPermit->setCurrentIndex(gi->addrMarkPermit >= 0 && gi->addrMarkPermit <= 2 ? gi->addrMarkPermit : 0);
        m_frame.chAddrInvalid->setChecked(gi->addrInvalid);
    }
    if (cm) {
        // A stored type beyond the items of the box becomes 0.
        m_frame.cbCommType->setCurrentIndex(cm->commType >= 0 && cm->commType < m_frame.cbCommType->count() ? cm->commType : 0);
        // Has to follow the type and precede the rest, because the visibility test on cbMarkPermit
        // below relies on the controls matching the new type.
        m_frame.UpdateCommControls();
        m_frame.chCommPrimary->setChecked(cm->commPrimary);
        m_frame.edComm1->setText(cm->comm1);
        m_frame.edCC->setText(cm->cc);
        m_frame.edAC->setText(cm->ac);
        m_frame.edPS->setText(cm->ps);
        setComboText(*m_frame.edCommDesc1, cm->commDesc1);
        if (m_frame.cbMarkPermit->isVisibleTo(&m_frame))
            m_frame.cbMarkPermit->setCurrentIndex(cm->markPermit >= 0 && cm->markPermit <= 2 ? cm->markPermit : 0);
        m_frame.chCommInvalid->setChecked(cm->commInvalid);
    }
}
