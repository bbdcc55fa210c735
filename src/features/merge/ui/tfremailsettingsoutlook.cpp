#include "features/merge/ui/tfremailsettingsoutlook.h"

#include "features/merge/client/ksemailoutlook.h"
#include "ui/formbuilder.h"
#include "ui/timeedit.h"
#include "ui/veloredits.h"

#include <QCheckBox>
#include <QDateTime>
#include <QGroupBox>
#include <QVBoxLayout>

TfrEmailSettingsOutlook::TfrEmailSettingsOutlook(QWidget *parent)
    : TfrEmailSettings(parent)
{
    setObjectName(QStringLiteral("TfrEmailSettingsOutlook"));
    gbDeferredDelivery = TitledGroup(tr("Deferred Delivery Settings"), QStringLiteral("gbDeferredDelivery"));
    chkDeferredDelivery = Named(new QCheckBox(tr("Do not deliver before:"), gbDeferredDelivery), "chkDeferredDelivery");
    dpDeliveryDate = Named(new TVlDateEdit(gbDeferredDelivery), "dpDeliveryDate");
    teDeliveryTime = Named(new TTimeEdit(gbDeferredDelivery), "teDeliveryTime");
    teDeliveryTime->SetMinuteIntervals(15);
    FieldRowBuilder(gbDeferredDelivery).row(chkDeferredDelivery).row(QString(), {dpDeliveryDate, teDeliveryTime});
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(gbDeferredDelivery, 0, Qt::AlignLeft);
    layout->addStretch(1);
    deferredDeliveryToggled(false);
    connect(chkDeferredDelivery, &QCheckBox::toggled, this, [this](bool checked) { deferredDeliveryToggled(checked); });
}

bool TfrEmailSettingsOutlook::IsValidEmailClass(const TKSCustomEmail &email) const
{
    return dynamic_cast<const TKSOutlookEmail *>(&email) != nullptr;
}

void TfrEmailSettingsOutlook::deferredDeliveryToggled(bool checked)
{
    dpDeliveryDate->setEnabled(checked);
    teDeliveryTime->setEnabled(checked);
    if (!checked)
        return;
    const QDateTime now = QDateTime::currentDateTime();
    dpDeliveryDate->SetDate(now.date());
    teDeliveryTime->GotoClosestTime(TTimeEdit::timeToFraction(now.time()));
}

void TfrEmailSettingsOutlook::DoApplyGUIToEmail()
{
    auto *email = dynamic_cast<TKSOutlookEmail *>(Email());
    if (!email || !chkDeferredDelivery->isChecked())
        return;
    const QDate date = dpDeliveryDate->Date();
    const QTime time = TTimeEdit::fractionToTime(teDeliveryTime->Value());
    if (!date.isValid())
        return;
    const QDateTime moment(date, time.isValid() ? time : QTime(0, 0));
    if (moment > QDateTime::currentDateTime())
        email->SetDeferredDeliveryTime(moment);
}
