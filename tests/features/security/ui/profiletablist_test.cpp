#include "features/security/ui/profiletablist.h"
#include "features/security/ui/tfmsecuritylevel.h"

#include "shell/mainmenutree.h"
#include "ui/vlcombochecklist.h"
#include "util/lookuplist.h"

#include <gtest/gtest.h>

namespace {

QStringList textsOf(const LookupList &list)
{
    QStringList texts;
    for (qsizetype i = 0; i < list.count(); ++i)
        texts << list.text(i) + u'=' + QString::number(list.object(i));
    return texts;
}

} // namespace

TEST(FillProfileTabListTest, ListsTheGivenTabsInTheFixedOrderWithTheEditionsSegmentationCaption)
{
    const ProfileTabTypes tabs{ProfileTabType::ptLumrSeg, ProfileTabType::ptResRemarks, ProfileTabType::ptProducts,
                               ProfileTabType::ptCommunications, ProfileTabType::ptGeneral,
                               ProfileTabType::DONOTUSE_ptMergePNR};
    struct Case
    {
        const char *name;
        int privateLabelNo;
        const char *segmentation;
    };
    const Case cases[] = {
        {"Lumerra", 18, "Lumerra Segmentation"},
        {"DOVR", 16, "DOVR Segmentation"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LookupList list;
        list.add(QStringLiteral("left over"));
        FillProfileTabList(list, tabs, c.privateLabelNo);
        EXPECT_EQ(textsOf(list), QStringList({"General Info=0", "Communications=21", "Res Card Remarks=20",
                                              QLatin1String(c.segmentation) + QStringLiteral("=18")}));
    }
}

TEST(FillProfileTabListTest, TheEditorOffersTheSegmentationTabOnlyInAnEditionThatAllowsIt)
{
    for (const int edition : {0, 16}) {
        SCOPED_TRACE(edition);
        // The edition is class-wide and may change only while no login object lives.
        TLoginSecurity::SetMyPrivateLabelNo(edition);
        {
            TLoginSecurity login;
            login.SetLoginName(QStringLiteral("CLERK"));
            SecurityFormSources sources;
            sources.myLoginName = QStringLiteral("SYSDBA");
            TfmSecurityLevel editor(MainMenuTree(), sources);
            editor.InitializeSecurityForm(login);
            const QStringList items = editor.TabList(TLoginSecurity::ProfileKind::Individual)->Items();
            EXPECT_EQ(items.contains(QStringLiteral("DOVR Segmentation")), edition == 16) << items.join(u',').toStdString();
            EXPECT_EQ(items.value(0), QStringLiteral("General Info"));
        }
        TLoginSecurity::SetMyPrivateLabelNo(0);
    }
}
