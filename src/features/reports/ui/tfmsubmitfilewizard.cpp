/*
 * Leads the user through three steps and a summary, then writes one data file line per covered
 * profile and optionally e-mails the file. GoToStep is the single way between steps: it validates,
 * sets m_stepNo, switches the page and, on Finished, starts runHandoff. The controls hold the
 * choices until lineChoices, Settings and buildSummaryText read them. SetCurrentGrid must supply
 * the grid and its dataset before the run, because the rows come from there. Settings are loaded
 * in the constructor and saved at the end of a successful run.
 */
#include "features/reports/ui/tfmsubmitfilewizard.h"

#include "client/tdmbaselocaldatasnap.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/profiles/client/tdmprofileclient.h"
#include "features/query/ui/topdbgrid.h"
#include "features/reports/client/handoffdatafile.h"
#include "features/reports/client/labelrun.h"
#include "features/reports/client/reportemailform.h"
#include "features/reports/ui/tfmprogressgen.h"
#include "features/security/client/tdmlocaluserprofile.h"
#include "platform/exception.h"
#include "ui/messagepresenter.h"
#include "ui/tfmprogresspercent.h"
#include "ui/waitcursorscope.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateTime>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// The texts are indexed by step number, so their order must follow Step1 to Step3. They are only
// marked for translation here and looked up in stepMemo, as a static array may be initialised
// before a translator is installed.
const char *const StepTexts[] = {
    QT_TRANSLATE_NOOP("TfmSubmitFileWizard",
                      "** Step 1 **\n\nThe data file may include the profile information of every record: its "
                      "name, address and primary phone, e-mail and fax. Uncheck \"Include Profile Information\" "
                      "to leave it out.\n\nThe Default Branch ID must be entered before continuing: it fills in "
                      "the Branch ID of any record that does not have one (the profile has no branch, or its "
                      "branch record has no branch ID)."),
    QT_TRANSLATE_NOOP("TfmSubmitFileWizard",
                      "** Step 2 **\n\nChoose the marketing category whose codes fill each marketing field of "
                      "the data file. A profile's codes of one category are separated by the sub-delimiter."),
    QT_TRANSLATE_NOOP("TfmSubmitFileWizard",
                      "** Step 3 **\n\nThe data file can be delivered in two ways:\n- Save to Disk: written to "
                      "the file named below.\n- E-mail (as an Attachment): attached to a new e-mail whose text "
                      "is the summary."),
};

// The context must equal the one in the QT_TRANSLATE_NOOP marks; with another one the lookup fails
// and the source text comes back.
QString wizardTr(const char *text)
{
    return QCoreApplication::translate("TfmSubmitFileWizard", text);
}

QPlainTextEdit *stepMemo(QWidget *parent, int step)
{
    auto *memo = new QPlainTextEdit(wizardTr(StepTexts[step]), parent);
    memo->setObjectName(QStringLiteral("mmStep%1").arg(step + 1));
    memo->setReadOnly(true);
    memo->setMaximumHeight(130);
    return memo;
}

// Returns the widget with its own type, so creating, naming and assigning it fit in one
// expression.
template <typename W>
W *named(W *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

/// A field of the row the grid shows, or of its twin name; -1 when neither holds a value.
qint64 keyOfRow(DataSet &rows, const QString &field, const QString &twin)
{
    // The twin is read only when the first field is missing or null: with PROFILENO null and
    // PROFILE_LINKNO 812 the result is 812. The values are those of the dataset's current record,
    // so callers move to the row first.
    for (const QString &name : {field, twin}) {
        const Field *found = rows.findField(name);
        if (found && !found->isNull())
            return found->asLargeInt();
    }
    return -1;
}

} // namespace

