#include "features/rescards/ui/tfmprovpassengerlist.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/rescards/client/tdmrescardclient.h"
#include "ui/messagepresenter.h"
#include "util/lookupstring.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString TravelerLink = QStringLiteral("RESCARDPASSENGER_LINKNO");

} // namespace

TfmProvPassengerList::TfmProvPassengerList(TdmRescardClient *module, QWidget *parent)
    : TfmKSBase(parent, true)
    , m_module(module)
{
    setObjectName(QStringLiteral("fmProvPassengerList"));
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
    connect(chPassengers, &QListWidget::itemChanged, this, [this] {
        if (m_shown)
            SetRecordChanged(true);
    });
}

void TfmProvPassengerList::showEvent(QShowEvent *event)
{
    TfmKSBase::showEvent(event);
    if (!m_shown)
        FormShow();
}

void TfmProvPassengerList::FormShow()
{
    m_shown = false;
    chPassengers->clear();
    m_original.clear();
    if (!m_module)
        return;
    DataSet &onProvider = m_module->cdsProvPass();
    if (m_overrideStartSavingPoint)
        m_startSavingPoint = onProvider.isActive() ? onProvider.savePoint() : -1;
    LookupList travelers;
    m_module->GetReservationPassengersListForSP(travelers);
    for (onProvider.first(); onProvider.isActive() && !onProvider.eof(); onProvider.next()) {
        const qint64 traveler = onProvider.fieldByName(TravelerLink).asLargeInt();
        if (!m_original.contains(traveler))
            m_original.insert(traveler, onProvider.fieldByName(QStringLiteral("PROVPASSENGERNO")).asLargeInt());
    }
    for (const LookupList::Item &traveler : travelers) {
        auto *item = new QListWidgetItem(traveler.text, chPassengers);
        item->setData(Qt::UserRole, traveler.object);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(m_original.contains(traveler.object) ? Qt::Checked : Qt::Unchecked);
    }
    SetRecordChanged(false);
    m_shown = true;
}

void TfmProvPassengerList::WriteFormToDataSet()
{
    if (!m_module)
        return;
    DataSet &onProvider = m_module->cdsProvPass();
    for (int i = 0; i < chPassengers->count(); ++i) {
        const QListWidgetItem *item = chPassengers->item(i);
        const qint64 traveler = item->data(Qt::UserRole).toLongLong();
        const bool checked = item->checkState() == Qt::Checked;
        if (checked && !m_original.contains(traveler)) {
            onProvider.append();
            onProvider.fieldByName(TravelerLink).setAsLargeInt(traveler);
            onProvider.fieldByName(QStringLiteral("PASSNAME")).setAsString(item->text());
            for (const char *column : {"SEATNO", "SEATTYPE", "SEGMENTINFO", "FAREBASIS", "SEGMENTFARE"})
                onProvider.fieldByName(QLatin1String(column)).clear();
            onProvider.post();
        } else if (!checked && m_original.contains(traveler)) {
            if (onProvider.locate(QStringLiteral("PROVPASSENGERNO"), {m_original.value(traveler)}))
                onProvider.deleteRow();
        }
    }
}

void TfmProvPassengerList::btnOkClick()
{
    m_closeQuery = false;
    WriteFormToDataSet();
    done(QDialog::Accepted);
}

bool TfmProvPassengerList::FormCloseQuery()
{
    if (!m_closeQuery || !RecordChanged())
        return true;
    switch (MessagePresenter::instance().askYesNoCancel(
        this, LookupString(QStringLiteral("SAVECHANGESBEFORECLOSINGMSG"), QStringLiteral("Save changes before closing?")))) {
    case QMessageBox::Yes:
        // Ends the dialog with OK from inside the close question: closing on would turn the result into Cancel.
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
