/*
 * Reports the progress of a long run on standard error, either as one terminal line rewritten in
 * place or as separate plain lines, and stays silent otherwise. Each update passes a time or tenth
 * limit before a line is formatted and printed. The first update fixes the starting point of the
 * running rate, and finish replaces the progress line with a summary measured from construction.
 */
#include "progress.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unistd.h>

namespace korval_tools {

namespace {

constexpr auto terminal_interval = std::chrono::milliseconds(100); /* at most 10 lines a second */
constexpr auto plain_interval = std::chrono::seconds(10);
constexpr long tenths_in_total = 10;
constexpr long seconds_per_minute = 60;
constexpr long seconds_per_hour = 3600;

// Seconds as H:MM:SS.
std::string clock_text(double seconds)
{
    // Rounding to whole seconds before splitting carries correctly: 59.6 becomes 60 and prints as
    // 0:01:00.
    const long s = std::lround(seconds);
    char text[32];
    (void)std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", s / seconds_per_hour,
                        s % seconds_per_hour / seconds_per_minute, s % seconds_per_minute);
    return text;
}

// A line longer than this is cut short; the numbers come first.
constexpr std::size_t line_bytes = 256;

} // namespace

// In automatic mode output needs a terminal on standard error; redirected, it is as silent as
// quiet mode. Starting shown_ at start_ holds back the first terminal line for 100 ms.
Progress::Progress(std::string program, std::string unit, ProgressMode mode)
    : program_(std::move(program)), unit_(std::move(unit)),
      terminal_(mode == ProgressMode::automatic && isatty(STDERR_FILENO) == 1), plain_(mode == ProgressMode::plain),
      start_(Clock::now()), shown_(start_)
{
}

Progress::~Progress()
{
    // Blanks a line left behind when the work ends without finish, so that later output starts on
    // a clean line.
    if (shown_length_ > 0) {
        std::fprintf(stderr, "\r%*s\r", static_cast<int>(shown_length_), "");
    }
}

double Progress::seconds_since(Clock::time_point t) const
{
    return std::chrono::duration<double>(Clock::now() - t).count();
}

std::string Progress::line(long done, double total) const
{
    // The rate since the first count, so that the time before the work
    // began (opening the files, reading the ephemeris) does not lower it.
    const double seconds = seconds_since(flow_start_);
    // With a first count of 100 and 300 four seconds later, the rate is 50; a total of 900 then
    // leaves 600 / 50 = 12 s, shown as 0:00:12.
    const double rate = seconds > 0.0 ? static_cast<double>(done - flow_done_) / seconds : 0.0;
    const char *who = program_.c_str();
    const char *unit = unit_.c_str();
    char text[line_bytes];
    // Until a second count has come there is no rate, and the line says
    // only what is done.
    const double all = std::max(total, static_cast<double>(done));
    // A total of zero or less means unknown. Otherwise all is at least done, which keeps the
    // percentage within 100 and the time left from going negative when the total was too low.
    if (total <= 0.0 && rate <= 0.0) {
        (void)std::snprintf(text, sizeof text, "%s: %ld %s", who, done, unit);
    } else if (total <= 0.0) {
        (void)std::snprintf(text, sizeof text, "%s: %ld %s, %.0f %s/s", who, done, unit, rate, unit);
    } else if (rate <= 0.0) {
        (void)std::snprintf(text, sizeof text, "%s: %ld of %.0f %s (%.1f%%)", who, done, all, unit,
                            100.0 * static_cast<double>(done) / all);
    } else {
        const std::string left = clock_text((all - static_cast<double>(done)) / rate);
        (void)std::snprintf(text, sizeof text, "%s: %ld of %.0f %s (%.1f%%), %.0f %s/s, %s left", who, done, all,
                            unit, 100.0 * static_cast<double>(done) / all, rate, unit, left.c_str());
    }
    return text;
}

void Progress::show(const std::string &text)
{
    // Going from 40 characters to 35 adds 5 blanks, which cover the old line's tail.
    const std::size_t wipe = shown_length_ > text.size() ? shown_length_ - text.size() : 0;
    std::fprintf(stderr, "\r%s%*s", text.c_str(), static_cast<int>(wipe), "");
    shown_length_ = text.size();
}

void Progress::update(long done, double total)
{
    if (!terminal_ && !plain_) {
        return;
    }
    const Clock::time_point now = Clock::now();
    // A negative flow_done_ marks that no count has come yet.
    if (flow_done_ < 0) {
        flow_start_ = now;
        flow_done_ = done;
    }
    if (terminal_) {
        if (now - shown_ >= terminal_interval) {
            shown_ = now;
            show(line(done, total));
        }
        return;
    }
    // Truncated, so 37 of 120 gives tenth 3. An unknown total stays at 0 and leaves only the 10 s
    // interval to trigger lines.
    const long tenth =
        total > 0.0 ? std::min(tenths_in_total, static_cast<long>(tenths_in_total * static_cast<double>(done) / total))
                    : 0;
    // The last tenth is the summary's.
    const bool new_tenth = tenth > tenths_ && tenth < tenths_in_total;
    if (new_tenth || now - shown_ >= plain_interval) {
        // The maximum keeps a tenth from being announced twice if a growing total makes the
        // fraction fall.
        tenths_ = std::max(tenths_, tenth);
        shown_ = now;
        std::fprintf(stderr, "%s\n", line(done, total).c_str());
    }
}

void Progress::finish(long done)
{
    if (!terminal_ && !plain_) {
        return;
    }
    // Unlike the running rate, this one includes the time before the first count.
    const double seconds = seconds_since(start_);
    const double rate = seconds > 0.0 ? static_cast<double>(done) / seconds : 0.0;
    char summary[line_bytes];
    (void)std::snprintf(summary, sizeof summary, "%s: %ld %s in %.2f s, %.0f %s/s", program_.c_str(), done,
                        unit_.c_str(), seconds, rate, unit_.c_str());
    const std::string text = summary;
    if (terminal_) {
        show(text);
        std::fputc('\n', stderr);
        // The line is now complete, so the destructor must not wipe.
        shown_length_ = 0;
    } else {
        std::fprintf(stderr, "%s\n", text.c_str());
    }
}

} // namespace korval_tools