TfmSubmitFileWizard::TfmSubmitFileWizard(Sources sources, QWidget *parent)
    : TfmKSBase(parent, true)
    , m_sources(std::move(sources))
{
    setObjectName(QStringLiteral("fmSubmitFileWizard"));
    setWindowTitle(tr("File Handoff"));
    // Without a connection m_profile stays null; the window still opens, but writeDataFile then
    // raises.
    if (m_sources.connection)
        m_profile = CreateClientDM<TdmProfileClient>(m_sources.connection);

    // GoToStep uses the step number as the page index, so the pages must be added in the order of
    // the steps.
    m_pages = named(new QStackedWidget(this), "pcSteps");
    m_pages->addWidget(buildStep1());
    m_pages->addWidget(buildStep2());
    m_pages->addWidget(buildStep3());
    m_pages->addWidget(buildSummary());

    btnCancel = named(new QPushButton(tr("Cancel"), this), "btnCancel");
    btnPrevious = named(new QPushButton(tr("<< Previous"), this), "btnPrevious");
    btnNext = named(new QPushButton(tr("Next >>"), this), "btnNext");
    btnCreateMailer = named(new QPushButton(tr("Mailer"), this), "btnCreateMailer");
    btnCreateMailer->setEnabled(false);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnCreateMailer);
    buttons->addStretch();
    for (QPushButton *button : {btnCancel, btnPrevious, btnNext})
        buttons->addWidget(button);
    auto *main = new QVBoxLayout(this);
    main->addWidget(m_pages, 1);
    main->addLayout(buttons);
    resize(560, 460);

    // The order matters. The lists must be filled before loadSettings, because a saved position is
    // applied only if the list has it. The signals are connected before it too, so restored values
    // update the dependent controls. The two update calls are still needed, as a value that does
    // not change sends no signal.
    fillChoices();
    connectControls();
    updateProfileInfoControls();
    updateFileNameControls();
    loadSettings();
    updateButtons();
}

TfmSubmitFileWizard::~TfmSubmitFileWizard() = default;

// The position in this list goes into the line choices and is saved as addressIndex, so reordering
// the entries changes what stored settings select.
QStringList TfmSubmitFileWizard::AddressChoices()
{
    return {tr("Primary Address (Secondary if within time frame)"), tr("Primary"), tr("Bill To"), tr("Ship To"),
            tr("Alternate"), tr("Secondary")};
}

// Label i belongs to cbMark[i] on the page and in the summary. The list must have at least
// MarketingCount entries, because labels.at(i) is read for each of them.
QStringList TfmSubmitFileWizard::MarketingLabels()
{
    return {tr("When"), tr("Where"), tr("With Whom"), tr("What Type"), tr("What Interest"), tr("What Budget"),
            tr("Client Status")};
}

QWidget *TfmSubmitFileWizard::buildStep1()
{
    auto *page = new QWidget(this);
    auto *profilesFrom = named(new QGroupBox(tr("Profiles from:"), page), "rgUseProfs");
    rbCurrent = named(new QRadioButton(tr("Current Results from the Profile Manager"), profilesFrom), "rbCurrent");
    rbSelected = named(new QRadioButton(tr("Selected Results from the Profile Manager"), profilesFrom), "rbSelected");
    rbCurrent->setChecked(true);
    auto *choice = new QVBoxLayout(profilesFrom);
    choice->addWidget(rbCurrent);
    choice->addWidget(rbSelected);
    chIncProfInfo = named(new QCheckBox(tr("Include Profile Information"), page), "chIncProfInfo");
    chIncProfInfo->setChecked(true);
    cbAddress = named(new QComboBox(page), "cbAddress");
    cbAddress->addItems(AddressChoices());
    cbMonth = named(new QComboBox(page), "cbMonth");
    cbBranchID = named(new QComboBox(page), "cbBranchID");
    // An ID that is not in the list can be typed, which is why the code reads currentText rather
    // than the item's data.
    cbBranchID->setEditable(true);

    auto *fields = new QFormLayout;
    fields->addRow(chIncProfInfo);
    fields->addRow(tr("Use Profile Address:"), cbAddress);
    fields->addRow(tr("For the month of:"), cbMonth);
    fields->addRow(tr("Branch ID:"), cbBranchID);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(stepMemo(page, Step1));
    layout->addWidget(profilesFrom);
    layout->addLayout(fields);
    layout->addStretch();
    return page;
}

