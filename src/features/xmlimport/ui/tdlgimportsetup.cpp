/*
 * Builds the import form as a stack of pages around one parameter record, m_params, and fills that
 * record from the widgets. The constructor makes pages, buttons and wizard in a fixed order,
 * because later steps use widgets made by earlier ones. SetImpType then narrows the form for the
 * mailer and travel-history imports: it moves groups onto the main page, hides others and presets
 * choices. The XML and log names reach m_params on every text change and a changed mapping control
 * runs readMappingChoices at once, but rule, filter and include choices are taken only when their
 * read methods run.
 */
#include "features/xmlimport/ui/tdlgimportsetup.h"

#include "features/xmlimport/ui/importassignmentgrid.h"
#include "features/xmlimport/ui/importrulegroup.h"
#include "features/xmlimport/ui/importsetupwizard.h"
#include "features/xmlimport/ui/importsummarypage.h"
#include "features/xmlimport/ui/tfmaboutimport.h"
#include "ui/formbuilder.h"
#include "ui/messagepresenter.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

const QString TdlgImportSetup::NoDirectConnectionMessage =
    QStringLiteral("The XML Import needs a direct database connection.");
const QString TdlgImportSetup::NoRightsMessage = QStringLiteral("You do not have rights to run the XML Import.");

namespace {

/// A group of radio buttons, one a row, the first `checked`.
QList<QRadioButton *> addRadios(QGroupBox *group, QVBoxLayout *layout,
                                std::initializer_list<std::pair<const char *, QString>> buttons)
{
    // The buttons share `group` as parent, which makes them exclusive, even when a second call
    // adds more to the same box. The list keeps the order given, and callers pick buttons out of
    // it by index. The caller also sets the default choice.
    QList<QRadioButton *> made;
    for (const auto &[name, caption] : buttons) {
        auto *radio = Named(new QRadioButton(caption, group), name);
        layout->addWidget(radio);
        made << radio;
    }
    return made;
}

// Hands back the box and, through `layout`, the vertical layout inside it, so the caller can go on
// adding widgets. The box joins a page when the caller adds it to that page's layout.
QGroupBox *group(const QString &title, const char *objectName, QVBoxLayout *&layout)
{
    auto *box = TitledGroup(title, QString::fromLatin1(objectName));
    layout = new QVBoxLayout(box);
    return box;
}

/// A name with `extension` when it has none, put in `folder` when it names none.
QString completedName(const QString &name, const QString &extension, bool replaceExtension, const QString &folder)
{
    // With ".XML" and replaceExtension, "data" and "data.txt" both become "data.XML", while
    // "data.xml" stays because the suffix is compared without case. Without replaceExtension any
    // suffix is kept: "run.log" stays and "run" becomes "run.TXT".
    QString completed = name.trimmed();
    const QFileInfo info(completed);
    if (replaceExtension ? info.suffix().compare(extension.mid(1), Qt::CaseInsensitive) != 0 : info.suffix().isEmpty())
        completed = (info.suffix().isEmpty() ? completed : completed.left(completed.size() - info.suffix().size() - 1))
                    + extension;
    // Only a name without a slash is put in `folder`; one that already names a path is left where
    // it points.
    if (!completed.contains(u'/'))
        completed = QDir(folder).filePath(completed);
    return completed;
}

/// The document's sections as the reader walks them, fully expanded with the profile chosen.
void fillSectionTree(QTreeWidget *sections)
{
    sections->setHeaderHidden(true);
    auto node = [](QTreeWidgetItem *parent, const QString &caption) { return new QTreeWidgetItem(parent, {caption}); };
    auto *profile = new QTreeWidgetItem(sections, {TdlgImportSetup::tr("Profile")});
    for (const char *caption : {"Branch info", "Address", "Communication", "Special dates", "Passenger", "Marketing",
                                "Activities"})
        node(profile, TdlgImportSetup::tr(caption));
    // Adds an item with two children captioned after it, so "Vendor" gets "Vendor primary address"
    // and "Vendor primary communication".
    auto contact = [&](QTreeWidgetItem *parent, const QString &caption) {
        QTreeWidgetItem *item = node(parent, caption);
        node(item, caption + TdlgImportSetup::tr(" primary address"));
        node(item, caption + TdlgImportSetup::tr(" primary communication"));
    };
    QTreeWidgetItem *invoice = node(node(profile, TdlgImportSetup::tr("Travel History")), TdlgImportSetup::tr("Invoice"));
    node(invoice, TdlgImportSetup::tr("Branch info"));
    QTreeWidgetItem *booking = node(invoice, TdlgImportSetup::tr("Booking"));
    contact(booking, TdlgImportSetup::tr("Vendor"));
    contact(booking, TdlgImportSetup::tr("Agent"));
    for (const char *caption : {"Payments", "Segments", "Udids"})
        node(booking, TdlgImportSetup::tr(caption));
    QTreeWidgetItem *resCards = node(profile, TdlgImportSetup::tr("Res cards"));
    node(resCards, TdlgImportSetup::tr("Branch info"));
    contact(resCards, TdlgImportSetup::tr("ResCard Agent"));
    node(resCards, TdlgImportSetup::tr("ResCard Passengers"));
    QTreeWidgetItem *reservation = node(resCards, TdlgImportSetup::tr("ResCardReservation"));
    contact(reservation, TdlgImportSetup::tr("Vendor"));
    node(reservation, TdlgImportSetup::tr("ResCardReservation Passengers"));
    for (const char *caption : {"More fields", "Cards", "Groups"})
        node(profile, TdlgImportSetup::tr(caption));
    sections->expandAll();
    sections->setCurrentItem(profile);
}

} // namespace

