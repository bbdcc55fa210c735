// The mandatory fields of the profile's General tab.
#include "features/profiles/ui/geninfomandatory.h"

#include "ui/mandatoryfieldchecks.h"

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

void GenInfoMandatory::showTab()
{
    if (m_w.m_show)
        m_w.m_show();
}

bool GenInfoMandatory::fieldPasses(const QString &rule, QWidget *control, const QString &caption, bool empty)
{
    // The control's own flag: a control inside a hidden group still counts as shown.
    if (control->isHidden() || rule.isEmpty() || !empty)
        return true;
    showTab();
    return ManditoryFieldGUIFuncs::CheckFieldRule(caption, LookupString(QStringLiteral("PROFILE"), QStringLiteral("Profile")),
                                                  control, rule, empty, ManditoryFieldGUIFuncs::FocusWhen::WhenFocusable,
                                                  &m_w);
}

bool GenInfoMandatory::specialDateSlotPasses(const QString &rule, QComboBox *month, QLineEdit *day, QLineEdit *year,
                                              QComboBox *type)
{
    const bool dateEmpty = month->currentIndex() <= 0 && day->text().isEmpty() && year->text().isEmpty();
    const bool typeEmpty = type->currentIndex() <= 0;
    if (!month->isHidden() && dateEmpty && !typeEmpty) {
        showTab();
        month->setFocus();
        MessagePresenter::instance().showError(
            &m_w, LookupString(QStringLiteral("SPECIALDATEBLANKMSG"), QStringLiteral("Special date cannot be blank.")));
        return false;
    }
    return fieldPasses(rule, month, m_w.gbSpecialDates->title(), dateEmpty && typeEmpty);
}

