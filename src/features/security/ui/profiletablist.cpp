/*
 * Turns a set of profile tabs into a list of translated captions, each carrying its tab number. A
 * fixed table decides order and wording, and one tab with a composed caption is added after it.
 */
#include "features/security/ui/profiletablist.h"

#include "features/reference/client/tprivatelabelid.h"
#include "ui/ttranslationmanager.h"
#include "util/lookuplist.h"

namespace {

// One row of the table: the tab, its translation key and the English wording handed over with that
// key.
struct TabCaption
{
    ProfileTabType tab;
    const char *key;
    const char *text;
};

// The order the editors list the tabs in; the segmentation tab comes last, with the edition's caption.
const TabCaption TabCaptions[] = {
    {ProfileTabType::ptGeneral, "GENERALTABTEXT", "General Info"},
    {ProfileTabType::ptCommunications, "COMMUNICATIONSTABTEXT", "Communications"},
    {ProfileTabType::ptRemarks, "REMARKSTABTEXT", "Remarks"},
    {ProfileTabType::ptAgencyRemarks, "AGENCYREMARKSTABTEXT", "Agency Remarks"},
    {ProfileTabType::ptMarketing, "MARKETINGTABTEXT", "Marketing"},
    {ProfileTabType::ptTravelers, "TRAVELERCONTACTTEXT", "Traveler/Contact"},
    {ProfileTabType::ptActions, "ACTIVITIESTABTEXT", "Activities"},
    {ProfileTabType::ptTravelHistory, "TRAVHISTORYTABTEXT", "Travel History"},
    {ProfileTabType::ptCards, "CARDSTABTEXT", "Cards"},
    {ProfileTabType::ptResCards, "RESCARDSTABTEXT", "Res Cards"},
    {ProfileTabType::ptPaymentHistory, "PAYHISTORYTABTEXT", "Payment History"},
    {ProfileTabType::ptAttachments, "ATTACHMENTSTABTEXT", "Attachments"},
    {ProfileTabType::ptPNR, "PNRENTRIESTABTEXT", "PNR Entries"},
    {ProfileTabType::ptMoreFields, "MOREFIELDSTABTEXT", "More Fields"},
    {ProfileTabType::ptProviders, "PROVIDERSTABTEXT", "Providers"},
    {ProfileTabType::ptGroups, "GROUPSTABTEXT", "Groups"},
    {ProfileTabType::ptQuickView, "QUICKVIEWTABTEXT", "Quick View"},
    {ProfileTabType::ptResRemarks, "RESREMARKSTABTEXT", "Res Card Remarks"},
};

} // namespace

void FillProfileTabList(LookupList &list, ProfileTabTypes tabs, int privateLabelNo)
{
    list.clear();
    TTranslationManager &texts = TranslationManager();
    // Walking the table and not the set fixes the order: a set of ptCards and ptGeneral gives
    // General Info, then Cards. A tab without a row here is passed over silently, so a new one
    // needs its own row.
    for (const TabCaption &caption : TabCaptions) {
        if (tabs.contains(caption.tab))
            list.add(texts.LookupString(QLatin1String(caption.key), QLatin1String(caption.text)), qint64(caption.tab));
    }
    // Kept out of the table because its caption joins two parts at run time: the edition's
    // caption, a space and the translated word.
    if (tabs.contains(ProfileTabType::ptLumrSeg))
        list.add(PrivateLabelCaptions(GetPrivateLabelID(privateLabelNo)) + u' '
                     + texts.LookupString(QStringLiteral("SEGMENTATIONTEXT"), QStringLiteral("Segmentation")),
                 qint64(ProfileTabType::ptLumrSeg));
}
