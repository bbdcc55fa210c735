#include "features/pnrimport/client/travelermatching.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/pnrimport/client/pnrimportpickers.h"
#include "features/rescards/model/pnr/tpnrrescard.h"
#include "features/rescards/model/rescardscolumns.h"

#include <memory>
#include <vector>

namespace RescardPassengersCols = RescardsTables::RescardPassengersCols;

namespace PNRImportFuncs {

namespace {

using PassengerCopies = std::vector<TPnrPassenger>;
using AmountCopies = std::vector<TPnrResPassengerAmount>;

bool sameTraveler(const TPnrPassenger &a, const TPnrPassenger &b)
{
    return a.PassNo == b.PassNo && a.LastName == b.LastName && a.FirstName == b.FirstName
        && a.MiddleName == b.MiddleName;
}

void addUnlessListed(PassengerCopies &list, const TPnrPassenger &traveler)
{
    for (const TPnrPassenger &listed : list) {
        if (sameTraveler(listed, traveler))
            return;
    }
    list.push_back(traveler);
}

void relink(TPnrResPassengerAmount &amount, const TPnrPassenger &to)
{
    amount.LName = to.LastName;
    amount.FName = to.FirstName;
    amount.AbsNameNo = to.AbsNameNo;
    amount.LNameNo = to.LNameNo;
    amount.FNameNo = to.FNameNo;
}

PassengerCopies candidatesOf(DataSet &resPass)
{
    PassengerCopies candidates;
    for (resPass.first(); !resPass.eof(); resPass.next()) {
        TPnrPassenger &c = candidates.emplace_back();
        c.PassNo = resPass.fieldByName(RescardPassengersCols::RESCARDPASSENGERNO).asLargeInt();
        c.LastName = resPass.fieldByName(RescardPassengersCols::PASSLASTNAME).asString();
        c.FirstName = resPass.fieldByName(RescardPassengersCols::PASSFIRSTNAME).asString();
        c.MiddleName = resPass.fieldByName(RescardPassengersCols::MIDDLENAME).asString();
        c.Name = resPass.fieldByName(RescardPassengersCols::PASSNAME).asString();
    }
    return candidates;
}

/// Step 1: the travelers of a reservation from its passenger amounts, or every PNR passenger.
void deriveTravelers(TPnrReservation &r, const TPnrPassengerList &passengers)
{
    if (r.ResPassengerAmounts.isEmpty()) {
        for (const TPnrPassenger &p : passengers)
            r.Travelers.append(std::make_unique<TPnrPassenger>(p));
        return;
    }
    for (const TPnrResPassengerAmount &a : r.ResPassengerAmounts) {
        const TPnrPassenger *found = nullptr;
        for (const TPnrPassenger &p : passengers) {
            if (p.LastName == a.LName && p.FirstName == a.FName && p.AbsNameNo == a.AbsNameNo) {
                found = &p;
                break;
            }
        }
        for (const TPnrPassenger &p : passengers) {
            if (found)
                break;
            if ((p.LNameNo == a.LNameNo && p.FNameNo == a.FNameNo) || p.AbsNameNo == a.AbsNameNo)
                found = &p;
        }
        if (found)
            r.Travelers.append(std::make_unique<TPnrPassenger>(*found));
    }
}

TPnrResPassengerAmount *linkedAmount(TPnrReservation &r, const TPnrPassenger &t, const AmountCopies &taken)
{
    for (TPnrResPassengerAmount &a : r.ResPassengerAmounts) {
        bool isTaken = false;
        for (const TPnrResPassengerAmount &n : taken)
            isTaken = isTaken || (n.LName == a.LName && n.FName == a.FName && n.TicketNo == a.TicketNo);
        if (isTaken)
            continue;
        if ((t.LastName == a.LName && t.FirstName == a.FName) || (t.LNameNo == a.LNameNo && t.FNameNo == a.FNameNo)
            || t.AbsNameNo == a.AbsNameNo)
            return &a;
    }
    return nullptr;
}

template<typename T>
void replaceWithCopies(PnrOwnedList<T> &list, const std::vector<T> &copies)
{
    list.clear();
    for (const T &item : copies)
        list.append(std::make_unique<T>(item));
}

} // namespace

QString TravelerName(const TPnrPassenger &traveler)
{
    QString name = traveler.LastName + u'/' + traveler.FirstName;
    if (!traveler.MiddleName.isEmpty())
        name += u' ' + traveler.MiddleName;
    return name;
}

void TakeTravelerMatch(const TPnrPassenger &candidate, TPnrPassenger &traveler)
{
    traveler.PassNo = candidate.PassNo;
    traveler.LastName = candidate.LastName;
    traveler.FirstName = candidate.FirstName;
    traveler.MiddleName = candidate.MiddleName;
    traveler.AbsNameNo = candidate.AbsNameNo;
    traveler.Name = TravelerName(traveler);
}

bool MatchImportedTravelers(PnrOwnedList<TPnrReservation> &reservations, TPnrPassengerList &passengers,
                            DataSet &resPass, PnrImportPickers *pickers)
{
    PnrImportPickers *ask = pickers ? pickers : PnrImportPickers::Instance();
    for (TPnrReservation &r : reservations)
        deriveTravelers(r, passengers);

    PassengerCopies candidates = candidatesOf(resPass);
    PassengerCopies allChosen;
    PassengerCopies rememberedChoice;
    PassengerCopies rememberedImport;
    int scrollPosition = 0;
    bool cancelled = false;

    for (TPnrReservation &r : reservations) {
        PassengerCopies newTravelers;
        AmountCopies newAmounts;
        const bool hasAmounts = !r.ResPassengerAmounts.isEmpty();
        for (TPnrPassenger &t : r.Travelers) {
            TPnrResPassengerAmount *amount = hasAmounts ? linkedAmount(r, t, newAmounts) : nullptr;
            const auto takeAmount = [&](const TPnrPassenger &to) {
                if (!amount)
                    return;
                relink(*amount, to);
                newAmounts.push_back(*amount);
            };

            const TPnrPassenger *remembered = nullptr;
            for (size_t i = 0; i < rememberedImport.size() && !remembered; ++i) {
                const TPnrPassenger &m = rememberedImport[i];
                if (m.PassNo == t.PassNo && m.LastName == t.LastName && m.FirstName == t.FirstName)
                    remembered = &rememberedChoice[i];
            }
            if (remembered) {
                addUnlessListed(newTravelers, *remembered);
                addUnlessListed(allChosen, *remembered);
                takeAmount(*remembered);
                continue;
            }

            if (t.Name.isEmpty())
                t.Name = TravelerName(t);
            const TPnrPassenger asImported = t;
            TPnrPassengerList offered;
            for (const TPnrPassenger &c : candidates)
                offered.append(std::make_unique<TPnrPassenger>(c));
            const PnrImportPickers::TravelerChoice choice =
                ask ? ask->ShowTravelerMatch(offered, t, scrollPosition) : PnrImportPickers::TravelerChoice{};
            if (!choice.accepted) {
                cancelled = true;
                break;
            }
            if (choice.isNew) {
                candidates.push_back(t);
                newTravelers.push_back(t);
                allChosen.push_back(t);
                takeAmount(t);
                continue;
            }
            addUnlessListed(newTravelers, t);
            addUnlessListed(allChosen, t);
            takeAmount(t);
            if (choice.remember) {
                rememberedChoice.push_back(t);
                rememberedImport.push_back(asImported);
            }
        }
        if (cancelled)
            break;
        replaceWithCopies(r.Travelers, newTravelers);
        if (hasAmounts)
            replaceWithCopies(r.ResPassengerAmounts, newAmounts);
    }

    if (cancelled) {
        for (TPnrReservation &r : reservations)
            r.Travelers.clear();
    }
    replaceWithCopies(static_cast<PnrOwnedList<TPnrPassenger> &>(passengers), allChosen);
    return !cancelled;
}

} // namespace PNRImportFuncs
