/*
 * Shows a res card's attachments in a grid with a column of buttons and matching menu actions, and
 * routes them to the module of the window that hosts the tab. The rows belong to that module's
 * cdsAttach, so nothing works until the frame sits on a res card window. Adding and modifying go
 * through the AttachmentEntryEditor, while opening and saving are done by the module on the
 * dataset's current row. Those two therefore first move the dataset to the row selected in the
 * grid.
 */
#include "features/rescards/ui/tfrresattachment.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/profiles/client/attachmententryeditor.h"
#include "features/profiles/model/profilescolumns.h"
#include "features/rescards/client/tdmrescardclient.h"
#include "features/rescards/ui/tfmrescard.h"
#include "features/security/client/tloginsecurity.h"
#include "platform/exception.h"
#include "ui/cdslistview.h"
#include "ui/messagepresenter.h"
#include "util/ksenvironment.h"
#include "util/lookupstring.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// One chooser is shared by all attachment frames in the process. It stays empty until
// SetSaveChooser fills it, and btnExtractClick shows the normal file dialog while it is empty.
AttachmentSaveChooser &saveChooser()
{
    static AttachmentSaveChooser chooser;
    return chooser;
}

} // namespace

TfrResAttachment::TfrResAttachment(QWidget *parent)
    : TfrRescardListView(parent)
{
    setObjectName(QStringLiteral("frResAttachment"));
    btnUp->hide();
    btnDown->hide();
    pnlListViewRight->show();
    // Takes the member pointer by reference, so one call both creates the button and stores it in
    // its public field.
    auto button = [this](QPushButton *&target, const char *name, const QString &caption) {
        target = new QPushButton(caption, pnlListViewRight);
        target->setObjectName(QLatin1String(name));
        // In a QDialog an auto-default button can be pressed by Enter, which would start an
        // attachment action while the user only meant to confirm an entry.
        target->setAutoDefault(false);
    };
    button(btnAdd, "btnAdd", tr("Add"));
    button(btnModify, "btnModify", LookupString(QStringLiteral("TEXT_MODIFY"), QStringLiteral("Modify")));
    button(btnDelete, "btnDelete", tr("Delete"));
    button(btnOpen, "btnOpen", tr("Open Attachment"));
    button(btnExtract, "btnExtract", tr("Save Attachment as"));
    // The cast is unchecked, so the base panel must keep a QVBoxLayout. Inserting at positions 0
    // to 4 puts the five buttons above whatever the base class already laid out there.
    auto *buttons = static_cast<QVBoxLayout *>(pnlListViewRight->layout());
    int at = 0;
    for (QPushButton *b : {btnAdd, btnModify, btnDelete, btnOpen, btnExtract})
        buttons->insertWidget(at++, b);
    pmListView->addSeparator();
    miOpenAttachment = pmListView->addAction(tr("Open Attachment"));
    miSaveAttachmentas = pmListView->addAction(tr("Save Attachment as"));

    // QT_TR_NOOP only marks a caption for the translators; the tr() call in the loop below looks
    // up the translation. GetFieldText recognises the type column by its field name ATTACHTYPE, so
    // the two must stay in step.
    const struct
    {
        const char *caption;
        const char *field;
        int width;
    } columns[] = {
        {QT_TR_NOOP("Description"), "DESCRIPTION", 154},
        {QT_TR_NOOP("File Name"), "FILENAME", 154},
        {QT_TR_NOOP("Directory Path"), "DIRECTORYNAME", 300},
        {QT_TR_NOOP("Computer Name"), "COMPUTERNAME", 124},
        {QT_TR_NOOP("Original File Size"), "ORIGINALSIZE", 90},
        {QT_TR_NOOP("Compressed Size"), "COMPRESSEDSIZE", 93},
        {QT_TR_NOOP("File Date/Time"), "FILEDATETIME", 140},
        {QT_TR_NOOP("Modified Date/Time"), "MODIFIEDDATETIME", 140},
        {QT_TR_NOOP("Modified By"), "MODIFIEDBY", 124},
        {QT_TR_NOOP("Compressed?"), "ISCOMPRESSED", 76},
        {QT_TR_NOOP("Type"), "ATTACHTYPE", 64},
    };
    for (const auto &column : columns)
        listview->DefinedColumns().Add(tr(column.caption), QLatin1String(column.field)).Width = column.width;

    connect(btnAdd, &QPushButton::clicked, this, [this] { AddRecord(); });
    connect(btnModify, &QPushButton::clicked, this, [this] { ModifyRecord(); });
    connect(btnDelete, &QPushButton::clicked, this, [this] { DeleteRecord(); });
    connect(btnOpen, &QPushButton::clicked, this, &TfrResAttachment::btnOpenClick);
    connect(miOpenAttachment, &QAction::triggered, this, &TfrResAttachment::btnOpenClick);
    connect(btnExtract, &QPushButton::clicked, this, &TfrResAttachment::btnExtractClick);
    connect(miSaveAttachmentas, &QAction::triggered, this, &TfrResAttachment::btnExtractClick);
    // A double click opens the file instead of modifying the row.
    disconnect(listview, &TCDSListView::rowDoubleClicked, this, nullptr);
    // Has to come after the disconnect, which drops all connections from this signal to the frame
    // and would remove this one too. The menu action's enabled state is tested because
    // btnOpenClick does not test it.
    connect(listview, &TCDSListView::rowDoubleClicked, this, [this] {
        if (miOpenAttachment->isEnabled())
            btnOpenClick();
    });
}

