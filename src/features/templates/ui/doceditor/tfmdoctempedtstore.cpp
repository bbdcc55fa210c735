// The template commands of TfmDocTempEdt: new, load, save, delete, close, import, export and the designs.
#include "features/templates/ui/doceditor/tfmdoctempedt.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/merge/client/mergefieldnames.h"
#include "features/settings/model/settingscolumns.h"
#include "features/templates/client/tdmdoctemplatesclient.h"
#include "features/templates/model/doctemplatekinds.h"
#include "features/templates/model/templatescolumns.h"
#include "features/templates/ui/pagesetup/tfmdoctempheaderfooter.h"
#include "features/templates/ui/tfmdoctempdlg.h"
#include "platform/exception.h"
#include "ui/messagepresenter.h"
#include "ui/wpfuncs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QScopedValueRollback>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace {

namespace DocCols = TemplatesTables::DocTemplatesCols;
namespace HFCols = SettingsTables::ReportHeaderFooterCols;

/// The application type of the rows the template editor writes.
constexpr qint64 TemplateRowAppType = 2000;

QString templateColumn(const ColumnName &column)
{
    return column.toString();
}

// One-character flag text for a column: the include boxes are written as T or F, the secondary
// address as Y or N. LoadTemplateToEditor compares with exactly T and Y, so another value, NULL
// included, reads back as unticked.
QString templateFlag(bool on, char yes, char no)
{
    return QString(QLatin1Char(on ? yes : no));
}

/// The dialog's designs in the order of the template's: page header, page footer, report header, report footer.
TemplateDesigns::Bytes fromDialogOrder(const std::array<QByteArray, TfmBasePageSetup::DesignCount> &designs)
{
    return {designs[TfmBasePageSetup::PageHeader], designs[TfmBasePageSetup::PageFooter],
            designs[TfmBasePageSetup::ReportHeader], designs[TfmBasePageSetup::ReportFooter]};
}

// The inverse of fromDialogOrder. Both sides are indexed by name, so the two enums may number
// their designs differently without a header ending up in a footer's place.
std::array<QByteArray, TfmBasePageSetup::DesignCount> toDialogOrder(const TemplateDesigns::Bytes &designs)
{
    std::array<QByteArray, TfmBasePageSetup::DesignCount> ordered;
    ordered[TfmBasePageSetup::PageHeader] = designs[TemplateDesigns::PageHeader];
    ordered[TfmBasePageSetup::PageFooter] = designs[TemplateDesigns::PageFooter];
    ordered[TfmBasePageSetup::ReportHeader] = designs[TemplateDesigns::ReportHeader];
    ordered[TfmBasePageSetup::ReportFooter] = designs[TemplateDesigns::ReportFooter];
    return ordered;
}

// A NULL column gives an empty array, so a design that was never stored and one stored empty look
// alike to AllEmpty().
QByteArray templateBlob(const DataSet &rows, const ColumnName &column)
{
    const Field &field = rows.fieldByName(templateColumn(column));
    return field.isNull() ? QByteArray() : field.value().toByteArray();
}

} // namespace

// IsNew is tested before the dataset because closing a template or starting a new one leaves the
// former row in the dataset; without the test its number would pass for that of the empty editor.
qint64 TfmDocTempEdt::DocTempNo() const
{
    const DataSet &row = m_templates->GetMainQueryDataset();
    return IsNew || !row.isActive() ? -1 : row.fieldByName(templateColumn(DocCols::DocTemplateNo)).asLargeInt();
}

// In dtEditor mode `docTempNo` is ignored. In the other modes an exception from LoadDocTemplate
// goes on to the caller, and the steps after it have a fixed order: LoadDocumentFromBody reads the
// BodyS that StoreTemplateBody has just written, so the template must be in its editor first.
void TfmDocTempEdt::PrepareDocumentTemplate(qint64 docTempNo)
{
    if (m_mode == TDocTempMode::dtEditor) {
        startNewTemplate();
        return;
    }
    IsNew = false;
    m_templates->LoadDocTemplate(docTempNo);
    LoadTemplateToEditor();
    StoreTemplateBody();
    LoadDocumentFromBody();
    PrepareMerge();
    TemplateEdited = false;
}

