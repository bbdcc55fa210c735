#pragma once

#include "features/query/model/tabbuffer.h"
#include "features/query/model/fieldoperation.h"

/**
 * The communications filter of the profile, activity and res card managers:
 * phone numbers, faxes, e-mail addresses, web sites and social-media handles
 * of the profile (or, in a union's second part, of its travelers), kept by
 * "does have" or excluded by "does NOT have".
 */
class TCommunTabBuffer2 : public TManagerTabBuffer
{
public:
    explicit TCommunTabBuffer2(TManagerQueryBuffer *owner);

    int mainFilterType = 0;   // 0 none, 1 does have, 2 does NOT have
    int commType = 0;         // 0 any, 1 Phone, 2 FAX, 3 E-mail, 4 Web Site, 5 all social media, 6-9 one network
    bool commPrimary = false;
    QString comm1;
    QString commDesc1;
    QString cc;
    QString ac;
    QString ps;
    TFieldOperation commDescOp = foNoOp;
    TFieldOperation commEntryOp = foNoOp;
    int markPermit = 0;       // 0 any, 1 yes, 2 no
    bool commInvalid = false;
    int attachProfPass = 0;   // 1: the travelers' communications

    KV_MANAGER_TAB_CONTRACT(TCommunTabBuffer2, 21000);
    bool AddFilterTypeLine(SummaryLines &lines, int &index) const override;
    bool HasExcludeFilters() const override { return mainFilterType == 2; }
    bool GetHasInvalidFieldOp() const override;

    /// COMMTYPE_LINKNO of a type item (Phone is 2, FAX 1); 0 for none.
    static int CommTypeLinkNo(int item);
    /// SOCMEDSUBTYPE_LINKNO of a single social network's item; 0 for the others.
    static int CommTypeSocialSubType(int item);
    static QString CommTypeCaption(int item);
    bool isPhoneOrFax() const { return commType == 1 || commType == 2; }
};