bool GenInfoMandatory::ProcessMandatoryFields()
{
    if (m_w.cbStatus->currentIndex() == 1)
        return true;
    const QString type = m_w.GetProfTypeChar();
    const std::optional<TProfType> profType = TdmProfileMandatoryClient::ProfTypeOfCode(type);
    static const QString noRule;
    TProfManditoryField *rules = m_w.m_sources.rules && profType ? &m_w.m_sources.rules->GetProfMandatory(*profType) : nullptr;
    const auto rule = [rules](ProfField field) -> const QString & { return rules ? rules->Flag(field) : noRule; };
    const auto captionOf = [this](const char *name) {
        const auto *title = m_w.findChild<QLabel *>(QLatin1String(name));
        return title ? title->text() : QString();
    };

    if (type != u"I") {
        if (!fieldPasses(rule(ProfField::ProfName), m_w.edProfileName, m_w.lbProfileNameLabel->text(), m_w.edProfileName->text().isEmpty()))
            return false;
    } else if (!rule(ProfField::ProfName).isEmpty() && rule(ProfField::LastName).isEmpty()
               && rule(ProfField::FirstName).isEmpty() && (m_w.edLastName->text() + m_w.edFirstName->text()).isEmpty()) {
        if (!fieldPasses(rule(ProfField::ProfName), m_w.edLastName, m_w.lbProfileNameLabel->text(), true))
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
        {ProfField::LastName, m_w.edLastName, "lbLastName", noText(m_w.edLastName)},
        {ProfField::FirstName, m_w.edFirstName, "lbFirstName", noText(m_w.edFirstName)},
        {ProfField::MiddleName, m_w.edMiddleName, "lbMiddleName", noText(m_w.edMiddleName)},
        {ProfField::CourtTitle, m_w.cbCourtesyTitle, "hlTitle", noComboText(m_w.cbCourtesyTitle)},
    };
    for (const Row &row : names)
        if (!rowPasses(row))
            return false;
    if (!m_w.ProfileData() || m_w.ProfileData()->AddressList().empty()) {
        showTab();
        MessagePresenter::instance().showInformation(
            &m_w, LookupString(QStringLiteral("NOADDRESSFORPROFILEMSG"),
                               QStringLiteral("There is no address for this profile.  Please add at least one address "
                                              "record to this profile.")));
        return false;
    }
    const Row details[] = {
        {ProfField::Addr1, m_w.edAddress1, "lbAddrLine1", noText(m_w.edAddress1)},
        {ProfField::Addr2, m_w.edAddress2, "lbAddrLine2", noText(m_w.edAddress2)},
        {ProfField::AptSuite, m_w.edAptSuite, "lbAptSuite", noText(m_w.edAptSuite)},
        {ProfField::ZipCode, m_w.cbZip, "hlZipCode", noComboText(m_w.cbZip)},
        {ProfField::City, m_w.cbCity, "hlCity", noComboText(m_w.cbCity)},
        {ProfField::State, m_w.cbState, "hlState", noComboText(m_w.cbState)},
        {ProfField::Country, m_w.edCountry, "lbCountry", noText(m_w.edCountry)},
        {ProfField::InterfaceID, m_w.edInterfaceID, "lblInterfaceID", noText(m_w.edInterfaceID)},
        {ProfField::PrimAgent, m_w.cbPrimaryAgent, "lbPrimAgent", [this] { return m_w.cbPrimaryAgent->ProfileNo() <= 0; }},
        {ProfField::BranchNo, m_w.cbBranch, "lbBranchNo", [this] { return m_w.cbBranch->CurrentBranchNo() < 0; }},
        {ProfField::WebID, m_w.edWebID, "lbWebID", noText(m_w.edWebID)},
        // A stored password counts as filled although the edit starts empty.
        {ProfField::WebPass, m_w.edWebPassword, "lbWebPassword",
         [this] {
             const DataSet *main = m_w.ProfileData() ? &m_w.ProfileData()->GetMainQueryDataset() : nullptr;
             const Field *stored = main && main->isActive() ? main->findField(ProfilesTables::ProfileCols::WebPassword) : nullptr;
             return m_w.edWebPassword->text().isEmpty() && !(stored && !stored->asString().isEmpty());
         }},
        {ProfField::Salutation, m_w.edSalutation, "lblSalutation", noText(m_w.edSalutation)},
        {ProfField::ReferredBy, m_w.cbReferredBy, "hlReferredBy", noComboText(m_w.cbReferredBy)},
    };
    for (const Row &row : details)
        if (!rowPasses(row))
            return false;
    if (!m_w.edProfileID->isHidden() && !m_w.edProfileID->text().isEmpty()
        && !m_w.m_sources.membershipFormat.GetValidateStr(m_w.edProfileID->text()).isEmpty()) {
        MessagePresenter::instance().showError(
            &m_w, (m_w.lbProfileID->text() + LookupString(QStringLiteral("FORMATTINGTEXT"), QStringLiteral(" Formatting")))
                          .trimmed()
                      + QStringLiteral("\r\n") + m_w.m_sources.membershipFormat.GetValidateStr(m_w.edProfileID->text()));
        return false;
    }
    const Row rest[] = {
        {ProfField::ProfileID, m_w.edProfileID, "lbProfileID", noText(m_w.edProfileID)},
        {ProfField::Misc1, m_w.edMisc1, "lbMisc1", noText(m_w.edMisc1)},
        {ProfField::Misc2, m_w.edMisc2, "lbMisc2", noText(m_w.edMisc2)},
        {ProfField::VendorID, m_w.edVendorID, "lbVendorID", noText(m_w.edVendorID)},
        {ProfField::TravCat, m_w.ccTravelCategory, "lbTravelCat", [this] { return !m_w.ccTravelCategory->SomethingChecked(); }},
    };
    for (const Row &row : rest)
        if (!rowPasses(row))
            return false;
    return specialDateSlotPasses(rule(ProfField::SpecialDate1), m_w.cbMonth1, m_w.edDay1, m_w.edYear1, m_w.cbDateType1)
           && specialDateSlotPasses(rule(ProfField::SpecialDate2), m_w.cbMonth2, m_w.edDay2, m_w.edYear2, m_w.cbDateType2);
}