// Fills the editor, the designs and the boxes from the current row, which the caller must have
// loaded. It leaves IsNew and TemplateEdited to the caller.
void TfmDocTempEdt::LoadTemplateToEditor()
{
    const DataSet &row = m_templates->GetMainQueryDataset();
    {
        // The rollback puts Loading back to its former value at the end of the block, also when a
        // step in it throws.
        const QScopedValueRollback loading(Loading, true);
        loadBody(templateBlob(row, DocCols::Body), row.fieldByName(templateColumn(DocCols::BodyBlobType_LinkNo)).asInteger());
        loadOwnDesigns();
        // No column says whose designs a template uses: it is worked out here. One non-empty
        // design out of the four is enough to make them the template's own; with none, the
        // agency's are loaded in their place.
        UseGlobalHeaderFooter = m_designs.AllEmpty();
        if (UseGlobalHeaderFooter)
            loadGlobalDesigns();
        setIncludeCaptions(UseGlobalHeaderFooter);
        cbIncH->setChecked(row.fieldByName(templateColumn(DocCols::IncHeader)).asString() == u"T");
        cbIncF->setChecked(row.fieldByName(templateColumn(DocCols::IncFooter)).asString() == u"T");
        ckUseSecond->setChecked(row.fieldByName(templateColumn(DocCols::UseSecondAddr)).asString() == u"Y");
    }
    // loadBody has set the margins to the bare page, and both the designs and the ticks are final
    // only now, so the heights go in once, here. The page is applied and BodyS taken after that,
    // so both include them.
    addIncludedHeights();
    applyPage(rtTemplate, m_margins.TemplatePage());
    StoreTemplateBody();
    setCaption(row.fieldByName(templateColumn(DocCols::Title)).asString());
}

// The content decides how the body is read: whatever looks like RTF goes through RtfCodec, and
// `kind` matters only for the rest. RTF that cannot be read is reported and loading goes on, so
// the margins are still reset and the caller still fills in designs and boxes.
void TfmDocTempEdt::loadBody(const QByteArray &body, int kind)
{
    rtTemplate->clear();
    RtfCodec::PageLayout page = NewTemplatePage();
    if (RtfCodec::looksLikeRtf(body)) {
        try {
            // Latin-1 maps each byte to one character and back, so the RTF passes through the
            // string unchanged except for the field names, which are stored under their merge
            // names and shown under their display names.
            const QString shown = DocTempFuncs::RtfMergeNamesToDisplay(QString::fromLatin1(body));
            RtfCodec::read(shown.toLatin1(), rtTemplate->document(), &page);
        } catch (const std::exception &error) {
            MessagePresenter::instance().showError(this, QString::fromUtf8(error.what()));
        }
    } else {
        const DataSet &row = m_templates->GetMainQueryDataset();
        WPFuncs::LoadEditorFromField(kind, row.fieldByName(templateColumn(DocCols::Body)), rtTemplate);
    }
    // The page is read without the heights: the ticked boxes add them afterwards.
    m_margins.Reset(page);
    rtTemplate->moveCursor(QTextCursor::Start);
}

// Only the first header/footer row counts. Without a row the four designs are empty and the page
// choices keep 0 for the header and 1 for the footer, the same values a new template starts with.
void TfmDocTempEdt::loadOwnDesigns()
{
    DataSet &rows = m_templates->cdsDocHF();
    TemplateDesigns::Bytes designs;
    HeaderInd = 0;
    FooterInd = 1;
    if (rows.recordCount() > 0) {
        rows.first();
        designs = {templateBlob(rows, HFCols::Header), templateBlob(rows, HFCols::Footer), templateBlob(rows, HFCols::ReportHeader),
                   templateBlob(rows, HFCols::ReportFooter)};
        HeaderInd = rows.fieldByName(templateColumn(HFCols::HeaderPageInd)).asInteger();
        FooterInd = rows.fieldByName(templateColumn(HFCols::FooterPageInd)).asInteger();
    }
    // The callback tells the user which kind of design failed to load; page and report designs
    // share one message for headers and one for footers.
    m_designs.Load(designs, [this](TemplateDesigns::Design design) {
        const bool header = design == TemplateDesigns::PageHeader || design == TemplateDesigns::ReportHeader;
        MessagePresenter::instance().showInformation(
            this, header ? tr("Error loading Header. Please check for empty text and images.")
                         : tr("Error loading Footer. Please check for empty text and images."));
    });
}

