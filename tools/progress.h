// What korval-point and korval-ephem say on standard error about a long
// run: how far it has come and, at the end, how long it took.  Nothing of
// it goes to standard output.
#ifndef KORVAL_TOOLS_PROGRESS_H
#define KORVAL_TOOLS_PROGRESS_H

#include <chrono>
#include <string>

namespace korval_tools {

enum class ProgressMode {
    automatic, /* one line rewritten in place when standard error is a terminal, else nothing */
    plain,     /* plain lines for logs, at most one each 10 s and one at each tenth of the total */
    quiet,     /* nothing */
};

class Progress {
public:
    /* Starts the clock.  program begins each line ("korval-point"), unit
     * names what is counted ("rows"). */
    Progress(std::string program, std::string unit, ProgressMode mode);
    /* Wipes a line left on the terminal by a run that did not finish, so
     * that its error message stands alone. */
    ~Progress();
    Progress(const Progress &) = delete;
    Progress &operator=(const Progress &) = delete;

    /* done counted so far, of total (negative when not known). */
    void update(long done, double total);
    /* The summary line: the count, the seconds since the start and the
     * count per second. */
    void finish(long done);

private:
    using Clock = std::chrono::steady_clock;
    double seconds_since(Clock::time_point t) const;
    std::string line(long done, double total) const;
    void show(const std::string &text);

    std::string program_;
    std::string unit_;
    bool terminal_ = false; /* rewrites one line in place */
    bool plain_ = false;    /* prints plain lines */
    Clock::time_point start_;
    Clock::time_point shown_;        /* when the last line was shown */
    Clock::time_point flow_start_;   /* when the first count came, */
    long flow_done_ = -1;            /* and that count (-1 before it) */
    std::size_t shown_length_ = 0;   /* of the line on the terminal, 0 when none */
    long tenths_ = 0;                /* tenths of the total reached by the plain lines */
};

} // namespace korval_tools

#endif
