#pragma once

#include "util/registeredservice.h"

#include <QtGlobal>

class QWidget;
class TdmProfileClient;

/**
 * How the screens of other features (a profile's Res Cards tab and toolbar)
 * open res cards in the res card windows. The res card windows install one
 * at login; while none is installed those commands stay disabled.
 */
class RescardFormOpener : public RegisteredService<RescardFormOpener>
{
public:
    virtual ~RescardFormOpener() = default;
    /// Opens res card `rescardNo` (or brings its window forward); what went wrong is shown to the user.
    virtual void ShowRescard(qint64 rescardNo) = 0;
    /**
     * A new res card for profile `profileNo` of `profileWindow` (its client module `profileModule`), a
     * copy of `copyFromRescardNo` when that is 0 or more; what went wrong is shown over `profileWindow`.
     */
    virtual void ShowNewRescard(QWidget *profileWindow, qint64 profileNo, TdmProfileClient *profileModule,
                                qint64 copyFromRescardNo) = 0;
    /// The open window of res card `rescardNo` lists its activities again (after one was saved); nothing when none is open.
    virtual void RefreshActivities(qint64 /*rescardNo*/) {}
};
