#include "features/profiles/ui/dupecheckdialogs.h"

#include "features/profiles/ui/tfmcheckprofiledupe.h"
#include "features/profiles/ui/tfmcheckprofiledupeautomergeoptions.h"
#include "features/profiles/ui/tfmmergeprofile.h"
#include "features/security/client/tdmlocalappmethods.h"
#include "client/tkscache.h"
#include "ui/kspenviron.h"

#include <QDataStream>
#include <QIODevice>

namespace {

const TLoginSecurity *dupeDialogsLogin()
{
    TKSCache *cache = Cache();
    return cache ? &cache->MyLogin() : nullptr;
}

qint64 dupeDialogsSyncGuidNo()
{
    TKSCache *cache = Cache();
    return cache ? cache->DMLocalAppMethods().SyncGUIDNo() : 0;
}

/// The dialogs over the logged-in user's rights and settings.
class DupeCheckDialogs final : public IDupeCheckDialogs
{
public:
    DupeCheckOptionsResult RunOptions(QWidget *parent, bool showDialog, int defCheckDupeIn, TDupeCheckParams &params,
                                      QByteArray &optionStream) override
    {
        TfmCheckProfileDupe dialog(dupeDialogsLogin(), parent);
        dialog.SetDupeParams(&params);
        if (!optionStream.isEmpty()) {
            QDataStream in(optionStream);
            dialog.LoadFromStream(in);
        }
        if (defCheckDupeIn >= 1 && defCheckDupeIn <= 3)
            dialog.SetDefCheckDupeIn(defCheckDupeIn);
        DupeCheckOptionsResult result;
        if (showDialog) {
            if (dialog.exec() != QDialog::Accepted)
                return result;
        } else {
            dialog.WriteDupeParams(params);
        }
        result.Accepted = true;
        result.Scope = dialog.DefCheckDupeIn();
        result.Summary = dialog.GenComments();
        optionStream.clear();
        QDataStream out(&optionStream, QIODevice::WriteOnly);
        dialog.SaveToStream(out);
        return result;
    }

    int RunAutoMergeOptions(QWidget *parent) override
    {
        TfmCheckProfileDupeAutoMergeOptions dialog(parent);
        if (dialog.exec() != QDialog::Accepted)
            return -1;
        return dialog.AutoMergeOption();
    }

    bool RunMergeProfile(QWidget *parent, const QString &masterProfileTypes, TMergeSection &section) override
    {
        TfmMergeProfile dialog(KSPEnviron(), dupeDialogsLogin(), dupeDialogsSyncGuidNo(), parent);
        dialog.LoadOptions(masterProfileTypes, &section);
        return dialog.exec() == QDialog::Accepted;
    }
};

} // namespace

std::unique_ptr<IDupeCheckDialogs> MakeDupeCheckDialogs()
{
    return std::make_unique<DupeCheckDialogs>();
}
