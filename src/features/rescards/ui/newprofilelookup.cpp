/*
 * Connects a profile edit's create request to the installed opener, and enables it only where that
 * opener can create the given type.
 */
#include "features/rescards/ui/newprofilelookup.h"

#include "features/profiles/client/newprofileopener.h"
#include "platform/exception.h"
#include "ui/messagepresenter.h"
#include "ui/tvlprofileedit.h"

#include <QPointer>

void OfferNewProfiles(TVLProfileEdit &edit, const QString &typeLetter)
{
    const NewProfileOpener *opener = NewProfileOpener::Instance();
    edit.SetAllowNew(opener && opener->CanCreate(typeLetter));
    if (!edit.AllowNew())
        return;
    QObject::connect(&edit, &TVLBaseComboEdit::OnCreateNew, &edit, [edit = QPointer<TVLProfileEdit>(&edit), typeLetter] {
        NewProfileOpener *installed = NewProfileOpener::Instance();
        if (!installed)
            return;
        const qint64 profileNo = installed->CreateProfile(edit, typeLetter, edit->text());
        // The QPointer is null if the edit was destroyed while the entry ran, so it is tested
        // again; a number of 0 or below selects nothing.
        if (!edit || profileNo <= 0)
            return;
        try {
            edit->SetProfileNo(profileNo);
        } catch (const std::exception &error) {
            MessagePresenter::instance().showError(edit, messageOf(error));
        }
    });
}
