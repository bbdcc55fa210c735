#include "ui/tfrmlistview.h"

#include "platform/exception.h"
#include "ui/formbuilder.h"
#include "ui/messagepresenter.h"
#include "ui/tfrlistview.h"
#include "util/lookupstring.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

std::function<bool()> &syncCopyQuery()
{
    static std::function<bool()> query;
    return query;
}

} // namespace

TfrmListView::TfrmListView(QWidget *parent)
    : TfmKSBase(parent, true)
{
    setObjectName(QStringLiteral("frmListView"));
    setMinimumWidth(200);
    pnlListViewFrame = new QWidget(this);
    pnlListViewFrame->setObjectName(QStringLiteral("pnlListViewFrame"));
    pnlBottomButtons = new QWidget(this);
    pnlBottomButtons->setObjectName(QStringLiteral("pnlBottomButtons"));
    pnlAMDButtons = new QWidget(pnlBottomButtons);
    pnlAMDButtons->setObjectName(QStringLiteral("pnlAMDButtons"));
    btnAdd = NamedButton(pnlAMDButtons, "btnAdd", QStringLiteral("&Add"), ButtonKind::Panel);
    btnModify = NamedButton(pnlAMDButtons, "btnModify", QStringLiteral("&Modify"), ButtonKind::Panel);
    btnDelete = NamedButton(pnlAMDButtons, "btnDelete", QStringLiteral("&Delete"), ButtonKind::Panel);
    btnOk = NamedButton(pnlBottomButtons, "btnOk", QStringLiteral("&Ok"), ButtonKind::Panel);
    btnOk->setDefault(true);
    btnCancel = NamedButton(pnlBottomButtons, "btnCancel", QStringLiteral("Cancel"), ButtonKind::Panel);

    auto *amd = new QHBoxLayout(pnlAMDButtons);
    amd->setContentsMargins(0, 0, 0, 0);
    amd->addStretch();
    amd->addWidget(btnAdd);
    amd->addWidget(btnModify);
    amd->addWidget(btnDelete);
    amd->addStretch();
    auto *closing = new QHBoxLayout;
    closing->addStretch();
    closing->addWidget(btnOk);
    closing->addWidget(btnCancel);
    closing->addStretch();
    auto *bottom = new QVBoxLayout(pnlBottomButtons);
    bottom->setContentsMargins(5, 5, 5, 5);
    bottom->addWidget(pnlAMDButtons);
    bottom->addLayout(closing);
    auto *frameArea = new QVBoxLayout(pnlListViewFrame);
    frameArea->setContentsMargins(4, 4, 4, 4);
    auto *form = new QVBoxLayout(this);
    form->setContentsMargins(0, 0, 0, 0);
    form->addWidget(pnlListViewFrame, 1);
    form->addWidget(pnlBottomButtons);

    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancelClick(); });
    auto toFrame = [this](void (TfrListView::*action)()) {
        return [this, action] {
            if (m_frame)
                (m_frame->*action)();
        };
    };
    connect(btnAdd, &QPushButton::clicked, this, [this] {
        if (m_frame)
            m_frame->AddRecord();
    });
    connect(btnModify, &QPushButton::clicked, this, [this] {
        if (m_frame)
            m_frame->ModifyRecord();
    });
    connect(btnDelete, &QPushButton::clicked, this, toFrame(&TfrListView::DeleteRecord));
}

void TfrmListView::FormCreate()
{
    TfmKSBase::FormCreate();
    SetAddModifyDeleteVisible(true);
    SetOKCancelMode(false);
}

void TfrmListView::Translate()
{
    LoadTranslations(QStringLiteral("frmListView"));
    if (objectName() != QStringLiteral("frmListView"))
        LoadTranslations();
}

void TfrmListView::SetSyncCopyQuery(std::function<bool()> query)
{
    syncCopyQuery() = std::move(query);
}

void TfrmListView::LoadFrame(const std::function<TfrListView *(QWidget *parent)> &make)
{
    if (m_frame)
        throw Exception(QStringLiteral("ListViewFrame already created"));
    EnsureCreated();
    m_frame = make(pnlListViewFrame);
    pnlListViewFrame->layout()->addWidget(m_frame);
    m_frame->DoOnCreateFrame(this);
    m_frame->SetRecordChanged(RecordChanged());
    m_frame->SetReadOnlyMode(ReadOnlyMode());
    AfterLoadFrame(m_frame);
    m_frame->show();
    SetAddModifyDeleteVisible(m_amdVisible);
}

void TfrmListView::SetAddModifyDeleteVisible(bool visible)
{
    m_amdVisible = visible;
    pnlAMDButtons->setVisible(visible);
    if (m_frame) {
        m_frame->miAdd->setVisible(visible);
        m_frame->miModify->setVisible(visible);
        m_frame->miDelete->setVisible(visible);
    }
}

void TfrmListView::SetOKCancelMode(bool on)
{
    m_okCancelMode = on;
    btnCancel->setVisible(on);
    btnOk->setText(on ? QStringLiteral("OK") : LookupString(QStringLiteral("Close"), QStringLiteral("Close")));
    m_closePrompt = on;
    RecordChangedColors(RecordChanged());
}

bool TfrmListView::FormCloseQuery()
{
    if (!m_closePrompt || !RecordChanged())
        return true;
    BringFormToFront();
    switch (MessagePresenter::instance().askYesNoCancel(
        this, LookupString(QStringLiteral("SAVECHANGESBEFORECLOSINGMSG"), QStringLiteral("Save changes before closing?")))) {
    case QMessageBox::Yes:
        ApplyChanges();
        return true;
    case QMessageBox::No:
        CancelChanges();
        return true;
    default:
        return false;
    }
}

void TfrmListView::ApplyChanges()
{
    if (!RecordChanged())
        return;
    DoApplyChanges();
    SaveChanges();
    emit changesApplied();
}

void TfrmListView::btnOkClick()
{
    if (!CanAcceptChanges())
        return;
    try {
        ApplyChanges();
    } catch (const std::exception &error) {
        MessagePresenter::instance().showError(this, messageOf(error));
        return;
    }
    m_closePrompt = false;
    accept();
}

void TfrmListView::btnCancelClick()
{
    reject();
}

void TfrmListView::SetControlsEnabled(bool enabled)
{
    TfmKSBase::SetControlsEnabled(enabled);
    if (m_frame)
        m_frame->SetReadOnlyMode(!enabled);
}

void TfrmListView::RecordChangedColors(bool changed)
{
    TfmKSBase::RecordChangedColors(changed);
    // In Close mode the button only closes; the rule guards saving.
    if (!m_okCancelMode) {
        btnOk->setEnabled(true);
        return;
    }
    const bool syncCopy = syncCopyQuery() && syncCopyQuery()();
    btnOk->setEnabled(changed && (!syncCopy || (m_frame && m_frame->SyncCopyCanMakeChanges())));
}
