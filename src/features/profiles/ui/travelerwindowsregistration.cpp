/*
 * Serves traveler searches and open traveler windows to callers through the TravelerWindows
 * interface. One static object does the work and holds no data: its answers come from the dialog
 * just run, from TravelerEditors or from the application's live widgets. RegisterTravelerWindows
 * installs it, and UnregisterTravelerWindows takes it out again.
 */
#include "features/profiles/ui/travelerwindowsregistration.h"

#include "features/profiles/client/travelerwindows.h"
#include "features/profiles/ui/tfmtravelerdsp.h"
#include "features/profiles/ui/travelereditors.h"
#include "features/profiles/ui/tfmtravelersearch.h"

#include <QApplication>

namespace {

class DialogTravelerWindows final : public TravelerWindows
{
public:
    std::optional<Found> SearchTraveler(const SearchRequest &request) override
    {
        // Registered sources win; the request's connection and login only fill what they leave
        // empty.
        TravelerSearchSources sources = RegisteredTravelerSearchSources();
        if (!sources.manager)
            sources.manager = request.connection;
        if (!sources.login)
            sources.login = request.login;
        TfmTravelerSearch search(sources, request.owner);
        search.SetProfileType(request.profileType);
        search.SetProfileData(request.profile);
        if (search.exec() != QDialog::Accepted)
            return std::nullopt;
        Found found;
        // A new traveler has no passenger number to report, so isNew and travelerData are set and
        // passengerNo keeps its default.
        if (search.MakeNewTraveler()) {
            const TNewTravelerSearchInfo info = search.MakeNewTravelerInfo();
            found.isNew = true;
            found.firstName = info.FirstName;
            found.middleName = info.MiddleName;
            found.lastName = info.LastName;
            found.travelerData = info.TravelerData();
            return found;
        }
        // Accepting without a chosen traveler gives the caller the same empty result as
        // cancelling.
        const std::optional<TTravelerSearchInfo> chosen = search.MakeCurrentTravelerInfo();
        if (!chosen)
            return std::nullopt;
        found.passengerNo = chosen->PassengerNo;
        found.firstName = chosen->FirstName;
        found.middleName = chosen->MiddleName;
        found.lastName = chosen->LastName;
        return found;
    }

    bool HaveTravelerOpen(qint64 passengerNo, qint64 *profileNo) override
    {
        return TravelerEditors::Find(passengerNo, profileNo) != nullptr;
    }

    void BringToFrontTraveler(qint64 passengerNo, qint64 profileNo) override
    {
        TravelerEditors::BringToFront(passengerNo, profileNo);
    }

    QWidget *TravelerWindowOfProfile(qint64 profileNo, qint64 *passengerNo) override
    {
        for (QWidget *widget : QApplication::allWidgets()) {
            auto *traveler = qobject_cast<TfmTravelerDSP *>(widget);
            // A minimized window is not hidden in Qt's sense and still matches. `passengerNo` is
            // written only on a match.
            if (traveler && traveler->ProfileNo() == profileNo && !traveler->isHidden()) {
                if (passengerNo)
                    *passengerNo = traveler->RecordNo();
                return traveler;
            }
        }
        return nullptr;
    }
};

DialogTravelerWindows &travelerWindows()
{
    static DialogTravelerWindows windows;
    return windows;
}

} // namespace

void RegisterTravelerWindows()
{
    TravelerWindows::SetInstance(&travelerWindows());
}

void UnregisterTravelerWindows()
{
    // Clears the instance only while it is still this one, so a replacement installed meanwhile
    // stays.
    if (TravelerWindows::Instance() == &travelerWindows())
        TravelerWindows::SetInstance(nullptr);
}
