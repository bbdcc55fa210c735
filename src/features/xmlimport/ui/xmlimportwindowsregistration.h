#pragma once

/// Registers the windows and menu commands of the XML interchange import with the main window.
void RegisterXmlImportWindows();
