/*
 * Gives service-provider pages access to the provider row of the owning area, with helpers for
 * date-time texts and save points. The page holds only a guarded pointer to the area; module, data
 * set and provider number are looked up through it on each call and come back null or 0 when a
 * link is missing.
 */
#include "features/rescards/ui/tfrbaseressp.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/rescards/client/tdmrescardclient.h"
#include "features/rescards/model/rescardscolumns.h"
#include "features/rescards/ui/tfrreservationsp.h"

#include <QLocale>

bool ProviderDateIsSet(const QDateTime &value)
{
    if (!value.isValid())
        return false;
    // Day zero at 00:00 is the empty value, while 1899-12-30 00:01 counts as a time alone.
    return value.date() > ProviderDayZero || (value.date() == ProviderDayZero && value.time().msecsSinceStartOfDay() > 0);
}

QString ProviderDateTimeText(const QDateTime &value)
{
    if (!ProviderDateIsSet(value))
        return {};
    if (value.date() <= ProviderDayZero)
        return QLocale().toString(value.time(), QLocale::ShortFormat);
    // Midnight is taken as no time given, so such a value shows its date only.
    if (value.time().msecsSinceStartOfDay() == 0)
        return QLocale().toString(value.date(), QLocale::ShortFormat);
    return QLocale().toString(value, QLocale::ShortFormat);
}

TfrBaseResSP::TfrBaseResSP(QWidget *parent)
    : TfrBaseRecord(parent)
{
}

void TfrBaseResSP::DoOnCreateFrame(QWidget *sender)
{
    TfrBaseRecord::DoOnCreateFrame();
    m_ownerFrame = qobject_cast<TfrReservationSP *>(sender);
    Translate();
}

TfrReservationSP *TfrBaseResSP::OwnerFrame() const
{
    return m_ownerFrame;
}

TdmRescardClient *TfrBaseResSP::ResData() const
{
    return m_ownerFrame ? m_ownerFrame->ResData() : nullptr;
}

DataSet *TfrBaseResSP::Providers() const
{
    TdmRescardClient *module = ResData();
    return module ? &module->cdsResvtnProv() : nullptr;
}

qint64 TfrBaseResSP::ProviderNo() const
{
    DataSet *providers = Providers();
    return providers && providers->isActive() && !providers->isEmpty()
               ? providers->fieldByName(RescardsTables::RescardProviderCols::PROVIDERNO).asLargeInt()
               : 0;
}

void ProviderSavePoint::Set(DataSet *dataSet)
{
    m_point = dataSet && dataSet->isActive() ? dataSet->savePoint() : -1;
}

void ProviderSavePoint::Restore(DataSet *dataSet, bool force)
{
    // The point stays held after a restore, until Clear(), Set() or Adopt() replaces it.
    if (!dataSet || !dataSet->isActive() || !(force || IsHeld()))
        return;
    dataSet->restoreSavePoint(std::max(m_point, 0));
}
