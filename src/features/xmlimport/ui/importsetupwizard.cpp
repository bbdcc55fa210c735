/*
 * Moves the import form from page to page and carries settings between its widgets, its parameters
 * and a settings file. Going forward, leavePage reads and checks the current page, ImportPageRules
 * picks the next one, and showPage displays it, runs its enter step, marks it shown and updates
 * the Next button. LoadSettings keeps the file's choices in m_loaded and clears the shown marks,
 * so that pages take those choices as they are entered. The class works directly on the form's own
 * widgets and parameters, which must outlive it.
 */
#include "features/xmlimport/ui/importsetupwizard.h"

#include "features/xmlimport/client/importassignments.h"
#include "features/xmlimport/client/importsettingsfile.h"
#include "features/xmlimport/ui/importassignmentgrid.h"
#include "features/xmlimport/ui/importrulegroup.h"
#include "features/xmlimport/ui/importsummarypage.h"
#include "features/xmlimport/ui/tdlgimportsetup.h"
#include "ui/messagepresenter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStackedWidget>

namespace {

const QString SettingsFilter = QStringLiteral("Ini file (*.ini *.INI);;All files (*)");

/// The codes (text before "=") of a profile-type filter's lines.
QStringList filterCodes(const QString &filterValue)
{
    // For example, "A=Agent|B=Bank" gives the codes A and B. Skipping empty parts keeps a "\r\n"
    // pair from adding an empty code, and a line without "=" is taken whole.
    QStringList codes;
    for (const QString &line : filterValue.split(QRegularExpression(QStringLiteral("[\r\n|]")), Qt::SkipEmptyParts))
        codes << line.section(u'=', 0, 0).trimmed();
    return codes;
}

} // namespace

// The form is both the parent and the object worked on, so the wizard is deleted with it. The
// widgets connected below must already exist when this runs.
ImportSetupWizard::ImportSetupWizard(TdlgImportSetup &form) : QObject(&form), m_form(form)
{
    connect(m_form.m_filterNumberBox, &QLineEdit::textChanged, this, &ImportSetupWizard::updateNext);
    connect(m_form.m_profileTypes, &QListWidget::itemChanged, this, &ImportSetupWizard::updateNext);
    for (QRadioButton *radio : {m_form.m_noFilter, m_form.m_filterNumber, m_form.m_filterType})
        connect(radio, &QRadioButton::toggled, this, &ImportSetupWizard::updateNext);
    for (QComboBox *box : {m_form.m_agent, m_form.m_arc, m_form.m_vendor, m_form.m_bank, m_form.m_branch,
                           m_form.m_moreField})
        connect(box, &QComboBox::currentIndexChanged, this, &ImportSetupWizard::updateNext);
    connect(m_form.m_saveProfileNo, &QCheckBox::toggled, this, &ImportSetupWizard::updateNext);
    connect(m_form.m_arcXml, &QRadioButton::toggled, this, &ImportSetupWizard::updateNext);
    connect(m_form.m_travelGrid, &ImportAssignmentGrid::assignmentsChanged, this, &ImportSetupWizard::updateNext);
}

ImportPage ImportSetupWizard::CurrentPage() const
{
    // The form adds its pages in the order of ImportPage.
    return ImportPage(m_form.m_pages->currentIndex());
}

void ImportSetupWizard::Next()
{
    const ImportPage current = CurrentPage();
    // On the last page the Next button is labelled Save and no further page follows.
    if (current == ImportPage::Summary) {
        ChooseAndSave();
        return;
    }
    if (!leavePage(current))
        return;
    // The page choices are taken from the check boxes at this moment, so ticking marketing or
    // travel history on an earlier page can change the route.
    const ImportPage next = ImportPageRules::Next(current, pageChoices());
    showPage(next);
    // The button states set here for the summary are undone in Back, so the two methods have to be
    // changed together.
    if (next == ImportPage::Summary) {
        m_form.m_next->setText(TdlgImportSetup::tr("Sa&ve"));
        m_form.m_run->setVisible(true);
        m_form.m_print->setVisible(true);
    } else if (!m_form.m_back->isEnabled()) {
        // Back disables this button when it returns to the main page, so finding it disabled here
        // marks a step away from that page.
        m_form.m_back->setEnabled(true);
        m_form.m_print->setVisible(false);
    }
}

