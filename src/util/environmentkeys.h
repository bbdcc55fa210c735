#pragma once

#include <QString>

/**
 * The per-user store keys of one login on this workstation, below
 * "SOFTWARE\VELOR\KSPLUS\LOGINNAME\<login>\": the login's own settings and
 * the keys handed to screens for their positions, grids and columns.
 */
class EnvironmentKeys
{
public:
    QString LoginName() const { return m_loginName; }
    /// Stored in upper case; every per-user key depends on it.
    void SetLoginName(const QString &name);

    /// The per-user key `subKey` of the current login ("FORMS\MAIN" gives
    /// "SOFTWARE\VELOR\KSPLUS\LOGINNAME\<LOGIN>\FORMS\MAIN").
    QString UserKey(const QString &subKey) const;
    QString WorkstationKey() const;
    QString GetProfQuickViewListViewRegKey(const QString &quickViewName, const QString &listViewName) const;

    // Keys handed to screens for their own positions, grids and columns.
    QString GetMAINFORMREGKEY() const { return UserKey(QStringLiteral("FORMS\\MAIN")); }
    QString GetPROFFORMREGKEY() const { return UserKey(QStringLiteral("FORMS\\PROF")); }
    QString GetPROFQUICKENTRYFORMREGKEY() const { return UserKey(QStringLiteral("FORMS\\PROFQUICKENTRY")); }
    QString GetTRAVELERFORMREGKEY() const { return UserKey(QStringLiteral("FORMS\\TRAVELER")); }
    QString GetRESCARDFORMREGKEY() const { return UserKey(QStringLiteral("FORMS\\RESCARD")); }
    QString GetREMINDERFORMREGKEY() const { return UserKey(QStringLiteral("FORMS\\REMINDER")); }
    QString GetNOTEFORMREGKEY() const { return UserKey(QStringLiteral("FORMS\\NOTE")); }
    QString GetMAILERFORMREGKEY() const { return UserKey(QStringLiteral("FORMS\\MAILER")); }
    QString GetALARMFORMREGKEY() const { return UserKey(QStringLiteral("FORMS\\ALARM")); }
    QString GetMARKCODESFORMREGKEY() const { return UserKey(QStringLiteral("FORMS\\MARKCODES")); }
    QString GetBRANCHFORMREGKEY() const { return UserKey(QStringLiteral("FORMS\\BRANCH")); }
    QString GetINVENTORYFORMREGKEY() const { return UserKey(QStringLiteral("FORMS\\INVENTORY")); }
    QString GetINVENTORYPULLFORMREGKEY() const { return UserKey(QStringLiteral("FORMS\\INVENTORYPULL")); }
    QString GetDOCTEMPFORMREGKEY() const { return UserKey(QStringLiteral("FORMS\\DOCTEMP")); }
    QString GetTIDEWIREFORMREGKEY() const { return UserKey(QStringLiteral("FORMS\\TIDEWIRE")); }
    QString GetPROFPASSENGERGRIDREGKEY() const { return UserKey(QStringLiteral("GRIDS\\PROFPASSENGER")); }
    QString GetPROFACTIVITYGRIDREGKEY() const { return UserKey(QStringLiteral("GRIDS\\PROFACTIVITY")); }
    QString GetPROFTRAVHISTORYGRIDREGKEY() const { return UserKey(QStringLiteral("GRIDS\\PROFTRAVHIST")); }
    QString GetPROFCARDGRIDREGKEY() const { return UserKey(QStringLiteral("GRIDS\\PROFCARD")); }
    QString GetPROFCOMMUNGRIDREGKEY() const { return UserKey(QStringLiteral("GRIDS\\PROFCOMMUN")); }
    QString GetPROFRESREMGRIDREGKEY() const { return UserKey(QStringLiteral("GRIDS\\PROFRESREM")); }
    QString GetPROFRESREMVENDORGRIDREGKEY() const { return UserKey(QStringLiteral("GRIDS\\PROFRESREMVENDOR")); }
    QString GetPROFRESCARDGRIDREGKEY() const { return UserKey(QStringLiteral("GRIDS\\PROFRESCARD")); }
    QString GetPROFPAYHISTORYGRIDREGKEY() const { return UserKey(QStringLiteral("GRIDS\\PROFPAYHIST")); }
    QString GetPROFATTACHMENTGRIDREGKEY() const { return UserKey(QStringLiteral("GRIDS\\PROFATTACHMENT")); }
    QString GetPROFPNRGRIDREGKEY() const { return UserKey(QStringLiteral("GRIDS\\PROFPNR")); }
    QString GetPROFPROVIDERGRIDREGKEY() const { return UserKey(QStringLiteral("GRIDS\\PROFPROV")); }
    QString GetPASSAPGRIDREGKEY() const { return UserKey(QStringLiteral("GRIDS\\PASSAP")); }
    QString GetPASSCCGRIDREGKEY() const { return UserKey(QStringLiteral("GRIDS\\PASSCC")); }
    QString GetPASSCOMMGRIDREGKEY() const { return UserKey(QStringLiteral("GRIDS\\PASSCOMM")); }
    QString GetPASSPNRGRIDREGKEY() const { return UserKey(QStringLiteral("GRIDS\\PASSPNR")); }
    QString GetRESACTGRIDREGKEY() const { return UserKey(QStringLiteral("GRIDS\\RESACT")); }
    QString GetRESATTGRIDREGKEY() const { return UserKey(QStringLiteral("GRIDS\\RESATT")); }
    QString GetRESINVGRIDREGKEY() const { return UserKey(QStringLiteral("GRIDS\\RESINV")); }
    QString GetRESEDITHISTGRIDREGKEY() const { return UserKey(QStringLiteral("GRIDS\\RESEDITHIST")); }
    QString GetRESRESERVGRIDREGKEY() const { return UserKey(QStringLiteral("GRIDS\\RESRESERV")); }
    QString GetRESSERPROVGRIDREGKEY() const { return UserKey(QStringLiteral("GRIDS\\RESSERPROV")); }
    QString GetRESITEMAMOUNTREGKEY() const { return UserKey(QStringLiteral("GRIDS\\RESITEMAMT")); }
    QString GetRESPASSREGKEY() const { return UserKey(QStringLiteral("GRIDS\\RESPASS")); }
    QString GetRESITINREGKEY() const { return UserKey(QStringLiteral("GRIDS\\RESITIN")); }
    QString GetRESSPPASSREGKEY() const { return UserKey(QStringLiteral("GRIDS\\RESSPPASS")); }
    QString GetINVENDTLGRIDREGKEY() const { return UserKey(QStringLiteral("GRIDS\\INVENDTL")); }
    QString GetINVENITINGRIDREGKEY() const { return UserKey(QStringLiteral("GRIDS\\INVENITIN")); }
    QString GetINVENALLOCGRIDREGKEY() const { return UserKey(QStringLiteral("GRIDS\\INVENALLOC")); }
    QString GETINVPULLREGKEY() const { return UserKey(QStringLiteral("GRIDS\\INVPULL")); }
    QString GETINVRESPULLREGKEY() const { return UserKey(QStringLiteral("GRIDS\\INVRESPULL")); }
    QString GetUSERSGRIDREGKEY() const { return UserKey(QStringLiteral("GRIDS\\USERS")); }
    QString GetUSERTWGRIDREGKEY() const { return UserKey(QStringLiteral("GRIDS\\USERTW")); }
    QString GetUSERPNRGRIDREGKEY() const { return UserKey(QStringLiteral("GRIDS\\USERPNR")); }
    QString GetBRANCHGRIDREGKEY() const { return UserKey(QStringLiteral("GRIDS\\BRANCHES")); }
    QString GetBRANCHPNRENTRYREGKEY() const { return UserKey(QStringLiteral("GRIDS\\BRANCHPNRENTRY")); }
    QString GetBRANCHREMARKSGRIDKEY() const { return UserKey(QStringLiteral("GRIDS\\BRANCHREMARKS")); }
    QString GetACTALARMSGRIDREGKEY() const { return UserKey(QStringLiteral("GRIDS\\ACTALARMS")); }
    QString GetDASHACTIVITYGRIDKEY() const { return UserKey(QStringLiteral("GRIDS\\DASHACTIVITY")); }
    QString GetDASHPROFILEGRIDKEY() const { return UserKey(QStringLiteral("GRIDS\\DASHPROFILE")); }
    QString GetPROFMANCOL1REGKEY() const { return UserKey(QStringLiteral("COLUMNS\\PROFMANAGER\\LEVEL1")); }
    QString GetPROFMANCOL2REGKEY() const { return UserKey(QStringLiteral("COLUMNS\\PROFMANAGER\\LEVEL2")); }
    QString GetPROFMANCOL3REGKEY() const { return UserKey(QStringLiteral("COLUMNS\\PROFMANAGER\\LEVEL3")); }
    QString GetACTMANCOL1REGKEY() const { return UserKey(QStringLiteral("COLUMNS\\ACTMANAGER\\LEVEL1")); }
    QString GetACTMANCOL2REGKEY() const { return UserKey(QStringLiteral("COLUMNS\\ACTMANAGER\\LEVEL2")); }
    QString GetACTMANCOL3REGKEY() const { return UserKey(QStringLiteral("COLUMNS\\ACTMANAGER\\LEVEL3")); }
    QString GetRESMANCOL1REGKEY() const { return UserKey(QStringLiteral("COLUMNS\\RESCARDMANAGER\\LEVEL1")); }
    QString GetRESMANCOL2REGKEY() const { return UserKey(QStringLiteral("COLUMNS\\RESCARDMANAGER\\LEVEL2")); }
    QString GetRESMANCOL3REGKEY() const { return UserKey(QStringLiteral("COLUMNS\\RESCARDMANAGER\\LEVEL3")); }
    QString GetINVENMANCOL1REGKEY() const { return UserKey(QStringLiteral("COLUMNS\\INVENMANAGER\\LEVEL1")); }
    QString GetINVENMANCOL2REGKEY() const { return UserKey(QStringLiteral("COLUMNS\\INVENMANAGER\\LEVEL2")); }
    QString GetINVENMANCOL3REGKEY() const { return UserKey(QStringLiteral("COLUMNS\\INVENMANAGER\\LEVEL3")); }
    QString GetMGRLISTREGKEY() const { return UserKey(QStringLiteral("WORKSTATION")); }
    QString GetDASHAREAREGKEY() const { return UserKey(QStringLiteral("WORKSTATION")); }
    QString GetMergeEmailParamKEY() const { return UserKey(QStringLiteral("MERGEEMAILPARAM")); }
    QString GetREPORTSPROFILELISTSKEY() const { return UserKey(QStringLiteral("REPORTS\\PROFILE\\LISTS")); }
    QString GetDUPECHECKERKEY() const { return UserKey(QStringLiteral("DUPECHECKER")); }

private:
    QString m_loginName;
};