TdlgImportSetup::TdlgImportSetup(Sources sources, QWidget *parent)
    : TfmKSBase(parent, true), m_sources(std::move(sources))
{
    setObjectName(QStringLiteral("dlgImportSetup"));
    setWindowTitle(QCoreApplication::applicationName());
    m_about = new TfmAboutImport(this);
    // Without a direct attachment m_import stays null, so Import() returns null and its callers
    // have to allow for that.
    if (m_sources.session)
        m_import = std::make_unique<XmlImportSession>(*m_sources.session);
    m_pages = Named(new QStackedWidget(this), "pcImport");
    // The grids are made before the pages because buildGridPage only places a grid it is given.
    m_categoryGrid = Named(new ImportAssignmentGrid(tr("Categories in XML"), this), "grdCategory");
    m_codeGrid = Named(new ImportAssignmentGrid(tr("Codes in XML"), this), "grdCode");
    m_travelGrid = Named(new ImportAssignmentGrid(tr("Travel Types in XML"), this), "grdTravelType");
    buildMainPage();
    buildRulePage();
    buildFilterPage();
    buildInfoPage();
    buildMappingPage();
    buildGridPage("tabCategory", tr("Categories that are not assigned shall be added to the database."),
                  m_categoryGrid);
    buildGridPage("tabCode", tr("Codes that are not assigned shall be added to the database."), m_codeGrid);
    buildGridPage("tabTravel", tr("Please assign all XML Travel Types."), m_travelGrid);
    // Takes the last page added, so this has to stay directly after the travel type page is built
    // and before the summary page is appended.
    m_travelPage = m_pages->widget(m_pages->count() - 1);
    buildSummaryPage();
    buildButtons();
    // The wizard comes after the buttons because its slots are connected to them here; that is
    // also why buildButtons leaves Next, Back and Load unconnected.
    m_wizard = new ImportSetupWizard(*this);
    connect(m_next, &QPushButton::clicked, m_wizard, &ImportSetupWizard::Next);
    connect(m_back, &QPushButton::clicked, m_wizard, &ImportSetupWizard::Back);
    connect(m_load, &QPushButton::clicked, m_wizard, &ImportSetupWizard::ChooseAndLoad);

    m_status = Named(new QLabel(this), "sbStatus");
    auto *scroll = new QScrollArea(this);
    // Lets the pages grow with the window, with scroll bars only when the window is smaller than
    // the pages need.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(m_pages);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(scroll, 1);
    layout->addLayout(ButtonRow({m_load, m_back, m_next, m_run, m_print, m_cancel}));
    layout->addWidget(m_status);

    // The form's state at creation: the first page, Back disabled, no summary to print.
    m_back->setEnabled(false);
    m_print->setVisible(false);
    m_next->setVisible(false);
    m_back->setVisible(false);
    m_alias->setText(m_sources.aliasName);
    m_databasePath->setText(m_sources.databasePath);
    m_login->setText(m_sources.loginName);
    // These three boxes are read-only and have no change handler, so their values are copied into
    // the parameters by hand. The XML and log names follow their boxes through textChanged.
    m_params.AliasName = m_sources.aliasName;
    m_params.DBPath = m_sources.databasePath;
    m_params.UserName = m_sources.loginName;
    m_pages->setCurrentWidget(m_mainPage);
    resize(820, 740);
}

