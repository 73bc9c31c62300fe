/*
 * Filters log lines and marks those that pass. The three public log calls differ only in level and
 * meet in Write, which drops a line unless Verbose or force is set and otherwise sends it through
 * ColorIt.
 */
#include "core/Trace.h"

#include "engine/log/Log.h"
#include "engine/services/Platform.h"

namespace Orvane::Tools {

namespace {

void Write(engine::LogLevel level, std::string_view info, bool force) {
    if (!Trace::Verbose && !force) return;
    engine::Log::Write(level, Trace::ColorIt(info));
}

}  // namespace

std::string Trace::ColorIt(std::string_view text) {
    if (engine::Platform::IsDevelopmentRun()) {
        // The colour tags are rich text, meant for a console that renders them; elsewhere they
        // would clutter the line.
        return "<color=#4B88CF>⁞</color><color=#A6AE3A>⁞</color><color=#FFA300>⁞</color>"
               "<color=#F46C30>⁞</color><color=#E34444>⁞</color> " + std::string(text);
    }
    return "⁞⁞⁞ " + std::string(text);
}

void Trace::Log(std::string_view info, bool force) { Write(engine::LogLevel::Info, info, force); }
void Trace::LogWarning(std::string_view info, bool force) { Write(engine::LogLevel::Warning, info, force); }
void Trace::LogError(std::string_view info, bool force) { Write(engine::LogLevel::Error, info, force); }

}  // namespace Orvane::Tools
