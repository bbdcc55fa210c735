#include "features/merge/ui/tfremailsettings.h"

#include "features/merge/client/ksemail.h"
#include "features/merge/client/ksemailoutlook.h"
#include "features/merge/client/ksemailsmtp.h"
#include "features/merge/ui/tfremailsettingsoutlook.h"
#include "features/merge/ui/tfremailsettingssmtp.h"
#include "platform/exception.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace {

QString classNameOf(const TKSCustomEmail &email)
{
    const char *mangled = typeid(email).name();
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     &std::free);
    return QString::fromLatin1(status == 0 && name ? name.get() : mangled);
}

} // namespace

TfrEmailSettings::TfrEmailSettings(QWidget *parent)
    : TfrBase(parent)
{
}

void TfrEmailSettings::SetEmail(TKSCustomEmail *email)
{
    if (email && !IsValidEmailClass(*email))
        throw Exception(classNameOf(*email) + QStringLiteral(" is not a valid class for ")
                        + QString::fromLatin1(metaObject()->className()));
    m_email = email;
    LoadingScope loading(*this);
    LoadGUIFromEmail();
}

bool TfrEmailSettings::AreRequiredFieldsSet(QString &ErrorMsg, QWidget *&Control)
{
    ErrorMsg.clear();
    Control = nullptr;
    return true;
}

bool TfrEmailSettings::TestEmailSettings()
{
    return true;
}

bool TfrEmailSettings::IsValidEmailClass(const TKSCustomEmail &) const
{
    return true;
}

void TfrEmailSettings::LoadGUIFromEmail()
{
}

void TfrEmailSettings::DoApplyGUIToEmail()
{
}

TfrEmailSettings *CreateEmailSettingsFrame(QWidget *owner, TKSCustomEmail *email)
{
    TfrEmailSettings *frame = nullptr;
    if (dynamic_cast<TKSSMTPEmail *>(email))
        frame = new TfrEmailSettingsSMTP(owner);
    else if (dynamic_cast<TKSOutlookEmail *>(email))
        frame = new TfrEmailSettingsOutlook(owner);
    if (frame)
        frame->SetEmail(email);
    return frame;
}