TdlgImportSetup::~TdlgImportSetup() = default;

// Appends the page to the stack, so the order of the build calls in the constructor is the order
// of the page indexes.
QWidget *TdlgImportSetup::addPage(const char *objectName)
{
    auto *page = Named(new QWidget(m_pages), objectName);
    m_pages->addWidget(page);
    return page;
}

void TdlgImportSetup::buildMainPage()
{
    m_mainPage = addPage("tabMain");
    m_xmlFile = Named(new QLineEdit(m_mainPage), "edXMLFileName");
    m_logFile = Named(new QLineEdit(m_mainPage), "edLogFileName");
    auto *browseXml = NamedButton(m_mainPage, "btnBrowseXML", tr("..."), ButtonKind::Panel);
    auto *browseLog = NamedButton(m_mainPage, "btnBrowseLog", tr("..."), ButtonKind::Panel);
    m_alias = Named(new QLineEdit(m_mainPage), "edAlias");
    m_databasePath = Named(new QLineEdit(m_mainPage), "edDatabasePath");
    m_login = Named(new QLineEdit(m_mainPage), "edLoginName");
    for (QLineEdit *readOnly : {m_alias, m_databasePath, m_login})
        readOnly->setReadOnly(true);
    auto *xmlLabel = new QLabel(tr("&XML filename"), m_mainPage);
    xmlLabel->setBuddy(m_xmlFile);
    auto *logLabel = new QLabel(tr("Lo&g filename (optional)"), m_mainPage);
    logLabel->setBuddy(m_logFile);
    auto *aliasLabel = Named(new QLabel(tr("VELOR &Database"), m_mainPage), "lblAlias");
    aliasLabel->setBuddy(m_alias);
    m_loginLabel = Named(new QLabel(tr("&Login name"), m_mainPage), "lblLoginName");
    m_loginLabel->setBuddy(m_login);
    auto *note = Named(new QLabel(tr("Note:  Import shall process first file named <XML filename>*.XML.  Processed "
                                     "file shall be renamed *.IMP."),
                                  m_mainPage),
                       "lblNote");
    note->setWordWrap(true);
    // The box starts empty. placeImportGroups fills it once SetImpType has chosen which groups the
    // main page shows.
    m_importGroups = Named(new QGroupBox(m_mainPage), "gbImportGroups");
    m_importGroupsLayout = new QVBoxLayout(m_importGroups);
    m_importGroupsLayout->setSpacing(4);

    auto *grid = new QGridLayout;
    grid->addWidget(aliasLabel, 0, 0);
    grid->addWidget(m_alias, 0, 1);
    grid->addWidget(m_databasePath, 1, 1);
    grid->addWidget(m_loginLabel, 2, 0);
    grid->addWidget(m_login, 2, 1);
    grid->addWidget(xmlLabel, 3, 0);
    grid->addWidget(m_xmlFile, 3, 1);
    grid->addWidget(browseXml, 3, 2);
    grid->addWidget(logLabel, 4, 0);
    grid->addWidget(m_logFile, 4, 1);
    grid->addWidget(browseLog, 4, 2);
    grid->addWidget(note, 5, 1, 1, 2);
    auto *layout = new QVBoxLayout(m_mainPage);
    layout->addLayout(grid);
    layout->addWidget(m_importGroups);
    layout->addStretch();

    connect(browseXml, &QPushButton::clicked, this, &TdlgImportSetup::browseXml);
    connect(browseLog, &QPushButton::clicked, this, &TdlgImportSetup::browseLog);
    // editingFinished comes when the user leaves the box or presses Enter, so a half-typed name is
    // not completed under the cursor. The completed name is written with setText, which fires
    // textChanged and so updates m_params as well.
    connect(m_xmlFile, &QLineEdit::editingFinished, this, &TdlgImportSetup::xmlFileLeft);
    connect(m_logFile, &QLineEdit::editingFinished, this, &TdlgImportSetup::logFileLeft);
    // textChanged also fires for text set by code, so names from the browse dialogs and from
    // SetImpType reach m_params too.
    connect(m_xmlFile, &QLineEdit::textChanged, this, [this](const QString &text) { m_params.XMLFileName = text; });
    connect(m_logFile, &QLineEdit::textChanged, this, [this](const QString &text) { m_params.LogFileName = text; });
}

