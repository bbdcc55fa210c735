#pragma once

/// The record list a manager query belongs to; the generator and the tabs word some criteria by it.
enum TOriginalManagerType { omtNone, omtProfile, omtActivity, omtResCard, omtInventory };

/// The manager tabs of the main window.
enum class TManager { mProfile, mActivity, mResCard, mProduct, mInternet, mEmail, mInventory, mPrivLabHome, mDashboard, mNone };

/// The filter level of a query manager page.
enum TTabLevel { ptLevel1, ptLevel2, ptLevel3, ptDupeCheck, ptNone, ptCachedResults };
