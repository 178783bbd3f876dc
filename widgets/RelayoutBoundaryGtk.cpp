#include "RelayoutBoundary.h"

#include <gtk/gtk.h>

// GTK's resize containers: a relayout asked for beneath one stops there,
// and the container allocates its children again with its own allocation.
// wxPizza asks for no size of its own (wx sizes it), so it always fits.
void MakeRelayoutBoundary(wxWindow* window)
{
    GtkWidget* widget = window->GetHandle();
    if (!widget || !GTK_IS_CONTAINER(widget))
        return;
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    gtk_container_set_resize_mode(GTK_CONTAINER(widget), GTK_RESIZE_QUEUE);
    G_GNUC_END_IGNORE_DEPRECATIONS
}

// The relayout wx asks for a moved window stops at the boundary itself;
// asked of the parent, it reaches the parent's allocation of its children.
void RelayoutAroundBoundary(wxWindow* window)
{
    GtkWidget* widget = window->GetHandle();
    if (GtkWidget* parent = widget ? gtk_widget_get_parent(widget) : nullptr)
        gtk_widget_queue_resize(parent);
}

// Each child the boundary allocates elsewhere is drawn again where it was
// and where it is; drawing the whole view again, about once a second on a
// busy drive, cost as much as the plots.
void RedrawAfterRelayout(wxWindow*) {}
