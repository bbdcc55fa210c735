// The import form's checks, look-up lists, assignment grids, run, summary and print.
#include "features/xmlimport/ui/tdlgimportsetup.h"

#include "features/xmlimport/client/importsummarylines.h"
#include "features/xmlimport/client/importassignments.h"
#include "features/xmlimport/client/xmlimportsession.h"
#include "features/xmlimport/ui/importassignmentgrid.h"
#include "features/xmlimport/ui/importsummarypage.h"
#include "features/xmlimport/ui/printtextlines.h"
#include "platform/exception.h"
#include "ui/messagepresenter.h"
#include "ui/waitcursorscope.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStackedWidget>

namespace {

const QString Separator = QStringLiteral("=");
const QString ListsFailure = QStringLiteral("Unable to generate look-up lists.\r\n");
const QString NoConnectionMessage =
    QStringLiteral("Unable to connect to database. \r\nPlease check login name and password.");

/// A file name whose folder, when it names one, exists.
bool validFileName(const QString &name)
{
    const QFileInfo info(name.trimmed());
    // An empty box or a path that ends in a slash has no file name and is refused here.
    if (info.fileName().isEmpty())
        return false;
    // A bare name such as "log.txt" has no slash and passes without a folder check. The file
    // itself need not exist, since only its folder is looked up.
    return !name.contains(u'/') || info.absoluteDir().exists();
}

// One radio button of the pair decides: if it isn't checked, the constant serves just for values
// the XML lacks.
TFieldMap2 constantChoice(const QRadioButton *constant)
{
    return constant->isChecked() ? TFieldMap2::fm2Constant : TFieldMap2::fm2ConstantOnlyXMLValueNotFound;
}


} // namespace

// Copies the mapping controls into m_params. PrepareToShow calls it once the boxes are filled, so
// that the parameters hold the starting choices, and applyPages calls it again before a run. Where
// both are needed, the same line gives the text and, through LineNumber, the number.
void TdlgImportSetup::readMappingChoices()
{
    m_params.SaveProfileNoMoreField = m_saveProfileNo->isChecked();
    m_params.MapProfileNoToMoreField = m_moreField->currentText();
    m_params.MapProfileNoToMoreFieldCatNo = ImportAssignments::LineNumber(m_moreField->currentText());
    m_params.PrimAgtMap = constantChoice(m_agentConstant);
    m_params.PrimAgtName = m_agent->currentText();
    m_params.PrimAgtNoForProfRes = ImportAssignments::LineNumber(m_agent->currentText());
    m_params.BranchMap = constantChoice(m_branchConstant);
    m_params.BranchNo = ImportAssignments::LineNumber(m_branch->currentText());
    m_params.VendorMap = constantChoice(m_vendorConstant);
    m_params.VendorNo = ImportAssignments::LineNumber(m_vendor->currentText());
    m_params.BankMap = constantChoice(m_bankConstant);
    m_params.BankNo = ImportAssignments::LineNumber(m_bank->currentText());
    // The buttons are tested in order: the XML value first, then the constant. With neither
    // checked, the constant is used only where the XML value isn't found.
    m_params.ArcMap = m_arcXml->isChecked()       ? TFieldMap3::fm3UseXMLValue
                      : m_arcConstant->isChecked() ? TFieldMap3::fm3Constant
                                                   : TFieldMap3::fm3ConstantOnlyXMLValueNotFound;
    m_params.Arc = m_arc->currentText();
}

// Replaces a box's lines but keeps the user's choice, found again by its full text. If that line
// is gone, or nothing was chosen, indexOf normally gives -1 and the box ends with no selection,
// which travelHistoryChecks tests for.
void TdlgImportSetup::fillChoiceBox(QComboBox *box, const QStringList &lines)
{
    const QString chosen = box->currentText();
    // Signals stay blocked until the method returns, so clearing and refilling doesn't look like a
    // change by the user.
    const QSignalBlocker quiet(box);
    box->clear();
    box->addItems(lines);
    // Needed even when nothing was chosen, because Qt selects the first line when items are added
    // to an empty box that can't be edited.
    box->setCurrentIndex(int(lines.indexOf(chosen)));
}