void TdlgImportSetup::buildRulePage()
{
    QWidget *page = addPage("tabRule");
    m_rules = new ImportRuleGroup(page);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(m_rules);
    layout->addStretch();
}

void TdlgImportSetup::buildFilterPage()
{
    QWidget *page = addPage("tabFilter");
    QVBoxLayout *filterLayout = nullptr;
    QGroupBox *filter = group(tr("Filter Import file:"), "gbFilter", filterLayout);
    const auto radios = addRadios(filter, filterLayout,
                                  {{"rbNoFilter", tr("&Do not filter import file")},
                                   {"rbFilterNumber", tr("Filter Import file for Profile n&umber")},
                                   {"rbFilterType", tr("Filter Import file for Profile &type")}});
    // The indexes follow the order of the list passed to addRadios; reordering that list means
    // changing these lines.
    m_noFilter = radios[0];
    m_filterNumber = radios[1];
    m_filterType = radios[2];
    m_noFilter->setChecked(true);
    m_filterNumberBox = Named(new QLineEdit(filter), "edFilterProfileNo");
    // Only digits can be typed, so a minus sign never gets in. The pattern also accepts an empty
    // box, which readRuleChoices handles.
    m_filterNumberBox->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_filterNumberBox));
    m_profileTypes = Named(new QListWidget(filter), "lstProfileTypes");
    m_profileTypes->setSelectionMode(QAbstractItemView::MultiSelection);
    // Index 2 puts the number box between the second and third radio buttons, directly under the
    // choice it belongs to.
    filterLayout->insertWidget(2, m_filterNumberBox);
    filterLayout->addWidget(m_profileTypes);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(filter);
    // textEdited fires only for typing by the user, so text set by code does not switch the filter
    // to the profile number.
    connect(m_filterNumberBox, &QLineEdit::textEdited, this, [this] { m_filterNumber->setChecked(true); });
    // itemChanged fires when an item's data changes, such as its check mark, and not when a row is
    // merely selected. Code that changes items already in the list also selects this filter.
    connect(m_profileTypes, &QListWidget::itemChanged, this, [this] { m_filterType->setChecked(true); });
}