// Without a source for the agency's designs four empty ones are loaded, which clears those of the
// template shown before.
void TfmDocTempEdt::loadGlobalDesigns()
{
    m_designs.Load(m_sources.globalDesigns ? m_sources.globalDesigns() : TemplateDesigns::Bytes{});
}

// Takes a working copy for the Document page, not for the database: field names stay as displayed
// and the margins are written as they are at the moment, with the heights of ticked boxes.
// storedBody() makes the form that is saved.
void TfmDocTempEdt::StoreTemplateBody()
{
    BodyS = RtfCodec::write(*rtTemplate->document(), &m_margins.TemplatePage());
    IncHeader = cbIncH->isChecked();
    IncFooter = cbIncF->isChecked();
    UseSecAdd = ckUseSecond->isChecked();
}

// Needs an up-to-date BodyS. The page in the RTF is not asked for; the Document page's own margins
// are applied instead.
void TfmDocTempEdt::LoadDocumentFromBody()
{
    rtDocument->clear();
    RtfCodec::read(BodyS, rtDocument->document());
    applyPage(rtDocument, m_margins.DocumentPage());
}

// Writes the margins as it finds them, so the caller must have called removeIncludedHeights()
// first, as SaveTemplate does. Otherwise the heights would be stored and added a second time at
// the next load.
QByteArray TfmDocTempEdt::storedBody() const
{
    const QByteArray shown = RtfCodec::write(*rtTemplate->document(), &m_margins.TemplatePage());
    return DocTempFuncs::RtfMergeNamesToStored(QString::fromLatin1(shown)).toLatin1();
}

// The box starts empty, for Save As too. A name of blanks only is refused, but trimming serves
// that test alone: spaces around an accepted name are kept. `name` is to be used only when the
// result is true.
bool TfmDocTempEdt::askTemplateName(const QString &caption, QString &name)
{
    QInputDialog ask(this);
    ask.setObjectName(QStringLiteral("InputQuery"));
    ask.setWindowTitle(caption);
    ask.setLabelText(tr("Template Name"));
    ask.setTextValue(QString());
    if (ask.exec() != QDialog::Accepted)
        return false;
    name = ask.textValue();
    if (name.trimmed().isEmpty()) {
        MessagePresenter::instance().showInformation(this, tr("Invalid Template Name."));
        return false;
    }
    return true;
}

// Each way out before the margins are touched leaves the template unsaved: a sync copy, a
// cancelled or blank name, or No to overwriting. Save on a template that was never stored asks for
// a name just as Save As does.
bool TfmDocTempEdt::SaveTemplate(const QString &caption, bool saveAs)
{
    if (m_sources.syncCopy)
        return false;
    DataSet &row = m_templates->GetMainQueryDataset();
    // WriteTemplateRecord writes a header/footer row only when HeaderFooterEdited is set. The copy
    // needs a row of its own even if the designs were not changed since loading, or it would fall
    // back to the agency's.
    if (saveAs && !m_designs.AllEmpty() && !UseGlobalHeaderFooter)
        HeaderFooterEdited = true;
    QString name;
    const bool newName = IsNew || saveAs;
    if (newName) {
        if (!askTemplateName(caption, name))
            return false;
    } else {
        name = row.fieldByName(templateColumn(DocCols::Title)).asString();
        if (!MessagePresenter::instance().askYesNo(this, tr("Overwrite Existing ") + u' ' + name + u'?'))
            return false;
    }
    // From here on the margins are bare. Both the failure path and the success path must put the
    // heights back, or the editor would go on with margins that are too small.
    removeIncludedHeights();
    // Read before InsertDocTemplate changes the current row. If saving template 12 under a new
    // name fails, loadedKey is 12 and undoPending reloads it; for a template that was never saved
    // it is -1 and nothing is reloaded.
    const qint64 loadedKey = DocTempNo();
    try {
        if (newName)
            m_templates->InsertDocTemplate(true);
        WriteTemplateRecord(name);
        m_templates->ApplyUpdates(tr("Document Template"));
    } catch (const std::exception &error) {
        // Nothing was written: the rows go back to what was loaded, the editor keeps what was typed.
        undoPending(loadedKey);
        addIncludedHeights();
        MessagePresenter::instance().showError(this, QString::fromUtf8(error.what()));
        return false;
    }
    addIncludedHeights();
    try {
        // The saved rows come back with their server keys, so that the next save updates them.
        m_templates->LoadDocTemplate(row.fieldByName(templateColumn(DocCols::DocTemplateNo)).asLargeInt());
    } catch (const std::exception &error) {
        // The updates were already applied, so a failed reload is only reported and the save still
        // counts as done.
        MessagePresenter::instance().showError(this, QString::fromUtf8(error.what()));
    }
    setCaption(name);
    // Reached only after a successful save. After a failure IsNew and the edited flags keep their
    // values, so closing the window asks again.
    IsNew = false;
    TemplateEdited = false;
    HeaderFooterEdited = false;
    refreshTemplateCommands();
    return true;
}