QWidget *TfmSubmitFileWizard::buildStep2()
{
    auto *page = new QWidget(this);
    // This is the value until loadSettings brings a stored one. The limit of five characters also
    // cuts text set by code.
    edSubDelim = named(new QLineEdit(QStringLiteral("^"), page), "edSubDelim");
    edSubDelim->setMaxLength(5);
    auto *tables = named(new QGroupBox(tr("Marketing Tables"), page), "gbMarketing");
    auto *rows = new QFormLayout(tables);
    const QStringList labels = MarketingLabels();
    for (int i = 0; i < HandoffProfileRow::MarketingCount; ++i) {
        cbMark[i] = new QComboBox(tables);
        // Object names count from 1 and the array from 0, so cbMark[0] is named "cbMark1".
        cbMark[i]->setObjectName(QStringLiteral("cbMark%1").arg(i + 1));
        rows->addRow(labels.at(i), cbMark[i]);
    }
    auto *delimiter = new QFormLayout;
    delimiter->addRow(tr("Sub-delimiter"), edSubDelim);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(stepMemo(page, Step2));
    layout->addLayout(delimiter);
    layout->addWidget(tables);
    layout->addStretch();
    return page;
}

QWidget *TfmSubmitFileWizard::buildStep3()
{
    auto *page = new QWidget(this);
    cbDelivery = named(new QComboBox(page), "cbDelivery");
    // The code tests the position, not the text: 0 is the disk and 1 the e-mail, so the order of
    // these items is fixed.
    cbDelivery->addItems({tr("Save to Disk"), tr("E-mail (as an Attachment)")});
    lbDataFileName = named(new QLabel(tr("Data File Name:"), page), "lbDataFileName");
    edDataFileName = named(new QLineEdit(page), "edDataFileName");
    btnDataFileName = named(new QPushButton(QStringLiteral("..."), page), "btnDataFileName");
    auto *file = new QHBoxLayout;
    file->addWidget(edDataFileName, 1);
    file->addWidget(btnDataFileName);
    auto *fields = new QFormLayout;
    fields->addRow(tr("Data File Delivery:"), cbDelivery);
    fields->addRow(lbDataFileName, file);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(stepMemo(page, Step3));
    layout->addLayout(fields);
    layout->addStretch();
    return page;
}

QWidget *TfmSubmitFileWizard::buildSummary()
{
    auto *page = new QWidget(this);
    mmSummary = named(new QPlainTextEdit(page), "mmSummary");
    mmSummary->setReadOnly(true);
    mmSummary->setLineWrapMode(QPlainTextEdit::NoWrap);
    btnPrinterSetup = named(new QPushButton(tr("Printer Setup"), page), "btnPrinterSetup");
    btnPrint = named(new QPushButton(tr("Print"), page), "btnPrint");
    btnCopy = named(new QPushButton(tr("Copy"), page), "btnCopy");
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton *button : {btnPrinterSetup, btnPrint, btnCopy})
        buttons->addWidget(button);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(tr("File Handoff Summary:"), page));
    layout->addWidget(mmSummary, 1);
    layout->addLayout(buttons);
    return page;
}

void TfmSubmitFileWizard::fillChoices()
{
    const QLocale locale;
    for (int month = 1; month <= 12; ++month)
        cbMonth->addItem(locale.standaloneMonthName(month), month);
    // Months count from 1 and positions from 0: in March, month() is 3 and item 2 is chosen.
    cbMonth->setCurrentIndex(QDate::currentDate().month() - 1);
    for (const auto &[branchNo, branchId] : std::as_const(m_sources.branchIds))
        cbBranchID->addItem(branchId, branchNo);
    // With no branches the box starts blank, and mayLeaveStep holds the user on the first step
    // until an ID is typed.
    cbBranchID->setCurrentIndex(cbBranchID->count() > 0 ? 0 : -1);
    for (QComboBox *box : cbMark) {
        // The blank first item carries key 0, which lineChoices passes on when no category is
        // picked. It also makes the number shown before each category equal its position in the
        // box.
        box->addItem(QString(), qint64(0));
        int position = 0;
        for (const auto &[categoryNo, name] : std::as_const(m_sources.marketingCategories))
            box->addItem(QStringLiteral("%1. %2").arg(++position).arg(name), categoryNo);
        box->setCurrentIndex(0);
    }
    cbDelivery->setCurrentIndex(m_sources.emailByDefault ? 1 : 0);
    cbAddress->setCurrentIndex(0);
}

