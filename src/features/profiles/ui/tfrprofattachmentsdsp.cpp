/*
 * Lists a profile's attachments and lets the user add, modify, delete, save or open them. The rows
 * come from the profile module's attachment dataset, while the content of a file is fetched by a
 * separate query on its attachment number when it is needed. Save writes the content to a file the
 * user picks; open hands over to the form's host. CurrentAttachmentFileInfo supplies a local
 * working copy and remembers it in the module's TempFileNames list, which the entry dialog shares.
 * Buttons and menu items for save and open follow the enabled state of the list's modify action.
 */
#include "features/profiles/ui/tfrprofattachmentsdsp.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/profiles/client/attachmentfiles.h"
#include "features/profiles/client/tdmlocalattachmentdata.h"
#include "features/profiles/client/tdmprofileclient.h"
#include "features/profiles/client/profileformhost.h"
#include "features/profiles/model/profilescolumns.h"
#include "ui/listtabwidgets.h"
#include "features/profiles/ui/tfmattachmententry.h"
#include "features/profiles/ui/tfmbaseprofile.h"
#include "features/security/client/tloginsecurity.h"
#include "ui/cdslistview.h"
#include "ui/messagepresenter.h"
#include "util/filefuncs.h"
#include "util/ksenvironment.h"
#include "util/lookuplist.h"
#include "util/lookupstring.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QPushButton>

namespace AttachmentCols = ProfilesTables::AttachmentCols;

namespace {

AttachmentSaveChooser &saveChooser()
{
    // One chooser serves all frames of this class in the process. While it is empty,
    // btnExtractClick falls back to the standard file dialog.
    static AttachmentSaveChooser chooser;
    return chooser;
}

} // namespace

TfrProfAttachmentsDSP::TfrProfAttachmentsDSP(QWidget *parent)
    : TfrProfileListView(parent)
{
    setObjectName(QStringLiteral("frProfAttachmentsDSP"));
    btnExtract = MakeTabButton("btnExtract", "Save Attachment as");
    btnOpen = MakeTabButton("btnOpen", "Open Attachment");
    // Has to come before the panel below, which lays out btnDelete, btnModify and btnAdd together
    // with the two buttons made here.
    MakeRecordButtons();
    MakeListTabPanel(this, QStringLiteral("Attachments"), {btnExtract, btnOpen, btnDelete, btnModify, btnAdd});
    pmListView->addSeparator();
    miSaveAttachmentas = pmListView->addAction(QStringLiteral("Save Attachment as"));
    miOpenAttachment = pmListView->addAction(QStringLiteral("Open Attachment"));

    // The order of the rows is the order in which the columns are added to the list; field names
    // the dataset column, and width is applied to the new column right away.
    const struct { const char *caption; QStringView field; int width; } columns[] = {
        {"Description", AttachmentCols::Description, 154}, {"File Name", AttachmentCols::Filename, 154},
        {"Type", AttachmentCols::AttachType, 64}, {"Directory Path", AttachmentCols::DirectoryName, 300},
        {"Computer Name", AttachmentCols::ComputerName, 124}, {"Original File Size", AttachmentCols::OriginalSize, 90},
        {"Compressed Size", AttachmentCols::CompressedSize, 93}, {"File Date/Time", AttachmentCols::FileDateTime, 140},
        {"Modified Date/Time", AttachmentCols::ModifiedDateTime, 140},
        {"Modified By", AttachmentCols::ModifiedBy, 124}, {"Compressed?", AttachmentCols::IsCompressed, 76}};
    for (const auto &column : columns)
        listview->DefinedColumns().Add(QString::fromLatin1(column.caption), column.field.toString()).Width =
            column.width;

    // The open action replaces the list's own double-click (Modify).
    disconnect(listview, &TCDSListView::rowDoubleClicked, this, nullptr);
    // Connected only after the disconnect, which drops every rowDoubleClicked connection to this
    // frame and would take this one with it. A double-click arrives whatever the state of the
    // buttons, so the menu item's state is tested here.
    connect(listview, &TCDSListView::rowDoubleClicked, this, [this] {
        if (miOpenAttachment->isEnabled())
            btnOpenClick();
    });
    connect(btnExtract, &QPushButton::clicked, this, &TfrProfAttachmentsDSP::btnExtractClick);
    connect(miSaveAttachmentas, &QAction::triggered, this, &TfrProfAttachmentsDSP::btnExtractClick);
    connect(btnOpen, &QPushButton::clicked, this, &TfrProfAttachmentsDSP::btnOpenClick);
    connect(miOpenAttachment, &QAction::triggered, this, &TfrProfAttachmentsDSP::btnOpenClick);
}

