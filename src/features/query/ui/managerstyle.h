#pragma once

class QColor;
class QLabel;
class QWidget;

namespace ManagerView {

/// The manager tabs' look: a tab widget gets the rounded, bold, hot-tracked tabs; a label white bold
/// Tahoma with a shadow; other controls stay as they are.
void StyleManagerControl(QWidget *control);

/// Gives a caption that StyleManagerControl() made white the ink that reads on `behind`, the colour its text
/// is drawn on: white where white stands out from it as text must (a contrast of 4.5 to 1), else black
/// without the shadow.
void SetCaptionInk(QLabel *caption, const QColor &behind);

/// Decodes the standard images and loads the fonts the first manager window's controls draw with, so
/// that building it after the login finds them ready. User-interface thread.
void PrepareManagerLook();

} // namespace ManagerView
