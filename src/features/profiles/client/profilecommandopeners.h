#pragma once

#include <QString>

#include <functional>

class DataSet;
class QWidget;

/**
 * The windows of other subsystems that the profile window's commands open,
 * installed by the program that has them. A command whose opener is not
 * installed stays disabled, whatever the login's rights.
 */
struct ProfileCommandOpeners
{
    enum class ActivityKind { Reminder = 0, Note = 1, Mailer = 2 };

    /// A new reminder, note or mailer for the profile (no res card).
    std::function<void(QWidget *window, ActivityKind kind, qint64 profileNo)> activity;
    /// A new receipt: profile number, profile name, type letter and the business number (MISC1).
    std::function<void(QWidget *window, qint64 profileNo, const QString &name, const QString &type,
                       const QString &businessNo)>
        receipt;
    /// The profile report choice and its preview.
    std::function<void(QWidget *window, qint64 profileNo)> profileReport;
    /// The single-profile mailing label; false when the agency has no default label.
    std::function<bool(QWidget *window, qint64 profileNo, qint64 passengerNo)> label;
    /// The document template chooser and editor for the single profile.
    std::function<void(QWidget *window, qint64 profileNo, qint64 passengerNo)> letter;
    /// The PNR merge of the profile.
    std::function<void(QWidget *window, qint64 profileNo, const QString &type)> pnrMerge;
    /// The Merge to PNR dialog of a res card invoice (`invoiceNo` 0 for a res card not saved yet).
    std::function<void(QWidget *window, qint64 profileNo, const QString &type, qint64 invoiceNo)> invoicePnrMerge;
    /// Opens the profile's web site in the program's browser.
    std::function<void(QWidget *window, const QString &url)> webPage;
    /// The merge to e-mail with the profile's communications.
    std::function<void(QWidget *window, const QString &profileName, qint64 profileNo, DataSet &communications)> email;

    static ProfileCommandOpeners &instance();
};
