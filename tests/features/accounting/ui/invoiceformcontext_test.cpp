#include "features/accounting/ui/tfminvoice.h"

#include "features/profiles/client/tdmselectprofileclient.h"
#include "features/security/client/tloginsecurity.h"
#include "features/settings/client/cachesessionfixture.h"

#include <gtest/gtest.h>

namespace {

using Forms = InvoicePaymentShares::RecordedForms;

// Cash, check, credit card, CC merchant, debit card, in that order.
std::vector<bool> recordedOf(const Forms &forms)
{
    return {forms.Cash, forms.Check, forms.CreditCard, forms.CCMerchant, forms.DebitCard};
}

} // namespace

class InvoiceFormContextTest : public CacheSessionFixture
{
protected:
    void SetUp() override
    {
        startSession(1);
        run(QStringLiteral("delete from VELOR_SETTINGS where FIELDNO between 2032 and 2036"));
    }

    /// A cache of the agency as it stands, for an agent's login.
    std::unique_ptr<TKSCache> agencyCache()
    {
        TDMAppServerClient *connection = m_factory->dmDBConnection();
        return makeCache({{TKSCache::Item::MyLogin,
                           [] { return TKSCache::made<TLoginSecurity>(std::make_unique<TLoginSecurity>()); }},
                          {TKSCache::Item::SelectProfile, [connection] {
                               return TKSCache::made<TdmSelectProfileClient>(
                                   CreateClientDM<TdmSelectProfileClient>(connection));
                           }}});
    }
};

// The form of payment chosen on the invoice window is stored as the invoice's payment on an agency that never
// set the payment defaults; a form the agency set to "N" is only printed on the document.
TEST_F(InvoiceFormContextTest, every_form_of_payment_is_recorded_unless_the_agency_turned_it_off)
{
    m_cache = agencyCache();
    EXPECT_EQ(recordedOf(InvoiceFormContext::FromCache(*m_cache).RecordedPaymentForms),
              (std::vector<bool>{true, true, true, true, true}));

    for (const auto &[fieldNo, name, value] :
         {std::tuple{2032, "KSALLOWCASHPYMNT", "N"}, {2033, "KSALLOWCHECKPYMNT", "Y"}, {2034, "KSALLOWCCPYMNT", "n"},
          {2036, "KSALLOWDEBITCARDPYMNT", " N "}})
        run(QStringLiteral("insert into VELOR_SETTINGS (FIELDNO, FIELDNAME, FIELDSTRVALUE, AGENCY_LINKNO) values "
                           "(%1, '%2', '%3', 1)")
                .arg(fieldNo)
                .arg(QLatin1String(name), QLatin1String(value)));
    // The cache read the settings before these rows existed: read them again.
    m_cache->ClearCache();
    EXPECT_EQ(recordedOf(InvoiceFormContext::FromCache(*m_cache).RecordedPaymentForms),
              (std::vector<bool>{false, true, false, true, false}));
}
