/*
 * Keeps the process's language code and one set of captions in a single state object guarded by a
 * mutex. The caption accessors share one helper, which looks the whole set up on first use and
 * returns a copy of the caption asked for. Reload replaces the set in one step and Clear empties
 * it, so the next accessor call looks it up again. The language code is merely stored here:
 * setting it leaves captions already held as they are until a Reload.
 */
#include "features/query/sql/sharedcaptions.h"

#include "util/lookupstring.h"

#include <QMutex>

#include <optional>

namespace {

struct Captions
{
    QString individual, commercial, vendor, serviceProvider, agent, other, profiles, profileMan, activities,
        activityMan, tax, city, state, zipCode, zip;
};

struct SharedCaptionsState
{
    // Guards both fields below. Values are copied out while it is held, so callers of the
    // namespace get no reference into the state.
    QMutex mutex;
    QString languageCode;
    // Empty means not looked up yet, which is also the state after Clear.
    std::optional<Captions> captions;
};

SharedCaptionsState &sharedCaptionsState()
{
    // C++ initializes a local static once, on the first call, even when several threads arrive
    // together.
    static SharedCaptionsState state;
    return state;
}

Captions lookUpCaptions(TCountryCodeType edition)
{
    // Ver_unknown counts as not US, so the lookup on first use yields the "Other Tax" key.
    const bool us = edition == TCountryCodeType::Ver_US;
    Captions c;
    c.individual = LookupString(QStringLiteral("TEXT_INDIVIDUAL"), QStringLiteral("Leisure"));
    c.commercial = LookupString(QStringLiteral("TEXT_COMMERCIAL"), QStringLiteral("Corporate"));
    c.vendor = LookupString(QStringLiteral("TEXT_VENDOR"), QStringLiteral("Vendor"));
    c.serviceProvider = LookupString(QStringLiteral("TEXT_SERVICEPROVIDER"), QStringLiteral("Service Provider"));
    c.agent = LookupString(QStringLiteral("TEXT_AGENT"), QStringLiteral("Agent"));
    c.other = LookupString(QStringLiteral("TEXT_OTHER"), QStringLiteral("Other"));
    c.profiles = LookupString(QStringLiteral("TEXT_PROFILES"), QStringLiteral("Profiles"));
    c.profileMan = LookupString(QStringLiteral("TEXT_PROFILEMAN"), QStringLiteral("Profile Manager"));
    c.activities = LookupString(QStringLiteral("TEXT_ACTIVITIES"), QStringLiteral("Activities"));
    c.activityMan = LookupString(QStringLiteral("TEXT_ACTIVITYMAN"), QStringLiteral("Activity Manager"));
    c.tax = us ? LookupString(QStringLiteral("TAX_TEXT"), QStringLiteral("Tax"))
               : LookupString(QStringLiteral("OTHERTAX_TEXT"), QStringLiteral("Other Tax"));
    c.city = LookupString(QStringLiteral("TEXT_CITY"), QStringLiteral("City"));
    c.state = LookupString(QStringLiteral("TEXT_STATE"), QStringLiteral("State"));
    c.zipCode = LookupString(QStringLiteral("TEXT_ZIPCODE"), QStringLiteral("Zip Code"));
    // Outside the US this copies zipCode, so zipCode must be assigned before this line.
    c.zip = us ? LookupString(QStringLiteral("TEXT_ZIP"), QStringLiteral("Zip")) : c.zipCode;
    return c;
}

QString caption(QString Captions::*which)
{
    SharedCaptionsState &state = sharedCaptionsState();
    QMutexLocker lock(&state.mutex);
    // The lookup runs under the lock, so threads that arrive together fill the set once.
    if (!state.captions)
        state.captions = lookUpCaptions(TCountryCodeType::Ver_unknown);
    return (*state.captions).*which;
}

} // namespace

namespace SharedCaptions {

QString LanguageCode()
{
    SharedCaptionsState &state = sharedCaptionsState();
    QMutexLocker lock(&state.mutex);
    return state.languageCode;
}

void SetLanguageCode(const QString &code)
{
    SharedCaptionsState &state = sharedCaptionsState();
    QMutexLocker lock(&state.mutex);
    state.languageCode = code;
}

void Reload(TCountryCodeType edition)
{
    // Looked up before the lock is taken: other threads go on reading the old set meanwhile, and
    // the lock covers just the move.
    Captions captions = lookUpCaptions(edition);
    SharedCaptionsState &state = sharedCaptionsState();
    QMutexLocker lock(&state.mutex);
    state.captions = std::move(captions);
}

void Clear()
{
    SharedCaptionsState &state = sharedCaptionsState();
    QMutexLocker lock(&state.mutex);
    state.languageCode.clear();
    state.captions.reset();
}

QString TextIndividual() { return caption(&Captions::individual); }
QString TextCommercial() { return caption(&Captions::commercial); }
QString TextVendor() { return caption(&Captions::vendor); }
QString TextServiceProvider() { return caption(&Captions::serviceProvider); }
QString TextAgent() { return caption(&Captions::agent); }
QString TextOther() { return caption(&Captions::other); }
QString TextProfiles() { return caption(&Captions::profiles); }
QString TextProfileMan() { return caption(&Captions::profileMan); }
QString TextActivities() { return caption(&Captions::activities); }
QString TextActivityMan() { return caption(&Captions::activityMan); }
QString TaxText() { return caption(&Captions::tax); }
QString TextCity() { return caption(&Captions::city); }
QString TextState() { return caption(&Captions::state); }
QString TextZipCode() { return caption(&Captions::zipCode); }
QString TextZip() { return caption(&Captions::zip); }

} // namespace SharedCaptions
