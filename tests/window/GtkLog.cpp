/*
 * Catches GLib log records in a writer function, keeps the serious ones as text lines under a
 * mutex, and hands them over in batches to whoever calls Take().
 */
#include "GtkLog.h"

#include <cstring>
#include <mutex>

#include <glib.h>

namespace {

std::mutex linesLock;
std::vector<std::string> lines;

const char* FieldText(const GLogField* fields, gsize count, const char* key)
{
    for (gsize i = 0; i < count; ++i)
        if (std::strcmp(fields[i].key, key) == 0 && fields[i].value)
            return static_cast<const char*>(fields[i].value);
    // A record need not carry every field, so the caller has to handle null.
    return nullptr;
}

// Non-structured g_log calls (g_return_if_fail and its kin) reach the
// writer too, through GLib's default handler.
GLogWriterOutput KeepAndPrint(GLogLevelFlags level, const GLogField* fields, gsize count, gpointer)
{
    if (level & (G_LOG_LEVEL_ERROR | G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING)) {
        const char* domain = FieldText(fields, count, "GLIB_DOMAIN");
        const char* message = FieldText(fields, count, "MESSAGE");
        std::string line = domain ? domain : "?";
        // The filter above admits three levels, so what is neither warning nor critical is an
        // error.
        line += (level & G_LOG_LEVEL_WARNING) ? "-WARNING: " : (level & G_LOG_LEVEL_CRITICAL) ? "-CRITICAL: " : "-ERROR: ";
        line += message ? message : "";
        // Held only to the end of this block, so the default writer runs unlocked.
        std::lock_guard<std::mutex> hold(linesLock);
        lines.push_back(std::move(line));
    }
    return g_log_writer_default(level, fields, count, nullptr);
}

} // namespace

namespace GtkLog {

void Install()
{
    g_log_set_writer_func(KeepAndPrint, nullptr, nullptr);
}

std::vector<std::string> Take()
{
    std::lock_guard<std::mutex> hold(linesLock);
    std::vector<std::string> taken;
    // Swapping under the lock empties the store in the same step, so no line is lost or returned
    // twice.
    taken.swap(lines);
    return taken;
}

} // namespace GtkLog