void TfmSubmitFileWizard::connectControls()
{
    // The step is read at the moment of the click. From the summary this leads to Finished, so the
    // same button starts the handoff.
    connect(btnNext, &QPushButton::clicked, this, [this] { GoToStep(m_stepNo + 1); });
    connect(btnPrevious, &QPushButton::clicked, this, [this] { GoToStep(m_stepNo - 1); });
    connect(btnCancel, &QPushButton::clicked, this, &QWidget::close);
    connect(btnCreateMailer, &QPushButton::clicked, this, &TfmSubmitFileWizard::btnCreateMailerClick);
    connect(chIncProfInfo, &QCheckBox::toggled, this, &TfmSubmitFileWizard::updateProfileInfoControls);
    connect(cbDelivery, &QComboBox::currentIndexChanged, this, &TfmSubmitFileWizard::updateFileNameControls);
    // The e-mailed file is named for the branch ID the summary shows.
    connect(cbBranchID, &QComboBox::currentTextChanged, this, [this] { m_emailFileName.clear(); });
    connect(btnDataFileName, &QPushButton::clicked, this, &TfmSubmitFileWizard::chooseDataFile);
    connect(btnPrinterSetup, &QPushButton::clicked, this, &TfmSubmitFileWizard::printerSetup);
    connect(btnPrint, &QPushButton::clicked, this, &TfmSubmitFileWizard::printSummaryWithDialog);
    connect(btnCopy, &QPushButton::clicked, this, &TfmSubmitFileWizard::btnCopyClick);
}

// Passing null clears both pointers; coveredRows then returns nothing and writeDataFile raises.
void TfmSubmitFileWizard::SetCurrentGrid(TOPDBGrid *grid)
{
    m_grid = grid;
    m_dataset = grid ? grid->DataSource() : nullptr;
}

// Disabled boxes keep their values, and lineChoices still passes these along with the
// includeProfileInfo flag.
void TfmSubmitFileWizard::updateProfileInfoControls()
{
    const bool on = chIncProfInfo->isChecked();
    cbAddress->setEnabled(on);
    cbMonth->setEnabled(on);
}

void TfmSubmitFileWizard::updateFileNameControls()
{
    const bool toDisk = cbDelivery->currentIndex() == 0;
    lbDataFileName->setVisible(toDisk);
    edDataFileName->setVisible(toDisk);
    btnDataFileName->setVisible(toDisk);
}

void TfmSubmitFileWizard::updateButtons()
{
    // Mailers need all three: the summary has been reached, the login has the right, and a creator
    // is installed. The button stays available after the run, while Previous and Next do not.
    btnCreateMailer->setEnabled(m_stepNo >= SummaryStep && m_sources.mayCreateMailers && MailerCreator::Instance());
    btnPrevious->setEnabled(m_stepNo >= Step2 && m_stepNo <= SummaryStep);
    btnNext->setEnabled(m_stepNo <= SummaryStep);
    btnNext->setText(m_stepNo == SummaryStep ? tr("Finish") : tr("Next >>"));
}

bool TfmSubmitFileWizard::mayLeaveStep(int target)
{
    // Going back is never held up, so a step with incomplete entries can be left backwards.
    if (target <= m_stepNo)
        return true;
    // Spaces alone count as blank, because the ID is trimmed here just as it is when used.
    if (m_stepNo == Step1 && cbBranchID->currentText().trimmed().isEmpty()) {
        MessagePresenter::instance().showInformation(this, tr("Branch ID must not be BLANK."));
        return false;
    }
    if (m_stepNo == Step3 && cbDelivery->currentIndex() == 0 && edDataFileName->text().trimmed().isEmpty()) {
        MessagePresenter::instance().showInformation(this, tr("Invalid file name."));
        edDataFileName->setFocus();
        return false;
    }
    // DataFileName is called here for the exception it may raise; on success the name it made is
    // kept and used again for the summary and the file.
    if (m_stepNo == Step3 && cbDelivery->currentIndex() == 1) {
        // The branch ID names the e-mailed file: one that would leave the private folder is refused here.
        try {
            DataFileName();
        } catch (const Exception &error) {
            MessagePresenter::instance().showInformation(this, error.message());
            return false;
        }
    }
    return true;
}

