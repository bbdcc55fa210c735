#pragma once

/// The record list a manager query belongs to; the generator and the tabs word some criteria by it.
enum TOriginalManagerType { omtNone, omtProfile, omtActivity, omtResCard, omtInventory };

/// The manager tabs of the main window.
enum class TManager { mProfile, mActivity, mResCard, mProduct, mInternet, mEmail, mInventory, mPrivLabHome, mDashboard, mNone };

/// The manager tab a record list belongs to; mNone for none.
constexpr TManager ManagerOfRecordList(TOriginalManagerType type)
{
    switch (type) {
    case omtProfile:
        return TManager::mProfile;
    case omtActivity:
        return TManager::mActivity;
    case omtResCard:
        return TManager::mResCard;
    case omtInventory:
        return TManager::mInventory;
    default:
        return TManager::mNone;
    }
}

/// The filter level of a query manager page.
enum TTabLevel { ptLevel1, ptLevel2, ptLevel3, ptDupeCheck, ptNone, ptCachedResults };
