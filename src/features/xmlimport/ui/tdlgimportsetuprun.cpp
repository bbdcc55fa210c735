// The import form's checks, look-up lists, assignment grids, run, summary and print.
#include "features/xmlimport/ui/tdlgimportsetup.h"

#include "features/xmlimport/client/importsummarylines.h"
#include "features/xmlimport/server/importlookupqueries.h"
#include "features/xmlimport/server/tdminserts.h"
#include "features/xmlimport/server/tdmsax.h"
#include "features/xmlimport/server/tdmxml.h"
#include "features/xmlimport/server/xmlimportroutines.h"
#include "features/xmlimport/ui/importassignmentgrid.h"
#include "platform/exception.h"
#include "ui/messagepresenter.h"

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

/// The hourglass for the life of the scope.
class WaitCursor
{
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

/// The number before the "=" of a chosen line; -1 for none.
qint32 lineNumber(const QString &line)
{
    const auto number = TdmXml::WholeNumber(XmlImport::TextBefore(line, Separator));
    return number ? qint32(*number) : -1;
}

/// A file name whose folder, when it names one, exists.
bool validFileName(const QString &name)
{
    const QFileInfo info(name.trimmed());
    if (info.fileName().isEmpty())
        return false;
    return !name.contains(u'/') || info.absoluteDir().exists();
}

TFieldMap2 constantChoice(const QRadioButton *constant)
{
    return constant->isChecked() ? TFieldMap2::fm2Constant : TFieldMap2::fm2ConstantOnlyXMLValueNotFound;
}

QString upperOrNone(const QString &text)
{
    return text.trimmed().isEmpty() ? QStringLiteral("(none)") : text.toUpper();
}

} // namespace

void TdlgImportSetup::readMappingChoices()
{
    m_params.SaveProfileNoMoreField = m_saveProfileNo->isChecked();
    m_params.MapProfileNoToMoreField = m_moreField->currentText();
    m_params.MapProfileNoToMoreFieldCatNo = lineNumber(m_moreField->currentText());
    m_params.PrimAgtMap = constantChoice(m_agentConstant);
    m_params.PrimAgtName = m_agent->currentText();
    m_params.PrimAgtNoForProfRes = lineNumber(m_agent->currentText());
    m_params.BranchMap = constantChoice(m_branchConstant);
    m_params.BranchNo = lineNumber(m_branch->currentText());
    m_params.VendorMap = constantChoice(m_vendorConstant);
    m_params.VendorNo = lineNumber(m_vendor->currentText());
    m_params.BankMap = constantChoice(m_bankConstant);
    m_params.BankNo = lineNumber(m_bank->currentText());
    m_params.ArcMap = m_arcXml->isChecked()       ? TFieldMap3::fm3UseXMLValue
                      : m_arcConstant->isChecked() ? TFieldMap3::fm3Constant
                                                   : TFieldMap3::fm3ConstantOnlyXMLValueNotFound;
    m_params.Arc = m_arc->currentText();
}

void TdlgImportSetup::fillChoiceBox(QComboBox *box, const QStringList &lines)
{
    const QString chosen = box->currentText();
    const QSignalBlocker quiet(box);
    box->clear();
    box->addItems(lines);
    box->setCurrentIndex(int(lines.indexOf(chosen)));
}

bool TdlgImportSetup::PrepareToShow()
{
    if (!m_sax) {
        showError(NoDirectConnectionMessage);
        return false;
    }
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
        if (m_bank->count() == 0) {
            m_bank->setEditable(true);
            m_bank->setEditText(QStringLiteral("1"));
        } else {
            int first = -1;
            for (int row = 0; row < m_bank->count() && first < 0; ++row) {
                if (m_bank->itemText(row).startsWith(QStringLiteral("1=")))
                    first = row;
            }
            m_bank->setCurrentIndex(first);
        }
        m_bankConstant->setChecked(true);
        m_bankConditional->setEnabled(false);
    }
    readMappingChoices();
    return true;
}

