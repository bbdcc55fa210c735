#include "features/profiles/client/profilequerysetup.h"

#include "features/profiles/client/profilecolorfuncs.h"
#include "features/reference/client/tdmmorefieldcatsclient.h"
#include "features/reference/client/tdmrescardmorefieldcatsclient.h"
#include "features/query/model/tmorefieldscat.h"
#include "features/reference/client/tprivatelabelid.h"
#include "features/security/client/tloginsecurity.h"
#include "features/settings/client/ksglobalsettings.h"
#include "features/settings/client/tdmksplookupitemsclient.h"
#include "client/tkscache.h"
#include "features/query/client/bufferobjs.h"
#include "util/lookuplist.h"

namespace {

/// Bit 0 of a category's access: the login may read it.
int readAccess(const TMoreFieldsCat &category)
{
    return category.Access().testFlag(TSecAccessType::atRead) ? 1 : 0;
}

QList<TProfGenInfoTabBuffer2::CheckItem> profileColors(const LookupList &stored)
{
    QList<TProfGenInfoTabBuffer2::CheckItem> colors;
    for (qsizetype i = 0; i < stored.count(); ++i) {
        QColor shade;
        QString title;
        ProfileColorFuncs::DecodeProfileColor(stored.text(i), shade, title);
        colors.append({title.isEmpty() ? stored.text(i) : title, stored.object(i), false});
    }
    return colors;
}

} // namespace

QList<TabValues::MoreFieldRows::Category> RescardMoreFieldCategories(TKSCache &cache)
{
    QList<TabValues::MoreFieldRows::Category> categories;
    const TRescardMoreFieldsCats &fields = cache.dmResCardMoreFieldCats().RescardMoreFieldCats();
    for (int i = 0; i < fields.Count(); ++i)
        categories.append({fields.GetItems(i)->CategoryName(), readAccess(*fields.GetItems(i))});
    return categories;
}

ProfileManagerSetup ProfileQuerySetup(TKSCache &cache, const TLoginSecurity *login)
{
    ProfileManagerSetup setup;
    TKSGlobalSettings &settings = cache.GlobalSettings();
    setup.edition = settings.DBCountryCode();
    NumberedTextList categories;
    settings.GetTravelCats(categories);
    for (const NumberedText &category : std::as_const(categories))
        setup.travelCategories << category.text;
    setup.colors = profileColors(cache.dmKSPLookupItems().ProfileColorList());
    const TMoreFieldsCats &profileFields = cache.dmMoreFieldCats().MoreFieldCats();
    for (int i = 0; i < profileFields.Count(); ++i)
        setup.moreFieldCategories.append({profileFields.GetItems(i)->CategoryName(), readAccess(*profileFields.GetItems(i))});
    setup.resCardMoreFieldCategories = RescardMoreFieldCategories(cache);
    setup.lumrSegAllowed = login && login->IsLumrSegAllowed();
    setup.privateLabelNo = TLoginSecurity::MyPrivateLabelNo();
    setup.partnerCaption = PrivateLabelCaptions(GetPrivateLabelID(int(setup.privateLabelNo)));
    setup.resolveDate = [](const QString &text) { return TDateObj::ParseDate(text); };
    return setup;
}