void TdlgImportSetup::buildInfoPage()
{
    QWidget *page = addPage("tabInfo");
    QVBoxLayout *infoLayout = nullptr;
    QGroupBox *info = group(tr("Profile &information to import:"), "gbInclude", infoLayout);
    // Captures the layout and the box, so the check boxes appear in the order of the calls below.
    auto check = [&](const char *name, const QString &caption) {
        auto *box = Named(new QCheckBox(caption, info), name);
        infoLayout->addWidget(box);
        return box;
    };
    m_travelHistory = check("chkTravelHistory", tr("Travel History"));
    m_resCards = check("chkResCards", tr("Res Cards"));
    m_moreFields = check("chkMoreFields", tr("More Fields"));
    m_activities = check("chkActivities", tr("Activities"));
    m_marketing = check("chkMarketing", tr("Marketing"));
    m_cards = check("chkCards", tr("Cards"));
    m_addresses = check("chkAddresses", tr("Additional addresses"));
    m_communications = check("chkCommunications", tr("Additional communications"));
    m_specialDates = check("chkSpecialDates", tr("Special dates"));
    m_passengers = check("chkPassengers", tr("Passengers"));
    m_groups = check("chkGroups", tr("Groups"));

    m_sections = Named(new QTreeWidget(page), "tvSections");
    fillSectionTree(m_sections);

    auto *layout = new QHBoxLayout(page);
    layout->addWidget(info);
    layout->addWidget(m_sections, 1);
}

void TdlgImportSetup::buildMappingPage()
{
    QWidget *page = addPage("tabMap");
    m_agentGroup = mappingGroup(tr("&Primary Agent for Profile and Res Cards (required for Res Cards)"), "gbAgent", false,
                            "cbAgent", &m_agentConstant, &m_agent);
    m_arcGroup = mappingGroup(tr("A&RC"), "gbArc", true, "cbArc", &m_arcConstant, &m_arc);
    // The search starts at this group and not at the form, because the mapping groups reuse the
    // same object names for their radio buttons; "rbConditional" exists in every one of them.
    m_arcXml = m_arcGroup->findChild<QRadioButton *>(QStringLiteral("rbXmlValue"));
    // In a title a doubled && shows one ampersand, while a single & marks the shortcut key.
    m_vendorGroup = mappingGroup(tr("&Vendor (required for Travel History && Res Cards)"), "gbVendor", false, "cbVendor",
                             &m_vendorConstant, &m_vendor);
    m_bankGroup = mappingGroup(tr("Ban&k (required for Travel History)"), "gbBank", false, "cbBank", &m_bankConstant,
                           &m_bank);
    m_bankConditional = m_bankGroup->findChild<QRadioButton *>(QStringLiteral("rbConditional"));
    m_branchGroup = mappingGroup(tr("Branc&h (required for Travel History && Res Cards)"), "gbBranch", false, "cbBranch",
                             &m_branchConstant, &m_branch);
    QVBoxLayout *profileNoLayout = nullptr;
    m_profileNoGroup = group(tr("Profile No"), "gbProfileNo", profileNoLayout);
    m_saveProfileNo = Named(new QCheckBox(tr("&Save XML Profile No to More Field"), m_profileNoGroup),
                            "chkSaveProfileNo");
    m_moreField = Named(new QComboBox(m_profileNoGroup), "cbMoreField");
    profileNoLayout->addWidget(m_saveProfileNo);
    profileNoLayout->addWidget(m_moreField);
    connect(m_saveProfileNo, &QCheckBox::toggled, this, &TdlgImportSetup::readMappingChoices);
    // Choosing a field also ticks the box. toggled fires only when the tick really changes, so the
    // explicit readMappingChoices covers a new field chosen while the box was already ticked.
    // activated comes from the user alone, so filling the list does not tick anything.
    connect(m_moreField, &QComboBox::activated, this, [this] {
        m_saveProfileNo->setChecked(true);
        readMappingChoices();
    });

    auto *grid = new QGridLayout(page);
    grid->addWidget(new QLabel(tr("Please specify mapping for the following:"), page), 0, 0, 1, 2);
    grid->addWidget(m_agentGroup, 1, 0);
    grid->addWidget(m_arcGroup, 1, 1);
    grid->addWidget(m_vendorGroup, 2, 0);
    grid->addWidget(m_bankGroup, 2, 1);
    grid->addWidget(m_branchGroup, 3, 0);
    grid->addWidget(m_profileNoGroup, 3, 1);
}

