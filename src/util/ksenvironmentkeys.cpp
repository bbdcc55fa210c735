/*
 * Builds the registry key paths under which screens keep per-user settings. Each getter passes a
 * fixed subpath to UserKey and returns the result, so it reads and writes no stored value itself.
 * The subpaths fall into branches: FORMS, GRIDS and COLUMNS, plus a few keys outside them. The
 * getters can be called in any order and don't depend on one another, but they do rely on whatever
 * state UserKey uses.
 */
#include "util/ksenvironment.h"

// Per-user keys handed to screens for their own positions, grids and column lists.

QString TKSEnvironment::GetMAINFORMREGKEY() const
{
    // The doubled backslash is C++ escaping for one separator, so the text handed to UserKey is
    // FORMS\MAIN: a key MAIN below a key FORMS. A single backslash in the source would be taken as
    // the start of an escape sequence.
    return UserKey(QStringLiteral("FORMS\\MAIN"));
}

QString TKSEnvironment::GetPROFFORMREGKEY() const
{
    return UserKey(QStringLiteral("FORMS\\PROF"));
}

// The subpath has to stay distinct from FORMS\PROF: two screens that share a key would overwrite
// each other's values wherever the value names match.
QString TKSEnvironment::GetPROFQUICKENTRYFORMREGKEY() const
{
    return UserKey(QStringLiteral("FORMS\\PROFQUICKENTRY"));
}

QString TKSEnvironment::GetTRAVELERFORMREGKEY() const
{
    return UserKey(QStringLiteral("FORMS\\TRAVELER"));
}

QString TKSEnvironment::GetRESCARDFORMREGKEY() const
{
    return UserKey(QStringLiteral("FORMS\\RESCARD"));
}

QString TKSEnvironment::GetREMINDERFORMREGKEY() const
{
    return UserKey(QStringLiteral("FORMS\\REMINDER"));
}

QString TKSEnvironment::GetNOTEFORMREGKEY() const
{
    return UserKey(QStringLiteral("FORMS\\NOTE"));
}

QString TKSEnvironment::GetMAILERFORMREGKEY() const
{
    return UserKey(QStringLiteral("FORMS\\MAILER"));
}

QString TKSEnvironment::GetALARMFORMREGKEY() const
{
    return UserKey(QStringLiteral("FORMS\\ALARM"));
}

QString TKSEnvironment::GetMARKCODESFORMREGKEY() const
{
    return UserKey(QStringLiteral("FORMS\\MARKCODES"));
}

QString TKSEnvironment::GetBRANCHFORMREGKEY() const
{
    return UserKey(QStringLiteral("FORMS\\BRANCH"));
}

QString TKSEnvironment::GetINVENTORYFORMREGKEY() const
{
    return UserKey(QStringLiteral("FORMS\\INVENTORY"));
}

QString TKSEnvironment::GetINVENTORYPULLFORMREGKEY() const
{
    return UserKey(QStringLiteral("FORMS\\INVENTORYPULL"));
}

QString TKSEnvironment::GetDOCTEMPFORMREGKEY() const
{
    return UserKey(QStringLiteral("FORMS\\DOCTEMP"));
}

QString TKSEnvironment::GetTIDEWIREFORMREGKEY() const
{
    return UserKey(QStringLiteral("FORMS\\TIDEWIRE"));
}

// From here the subpaths move to the GRIDS branch. The branch keeps equal last parts apart:
// FORMS\INVENTORYPULL and GRIDS\INVPULL, for example, are unrelated keys.
QString TKSEnvironment::GetPROFPASSENGERGRIDREGKEY() const
{
    return UserKey(QStringLiteral("GRIDS\\PROFPASSENGER"));
}

QString TKSEnvironment::GetPROFACTIVITYGRIDREGKEY() const
{
    return UserKey(QStringLiteral("GRIDS\\PROFACTIVITY"));
}

// The stored name is PROFTRAVHIST, shorter than the method name suggests. Settings are found by
// the literal, so lengthening it to match the method would leave values already saved under the
// old key unread.
QString TKSEnvironment::GetPROFTRAVHISTORYGRIDREGKEY() const
{
    return UserKey(QStringLiteral("GRIDS\\PROFTRAVHIST"));
}

QString TKSEnvironment::GetPROFCARDGRIDREGKEY() const
{
    return UserKey(QStringLiteral("GRIDS\\PROFCARD"));
}

QString TKSEnvironment::GetPROFCOMMUNGRIDREGKEY() const
{
    return UserKey(QStringLiteral("GRIDS\\PROFCOMMUN"));
}

QString TKSEnvironment::GetPROFRESREMGRIDREGKEY() const
{
    return UserKey(QStringLiteral("GRIDS\\PROFRESREM"));
}

QString TKSEnvironment::GetPROFRESREMVENDORGRIDREGKEY() const
{
    return UserKey(QStringLiteral("GRIDS\\PROFRESREMVENDOR"));
}

