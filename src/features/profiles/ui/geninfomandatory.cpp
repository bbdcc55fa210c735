// The mandatory fields of the profile's General tab.
#include "features/profiles/ui/tfrprofgeninfodsp.h"

#include "features/profiles/model/profilescolumns.h"
#include "features/profiles/ui/generaltabdialogs.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/profiles/client/mailinglabelfuncs.h"
#include "features/profiles/client/profileroutines.h"
#include "features/profiles/client/tdmprofileclient.h"
#include "features/profiles/client/tdmselectprofileclient.h"
#include "features/profiles/ui/partialdateedits.h"
#include "features/profiles/ui/tfmbaseprofile.h"
#include "features/profiles/ui/tfmprofiledsp.h"
#include "ui/tvlprofileedit.h"
#include "features/reference/client/manditoryfields.h"
#include "features/reference/client/tdmcitystatezipclient.h"
#include "features/settings/client/tdmksplookupitemsclient.h"
#include "features/reference/client/tdmprofilemandatoryclient.h"
#include "features/reference/client/tdmselectbranchclient.h"
#include "features/reference/client/occasiontypeclient.h"
#include "features/reference/client/tnewprofiledefaults.h"
#include "features/reference/client/tdmnewprofdefaultclient.h"
#include "ui/tibbranchcombobox.h"
#include "features/security/client/tdmselectuserprofileclient.h"
#include "features/security/client/tloginsecurity.h"
#include "features/settings/client/tautocaseconvert.h"
#include "features/settings/client/tdmvelorsettingsclient.h"
#include "client/tkscache.h"
#include "platform/exception.h"
#include "ui/formbuilder.h"
#include "ui/loginnamekeys.h"
#include "ui/messagepresenter.h"
#include "ui/smartcapedit.h"
#include "ui/editcontrols.h"
#include "ui/vlcombochecklist.h"
#include "ui/veloredits.h"
#include "util/lookuplist.h"
#include "util/lookupstring.h"
#include "util/phonenumberfuncs.h"
#include "util/stringfuncs.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHash>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPalette>
#include <QPushButton>
#include <QStringListModel>
#include <QToolTip>
#include <QVBoxLayout>

#include <map>
#include <optional>

namespace {

std::optional<TProfType> genProfType(const QString &letter)
{
    static const std::pair<char16_t, TProfType> types[] = {
        {u'I', TProfType::ptIndividual}, {u'C', TProfType::ptCommercial},      {u'V', TProfType::ptVendor},
        {u'S', TProfType::ptServiceProvider}, {u'A', TProfType::ptAgent},      {u'O', TProfType::ptOther}};
    for (const auto &[code, type] : types)
        if (letter.size() == 1 && letter.at(0) == QChar(code))
            return type;
    return std::nullopt;
}

} // namespace

void TfrProfGenInfoDSP::showTab()
{
    if (m_show)
        m_show();
}

bool TfrProfGenInfoDSP::fieldPasses(const QString &rule, QWidget *control, const QString &caption, bool empty)
{
    // The control's own flag: a control inside a hidden group still counts as shown.
    if (control->isHidden() || rule.isEmpty() || !empty)
        return true;
    showTab();
    if (control->isEnabled() && control->focusPolicy() != Qt::NoFocus)
        control->setFocus();
    MessagePresenter &messages = MessagePresenter::instance();
    if (rule == u"M") {
        messages.showInformation(
            this, caption
                      + LookupString(QStringLiteral("FIELDISMANDATORYMSG"),
                                     QStringLiteral(" field is mandatory and must be completed before saving this record.")));
        return false;
    }
    if (rule == u"O") {
        QString question =
            LookupString(QStringLiteral("FIELDNOTCOMPLETEDMSG"), QStringLiteral(" field is not completed. Save % anyway?"));
        question.replace(QLatin1Char('%'), LookupString(QStringLiteral("PROFILE"), QStringLiteral("Profile")),
                         Qt::CaseInsensitive);
        return messages.askYesNo(this, caption + question);
    }
    return true;
}

bool TfrProfGenInfoDSP::specialDateSlotPasses(const QString &rule, QComboBox *month, QLineEdit *day, QLineEdit *year,
                                              QComboBox *type)
{
    const bool dateEmpty = month->currentIndex() <= 0 && day->text().isEmpty() && year->text().isEmpty();
    const bool typeEmpty = type->currentIndex() <= 0;
    if (!month->isHidden() && dateEmpty && !typeEmpty) {
        showTab();
        month->setFocus();
        MessagePresenter::instance().showError(
            this, LookupString(QStringLiteral("SPECIALDATEBLANKMSG"), QStringLiteral("Special date cannot be blank.")));
        return false;
    }
    return fieldPasses(rule, month, gbSpecialDates->title(), dateEmpty && typeEmpty);
}

