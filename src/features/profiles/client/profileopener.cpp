#include "features/profiles/client/profileopener.h"

#include "platform/exception.h"

bool ProfileOpener::s_closeButtonEnabled = true;

bool ProfileOpener::CloseButtonEnabled()
{
    return s_closeButtonEnabled;
}

QWidget *ProfileOpener::OpenProfile(qint64 profileNo, DataSet *managerDataSet)
{
    ProfileOpener *installed = Instance();
    if (!installed)
        throw Exception(QStringLiteral("The profile window is not available in this version."));
    // A Close click while the window is being built would free it under the loader.
    struct CloseButtonsIgnored
    {
        CloseButtonsIgnored() { s_closeButtonEnabled = false; }
        ~CloseButtonsIgnored() { s_closeButtonEnabled = true; }
    } ignored;
    Request request;
    request.profileNo = profileNo;
    request.managerDataSet = managerDataSet;
    return installed->ShowProfileForm(request);
}
