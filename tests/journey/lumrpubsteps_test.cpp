// The partner edition's publications: in the partner's edition "Utilities > Lumerra Customize Publications"
// lists the agency's imprints; the administrator adds the branch default's imprint on the direct mail piece,
// and the list stores it as it closes. The agency goes back to its own edition afterwards.

#include "agentsday.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

using namespace journey;

namespace {

// The partner edition's stored number (setting 2060) and the publication the step imprints.
const QString PartnerEdition = QStringLiteral("18");
const QString DirectMail = QStringLiteral("Direct Mail");

} // namespace

// The partner's edition is stored before the Day is built, and the inner block ends that Day
// before the agency's own edition returns. The entry's handler is armed inside the list's, ahead
// of the btnAdd click, and the stored row is read only after the list has closed.
TEST_F(Journey, the_partner_editions_custom_publications_store_the_branch_defaults_imprint_as_the_list_closes)
{
    const QString ownEdition = storedEditionSetting();
    storeEditionSetting(PartnerEdition);
    {
        Day day;
        QString shownTitle;
        // No model has -1 rows, so a failure tells a handler that never ran from a list that
        // stayed empty.
        int rowsShown = -1;
        whenDialog(QStringLiteral("fmLumrCustPubList"), [&](QWidget *list) {
            shownTitle = list->windowTitle();
            whenDialog(QStringLiteral("fmLumrCustPubEntry"), [](QWidget *entry) {
                auto *branch = child<QComboBox>(entry, QStringLiteral("cbBranch"));
                // On an empty box itemText(0) would give an empty caption to choose. A failure
                // here leaves only this lambda, not the test.
                ASSERT_GT(branch->count(), 0) << "the administrator's branches";
                chooseItem(branch, branch->itemText(0));
                chooseItem(child<QComboBox>(entry, QStringLiteral("cbAgent")), QStringLiteral("Default"));
                chooseItem(child<QComboBox>(entry, QStringLiteral("cbPubList")), DirectMail);
                typeInto(child<QLineEdit>(entry, QStringLiteral("edAgencyName")), QStringLiteral("Harbour Travel"));
                typeInto(child<QLineEdit>(entry, QStringLiteral("edPhone1")), QStringLiteral("555-0142"));
                chooseItem(child<QComboBox>(entry, QStringLiteral("cbAgentType")), QStringLiteral("Owner"));
                click(child<QCheckBox>(entry, QStringLiteral("chPrint")));
                screenshot(entry, QStringLiteral("lumr_cust_pub_entry"));
                click(child<QPushButton>(entry, QStringLiteral("btnOK")));
            });
            click(child<QPushButton>(list, QStringLiteral("btnAdd")));
            // Counted after the entry closes and before the list's own OK, so it shows the row in
            // the list ahead of the check on the database.
            rowsShown = child<QTableView>(list, QStringLiteral("gLumrPub"))->model()->rowCount();
            screenshot(list, QStringLiteral("lumr_cust_pub_list"));
            click(child<QPushButton>(list, QStringLiteral("btnOK")));
        });
        choose(*day.main, {QStringLiteral("Utilities"), QStringLiteral("Lumerra Customize Publications")});
        EXPECT_TRUE(waitForGone(QStringLiteral("fmLumrCustPubList")));
        EXPECT_EQ(shownTitle, QStringLiteral("Lumerra Customize Publications"));
        EXPECT_EQ(rowsShown, 1);
        EXPECT_EQ(day.messages.seen(), QStringList());
    }
    // The checks standing directly in the block are EXPECTs, which let the test run on after a
    // failure, so the own edition is put back even then.
    storeEditionSetting(ownEdition);
    HomeInUse home;
    // Joining text with a null gives null in SQL, so coalesce spells out a missing agent to keep
    // the rest readable. With the agent "Default" the row reads 0/null/6, then the typed name and
    // phone, and OW for "Owner". The query names only the agency, so it counts on the single row
    // seen in the list.
    EXPECT_EQ(value(QStringLiteral("select PSEUDOAGENT_LINKNO || '/' || coalesce(AGENT_LINKNO, 'null') || '/' || "
                                   "LUMRPUBNAME_LINKNO || '=' || AGENCYNAME || ',' || PHONE1 || ',' || AGENTTYPE || "
                                   "',' || CHANGESERVREQ from LUMRPUB where AGENCY_LINKNO = 1"))
                  .toString(),
              QStringLiteral("0/null/6=Harbour Travel,555-0142,OW,Y"));
}