// Must return true before the form is executed. On false the message has already been shown, also
// for exceptions, so the caller has nothing left to report.
bool TdlgImportSetup::PrepareToShow()
{
    if (!m_import) {
        showError(NoDirectConnectionMessage);
        return false;
    }
    // Other import types need no lists from the database at this point and show at once.
    if (m_impType != TImpType::itXmlMailer && m_impType != TImpType::itTravHistory)
        return true;
    m_run->setDefault(true);
    try {
        if (!LoadDatabaseLists())
            return false;
    } catch (const std::exception &error) {
        showError(messageOf(error));
        return false;
    }
    if (m_impType == TImpType::itTravHistory) {
        // With no bank lines to choose from, the box takes typed text and starts at "1", so
        // readMappingChoices below still has a bank text to read.
        if (m_bank->count() == 0) {
            m_bank->setEditable(true);
            m_bank->setEditText(QStringLiteral("1"));
        } else {
            // Finds the line of bank number 1. The equals sign belongs to the test, so "10=" or
            // "12=" doesn't match. With lines numbered 3, 1 and 10, first becomes 1; with no match
            // it stays -1 and the box is left without a selection.
            int first = -1;
            for (int row = 0; row < m_bank->count() && first < 0; ++row) {
                if (m_bank->itemText(row).startsWith(QStringLiteral("1=")))
                    first = row;
            }
            m_bank->setCurrentIndex(first);
        }
        // A travel history import takes its bank as a constant, so the conditional choice is
        // disabled.
        m_bankConstant->setChecked(true);
        m_bankConditional->setEnabled(false);
    }
    // Has to follow the bank defaults above, or m_params would miss them.
    readMappingChoices();
    return true;
}

// Reads the database's look-up lists into the form, then brings the assignment grids up to date
// with the document. It reports in two ways: it throws when there is no connection or no phone
// defaults, and returns false when the document's lists fail, in which case cacheDocumentLists has
// already shown the message. Callers must handle both.
bool TdlgImportSetup::LoadDatabaseLists()
{
    const QString document = m_import->XmlFileProcessed();
    if (!m_import->Connect())
        throw Exception(NoConnectionMessage);
    const XmlImportLookups lists = m_import->ReadLookups();
    {
        // Filling the list checks nothing: only the user's check chooses the type filter.
        const QSignalBlocker quiet(m_profileTypes);
        m_profileTypes->clear();
        for (const QString &line : lists.profileTypes)
            (new QListWidgetItem(line, m_profileTypes))->setCheckState(Qt::Unchecked);
    }
    // With no profile types in the database there is nothing to filter by, so both the filter and
    // its list are disabled.
    m_filterType->setEnabled(!lists.profileTypes.isEmpty());
    m_profileTypes->setEnabled(!lists.profileTypes.isEmpty());

    const auto phone = m_import->PhoneDefaults(m_sources.loginName);
    // The session gets default-constructed values when none were found, so it doesn't keep those
    // of an earlier load. The missing defaults still end the load just below.
    m_import->SetPhoneDefaults(phone.value_or(ImportPhoneDefaults()));
    if (!phone) {
        // The exception skips the CloseCursors at the end of the method, so the cursors are closed
        // here first.
        m_import->CloseCursors();
        throw Exception(ImportLookupQueries::PhoneDefaultsMessage);
    }
    fillChoiceBox(m_agent, lists.agents);
    fillChoiceBox(m_branch, lists.branches);
    fillChoiceBox(m_vendor, lists.vendors);
    fillChoiceBox(m_bank, lists.banks);
    fillChoiceBox(m_arc, lists.arcNumbers);
    fillChoiceBox(m_moreField, lists.moreFieldCategories);
    // These three lists must be set before any grid is filled, because the fill methods take both
    // their suggested rows and their pick lists from them.
    m_params.FlstTravelTypeDb = lists.travelTypes;
    m_params.FlstCategoryDb = lists.marketingCategories;
    m_params.FlstCodeDb = lists.marketingCodes;
    bool loaded = true;
    // FstrOldSample names the document whose lists are held. Another name means reading the
    // document again; the same name only refills the grids; if both are empty, no grid is touched.
    if (document != m_params.FstrOldSample) {
        loaded = cacheDocumentLists();
    } else if (!document.isEmpty()) {
        // The same document: its lists are held, only the database's are new.
        fillTravelTypeGrid();
        fillCategoryGrid();
        fillCodeGrid();
    }
    // Reached on success and when the document's lists fail, so the cursors are closed in both
    // cases.
    m_import->CloseCursors();
    return loaded;
}

