/*
 * Runs MatchImportedTravelers with a scripted agent to check how imported travelers and their
 * ticket amounts are tied to the travelers of a res card. Each test builds a card whose passengers
 * and amounts share name numbers, offers two known candidates from a DataSet, and lets
 * ScriptedAgent answer each question from a queue. The matcher changes the card in place, so the
 * tests then compare the passenger list, each reservation's travelers and the renamed amounts. The
 * agent's own records show who was asked about and who was on offer.
 */
#include "features/pnrimport/client/travelermatching.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/dataset/fielddefs.h"
#include "features/pnrimport/client/pnrimportpickers.h"
#include "features/rescards/model/pnr/tpnrrescard.h"

#include <gtest/gtest.h>

#include <deque>

using PNRImportFuncs::MatchImportedTravelers;

namespace {

/// What the agent does in one "Traveler Match": take candidate n (by last name), add the imported one, or cancel.
struct Pick
{
    const char *candidate; ///< nullptr: add as a new traveler
    // A remembered pick settles the same traveler in later reservations. In the first case Smith
    // is asked about once, while Jones, first picked with false, is asked about again for the
    // second reservation.
    bool remember = true;
    bool cancel = false;
};

/**
 * The agent's picks in turn, each applied as the dialog applies it; records
 * who was asked about and which candidates were offered.
 */
class ScriptedAgent final : public PnrImportPickers
{
public:
    explicit ScriptedAgent(std::deque<Pick> picks) : m_picks(std::move(picks)) {}

    bool ShowVendorQuery(TVendorInfo &, const VendorQuery &) override { return false; }
    bool ShowVendorNotFound(const TVendorInfo &, bool) override { return false; }
    TravelerChoice ShowTravelerMatch(const TPnrPassengerList &candidates, TPnrPassenger &traveler, int &) override
    {
        // Recorded before TakeTravelerMatch can change the traveler. passenger() sets no Name, so
        // the SMITH/JOHN form expected here is put together before the agent is asked.
        asked << traveler.Name;
        QStringList names;
        for (const TPnrPassenger &c : candidates)
            names << c.LastName;
        offered << names.join(u',');
        // An empty queue answers like a cancel, so a question the script did not foresee shows up
        // as a false result and an extra entry in asked.
        if (m_picks.empty())
            return {};
        const Pick pick = m_picks.front();
        m_picks.pop_front();
        if (pick.cancel)
            return {};
        if (!pick.candidate)
            return {true, true, false};
        // The comparison is case-sensitive, which keeps the candidate "Smith" apart from the
        // imported "SMITH". "BAKER" can be picked only once an earlier answer has added him as a
        // new traveler.
        for (const TPnrPassenger &c : candidates) {
            if (c.LastName == QLatin1String(pick.candidate))
                PNRImportFuncs::TakeTravelerMatch(c, traveler);
        }
        return {true, false, pick.remember};
    }

