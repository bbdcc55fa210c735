#pragma once

#include "features/suppliers/client/tidewireimport.h"
#include "features/suppliers/client/tidewirerecords.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class QWidget;
class TAmadeusCruiseInt;
class TfmTidewire;
class SupplierBookingTarget;
class TKSCache;
struct TPnrRescard;

/**
 * Takes a booking the agent made at a supplier back into the calling res
 * card or reservation: reads it from the session window (or a booking file
 * of the generic folder, or the cruise program), converts it, lets the agent
 * match travelers where the agency asks for it, decides with the compare
 * dialog how a changed booking meets a reservation filled from inventory,
 * saves it into the target and tells how many reservations came in.
 *
 * A successful import from the session ends the session (Finished); a folder
 * import ends the wizard alone (FolderFinished). A failed one leaves all
 * open so that the agent can try again. Each routine answers whether it saved.
 */
class TidewireImporter
{
public:
    TidewireImporter(TKSCache &cache, SupplierBookingTarget &target);

    /// The provider the booking comes from.
    TWProviderRec LP;
    /// The reservation's inventory link and vendor facts for the difference test.
    bool ResLinkedToInv = false;
    QString VendorCode;
    QString GroupID;
    QString RateCode;
    QPointer<TfmTidewire> Session;
    /// Closes the session window, releases the selection data and closes the wizard.
    std::function<void()> Finished;
    /// Closes the wizard after a folder import.
    std::function<void()> FolderFinished;
    /// The compare dialog; by default TfmTidewireDiff, modal. Answers its DiffAction.
    std::function<int(const TPnrRescard &booking, const TidewireInventoryFacts &facts)> Compare;
    /// The booking file chosen in `folder`: empty when it holds none, nullopt when the agent cancelled.
    std::function<std::optional<QString>(const QString &folder)> ChooseFile;
    /// How long the page's frames are read again when the first read of the booking came back empty (ms).
    int FrameWaitMs = 1000;

    bool ImportGenericTidewire();
    bool ImportGenericInsurance();
    bool ImportFromXMLFolder();
    bool ImportOTAPackage();
    bool ImportAirlinePage();
    bool ImportNWAPage();
    bool ImportAmadeusCruise(TAmadeusCruiseInt &cruise);
    /// A booking the cruise program announced; reports a failure instead of saving.
    bool AmadeusCruiseNotify(TAmadeusCruiseInt &cruise, const QString &Text);
    bool ImportVaxBooking();
    bool ImportCSABooking();
    bool ImportTravelGuardBooking();
    bool ImportEzforexBooking();
    bool ImportQIXOBooking();
    /// The routine of `kind`; false when there is none.
    bool Run(TidewireImportKind kind);

    /// 1 unless the linked reservation differs from `booking`; else the compare dialog's answer.
    int GetDiffAction(const TPnrRescard &booking);

private:
    bool importGeneric(bool insurance);
    QString genericXML(const QString &tag = {});
    bool readBookingXml(TPnrRescard &booking, QString &xml, qint64 providerNo, bool insurance);
    bool matchTravelers(TPnrRescard &booking);
    /// False when the agent cancelled the compare dialog: nothing is saved then.
    bool saveMatched(TPnrRescard &booking, bool DefResPass, bool FromResvn, bool withDiff);
    bool savePageBooking(TPnrRescard &booking);
    bool saveConverted(TPnrRescard &booking, bool converted, bool silentForRescard);
    void showCount(const TPnrRescard &booking);
    void notAvailable();
    void finish();
    bool promptMatch() const;

    TKSCache &m_cache;
    SupplierBookingTarget &m_target;
};
