#pragma once

#include <QtGlobal>

class DataSet;
class TdmProfileClient;
struct NewTravelerInfo;

/// Rules on the rows of one traveler being edited: a new traveler's first rows and the primary flags.
namespace TravelerRows {

/**
 * Appends a blank traveler ("/" as its name) sorted at `sortNo`; with `info`
 * its names, and its phone and e-mail as primary communications whose
 * marketing permission is the agency's (1: permitted).
 */
void AppendNew(DataSet &travelers, DataSet &comms, int sortNo, const NewTravelerInfo *info, int phonePermission,
               int emailPermission);
/// Makes `blank` a store of one blank row with the columns of `like` (nested stores left out).
void MakeBlankRowLike(DataSet &blank, const DataSet &like);
/// The traveler's own address (ADDR_ADDRESSNO) becomes the one its row links to.
void LinkOwnAddress(DataSet &row);
/// Every null, writable column of the current row takes the value `defaults` holds for it.
void FillEmptyFields(DataSet &row, const DataSet &defaults);
/// The first primary communication of each type keeps the flag; the current row stays.
void KeepFirstPrimaryCommunication(DataSet &comms);
/**
 * A primary traveler `editedNo` clears the other primaries; else only the
 * first primary traveler keeps the flag. The current row moves.
 */
void KeepOnePrimaryTraveler(DataSet &travelers, qint64 editedNo);

} // namespace TravelerRows

/// Where the profile's travelers and their communications, cards and PNR entries stood before an edit.
class TravelerSavePoints
{
public:
    void Take(TdmProfileClient &profile);
    /// Returns the rows to where they stood when taken.
    void Restore(TdmProfileClient &profile) const;

private:
    int m_travelers = -1;
    int m_communications = -1;
    int m_cards = -1;
    int m_pnrs = -1;
};
