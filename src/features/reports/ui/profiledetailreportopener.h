#pragma once

#include "util/countrycodetype.h"
#include "util/useroptions.h"

#include <QString>

#include <functional>

class ActiveManagerWindow;
class QWidget;
class TDMAppServerClient;

/**
 * Where the profile detail report starts: the Reports menu's "Detailed"
 * over the profile manager's results (the "Profile Report" dialog, then the
 * section choice), and the profile window's print command for its one
 * profile (the report choice, then the section choice). Both open the
 * report's preview.
 */
namespace ProfileDetailReports {

/// The menu item of the report.
inline const QString MenuItem = QStringLiteral("Detailed1");

/// What the report takes of the login and the agency.
struct Context
{
    std::function<TDMAppServerClient *()> connection;
    /// The login's right to a menu item.
    std::function<bool(const QString &item)> mayRun;
    /// The login's rights to the detail report and to the client survey.
    std::function<bool()> mayRunDetail;
    std::function<bool()> mayRunSurvey;
    std::function<QString()> loginName;
    /// The login's own stored options, where the section choice is kept.
    std::function<UserOptions()> userOptions;
    std::function<TCountryCodeType()> countryCode;
    std::function<bool()> displayMembershipId;
    std::function<bool()> displayAssociateId;
    std::function<QString(qint64 regionNo)> regionName;
    /// The client survey of one profile; none while the program has no survey.
    std::function<void(QWidget *window, qint64 profileNo)> clientSurvey;
};

/// Opens the report over the profile manager of `manager`; false when nothing ran.
bool OpenForManager(const Context &context, QWidget *parent, ActiveManagerWindow &manager);
/// The profile window's choice of report for `profileNo`, and the report chosen.
void OpenForProfile(const Context &context, QWidget *window, qint64 profileNo);

/// Registers the menu item and the profile window's command; an empty context removes both.
void Register(const Context &context);
void Unregister();

} // namespace ProfileDetailReports
