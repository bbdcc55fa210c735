#pragma once

#include <QtGlobal>

class QWidget;

/**
 * A "Go To Profile" command: the profile's window the main window already
 * shows comes to the front; otherwise ProfileOpener::OpenProfile().
 */
QWidget *GoToProfile(qint64 profileNo);