void TfrResAttachment::SetSaveChooser(AttachmentSaveChooser chooser)
{
    saveChooser() = std::move(chooser);
}

// The module keeps ownership of the dataset; the result is nullptr when the frame is not on a res
// card window.
DataSet *TfrResAttachment::GetDataSet()
{
    TdmRescardClient *module = ResData();
    return module ? &module->cdsAttach() : nullptr;
}

// Without a window or its environment the key comes back empty.
void TfrResAttachment::GetColumnsRegKey(QString &key)
{
    TfmRescard *form = RescardForm();
    key = form && form->Context().environment ? form->Context().environment->GetRESATTGRIDREGKEY() : QString();
}

// Replaces the stored number of the type column with a word: null gives an empty text, 2 gives
// "Logo" and any other number, such as 1, gives "General". The value is read from the dataset's
// current row. Other columns are left to the base class.
void TfrResAttachment::GetFieldText(int columnIndex, QString &text)
{
    DataSet *rows = GetDataSet();
    if (rows && rows->isActive() && columnIndex >= 0 && columnIndex < listview->QueryColFields().Count()
        && listview->QueryColFields().Items(columnIndex).FieldName().toUpper() == QLatin1String("ATTACHTYPE")) {
        const Field &type = rows->fieldByName(ProfilesTables::AttachmentCols::AttachType);
        text = type.isNull()              ? QString()
               : type.asInteger() == 2 ? LookupString(QStringLiteral("TEXT_LOGO"), QStringLiteral("Logo"))
                                       : LookupString(QStringLiteral("TEXT_GENERAL"), QStringLiteral("General"));
        return;
    }
    TfrRescardListView::GetFieldText(columnIndex, text);
}

void TfrResAttachment::setFileActionsEnabled(bool enabled)
{
    btnOpen->setEnabled(enabled);
    btnExtract->setEnabled(enabled);
    miOpenAttachment->setEnabled(enabled);
    miSaveAttachmentas->setEnabled(enabled);
}

void TfrResAttachment::ItemSelected(int row, bool selected)
{
    TfrRescardListView::ItemSelected(row, selected);
    // Read after the base call, so that a change it makes to the modify action also reaches the
    // open and save actions.
    setFileActionsEnabled(miModify->isEnabled());
}

void TfrResAttachment::SetAddEnabled(bool value)
{
    TfrRescardListView::SetAddEnabled(value);
    btnAdd->setEnabled(value);
}

