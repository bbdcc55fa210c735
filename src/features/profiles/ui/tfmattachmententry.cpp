/*
 * Shows one attachment row of a profile and lets the user pick a file for it, with a description
 * and a general or logo type. Picking a file stores it in the dataset at once, through storeFile,
 * while the dialog is still open; saving the form calls storeFile again without a path, to bring
 * type and description up to date. Because rows change before OK, ClearForm takes a save point and
 * CanCloseWithoutSaving rolls back to it. The rest of the program reaches the dialog through the
 * AttachmentEntryEditor instance that is registered at the end.
 */
#include "features/profiles/ui/tfmattachmententry.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/profiles/client/attachmententryeditor.h"
#include "features/profiles/client/attachmentfiles.h"
#include "features/profiles/model/profilescolumns.h"
#include "platform/exception.h"
#include "ui/messagepresenter.h"
#include "ui/tfmprogressbase1.h"
#include "util/filefuncs.h"
#include "util/lookuplist.h"
#include "util/lookupstring.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// These are the values kept in the AttachType column. They equal the index in cbAttachType plus
// one (index 0 is General, index 1 is Logo), so the order of the combo items and these numbers
// must change together.
constexpr int GeneralType = 1;
constexpr int LogoType = 2;

// One chooser is shared by all dialogs of the program. While it is empty, browsing falls back to
// Qt's own file dialog. The function-local static is built on first use, so there is no start-up
// order to respect.
AttachmentFileChooser &fileChooser()
{
    static AttachmentFileChooser chooser;
    return chooser;
}

QString attachText(const char *key, const char *text)
{
    return LookupString(QString::fromLatin1(key), QString::fromLatin1(text));
}

// Groups the digits by the user's locale: under US English settings 1234567 becomes "1,234,567
// bytes".
QString bytesText(qint64 size)
{
    return attachText("TEXT_BYTES", "%1 bytes").arg(QLocale().toString(size));
}

// A null stamp gives an empty text instead of a formatted invalid date.
QString stampText(const Field &field)
{
    if (field.isNull())
        return {};
    const QDateTime stamp = field.asDateTime();
    return QLocale().toString(stamp.date(), QLocale::ShortFormat) + u' ' + QLocale().toString(stamp.time(), QLocale::LongFormat);
}

/// Both size labels right-aligned at the wider of their widths.
void alignSizes(QLabel *original, QLabel *compressed, bool right)
{
    const Qt::Alignment side = right ? Qt::AlignRight : Qt::AlignLeft;
    original->setAlignment(side | Qt::AlignVCenter);
    compressed->setAlignment(side | Qt::AlignVCenter);
    // Right alignment alone would not line the texts up, because labels of different widths end at
    // different places. Giving both the wider hint makes "1,234,567 bytes" and "89,012 bytes" end
    // at the same edge. The other branch drops that width again, so a long earlier text does not
    // keep the labels wide.
    if (right) {
        const int width = std::max(original->sizeHint().width(), compressed->sizeHint().width());
        original->setMinimumWidth(width);
        compressed->setMinimumWidth(width);
    } else {
        original->setMinimumWidth(0);
        compressed->setMinimumWidth(0);
    }
}

} // namespace

// Decides by the extension alone, without regard to case, and never opens the file.
bool IsValidLogoFileName(const QString &fileName)
{
    // Dropping the directory first keeps a dot in a folder name from counting: "my.jpg/readme" is
    // left as "readme" and fails for want of a dot. "logo.old.JPG" passes, since only the text
    // after the last dot counts, and "logo." fails on its empty extension.
    const QString name = QFileInfo(fileName).fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot < 0)
        return false;
    const QString extension = name.mid(dot + 1).toLower();
    return QStringList{"bmp", "jpg", "jpeg", "ico", "emf"}.contains(extension);
}