bool TdlgImportSetup::LoadDatabaseLists()
{
    const QString document = m_sax->XmlFileProcessed();
    if (!m_xml->ConnectToDB())
        throw Exception(NoConnectionMessage);
    const QStringList profileTypes = m_lookups->ProfileTypes();
    // Filling the list checks nothing: only the user's check chooses the type filter.
    const QSignalBlocker quiet(m_profileTypes);
    m_profileTypes->clear();
    for (const QString &line : profileTypes) {
        auto *item = new QListWidgetItem(line, m_profileTypes);
        item->setCheckState(Qt::Unchecked);
    }
    m_filterType->setEnabled(!profileTypes.isEmpty());
    m_profileTypes->setEnabled(!profileTypes.isEmpty());

    m_sax->DefPhoneCC.clear();
    m_sax->DefPhoneAC.clear();
    const auto phone = m_lookups->PhoneDefaults(m_sources.loginName);
    if (!phone) {
        m_xml->DisconnectFromDB();
        m_xml->Commit();
        throw Exception(ImportLookupQueries::PhoneDefaultsMessage);
    }
    m_sax->DefPhoneCC = phone->countryCode;
    m_sax->DefPhoneAC = phone->areaCode;

    fillChoiceBox(m_agent, m_lookups->Agents());
    fillChoiceBox(m_branch, m_lookups->Branches());
    fillChoiceBox(m_vendor, m_lookups->Vendors());
    fillChoiceBox(m_bank, m_lookups->Banks());
    fillChoiceBox(m_arc, m_lookups->ArcNumbers());
    fillChoiceBox(m_moreField, m_lookups->MoreFieldCategories());
    m_params.FlstTravelTypeDb = m_lookups->TravelTypes();
    m_params.FlstCategoryDb = m_lookups->MarketingCategories();
    m_params.FlstCodeDb = m_lookups->MarketingCodes();
    bool loaded = true;
    if (m_documentLists.Cached() && document == m_params.FstrOldSample) {
        fillTravelTypeGrid();
        fillCategoryGrid();
        fillCodeGrid();
    } else if (document != m_params.FstrOldSample) {
        loaded = cacheDocumentLists();
    }
    m_xml->DisconnectFromDB();
    m_xml->Commit();
    return loaded;
}

bool TdlgImportSetup::cacheDocumentLists()
{
    const QString document = m_sax->XmlFileProcessed();
    QFile file(document);
    QString failure;
    if (!file.open(QIODevice::ReadOnly))
        failure = file.errorString();
    else if (!m_documentLists.CacheXmlLists(m_reader, file))
        failure = m_documentLists.ErrorMessage();
    if (!failure.isEmpty()) {
        m_documentLists = XmlImport::ImportMappingLists();
        showError(ListsFailure + failure);
        setStatus(QString());
        return false;
    }
    m_params.FlstTravelTypeXml = m_documentLists.TravelTypes();
    m_params.FlstMarketingXml = m_documentLists.CategoryCodes();
    fillTravelTypeGrid();
    fillCategoryGrid();
    fillCodeGrid();
    m_params.FstrOldSample = document;
    return true;
}

void TdlgImportSetup::fillTravelTypeGrid()
{
    m_travelGrid->Clear(m_params.FlstTravelTypeDb);
    for (const QString &type : std::as_const(m_params.FlstTravelTypeXml)) {
        if (!type.trimmed().isEmpty())
            m_travelGrid->AddRow(type, XmlImport::FindNameByValue(type, m_params.FlstTravelTypeDb, true, true));
    }
    m_travelGrid->SaveTo(m_params.TravTypeInXMLMap);
}

void TdlgImportSetup::fillCategoryGrid()
{
    QStringList categories;
    for (const QString &pair : std::as_const(m_params.FlstMarketingXml)) {
        const QString category = XmlImport::TextBefore(pair, Separator);
        if (!categories.contains(category))
            categories << category;
    }
    categories.sort();
    m_categoryGrid->Clear(m_params.FlstCategoryDb);
    for (const QString &category : std::as_const(categories))
        m_categoryGrid->AddRow(category, XmlImport::FindNameByValue(category, m_params.FlstCategoryDb, true, true));
}