// Reads the current document's travel types and category codes and fills the three grids from
// them. On failure it shows the reason and clears the status itself.
bool TdlgImportSetup::cacheDocumentLists()
{
    QString failure;
    if (!m_import->CacheDocumentLists(failure)) {
        showError(ListsFailure + failure);
        setStatus(QString());
        return false;
    }
    m_params.FlstTravelTypeXml = m_import->DocumentTravelTypes();
    m_params.FlstMarketingXml = m_import->DocumentCategoryCodes();
    fillTravelTypeGrid();
    fillCategoryGrid();
    fillCodeGrid();
    // Recorded last, so a failed read leaves the old name in place and the next load of this
    // document tries again.
    m_params.FstrOldSample = m_import->XmlFileProcessed();
    return true;
}

void TdlgImportSetup::fillTravelTypeGrid()
{
    m_travelGrid->Fill(ImportAssignments::TravelTypeRows(m_params.FlstTravelTypeXml, m_params.FlstTravelTypeDb),
                       m_params.FlstTravelTypeDb);
    // The travel map is stored as soon as the grid is filled. The category and code maps are
    // stored later, in applyPages.
    m_travelGrid->SaveTo(m_params.TravTypeInXMLMap);
}

void TdlgImportSetup::fillCategoryGrid()
{
    m_categoryGrid->Fill(ImportAssignments::CategoryRows(m_params.FlstMarketingXml, m_params.FlstCategoryDb),
                         m_params.FlstCategoryDb);
}

void TdlgImportSetup::fillCodeGrid()
{
    m_codeGrid->Fill(ImportAssignments::CodeRows(m_params.FlstMarketingXml, m_params.FlstCodeDb), m_params.FlstCodeDb);
}

// Needs the category grid in its final state, and must run before the code grid is saved;
// applyPages keeps that order.
void TdlgImportSetup::applyCodeDefaults()
{
    // A code row whose category row is assigned takes the stored code of that category and its value.
    for (int row = 0; row < m_codeGrid->RowCount(); ++row) {
        // A code that already has a value is kept; only empty rows get a default.
        if (!m_codeGrid->Value(row).isEmpty())
            continue;
        const int categoryRow = m_categoryGrid->RowOf(ImportAssignments::SplitCodeEntry(m_codeGrid->Name(row)).first);
        if (categoryRow < 0)
            continue;
        const QString line = ImportAssignments::CodeInAssignedCategory(
            m_codeGrid->Name(row), m_categoryGrid->Value(categoryRow), m_params.FlstCodeDb);
        // Where no stored code fits, the row stays unassigned.
        if (!line.isEmpty())
            m_codeGrid->SetValue(row, line);
    }
}

