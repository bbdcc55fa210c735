#pragma once

#include "util/lookuplist.h"
#include "util/registeredservice.h"

/**
 * The agency's look-up item lists, by what they list, as the query windows
 * below the features pick from them. The settings feature installs the one
 * implementation (read from the application cache's look-up items module).
 */
class LookupItemLists : public RegisteredService<LookupItemLists>
{
public:
    enum class List {
        Prefix,
        ReferredBy,
        PhoneDesc,
        ResCycle,
        SourceOfBooking,
        ResSourceOfBooking,
        ResStatus,
        CruiseDining,
        ReminderType,
        MailerType,
        ReminderRegarding,
        MailerRegarding,
        NotesRegarding,
        /// The stored profile colour texts ("#rrggbb;title") with their item numbers, in item order.
        ProfileColor,
    };

    virtual ~LookupItemLists() = default;
    virtual const LookupList &Items(List list) = 0;

    /// The installed lists' items; an empty list when none is installed.
    static const LookupList &Of(List list);
};
