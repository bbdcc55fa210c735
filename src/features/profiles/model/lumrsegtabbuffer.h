#pragma once

#include "features/query/model/tabvalues.h"
#include "features/query/model/tabbuffer.h"

#include <QList>

#include <optional>

class TProfGenInfoTabBuffer2;

/**
 * The profile filter's partner segments: the client profile's own segment
 * (PRIVLABEL_LINKNO1/SEG_LINKNO1) and its market-as segment
 * (PRIVLABEL_LINKNO2/SEG_LINKNO2), each an operator and a list of segment
 * numbers of the agency's edition. It takes part only when leisure or
 * corporate profiles are asked for and the login may see segments.
 */
class TLumrSegTabBuffer2 : public TManagerTabBuffer
{
public:
    explicit TLumrSegTabBuffer2(TManagerQueryBuffer *owner);

    TabValues::OpComboList lumrSegNo;
    TabValues::OpComboList markAsSegNum;
    TFieldOperation lumrSegOp = foNoOp;
    TFieldOperation markAsSegOp = foNoOp;

    // Set by the owning query buffer.
    const TProfGenInfoTabBuffer2 *GenInfoTab = nullptr;
    bool LumrSegAllowed = false;
    qint64 MyPrivateLabelNo = 0;
    /// The edition's partner name, in front of "Segment Number".
    QString PartnerCaption;
    /// The edition's segment numbers; a saved number outside them is refused.
    std::optional<QList<qint64>> LumrSegNoItemList;

    /// Leisure or corporate asked for, and segments allowed to the login.
    bool Applies() const;

    KV_MANAGER_TAB_CONTRACT(TLumrSegTabBuffer2, 20000);
    bool AddFilterTypeLine(SummaryLines &lines, int &index) const override;

private:
    void validate(const TabValues::OpComboList &list) const;
};
