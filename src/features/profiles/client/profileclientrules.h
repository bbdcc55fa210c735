#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

class DataSet;

/**
 * The editing rules that every client model of a profile applies the same
 * way, over the profile's datasets (the main row, the traveler list with its
 * nested cards and communications, the combined card and communication
 * lists, the addresses with their address types). Column names are matched
 * without regard to case, so the rules serve datasets written in either
 * spelling (PASSENGERNO or PassengerNo).
 *
 * None of them reaches the server; their changes are saved with the profile.
 */
namespace ProfileClientRules {

/// Keeps a dataset's controls disabled for a walk; nests with callers that disabled them already.
class ControlsDisabled
{
public:
    explicit ControlsDisabled(DataSet &dataSet);
    ~ControlsDisabled();
    ControlsDisabled(const ControlsDisabled &) = delete;
    ControlsDisabled &operator=(const ControlsDisabled &) = delete;

private:
    DataSet &m_dataSet;
};

/**
 * Writes every field of the current row of `source` into the field of the
 * same name (ignoring case) of `target`'s current row, which the caller has
 * in edit or insert state. Nested dataset fields, fields `target` does not
 * have and the names in `excluded` (ignoring case) are left alone.
 */
void copyFieldsByName(const DataSet &source, DataSet &target, const QStringList &excluded = {});

/// Another profile's traveler lists, read when a traveler of it is linked to this profile.
struct TravelerLists
{
    DataSet &travelers;
    DataSet &cards;
    DataSet &communications;
};

/**
 * Fills the traveler row the caller added for `passengerNo` from that traveler
 * as another profile holds it: the traveler's own fields (not its link to that
 * profile: owner, relationship, department, sort number, primary mark), one
 * more linked profile, and copies of its cards and communications. Answers
 * false, changing nothing, when either side lacks the traveler.
 */
bool copyLinkedTraveler(const TravelerLists &theirs, const TravelerLists &ours, qint64 passengerNo);

// --- sort numbers --------------------------------------------------------------------------------

/// The larger of `counter` and the highest SORTNO of the rows `dataSet` shows; the cursor stays on its row.
int raisedToMaxSortNo(DataSet &dataSet, int counter);
/// Raises `counter` to `sortNo` when that is larger (a posted row's number).
void raiseSortNo(int &counter, int sortNo);
/// The sort number of a new row: one above the counter, which takes it.
int takeNextSortNo(int &counter);

// --- primary traveler and primary communication ----------------------------------------------------

/// PASSENGERNO of the first traveler (in list order) flagged primary, else -1; the cursor stays on its row.
qint64 primaryTravelerNo(DataSet &travelers);
/// Makes the current traveler the only one flagged primary.
void setPrimaryTraveler(DataSet &travelers);
/**
 * Makes the current communication the primary one of its type: every other
 * row of that COMMTYPE_LINKNO flagged primary is set to "N"; with
 * `profileLevel` the travelers' copies (rows with a PASSENGER_LINKNO) are left
 * alone. The cursor ends on the row it started on.
 */
void setPrimaryCommunication(DataSet &comms, bool profileLevel);

// --- the combined card and communication lists ------------------------------------------------------

/// The group number ("ExtraSortNo") of the primary traveler's communications in the combined list.
constexpr int PrimaryTravelerCommGroup = 2;

/**
 * Appends to the combined lists `cards` and `comms` a copy of every card and
 * communication of every traveler (in traveler order), each copy carrying
 * the traveler's name in "TravelerName". A new copy passes through the
 * list's insert defaults before the traveler's row is copied over them. With
 * `groupNumbers` the communication copies also get "ExtraSortNo" (2 for the
 * primary traveler, 3, 4 … for the others in order) and "ISPRIMPASS"; the
 * answer is then the last group number given out (2 when no traveler is
 * non-primary), else 0. The travelers end on their first row.
 */
int appendTravelerCopies(DataSet &travelers, DataSet &travelerCards, DataSet &travelerComms, DataSet &cards,
                         DataSet &comms, bool groupNumbers);
/// Deletes from a combined list every travelers' copy (each row whose PASSENGER_LINKNO is not null).
void removeTravelerCopies(DataSet &combined);
/// Deletes from a combined list the rows of traveler `passengerNo`.
void removeCopiesOfTraveler(DataSet &combined, qint64 passengerNo);

// --- the back office's view -----------------------------------------------------------------------

/// The address type of a profile's primary address.
constexpr int PrimaryAddressType = 1;

/**
 * Filters `addresses` down to the one address the accounting product shows:
 * the first, in list order, that `addressTypes` (the address types nested
 * in each address) gives the primary address type; none shows when no
 * address has it. An empty list is left unfiltered.
 */
void showPrimaryAddressOnly(DataSet &addresses, DataSet &addressTypes);

// --- a new profile --------------------------------------------------------------------------------

/**
 * The defaults every new profile row gets: PROFILENO := `profileNo`,
 * PROFILETYPE_LINKCODE := `profileType`, ISACTIVE "Y", UNAPPLIEDBALANCE 0,
 * KSNOTESBLOBTYPE_LINKNO 2. Its creation and modification stamps stay
 * empty: the server writes them when the profile is saved.
 */
void setNewProfileDefaults(DataSet &profile, qint64 profileNo, const QString &profileType);
/**
 * Appends one address (with the address list's insert defaults) and posts
 * it, then gives it the address types 1, 2 and 3 (primary, bill-to,
 * ship-to), each linked to the address and its profile and posted.
 */
void addDefaultAddress(DataSet &addresses, DataSet &addressTypes);

} // namespace ProfileClientRules
