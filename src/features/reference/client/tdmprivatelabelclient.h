#pragma once

#include "client/tdmbaselocaldseditprovider.h"
#include "features/reference/client/tprivatelabelid.h"
#include "util/countrycodetype.h"

#include <functional>

class IConfirm;
class TdmMarketingCategoriesClient;
class TdmMoreFieldCatsClient;
class TdmURLsClient;

/**
 * The partner home page of the database's edition (PrepareQuery, parameter
 * PRIVATELABEL_LINKNO = the stored edition number, LoadPrivateLabel) and the
 * edition's actions: the profile checks, the clearing of segmentation links,
 * installing the edition's preset marketing lists and adding its own
 * more-field category, and the whole change of edition (ChangeEdition).
 *
 * The checks and the clearing work in-process only: connected to an
 * application server the checks answer false and the clearing does nothing.
 */
class TdmPrivateLabelClient : public TDMBaseLocalDSEditProvider
{
public:
    explicit TdmPrivateLabelClient(TDMAppServerClient *ParamDMAppServerClient);
    ~TdmPrivateLabelClient() override;

    QString ClassName() const override { return QStringLiteral("TdmPrivateLabelClient"); }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override;

    /// Sets the edition whose row the next load reads (after PrepareQuery).
    void SetPrivateLabelNo(qint64 number);
    /// Reads the row; without one the texts are empty and SendLogin is false.
    void LoadPrivateLabel();

    /// Each raises "<class>.<dataset> is not open." before LoadPrivateLabel opened the dataset.
    QString HomePageLabel();
    QString HomePageURL();
    /// True only for SENDLOGINPARAMS "Y" (upper case).
    bool SendLogin();

    bool CheckProfSegCodeExistThatNotPrivNo(qint64 PrivNo);
    bool CheckAnyProfMarkExist();
    void ClearProfileSegmentationLinks();

    /**
     * Replaces the marketing categories and codes by the presets of `pltype`
     * for the database's `country`, in one server transaction that also
     * removes the agency's profile selections of the old codes, then reloads
     * `categories` (which reloads its codes). privUnknown, and an edition
     * without presets for the country, change nothing; a value outside the
     * enumeration raises "Private Label Type Not Supported".
     */
    void InitPrivateLabelMarketingCategories(TPrivateLabelID pltype, TCountryCodeType country,
                                             TdmMarketingCategoriesClient &categories);
    /**
     * Adds the edition's more-field categories that `cats` lacks and their
     * missing items (names and items compared ignoring case); only
     * privLumerra has any.
     */
    void InitPrivateLabelMoreFields(TPrivateLabelID pltype, TdmMoreFieldCatsClient &cats);

    /// What a change of the agency's edition needs besides the user's answers.
    struct EditionChange
    {
        /// The stored number before the change; -1 when the database never had an edition.
        int oldNumber = -1;
        int newNumber = 0;
        /// The database's place in a synchronisation scheme: 0 or below none, 1 the main database, above a copy.
        qint64 syncGUIDNo = 0;
        bool syncCopyEnabled = false;
        TCountryCodeType country = TCountryCodeType::Ver_unknown;
        /// Stores the new number in the agency's settings.
        std::function<void(int number)> storeNumber;
        TdmMarketingCategoriesClient *marketingCategories = nullptr;
        TdmMoreFieldCatsClient *moreFieldCats = nullptr;
        TdmURLsClient *urls = nullptr;
    };

    /**
     * Changes the edition: asks the segmentation and presets questions
     * through `confirm`, stores the new number, adds the partner's web link
     * and runs the actions the answers chose. Answers false when the user
     * abandoned the change (nothing stored, nothing done). Failures of the
     * actions after the number was stored pass on; what ran before stays.
     */
    bool ChangeEdition(const EditionChange &change, IConfirm &confirm);
};
