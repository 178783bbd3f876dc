/*
 * Turns off GTK's line wrapping, provided the text's widget is a label.
 */
#include "OneLineText.h"

#include <gtk/gtk.h>

void KeepOnOneLine(wxStaticText* text)
{
    if (GtkWidget* widget = text->GetHandle(); widget && GTK_IS_LABEL(widget))
        gtk_label_set_line_wrap(GTK_LABEL(widget), FALSE);
}
