#include "features/merge/client/tdmmergeemailclient.h"

std::unique_ptr<TdmBaseDataSnap> TdmMergeEmailClient::CreateLocalAppServer() const
{
    return std::make_unique<TdmMergeEmailServer>();
}

TdmMergeEmailServer *TdmMergeEmailClient::email() const
{
    return dynamic_cast<TdmMergeEmailServer *>(server());
}

TEmailOption TdmMergeEmailClient::EmailOption() const
{
    return email() ? email()->EmailOption() : TEmailOption::eoProfileThenPrimaryPass;
}

void TdmMergeEmailClient::SetEmailOption(TEmailOption option)
{
    if (TdmMergeEmailServer *merge = email())
        merge->SetEmailOption(option);
}

bool TdmMergeEmailClient::UsePermitMarketing() const
{
    return email() && email()->UsePermitMarketing();
}

void TdmMergeEmailClient::SetUsePermitMarketing(bool value)
{
    if (TdmMergeEmailServer *merge = email())
        merge->SetUsePermitMarketing(value);
}

bool TdmMergeEmailClient::PrimaryEmailOnly() const
{
    return email() && email()->PrimaryEmailOnly();
}

void TdmMergeEmailClient::SetPrimaryEmailOnly(bool value)
{
    if (TdmMergeEmailServer *merge = email())
        merge->SetPrimaryEmailOnly(value);
}

bool TdmMergeEmailClient::ForceEmptyRecord() const
{
    return email() && email()->ForceEmptyRecord();
}

void TdmMergeEmailClient::SetForceEmptyRecord(bool value)
{
    if (TdmMergeEmailServer *merge = email())
        merge->SetForceEmptyRecord(value);
}

int TdmMergeEmailClient::ProfIndex() const
{
    return email() ? email()->ProfIndex() : 0;
}

void TdmMergeEmailClient::SetProfIndex(int index)
{
    if (TdmMergeEmailServer *merge = email())
        merge->SetProfIndex(index);
}

int TdmMergeEmailClient::LastCount() const
{
    return email() ? email()->LastCount() : 0;
}

void TdmMergeEmailClient::PrepareForCurrentResults()
{
    if (TdmMergeEmailServer *merge = email())
        merge->PrepareForCurrentResults();
}

void TdmMergeEmailClient::PrepareForSelectedResults()
{
    if (TdmMergeEmailServer *merge = email())
        merge->PrepareForSelectedResults();
}

void TdmMergeEmailClient::PrepareForSelectedCommNos(const QList<qint64> &commNos)
{
    if (TdmMergeEmailServer *merge = email())
        merge->PrepareForSelectedCommNos(commNos);
}

void TdmMergeEmailClient::SetMainQueryProfileNo(qint64 profileNo)
{
    TdmMergeEmailServer *merge = email();
    if (!merge)
        return;
    merge->PrepareForSelectedResults();
    merge->MergeQuery().paramByName(QStringLiteral("PROFILENO")).setAsLargeInt(profileNo);
}

int TdmMergeEmailClient::RunMergeQuery()
{
    TdmMergeEmailServer *merge = email();
    if (!merge)
        return 0;
    merge->OpenMergeQuery();
    return MainQuery().recordCount();
}
