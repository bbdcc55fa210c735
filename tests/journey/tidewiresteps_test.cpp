// Supplier connections started from a res card: the agent opens Tide Wire on the Reservations tab, a
// provider whose address is not secure is refused before anything is sent, and the res card's itinerary
// sent to a miscellaneous provider opens the supplier's session and is recorded on the res card.

#include "agentsday.h"

#include <QComboBox>
#include <QTabWidget>

using namespace journey;

namespace {

const QString PlainProvider = QStringLiteral("Plain Harbour Tours");
const QString ExtrasProvider = QStringLiteral("Isle Extras");

// Stores an active provider with a fresh number from the generator. Name, address and travel
// category are the values that differ between the two providers of this step; the rest of the row
// is the same for both.
void seedProvider(const QString &name, const QString &url, int category)
{
    execute(QStringLiteral("insert into TIDEWIREPROVIDER (TIDEWIRENO, PROVIDERNAME, PROVLEVEL, PROVURL, "
                           "TRAVELCAT_LINKNO, ISGENERIC, XMLIMPORTIND, ISACTIVE, INVENTORYIMPORT) values "
                           "(gen_id(TIDEWIREPROVIDER_GENERATOR, 1), :NAME, 0, :URL, :CATEGORY, 'Y', 0, 'Y', 'N')"),
            {{QStringLiteral("NAME"), name}, {QStringLiteral("URL"), url}, {QStringLiteral("CATEGORY"), category}});
}

} // namespace

// Drives the wizard through two providers in one visit: the first is refused for its address, the
// second gets the itinerary. The handler collects what it sees into locals, and the checks follow
// once both windows have gone.
TEST_F(Journey, the_res_card_sends_its_itinerary_to_a_supplier)
{
    seedProvider(PlainProvider, QStringLiteral("http://harbour.example/book"), 5);
    // A closed port on this machine: the session opens without reaching any site.
    seedProvider(ExtrasProvider, QStringLiteral("https://127.0.0.1:9/extras"), 10);
    Day day(AgentLogin, AgentFirstPassword);
    QWidget *profile = openClient(day);
    ASSERT_NE(profile, nullptr) << day.messages.seen().join(u'\n').toStdString();
    QWidget *rescard = openClientsFirstRescard(profile);
    ASSERT_NE(rescard, nullptr);
    chooseTab(child<QTabWidget>(rescard, QStringLiteral("pcRescard")), QStringLiteral("Reservations"));

    QStringList offered;
    // The flags start at the values that fail the checks, so a wizard that never opens cannot pass
    // for a good one.
    bool sendOfferedForTours = true;
    bool sessionOpened = false;
    bool importOffered = true;
    // Set up before the click on btnTidewire, because the wizard is worked while it is open. The
    // lambda writes to this test's locals by reference, so they have to outlive it.
    whenDialog(QStringLiteral("fmTidewireOptions"), [&](QWidget *wizard) {
        auto *providers = child<QComboBox>(wizard, QStringLiteral("cbProviders"));
        for (int i = 0; i < providers->count(); ++i)
            offered << providers->itemText(i);
        chooseItem(providers, PlainProvider);
        // Has to be read while PlainProvider is still chosen; the button's visibility depends on
        // the provider, and ExtrasProvider is chosen further down.
        sendOfferedForTours = child<QWidget>(wizard, QStringLiteral("sbSendItinerary"))->isVisible();
        click(child<QAbstractButton>(wizard, QStringLiteral("sbCreateReservation")));
        screenshot(wizard, QStringLiteral("tidewire_options"));
        chooseItem(providers, ExtrasProvider);
        click(child<QAbstractButton>(wizard, QStringLiteral("sbSendItinerary")));
        click(child<QAbstractButton>(wizard, QStringLiteral("bConnect")));
        // A session that does not open leaves sessionOpened false without leaving the handler, so
        // the wizard is still closed through sbExit.
        QWidget *session = waitForShown(QStringLiteral("fmTidewire"));
        sessionOpened = session != nullptr;
        if (session)
            importOffered = child<QWidget>(session, QStringLiteral("bGrabReservation"))->isVisible();
        click(child<QAbstractButton>(wizard, QStringLiteral("sbExit")));
    });
    click(child<QAbstractButton>(rescard, QStringLiteral("btnTidewire")));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmTidewireOptions")));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmTidewire")));

    // Asks whether both are among the providers, not whether they are the whole list, so providers
    // stored by other steps do no harm.
    EXPECT_TRUE(offered.contains(PlainProvider) && offered.contains(ExtrasProvider)) << offered.join(u',').toStdString();
    EXPECT_FALSE(sendOfferedForTours) << "only a miscellaneous provider takes an itinerary";
    EXPECT_TRUE(day.messages.seen().contains(QStringLiteral(
        "Tide Wire passes personal data and requires a secure connection with a URL containing \"HTTPS://\". "
        "Please verify you have the correct URL for this provider.")))
        << day.messages.seen().join(u'\n').toStdString();
    EXPECT_TRUE(sessionOpened);
    EXPECT_FALSE(importOffered) << "an itinerary sent imports nothing";
    // Exactly one entry is expected, with the text "Res Card details sent to Isle Extras". The
    // join on RECNO also requires that the entry points to an existing res card.
    EXPECT_EQ(value(QStringLiteral("select count(*) from CHANGELOG c join RESCARD r on r.RESCARDNO = c.RECNO where "
                                   "c.TABLENAME = 'RESCARD' and c.LOGACTION = 'Post' and c.DESCRIPTION = :TEXT"),
                    {{QStringLiteral("TEXT"), QStringLiteral("Res Card details sent to ") + ExtrasProvider}})
                  .toLongLong(),
              1);
}