void TfmSubmitFileWizard::GoToStep(int step)
{
    if (step < Step1 || step > Finished || !mayLeaveStep(step))
        return;
    // The step is stored before anything else runs, because updateButtons and FormCloseQuery
    // decide by it.
    m_stepNo = step;
    if (step <= Step3) {
        m_pages->setCurrentIndex(step);
        if (step == Step3)
            updateFileNameControls();
    } else if (step == SummaryStep) {
        buildSummaryText();
        m_pages->setCurrentIndex(SummaryStep);
    }
    updateButtons();
    // Finished has no page of its own: the summary stays in view and receives the progress lines.
    // The buttons are updated first, so Next is already disabled while the file is written.
    if (step == Finished)
        runHandoff();
}

// For the disk this is whatever the field holds now. For the e-mail the name is cached until the
// branch ID text changes or emailDataFile clears it, so repeated calls give the same path in the
// private folder.
QString TfmSubmitFileWizard::DataFileName()
{
    if (cbDelivery->currentIndex() == 0)
        return edDataFileName->text().trimmed();
    // Made once: the summary names the file the e-mail carries.
    if (m_emailFileName.isEmpty())
        m_emailFileName = HandoffDataFile::emailFileName(m_emailFolder.path(), cbBranchID->currentText().trimmed());
    return m_emailFileName;
}

// The text is rebuilt from the controls on each arrival at the summary, replacing the old one.
// Those controls are on other pages, so it still matches the choices when Finish is pressed. The
// time shown is that of the arrival, not of the run.
void TfmSubmitFileWizard::buildSummaryText()
{
    const QString fileName = DataFileName();
    QStringList lines{tr("Date/Time: ") + QLocale().toString(QDateTime::currentDateTime(), QLocale::ShortFormat),
                      tr("User Name: ") + m_sources.userName + QStringLiteral(" (") + m_sources.loginName
                          + QStringLiteral(")"),
                      QString(44, u'-'),
                      tr("** Summary **"),
                      QString(),
                      tr("* Step1:"),
                      tr("Profiles from:") + u' ' + (rbSelected->isChecked() ? rbSelected : rbCurrent)->text()};
    if (chIncProfInfo->isChecked())
        lines << u'*' + chIncProfInfo->text() + u'*' + u' ' + tr("Use Profile Address:") + u' '
                + cbAddress->currentText() + u' ' + tr("For the month of:") + u' ' + cbMonth->currentText();
    lines << tr("Branch ID:") + u' ' + cbBranchID->currentText().trimmed() << QString() << tr("* Step2:")
          << tr("Sub-delimiter") + QStringLiteral(" \"") + edSubDelim->text() + u'"';
    const QStringList labels = MarketingLabels();
    for (int i = 0; i < HandoffProfileRow::MarketingCount; ++i)
        lines << labels.at(i) + QStringLiteral(" = ") + cbMark[i]->currentText();
    lines << QString() << tr("* Step3:") << tr("Data File Name:") + u' ' + fileName
          << tr("Data File Delivery:") + u' ' + cbDelivery->currentText();
    mmSummary->setPlainText(lines.join(u'\n'));
}

// The lines come from the memo, so after a run they include the progress summary. An empty memo
// gives one empty line, not an empty list.
QStringList TfmSubmitFileWizard::SummaryLines() const
{
    return mmSummary->toPlainText().split(u'\n');
}

HandoffLineChoices TfmSubmitFileWizard::lineChoices() const
{
    HandoffLineChoices choices;
    choices.includeProfileInfo = chIncProfInfo->isChecked();
    choices.addressChoice = cbAddress->currentIndex();
    // Only the month matters; year 2000 and day 1 just make a valid date. Position 4 becomes 1 May
    // 2000.
    choices.monthColumn = LabelRun::MonthColumnName(QDate(2000, cbMonth->currentIndex() + 1, 1));
    choices.defaultBranchId = cbBranchID->currentText().trimmed();
    for (int i = 0; i < HandoffProfileRow::MarketingCount; ++i)
        choices.categories[i] = cbMark[i]->currentData().toLongLong();
    choices.subDelimiter = edSubDelim->text();
    return choices;
}