    QStringList asked;
    QStringList offered;

private:
    std::deque<Pick> m_picks;
};

// Builds the res card's known travelers in memory. The field definitions must be in place before
// createDataSet, and each row is written between append and post.
std::unique_ptr<DataSet> matchCandidates()
{
    auto rows = std::make_unique<DataSet>();
    FieldDefs defs;
    defs.add("RESCARDPASSENGERNO", ftLargeint);
    for (const char *name : {"PASSLASTNAME", "PASSFIRSTNAME", "MIDDLENAME", "PASSNAME"})
        defs.add(QString::fromLatin1(name), ftString, 50);
    rows->setFieldDefs(defs);
    rows->createDataSet();
    // The first number is above 4294967296, so a match that passed it through 32 bits would come
    // out as 705032705 and fail the comparisons.
    const std::tuple<qint64, const char *, const char *> travelers[] = {{5000000001LL, "Smith", "John"},
                                                                        {502, "Jones", "Ann"}};
    for (const auto &[no, last, first] : travelers) {
        rows->append();
        rows->fieldByName(QStringLiteral("RESCARDPASSENGERNO")).setAsLargeInt(no);
        rows->fieldByName(QStringLiteral("PASSLASTNAME")).setAsString(QString::fromLatin1(last));
        rows->fieldByName(QStringLiteral("PASSFIRSTNAME")).setAsString(QString::fromLatin1(first));
        rows->fieldByName(QStringLiteral("PASSNAME")).setAsString(QString::fromLatin1(last) + u'/' + QString::fromLatin1(first));
        rows->post();
    }
    return rows;
}

// Returns the added element itself, so a caller can still change it, as the first test does with
// PassNo.
TPnrPassenger &passenger(TPnrRescard &card, const char *last, const char *first, int lNo, int fNo)
{
    TPnrPassenger &p = card.Passengers.add();
    p.LastName = QString::fromLatin1(last);
    p.FirstName = QString::fromLatin1(first);
    p.LNameNo = lNo;
    p.FNameNo = fNo;
    // Gives one number per name pair while fNo stays below 10: 1 and 1 make 11, 2 and 1 make 21.
    // amount() uses the same formula, so an amount and its traveler agree.
    p.AbsNameNo = lNo * 10 + fNo;
    // Marks a traveler without a res card number. One added as new keeps it, hence "-1:BAKER" in
    // the expected lists.
    p.PassNo = -1;
    return p;
}

void amount(TPnrReservation &r, const char *last, const char *first, int lNo, int fNo, const char *ticket)
{
    TPnrResPassengerAmount &a = r.ResPassengerAmounts.add();
    a.LName = QString::fromLatin1(last);
    a.FName = QString::fromLatin1(first);
    a.LNameNo = lNo;
    a.FNameNo = fNo;
    a.AbsNameNo = lNo * 10 + fNo;
    a.TicketNo = QString::fromLatin1(ticket);
}

QStringList travelerNames(const TPnrPassengerList &list)
{
    QStringList names;
    for (const TPnrPassenger &p : list)
        names << QStringLiteral("%1:%2").arg(p.PassNo).arg(p.LastName);
    return names;
}

QStringList amountNames(const TPnrReservation &r)
{
    QStringList names;
    for (const TPnrResPassengerAmount &a : r.ResPassengerAmounts)
        names << a.LName + u'/' + a.TicketNo;
    return names;
}

} // namespace

