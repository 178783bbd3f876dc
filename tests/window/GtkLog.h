#pragma once

#include <string>
#include <vector>

// What GTK, GDK and GLib say on the terminal while the window tests run:
// every warning and critical line is kept (and still printed), so that a
// test can hold the window to saying nothing.
namespace GtkLog {

// Installs the process's one GLib log writer; call once, before the
// toolkit starts.
void Install();

// The warning and critical lines since the last Take(), as printed
// ("Gtk-CRITICAL: gtk_box_gadget_distribute: ..."), and forgets them.
std::vector<std::string> Take();

} // namespace GtkLog