TfmAttachmentEntry::TfmAttachmentEntry(QWidget *parent)
    : TfmRecordBase(parent)
{
    setObjectName(QStringLiteral("fmAttachmentEntry"));
    setWindowTitle(QStringLiteral("Attachment"));
    // The labels start as children of the dialog; adding them to a page's layout moves them under
    // that page.
    const auto label = [this](const char *name) {
        auto *shown = new QLabel(this);
        shown->setObjectName(QString::fromLatin1(name));
        return shown;
    };
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    tabAttachInfo = new QWidget;
    tabAttachInfo->setObjectName(QStringLiteral("tabAttachInfo"));
    tabBrowseFile = new QWidget;
    tabBrowseFile->setObjectName(QStringLiteral("tabBrowseFile"));
    lbFileName = label("lbFileName");
    lbDirectory = label("lbDirectory");
    lbComputerName = label("lbComputerName");
    lbLastUpdatedBy = label("lbLastUpdatedBy");
    lbOriginFileSize = label("lbOriginFileSize");
    lbCompressFileSize = label("lbCompressFileSize");
    lbFileDateTime = label("lbFileDateTime");
    lbLastUpdatedDateTime = label("lbLastUpdatedDateTime");
    lbAttachTypeVal = label("lbAttachTypeVal");
    auto *info = new QFormLayout(tabAttachInfo);
    info->addRow(QStringLiteral("File Name:"), lbFileName);
    info->addRow(QStringLiteral("Directory:"), lbDirectory);
    info->addRow(QStringLiteral("Computer Name:"), lbComputerName);
    info->addRow(QStringLiteral("Record Last Updated by:"), lbLastUpdatedBy);
    info->addRow(QStringLiteral("Original File Size:"), lbOriginFileSize);
    info->addRow(QStringLiteral("Compressed File Size:"), lbCompressFileSize);
    info->addRow(QStringLiteral("File Date/Time:"), lbFileDateTime);
    info->addRow(QStringLiteral("Record Last Updated Date/Time:"), lbLastUpdatedDateTime);
    info->addRow(QStringLiteral("Attachment Type:"), lbAttachTypeVal);

    edAttachment = new QLineEdit(this);
    edAttachment->setObjectName(QStringLiteral("edAttachment"));
    edAttachment->setReadOnly(true);
    btnBrowse = new QPushButton(QStringLiteral("Browse for Attachment"), this);
    btnBrowse->setObjectName(QStringLiteral("btnBrowse"));
    chCompressFile = new QCheckBox(QStringLiteral("Compress File"), this);
    chCompressFile->setObjectName(QStringLiteral("chCompressFile"));
    lbOriginFileSize2 = label("lbOriginFileSize2");
    lbCompressFileSize2 = label("lbCompressFileSize2");
    lbAttachType2 = label("lbAttachType2");
    lbAttachType2->setText(QStringLiteral("Attachment Type"));
    cbAttachType = new QComboBox(this);
    cbAttachType->setObjectName(QStringLiteral("cbAttachType"));
    auto *browse = new QFormLayout(tabBrowseFile);
    auto *pathRow = new QHBoxLayout;
    pathRow->addWidget(edAttachment, 1);
    pathRow->addWidget(btnBrowse);
    browse->addRow(pathRow);
    browse->addRow(chCompressFile);
    browse->addRow(QStringLiteral("Original File Size:"), lbOriginFileSize2);
    browse->addRow(QStringLiteral("Compressed File Size:"), lbCompressFileSize2);
    browse->addRow(lbAttachType2, cbAttachType);
    PageControl1->addTab(tabAttachInfo, QStringLiteral("Attachment Information"));
    PageControl1->addTab(tabBrowseFile, QStringLiteral("Select Attachment"));

    edDescription = new QLineEdit(this);
    edDescription->setObjectName(QStringLiteral("edDescription"));
    btnOk = new QPushButton(QStringLiteral("OK"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    auto *description = new QFormLayout;
    description->addRow(QStringLiteral("Description"), edDescription);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1);
    layout->addLayout(description);
    layout->addLayout(buttons);
    resize(520, 330);

    // General must stay first and Logo second, because the index plus one is stored as the type.
    cbAttachType->addItems({attachText("TEXT_GENERAL", "General"), attachText("TEXT_LOGO", "Logo")});
    cbAttachType->setCurrentIndex(0);
    // Needs cbAttachType and lbAttachType2 to exist already, so it comes after the widgets are
    // built.
    SetAgentProfileMode(false);

    connect(btnBrowse, &QPushButton::clicked, this, &TfmAttachmentEntry::btnBrowseClick);
    connect(btnOk, &QPushButton::clicked, this, &TfmAttachmentEntry::btnOkClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Both activated and textEdited fire for user input only. Filling the form from a row or
    // clearing it therefore does not mark the record as changed.
    connect(cbAttachType, &QComboBox::activated, this, &TfmAttachmentEntry::cbAttachTypeChange);
    connect(edDescription, &QLineEdit::textEdited, this, [this] { SetRecordChanged(true); });
}

void TfmAttachmentEntry::SetFileChooser(AttachmentFileChooser chooser)
{
    fileChooser() = std::move(chooser);
}

// Hides only the type picker. storeFile still reads the combo, so a loaded logo row keeps its
// type, and a new attachment is General while the picker stays hidden.
void TfmAttachmentEntry::SetAgentProfileMode(bool on)
{
    m_agentProfileMode = on;
    lbAttachType2->setVisible(on);
    cbAttachType->setVisible(on);
}

void TfmAttachmentEntry::ClearForm()
{
    TfmRecordBase::ClearForm();
    alignSizes(lbOriginFileSize, lbCompressFileSize, false);
    alignSizes(lbOriginFileSize2, lbCompressFileSize2, false);
    for (QLabel *shown : {lbFileName, lbDirectory, lbComputerName, lbLastUpdatedBy, lbOriginFileSize, lbCompressFileSize,
                          lbFileDateTime, lbLastUpdatedDateTime, lbAttachTypeVal, lbOriginFileSize2, lbCompressFileSize2})
        shown->clear();
    cbAttachType->setCurrentIndex(0);
    chCompressFile->setChecked(true);
    btnBrowse->setEnabled(!ReadOnlyMode());
    chCompressFile->setEnabled(!ReadOnlyMode());
    PageControl1->setTabVisible(PageControl1->indexOf(tabBrowseFile), !ReadOnlyMode());
    PageControl1->setCurrentWidget(tabBrowseFile);
    // The page with the stored file's details stays hidden until ReadDataSetToForm has a row to
    // show on it.
    PageControl1->setTabVisible(PageControl1->indexOf(tabAttachInfo), false);
    // Taken before any file can be stored, so that closing without saving can undo what browsing
    // wrote. The value -1 means there is no active dataset and nothing to roll back.
    m_dataSetSP = RecordDataSet() && RecordDataSet()->isActive() ? RecordDataSet()->savePoint() : -1;
}

void TfmAttachmentEntry::ReadDataSetToForm()
{
    DataSet &row = *RecordDataSet();
    PageControl1->setTabVisible(PageControl1->indexOf(tabAttachInfo), true);
    PageControl1->setCurrentWidget(tabAttachInfo);
    lbFileName->setText(row.fieldByName(ProfilesTables::AttachmentCols::Filename).asString());
    lbFileDateTime->setText(stampText(row.fieldByName(ProfilesTables::AttachmentCols::FileDateTime)));
    lbOriginFileSize->setText(bytesText(row.fieldByName(ProfilesTables::AttachmentCols::OriginalSize).asLargeInt()));
    const Field &compressed = row.fieldByName(ProfilesTables::AttachmentCols::CompressedSize);
    // A null compressed size leaves the label blank rather than showing "0 bytes", and then there
    // is no second figure to align with.
    lbCompressFileSize->setText(compressed.isNull() ? QString() : bytesText(compressed.asLargeInt()));
    if (!compressed.isNull())
        alignSizes(lbOriginFileSize, lbCompressFileSize, true);
    lbComputerName->setText(row.fieldByName(ProfilesTables::AttachmentCols::ComputerName).asString());
    lbDirectory->setText(row.fieldByName(ProfilesTables::AttachmentCols::DirectoryName).asString());
    lbLastUpdatedBy->setText(row.fieldByName(ProfilesTables::AttachmentCols::ModifiedBy).asString());
    lbLastUpdatedDateTime->setText(stampText(row.fieldByName(ProfilesTables::AttachmentCols::ModifiedDateTime)));
    edDescription->setText(row.fieldByName(ProfilesTables::AttachmentCols::Description).asString());
    chCompressFile->setChecked(row.fieldByName(ProfilesTables::AttachmentCols::IsCompressed).asString() == u"Y");
    // Any stored type other than logo is shown as General. The label below copies the combo's
    // text, so the index has to be set first.
    cbAttachType->setCurrentIndex(row.fieldByName(ProfilesTables::AttachmentCols::AttachType).asInteger() == LogoType ? 1 : 0);
    lbAttachTypeVal->setText(cbAttachType->currentText());
}

// Same test as IsValidLogoFileName, but tells the user which formats are accepted before returning
// false.
bool TfmAttachmentEntry::validLogo(const QString &fileName)
{
    if (IsValidLogoFileName(fileName))
        return true;
    MessagePresenter::instance().showError(
        this, attachText("TEXT_INVALID_LOGO",
                         "Invalid Logo. Only *.jpg, *.jpeg, *.bmp, *.ico, or *.emf are currently supported."));
    return false;
}

void TfmAttachmentEntry::btnBrowseClick()
{
    const bool logo = cbAttachType->currentIndex() + 1 == LogoType;
    const QString filter =
        logo ? attachText("TEXT_LOGO_FILTER", "Pictures|*.bmp;*.jpg;*.jpeg;*.ico;*.emf")
             : attachText("TEXT_ATTACH_FILTER", "All|*.*|Programs|*.exe;*.dll;*.com|Text files|*.txt|Documents|*.doc|"
                                                "Pictures|*.bmp;*.jpg;*.jpeg;*.wmf;*.gif");
    // "Name|patterns|Name|patterns" becomes Qt's "Name (patterns);;Name (patterns)".
    const QStringList parts = filter.split(u'|');
    // For example "All|*.*|Programs|*.exe;*.dll" becomes "All (*.*);;Programs (*.exe *.dll)". The
    // loop takes names and patterns in pairs, so a leftover name without patterns is dropped.
    QStringList qtFilter;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        qtFilter << parts.at(i) + QStringLiteral(" (") + QString(parts.at(i + 1)).replace(u';', u' ') + u')';
    const QString title = QStringLiteral("Browse for Attachment");
    // An installed chooser gets the filter in its "Name|patterns" form; only Qt's dialog gets the
    // converted one.
    const QString path = fileChooser() ? fileChooser()(this, title, filter)
                                       : QFileDialog::getOpenFileName(this, title, QString(), qtFilter.join(";;"));
    // A cancelled dialog gives an empty path. The extension is checked again for logos because a
    // user can type a name that the filter would not list.
    if (path.isEmpty() || (logo && !validLogo(path)))
        return;
    edAttachment->setText(path);
    // These labels describe the file stored before, which the picked one replaces, so they are
    // emptied and their page is hidden.
    for (QLabel *shown : {lbFileName, lbDirectory, lbComputerName, lbLastUpdatedBy, lbOriginFileSize, lbCompressFileSize,
                          lbFileDateTime, lbLastUpdatedDateTime, lbAttachTypeVal})
        shown->clear();
    lbOriginFileSize2->setText(bytesText(GetFileSize(path)));
    PageControl1->setTabVisible(PageControl1->indexOf(tabAttachInfo), false);
    // Both stay disabled after a successful store, as the file is then already in the row with the
    // chosen compression. ClearForm enables them again unless the form is read-only.
    btnBrowse->setEnabled(false);
    chCompressFile->setEnabled(false);
    try {
        storeFile(true);
    } catch (const std::exception &error) {
        // Storing failed, for instance because a logo exists already. The path and size are
        // removed and the controls come back, so the user can pick another file.
        btnBrowse->setEnabled(true);
        chCompressFile->setEnabled(true);
        edAttachment->clear();
        lbOriginFileSize2->clear();
        MessagePresenter::instance().showError(this, messageOf(error));
    }
}

void TfmAttachmentEntry::cbAttachTypeChange()
{
    // If the file picked in this dialog cannot be a logo, the choice falls back to General. With
    // no path in the edit there is nothing to check.
    if (!edAttachment->text().isEmpty() && cbAttachType->currentIndex() + 1 == LogoType
        && !validLogo(edAttachment->text()))
        cbAttachType->setCurrentIndex(0);
    SetRecordChanged(true);
}

// Runs with progress when a file has just been picked and without it when the form is saved.
// Throws if a second logo would be added.
void TfmAttachmentEntry::storeFile(bool withProgress)
{
    DataSet &rows = *RecordDataSet();
    const int type = cbAttachType->currentIndex() + 1;
    // Only a new attachment is compared with the others; an existing logo row would otherwise find
    // itself and could not be edited.
    if (IsNew() && type == LogoType && rows.isActive()) {
        const Field &types = rows.fieldByName(ProfilesTables::AttachmentCols::AttachType);
        for (int row = 0; row < rows.recordCount(); ++row)
            if (rows.valueAt(row, types).toInt() == LogoType)
                throw Exception(attachText("TEXT_LOGO_EXISTS",
                                           "Agent Logo already exist. Please modify existing Attachment."));
    }
    // On saving, the path is left empty, since the file was already handed over while browsing;
    // type, compression choice and description are passed again.
    const QString path = withProgress ? edAttachment->text() : QString();
    std::unique_ptr<TfmProgressBase1> progress;
    ZipProgress report;
    if (withProgress) {
        alignSizes(lbOriginFileSize2, lbCompressFileSize2, false);
        lbCompressFileSize2->clear();
        progress = std::make_unique<TfmProgressBase1>(this);
        progress->setWindowTitle(attachText("TEXT_COMPRESSING", "Compressing %1").arg(QFileInfo(path).fileName()));
        progress->G()->setValue(0);
        progress->btnCancel()->hide();
        progress->show();
        // The callback holds a plain pointer to the progress window. That works because the window
        // is owned by this function and outlives the add or replace call; it is also closed if
        // that call throws.
        report = [gauge = progress.get()](int, int total) {
            gauge->G()->setValue(total);
            gauge->UpdateGauge();
        };
    }
    if (IsNew())
        AddAttachment(rows, type, path, report, chCompressFile->isChecked(), edDescription->text());
    else
        ReplaceAttachment(rows, type, path, report, chCompressFile->isChecked(), edDescription->text());
    // The row now exists, so the call made on saving replaces it rather than adding a duplicate.
    // An exception above skips this line, and another attempt still adds.
    SetIsNew(false);
    if (withProgress && chCompressFile->isChecked()) {
        // The compressed size is known only after storing, so it is read back from the row.
        lbCompressFileSize2->setText(bytesText(rows.fieldByName(ProfilesTables::AttachmentCols::CompressedSize).asLargeInt()));
        alignSizes(lbOriginFileSize2, lbCompressFileSize2, true);
    }
    SetRecordChanged(true);
}

void TfmAttachmentEntry::btnOkClick()
{
    // A file is demanded only while the selection page is in front. On the information page the
    // row already has its attachment, so OK can save a changed description alone.
    if (PageControl1->currentWidget() == tabBrowseFile && !QFileInfo(edAttachment->text()).isFile()) {
        MessagePresenter::instance().showInformation(
            this, attachText("TEXT_SELECT_ATTACHMENT", "Please select a file for attachment."));
        edAttachment->setFocus();
        return;
    }
    if (RecordChanged()) {
        SetRecordChanged(false);
        accept();
    } else {
        // OK without a change ends like Cancel, so no save is started.
        reject();
    }
}

void TfmAttachmentEntry::WriteFormToDataSet()
{
    TfmRecordBase::WriteFormToDataSet();
    storeFile(false);
}

// Keeps the caller's list of temporary files in step with the saved row. Entries are found by
// attachment number, held as the entry's object, and a row without an entry is left alone.
void TfmAttachmentEntry::AfterSaveToDataSet()
{
    TfmRecordBase::AfterSaveToDataSet();
    if (!m_tempFileNames || !RecordDataSet())
        return;
    const qsizetype at = m_tempFileNames->indexOfObject(RecordDataSet()->fieldByName(ProfilesTables::AttachmentCols::AttachNo).asLargeInt());
    if (at >= 0) {
        // The number must be read before removeAt, which discards the entry holding it; the new
        // entry then links the same number to the current path.
        const qint64 attachNo = m_tempFileNames->object(at);
        m_tempFileNames->removeAt(at);
        m_tempFileNames->add(edAttachment->text(), attachNo);
    }
}

// Never refuses to close. It first takes back the rows that browsing may have added or replaced
// since ClearForm; a save point of -1 skips that.
bool TfmAttachmentEntry::CanCloseWithoutSaving()
{
    if (m_dataSetSP >= 0 && RecordDataSet())
        RecordDataSet()->restoreSavePoint(m_dataSetSP);
    return true;
}

void TfmAttachmentEntry::SetControlsEnabled(bool enabled)
{
    TfmRecordBase::SetControlsEnabled(enabled);
    btnOk->setEnabled(enabled);
    // Read-only rather than disabled, so the text can still be selected and copied.
    edDescription->setReadOnly(!enabled);
    PageControl1->setTabVisible(PageControl1->indexOf(tabBrowseFile), enabled);
}

namespace {

class DialogAttachmentEntryEditor final : public AttachmentEntryEditor
{
public:
    // Builds a fresh dialog for each request, so no state passes from one edit to the next. The
    // result is that of LoadFromDataSet.
    bool EditAttachment(const Request &request) override
    {
        TfmAttachmentEntry dialog(request.parent);
        dialog.EnsureCreated();
        dialog.SetTempFileNames(request.tempFileNames);
        // The read-only request is applied to existing attachments only; a new one has to accept
        // input.
        if (!request.isNew)
            dialog.SetReadOnlyMode(request.readOnly);
        return dialog.LoadFromDataSet(request.attachments, request.isNew);
    }
};

// The registered pointer refers to this static object, which lives until the program ends, so it
// does not dangle while registered.
DialogAttachmentEntryEditor &attachmentEntryEditor()
{
    static DialogAttachmentEntryEditor editor;
    return editor;
}

} // namespace

void RegisterAttachmentEntryEditor()
{
    AttachmentEntryEditor::SetInstance(&attachmentEntryEditor());
}

void UnregisterAttachmentEntryEditor()
{
    // Clears the instance only if it is still this editor, so one installed by other code in the
    // meantime stays in place.
    if (AttachmentEntryEditor::Instance() == &attachmentEntryEditor())
        AttachmentEntryEditor::SetInstance(nullptr);
}