// Copies the editor and the boxes into the current row and posts it; nothing reaches the server
// before the caller's ApplyUpdates. The included heights must be out of the margins by then.
void TfmDocTempEdt::WriteTemplateRecord(const QString &name)
{
    DataSet &row = m_templates->GetMainQueryDataset();
    // Only a browsing row has to be put into edit mode; one that is already being inserted or
    // edited is filled as it is.
    if (row.state() == DataSetState::Browse)
        row.edit();
    row.fieldByName(templateColumn(DocCols::Title)).setAsString(name);
    row.fieldByName(templateColumn(DocCols::Body)).setValue(storedBody());
    row.fieldByName(templateColumn(DocCols::IncHeader)).setAsString(templateFlag(cbIncH->isChecked(), 'T', 'F'));
    row.fieldByName(templateColumn(DocCols::IncFooter)).setAsString(templateFlag(cbIncF->isChecked(), 'T', 'F'));
    row.fieldByName(templateColumn(DocCols::UseSecondAddr)).setAsString(templateFlag(ckUseSecond->isChecked(), 'Y', 'N'));
    // The body has just been written as RTF, so the kind is set to match, also for a template that
    // was loaded from another kind.
    row.fieldByName(templateColumn(DocCols::BodyBlobType_LinkNo)).setAsInteger(int(DocTemplateBodyKind::Rtf));
    row.post();
    if (HeaderFooterEdited)
        writeHeaderFooterRow();
}

// Brings the template's header/footer row in line with the choice of designs. With the agency's
// designs a single existing row is deleted, so that the next load finds no own designs; otherwise
// the first row is edited, or one is appended when there is none.
void TfmDocTempEdt::writeHeaderFooterRow()
{
    DataSet &rows = m_templates->cdsDocHF();
    if (UseGlobalHeaderFooter) {
        if (rows.recordCount() == 1) {
            rows.first();
            rows.deleteRow();
        }
        return;
    }
    if (rows.recordCount() > 0) {
        rows.first();
        rows.edit();
    } else {
        rows.append();
    }
    const auto clear = [&rows](const ColumnName &column) { rows.fieldByName(templateColumn(column)).clear(); };
    const auto put = [&rows](const ColumnName &column, const QVariant &value) {
        rows.fieldByName(templateColumn(column)).setValue(value);
    };
    // Cleared rather than left out, because an existing row may be the one being edited and would
    // keep its earlier values. The template's margins travel in its RTF body.
    for (const ColumnName *column : {&HFCols::Branch_LinkNo, &HFCols::LeftMargin, &HFCols::TopMargin,
                                     &HFCols::RightMargin, &HFCols::BottomMargin, &HFCols::IsDefault})
        clear(*column);
    const TemplateDesigns::Bytes &designs = m_designs.Saved();
    put(HFCols::SetupInd, DocTemplateSetupInd);
    put(HFCols::Header, designs[TemplateDesigns::PageHeader]);
    put(HFCols::Footer, designs[TemplateDesigns::PageFooter]);
    put(HFCols::ReportHeader, designs[TemplateDesigns::ReportHeader]);
    put(HFCols::ReportFooter, designs[TemplateDesigns::ReportFooter]);
    put(HFCols::AppType_LinkNo, TemplateRowAppType);
    put(HFCols::HeaderPageInd, HeaderInd);
    put(HFCols::FooterPageInd, FooterInd);
    rows.post();
}