// Builds one mapping box: the radio buttons, then a list of constants below them. The "Constant"
// button and the list go back through `constant` and `box`, which must both be valid pointers. All
// signals are connected after the default is set, so building a group does not call
// readMappingChoices.
QGroupBox *TdlgImportSetup::mappingGroup(const QString &title, const char *name, bool withXml, const char *boxName,
                                         QRadioButton **constant, QComboBox **box)
{
    QVBoxLayout *groupLayout = nullptr;
    QGroupBox *made = group(title, name, groupLayout);
    QList<QRadioButton *> radios;
    if (withXml)
        radios << addRadios(made, groupLayout, {{"rbXmlValue", tr("Use XML value")}});
    // With the XML choice the list is XML, constant, conditional: the first is the default and the
    // constant sits at index 1. Without it the list is constant, conditional: the last is the
    // default and the constant sits at index 0.
    radios << addRadios(made, groupLayout,
                        {{"rbConstant", tr("Constant")},
                         {"rbConditional", tr("Constant only when XML value is not found")}});
    (withXml ? radios.first() : radios.last())->setChecked(true);
    *constant = radios.at(withXml ? 1 : 0);
    *box = Named(new QComboBox(made), boxName);
    (*box)->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    (*box)->setMinimumContentsLength(24);
    groupLayout->addWidget(*box);
    // Moving from one choice to another toggles two buttons, so readMappingChoices runs twice, the
    // first time possibly before the change is complete. It therefore has to cope with being
    // called repeatedly.
    for (QRadioButton *radio : std::as_const(radios))
        connect(radio, &QRadioButton::toggled, this, &TdlgImportSetup::readMappingChoices);
    // Unlike activated, this signal also fires when code changes the current entry, for example
    // when the first line is added to an empty list.
    connect(*box, &QComboBox::currentIndexChanged, this, &TdlgImportSetup::readMappingChoices);
    return made;
}

// Adding the grid to the layout makes it a child of the new page, although the constructor created
// it under the form.
void TdlgImportSetup::buildGridPage(const char *objectName, const QString &note, ImportAssignmentGrid *grid)
{
    QWidget *page = addPage(objectName);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(note, page));
    layout->addWidget(grid, 1);
}

void TdlgImportSetup::buildSummaryPage()
{
    // The page names itself in its own constructor, so it goes onto the stack without addPage.
    m_summaryPage = new ImportSummaryPage(m_pages);
    m_pages->addWidget(m_summaryPage);
}

void TdlgImportSetup::buildButtons()
{
    m_next = NamedButton(this, "btnNext", tr("&Next"));
    // As the default button, Next answers the Enter key while it is visible and enabled.
    m_next->setDefault(true);
    m_back = NamedButton(this, "btnBack", tr("&Back"));
    m_cancel = NamedButton(this, "btnCancel", tr("&Cancel"));
    m_print = NamedButton(this, "btnPrintSummary", tr("&Print summary"));
    m_load = NamedButton(this, "btnLoadSettings", tr("&Load settings"));
    m_run = NamedButton(this, "btnRunNow", tr("&Run now"));
    connect(m_run, &QPushButton::clicked, this, &TdlgImportSetup::RunNow);
    connect(m_cancel, &QPushButton::clicked, this, &TdlgImportSetup::cancelClick);
    connect(m_print, &QPushButton::clicked, this, &TdlgImportSetup::printClick);
}

