#pragma once

#include "features/profiles/client/tdmprofiledupecheckclient.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

class QWidget;

/// What the options dialog of a duplicate search gave back.
struct DupeCheckOptionsResult
{
    /// False when the user cancelled the dialog.
    bool Accepted = false;
    /// The scope chosen: 0 the entire database, 1-3 the current results of that query level.
    int Scope = 0;
    /// The summary of the options, one line each, for the dupe checker's memo.
    QStringList Summary;
};

/**
 * The three dialogs the profile manager's dupe checker opens. The tab talks
 * to them only through this interface, so it can be driven without windows.
 */
class IDupeCheckDialogs
{
public:
    virtual ~IDupeCheckDialogs() = default;

    /// The options dialog over `params`. It first loads the last options from
    /// `optionStream` when that is not empty; `defCheckDupeIn` 1-3 presets the
    /// scope to that level's results, any other value keeps the loaded scope.
    /// With `showDialog` false the dialog is not shown and counts as accepted.
    /// When accepted, `params` holds the choices and `optionStream` the options
    /// to restore next time.
    virtual DupeCheckOptionsResult RunOptions(QWidget *parent, bool showDialog, int defCheckDupeIn,
                                              TDupeCheckParams &params, QByteArray &optionStream) = 0;
    /// "Auto Merge Options": the date by which masters are chosen (0-3), or -1 on Cancel.
    virtual int RunAutoMergeOptions(QWidget *parent) = 0;
    /// "Merge Profiles" for masters of `masterProfileTypes` (letters of I, A, V, O);
    /// true on OK, with `section` holding the choices.
    virtual bool RunMergeProfile(QWidget *parent, const QString &masterProfileTypes, TMergeSection &section) = 0;
};

/// The dialogs as the user sees them.
std::unique_ptr<IDupeCheckDialogs> MakeDupeCheckDialogs();