// Cancelling drops only a row still open for editing or insertion. Changes that were posted but
// not applied are dealt with by the reload, which is why a template with a stored version is
// loaded again.
void TfmDocTempEdt::undoPending(qint64 loadedKey)
{
    for (DataSet *rows : {&m_templates->cdsDocHF(), &m_templates->GetMainQueryDataset()}) {
        if (rows->isActive() && (rows->state() == DataSetState::Edit || rows->state() == DataSetState::Insert))
            rows->cancel();
    }
    if (loadedKey < 0)
        return;
    // The template's rows as stored; a new template is inserted afresh by the next save.
    try {
        m_templates->LoadDocTemplate(loadedKey);
    } catch (const std::exception &error) {
        MessagePresenter::instance().showError(this, QString::fromUtf8(error.what()));
    }
}

// Yes lets the command go on only if the save succeeds: a cancelled name, a refused overwrite or a
// failed save stops it like Cancel does. No goes on and gives up the changes.
bool TfmDocTempEdt::askToSave()
{
    switch (MessagePresenter::instance().askYesNoCancel(this, tr("Template edited. Save Changes?"))) {
    case QMessageBox::Yes:
        return SaveTemplate(tr("Save"));
    case QMessageBox::No:
        return true;
    default:
        return false;
    }
}

// Discards whatever is in the editor without asking; NewTemplate asks first. The dataset is not
// touched: IsNew alone separates the empty editor from the row loaded before.
void TfmDocTempEdt::startNewTemplate()
{
    setIncludeCaptions(true);
    UseGlobalHeaderFooter = true;
    HeaderFooterEdited = false;
    HeaderInd = 0;
    FooterInd = 1;
    {
        const QScopedValueRollback loading(Loading, true);
        cbIncH->setChecked(false);
        cbIncF->setChecked(false);
        ckUseSecond->setChecked(true);
        rtTemplate->setVisible(true);
        rtTemplate->clear();
        loadGlobalDesigns();
        // Replaces the margins outright, so heights left in them need not be taken out first; none
        // are added either, as both boxes were just unticked.
        m_margins.Reset(NewTemplatePage());
    }
    applyPage(rtTemplate, m_margins.TemplatePage());
    setActiveRT(rtTemplate);
    setCaption({});
    IsNew = true;
    TemplateEdited = false;
    // isVisible() is also false while a parent is hidden, so the button is enabled only when it is
    // really on screen.
    bApplyUpdt->setEnabled(bApplyUpdt->isVisible());
    refreshTemplateCommands();
}

void TfmDocTempEdt::NewTemplate()
{
    if (TemplateEdited && !askToSave())
        return;
    startNewTemplate();
}

// Unsaved edits are asked about in dtEditor mode only. The editor is first touched after the rows
// have arrived, so a cancelled dialog or a failed load leaves the text as it was.
void TfmDocTempEdt::LoadTemplate()
{
    if (m_mode == TDocTempMode::dtEditor && TemplateEdited && !askToSave())
        return;
    TfmDocTempDlg dialog(m_sources.connection, this);
    dialog.SetDlgMode(TfmDocTempDlg::TDlgMode::dtLoad);
    if (dialog.exec() != QDialog::Accepted || dialog.CurrRecNo() < 0)
        return;
    try {
        m_templates->LoadDocTemplate(dialog.CurrRecNo());
    } catch (const std::exception &error) {
        MessagePresenter::instance().showError(this, QString::fromUtf8(error.what()));
        return;
    }
    rtTemplate->setVisible(true);
    LoadTemplateToEditor();
    IsNew = false;
    HeaderFooterEdited = false;
    rtTemplate->moveCursor(QTextCursor::Start);
    bApplyUpdt->setEnabled(bApplyUpdt->isVisible());
    // Cleared after the editor and its boxes have been filled, so that nothing done while loading
    // counts as an edit.
    TemplateEdited = false;
    refreshTemplateCommands();
}