void ImportSetupWizard::Back()
{
    const ImportPage current = CurrentPage();
    const ImportBackRule rule = m_form.m_impType == TImpType::itXmlMailer     ? ImportBackRule::SummaryStays
                                : m_form.m_impType == TImpType::itTravHistory ? ImportBackRule::ToMain
                                                                              : ImportBackRule::Previous;
    // Getting the current page back means that there is nowhere to go, and the buttons must then
    // stay as they are.
    const ImportPage previous = ImportPageRules::Back(current, pageChoices(), rule);
    if (previous == current)
        return;
    // Takes back what Next and enterSummary did to the buttons, before either way of going back is
    // taken.
    if (current == ImportPage::Summary) {
        m_form.m_next->setText(TdlgImportSetup::tr("&Next"));
        m_form.m_cancel->setText(TdlgImportSetup::tr("&Cancel"));
        m_form.m_print->setVisible(false);
        m_form.m_run->setVisible(false);
    }
    // Under this rule the form's own backClick does the move, and showPage is not called here.
    if (rule == ImportBackRule::ToMain) {
        m_form.backClick();
        return;
    }
    // This path does not go through leavePage, so the page being left is neither checked nor read
    // into the parameters by this step.
    showPage(previous);
    if (previous == ImportPage::Main)
        m_form.m_back->setEnabled(false);
}

bool ImportSetupWizard::leavePage(ImportPage page)
{
    switch (page) {
    case ImportPage::Main:
        // The page is read before it is checked, so the parameters have been read from it even
        // when the check keeps the form here.
        m_form.readMainPage();
        return m_form.CheckMainPage();
    case ImportPage::Rule:
    case ImportPage::Filter:
        // The rule's reading holds the filter's: a filter changed on its own page counts too.
        m_form.readRuleChoices();
        return true;
    case ImportPage::Info:
        m_form.readIncludeChoices();
        return true;
    case ImportPage::Map:
        m_form.readMappingChoices();
        return true;
    case ImportPage::Category:
        // The grid is copied only after the new categories were accepted. On a refusal the method
        // returns first and does not touch the map. The code page below works the same way.
        if (!m_form.AddNewCategories())
            return false;
        m_form.m_categoryGrid->SaveTo(m_form.m_params.MarkCatInXMLMap);
        return true;
    case ImportPage::Code:
        if (!m_form.AddNewCodes())
            return false;
        m_form.m_codeGrid->SaveTo(m_form.m_params.MarkCodeInXMLMap);
        return true;
    case ImportPage::Travel:
        // Next is also disabled while a row lacks a value, and this check holds whatever the state
        // of the button.
        if (!m_form.m_travelGrid->AllAssigned())
            return false;
        m_form.m_travelGrid->SaveTo(m_form.m_params.TravTypeInXMLMap);
        return true;
    case ImportPage::Summary:
        // Next handles the summary itself before calling this method, so this case just completes
        // the switch.
        break;
    }
    return true;
}

