#pragma once

#include "features/reports/client/labelrun.h"

#include <functional>

class TDMAppServerClient;

/**
 * The label runs' addresses from the agency's database, through the
 * mailing-label merge modules: one profile with its travelers, a manager's
 * current or selected results (above 1,499 keys through the cross
 * reference), or profiles given by number.
 */
class MergeLabelAddresses final : public LabelAddresses
{
public:
    explicit MergeLabelAddresses(std::function<TDMAppServerClient *()> connection);

    QList<LabelAddressRow> Rows(const LabelAddressRequest &request) override;

private:
    std::function<TDMAppServerClient *()> m_connection;
};