// Gives row numbers counted from 0, while record numbers count from 1, so callers add 1. Selected
// rows keep the order of the selection model and are not sorted; without a dataset the list is
// empty.
QList<int> TfmSubmitFileWizard::coveredRows() const
{
    QList<int> rows;
    if (!m_dataset)
        return rows;
    if (rbSelected->isChecked()) {
        if (m_grid && m_grid->selectionModel()) {
            for (const QModelIndex &index : m_grid->selectionModel()->selectedRows())
                rows << index.row();
        }
        return rows;
    }
    for (int row = 0; row < m_dataset->recordCount(); ++row)
        rows << row;
    return rows;
}

// An exception at any stage skips the stages after it and is shown here. The step remains
// Finished, so Previous and Next stay disabled after a failure as well.
void TfmSubmitFileWizard::runHandoff()
{
    btnNext->setEnabled(false);
    btnPrevious->setEnabled(false);
    btnCancel->setText(tr("Close"));
    try {
        // Without a selection the row the grid is on is the one chosen.
        if (m_grid && m_dataset && m_grid->selectionModel() && !m_grid->selectionModel()->hasSelection()
            && !m_dataset->isEmpty())
            m_grid->selectRow(m_dataset->recNo() - 1);
        const QString path = DataFileName();
        const int count = writeDataFile(path);
        // The count is added before the e-mail is made, because emailDataFile takes the memo's
        // text as its body.
        mmSummary->appendPlainText(QStringLiteral("\n\n") + tr("** Progress Summary **"));
        mmSummary->appendPlainText(tr("Count = ") + QString::number(count));
        if (cbDelivery->currentIndex() == 1)
            emailDataFile(path);
        // Saving comes last, so a run that fails while writing or mailing leaves the stored
        // settings as they were.
        saveSettings();
    } catch (const Exception &error) {
        MessagePresenter::instance().showError(this, error.message());
    }
}

int TfmSubmitFileWizard::writeDataFile(const QString &path)
{
    if (!m_dataset || !m_profile)
        throw Exception(tr("You must first run a query that return record results."));
    // The choices are read once before the loop, so every line of the file is made with the same
    // ones.
    const HandoffLineChoices choices = lineChoices();
    // The lookups turn keys into texts while a line is built. A branch number that is not listed,
    // or a code without a codeValueOf callback, gives an empty string.
    const HandoffLookups lookups{
        [this](qint64 branchNo) {
            for (const auto &[number, id] : std::as_const(m_sources.branchIds))
                if (number == branchNo)
                    return id;
            return QString();
        },
        [this](qint64 codeNo) { return m_sources.codeValueOf ? m_sources.codeValueOf(codeNo) : QString(); }};
    HandoffDataFile file(path, choices.includeProfileInfo);
    // The file is opened before the window and dataset are touched, so if this raises there is
    // nothing to restore.
    file.open();

    const QList<int> rows = coveredRows();
    const int keptRow = m_dataset->recNo();
    setEnabled(false);
    m_dataset->disableControls();
    // Runs on a normal return and on an exception alike. The record is put back while the
    // dataset's controls are still disabled, and only then are they enabled again.
    const auto restore = qScopeGuard([&] {
        m_dataset->setRecNo(keptRow);
        m_dataset->enableControls();
        setEnabled(true);
        file.close();
    });
    const bool selected = rbSelected->isChecked();
    // Both progress windows are constructed, but only the one that fits the choice is shown,
    // updated, asked about cancelling and closed.
    TfmProgressGen counting(this);
    TfmProgressPercent percent(this);
    if (selected)
        percent.ShowProgress(windowTitle(), int(rows.size()), tr("Cancel") + u'?');
    else
        counting.show();
    // Declared after the windows and the restoring guard, so it runs before both: the progress
    // window closes while it still exists, and then the dataset is restored.
    const auto closeProgress = qScopeGuard([&] { selected ? percent.CloseMe() : counting.CloseMe(); });
    for (const int row : rows) {
        // Cancelling stops before the next row and raises nothing. Lines already written stay in
        // the file: after three rows the count returned is 3, and runHandoff continues with that
        // file.
        if (selected ? percent.Canceled : counting.Cancelled())
            break;
        // Row 0 is record 1. The move must precede keyOfRow, which reads the current record; a row
        // without a key passes -1 to LoadProfile.
        m_dataset->setRecNo(row + 1);
        m_profile->LoadProfile(keyOfRow(*m_dataset, QStringLiteral("PROFILENO"), QStringLiteral("PROFILE_LINKNO")),
                               false);
        file.write(HandoffRowOfProfile(*m_profile, choices, lookups));
        if (selected)
            percent.SetProgress(file.count());
        else
            counting.SetProgress(file.count());
    }
    // The count is taken before the guards run, so before the file is closed.
    return file.count();
}

