/*
 * Wraps one data-entry list frame in a modal dialog and settles what becomes of a half-typed entry
 * when the dialog ends. LoadFrame makes, places and fills the frame, and routes its OnDataChange
 * callback into the dialog's changed state, which RecordChangedColors turns into an enabled or
 * disabled OK button. OK and the Yes answer of the close question both go through
 * ApplyPendingEntry, and the dialog is accepted only when that returns true. The No answer rolls
 * the frame back through its save points instead.
 */
#include "features/rescards/ui/tfrmdataentrylistview.h"

#include "data/dataset/dataset.h"
#include "platform/exception.h"
#include "ui/messagepresenter.h"
#include "features/rescards/ui/tfrdataentrylistview.h"
#include "features/rescards/ui/tfrmsaveprompt.h"
#include "util/lookupstring.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TfrmDataEntryListView::TfrmDataEntryListView(QWidget *parent)
    : TfmKSBase(parent, true)
{
    setObjectName(QStringLiteral("frmDataEntryListView"));
    pnlListViewFrame = new QWidget(this);
    pnlListViewFrame->setObjectName(QStringLiteral("pnlListViewFrame"));
    pnlBottomButtons = new QWidget(this);
    pnlBottomButtons->setObjectName(QStringLiteral("pnlBottomButtons"));
    pnlOKCancel = new QWidget(pnlBottomButtons);
    pnlOKCancel->setObjectName(QStringLiteral("pnlOKCancel"));
    btnOk = new QPushButton(QStringLiteral("&Ok"), pnlOKCancel);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    // Stays disabled until RecordChangedColors reports a change; FormCloseQuery also reads this
    // enabled state as its sign that the list was changed.
    btnOk->setEnabled(false);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), pnlOKCancel);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setAutoDefault(false);

    auto *okCancel = new QHBoxLayout(pnlOKCancel);
    okCancel->setContentsMargins(0, 0, 0, 0);
    okCancel->addWidget(btnCancel);
    okCancel->addWidget(btnOk);
    auto *bottom = new QHBoxLayout(pnlBottomButtons);
    bottom->setContentsMargins(5, 0, 5, 10);
    bottom->addStretch();
    bottom->addWidget(pnlOKCancel);
    auto *frameArea = new QVBoxLayout(pnlListViewFrame);
    frameArea->setContentsMargins(4, 4, 4, 4);
    auto *form = new QVBoxLayout(this);
    form->setContentsMargins(0, 0, 0, 0);
    form->addWidget(pnlListViewFrame, 1);
    form->addWidget(pnlBottomButtons);

    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancelClick(); });
}

// The frame is a child widget of this dialog, so Qt deletes it only after this body has run and it
// can still be called here.
TfrmDataEntryListView::~TfrmDataEntryListView()
{
    // The frame stores its column layout on its way out.
    if (m_frame)
        m_frame->DoOnDestroyFrame();
}

void TfrmDataEntryListView::LoadFrame(const std::function<TfrDataEntryListView *(QWidget *parent)> &make,
                                      const std::function<void(TfrDataEntryListView *frame)> &prepare)
{
    if (m_frame)
        throw Exception(QStringLiteral("ListViewFrame already created"));
    EnsureCreated();
    m_frame = make(pnlListViewFrame);
    pnlListViewFrame->layout()->addWidget(m_frame);
    m_frame->OnDataChange = [this](TfrDataEntryListView *) { SetRecordChanged(true); };
    m_frame->DoOnCreateFrame(this);
    if (prepare)
        prepare(m_frame);
    LoadFrameData(m_frame);
    // A frame made before the dialog shows is shown with it: showing it now would lay the whole page out for a
    // window nobody sees yet, and again when it opens.
    if (isVisible() || m_frame->testAttribute(Qt::WA_WState_ExplicitShowHide))
        m_frame->show();
    setWindowTitle(m_frame->SubjectAreaPlural());
    m_frame->SetFocusToCurrentRecord();
    // Cleared last, so that a change reported by the frame while it was loading its rows does not
    // count as an edit by the user.
    SetRecordChanged(false);
}

void TfrmDataEntryListView::LoadFrameData(TfrDataEntryListView *frame)
{
    frame->LoadFrameFromData();
}

bool TfrmDataEntryListView::ApplyPendingEntry()
{
    if (!m_frame)
        return true;
    if (m_frame->RecordChanged()) {
        DataSet *rows = m_frame->GetDataSet();
        // Update needs an existing row to write over, so a missing, closed or empty dataset offers
        // Insert but not Update.
        const bool hasRows = rows && rows->isActive() && !rows->isEmpty();
        switch (TfrmSavePrompt::Ask(this, m_frame->SubjectAreaSingular(), hasRows)) {
        case TSavePromptResponse::sprInsert:
            // A refused entry has shown its lines: the dialog stays open for it.
            if (!m_frame->AddRecord())
                return false;
            break;
        case TSavePromptResponse::sprUpdate:
            if (!m_frame->ModifyRecord())
                return false;
            break;
        case TSavePromptResponse::sprCancel:
            return false;
        }
    }
    // Reached without a pending entry too, because rows added or modified earlier in the list
    // still have to be written. A refused or cancelled entry has returned before this point, so
    // nothing is written for it.
    m_frame->WriteFrameToData();
    return true;
}

void TfrmDataEntryListView::btnOkClick()
{
    // An exception while applying skips accept(), so the message appears and the dialog stays open
    // with the user's input.
    try {
        if (ApplyPendingEntry())
            accept();
    } catch (const std::exception &error) {
        MessagePresenter::instance().showError(this, messageOf(error));
    }
}

void TfrmDataEntryListView::btnCancelClick()
{
    reject();
}

bool TfrmDataEntryListView::FormCloseQuery()
{
    // Two separate signs of unsaved work: OK is enabled once the list changed, and the frame's own
    // RecordChanged() covers an entry typed but not yet added. With both false the dialog closes
    // without a question.
    if (!btnOk->isEnabled() && !(m_frame && m_frame->RecordChanged()))
        return true;
    BringFormToFront();
    switch (MessagePresenter::instance().askYesNoCancel(
        this, LookupString(QStringLiteral("SAVECHANGESBEFORECLOSINGMSG"), QStringLiteral("Save changes before closing?")))) {
    case QMessageBox::Yes:
        try {
            // Ends the dialog with OK from inside the close question.
            if (ApplyPendingEntry())
                accept();
        } catch (const std::exception &error) {
            MessagePresenter::instance().showError(this, messageOf(error));
        }
        // This close request is turned down in either case: accept() has already ended the dialog,
        // or the entry was refused and the user goes on editing.
        return false;
    case QMessageBox::No:
        if (m_frame)
            m_frame->RestoreSavePoints();
        return true;
    default:
        return false;
    }
}

void TfrmDataEntryListView::RecordChangedColors(bool changed)
{
    TfmKSBase::RecordChangedColors(changed);
    btnOk->setEnabled(changed);
}
