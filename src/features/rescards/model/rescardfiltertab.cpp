/*
 * Registers a factory under the tab's class name, so other filters can create the tab by that
 * name.
 */
#include "features/rescards/model/rescardfiltertab.h"

#include "features/query/model/lenttabs.h"
#include "features/rescards/model/rescardtabbuffer.h"

void LendResCardFilterTab()
{
    LentTabs::Register(QStringLiteral("TResCardTabBuffer2"),
                       [](TManagerQueryBuffer *owner, const LentTabs::Setup &setup) {
                           auto tab = std::make_unique<TResCardTabBuffer2>(owner);
                           // The tab keeps a pointer to the branch list, which therefore has to
                           // outlive it.
                           tab->BranchesAllowed = setup.branchesAllowed;
                           tab->MyLogin = setup.login;
                           tab->SetMoreFieldCategories(setup.moreFieldCategories);
                           return std::unique_ptr<TManagerTabBuffer>(std::move(tab));
                       });
}
