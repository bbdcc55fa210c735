#pragma once

/// Registers the windows and menu commands of page sections as data, the section designer and document templates with the main window.
void RegisterTemplatesWindows();
