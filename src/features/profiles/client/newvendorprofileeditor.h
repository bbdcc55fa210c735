#pragma once

#include "util/registeredservice.h"

#include <QList>
#include <QString>

#include <functional>
#include <utility>

class QWidget;

/// What a new vendor profile made from a booking starts with.
struct NewVendorPrefill
{
    /// The vendor's name as the booking spells it (the editor capitalises its words).
    QString name;
    /// The booking's billing address; hasAddress false: none.
    bool hasAddress = false;
    QString address1;
    QString address2;
    QString city;
    QString state;
    QString zip;
    QString country;
    /// The booking's primary phones and faxes: communication type and value.
    QList<std::pair<int, QString>> communications;
    /// The supplier-connection provider the vendor is linked to with its code; -1: no link.
    qint64 supplierProviderNo = -1;
    /// Fill the profile from the airline carrying the interface ID (an air booking outside a
    /// supplier connection); otherwise the commission rate stays blank.
    bool airlinePrefill = false;
    /// The booking's vendor code: the profile's interface ID and, with a provider, its vendor code there.
    QString interfaceID;
    /// The travel category to tick; 0: none.
    int travelCategory = 0;
};

/**
 * The profile editor on a new vendor made from a booking, which a PNR import
 * opens when the agent creates the vendor: the profile windows install it
 * once a user is logged in.
 */
class NewVendorProfileEditor : public RegisteredService<NewVendorProfileEditor>
{
public:
    virtual ~NewVendorProfileEditor() = default;

    /**
     * Opens the editor modal over `parent` on a new vendor pre-filled from `prefill`
     * and waits until it closes; `saved` is called with the profile's number at each
     * save (Ok and Apply). Answers whether Ok saved the vendor. Raises when the
     * supplier-connection provider of the prefill no longer exists.
     */
    virtual bool CreateVendorProfile(QWidget *parent, const NewVendorPrefill &prefill,
                                     std::function<void(qint64 profileNo)> saved) = 0;
};