QString TKSEnvironment::GetPROFRESCARDGRIDREGKEY() const
{
    return UserKey(QStringLiteral("GRIDS\\PROFRESCARD"));
}

// Shortened in the same way as the travel history key: the literal ends in PAYHIST, not
// PAYHISTORY.
QString TKSEnvironment::GetPROFPAYHISTORYGRIDREGKEY() const
{
    return UserKey(QStringLiteral("GRIDS\\PROFPAYHIST"));
}

QString TKSEnvironment::GetPROFATTACHMENTGRIDREGKEY() const
{
    return UserKey(QStringLiteral("GRIDS\\PROFATTACHMENT"));
}

QString TKSEnvironment::GetPROFPNRGRIDREGKEY() const
{
    return UserKey(QStringLiteral("GRIDS\\PROFPNR"));
}

// The literal ends in PROV. When searching the registry for this grid's settings, look for the
// literal and not for the method name.
QString TKSEnvironment::GetPROFPROVIDERGRIDREGKEY() const
{
    return UserKey(QStringLiteral("GRIDS\\PROFPROV"));
}

QString TKSEnvironment::GetPASSAPGRIDREGKEY() const
{
    return UserKey(QStringLiteral("GRIDS\\PASSAP"));
}

QString TKSEnvironment::GetPASSCCGRIDREGKEY() const
{
    return UserKey(QStringLiteral("GRIDS\\PASSCC"));
}

QString TKSEnvironment::GetPASSCOMMGRIDREGKEY() const
{
    return UserKey(QStringLiteral("GRIDS\\PASSCOMM"));
}

QString TKSEnvironment::GetPASSPNRGRIDREGKEY() const
{
    return UserKey(QStringLiteral("GRIDS\\PASSPNR"));
}

QString TKSEnvironment::GetRESACTGRIDREGKEY() const
{
    return UserKey(QStringLiteral("GRIDS\\RESACT"));
}

QString TKSEnvironment::GetRESATTGRIDREGKEY() const
{
    return UserKey(QStringLiteral("GRIDS\\RESATT"));
}

QString TKSEnvironment::GetRESINVGRIDREGKEY() const
{
    return UserKey(QStringLiteral("GRIDS\\RESINV"));
}

QString TKSEnvironment::GetRESEDITHISTGRIDREGKEY() const
{
    return UserKey(QStringLiteral("GRIDS\\RESEDITHIST"));
}

QString TKSEnvironment::GetRESRESERVGRIDREGKEY() const
{
    return UserKey(QStringLiteral("GRIDS\\RESRESERV"));
}

QString TKSEnvironment::GetRESSERPROVGRIDREGKEY() const
{
    return UserKey(QStringLiteral("GRIDS\\RESSERPROV"));
}

// This key and the next three lack GRID in their method names, yet their subpaths lie under GRIDS
// like the others, so code that handles the whole GRIDS branch covers them too.
QString TKSEnvironment::GetRESITEMAMOUNTREGKEY() const
{
    return UserKey(QStringLiteral("GRIDS\\RESITEMAMT"));
}

QString TKSEnvironment::GetRESPASSREGKEY() const
{
    return UserKey(QStringLiteral("GRIDS\\RESPASS"));
}

QString TKSEnvironment::GetRESITINREGKEY() const
{
    return UserKey(QStringLiteral("GRIDS\\RESITIN"));
}

QString TKSEnvironment::GetRESSPPASSREGKEY() const
{
    return UserKey(QStringLiteral("GRIDS\\RESSPPASS"));
}

QString TKSEnvironment::GetINVENDTLGRIDREGKEY() const
{
    return UserKey(QStringLiteral("GRIDS\\INVENDTL"));
}

QString TKSEnvironment::GetINVENITINGRIDREGKEY() const
{
    return UserKey(QStringLiteral("GRIDS\\INVENITIN"));
}

QString TKSEnvironment::GetINVENALLOCGRIDREGKEY() const
{
    return UserKey(QStringLiteral("GRIDS\\INVENALLOC"));
}

// The prefix is GET in capitals here and in the next method. C++ names are case-sensitive, so a
// call spelled GetINVPULLREGKEY does not compile.
QString TKSEnvironment::GETINVPULLREGKEY() const
{
    return UserKey(QStringLiteral("GRIDS\\INVPULL"));
}

QString TKSEnvironment::GETINVRESPULLREGKEY() const
{
    return UserKey(QStringLiteral("GRIDS\\INVRESPULL"));
}

QString TKSEnvironment::GetUSERSGRIDREGKEY() const
{
    return UserKey(QStringLiteral("GRIDS\\USERS"));
}

QString TKSEnvironment::GetUSERTWGRIDREGKEY() const
{
    return UserKey(QStringLiteral("GRIDS\\USERTW"));
}

QString TKSEnvironment::GetUSERPNRGRIDREGKEY() const
{
    return UserKey(QStringLiteral("GRIDS\\USERPNR"));
}