void TfrProfAttachmentsDSP::SetSaveChooser(AttachmentSaveChooser chooser)
{
    saveChooser() = std::move(chooser);
}

DataSet *TfrProfAttachmentsDSP::GetDataSet()
{
    // Null while the frame has no profile module.
    return ProfileData() ? &ProfileData()->dsAttachments() : nullptr;
}

void TfrProfAttachmentsDSP::GetColumnsRegKey(QString &key)
{
    TfmBaseProfile *form = ProfileForm();
    // The key is left empty when there is no form or the form's context has no environment.
    key = form && form->Context().environment ? form->Context().environment->GetPROFATTACHMENTGRIDREGKEY() : QString();
}

void TfrProfAttachmentsDSP::GetFieldText(int columnIndex, QString &text)
{
    DataSet *rows = listview->Dataset();
    // The index is checked before the column is looked up, and the name is compared in upper case,
    // so the spelling of the field name does not matter. Other columns go to the base class.
    if (rows && columnIndex >= 0 && columnIndex < listview->QueryColFields().Count()
        && listview->QueryColFields().Items(columnIndex).FieldName().toUpper() == u"ATTACHTYPE") {
        // A null type shows as blank, 2 as Logo and any other number, such as 1, as General.
        const Field &type = rows->fieldByName(ProfilesTables::AttachmentCols::AttachType);
        text = type.isNull() ? QString()
               : type.asInteger() == 2 ? LookupString(QStringLiteral("TEXT_LOGO"), QStringLiteral("Logo"))
                                       : LookupString(QStringLiteral("TEXT_GENERAL"), QStringLiteral("General"));
        return;
    }
    TfrProfileListView::GetFieldText(columnIndex, text);
}

void TfrProfAttachmentsDSP::SetModifyEnabled(bool value)
{
    // Save and open need a row just as modify does, so their buttons and menu items take the same
    // value.
    TfrProfileListView::SetModifyEnabled(value);
    for (QPushButton *button : {btnExtract, btnOpen})
        button->setEnabled(value);
    miSaveAttachmentas->setEnabled(value);
    miOpenAttachment->setEnabled(value);
}

void TfrProfAttachmentsDSP::ItemSelected(int row, bool selected)
{
    TfrProfileListView::ItemSelected(row, selected);
    // Read after the base class has handled the selection, so its decision about modify is taken
    // over instead of being worked out a second time.
    const bool on = miModify->isEnabled();
    btnExtract->setEnabled(on);
    btnOpen->setEnabled(on);
    miSaveAttachmentas->setEnabled(on);
    miOpenAttachment->setEnabled(on);
}

bool TfrProfAttachmentsDSP::editAttachment(bool isNew)
{
    TfmBaseProfile *form = ProfileForm();
    // The profile form is the dialog's parent when there is one, otherwise this frame.
    TfmAttachmentEntry dialog(form ? static_cast<QWidget *>(form) : this);
    dialog.EnsureCreated();
    dialog.SetAgentProfileMode(form && form->ProfileType() == u"A");
    // The dialog gets the module's own list, the one CurrentAttachmentFileInfo searches, so both
    // work with the same local copies.
    dialog.SetTempFileNames(ProfileData() ? &ProfileData()->TempFileNames() : nullptr);
    // The frame's read-only mode is passed on for an existing record only; a new one leaves the
    // dialog in its default mode.
    if (!isNew)
        dialog.SetReadOnlyMode(ReadOnlyMode());
    return dialog.LoadFromDataSet(GetDataSet(), isNew);
}

