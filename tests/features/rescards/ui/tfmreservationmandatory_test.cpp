/*
 * Saves a seeded reservation with fields or rules altered, and checks what the save says, which
 * control it points to and whether the row changes. A run opens the reservation window, marks the
 * record changed and calls SaveAndClose. The flags in rules decide how an empty field is treated,
 * messages records the texts and answers the questions, and module holds the loaded card. Deleting
 * the window and loading the card again separates one run from the next.
 */
#include "providerareafixture.h"

#include "features/reference/client/tdmhomehostclient.h"
#include "features/rescards/ui/tfrmsaveprompt.h"
#include "features/rescards/ui/tfrresvtnpayduedate.h"

#include <QListWidget>

/**
 * The checks a reservation's save runs first, on the seeded Hotel
 * reservation of GRAND HOTEL (confirmation H123, booked by phone, charged
 * per night for three nights, both travelers).
 */
class ReservationChecksTest : public ProviderAreaTest
{
protected:
    // The base SetUp comes first, as the insert and the host module use what it provides. With one
    // host code seeded there is no choice of hosts, so the host check stays quiet until
    // secondHostCode adds another.
    void SetUp() override
    {
        ProviderAreaTest::SetUp();
        run("insert into HOMEHOST (HOMEHOSTNO, CODE, TYPENO) values (5, 'SABRE', 1)");
        hosts = CreateClientDM<TdmHomeHostClient>(m_factory->dmDBConnection());
        hosts->LoadHomeHosts();
        context.homeHosts = hosts.get();
    }

    // The window goes before hosts, because context holds just a plain pointer to it, and the base
    // class with the connection goes last.
    void TearDown() override
    {
        delete window.data();
        hosts.reset();
        ProviderAreaTest::TearDown();
    }

public:
    // The check cases arrange the rules through the fixture.
    using ProviderAreaTest::rules;

    void secondHostCode()
    {
        run("insert into HOMEHOST (HOMEHOSTNO, CODE, TYPENO) values (6, 'APOLLO', 1)");
        hosts->LoadHomeHosts();
    }

    TfrResvtnPayDueDate &payment() { return *window->frResPayDueDate(); }

    std::unique_ptr<TdmHomeHostClient> hosts;
};