// Checks the main page from the cheapest test to the dearest: rights and file names, then the
// document's version, then the database. It also reloads the look-up lists and refills the grids,
// so it does more than test.
bool TdlgImportSetup::CheckMainPage()
{
    WaitCursorScope wait;
    setStatus(tr("Reading XML file and database.  Please wait."));
    // Gives each refusal the same ending: show the message, clear the "Please wait" status and
    // return false.
    const auto failed = [this](const QString &message) {
        showError(message);
        setStatus(QString());
        return false;
    };
    if (!m_import)
        return failed(NoDirectConnectionMessage);
    if (!m_sources.administrator)
        return failed(NoRightsMessage);
    if (!validFileName(m_xmlFile->text()))
        return failed(tr("Please enter a valid XML filename."));
    // The log file is optional: an empty or blank name passes, any other must be valid.
    if (!m_logFile->text().trimmed().isEmpty() && !validFileName(m_logFile->text()))
        return failed(tr("Please enter a valid Log filename."));
    // Must come before the version check and the list load, which both work on the session's
    // current document.
    m_import->SetXmlRootFile(m_xmlFile->text().trimmed());
    if (!m_import->CheckXmlVersion())
        return failed(m_import->ErrorMessage());
    if (!m_import->Connect())
        return failed(NoConnectionMessage);
    bool listed = false;
    try {
        listed = LoadDatabaseLists();
    } catch (const std::exception &error) {
        return failed(messageOf(error));
    }
    // No message here, because a false result comes only from cacheDocumentLists, which has shown
    // its own and cleared the status.
    if (!listed)
        return false;
    bool syncCopy = false;
    try {
        syncCopy = m_import->IsSecondarySyncCopy();
    } catch (const std::exception &error) {
        m_import->Rollback();
        return failed(messageOf(error));
    }
    m_import->CloseCursors();
    setStatus(QString());
    if (syncCopy) {
        MessagePresenter::instance().showInformation(
            this, tr("This database is a synchronized copy. You cannot use the XML Import Utility on a "
                     "synchronized copy.\r\nPlease run the XML Import on the Primary database."));
        return false;
    }
    return true;
}

// Makes sure a travel history import has the records it falls back on. For branch and vendor a
// count of zero means the database has none, while an index below zero means the user hasn't
// chosen one, hence the two messages.
bool TdlgImportSetup::travelHistoryChecks()
{
    const auto refuse = [this](QWidget *focus, const QString &message) {
        if (focus)
            focus->setFocus();
        showError(message);
        return false;
    };
    if (m_bank->count() == 0)
        return refuse(nullptr, tr("Your database has no Bank Records. Please add Bank records to your database "
                                  "before continuing."));
    if (m_branch->count() == 0)
        return refuse(m_branch, tr("Your database has no Branches. Please contact your database administrator to "
                                   "add Branches to the database."));
    if (m_branch->currentIndex() < 0)
        return refuse(m_branch, tr("Please enter a default Branch"));
    if (m_vendor->count() == 0)
        return refuse(m_vendor, tr("Your database has no Vendor Profile. Please add Vendor Profiles to your "
                                   "database before continuing."));
    if (m_vendor->currentIndex() < 0)
        return refuse(m_vendor, tr("Please enter a default Vendor profile"));
    return true;
}

// Takes a run from the confirmation to the import. Each step can end it: the travel history
// checks, the question, the main page check, the rights and, for travel history, unassigned travel
// types. Nothing is imported before runImport at the end.
void TdlgImportSetup::RunNow()
{
    const bool travelHistory = m_impType == TImpType::itTravHistory;
    if (travelHistory && !travelHistoryChecks())
        return;
    if (!MessagePresenter::instance().askYesNo(this, tr("The XML Import process is about to start.\r\nOnce it "
                                                        "starts, it cannot be cancelled.\r\n\r\nDo you wish to "
                                                        "continue?")))
        return;
    // The main page is checked only when the run starts from it. A run started from the travel
    // page skips the check, which would refill the grids and could replace the assignments just
    // made there.
    const bool mainShown = m_pages->currentWidget() == m_mainPage;
    if (mainShown && !CheckMainPage())
        return;
    // CheckMainPage tests this too, but it is skipped when another page is shown.
    if (!m_sources.administrator) {
        showError(NoRightsMessage);
        return;
    }
    applyPages();
    // Tested after applyPages, because that applies the saved travel values, which may fill rows.
    // If rows are still empty, the user is taken to the travel page and starts the run again from
    // there.
    if (travelHistory && !m_travelGrid->AllAssigned()) {
        m_pages->setCurrentWidget(m_travelPage);
        m_back->setVisible(true);
        m_back->setEnabled(true);
        MessagePresenter::instance().showInformation(
            this, tr("The XML Travel Categories did not match the Database Travel Categories. You will need to map "
                     "the travel categories accordingly in order to continue."));
        return;
    }
    m_pages->setCurrentWidget(m_summaryPage);
    m_print->setVisible(true);
    runImport();
}