void TfmSubmitFileWizard::emailDataFile(const QString &path)
{
    // The file goes with its private folder once the e-mail is done with it, sent or not.
    const auto removeFile = qScopeGuard([this] {
        m_emailFolder.remove();
        m_emailFileName.clear();
    });
    // Without an e-mail form nothing is sent and no message appears, yet the guard above still
    // removes the file.
    const std::unique_ptr<ReportEmailForm> form = ReportEmailForms::Create();
    if (!form)
        return;
    form->ForcePlainTextMode();
    // The subject is the file name without its folder: for "/tmp/x/A1.txt" it is "A1.txt".
    form->SetSubject(QFileInfo(path).fileName());
    form->AddAttachment(path);
    form->SetPlainText(mmSummary->toPlainText());
    // The attachment has to exist until this returns, because the guard deletes it right
    // afterwards.
    form->ShowNoHeader();
}

// Collects the keys of the covered rows and passes them to the creator, independently of the data
// file. A key that is missing is given as -1, and with no rows the creator receives an empty list.
void TfmSubmitFileWizard::btnCreateMailerClick()
{
    MailerCreator *creator = MailerCreator::Instance();
    if (!creator || !m_dataset)
        return;
    QList<MailerTarget> targets;
    {
        // The inner block ends before CreateMailers is called, so the dataset is back on the
        // user's record by then.
        const int keptRow = m_dataset->recNo();
        const auto restore = qScopeGuard([&] { m_dataset->setRecNo(keptRow); });
        for (const int row : coveredRows()) {
            m_dataset->setRecNo(row + 1);
            targets << MailerTarget{keyOfRow(*m_dataset, QStringLiteral("PROFILENO"), QStringLiteral("PROFILE_LINKNO")),
                                    keyOfRow(*m_dataset, QStringLiteral("RESCARDNO"), QStringLiteral("RESCARD_LINKNO"))};
        }
    }
    creator->CreateMailers(this, targets);
}

void TfmSubmitFileWizard::btnCopyClick()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(mmSummary->toPlainText());
}

void TfmSubmitFileWizard::PrintSummary(QPrinter &printer) const
{
    QPainter painter;
    // The exception reaches printSummaryWithDialog, which shows it.
    if (!painter.begin(&printer))
        throw Exception(tr("The printer cannot be opened."));
    // The style hint asks for another typewriter face where Courier is not installed.
    QFont courier(QStringLiteral("Courier"), 10);
    courier.setStyleHint(QFont::TypeWriter);
    painter.setFont(courier);
    // The metrics are taken for the printer, so they are in the same units as the page height
    // below; screen metrics would not fit its resolution.
    const QFontMetrics metrics(courier, &printer);
    const int pageHeight = printer.pageLayout().paintRectPixels(printer.resolution()).height();
    // y is the baseline of a line, not its top, so the first one lies one ascent below the edge.
    int y = metrics.ascent();
    for (const QString &line : SummaryLines()) {
        // A new page starts when the line's descent would pass the bottom. With ascent 80, descent
        // 20, spacing 100 and height 1000, the tenth baseline is 980 and just fits; the next,
        // 1080, moves to a new page at 80.
        if (y + metrics.descent() > pageHeight) {
            printer.newPage();
            y = metrics.ascent();
        }
        // Seven spaces serve as the left margin. Long lines are not wrapped.
        painter.drawText(0, y, QString(7, u' ') + line);
        y += metrics.lineSpacing();
    }
    painter.end();
}

