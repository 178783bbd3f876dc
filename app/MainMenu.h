#pragma once

class wxMenuBar;
class wxAcceleratorTable;

// The menus of the main window: file (settings files, exit), device (port radio items, firmware)
// and view (one check item per page).
wxMenuBar* CreateMainMenuBar();
// F2, F3 and F4 switch pages and Alt+F4 exits, wherever the focus is.
wxAcceleratorTable CreateMainAccelerators();