// Gathers the choices of all pages into m_params and the session. The order matters: categories
// are settled before codes take their defaults, and the settings are handed over last.
void TdlgImportSetup::applyPages()
{
    readMainPage();
    readRuleChoices();
    readIncludeChoices();
    readMappingChoices();
    m_categoryGrid->SaveTo(m_params.MarkCatInXMLMap);
    applyCodeDefaults();
    m_codeGrid->SaveTo(m_params.MarkCodeInXMLMap);
    // The saved values are read from the session's settings before showSummaryPage replaces those
    // settings.
    if (m_impType == TImpType::itTravHistory)
        m_travelGrid->ApplySaved(m_import->Settings().TravelValues);
    m_travelGrid->SaveTo(m_params.TravTypeInXMLMap);
    showSummaryPage();
}

// Besides filling the summary, this replaces the session's settings with those built from
// m_params, so m_params must be complete by now.
void TdlgImportSetup::showSummaryPage()
{
    m_import->Settings() = TransferSettings(m_params);
    fillSummaryOptions();
}

void TdlgImportSetup::fillSummaryOptions()
{
    ImportSummaryBoxes boxes;
    boxes.filterProfileNo = m_filterNumberBox->text();
    for (int row = 0; row < m_profileTypes->count(); ++row) {
        // Only the part before the first equals sign is kept: a checked line "3=Corporate" adds
        // "3".
        if (m_profileTypes->item(row)->checkState() == Qt::Checked)
            boxes.checkedProfileTypes << m_profileTypes->item(row)->text().section(u'=', 0, 0);
    }
    boxes.moreField = m_moreField->currentText();
    boxes.agent = m_agent->currentText();
    boxes.arc = m_arc->currentText();
    boxes.bank = m_bank->currentText();
    boxes.branch = m_branch->currentText();
    boxes.vendor = m_vendor->currentText();
    m_summaryPage->Show(m_params, ImportSummaryLines(m_params, boxes));
}

// Runs the import and adds its figures to the summary page, whether it succeeded or not.
void TdlgImportSetup::runImport()
{
    // Disabled before the import starts, so that none of these buttons can begin a second run or
    // close the form meanwhile.
    for (QWidget *button : {m_run, m_back, m_next, m_cancel, m_print})
        button->setEnabled(false);
    bool succeeded = false;
    {
        // The inner block ends the wait cursor before a message box is shown.
        WaitCursorScope wait;
        succeeded = m_import->RunImport();
    }
    QStringList result{QString(),
                       QStringLiteral("----------") + QCoreApplication::applicationName()
                           + QStringLiteral(" result:----------"),
                       QStringLiteral("XML file: ") + m_import->XmlFileProcessed(),
                       QStringLiteral("Number of Profile elements: ") + QString::number(m_import->NumProfilesParsed()),
                       QStringLiteral("Number of Profile elements with error: ")
                           + QString::number(m_import->NumProfilesWithError())};
    m_summaryPage->Append(result);
    // The summary can be printed after a failed run as well.
    m_print->setEnabled(true);
    if (succeeded) {
        m_cancel->setText(tr("Close"));
        m_cancel->setEnabled(true);
        m_cancel->setVisible(true);
        m_run->setVisible(false);
        MessagePresenter::instance().showInformation(
            this, tr("Import done.\r\nPlease view log file, if available, for details."));
    } else {
        showError(tr("Problem encountered with Import process.\r\nError message received is:\r\n")
                  + m_import->ErrorMessage());
    }
}

// Closes without asking from the main page; from any other page it asks first, also after a
// finished import, when the button reads "Close".
void TdlgImportSetup::cancelClick()
{
    if (m_pages->currentWidget() == m_mainPage
        || MessagePresenter::instance().askYesNo(this, tr("Close ") + windowTitle() + u'?'))
        reject();
}

void TdlgImportSetup::backClick()
{
    // In the two import types Back returns to the main page, whose Run now checks it again.
    m_pages->setCurrentWidget(m_mainPage);
    m_run->setVisible(true);
    m_run->setEnabled(true);
    m_back->setEnabled(false);
}

QStringList TdlgImportSetup::SummaryPrintLines() const
{
    return ImportSummaryPrintLines(windowTitle(), m_params, m_summaryPage->Lines());
}

