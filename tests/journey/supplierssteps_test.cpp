// Supplier connections as a vendor's profile uses them: the providers the vendor can be linked to come
// from the session's provider list, active ones only, and the link is stored with the vendor's code.

#include "agentsday.h"

#include <QComboBox>
#include <QLineEdit>

using namespace journey;

namespace {

const QString ActiveProvider = QStringLiteral("Coral Reef Connect");
const QString RetiredProvider = QStringLiteral("Old Harbour Link");

// The providers an administrator set up; the provider window comes with its own issue, meanwhile they are
// stored as that window stores them.
void seedProvider(const QString &name, const QString &active)
{
    execute(QStringLiteral("insert into TIDEWIREPROVIDER (TIDEWIRENO, PROVIDERNAME, PROVLEVEL, PROVURL, ISGENERIC, "
                           "ISACTIVE, INVENTORYIMPORT) values (gen_id(TIDEWIREPROVIDER_GENERATOR, 1), :NAME, 0, "
                           "'https://coral.example/post', 'Y', :ACTIVE, 'N')"),
            {{QStringLiteral("NAME"), name}, {QStringLiteral("ACTIVE"), active}});
}

} // namespace

// The agent links the airline to an active provider with the airline's code there; a retired provider is
// not offered.
TEST_F(Journey, the_vendor_is_linked_to_a_supplier_provider)
{
    seedProvider(ActiveProvider, QStringLiteral("Y"));
    seedProvider(RetiredProvider, QStringLiteral("N"));
    Day day(AgentLogin, AgentFirstPassword);
    QWidget *manager = profileManager();
    ASSERT_NE(manager, nullptr);
    chooseTab(child<QTabWidget>(manager, QStringLiteral("pcFilterLevels")), QStringLiteral("Level 1"));
    chooseItem(child<QComboBox>(manager, QStringLiteral("cbProfFields1")), QStringLiteral("Profile Name/Company"));
    typeInto(child<QLineEdit>(manager, QStringLiteral("edProfField1")), VendorName.left(5));
    auto *results = child<QAbstractItemView>(manager, QStringLiteral("gResults"));
    const int row = waitForRow(results, VendorName);
    ASSERT_GE(row, 0) << "the vendor is found by its name";
    clickRow(results, row);
    click(button(day.main, QStringLiteral("Go To")));
    QWidget *vendor = waitForShown(QStringLiteral("fmProfileDSP"));
    ASSERT_NE(vendor, nullptr) << day.messages.seen().join(u'\n').toStdString();

    QStringList offered;
    whenDialog(QStringLiteral("frmListView"), [&offered](QWidget *list) {
        whenDialog(QStringLiteral("fmVenTidewire"), [&offered](QWidget *link) {
            auto *providers = child<QComboBox>(link, QStringLiteral("cbProvider"));
            for (int i = 0; i < providers->count(); ++i)
                offered << providers->itemText(i);
            chooseItem(providers, ActiveProvider);
            typeInto(child<QLineEdit>(link, QStringLiteral("eVendorCode")), QStringLiteral("CR-77"));
            click(child<QAbstractButton>(link, QStringLiteral("bOK")));
        });
        click(child<QAbstractButton>(list, QStringLiteral("btnAdd")));
        waitForGone(QStringLiteral("fmVenTidewire"));
        click(child<QAbstractButton>(list, QStringLiteral("btnOk")));
    });
    click(child<QAbstractButton>(vendor, QStringLiteral("bTidewireProv")));
    EXPECT_TRUE(waitForGone(QStringLiteral("frmListView")));
    EXPECT_TRUE(offered.contains(ActiveProvider)) << offered.join(u',').toStdString();
    EXPECT_FALSE(offered.contains(RetiredProvider));

    click(child<QAbstractButton>(vendor, QStringLiteral("btnApply")));
    EXPECT_EQ(day.messages.seen(), QStringList());
    EXPECT_EQ(value(QStringLiteral("select v.VENDORCODE from VENDORTIDEWIRE v join TIDEWIREPROVIDER t on t.TIDEWIRENO "
                                   "= v.TIDEWIRE_LINKNO join PROFILE p on p.PROFILENO = v.PROFILE_LINKNO where "
                                   "p.NAME = :VENDOR and t.PROVIDERNAME = :PROVIDER"),
                    {{QStringLiteral("VENDOR"), VendorName}, {QStringLiteral("PROVIDER"), ActiveProvider}})
                  .toString(),
              QStringLiteral("CR-77"));
}