// Sets the form up for one import type. For the default and custom types only the Load button
// changes and the rest stays as built. The presets work one way: a later call with another type
// does not bring back the groups hidden here, so the type should be chosen once for each form.
void TdlgImportSetup::SetImpType(TImpType type)
{
    m_impType = type;
    const bool travelHistory = type == TImpType::itTravHistory;
    // The settings file is offered only by the default import.
    m_load->setVisible(type == TImpType::itDefault);
    if (type != TImpType::itXmlMailer && !travelHistory)
        return;
    setWindowTitle(travelHistory ? tr("Travel History Import") : tr("XML Mailer Import"));
    hideDatabaseControls();
    m_rules->SetForImportType(travelHistory);
    if (travelHistory) {
        m_travelHistory->setChecked(true);
        // The constant is selected before the conditional choice is disabled, so the disabled
        // button is not left as the selected one. The change also fires readMappingChoices through
        // the toggled signal.
        m_bankConstant->setChecked(true);
        m_bankConditional->setEnabled(false);
        for (QWidget *hidden : {static_cast<QWidget *>(m_profileNoGroup), static_cast<QWidget *>(m_agentGroup),
                                static_cast<QWidget *>(m_arcGroup)})
            hidden->setVisible(false);
        // The ARC group is hidden, but its choice still exists, so it is settled here and does not
        // depend on an earlier state.
        m_arcXml->setChecked(true);
        m_branchGroup->setTitle(tr("Branc&h (required for Travel History)"));
        m_vendorGroup->setTitle(tr("&Vendor (required for Travel History)"));
        placeImportGroups({m_rules, m_branchGroup, m_vendorGroup});
    } else {
        m_activities->setChecked(true);
        placeImportGroups({m_rules});
    }
    m_agentGroup->setTitle(tr("&Primary Agent for Profile"));
    // The log is named after the window title without its spaces: "Travel History Import" gives
    // "TravelHistoryImportLOG.txt" in the documents folder. The title is translated, so the file
    // name varies with the language. The title therefore has to be set before this point.
    QString caption = windowTitle();
    caption.remove(u' ');
    m_logFile->setText(QDir(m_sources.documentsFolder).filePath(caption + QStringLiteral("LOG.txt")));
    // Check boxes set by code do not update m_params by themselves, so the presets are read back
    // once they are all in place.
    readRuleChoices();
    readIncludeChoices();
    readMappingChoices();
}

// Moves the groups in the order given, top to bottom. Showing a moved group does not reveal
// children that were hidden explicitly, so the rule controls hidden by hideDatabaseControls stay
// hidden.
void TdlgImportSetup::placeImportGroups(std::initializer_list<QWidget *> groups)
{
    // Out of its own page's layout, which would place it still; a widget given a new parent is shown again.
    for (QWidget *moved : groups) {
        if (QLayout *page = moved->parentWidget() ? moved->parentWidget()->layout() : nullptr)
            page->removeWidget(moved);
        m_importGroupsLayout->addWidget(moved);
        moved->show();
    }
}

void TdlgImportSetup::hideDatabaseControls()
{
    // The casts give the braced list one element type, which the range loop needs. Hiding changes
    // only the view; the alias, path and login stay in their boxes and in m_params.
    for (QWidget *hidden : {static_cast<QWidget *>(m_alias), static_cast<QWidget *>(m_databasePath),
                            static_cast<QWidget *>(m_login), static_cast<QWidget *>(m_loginLabel),
                            m_rules->BranchMatch(), m_rules->MatchFound()})
        hidden->setVisible(false);
    // This label has no member of its own, so it is found by the object name given in
    // buildMainPage; the two names must stay the same.
    if (QWidget *aliasLabel = m_mainPage->findChild<QWidget *>(QStringLiteral("lblAlias")))
        aliasLabel->setVisible(false);
}

// m_status is created late in the constructor, after all pages, so no build step may call this.
void TdlgImportSetup::setStatus(const QString &text)
{
    m_status->setText(text);
}

QString TdlgImportSetup::Status() const
{
    return m_status->text();
}

void TdlgImportSetup::showError(const QString &text)
{
    MessagePresenter::instance().showError(this, text);
}

void TdlgImportSetup::xmlFileLeft()
{
    // An empty name has to stop here: completedName would turn it into a file called ".XML" in the
    // program folder.
    if (m_xmlFile->text().trimmed().isEmpty())
        return;
    m_xmlFile->setText(completedName(m_xmlFile->text(), QStringLiteral(".XML"), true, m_sources.programFolder));
}