// Leaves the window with no template: the editor is hidden, not just emptied, and New, Load or
// Import shows it again. Changed designs alone are enough for the question.
void TfmDocTempEdt::CloseTemplate()
{
    if ((TemplateEdited || HeaderFooterEdited) && !m_sources.syncCopy && !askToSave())
        return;
    {
        const QScopedValueRollback loading(Loading, true);
        rtTemplate->clear();
    }
    rtTemplate->setVisible(false);
    // The boxes are unticked outside the Loading block, before the edited flags are cleared below,
    // so the flags end up false whatever the change of the boxes sets off.
    cbIncH->setChecked(false);
    cbIncF->setChecked(false);
    setCaption({});
    IsNew = true;
    TemplateEdited = false;
    HeaderFooterEdited = false;
    bApplyUpdt->setEnabled(false);
    refreshTemplateCommands();
}

// A refusal returned as text and an exception are brought together in `reason`; an empty one means
// the template is gone. On failure the rows are loaded again and the editor keeps its text.
void TfmDocTempEdt::DeleteTemplate()
{
    if (IsNew || m_sources.syncCopy)
        return;
    const DataSet &row = m_templates->GetMainQueryDataset();
    const QString title = row.fieldByName(templateColumn(DocCols::Title)).asString();
    if (!MessagePresenter::instance().askYesNo(this, tr("Delete") + u' ' + title + u'?'))
        return;
    const qint64 loadedKey = DocTempNo();
    QString reason;
    try {
        // The template's own header/footer rows go with it in the same server call.
        reason = m_templates->DeleteRecord(loadedKey);
    } catch (const std::exception &error) {
        reason = QString::fromUtf8(error.what());
    }
    if (!reason.isEmpty()) {
        undoPending(loadedKey);
        MessagePresenter::instance().showError(this, tr("Error Saving") + u' ' + tr("Document Template") + QStringLiteral(": ") + reason);
        return;
    }
    TemplateEdited = false;
    startNewTemplate();
}