void TfmSubmitFileWizard::printSummaryWithDialog()
{
    // The printer is created on first use and then kept, so what was chosen under Printer Setup
    // applies here too.
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>();
    QPrintDialog dialog(m_printer.get(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    try {
        PrintSummary(*m_printer);
    } catch (const Exception &error) {
        MessagePresenter::instance().showError(this, error.message());
    }
}

void TfmSubmitFileWizard::printerSetup()
{
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>();
    // The dialog writes accepted changes into m_printer itself, so its result needs no handling.
    QPageSetupDialog dialog(m_printer.get(), this);
    dialog.exec();
}

void TfmSubmitFileWizard::chooseDataFile()
{
    // Cancelling returns an empty string, and the field then keeps its text.
    const QString chosen = QFileDialog::getSaveFileName(this, tr("Data File Name:"), edDataFileName->text(),
                                                        tr("Text files (*.txt);;All files (*)"));
    if (!chosen.isEmpty())
        edDataFileName->setText(chosen);
}

// List choices are saved as positions, not as texts or keys, so they depend on the order in which
// fillChoices adds the items. The month and the choice between current and selected profiles are
// not included, so each new window starts with the current month and current results.
HandoffSettings TfmSubmitFileWizard::Settings() const
{
    HandoffSettings settings;
    settings.includeProfileInfo = chIncProfInfo->isChecked();
    settings.addressIndex = cbAddress->currentIndex();
    settings.branchIndex = cbBranchID->currentIndex();
    settings.subDelimiter = edSubDelim->text();
    for (int i = 0; i < HandoffProfileRow::MarketingCount; ++i)
        settings.marketingIndexes[i] = cbMark[i]->currentIndex();
    settings.delivery = cbDelivery->currentIndex() == 1 ? HandoffSettings::Delivery::Email
                                                        : HandoffSettings::Delivery::SaveToDisk;
    settings.fileName = edDataFileName->text();
    return settings;
}

void TfmSubmitFileWizard::applySettings(const HandoffSettings &settings)
{
    // A position the list does not have leaves the box as it is: a stored 9 in a list of five is
    // ignored, and so is -1.
    const auto choose = [](QComboBox *box, int index) {
        if (index >= 0 && index < box->count())
            box->setCurrentIndex(index);
    };
    chIncProfInfo->setChecked(settings.includeProfileInfo);
    choose(cbAddress, settings.addressIndex);
    choose(cbBranchID, settings.branchIndex);
    edSubDelim->setText(settings.subDelimiter);
    for (int i = 0; i < HandoffProfileRow::MarketingCount; ++i)
        choose(cbMark[i], settings.marketingIndexes[i]);
    cbDelivery->setCurrentIndex(settings.delivery == HandoffSettings::Delivery::Email ? 1 : 0);
    edDataFileName->setText(settings.fileName);
}

// A failure is shown, but the window still opens with the choices it made itself. Without a
// connection nothing is loaded and no message appears.
void TfmSubmitFileWizard::loadSettings()
{
    if (!m_sources.connection)
        return;
    try {
        const auto users = CreateClientDM<TDMLocalUserProfile>(m_sources.connection);
        const QString stored = users->GetHandoffSetting(m_sources.loginName);
        // The lines say only what they hold: the rest keeps what the window chose itself.
        HandoffSettings settings = Settings();
        settings.readText(stored);
        applySettings(settings);
    } catch (const Exception &error) {
        MessagePresenter::instance().showError(this, error.message());
    }
}

void TfmSubmitFileWizard::saveSettings()
{
    if (!m_sources.connection)
        return;
    try {
        // The access object is created for this call alone and released when the block ends.
        const auto users = CreateClientDM<TDMLocalUserProfile>(m_sources.connection);
        users->SaveHandoffSetting(m_sources.loginName, Settings().toText());
    } catch (const Exception &error) {
        // A login without its row says so as it is; any other failure is the save's.
        const QString message = error.message();
        // The comparison is with the exact message text; if that wording changes, the error gets
        // the "Error Saving" prefix instead. Either way it goes to runHandoff, which shows it
        // after the file has been written.
        if (message == QLatin1String("Login Does Not Exist") || message == QLatin1String("User name not found!"))
            throw;
        throw Exception(tr("Error Saving") + u' ' + m_sources.loginName + QStringLiteral(": ") + message);
    }
}

// The question is asked only before the handoff. The step becomes Finished before the run starts,
// so after a failed run the window also closes without asking.
bool TfmSubmitFileWizard::FormCloseQuery()
{
    if (m_stepNo == Finished)
        return true;
    return MessagePresenter::instance().askYesNo(this, tr("Close") + u'?');
}