void ImportSetupWizard::showPage(ImportPage page)
{
    // The page has to be switched first, because updateNext asks CurrentPage which rule to use,
    // and changes made by the enter steps can trigger it as well.
    m_form.m_pages->setCurrentIndex(int(page));
    switch (page) {
    case ImportPage::Main:
        m_form.m_next->setEnabled(true);
        break;
    case ImportPage::Rule:
        enterRule();
        break;
    case ImportPage::Filter:
        enterFilter();
        break;
    case ImportPage::Info:
        enterInfo();
        break;
    case ImportPage::Map:
        enterMapping();
        break;
    case ImportPage::Category:
        if (applies(page))
            m_form.m_categoryGrid->ApplySaved(m_loaded.CategoryValues);
        break;
    case ImportPage::Code:
        enterCode();
        break;
    case ImportPage::Travel:
        enterTravel();
        break;
    case ImportPage::Summary:
        enterSummary();
        break;
    }
    // Marking comes after the enter step, because applies and enterCode read the mark to tell a
    // first visit from a later one. Marked earlier, a page would look visited before it had taken
    // its saved choices.
    markShown(page);
    updateNext();
}

bool ImportSetupWizard::applies(ImportPage page) const
{
    // Passes on whether settings are held, whether the page was already shown, and the database
    // and XML file now on the form next to those remembered from the last load or save. The
    // decision itself is made by LoadedSettingsApply.
    const TVelorXMLImpParams &params = m_form.m_params;
    return ImportPageRules::LoadedSettingsApply(params.FflgSettings, m_shown.at(int(page)),
                                                m_form.m_databasePath->text(), m_form.m_xmlFile->text(),
                                                params.FstrSavedDatabase, params.FstrSavedXmlFilename);
}

void ImportSetupWizard::markShown(ImportPage page)
{
    m_shown.at(int(page)) = true;
}

void ImportSetupWizard::enterRule()
{
    if (applies(ImportPage::Rule))
        m_form.m_rules->Apply(m_loaded);
}

void ImportSetupWizard::enterFilter()
{
    if (!applies(ImportPage::Filter))
        return;
    // Every filter type other than none and profile number is handled as a profile-type filter
    // after the switch.
    switch (m_loaded.FilterType) {
    case TFilterOption::foNone:
        m_form.m_noFilter->setChecked(true);
        return;
    case TFilterOption::foProfileNo:
        m_form.m_filterNumber->setChecked(true);
        m_form.m_filterNumberBox->setText(m_loaded.FilterValue);
        return;
    default:
        break;
    }
    m_form.m_filterType->setChecked(true);
    // An empty value leaves the ticks in the list as they are instead of clearing them.
    if (m_loaded.FilterValue.isEmpty())
        return;
    const QStringList codes = filterCodes(m_loaded.FilterValue);
    // Each row is ticked or unticked by the code before its "=", so earlier ticks do not survive.
    // With the codes A and B, the row "A=Agent" is ticked and "C=Club" is unticked. The comparison
    // is case sensitive.
    for (int row = 0; row < m_form.m_profileTypes->count(); ++row) {
        QListWidgetItem *type = m_form.m_profileTypes->item(row);
        type->setCheckState(codes.contains(type->text().section(u'=', 0, 0).trimmed()) ? Qt::Checked : Qt::Unchecked);
    }
}

void ImportSetupWizard::enterInfo()
{
    TdlgImportSetup &f = m_form;
    if (applies(ImportPage::Info)) {
        const TIncludeValues &included = m_loaded.IncludeValues;
        const std::pair<QCheckBox *, TIncludeValue> boxes[] = {
            {f.m_addresses, TIncludeValue::ivAddress},     {f.m_communications, TIncludeValue::ivCommunication},
            {f.m_specialDates, TIncludeValue::ivSpecialDate}, {f.m_passengers, TIncludeValue::ivPassenger},
            {f.m_marketing, TIncludeValue::ivMarketing},   {f.m_activities, TIncludeValue::ivActivities},
            {f.m_resCards, TIncludeValue::ivResCards},     {f.m_moreFields, TIncludeValue::ivMoreFields},
            {f.m_cards, TIncludeValue::ivCards},           {f.m_groups, TIncludeValue::ivGroups},
        };
        for (const auto &[box, value] : boxes)
            box->setChecked(included.contains(value));
        // Travel history is kept out of the table because it also needs FflgTravelOption: without
        // that option the box is unchecked even if the file includes travel.
        f.m_travelHistory->setChecked(f.m_params.FflgTravelOption && included.contains(TIncludeValue::ivTravel));
    }
    // These boxes are enabled on every arrival, whether or not saved settings were applied.
    for (QCheckBox *box : {f.m_specialDates, f.m_marketing, f.m_activities, f.m_resCards, f.m_moreFields})
        box->setEnabled(true);
}

