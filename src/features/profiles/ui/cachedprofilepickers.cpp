#include "features/profiles/ui/cachedprofilepickers.h"

#include "features/profiles/client/tdmselectprofileclient.h"
#include "features/settings/client/tkscache.h"
#include "ui/tvlprofileedit.h"

void UseCachedProfiles(std::initializer_list<TVLProfileEdit *> edits)
{
    TKSCache *cache = Cache();
    if (!cache || !cache->IsAvailable(TKSCache::Item::SelectProfile))
        return;
    for (TVLProfileEdit *edit : edits)
        edit->SetDataset(&cache->dmSelectProfile());
}