// An empty string means that the user cancelled.
QString TfmDocTempEdt::askImportFile()
{
    QFileDialog dialog(this, tr("Import Template"));
    dialog.setObjectName(QStringLiteral("OpenDialog1"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(QStringLiteral("RTF"));
    dialog.setNameFilter(QStringLiteral("*.rtf"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

QString TfmDocTempEdt::askExportFile()
{
    QFileDialog dialog(this, tr("Export Template"));
    dialog.setObjectName(QStringLiteral("SaveDialog1"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("rtf"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    const QString title = IsNew ? QString() : m_templates->GetMainQueryDataset().fieldByName(templateColumn(DocCols::Title)).asString();
    // Suggests the stored title as file name, such as Renewal.rtf for a template titled Renewal; a
    // new template has no title and gets the bare suffix.
    dialog.selectFile(title + QStringLiteral(".rtf"));
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

// The file replaces text and page of the current template, while its designs, boxes and number
// stay. Saving afterwards therefore overwrites the loaded template, or asks for a name if there is
// none.
bool TfmDocTempEdt::ImportTemplate(const QString &fileName)
{
    if (m_sources.syncCopy)
        return false;
    MessagePresenter &messages = MessagePresenter::instance();
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        messages.showError(this, tr("Cannot open file %1.").arg(fileName));
        return false;
    }
    // Checked before readAll() so that an oversized file is never brought into memory. A file of
    // exactly 33,554,432 bytes is still accepted.
    if (file.size() > MaxImportBytes) {
        messages.showError(this, tr("The file %1 is too large to import.").arg(fileName));
        return false;
    }
    const QByteArray bytes = file.readAll();
    const QString shown = DocTempFuncs::RtfMergeNamesToDisplay(QString::fromLatin1(bytes));
    // Read apart first: a refused file leaves the template as it was.
    QTextDocument probe;
    // A copy, so the trial read cannot change the editor's margins.
    RtfCodec::PageLayout page = m_margins.TemplatePage();
    try {
        if (!RtfCodec::looksLikeRtf(bytes))
            throw Exception(tr("The file is not an RTF document."));
        RtfCodec::read(shown.toLatin1(), &probe, &page);
    } catch (const std::exception &error) {
        messages.showError(this, tr("The file %1 cannot be imported: %2").arg(fileName, QString::fromUtf8(error.what())));
        return false;
    }
    // The file's margins must replace bare ones. With a header of 600 twips ticked, a top margin
    // of 2040 first goes back to 1440; if the file sets 1000, adding the height gives 1600. The
    // same bytes have just been read into the probe, so this read stands outside the try.
    removeIncludedHeights();
    RtfCodec::read(shown.toLatin1(), rtTemplate->document(), &m_margins.TemplatePage());
    addIncludedHeights();
    applyPage(rtTemplate, m_margins.TemplatePage());
    rtTemplate->setVisible(true);
    rtTemplate->moveCursor(QTextCursor::Start);
    TemplateEdited = true;
    return true;
}

bool TfmDocTempEdt::ExportTemplate(const QString &fileName)
{
    // The heights are out only while the RTF is made and are back before the file is opened, so a
    // failed write cannot leave the margins changed. Field names are not converted, unlike in
    // storedBody().
    removeIncludedHeights();
    const QByteArray rtf = RtfCodec::write(*rtTemplate->document(), &m_margins.TemplatePage());
    addIncludedHeights();
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(rtf) != rtf.size()) {
        MessagePresenter::instance().showError(this, tr("Cannot write file %1.").arg(fileName));
        return false;
    }
    return true;
}

// The dialog receives designs only when the template has its own. Cancelling it, or accepting it
// without a change, leaves the template and its flags alone.
void TfmDocTempEdt::EditHeaderFooter()
{
    TfmDocTempHeaderFooter dialog(m_sources.syncCopy, this);
    if (!UseGlobalHeaderFooter)
        dialog.SetDesigns(toDialogOrder(m_designs.Saved()));
    // The stored value is looked up as item data, so it does not depend on the order of the
    // entries in the box.
    dialog.cbHeaderPrint->setCurrentIndex(dialog.cbHeaderPrint->findData(HeaderInd));
    dialog.cbFooterPrint->setCurrentIndex(dialog.cbFooterPrint->findData(FooterInd));
    if (!dialog.ShowSetup() || !dialog.RecordChanged())
        return;
    HeaderFooterEdited = true;
    UseGlobalHeaderFooter = false;
    TemplateEdited = true;
    // The old heights must come out while the old designs are still loaded. With a top margin of
    // 1440 and a header growing from 600 to 900, 2040 goes back to 1440 and then up to 2340;
    // loading the new design first would take out 900 instead and end at 2040.
    removeIncludedHeights();
    setIncludeCaptions(false);
    m_designs.Load(fromDialogOrder(dialog.Designs()));
    HeaderInd = dialog.cbHeaderPrint->currentData().toInt();
    FooterInd = dialog.cbFooterPrint->currentData().toInt();
    // Emptying all four designs returns the template to the agency's. HeaderFooterEdited stays
    // set, so the next save removes the stored row.
    if (m_designs.AllEmpty()) {
        UseGlobalHeaderFooter = true;
        loadGlobalDesigns();
        setIncludeCaptions(true);
    }
    // Covers only the boxes ticked so far and must come before the ticking below: a box ticked
    // there brings in its height through its reaction and would otherwise be counted twice.
    addIncludedHeights();
    // Both boxes end up ticked: an unticked one runs its reaction.
    cbIncH->setChecked(true);
    cbIncF->setChecked(true);
    StoreTemplateBody();
}

// False keeps the window open. Only the template editor asks; changed designs are covered because
// EditHeaderFooter sets TemplateEdited too.
bool TfmDocTempEdt::FormCloseQuery()
{
    if (m_mode != TDocTempMode::dtEditor || !TemplateEdited || m_sources.syncCopy)
        return true;
    return askToSave();
}