void ImportSetupWizard::enterMapping()
{
    TdlgImportSetup &f = m_form;
    if (applies(ImportPage::Map)) {
        f.m_saveProfileNo->setChecked(m_loaded.MapProfileNoToMoreField);
        // Without the profile number option an empty number is passed, which clears the selection.
        selectLineNumbered(f.m_moreField, m_loaded.MapProfileNoToMoreField ? m_loaded.MoreFieldCatNo : QString());
        // When the ARC value comes from the XML, the stored ArcNo is ignored and the box is left
        // without a selection.
        const std::tuple<QGroupBox *, TMapOption, QComboBox *, QString> maps[] = {
            {f.m_agentGroup, m_loaded.MapAgent, f.m_agent, m_loaded.AgentNo},
            {f.m_arcGroup, m_loaded.MapArc, f.m_arc, m_loaded.MapArc == TMapOption::moXml ? QString() : m_loaded.ArcNo},
            {f.m_branchGroup, m_loaded.MapBranch, f.m_branch, m_loaded.BranchNo},
            {f.m_vendorGroup, m_loaded.MapVendor, f.m_vendor, m_loaded.VendorNo},
            {f.m_bankGroup, m_loaded.MapBank, f.m_bank, m_loaded.BankNo},
        };
        for (const auto &[group, option, box, number] : maps) {
            applyMapOption(group, option);
            selectLineNumbered(box, number);
        }
    }
    f.m_profileNoGroup->setEnabled(true);
    // What can be mapped follows the boxes of the info page: travel history opens ARC, bank and
    // vendor, while reservation cards alone open only vendor.
    const bool travel = f.m_travelHistory->isChecked();
    f.m_arcGroup->setEnabled(travel);
    f.m_bankGroup->setEnabled(travel);
    f.m_vendorGroup->setEnabled(travel || f.m_resCards->isChecked());
    // Reads the choices straight away, so the parameters follow the widgets set above without
    // waiting for Next.
    f.readMappingChoices();
}

void ImportSetupWizard::enterCode()
{
    // The defaults go in first so that saved values can then replace them. Since LoadSettings
    // clears the marks, the first visit after a load runs the defaults again.
    if (!m_shown.at(int(ImportPage::Code)))
        m_form.applyCodeDefaults();
    if (applies(ImportPage::Code))
        m_form.m_codeGrid->ApplySaved(m_loaded.CodeValues);
}

void ImportSetupWizard::enterTravel()
{
    if (applies(ImportPage::Travel))
        m_form.m_travelGrid->ApplySaved(m_loaded.TravelValues);
}

void ImportSetupWizard::enterSummary()
{
    // leavePage copies a grid only when its own page is left with Next, so all three are copied
    // here to cover pages the route did not visit. This has to happen before showSummaryPage.
    m_form.m_categoryGrid->SaveTo(m_form.m_params.MarkCatInXMLMap);
    m_form.m_codeGrid->SaveTo(m_form.m_params.MarkCodeInXMLMap);
    m_form.m_travelGrid->SaveTo(m_form.m_params.TravTypeInXMLMap);
    m_form.showSummaryPage();
    m_form.m_cancel->setText(TdlgImportSetup::tr("E&xit"));
}

