#pragma once

#include "client/tdmbaselocaldsprovider.h"
#include "util/lookuplist.h"

/**
 * The partner segmentation codes of the database's edition, loaded once
 * (PrepareQuery, parameter PRIVLABELNO = the stored edition number, then
 * LoadPrivLabelSegCodes) and offered as two pick lists in step: entry i of
 * LumrSegItemList (segment names) and of LumrSegNoItemList (segment numbers
 * as text) name the same segment, whose number is the object of both. Each
 * list opens with a blank entry of object -1, standing for no segment.
 */
class TdmPrivLabelSegCodesClient : public TDMBaseLocalDSProvider
{
public:
    explicit TdmPrivLabelSegCodesClient(TDMAppServerClient *ParamDMAppServerClient);
    ~TdmPrivLabelSegCodesClient() override;

    QString ClassName() const override { return QStringLiteral("TdmPrivLabelSegCodesClient"); }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override;

    /// Sets the edition whose segments the next load reads (after PrepareQuery).
    void SetPrivLabelNo(qint64 number);
    /// Runs the query, then rebuilds both lists; a failed load leaves only the blank entries.
    void LoadPrivLabelSegCodes();
    const LookupList &LumrSegItemList() const { return m_names; }
    const LookupList &LumrSegNoItemList() const { return m_numbers; }
    /// The notes of segment `SegNo`; empty when no loaded row has it. Moves the dataset's current row.
    QString GetSegmentDescription(int SegNo);

private:
    void rebuildLists();

    LookupList m_names;
    LookupList m_numbers;
};
