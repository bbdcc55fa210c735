#pragma once

#include "util/ksenvironment.h"

#include <QColor>

/**
 * The workstation settings that forms and frames read (their colours above
 * all). The program installs the logged-in user's settings once it has them;
 * before that KSPEnviron() is nullptr and the colours are the defaults.
 */
TKSEnvironment *KSPEnviron();
/// Not owned; nullptr removes them.
void SetKSPEnviron(TKSEnvironment *environment);

/// The colour a setting names: a plain colour, or one of the desktop's named
/// colours taken from the application palette.
QColor EnvColorToQColor(EnvColor color);

/// Background of editing controls in read-only mode.
QColor ReadOnlyColor();
/// Background of editing controls of a changed record.
QColor ChangedColor();
/// Background of editing controls of an unchanged record.
QColor UnchangedColor();
/// The mark of a required field (its asterisk, the "Required" entries): red, or
/// dark red where the workstation's ChangedColor is red, so the two never meet.
QColor RequiredColor();