void TdlgImportSetup::fillCodeGrid()
{
    m_codeGrid->Clear(m_params.FlstCodeDb);
    for (const QString &pair : std::as_const(m_params.FlstMarketingXml)) {
        const QString name = u'{' + XmlImport::TextBefore(pair, Separator) + QStringLiteral("}{")
                             + XmlImport::TextAfter(pair, Separator) + u'}';
        if (m_codeGrid->RowOf(name) < 0)
            m_codeGrid->AddRow(name, XmlImport::FindNameByValue(name, m_params.FlstCodeDb, true, true));
    }
}

void TdlgImportSetup::applyCodeDefaults()
{
    // A code row whose category row is assigned takes the stored code of that category and its value.
    for (int row = 0; row < m_codeGrid->RowCount(); ++row) {
        if (!m_codeGrid->Value(row).isEmpty())
            continue;
        const QString name = m_codeGrid->Name(row);
        const qsizetype middle = name.indexOf(QStringLiteral("}{"));
        if (middle < 0)
            continue;
        const QString category = name.mid(1, middle - 1);
        const QString code = name.mid(middle + 2).chopped(1);
        const int categoryRow = m_categoryGrid->RowOf(category);
        if (categoryRow < 0)
            continue;
        const QString description = XmlImport::TextAfter(m_categoryGrid->Value(categoryRow), Separator);
        if (description.isEmpty())
            continue;
        const QString wanted = u'{' + description + QStringLiteral("}{") + code.toUpper() + u'}';
        const QString line = XmlImport::FindNameByValue(wanted, m_params.FlstCodeDb, true, true);
        if (!line.isEmpty())
            m_codeGrid->SetValue(row, line);
    }
}

void TdlgImportSetup::applyTravelValues()
{
    // The assignments of the last run stay: a row the settings assigned takes that travel type again.
    for (int row = 0; row < m_travelGrid->RowCount(); ++row) {
        const QString saved =
            XmlImport::FindValueByName(m_travelGrid->Name(row), m_sax->Settings.TravelValues, false, true);
        if (saved.isEmpty()
            || saved.compare(XmlImport::TextAfter(m_travelGrid->Value(row), Separator), Qt::CaseInsensitive) == 0)
            continue;
        const QString line = XmlImport::FindNameByValue(saved, m_params.FlstTravelTypeDb, true, true);
        if (!line.isEmpty())
            m_travelGrid->SetValue(row, line);
    }
}

bool TdlgImportSetup::CheckMainPage()
{
    WaitCursor wait;
    setStatus(tr("Reading XML file and database.  Please wait."));
    const auto failed = [this](const QString &message) {
        showError(message);
        setStatus(QString());
        return false;
    };
    if (!m_sax)
        return failed(NoDirectConnectionMessage);
    if (!m_sources.administrator)
        return failed(NoRightsMessage);
    if (!validFileName(m_xmlFile->text()))
        return failed(tr("Please enter a valid XML filename."));
    if (!m_logFile->text().trimmed().isEmpty() && !validFileName(m_logFile->text()))
        return failed(tr("Please enter a valid Log filename."));
    m_sax->SetXmlRootFile(m_xmlFile->text().trimmed());
    if (!m_sax->CheckXmlVersion())
        return failed(m_sax->ErrorMessage);
    if (!m_xml->ConnectToDB())
        return failed(NoConnectionMessage);
    bool listed = false;
    try {
        listed = LoadDatabaseLists();
    } catch (const std::exception &error) {
        return failed(messageOf(error));
    }
    if (!listed)
        return false;
    bool syncCopy = false;
    try {
        syncCopy = m_xml->CheckSyncEnabled() && !m_xml->CheckIsSyncPrimaryDatabase();
    } catch (const std::exception &error) {
        m_xml->Rollback();
        return failed(messageOf(error));
    }
    m_xml->DisconnectFromDB();
    m_xml->Commit();
    setStatus(QString());
    if (syncCopy) {
        MessagePresenter::instance().showInformation(
            this, tr("This database is a synchronized copy. You cannot use the XML Import Utility on a "
                     "synchronized copy.\r\nPlease run the XML Import on the Primary database."));
        return false;
    }
    return true;
}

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

