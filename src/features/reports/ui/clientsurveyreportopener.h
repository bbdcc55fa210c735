#pragma once

#include "features/reports/ui/tfmclientsurveymaketing.h"
#include "util/countrycodetype.h"

#include <QString>

#include <functional>

class ActiveManagerWindow;
class QWidget;
class TDMAppServerClient;
class TfmProfSurveyRepNonMDI;

/**
 * Where the client survey starts: the Reports menu's "Client Survey" over
 * the profile manager's results (the "Profile Report" dialog, then the
 * category choice), and the profile window's report choice for its one
 * profile (the category choice). Both preview the survey. Global Defaults'
 * "Client Survey Settings" edits the agency's list of categories and its
 * print switch.
 */
namespace ClientSurveyReports {

inline const QString MenuItem = QStringLiteral("ClientSurvey1");
inline const QString SettingsItem = QStringLiteral("ClientSurveySettings1");

/// What the survey takes of the login and the agency.
struct Context
{
    std::function<TDMAppServerClient *()> connection;
    std::function<bool(const QString &item)> mayRun;
    std::function<QString()> loginName;
    std::function<TCountryCodeType()> countryCode;
    std::function<bool()> displayMembershipId;
    std::function<bool()> displayAssociateId;
    /// Whether the login sees whole card numbers.
    std::function<bool()> mayViewCardNumbers;
    /// The agency's categories and print switch for the category dialog.
    std::function<ClientSurveyMarketingSources()> marketing;
};

/// The report's title and the window title of its preview.
QString Title();

/// The survey of the profile manager's results; false when nothing ran.
bool OpenForManager(const Context &context, QWidget *parent, ActiveManagerWindow &manager);
/// The survey of one profile.
void OpenForProfile(const Context &context, QWidget *window, qint64 profileNo);
/// The agency-wide definition of the categories.
void OpenSettings(const Context &context, QWidget *parent);

/// The login held by the program's cache.
Context ContextOfCache();

/// Registers the menu items; Unregister removes them.
void Register(const Context &context);
void Unregister();

} // namespace ClientSurveyReports
