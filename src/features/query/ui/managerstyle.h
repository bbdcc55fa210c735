#pragma once

class QWidget;

namespace ManagerView {

/// The manager tabs' look: a tab widget gets the rounded, bold, hot-tracked tabs; a label white bold
/// Tahoma with a shadow; other controls stay as they are.
void StyleManagerControl(QWidget *control);

/// Decodes the standard images and loads the fonts the first manager window's controls draw with, so
/// that building it after the login finds them ready. User-interface thread.
void PrepareManagerLook();

} // namespace ManagerView
