/*
 * Lists the signatures held by the window's own data module in a grid, previews the current one
 * and hands adding and modifying to a separate editor. Loading fills the module, binds the grid to
 * its rows and starts the preview, which then follows the grid's current row. The editor and the
 * delete button change those rows in memory and raise the record-changed flag. That flag decides
 * whether saving has anything to apply, and it is cleared after loading and after a successful
 * apply.
 */
#include "features/merge/ui/tfmemailsigsetting.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/merge/ui/tfmemailsignature.h"
#include "features/reference/client/tdmemailsignatureclient.h"
#include "features/reference/model/referencecolumns.h"
#include "features/security/client/tloginsecurity.h"
#include "platform/exception.h"
#include "ui/datagrid.h"
#include "ui/formbuilder.h"
#include "ui/messagepresenter.h"
#include "ui/wpfuncs.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTextEdit>
#include <QVBoxLayout>

namespace SignatureCols = ReferenceTables::EmailSignaturesCols;

TfmEmailSigSetting::TfmEmailSigSetting(EmailSigSettingSources sources, QWidget *parent)
    : TfmRecordBase(parent), m_sources(sources),
      m_dmSig(CreateClientDM<TdmEmailSignatureClient>(m_sources.connection))
{
    setObjectName(QStringLiteral("fmEmailSigSetting"));
    setWindowTitle(tr("E-mail Signatures"));
    buildForm();
}

// Defined here because the header only forward-declares the signature module, and unique_ptr needs
// the complete type to delete it.
TfmEmailSigSetting::~TfmEmailSigSetting() = default;

void TfmEmailSigSetting::buildForm()
{
    gSignatures = Named(new QTableView(this), "gSignatures");
    gSignatures->setEditTriggers(QAbstractItemView::NoEditTriggers);
    wpPreview = Named(new QTextEdit(this), "wpPreview");
    wpPreview->setReadOnly(true);
    bAdd = NamedButton(this, "bAdd", tr("Add"), ButtonKind::Panel);
    bModify = NamedButton(this, "bModify", tr("Modify"), ButtonKind::Panel);
    bDelete = NamedButton(this, "bDelete", tr("Delete"), ButtonKind::Panel);
    bOK = NamedButton(this, "bOK", tr("OK"));

    auto *commands = new QVBoxLayout;
    for (QPushButton *button : {bAdd, bModify, bDelete})
        commands->addWidget(button);
    commands->addStretch();
    commands->addWidget(bOK);
    auto *top = new QHBoxLayout;
    top->addWidget(gSignatures, 1);
    top->addLayout(commands);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(new QLabel(tr("Preview"), this));
    layout->addWidget(wpPreview, 1);
    resize(640, 520);

    connect(bAdd, &QPushButton::clicked, this, [this] { editSignature(true); });
    connect(bModify, &QPushButton::clicked, this, [this] { editSignature(false); });
    connect(gSignatures, &QTableView::doubleClicked, this, [this] { editSignature(false); });
    connect(bDelete, &QPushButton::clicked, this, &TfmEmailSigSetting::deleteClicked);
    connect(bOK, &QPushButton::clicked, this, &TfmEmailSigSetting::okClicked);
    if (m_sources.syncCopy) {
        for (QPushButton *button : {bAdd, bModify, bDelete, bOK})
            button->setEnabled(false);
    }
}

void TfmEmailSigSetting::ShowList()
{
    EnsureCreated();
    LoadSignatures();
    SetIsModal(true);
    exec();
}

void TfmEmailSigSetting::LoadSignatures()
{
    m_dmSig->PrepareQuery();
    m_dmSig->LoadEmailSignatures();
    // The grid has no selection model until it has a model, so the connection waits for the first
    // load; a later load skips both steps and does not connect twice.
    if (!gSignatures->model()) {
        SetUpDataGrid(gSignatures, m_dmSig->GetMainQueryDataset());
        // From now on the preview follows the current row.
        connect(gSignatures->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                &TfmEmailSigSetting::showPreview);
    }
    if (hasRows())
        gSignatures->selectRow(0);
    // Selecting the first row is not an edit. The preview is filled explicitly because an empty
    // list gives no row change to react to.
    SetRecordChanged(false);
    showPreview();
}

bool TfmEmailSigSetting::hasRows() const
{
    const DataSet &rows = m_dmSig->GetMainQueryDataset();
    return rows.isActive() && !rows.isEmpty();
}

void TfmEmailSigSetting::showPreview()
{
    if (!hasRows()) {
        wpPreview->clear();
        return;
    }
    WPFuncs::LoadEditorFromField(WPFuncs::RtfContents, m_dmSig->GetMainQueryDataset().fieldByName(SignatureCols::SIGNATURE),
                                 wpPreview);
}

void TfmEmailSigSetting::editSignature(bool isNew)
{
    // Modify and a double click need a current row; adding works on an empty list.
    if (!isNew && !hasRows())
        return;
    TfmEmailSignature editor(m_sources.login, this);
    editor.SetDmSig(m_dmSig.get());
    try {
        if (editor.EditSignature(isNew))
            SetRecordChanged(true);
    } catch (const Exception &error) {
        MessagePresenter::instance().showError(this, error.message());
    }
    // The edited row can stay the current one, in which case no row-change signal refreshes the
    // preview.
    showPreview();
}

void TfmEmailSigSetting::deleteClicked()
{
    if (!hasRows() || !MessagePresenter::instance().askYesNo(this, tr("Delete E-mail Signature?")))
        return;
    DataSet &rows = m_dmSig->GetMainQueryDataset();
    // Read before deleteRow(), after which the current row is no longer this signature.
    const qint64 signatureNo = rows.fieldByName(SignatureCols::SIGNATURENO).asLargeInt();
    // Only the running program forgets the default: the user's stored setting stays.
    if (m_sources.login && signatureNo == m_sources.login->DefEmailSignature())
        m_sources.login->SetDefEmailSignature(0);
    rows.deleteRow();
    SetRecordChanged(true);
    showPreview();
}

bool TfmEmailSigSetting::SaveToDataSet()
{
    if (!RecordChanged())
        return true;
    try {
        m_dmSig->ApplyUpdates(windowTitle());
    } catch (const std::exception &error) {
        // The module's own message is preferred; the caught exception's text stands in when that
        // is empty.
        const QString reason = m_dmSig->GetExceptionMsg().isEmpty() ? messageOf(error) : m_dmSig->GetExceptionMsg();
        throw Exception(tr("Error Saving") + tr(" changes.  Reason: ") + reason);
    }
    // Reached only after a successful apply: a failure leaves the flag set, so OK or the close
    // question can try the same changes again.
    SetRecordChanged(false);
    return true;
}

void TfmEmailSigSetting::okClicked()
{
    try {
        SaveToDataSet();
    } catch (const Exception &error) {
        MessagePresenter::instance().showError(this, error.message());
        // Returning before accept() keeps the window open with its unsaved changes.
        return;
    }
    accept();
}
