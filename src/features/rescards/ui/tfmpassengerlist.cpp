#include "features/rescards/ui/tfmpassengerlist.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/rescards/client/tdmrescardclient.h"
#include "ui/messagepresenter.h"
#include "util/lookuplist.h"
#include "util/lookupstring.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString OnReservationTravelerLink = QStringLiteral("RESCARDPASSENGER_LINKNO");
const QString OnReservationRowNo = QStringLiteral("RESRVTNPASSENGERNO");

} // namespace

TfmPassengerList::TfmPassengerList(TdmRescardClient *module, QWidget *parent)
    : TfmKSBase(parent, true)
    , m_module(module)
{
    setObjectName(QStringLiteral("fmPassengerList"));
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
    connect(chPassengers, &QListWidget::itemChanged, this, [this](QListWidgetItem *item) { itemChanged(item); });
}

void TfmPassengerList::showEvent(QShowEvent *event)
{
    TfmKSBase::showEvent(event);
    if (!m_shown)
        FormShow();
}

void TfmPassengerList::FormShow()
{
    m_shown = false;
    chPassengers->clear();
    m_original.clear();
    if (!m_module)
        return;
    LookupList travelers;
    m_module->GetRescardPassengerList(travelers);
    for (const LookupList::Item &traveler : travelers) {
        auto *item = new QListWidgetItem(traveler.text, chPassengers);
        item->setData(Qt::UserRole, traveler.object);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    DataSet &onReservation = m_module->cdsResvtnPass();
    for (onReservation.first(); onReservation.isActive() && !onReservation.eof(); onReservation.next()) {
        const qint64 traveler = onReservation.fieldByName(OnReservationTravelerLink).asLargeInt();
        if (!m_original.contains(traveler))
            m_original.insert(traveler, onReservation.fieldByName(OnReservationRowNo).asLargeInt());
    }
    ReadDataSetToForm();
    SetRecordChanged(false);
    m_shown = true;
}

void TfmPassengerList::ReadDataSetToForm()
{
    for (int i = 0; i < chPassengers->count(); ++i) {
        QListWidgetItem *item = chPassengers->item(i);
        if (m_original.contains(item->data(Qt::UserRole).toLongLong()))
            item->setCheckState(Qt::Checked);
    }
}

bool TfmPassengerList::rowHasDetails(qint64 reservationPassengerNo)
{
    DataSet &onReservation = m_module->cdsResvtnPass();
    const Bookmark mark = onReservation.bookmark();
    bool details = false;
    if (onReservation.locate(OnReservationRowNo, {reservationPassengerNo})) {
        for (const char *ticket : {"STARTTICKETNUMBER", "ENDTICKETNUMBER"})
            details = details || !onReservation.fieldByName(QLatin1String(ticket)).asString().trimmed().isEmpty();
        for (const char *amount : {"BASE", "TAX", "COMMISSION", "CLIENTGSTAMT", "COMMGSTAMT"})
            details = details || onReservation.fieldByName(QLatin1String(amount)).asAmount() != Currency();
    }
    if (onReservation.bookmarkValid(mark))
        onReservation.gotoBookmark(mark);
    return details;
}

void TfmPassengerList::itemChanged(QListWidgetItem *item)
{
    if (!m_shown || m_answering || !m_module)
        return;
    const qint64 traveler = item->data(Qt::UserRole).toLongLong();
    if (item->checkState() == Qt::Unchecked && m_original.contains(traveler)
        && rowHasDetails(m_original.value(traveler))) {
        const bool remove = MessagePresenter::instance().askYesNo(
            this, tr("Remove %1 and the tickets and amounts entered for this traveler?").arg(item->text()));
        if (!remove) {
            m_answering = true;
            item->setCheckState(Qt::Checked);
            m_answering = false;
            return;
        }
    }
    SetRecordChanged(true);
}

void TfmPassengerList::removeFromProviders(qint64 rescardPassengerNo)
{
    DataSet &providers = m_module->cdsResvtnProv();
    if (!providers.isActive())
        return;
    DataSet &onProvider = m_module->cdsProvPass();
    const Bookmark mark = providers.bookmark();
    for (providers.first(); !providers.eof(); providers.next()) {
        onProvider.first();
        while (onProvider.isActive() && !onProvider.eof()) {
            if (onProvider.fieldByName(OnReservationTravelerLink).asLargeInt() == rescardPassengerNo)
                onProvider.deleteRow();
            else
                onProvider.next();
        }
    }
    if (providers.bookmarkValid(mark))
        providers.gotoBookmark(mark);
}

void TfmPassengerList::WriteFormToDataSet()
{
    if (!m_module)
        return;
    DataSet &onReservation = m_module->cdsResvtnPass();
    for (int i = 0; i < chPassengers->count(); ++i) {
        const QListWidgetItem *item = chPassengers->item(i);
        const qint64 traveler = item->data(Qt::UserRole).toLongLong();
        const bool checked = item->checkState() == Qt::Checked;
        if (checked && !m_original.contains(traveler)) {
            onReservation.append();
            onReservation.fieldByName(OnReservationTravelerLink).setAsLargeInt(traveler);
            onReservation.fieldByName(QStringLiteral("PASSNAME")).setAsString(item->text());
            for (const char *empty : {"STARTTICKETNUMBER", "ENDTICKETNUMBER", "BASE", "TAX", "COMMISSION"})
                onReservation.fieldByName(QLatin1String(empty)).clear();
            for (int n = 1; n <= 4; ++n) {
                onReservation.fieldByName(QStringLiteral("TAX%1AMT").arg(n)).setAsAmount(Currency());
                onReservation.fieldByName(QStringLiteral("TAX%1RATE").arg(n)).setAsLargeInt(0);
            }
            onReservation.post();
        } else if (!checked && m_original.contains(traveler)) {
            removeFromProviders(traveler);
            if (onReservation.locate(OnReservationRowNo, {m_original.value(traveler)}))
                onReservation.deleteRow();
        }
    }
    onReservation.first();
}

void TfmPassengerList::btnOkClick()
{
    m_closeQuery = false;
    WriteFormToDataSet();
    done(QDialog::Accepted);
}

bool TfmPassengerList::FormCloseQuery()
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
        return false;
    case QMessageBox::No:
        return true;
    default:
        return false;
    }
}