void TdlgImportSetup::RunNow()
{
    const bool travelHistory = m_impType == TImpType::itTravHistory;
    if (travelHistory && !travelHistoryChecks())
        return;
    if (!MessagePresenter::instance().askYesNo(this, tr("The XML Import process is about to start.\r\nOnce it "
                                                        "starts, it cannot be cancelled.\r\n\r\nDo you wish to "
                                                        "continue?")))
        return;
    const bool mainShown = m_pages->currentWidget() == m_mainPage;
    if (mainShown && !CheckMainPage())
        return;
    if (!m_sources.administrator) {
        showError(NoRightsMessage);
        return;
    }
    applyPages();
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

void TdlgImportSetup::applyPages()
{
    readMainPage();
    readRuleChoices();
    readIncludeChoices();
    readMappingChoices();
    m_categoryGrid->SaveTo(m_params.MarkCatInXMLMap);
    applyCodeDefaults();
    m_codeGrid->SaveTo(m_params.MarkCodeInXMLMap);
    if (m_impType == TImpType::itTravHistory)
        applyTravelValues();
    m_travelGrid->SaveTo(m_params.TravTypeInXMLMap);
    showSummaryPage();
}

void TdlgImportSetup::showSummaryPage()
{
    m_summaryXml->setText(m_params.XMLFileName.toUpper());
    m_summaryDatabase->setText(m_params.DBPath.toUpper());
    m_summaryLogin->setText(m_params.UserName.toUpper());
    m_summaryLog->setText(upperOrNone(m_params.LogFileName));
    m_sax->Settings = TransferSettings(m_params);
    fillSummaryOptions();
}

void TdlgImportSetup::fillSummaryOptions()
{
    ImportSummaryBoxes boxes;
    boxes.filterProfileNo = m_filterNumberBox->text();
    for (int row = 0; row < m_profileTypes->count(); ++row) {
        if (m_profileTypes->item(row)->checkState() == Qt::Checked)
            boxes.checkedProfileTypes << XmlImport::TextBefore(m_profileTypes->item(row)->text(), Separator);
    }
    boxes.moreField = m_moreField->currentText();
    boxes.agent = m_agent->currentText();
    boxes.arc = m_arc->currentText();
    boxes.bank = m_bank->currentText();
    boxes.branch = m_branch->currentText();
    boxes.vendor = m_vendor->currentText();
    m_memo->setPlainText(ImportSummaryLines(m_params, boxes).join(u'\n'));
}

void TdlgImportSetup::runImport()
{
    for (QWidget *button : {m_run, m_back, m_next, m_cancel, m_print})
        button->setEnabled(false);
    bool succeeded = false;
    {
        WaitCursor wait;
        succeeded = m_sax->RunImport();
        m_xml->DisconnectFromDB();
    }
    QStringList result{QString(),
                       QStringLiteral("----------") + QCoreApplication::applicationName()
                           + QStringLiteral(" result:----------"),
                       QStringLiteral("XML file: ") + m_sax->XmlFileProcessed(),
                       QStringLiteral("Number of Profile elements: ") + QString::number(m_sax->NumProfilesParsed()),
                       QStringLiteral("Number of Profile elements with error: ")
                           + QString::number(m_sax->NumProfilesWithError())};
    for (const QString &line : std::as_const(result))
        m_memo->appendPlainText(line);
    m_memo->moveCursor(QTextCursor::End);
    m_memo->verticalScrollBar()->setValue(m_memo->verticalScrollBar()->maximum());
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
                  + m_sax->ErrorMessage);
    }
}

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
    QStringList lines{windowTitle() + QStringLiteral(", ")
                          + QLocale().toString(QDateTime::currentDateTime(), QLocale::ShortFormat),
                      QString(),
                      QString(),
                      QStringLiteral("XML file name: ") + m_params.XMLFileName.toUpper(),
                      QStringLiteral("VELOR Database: ") + m_params.DBPath.toUpper(),
                      QStringLiteral("Login name: ") + m_params.UserName.toUpper(),
                      QStringLiteral("Log filename: ") + upperOrNone(m_params.LogFileName),
                      QString()};
    lines << m_memo->toPlainText().split(u'\n');
    return lines;
}

