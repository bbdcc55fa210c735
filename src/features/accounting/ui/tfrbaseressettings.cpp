/*
 * Ties each check box of a print settings page to one bool member of the page's settings copy, so
 * loading and saving are a single loop over one table. AddFlagBox fills that table while a page
 * builds its controls; LoadFlagBoxes and WriteFlagBoxes then copy in either direction. FromCache
 * gathers pointers to objects reached through the cache, so they are usable only as long as those
 * objects live.
 */
#include "features/accounting/ui/tfrbaseressettings.h"

#include "features/reference/client/tdmselectbranchclient.h"
#include "client/tkscache.h"

#include <QCheckBox>
#include <QLayout>

PrintSettingsSources PrintSettingsSources::FromCache(TKSCache &cache)
{
    PrintSettingsSources sources;
    sources.branches = &cache.dmSelectBranch().opBranchCache();
    sources.headerFooters = &cache.dmReportHeaderFooter();
    return sources;
}

TfrBaseResSettings::TfrBaseResSettings(QWidget *parent)
    : TfrBaseRecord(parent)
{
}

QCheckBox *TfrBaseResSettings::CheckFor(const char *flag) const
{
    // Compares the text of the names, not the pointers, so a caller may pass its own literal. With
    // duplicate names the first box added wins.
    for (const FlagBox &f : m_flagBoxes)
        if (qstrcmp(f.name, flag) == 0)
            return f.box;
    return nullptr;
}

QCheckBox *TfrBaseResSettings::AddFlagBox(QLayout *into, const char *flag, bool TResInvSettings::*member,
                                          const QString &caption, bool checked)
{
    // A layout not yet set on a widget has no parent widget; the page then owns the box.
    auto *check = new QCheckBox(caption, into->parentWidget() ? into->parentWidget() : this);
    check->setObjectName(QStringLiteral("cb") + QLatin1String(flag));
    check->setChecked(checked);
    into->addWidget(check);
    // Only the pointer to the flag name is stored, so it must outlive the page, as a string
    // literal does.
    m_flagBoxes.push_back({flag, member, check});
    return check;
}

void TfrBaseResSettings::AddCondensedLineItemBoxes(QLayout *into)
{
    struct LineItem
    {
        const char *kind;
        const char *flag;
        bool TResInvSettings::*member;
    };
    // The kinds are only marked for translation here and translated by tr when the boxes are made,
    // because a static table is filled once.
    static const LineItem lineItems[] = {
        {QT_TR_NOOP("Air"), "PrintAirLineItem", &TResInvSettings::PrintAirLineItem},
        {QT_TR_NOOP("Hotel"), "PrintHotelLineItem", &TResInvSettings::PrintHotelLineItem},
        {QT_TR_NOOP("Car"), "PrintCarLineItem", &TResInvSettings::PrintCarLineItem},
        {QT_TR_NOOP("Cruise"), "PrintCruiseLineItem", &TResInvSettings::PrintCruiseLineItem},
        {QT_TR_NOOP("Insurance"), "PrintInsLineItem", &TResInvSettings::PrintInsLineItem},
        {QT_TR_NOOP("Miscellaneous"), "PrintMiscLineItem", &TResInvSettings::PrintMiscLineItem},
        {QT_TR_NOOP("Rail"), "PrintRailLineItem", &TResInvSettings::PrintRailLineItem},
        {QT_TR_NOOP("Tour"), "PrintTourLineItem", &TResInvSettings::PrintTourLineItem},
        {QT_TR_NOOP("Transportation"), "PrintTransLineItem", &TResInvSettings::PrintTransLineItem}};
    for (const LineItem &item : lineItems)
        AddFlagBox(into, item.flag, item.member, tr("Print %1 Reservation in Condensed Format").arg(tr(item.kind)),
                   false);
}

void TfrBaseResSettings::LoadFlagBoxes()
{
    for (const FlagBox &f : m_flagBoxes)
        f.box->setChecked(FInvSettings.*(f.member));
}

void TfrBaseResSettings::WriteFlagBoxes()
{
    // Overwrites every registered flag, so a page that was not loaded first would store its boxes'
    // initial states.
    for (const FlagBox &f : m_flagBoxes)
        FInvSettings.*(f.member) = f.box->isChecked();
}
