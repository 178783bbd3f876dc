#pragma once

#include <cstdlib>

// What the toolkit is told before it starts. GTK 3 on X11 opens the
// desktop's OpenGL driver at start to choose its visuals; the window never
// draws with OpenGL, and the driver (with a software renderer, a compiler
// library of its own) was half of the program's resident memory. A user's
// own GDK_GL setting stands.
inline void PrepareToolkit()
{
#ifdef __WXGTK__
    setenv("GDK_GL", "disable", 0);
#endif
}