void TdlgImportSetup::PrintSummary(QPagedPaintDevice &device) const
{
    QPainter painter;
    if (!painter.begin(&device))
        throw Exception(tr("Error Printing text."));
    painter.setFont(m_memo->font());
    const int lineHeight = painter.fontMetrics().lineSpacing();
    const int pageHeight = painter.viewport().height();
    int y = lineHeight;
    for (const QString &line : SummaryPrintLines()) {
        if (y > pageHeight) {
            device.newPage();
            y = lineHeight;
        }
        painter.drawText(0, y, line);
        y += lineHeight;
    }
    painter.end();
}

void TdlgImportSetup::printClick()
{
    QPrinter printer;
    printer.setDocName(windowTitle());
    QPrintDialog dialog(&printer, this);
    dialog.setObjectName(QStringLiteral("dlgPrint"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    try {
        PrintSummary(printer);
    } catch (const std::exception &error) {
        showError(messageOf(error));
    }
}

bool TdlgImportSetup::addNewRows(const QString &question, ImportAssignmentGrid *grid, QStringList &pickList,
                                 const std::function<QString(int row)> &addRow)
{
    if (grid->AllAssigned())
        return true;
    if (!MessagePresenter::instance().askYesNo(this, question))
        return false;
    WaitCursor wait;
    setStatus(tr("Updating table.  Please wait."));
    if (!m_xml->ConnectToDB()) {
        showError(NoConnectionMessage);
        setStatus(QString());
        return false;
    }
    const QStringList before = pickList;
    QList<std::pair<int, QString>> assigned;
    try {
        m_inserts->SetWithKSPlusFields(true);
        for (int row = 0; row < grid->RowCount(); ++row) {
            if (grid->Value(row).isEmpty())
                assigned << std::pair{row, addRow(row)};
        }
        m_xml->Commit();
    } catch (const std::exception &error) {
        m_xml->DisconnectFromDB();
        m_xml->Rollback();
        pickList = before;
        grid->SetPickList(pickList);
        showError(tr("Unable to update table.\r\n") + messageOf(error) + u'.');
        setStatus(QString());
        return false;
    }
    m_xml->DisconnectFromDB();
    for (const auto &[row, line] : std::as_const(assigned))
        pickList << line;
    grid->SetPickList(pickList);
    for (const auto &[row, line] : std::as_const(assigned))
        grid->SetValue(row, line);
    setStatus(QString());
    return true;
}

bool TdlgImportSetup::AddNewCategories()
{
    return addNewRows(tr("MarketingCategory table is about to be updated.\r\nDo you wish to continue?"),
                      m_categoryGrid, m_params.FlstCategoryDb, [this](int row) {
                          const QString category = m_categoryGrid->Name(row);
                          return QString::number(m_lookups->AddCategory(*m_inserts, category)) + Separator
                                 + category;
                      });
}

bool TdlgImportSetup::AddNewCodes()
{
    return addNewRows(tr("MarketingCode table is about to be updated.\r\nDo you wish to continue?"), m_codeGrid,
                      m_params.FlstCodeDb, [this](int row) {
                          const QString name = m_codeGrid->Name(row);
                          const qsizetype middle = name.indexOf(QStringLiteral("}{"));
                          const QString category = middle < 0 ? QString() : name.mid(1, middle - 1);
                          const QString code = middle < 0 ? name : name.mid(middle + 2).chopped(1);
                          const int categoryRow = m_categoryGrid->RowOf(category);
                          const qint32 categoryNo =
                              categoryRow < 0 ? -1 : lineNumber(m_categoryGrid->Value(categoryRow));
                          const qint64 codeNo = m_lookups->AddCode(
                              *m_inserts, categoryNo < 0 ? std::nullopt : std::optional<qint64>(categoryNo), code);
                          return QString::number(codeNo) + Separator + name;
                      });
}