TEST(TravelerMatchingTest, imported_travelers_are_tied_to_the_res_card_travelers_as_the_agent_picks)
{
    struct Case
    {
        const char *name;
        std::deque<Pick> picks;
        bool result;
        // One entry per question, so a traveler linked from memory leaves no trace here.
        QStringList asked;
        // The candidates at each question, joined by commas. The list grows when a traveler is
        // added as new: BAKER is on offer at the third question of the second case.
        QStringList offered;
        QStringList passengers;
        QStringList firstTravelers;
        QStringList secondTravelers;
        QStringList firstAmounts;
        // Amounts take the candidate's last name as each pick is made. A cancel does not undo
        // that: the first reservation keeps Smith/T1, while T2, T3 and T4 stay under the imported
        // names.
        QStringList secondAmounts;
    };
    const Case cases[] = {
        {"a remembered match links the later reservation without asking",
         {{"Smith"}, {"Jones", false}, {"Jones"}},
         true,
         {"SMITH/JOHN", "BAKER/BOB", "BAKER/BOB"},
         {"Smith,Jones", "Smith,Jones", "Smith,Jones"},
         {"5000000001:Smith", "502:Jones"},
         {"5000000001:Smith", "502:Jones"},
         {"5000000001:Smith", "502:Jones"},
         {"Smith/T1", "Jones/T2"},
         {"Smith/T3", "Jones/T4"}},
        {"a new traveler is offered to the later reservations",
         {{"Smith"}, {nullptr}, {"BAKER"}},
         true,
         {"SMITH/JOHN", "BAKER/BOB", "BAKER/BOB"},
         {"Smith,Jones", "Smith,Jones", "Smith,Jones,BAKER"},
         {"5000000001:Smith", "-1:BAKER"},
         {"5000000001:Smith", "-1:BAKER"},
         {"5000000001:Smith", "-1:BAKER"},
         {"Smith/T1", "BAKER/T2"},
         {"Smith/T3", "BAKER/T4"}},
        {"cancel empties every reservation's travelers and keeps those chosen so far",
         {{"Smith"}, {"Jones", true, true}},
         false,
         {"SMITH/JOHN", "BAKER/BOB"},
         {"Smith,Jones", "Smith,Jones"},
         {"5000000001:Smith"},
         {},
         {},
         {"Smith/T1", "BAKER/T2"},
         {"SMITH/T3", "BAKER/T4"}},
    };
    // Shared by all cases. The BAKER added in the second case is not on offer in the third, so new
    // travelers must not be written into this set.
    const auto resPass = matchCandidates();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TPnrRescard card;
        // A number that is already set does not spare the question: SMITH/JOHN is still asked
        // about in every case.
        passenger(card, "SMITH", "JOHN", 1, 1).PassNo = 5000000001LL;
        passenger(card, "BAKER", "BOB", 2, 1);
        for (const char *tickets : {"T1T2", "T3T4"}) {
            TPnrReservation &r = card.Reservations.add();
            // Splits the pair of tickets: "T1T2" gives T1 to Smith here and T2 to Baker below. The
            // temporary byte array lives until the call ends, long enough for amount() to copy the
            // text.
            amount(r, "SMITH", "JOHN", 1, 1, QByteArray(tickets).left(2).constData());
            amount(r, "BAKER", "BOB", 2, 1, QByteArray(tickets).mid(2).constData());
        }
        ScriptedAgent agent(c.picks);
        EXPECT_EQ(MatchImportedTravelers(card.Reservations, card.Passengers, *resPass, &agent), c.result);
        EXPECT_EQ(agent.asked, c.asked);
        EXPECT_EQ(agent.offered, c.offered);
        EXPECT_EQ(travelerNames(card.Passengers), c.passengers);
        EXPECT_EQ(travelerNames(card.Reservations.at(0).Travelers), c.firstTravelers);
        EXPECT_EQ(travelerNames(card.Reservations.at(1).Travelers), c.secondTravelers);
        EXPECT_EQ(amountNames(card.Reservations.at(0)), c.firstAmounts);
        EXPECT_EQ(amountNames(card.Reservations.at(1)), c.secondAmounts);
    }
}

TEST(TravelerMatchingTest, an_amount_no_traveler_links_to_is_dropped_and_no_amounts_means_every_passenger)
{
    const auto resPass = matchCandidates();
    TPnrRescard card;
    passenger(card, "SMITH", "JOHN", 1, 1);
    passenger(card, "JONES", "ANN", 2, 1);
    TPnrReservation &withAmounts = card.Reservations.add();
    amount(withAmounts, "SMITH", "JOHN", 1, 1, "T1");
    amount(withAmounts, "NOBODY", "X", 9, 9, "T9");
    // withAmounts is still used after this add, so the test relies on the list keeping earlier
    // elements in place.
    TPnrReservation &noAmounts = card.Reservations.add();

    // Three picks are enough: the first reservation asks about Smith alone, because Jones has no
    // amount there, and the second, without amounts, asks about both.
    ScriptedAgent agent({{"Smith", false}, {"Smith", false}, {"Jones", false}});
    EXPECT_TRUE(MatchImportedTravelers(card.Reservations, card.Passengers, *resPass, &agent));
    EXPECT_EQ(amountNames(withAmounts), QStringList{QStringLiteral("Smith/T1")});
    EXPECT_EQ(travelerNames(withAmounts.Travelers), QStringList{QStringLiteral("5000000001:Smith")});
    EXPECT_EQ(travelerNames(noAmounts.Travelers),
              (QStringList{QStringLiteral("5000000001:Smith"), QStringLiteral("502:Jones")}));
    // Falling back to every passenger fills the travelers but creates no amounts for them.
    EXPECT_TRUE(noAmounts.ResPassengerAmounts.isEmpty());
    EXPECT_EQ(agent.asked, (QStringList{QStringLiteral("SMITH/JOHN"), QStringLiteral("SMITH/JOHN"),
                                        QStringLiteral("JONES/ANN")}));
    // Smith was picked twice, once per reservation, yet appears once in the card's list.
    EXPECT_EQ(travelerNames(card.Passengers),
              (QStringList{QStringLiteral("5000000001:Smith"), QStringLiteral("502:Jones")}));
}