// Runs after each page change and on each connected widget signal. Only the filter, mapping and
// travel pages can disable Next here; on the others it stays enabled, and any check is made in
// leavePage.
void ImportSetupWizard::updateNext()
{
    switch (CurrentPage()) {
    case ImportPage::Filter:
        m_form.m_next->setEnabled(ImportPageRules::IsFilterComplete(filterChoice()));
        break;
    case ImportPage::Map:
        m_form.m_next->setEnabled(ImportPageRules::IsMappingComplete(mappingChoice()));
        break;
    case ImportPage::Travel:
        m_form.m_next->setEnabled(m_form.m_travelGrid->AllAssigned());
        break;
    default:
        m_form.m_next->setEnabled(true);
        break;
    }
}

ImportPageChoices ImportSetupWizard::pageChoices() const
{
    return {m_form.m_marketing->isChecked(), m_form.m_travelHistory->isChecked()};
}

ImportFilterChoice ImportSetupWizard::filterChoice() const
{
    // The number and the count of ticked types are filled in whatever the kind, so the kind tells
    // which of them counts.
    ImportFilterChoice filter;
    filter.kind = m_form.m_filterNumber->isChecked() ? ImportFilterChoice::Kind::ProfileNo
                  : m_form.m_filterType->isChecked() ? ImportFilterChoice::Kind::ProfileType
                                                     : ImportFilterChoice::Kind::None;
    filter.profileNo = m_form.m_filterNumberBox->text();
    for (int row = 0; row < m_form.m_profileTypes->count(); ++row)
        filter.checkedProfileTypes += m_form.m_profileTypes->item(row)->checkState() == Qt::Checked ? 1 : 0;
    return filter;
}

ImportMappingChoice ImportSetupWizard::mappingChoice() const
{
    const TdlgImportSetup &f = m_form;
    // A box that cannot be edited gives an empty text when nothing is selected, which is how a
    // cleared selection from selectLineNumbered reaches the completeness check.
    ImportMappingChoice mapping;
    mapping.saveProfileNo = f.m_saveProfileNo->isChecked();
    mapping.moreField = f.m_moreField->currentText();
    mapping.agent = f.m_agent->currentText();
    mapping.arcFromXml = f.m_arcXml->isChecked();
    mapping.arc = f.m_arc->currentText();
    mapping.branch = f.m_branch->currentText();
    mapping.vendor = f.m_vendor->currentText();
    mapping.bank = f.m_bank->currentText();
    mapping.resCards = f.m_resCards->isChecked();
    mapping.travelHistory = f.m_travelHistory->isChecked();
    return mapping;
}

void ImportSetupWizard::applyMapOption(QGroupBox *group, TMapOption option)
{
    // The search is limited to the given group, so the same object names can be used in several
    // groups. Any option other than moXml and moConstant means conditional, and a group without
    // the wanted button is left unchanged.
    const char *radio = option == TMapOption::moXml        ? "rbXmlValue"
                        : option == TMapOption::moConstant ? "rbConstant"
                                                           : "rbConditional";
    if (auto *chosen = group->findChild<QRadioButton *>(QString::fromLatin1(radio)))
        chosen->setChecked(true);
}

void ImportSetupWizard::selectLineNumbered(QComboBox *box, const QString &number)
{
    // Compares the whole text before "=", so "12" selects "12=Main" but not "120=North". The first
    // match wins, and an empty or unknown number leaves -1, which clears the box instead of
    // keeping an old choice.
    int found = -1;
    for (int row = 0; row < box->count() && found < 0 && !number.isEmpty(); ++row) {
        if (box->itemText(row).section(u'=', 0, 0).trimmed() == number.trimmed())
            found = row;
    }
    box->setCurrentIndex(found);
}

