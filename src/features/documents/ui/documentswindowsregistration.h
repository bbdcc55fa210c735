#pragma once

/// Registers the windows and menu commands of itineraries, trip documents and the document editor with the main window.
void RegisterDocumentsWindows();