void TfrResAttachment::SetModifyEnabled(bool value)
{
    TfrRescardListView::SetModifyEnabled(value);
    btnModify->setEnabled(value);
    // Opening and saving follow the modify state, so a caller that disables modifying also
    // disables both buttons and both menu entries.
    setFileActionsEnabled(value);
}

void TfrResAttachment::SetDeleteEnabled(bool value)
{
    TfrRescardListView::SetDeleteEnabled(value);
    btnDelete->setEnabled(value);
}

void TfrResAttachment::SetControlsReadOnly(bool readOnly)
{
    TfrRescardListView::SetControlsReadOnly(readOnly);
    // Copies the menu caption after the base call, so the button shows the same word as the menu
    // entry in either mode.
    btnModify->setText(miModify->text());
}

// Shared path of add and modify. It returns false when there is no window, no module or no editor
// instance, which callers cannot tell apart from an edit that was not made.
bool TfrResAttachment::editAttachment(bool isNew)
{
    TfmRescard *form = RescardForm();
    TdmRescardClient *module = ResData();
    if (!form || !module)
        return false;
    AttachmentEntryEditor *editor = AttachmentEntryEditor::Instance();
    if (!editor)
        return false;
    AttachmentEntryEditor::Request request;
    request.parent = form;
    request.attachments = GetDataSet();
    request.isNew = isNew;
    // Hands over the module's own list by pointer, so names the editor adds are seen by the module
    // as well.
    request.tempFileNames = &module->TempFileNames();
    request.readOnly = ReadOnlyMode();
    return editor->EditAttachment(request);
}

bool TfrResAttachment::DoAddRecord()
{
    return editAttachment(true);
}

bool TfrResAttachment::DoModifyRecord()
{
    return editAttachment(false);
}

// Removes the dataset's current row after the question; a "no" returns false and leaves the rows
// as they were. No call here sends the deletion to the server.
bool TfrResAttachment::DoDeleteRecord()
{
    if (!MessagePresenter::instance().askYesNo(
            this, LookupString(QStringLiteral("TEXT_DELETE_ATTACHMENT"), QStringLiteral("Delete Attachment record?"))))
        return false;
    GetDataSet()->deleteRow();
    return true;
}

void TfrResAttachment::btnOpenClick()
{
    TdmRescardClient *module = ResData();
    if (!module || !HasSelectedRecord())
        return;
    // The module reads the dataset's current record, so the grid selection must be carried over
    // before the file info is asked for.
    SyncSelectionToRecord();
    try {
        const TFileInfoRec info = module->CurrentAttachmentFileInfo();
        // Only the already-open result is reported here. Failures arrive as exceptions and are
        // shown below, because an exception must not leave a Qt slot.
        if (module->ExecuteAttachment(info.FileName, info.RecordID, RescardForm()) == TExecuteStatus::esAlreadyOpen)
            MessagePresenter::instance().showInformation(
                this, LookupString(QStringLiteral("TEXT_ATTACHMENT_OPEN"), QStringLiteral("Attachment already open")));
    } catch (const std::exception &error) {
        MessagePresenter::instance().showError(this, messageOf(error));
    }
}

void TfrResAttachment::btnExtractClick()
{
    TdmRescardClient *module = ResData();
    if (!module || !HasSelectedRecord())
        return;
    SyncSelectionToRecord();
    DataSet &rows = *GetDataSet();
    // Joins folder and name, so "C:/Docs" and "a.pdf" suggest "C:/Docs/a.pdf".
    const QString suggested = QDir(rows.fieldByName(ProfilesTables::AttachmentCols::DirectoryName).asString())
                                  .filePath(rows.fieldByName(ProfilesTables::AttachmentCols::Filename).asString());
    const QString target = saveChooser() ? saveChooser()(this, suggested)
                                         : QFileDialog::getSaveFileName(this, tr("Save Attachment as"), suggested);
    // An empty name means the user cancelled, so nothing is written.
    if (target.isEmpty())
        return;
    try {
        module->SaveCurrentAttachmentAs(target);
    } catch (const std::exception &error) {
        MessagePresenter::instance().showError(this, messageOf(error));
    }
}
