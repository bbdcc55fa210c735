#pragma once

#include "features/pnrimport/client/pnrimportpickers.h"
#include "features/pnrimport/ui/tfmpnrvendorquery.h"

#include <QPointer>

class QWidget;

class TDMAppServerClient;
class TLoginSecurity;

/**
 * The vendor query's sources of a login: its connection and rights, and the
 * new-vendor editor the profile windows install, pre-filled from the booking.
 */
PnrVendorQuerySources MakeVendorQuerySources(TDMAppServerClient *connection, const TLoginSecurity *login);

/**
 * The questions of a PNR import as the program asks them: the vendor query,
 * the "Vendor" dialog and the "Traveler Match" dialog, each modal over the
 * active window.
 */
class PnrImportDialogs final : public PnrImportPickers
{
public:
    /// `sources` as the vendor query takes them; `parent` of the dialogs (nullptr: the active window).
    explicit PnrImportDialogs(PnrVendorQuerySources sources, QWidget *parent = nullptr);

    bool ShowVendorQuery(TVendorInfo &info, const VendorQuery &query) override;
    bool ShowVendorNotFound(const TVendorInfo &info, bool fromSupplierConnection) override;
    TravelerChoice ShowTravelerMatch(const TPnrPassengerList &candidates, TPnrPassenger &traveler,
                                     int &scrollPosition) override;

private:
    QWidget *parent() const;

    PnrVendorQuerySources m_sources;
    QPointer<QWidget> m_parent;
};