void TdlgImportSetup::logFileLeft()
{
    // The log name is optional, so a blank box stays blank and is not given a made-up name.
    if (m_logFile->text().trimmed().isEmpty())
        return;
    m_logFile->setText(completedName(m_logFile->text(), QStringLiteral(".TXT"), false, m_sources.programFolder));
}

void TdlgImportSetup::browseXml()
{
    const QString chosen = QFileDialog::getOpenFileName(this, tr("XML file to Import"), m_xmlFile->text(),
                                                        tr("XML file (*.xml *.XML);;All files (*)"));
    // Cancelling the dialog returns an empty string, which leaves the earlier name alone. setText
    // does not emit editingFinished, so the chosen path goes in as it is, without completedName.
    if (!chosen.isEmpty())
        m_xmlFile->setText(chosen);
}

void TdlgImportSetup::browseLog()
{
    const QString chosen = QFileDialog::getSaveFileName(this, tr("Save Import log to"), m_logFile->text(),
                                                        tr("Text file (*.txt *.TXT);;All files (*)"));
    if (!chosen.isEmpty())
        m_logFile->setText(chosen);
}

// Takes the names straight from the boxes, whatever the change handlers have stored before. It
// does not complete them; that happens in xmlFileLeft and logFileLeft.
void TdlgImportSetup::readMainPage()
{
    m_params.AliasName = m_alias->text();
    m_params.DBPath = m_databasePath->text();
    m_params.UserName = m_login->text();
    m_params.XMLFileName = m_xmlFile->text();
    m_params.LogFileName = m_logFile->text();
}

// Only the values of the selected filter are written. A profile number or type list from an
// earlier choice stays in m_params, so ImportFilterType has to be checked before either is used.
void TdlgImportSetup::readRuleChoices()
{
    m_rules->Read(m_params);
    if (m_filterNumber->isChecked()) {
        m_params.ImportFilterType = TXmlImportFilterType::iftImportForProfileNo;
        bool ok = false;
        const int number = m_filterNumberBox->text().toInt(&ok);
        // "42" gives 42. An empty box, or digits too large for an int such as 99999999999, fails
        // to convert and gives -1.
        m_params.ImportFilterProfileNo = ok ? number : -1;
    } else if (m_filterType->isChecked()) {
        m_params.ImportFilterType = TXmlImportFilterType::iftImportForProfileType;
        // Cleared first because the loop appends; without this a second read would repeat the
        // types.
        m_params.ImportFilterProfileType.clear();
        for (int row = 0; row < m_profileTypes->count(); ++row) {
            // The check mark counts, not the row selection. Each type is followed by a carriage
            // return, the last one too, so "A" and "B" give "A\rB\r", and no checked type gives an
            // empty string.
            if (m_profileTypes->item(row)->checkState() == Qt::Checked)
                m_params.ImportFilterProfileType += m_profileTypes->item(row)->text() + u'\r';
        }
    } else {
        m_params.ImportFilterType = TXmlImportFilterType::iftDoNotFilter;
    }
}

// buildInfoPage connects no signal to these boxes, so a tick reaches m_params only when this runs.
// It has to be called after the last change and before the parameters are used. Every flag is
// overwritten, so unticking a box clears its flag as well.
void TdlgImportSetup::readIncludeChoices()
{
    m_params.IncludeAddlAddr = m_addresses->isChecked();
    m_params.IncludeAddlComm = m_communications->isChecked();
    m_params.IncludeSpecialDate = m_specialDates->isChecked();
    m_params.IncludePassenger = m_passengers->isChecked();
    m_params.IncludeMarketing = m_marketing->isChecked();
    m_params.IncludeActivities = m_activities->isChecked();
    m_params.IncludeTravHist = m_travelHistory->isChecked();
    m_params.IncludeResCard = m_resCards->isChecked();
    m_params.IncludeMoreField = m_moreFields->isChecked();
    m_params.IncludeCards = m_cards->isChecked();
    m_params.IncludeGroups = m_groups->isChecked();
}
