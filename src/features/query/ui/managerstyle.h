#pragma once

class QWidget;

namespace ManagerView {

/// The manager tabs' look: a tab widget gets the rounded, bold, hot-tracked tabs; a label white bold
/// Tahoma with a shadow; other controls stay as they are.
void StyleManagerControl(QWidget *control);

} // namespace ManagerView