TEST_F(ReservationChecksTest, EachCheckRefusesWithItsTextOnItsTabAndControlAndLeavesTheRowAlone)
{
    const QString mandatory = QStringLiteral(" field is mandatory and must be completed before saving this record.");
    const QString optional = QStringLiteral(" field is not completed. Save Res Card anyway?");
    using Arrange = std::function<void(ReservationChecksTest &, TfmReservation &)>;
    // Suits fields that the seeded reservation leaves empty: setting the letter is enough to
    // trigger the check, "M" to refuse and "O" to ask.
    auto rule = [](ResField field, const char *letter) {
        return [field, letter](ReservationChecksTest &t, TfmReservation &) { t.rules.SetFlag(field, QLatin1String(letter)); };
    };
    // answerYes is the reply to the optional question, and messages lists the expected texts in
    // order. When saves is true, tab and focus are not compared, so those cases carry 0 and an
    // empty name.
    struct Case
    {
        const char *name;
        Arrange arrange;
        bool answerYes;
        QStringList messages;
        int tab;
        const char *focus;
        bool saves;
    };
    const Case cases[] = {
        {"vendor and category empty",
         [](auto &, TfmReservation &w) {
             // Two fields are empty but one text is expected: the checks stop at the first
             // refusal, and the vendor comes before the category.
             w.frResGeneral()->vlVendor->SetText(QString());
             w.frResGeneral()->cbTravelCat->setCurrentIndex(-1);
         },
         true, {"Vendor cannot be blank."}, 0, "vlVendor", false},
        {"vendor unresolved", [](auto &, TfmReservation &w) { w.frResGeneral()->vlVendor->SetText("NOBODY"); }, true,
         {"No Matching Vendor Profiles Found."}, 0, "vlVendor", false},
        {"vendor without a profile",
         [](auto &, TfmReservation &w) { w.frResGeneral()->vlVendor->SetProfileNameAndNo("NOBODY", -1); }, true,
         {"Vendor profile does not exist."}, 0, "vlVendor", false},
        {"category empty", [](auto &, TfmReservation &w) { w.frResGeneral()->cbTravelCat->setCurrentIndex(-1); }, true,
         {"Travel Category cannot be blank."}, 0, "cbTravelCat", false},
        {"confirmation M",
         [](ReservationChecksTest &t, TfmReservation &w) {
             t.rules.SetFlag(ResField::ResConfNo, "M");
             w.frResGeneral()->edConfirmationNo->clear();
         },
         true, {"Confirmation #" + mandatory}, 0, "edConfirmationNo", false},
        {"confirmation O, No",
         [](ReservationChecksTest &t, TfmReservation &w) {
             t.rules.SetFlag(ResField::ResConfNo, "O");
             w.frResGeneral()->edConfirmationNo->clear();
         },
         false, {"Confirmation #" + optional}, 0, "edConfirmationNo", false},
        {"confirmation O, Yes goes on to the booking method",
         [](ReservationChecksTest &t, TfmReservation &w) {
             // A Yes lets the checks continue, so the question is followed by the refusal of the
             // next rule, and focus lands on the second field.
             t.rules.SetFlag(ResField::ResConfNo, "O");
             t.rules.SetFlag(ResField::ResBookingMethod, "M");
             w.frResGeneral()->edConfirmationNo->clear();
             w.frResGeneral()->cbSourceOfBooking->setCurrentIndex(-1);
             w.frResGeneral()->cbSourceOfBooking->setEditText(QString());
         },
         true, {"Confirmation #" + optional, "Booking Method" + mandatory}, 0, "cbSourceOfBooking", false},
        {"a lower-case m is no rule",
         [](ReservationChecksTest &t, TfmReservation &w) {
             // Letters are compared by case, so "m" demands nothing and the empty number saves
             // without a message.
             t.rules.SetFlag(ResField::ResConfNo, "m");
             w.frResGeneral()->edConfirmationNo->clear();
         },
         true, {}, 0, "", true},
        {"nights empty",
         [](auto &, TfmReservation &w) { w.frResGeneral()->edDuration->setText(QString()); }, true,
         {"Enter " + QStringLiteral("%1 or unselect %2 option")}, 0, "edDuration", false},
        {"travelers M",
         [](ReservationChecksTest &t, TfmReservation &w) {
             t.rules.SetFlag(ResField::ResPassengers, "M");
             w.frResGeneral()->gPassengers->clear();
         },
         true, {"Travelers" + mandatory}, 0, "gPassengers", false},
        {"deposit due date M", rule(ResField::ResDepositDueDt, "M"), true, {"Deposit Due from Client" + mandatory}, 3,
         "vlDepositDueDate", false},
        {"final payment date O, No", rule(ResField::ResFinalDueDt, "O"), false,
         {"Final Payment Due from Client" + optional}, 3, "vlFinalDueDate", false},
        {"a deposit of 0.00 is empty",
         [](ReservationChecksTest &t, TfmReservation &w) {
             t.rules.SetFlag(ResField::ResDepositAmt, "M");
             // The text is not blank, yet an amount of zero counts as missing.
             w.frResPayDueDate()->edAmount->SetEditText("0.00");
         },
         true, {"Deposit Amount" + mandatory}, 3, "edAmount", false},
        {"a retyped card number with a typing error, No",
         [](auto &, TfmReservation &w) {
             TfrResvtnPayDueDate &pay = *w.frResPayDueDate();
             pay.cbPaymentForm->setCurrentIndex(pay.cbPaymentForm->findData(int(TfrResvtnPayDueDate::CreditCard)));
             // Sixteen digits with a wrong check digit: the Luhn sum is 31, where a multiple of 10
             // is needed. Ending in 1 it would be 30.
             pay.cbCCNumber->setText("4111 1111 1111 1112");
             // Setting text from code does not emit textEdited, so the signal is raised by hand to
             // make the number count as typed.
             emit pay.cbCCNumber->textEdited(pay.cbCCNumber->text());
         },
         false,
         {"The credit card number entered appears to have a typographical error or it is not a valid credit card.\n"
          "Do you want to continue saving this record?"},
         3, "cbCCNumber", false},
        {"a masked card number is not tested",
         [](auto &, TfmReservation &w) {
             TfrResvtnPayDueDate &pay = *w.frResPayDueDate();
             pay.cbPaymentForm->setCurrentIndex(pay.cbPaymentForm->findData(int(TfrResvtnPayDueDate::CreditCard)));
             // No textEdited follows here. The prepared answer is No, so the save could not
             // succeed if the question were asked.
             pay.cbCCNumber->setText("4111-XXXX-XXXX-1112");
         },
         false, {}, 0, "", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Flags left by the previous case would otherwise add their own messages.
        rules.Reset();
        messages.shown.clear();
        messages.yes = c.answerYes;
        openExisting();
        c.arrange(*this, *window);
        window->SetRecordChanged(true);
        // Taken after the arrangement, so a later difference can come from the save alone.
        const QStringList before = snapshot(false);
        const bool saved = window->SaveAndClose();
        EXPECT_EQ(saved, c.saves);
        QStringList expected = c.messages;
        // This text names the window's own duration caption and charging choice, so its
        // placeholders are filled once the window is open.
        if (!expected.isEmpty() && expected.first().contains(QLatin1String("%1 or unselect")))
            expected.first() = expected.first().arg(general().lDuration->text(), general().cbChargedAs->currentText());
        EXPECT_EQ(messages.shown, expected);
        if (!c.saves) {
            EXPECT_EQ(window->pcReservation()->currentIndex(), c.tab);
            EXPECT_EQ(window->focusWidget() ? window->focusWidget()->objectName() : QString(), QLatin1String(c.focus));
            EXPECT_EQ(snapshot(false), before) << "the reservation row is untouched";
            EXPECT_TRUE(window->RecordChanged());
        }
        delete window.data();
        module->LoadResCard(rescardNo);
        module->cdsResvtn().first();
    }
}

// The same mandatory rule passes with one code and refuses with two, as a lone host leaves nothing
// to choose.
TEST_F(ReservationChecksTest, TheHostIsCheckedOnlyWithAChoiceOfHostCodes)
{
    rules.SetFlag(ResField::HostCode, QStringLiteral("M"));
    openExisting();
    window->SetRecordChanged(true);
    EXPECT_TRUE(window->SaveAndClose());
    EXPECT_TRUE(messages.shown.isEmpty());
    delete window.data();
    module->LoadResCard(rescardNo);
    module->cdsResvtn().first();

    secondHostCode();
    openExisting();
    window->SetRecordChanged(true);
    EXPECT_FALSE(window->SaveAndClose());
    EXPECT_EQ(messages.shown,
              QStringList{"Host field is mandatory and must be completed before saving this record."});
    EXPECT_EQ(window->focusWidget() ? window->focusWidget()->objectName() : QString(), QStringLiteral("cbHost"));
}

TEST_F(ReservationChecksTest, AHiddenControlIsNeverMandatory)
{
    rules.SetFlag(ResField::ResConfNo, QStringLiteral("M"));
    openExisting();
    general().edConfirmationNo->clear();
    // An empty confirmation number under "M" is refused in the table above; hiding the control is
    // what lets this save through.
    general().edConfirmationNo->setVisible(false);
    window->SetRecordChanged(true);
    EXPECT_TRUE(window->SaveAndClose());
    EXPECT_TRUE(messages.shown.isEmpty());
}

TEST_F(ReservationChecksTest, AUniqueServiceProviderIsOneNamedOtherThanTheVendorInAnyCase)
{
    rules.SetFlag(ResField::SPUniqueSP, QStringLiteral("M"));
    seedProviders();
    // The name differs from the vendor GRAND HOTEL in case alone, so it does not count as another
    // provider. Loading the card again brings it into the module.
    run("update RESCARDPROVIDER set SERVICEPROVIDERNAME = 'grand hotel'");
    module->LoadResCard(rescardNo);
    module->cdsResvtn().first();
    openExisting();
    window->SetRecordChanged(true);
    // Starts away from the expected place, so ending on tab 0 and tsMain shows that the refusal
    // moved both.
    window->pcReservation()->setCurrentIndex(3);
    area().pcProvider->setCurrentWidget(area().TabPage(TfrReservationSP::tsPassengers));
    EXPECT_FALSE(window->SaveAndClose());
    EXPECT_EQ(messages.shown,
              QStringList{"Unique Service Provider field is mandatory and must be completed before saving this record."});
    EXPECT_EQ(window->pcReservation()->currentIndex(), 0);
    EXPECT_EQ(area().pcProvider->currentWidget(), area().TabPage(TfrReservationSP::tsMain));

    // A pending second provider of another name is inserted by the check and satisfies it.
    messages.shown.clear();
    QTest::mouseClick(area().btnReset, Qt::LeftButton);
    enterProvider(3, QStringLiteral("ZERO CARS"));
    window->ProvAutoUpdate = false;
    // Registered before the save, since the modal prompt holds SaveAndClose until it is answered.
    onModal<TfrmSavePrompt>([](TfrmSavePrompt &prompt) { QTest::mouseClick(prompt.btnInsert, Qt::LeftButton); });
    EXPECT_TRUE(window->SaveAndClose()) << messages.shown.join(u'|').toStdString();
    EXPECT_EQ(providers().recordCount(), 2);
}