// Accepts any paged device, so the same lines can go to a printer or a PDF writer. A failure is
// thrown for the caller to show.
void TdlgImportSetup::PrintSummary(QPagedPaintDevice &device) const
{
    if (!PrintTextLines(device, SummaryPrintLines(), m_summaryPage->MemoFont()))
        throw Exception(tr("Error Printing text."));
}

void TdlgImportSetup::printClick()
{
    QPrinter printer;
    printer.setDocName(windowTitle());
    QPrintDialog dialog(&printer, this);
    dialog.setObjectName(QStringLiteral("dlgPrint"));
    // Cancelling the print dialog prints nothing and isn't an error.
    if (dialog.exec() != QDialog::Accepted)
        return;
    try {
        PrintSummary(printer);
    } catch (const std::exception &error) {
        showError(messageOf(error));
    }
}

// Adds the unassigned names of a grid to the database and assigns the new lines to their rows.
// True means every row was already assigned or has now been given its new line; false means the
// user declined or an error was shown. The add function must return one line for each row it gets,
// in the same order, because the results are matched by position.
bool TdlgImportSetup::addNewRows(const QString &question, ImportAssignmentGrid *grid, QStringList &pickList,
                                 const std::function<QStringList(const QList<int> &rows)> &add)
{
    if (grid->AllAssigned())
        return true;
    if (!MessagePresenter::instance().askYesNo(this, question))
        return false;
    WaitCursorScope wait;
    setStatus(tr("Updating table.  Please wait."));
    const auto refuse = [this](const QString &message) {
        showError(message);
        setStatus(QString());
        return false;
    };
    if (!m_import->Connect())
        return refuse(NoConnectionMessage);
    QList<int> rows;
    for (int row = 0; row < grid->RowCount(); ++row) {
        if (grid->Value(row).isEmpty())
            rows << row;
    }
    QStringList added;
    try {
        added = add(rows);
    } catch (const std::exception &error) {
        return refuse(tr("Unable to update table.\r\n") + messageOf(error) + u'.');
    }
    // pickList is the caller's own list in m_params, so the new lines are also offered when the
    // grid is next filled. The grid gets the longer list before the values that come from it.
    pickList << added;
    grid->SetPickList(pickList);
    for (int index = 0; index < rows.size(); ++index)
        grid->SetValue(rows.at(index), added.at(index));
    setStatus(QString());
    return true;
}

bool TdlgImportSetup::AddNewCategories()
{
    return addNewRows(tr("MarketingCategory table is about to be updated.\r\nDo you wish to continue?"),
                      m_categoryGrid, m_params.FlstCategoryDb, [this](const QList<int> &rows) {
                          QStringList categories;
                          for (const int row : rows)
                              categories << m_categoryGrid->Name(row);
                          return m_import->AddCategories(categories);
                      });
}

// New codes take their category number from the category grid, so new categories should be added
// first; otherwise their codes are stored without a category.
bool TdlgImportSetup::AddNewCodes()
{
    return addNewRows(tr("MarketingCode table is about to be updated.\r\nDo you wish to continue?"), m_codeGrid,
                      m_params.FlstCodeDb, [this](const QList<int> &rows) {
                          QList<XmlImportSession::NewCode> codes;
                          for (const int row : rows) {
                              const QString name = m_codeGrid->Name(row);
                              const auto [category, code] = ImportAssignments::SplitCodeEntry(name);
                              // -1 stands for no category, both when the entry names none and when
                              // the grid has no row for it.
                              const int categoryRow = category.isEmpty() ? -1 : m_categoryGrid->RowOf(category);
                              const qint32 categoryNo =
                                  categoryRow < 0 ? -1 : ImportAssignments::LineNumber(m_categoryGrid->Value(categoryRow));
                              // A negative number becomes an empty optional, so it is never passed
                              // on as a category number.
                              codes << XmlImportSession::NewCode{
                                  categoryNo < 0 ? std::nullopt : std::optional<qint64>(categoryNo),
                                  code, name};
                          }
                          return m_import->AddCodes(codes);
                      });
}