bool TfrProfGenInfoDSP::ProcessMandatoryFields()
{
    if (cbStatus->currentIndex() == 1)
        return true;
    const QString type = GetProfTypeChar();
    const std::optional<TProfType> profType = genProfType(type);
    static const QString noRule;
    TProfManditoryField *rules = m_sources.rules && profType ? &m_sources.rules->GetProfMandatory(*profType) : nullptr;
    const auto rule = [rules](ProfField field) -> const QString & { return rules ? rules->Flag(field) : noRule; };
    const auto captionOf = [this](const char *name) {
        const auto *title = findChild<QLabel *>(QLatin1String(name));
        return title ? title->text() : QString();
    };

    if (type != u"I") {
        if (!fieldPasses(rule(ProfField::ProfName), edProfileName, lbProfileNameLabel->text(), edProfileName->text().isEmpty()))
            return false;
    } else if (!rule(ProfField::ProfName).isEmpty() && rule(ProfField::LastName).isEmpty()
               && rule(ProfField::FirstName).isEmpty() && (edLastName->text() + edFirstName->text()).isEmpty()) {
        if (!fieldPasses(rule(ProfField::ProfName), edLastName, lbProfileNameLabel->text(), true))
            return false;
    }
    struct Row
    {
        ProfField field;
        QWidget *control;
        const char *caption;
        std::function<bool()> empty;
    };
    const auto noText = [](QLineEdit *line) { return [line] { return line->text().isEmpty(); }; };
    const auto noComboText = [](QComboBox *box) { return [box] { return box->currentText().isEmpty(); }; };
    // Emptiness is asked only under a rule: reading the primary agent resolves its typed name, which may raise.
    const auto rowPasses = [&](const Row &row) {
        const QString &flag = rule(row.field);
        return flag.isEmpty() || fieldPasses(flag, row.control, captionOf(row.caption), row.empty());
    };
    const Row names[] = {
        {ProfField::LastName, edLastName, "lbLastName", noText(edLastName)},
        {ProfField::FirstName, edFirstName, "lbFirstName", noText(edFirstName)},
        {ProfField::MiddleName, edMiddleName, "lbMiddleName", noText(edMiddleName)},
        {ProfField::CourtTitle, cbCourtesyTitle, "hlTitle", noComboText(cbCourtesyTitle)},
    };
    for (const Row &row : names)
        if (!rowPasses(row))
            return false;
    if (!ProfileData() || ProfileData()->AddressList().empty()) {
        showTab();
        MessagePresenter::instance().showInformation(
            this, LookupString(QStringLiteral("NOADDRESSFORPROFILEMSG"),
                               QStringLiteral("There is no address for this profile.  Please add at least one address "
                                              "record to this profile.")));
        return false;
    }
    const Row details[] = {
        {ProfField::Addr1, edAddress1, "lbAddrLine1", noText(edAddress1)},
        {ProfField::Addr2, edAddress2, "lbAddrLine2", noText(edAddress2)},
        {ProfField::AptSuite, edAptSuite, "lbAptSuite", noText(edAptSuite)},
        {ProfField::ZipCode, cbZip, "hlZipCode", noComboText(cbZip)},
        {ProfField::City, cbCity, "hlCity", noComboText(cbCity)},
        {ProfField::State, cbState, "hlState", noComboText(cbState)},
        {ProfField::Country, edCountry, "lbCountry", noText(edCountry)},
        {ProfField::InterfaceID, edInterfaceID, "lblInterfaceID", noText(edInterfaceID)},
        {ProfField::PrimAgent, cbPrimaryAgent, "lbPrimAgent", [this] { return cbPrimaryAgent->ProfileNo() <= 0; }},
        {ProfField::BranchNo, cbBranch, "lbBranchNo", [this] { return cbBranch->CurrentBranchNo() < 0; }},
        {ProfField::WebID, edWebID, "lbWebID", noText(edWebID)},
        // A stored password counts as filled although the edit starts empty.
        {ProfField::WebPass, edWebPassword, "lbWebPassword",
         [this] {
             const DataSet *main = ProfileData() ? &ProfileData()->GetMainQueryDataset() : nullptr;
             const Field *stored = main && main->isActive() ? main->findField(ProfilesTables::ProfileCols::WebPassword) : nullptr;
             return edWebPassword->text().isEmpty() && !(stored && !stored->asString().isEmpty());
         }},
        {ProfField::Salutation, edSalutation, "lblSalutation", noText(edSalutation)},
        {ProfField::ReferredBy, cbReferredBy, "hlReferredBy", noComboText(cbReferredBy)},
    };
    for (const Row &row : details)
        if (!rowPasses(row))
            return false;
    if (!edProfileID->isHidden() && !edProfileID->text().isEmpty()
        && !m_sources.membershipFormat.GetValidateStr(edProfileID->text()).isEmpty()) {
        MessagePresenter::instance().showError(
            this, (lbProfileID->text() + LookupString(QStringLiteral("FORMATTINGTEXT"), QStringLiteral(" Formatting")))
                          .trimmed()
                      + QStringLiteral("\r\n") + m_sources.membershipFormat.GetValidateStr(edProfileID->text()));
        return false;
    }
    const Row rest[] = {
        {ProfField::ProfileID, edProfileID, "lbProfileID", noText(edProfileID)},
        {ProfField::Misc1, edMisc1, "lbMisc1", noText(edMisc1)},
        {ProfField::Misc2, edMisc2, "lbMisc2", noText(edMisc2)},
        {ProfField::VendorID, edVendorID, "lbVendorID", noText(edVendorID)},
        {ProfField::TravCat, ccTravelCategory, "lbTravelCat", [this] { return !ccTravelCategory->SomethingChecked(); }},
    };
    for (const Row &row : rest)
        if (!rowPasses(row))
            return false;
    return specialDateSlotPasses(rule(ProfField::SpecialDate1), cbMonth1, edDay1, edYear1, cbDateType1)
           && specialDateSlotPasses(rule(ProfField::SpecialDate2), cbMonth2, edDay2, edYear2, cbDateType2);
}