bool TfrProfAttachmentsDSP::DoAddRecord()
{
    return editAttachment(true);
}

bool TfrProfAttachmentsDSP::DoModifyRecord()
{
    return editAttachment(false);
}

bool TfrProfAttachmentsDSP::DoDeleteRecord()
{
    // Answering no returns false before the row is touched.
    if (!MessagePresenter::instance().askYesNo(
            this, LookupString(QStringLiteral("TEXT_DELETE_ATTACHMENT"), QStringLiteral("Delete Attachment record?"))))
        return false;
    GetDataSet()->deleteRow();
    return true;
}

void TfrProfAttachmentsDSP::btnExtractClick()
{
    if (!HasSelectedRecord())
        return;
    // The code below reads the dataset's current row, so that row must first be moved to the one
    // selected in the list.
    SyncSelectionToRecord();
    DataSet &rows = *GetDataSet();
    TfmBaseProfile *form = ProfileForm();
    auto content = CreateClientDM<TDMLocalAttachmentData>(form ? form->Context().connection : nullptr);
    content->PrepareQuery();
    // The list row supplies only the number and the file details; the content is loaded for this
    // one attachment.
    content->ParamByName(ProfilesTables::AttachmentCols::AttachNo).setValue(rows.fieldByName(ProfilesTables::AttachmentCols::AttachNo).asLargeInt());
    content->RunQuery();
    const QString suggested = rows.fieldByName(ProfilesTables::AttachmentCols::Filename).asString();
    const QString target = saveChooser() ? saveChooser()(this, suggested)
                                         : QFileDialog::getSaveFileName(this, QStringLiteral("Save Attachment as"), suggested);
    // A cancelled dialog returns an empty name. The content has been loaded by then, so its
    // dataset is closed before leaving.
    if (target.isEmpty()) {
        content->MainCDS().close();
        return;
    }
    QString written;
    SaveAttachmentToFile(target, rows, content->MainCDS(), written, {}, false, false);
}

void TfrProfAttachmentsDSP::btnOpenClick()
{
    if (!HasSelectedRecord())
        return;
    SyncSelectionToRecord();
    // The host does the opening; without one the click has no effect.
    if (ProfileFormHost *host = Host())
        host->ModifyCurrentAttachmentFile(this);
}

TFileInfoRec TfrProfAttachmentsDSP::CurrentAttachmentFileInfo()
{
    DataSet &rows = *GetDataSet();
    const qint64 attachNo = rows.fieldByName(ProfilesTables::AttachmentCols::AttachNo).asLargeInt();
    LookupList &copies = ProfileData()->TempFileNames();
    // The list pairs the path of a local copy, as text, with the attachment number, as object; a
    // negative index means no copy has been noted yet.
    const qsizetype known = copies.indexOfObject(attachNo);
    // A noted copy is reused only while its file still exists. If attachment 7 is listed but its
    // file has been deleted, the content is fetched again below.
    if (known >= 0 && QFileInfo(copies.text(known)).isFile())
        return MakeFileInfoRec(copies.text(known), attachNo, GetFileDateTime(copies.text(known)));

    TfmBaseProfile *form = ProfileForm();
    auto content = CreateClientDM<TDMLocalAttachmentData>(form ? form->Context().connection : nullptr);
    content->PrepareQuery();
    content->ParamByName(ProfilesTables::AttachmentCols::AttachNo).setValue(attachNo);
    content->RunQuery();
    QString path;
    // The stored file name goes in, and path receives the place where the copy was really written;
    // that path is what gets remembered and returned.
    SaveAttachmentToFile(rows.fieldByName(ProfilesTables::AttachmentCols::Filename).asString(), rows, content->MainCDS(), path, {}, false, true);
    // The outdated entry goes first, since indexOfObject could otherwise find the old path for
    // this number instead of the new one.
    if (known >= 0)
        copies.removeAt(known);
    copies.add(path, attachNo);
    return MakeFileInfoRec(path, attachNo, GetFileDateTime(path));
}
