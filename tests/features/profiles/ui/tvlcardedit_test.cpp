/*
 * Checks the card look-up edit against a client module connected as agency 1. The suite seeds
 * cards once, and each test gets a fresh module and a visible form that owns the edit. The test
 * resolves the edit for several card types, then walks the list by keyboard to compare previews
 * and take a card with its expiry date.
 */
#include "ui/tvlprofileedit.h"

#include "features/profiles/client/tdmselectprofilecardsclient.h"

#include "client/clientmodulefixture.h"

#include <QLocale>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class CardEditTest : public ClientModuleFixture
{
protected:
    static void SetUpTestSuite()
    {
        ServerModuleFixture::SetUpTestSuite();
        run("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (10, 'I', 'Card Holder', 1)");
        run("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (20, 'I', 'Other', 2)");
        run("insert into CC (CCNO, PROFILE_LINKNO, CCNUMBER, CARDTYPE_LINKNO, NAMEONACCT, CARDCODE, CARDDESCRIPTION, "
            "ISSUEDBY, EXPDATE, AGENCY_LINKNO) values (100, 10, 'XXXX1111', 0, 'J SMITH', 'VI', 'Visa', 'First Bank', "
            "'2027-03-31', 1)");
        run("insert into CC (CCNO, PROFILE_LINKNO, CCNUMBER, CARDTYPE_LINKNO, NAMEONACCT, CARDCODE, CARDDESCRIPTION, "
            "AGENCY_LINKNO) values (101, 10, 'AC123456', 1, '', 'AC', 'Air Miles', 1)");
        // Belongs to the same profile but to agency 2, so it must not turn up in any list below.
        run("insert into CC (CCNO, PROFILE_LINKNO, CCNUMBER, CARDTYPE_LINKNO, NAMEONACCT, AGENCY_LINKNO) "
            "values (120, 10, 'XXXX2222', 0, 'Agency two', 2)");
    }

    void SetUp() override
    {
        // The preview prints the expiry in the default locale's format, so the locale is fixed to
        // get 3/31/2027 on any machine.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        connectClient(1);
        m_module = CreateClientDM<TdmSelectProfileCardsClient>(m_manager.get());
        m_form = std::make_unique<QWidget>();
        m_form->resize(500, 300);
        m_edit = new TVLCardEdit(m_form.get());
        m_edit->setGeometry(10, 10, 180, 24);
        m_edit->SetDataset(m_module.get());
        m_edit->SetProfileNo(10);
        m_form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_form.get()));
    }

    void TearDown() override
    {
        // The form owns the edit, which was given the module as its dataset, so the form goes
        // first.
        m_form.reset();
        m_module.reset();
        disconnectClient();
        QLocale::setDefault(QLocale::c());
    }

    std::unique_ptr<TdmSelectProfileCardsClient> m_module;
    std::unique_ptr<QWidget> m_form;
    TVLCardEdit *m_edit = nullptr;
};

TEST_F(CardEditTest, lists_the_profiles_cards_of_the_chosen_types_with_previews_and_takes_the_expiry)
{
    struct Case
    {
        const char *name;
        CardTypeSet types;
        QStringList entries;
    } const cases[] = {
        {"every type", AllCardTypes, {"AC123456", "XXXX1111"}},
        {"credit cards", int(CardTypeValue::ctCreditCard), {"XXXX1111"}},
        {"hotel programs: none", int(CardTypeValue::ctHotelProgram), {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        m_edit->SetCardTypes(c.types);
        m_edit->ResolveText();
        QStringList entries;
        // With no matching card the list may be null or hidden, and both count as no entries.
        if (m_edit->List() && m_edit->List()->isVisible()) {
            for (int i = 0; i < m_edit->List()->count(); ++i)
                entries << m_edit->List()->item(i)->text();
            // Closes the list so that the next card types start from a closed one.
            QTest::keyClick(m_edit->List(), Qt::Key_Escape);
        }
        EXPECT_EQ(entries, c.entries);
        EXPECT_EQ(m_edit->ButtonVisible(), !c.entries.isEmpty());
    }

    m_edit->SetCardTypes(AllCardTypes);
    // Entries are ordered by number, with AC123456 at 0, so index 1 is the credit card XXXX1111.
    m_edit->SetAutoItemIndex(1);
    ASSERT_NE(m_edit->Preview(), nullptr);
    EXPECT_EQ(m_edit->Preview()->text(), QStringLiteral("VI Visa\nFirst Bank\nExpires 3/31/2027\nJ SMITH"));
    QTest::keyClick(m_edit->List(), Qt::Key_Up);
    // This card has no bank, expiry or holder name, and those parts drop out of the preview.
    EXPECT_EQ(m_edit->Preview()->text(), QStringLiteral("AC Air Miles\n"));
    QTest::keyClick(m_edit->List(), Qt::Key_Down);
    QTest::keyClick(m_edit->List(), Qt::Key_Return);
    EXPECT_EQ(m_edit->text(), QStringLiteral("XXXX1111"));
    EXPECT_EQ(m_edit->ExpireDate(), QDate(2027, 3, 31));
    EXPECT_FALSE(m_edit->IsInvalid());

    // Typing does not unresolve a card edit.
    QTest::keyClicks(m_edit, QStringLiteral("x"));
    EXPECT_FALSE(m_edit->IsInvalid());
}

} // namespace
