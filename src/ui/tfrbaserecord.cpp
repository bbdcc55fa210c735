/*
 * Supplies empty bodies, so a record frame overrides just the steps it needs.
 */
#include "ui/tfrbaserecord.h"

TfrBaseRecord::TfrBaseRecord(QWidget *parent)
    : TfrBase(parent)
{
}

void TfrBaseRecord::LoadFrameFromData()
{
}

void TfrBaseRecord::WriteFrameToData()
{
}

void TfrBaseRecord::SaveFrameToRecord()
{
}
