/*
 * Runs a modal tick list whose content and storage a descendant supplies. The first show fills the
 * list through FormShow(); from then on a toggled item marks the dialog changed. Ok writes the
 * ticks at once, while closing with unsaved changes asks first, and m_closeQuery keeps that
 * question from coming up after the ticks were written.
 */
#include "features/rescards/ui/tfmtravelerchecklist.h"

#include "ui/messagepresenter.h"
#include "util/lookupstring.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

TfmTravelerCheckList::TfmTravelerCheckList(TdmRescardClient *module, const QString &objectName, QWidget *parent)
    : TfmKSBase(parent, true)
    , m_module(module)
{
    setObjectName(objectName);
    setWindowTitle(tr("Travelers"));
    chPassengers = new QListWidget(this);
    chPassengers->setObjectName(QStringLiteral("chPassengers"));
    btnOk = new QPushButton(tr("&Ok"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnCancel = new QPushButton(tr("&Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    auto *main = new QVBoxLayout(this);
    main->addWidget(chPassengers, 1);
    main->addLayout(buttons);
    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { close(); });
    // itemChanged also fires for the data, flags and check state that AddTraveler() sets, so
    // toggles count only once m_shown is true.
    connect(chPassengers, &QListWidget::itemChanged, this, [this](QListWidgetItem *item) {
        if (m_shown)
            ItemToggled(item);
    });
}

void TfmTravelerCheckList::showEvent(QShowEvent *event)
{
    TfmKSBase::showEvent(event);
    // A later show keeps the list and its ticks; without a module m_shown stays false and the next
    // show tries again.
    if (!m_shown)
        FormShow();
}

void TfmTravelerCheckList::FormShow()
{
    m_shown = false;
    chPassengers->clear();
    m_original.clear();
    if (!m_module)
        return;
    FillList();
    SetRecordChanged(false);
    m_shown = true;
}

void TfmTravelerCheckList::ItemToggled(QListWidgetItem *)
{
    SetRecordChanged(true);
}

QListWidgetItem *TfmTravelerCheckList::AddTraveler(const QString &text, qint64 no, bool checked)
{
    // Constructing the item with the list as parent appends it, and the list owns it from then on.
    auto *item = new QListWidgetItem(text, chPassengers);
    item->setData(Qt::UserRole, no);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    return item;
}

qint64 TfmTravelerCheckList::TravelerOf(const QListWidgetItem *item)
{
    return item->data(Qt::UserRole).toLongLong();
}

void TfmTravelerCheckList::btnOkClick()
{
    m_closeQuery = false;
    WriteFormToDataSet();
    done(QDialog::Accepted);
}

bool TfmTravelerCheckList::FormCloseQuery()
{
    if (!m_closeQuery || !RecordChanged())
        return true;
    BringFormToFront();
    switch (MessagePresenter::instance().askYesNoCancel(
        this, LookupString(QStringLiteral("SAVECHANGESBEFORECLOSINGMSG"), QStringLiteral("Save changes before closing?")))) {
    case QMessageBox::Yes:
        // Ends the dialog with OK from inside the close question.
        m_closeQuery = false;
        WriteFormToDataSet();
        accept();
        // The dialog has already ended through accept(), so the pending close is turned down.
        return false;
    case QMessageBox::No:
        return true;
    // Cancel keeps the dialog open with its changes pending.
    default:
        return false;
    }
}