// The last part is the plural BRANCHES, while the form key for branches ends in the singular
// BRANCH.
QString TKSEnvironment::GetBRANCHGRIDREGKEY() const
{
    return UserKey(QStringLiteral("GRIDS\\BRANCHES"));
}

QString TKSEnvironment::GetBRANCHPNRENTRYREGKEY() const
{
    return UserKey(QStringLiteral("GRIDS\\BRANCHPNRENTRY"));
}

// The method name ends in GRIDKEY without REG, as do the two dashboard grid getters below; the
// path is built in the same way.
QString TKSEnvironment::GetBRANCHREMARKSGRIDKEY() const
{
    return UserKey(QStringLiteral("GRIDS\\BRANCHREMARKS"));
}

QString TKSEnvironment::GetACTALARMSGRIDREGKEY() const
{
    return UserKey(QStringLiteral("GRIDS\\ACTALARMS"));
}

QString TKSEnvironment::GetDASHACTIVITYGRIDKEY() const
{
    return UserKey(QStringLiteral("GRIDS\\DASHACTIVITY"));
}

QString TKSEnvironment::GetDASHPROFILEGRIDKEY() const
{
    return UserKey(QStringLiteral("GRIDS\\DASHPROFILE"));
}

// Column lists go one level deeper: COLUMNS, then the manager, then LEVEL1 to LEVEL3. The three
// levels are sibling keys, so the columns of one level can be changed or deleted without touching
// the others.
QString TKSEnvironment::GetPROFMANCOL1REGKEY() const
{
    return UserKey(QStringLiteral("COLUMNS\\PROFMANAGER\\LEVEL1"));
}

QString TKSEnvironment::GetPROFMANCOL2REGKEY() const
{
    return UserKey(QStringLiteral("COLUMNS\\PROFMANAGER\\LEVEL2"));
}

QString TKSEnvironment::GetPROFMANCOL3REGKEY() const
{
    return UserKey(QStringLiteral("COLUMNS\\PROFMANAGER\\LEVEL3"));
}

QString TKSEnvironment::GetACTMANCOL1REGKEY() const
{
    return UserKey(QStringLiteral("COLUMNS\\ACTMANAGER\\LEVEL1"));
}

QString TKSEnvironment::GetACTMANCOL2REGKEY() const
{
    return UserKey(QStringLiteral("COLUMNS\\ACTMANAGER\\LEVEL2"));
}

QString TKSEnvironment::GetACTMANCOL3REGKEY() const
{
    return UserKey(QStringLiteral("COLUMNS\\ACTMANAGER\\LEVEL3"));
}

// The manager part is RESCARDMANAGER in full, although the method name has just RESMAN. All three
// levels must spell it alike to stay under one parent key.
QString TKSEnvironment::GetRESMANCOL1REGKEY() const
{
    return UserKey(QStringLiteral("COLUMNS\\RESCARDMANAGER\\LEVEL1"));
}

QString TKSEnvironment::GetRESMANCOL2REGKEY() const
{
    return UserKey(QStringLiteral("COLUMNS\\RESCARDMANAGER\\LEVEL2"));
}

QString TKSEnvironment::GetRESMANCOL3REGKEY() const
{
    return UserKey(QStringLiteral("COLUMNS\\RESCARDMANAGER\\LEVEL3"));
}

QString TKSEnvironment::GetINVENMANCOL1REGKEY() const
{
    return UserKey(QStringLiteral("COLUMNS\\INVENMANAGER\\LEVEL1"));
}

QString TKSEnvironment::GetINVENMANCOL2REGKEY() const
{
    return UserKey(QStringLiteral("COLUMNS\\INVENMANAGER\\LEVEL2"));
}

QString TKSEnvironment::GetINVENMANCOL3REGKEY() const
{
    return UserKey(QStringLiteral("COLUMNS\\INVENMANAGER\\LEVEL3"));
}

// Returns the same key as GetDASHAREAREGKEY. Values written through either getter land side by
// side, so their names must not clash, and deleting the key through one getter removes the other's
// values as well.
QString TKSEnvironment::GetMGRLISTREGKEY() const
{
    return UserKey(QStringLiteral("WORKSTATION"));
}

QString TKSEnvironment::GetDASHAREAREGKEY() const
{
    return UserKey(QStringLiteral("WORKSTATION"));
}

// ReadMergeEmailParams and WriteMergeEmailParams both take their key from here, so a change of the
// literal moves both sides together.
QString TKSEnvironment::GetMergeEmailParamKEY() const
{
    return UserKey(QStringLiteral("MERGEEMAILPARAM"));
}

// Serves as a parent key: the detailed report settings add \DETAILED to it before they read or
// write.
QString TKSEnvironment::GetREPORTSPROFILELISTSKEY() const
{
    return UserKey(QStringLiteral("REPORTS\\PROFILE\\LISTS"));
}

// Also a parent key. The profile duplicate settings are kept one level down, in its PROFILE
// subkey.
QString TKSEnvironment::GetDUPECHECKERKEY() const
{
    return UserKey(QStringLiteral("DUPECHECKER"));
}
