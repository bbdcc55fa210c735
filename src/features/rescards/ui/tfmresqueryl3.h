#pragma once

#include "features/query/ui/tfmbasequery.h"

#include "features/rescards/ui/tfrproffilterrescard.h"

#include <QPointer>

#include <optional>

class TLoginSecurity;
class TfrBaseFilter;
class TfrL3ProfFilterResCard;

/**
 * The dialog in which the user writes one filter of the res card manager's
 * level-3 list: the res card criteria (always part of the filter) and the
 * general information of the res card's profile.
 */
class TfmResQueryL3 : public TfmBaseQueryL3
{
    Q_OBJECT

public:
    /// `resCardSources`: the lists of the Res Cards tab; without them the frame reads the application cache.
    explicit TfmResQueryL3(QWidget *parent = nullptr, const TLoginSecurity *login = nullptr,
                           const ResCardFilterSources *resCardSources = nullptr);
    ~TfmResQueryL3() override;

    QWidget *tabResCards = nullptr;
    QWidget *tabGenInfo = nullptr;

    /// Made on first read.
    TfrL3ProfFilterResCard *frL3ProfFilterResCard1();
    /// The General Info tab's frame: the profile's general information, as the profiles feature registers it.
    TfrBaseFilter *frL3ProfFilterGenInfo1();

    /// OK as the dialog's button runs it: a failure is shown and the dialog stays open.
    void OkClicked();

protected:
    void FormCreate() override;
    void InitControls() override;
    void ProcessMyLogin() override;
    std::unique_ptr<TManagerQueryBuffer> CreateQueryBuffer() override;
    void ShowActiveTab(QWidget *tabSheet) override;

private:
    const TLoginSecurity *m_login = nullptr;
    std::optional<ResCardFilterSources> m_resCardSources;
    QPointer<TfrL3ProfFilterResCard> m_resCardFrame;
    QPointer<TfrBaseFilter> m_genInfoFrame;
};