bool ImportSetupWizard::LoadSettings(const QString &fileName)
{
    // The file is read into a local object, so a failed read leaves the form, the parameters and
    // the earlier settings unchanged.
    TXmlImportSettings loaded;
    QString error;
    if (!ImportSettingsFile::Read(fileName, loaded, error)) {
        m_form.showError(TdlgImportSetup::tr("Unable to load settings from file.\r\n\r\nError returned is:\r\n")
                         + error + u'.');
        return false;
    }
    // The session's own database is the one alias the form offers.
    const TdlgImportSetup::Sources &sources = m_form.m_sources;
    // Without an alias the database path is compared instead, in both cases ignoring case. A
    // mismatch only shows a message, and loading goes on.
    const bool known = loaded.Alias.isEmpty()
                           ? loaded.DatabaseName.compare(sources.databasePath, Qt::CaseInsensitive) == 0
                           : loaded.Alias.compare(sources.aliasName, Qt::CaseInsensitive) == 0;
    if (!known)
        MessagePresenter::instance().showInformation(&m_form,
                                                     TdlgImportSetup::tr("Saved database is no longer in Alias registry."));
    m_form.m_xmlFile->setText(loaded.XmlRootFile);
    m_form.m_logFile->setText(loaded.LogFile);
    m_form.m_next->setEnabled(!loaded.XmlRootFile.trimmed().isEmpty());
    TVelorXMLImpParams &params = m_form.m_params;
    // These two are what applies later compares with the form, so editing the database or XML file
    // after a load can affect whether the settings are used.
    params.FstrSavedDatabase = loaded.DatabaseName;
    params.FstrSavedXmlFilename = loaded.XmlRootFile;
    params.FflgSettings = true;
    // Clearing the marks lets every page take the new choices on its next visit, including pages
    // already seen.
    m_shown.fill(false);
    m_loaded = loaded;
    m_lastFile = fileName;
    return true;
}

bool ImportSetupWizard::SaveSettings(const QString &fileName)
{
    const QFileInfo chosen(fileName);
    // Only the last extension is replaced: "trip.v2.txt" becomes "trip.v2.ini" in the same folder,
    // and a name without an extension just gains ".ini".
    const QString iniName = QDir(chosen.path()).filePath(chosen.completeBaseName() + QStringLiteral(".ini"));
    TVelorXMLImpParams &params = m_form.m_params;
    params.FflgSettings = true;
    // The settings come from the parameters, not the widgets, so they hold what was last read from
    // the pages.
    const TXmlImportSettings settings = TransferSettings(params);
    QString error;
    if (!ImportSettingsFile::Save(iniName, settings, error)) {
        m_form.showError(TdlgImportSetup::tr("Unable to save options.\r\n") + error);
        return false;
    }
    // From here on, applies compares against the paths now on the form. The shown marks are not
    // cleared, unlike after a load, so pages already visited still count as shown.
    params.FstrSavedDatabase = m_form.m_databasePath->text();
    params.FstrSavedXmlFilename = m_form.m_xmlFile->text();
    m_loaded = settings;
    m_lastFile = iniName;
    MessagePresenter::instance().showInformation(&m_form, TdlgImportSetup::tr("Options saved."));
    return true;
}

void ImportSetupWizard::ChooseAndLoad()
{
    // The dialog opens at the last file loaded or saved, or in the documents folder when there is
    // none yet. Cancelling gives an empty name, and nothing is loaded.
    const QString chosen = QFileDialog::getOpenFileName(&m_form, TdlgImportSetup::tr("Load import settings from file"),
                                                        m_lastFile.isEmpty() ? m_form.m_sources.documentsFolder
                                                                             : m_lastFile,
                                                        SettingsFilter);
    if (!chosen.isEmpty())
        LoadSettings(chosen);
}

void ImportSetupWizard::ChooseAndSave()
{
    const QString chosen = QFileDialog::getSaveFileName(&m_form, TdlgImportSetup::tr("Save import settings to"),
                                                        m_lastFile.isEmpty() ? m_form.m_sources.documentsFolder
                                                                             : m_lastFile,
                                                        SettingsFilter);
    // An empty name means the dialog was cancelled. SaveSettings reports the outcome to the user
    // itself, so its result is not needed here.
    if (!chosen.isEmpty())
        SaveSettings(chosen);
}
