// The moving-target component: connection selectors and their decoded
// tables, the default database lookup, and the per-thread evaluation with
// its sub-interval cache.
#include <atomic>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <mutex>
#include <memory>
#include <new>
#include <pthread.h>
#include <string>
#include <sys/stat.h>

#include "database.hpp"
#include "korval_mt.h"

namespace korval_mt {

namespace {

// ---------------------------------------------------------------------------
// Selectors, shared by every thread.  Each holds its decoded table; its
// generation is 0 while it holds none and changes whenever it gets another
// (generations are never reused), so a thread can tell, with one atomic
// load, whether what it holds still serves.  The tables are swapped under
// the mutex.
// ---------------------------------------------------------------------------

std::mutex selectors_mutex;
std::shared_ptr<const Ephemeris> selector_tables[KORVAL_MT_SELECTORS];
std::string selector_paths[KORVAL_MT_SELECTORS]; /* absolute path of each table's file */
std::atomic<std::uint64_t> selector_generations[KORVAL_MT_SELECTORS];
std::uint64_t last_generation = 0;

bool is_selector(int selector) { return selector >= 0 && selector < KORVAL_MT_SELECTORS; }

bool file_exists(const char *path)
{
    struct stat info;
    return ::stat(path, &info) == 0;
}

// The absolute form of path when the file exists, so that a later change of
// the current directory cannot change which file a selector means.
std::string absolute_path(const char *path)
{
    char resolved[PATH_MAX];
    return ::realpath(path, resolved) != nullptr ? std::string(resolved) : std::string(path);
}

// The path `relative` taken from the directory of this library's file.
// Empty when that file's name is not absolute.
std::string beside_library(const char *relative)
{
    Dl_info info;
    if (::dladdr(reinterpret_cast<void *>(&beside_library), &info) == 0 || info.dli_fname == nullptr ||
        info.dli_fname[0] != '/') {
        return std::string();
    }
    std::string dir(info.dli_fname);
    dir.erase(dir.rfind('/') + 1);
    return dir + relative;
}

// The path of the default database: KORVAL_EPHEMERIS when set, else the
// installed default when it exists (where the installed layout puts it beside
// this library, then at the configured prefix), else the build tree's
// database.
int default_database_path(std::string &path)
{
    if (const char *setting = std::getenv("KORVAL_EPHEMERIS")) {
        path = setting;
        return path.empty() ? KORVAL_MT_DATABASE_MISSING : KORVAL_MT_OK;
    }
    for (const std::string &candidate : {beside_library(KORVAL_MT_INSTALLED_RELATIVE),
                                         std::string(KORVAL_MT_INSTALLED_DATABASE)}) {
        if (!candidate.empty() && file_exists(candidate.c_str())) {
            path = candidate;
            return KORVAL_MT_OK;
        }
    }
    path = beside_library(KORVAL_MT_BUILD_DATABASE);
    return path.empty() ? KORVAL_MT_DATABASE_MISSING : KORVAL_MT_OK;
}

// Loads the database at path, named by its absolute path so that a later
// change of the current directory cannot change which file is meant.
int load_database(const char *path, std::shared_ptr<const Ephemeris> &table)
{
    return Ephemeris::load(absolute_path(path), table);
}

// Gives selector the table (null: none) read from the file at the absolute
// path; selectors_mutex is held.  The table the selector held before is
// handed back in table, to be released once the mutex is.
void install(int selector, std::shared_ptr<const Ephemeris> &table, const std::string &path)
{
    selector_paths[selector] = table ? path : std::string();
    selector_tables[selector].swap(table);
    selector_generations[selector].store(selector_tables[selector] ? ++last_generation : 0,
                                         std::memory_order_release);
}

// The table and generation of selector, loading the default database on
// the first use of its selector.
int selector_table(int selector, std::shared_ptr<const Ephemeris> &table, std::uint64_t &generation)
{
    const std::lock_guard<std::mutex> lock(selectors_mutex);
    if (selector_generations[selector].load(std::memory_order_relaxed) == 0) {
        if (selector != KORVAL_MT_DEFAULT_SELECTOR) {
            return KORVAL_MT_UNKNOWN_CONNECTION;
        }
        std::string path;
        std::shared_ptr<const Ephemeris> loaded;
        int status = default_database_path(path);
        if (status == KORVAL_MT_OK) {
            status = load_database(path.c_str(), loaded);
        }
        if (status != KORVAL_MT_OK) {
            return status;
        }
        install(selector, loaded, absolute_path(path.c_str()));
    }
    table = selector_tables[selector];
    generation = selector_generations[selector].load(std::memory_order_relaxed);
    return KORVAL_MT_OK;
}

// ---------------------------------------------------------------------------
// Per-thread state.  What every call touches is one small, trivially
// destructible thread_local record, so that a call reaches it with one TLS
// lookup and no guard.  The tables the thread holds and the sub-interval
// last used for each body live in a block of the heap made at the thread's
// first use and freed by a thread-specific-data destructor when the thread
// ends.  Those destructors run after every thread_local destructor and are
// run again for a value set while they run, so the block is freed whatever
// the host's exit code calls; a call made after it was freed is served
// without one.
// ---------------------------------------------------------------------------

// The sub-interval last used for one body of one selector's table.
struct CacheEntry {
    std::uint64_t generation;  // 0: empty
    int selector;
    char name[KORVAL_MT_TARGET_MAX + 1];
    const Body *body;
    Segment segment;
};

// Enough for the two bodies of a database on two selectors.
constexpr int cache_entries = 4;

struct ThreadCache {
    int next_victim = 0;
    CacheEntry entries[cache_entries] = {};
    // The table each selector held when this thread last used it; an
    // entry of generation g points into tables[selector] while
    // generations[selector] is g.
    std::shared_ptr<const Ephemeris> tables[KORVAL_MT_SELECTORS];
    std::uint64_t generations[KORVAL_MT_SELECTORS] = {};
};

struct ThreadState {
    int selector;
    int last_status;
    ThreadCache *cache;  // null until the thread first uses a table, and once it is freed
    bool cache_freed;    // the thread is ending and its cache was freed
};

thread_local ThreadState thread_state = {KORVAL_MT_DEFAULT_SELECTOR, KORVAL_MT_OK, nullptr, false};

void free_thread_cache(void *cache)
{
    delete static_cast<ThreadCache *>(cache);
    thread_state.cache = nullptr;
    thread_state.cache_freed = true;
}

// The key whose destructor frees a thread's cache; created == false when
// none could be made.
struct CacheKey {
    pthread_key_t key;
    bool created;
};

const CacheKey &cache_key()
{
    static const CacheKey key = [] {
        CacheKey made{};
        made.created = ::pthread_key_create(&made.key, free_thread_cache) == 0;
        return made;
    }();
    return key;
}

// The calling thread's cache, made on first use; null once the thread's
// cache was freed, or when none can be made.
ThreadCache *thread_cache(ThreadState &own)
{
    if (own.cache == nullptr && !own.cache_freed) {
        const CacheKey &key = cache_key();
        if (!key.created) {
            return nullptr;
        }
        auto *cache = new (std::nothrow) ThreadCache;
        if (cache != nullptr && ::pthread_setspecific(key.key, cache) != 0) {
            delete cache;
            cache = nullptr;
        }
        own.cache = cache;
    }
    return own.cache;
}

// The table selector holds now, kept in the thread's cache.
int thread_table(ThreadCache &own, int selector, const Ephemeris **table)
{
    const std::uint64_t current = selector_generations[selector].load(std::memory_order_acquire);
    if (current == 0 || own.generations[selector] != current) {
        own.generations[selector] = 0;
        own.tables[selector].reset();
        const int status = selector_table(selector, own.tables[selector], own.generations[selector]);
        if (status != KORVAL_MT_OK) {
            return status;
        }
    }
    *table = own.tables[selector].get();
    return KORVAL_MT_OK;
}

// Whether target is the well-formed name `name`.  target is read up to its
// first difference from name or its terminator, so never beyond
// KORVAL_MT_TARGET_MAX + 1 bytes.
bool same_name(const char *name, const char *target)
{
    for (std::size_t i = 0;; ++i) {
        if (name[i] != target[i]) {
            return false;
        }
        if (name[i] == '\0') {
            return true;
        }
    }
}

// The cache entry of target on the thread's selector, moved to the
// sub-interval that holds t, or null (also when t is outside the body's
// span, for the full path to report).  A target that matches a cached name
// is well formed, so a hit needs no other check of the name.
const CacheEntry *cached(const ThreadState &own, const char *target, double t)
{
    const int selector = own.selector;
    if (own.cache == nullptr || target == nullptr || !is_selector(selector)) {
        return nullptr;
    }
    const std::uint64_t generation = selector_generations[selector].load(std::memory_order_acquire);
    if (generation == 0) {
        return nullptr;
    }
    for (CacheEntry &entry : own.cache->entries) {
        if (entry.generation == generation && entry.selector == selector && same_name(entry.name, target)) {
            if (entry.segment.lo() <= t && t <= entry.segment.hi()) {
                return &entry;
            }
            if (!entry.body->covers(t)) {
                return nullptr;
            }
            entry.segment = entry.body->segment_at(t);
            return &entry;
        }
    }
    return nullptr;
}

// The entry to refill for target: its own earlier entry, else in turn.
CacheEntry &victim(ThreadCache &own, int selector, const char *target)
{
    for (CacheEntry &entry : own.entries) {
        if (entry.generation != 0 && entry.selector == selector && std::strcmp(entry.name, target) == 0) {
            return entry;
        }
    }
    CacheEntry &entry = own.entries[own.next_victim];
    own.next_victim = (own.next_victim + 1) % cache_entries;
    return entry;
}

// The state of body at t from segment into state, unless it overflows:
// coefficients that are finite but absurd can still do so, and such a
// database is no ephemeris; the caller's state then stays untouched.
int store_state(const Body &body, Segment segment, double t, double *state)
{
    const StateLanes evaluated = segment.evaluate(t, body.info().coefficients);
    if (!evaluated.finite()) {
        return KORVAL_MT_NOT_EPHEMERIS;
    }
    evaluated.store(state);
    return KORVAL_MT_OK;
}

// The body of table named target, when it covers t.
int find_body(const Ephemeris &table, const char *target, double t, const Body **body)
{
    *body = table.find(target);
    if (*body == nullptr) {
        return KORVAL_MT_UNKNOWN_BODY;
    }
    return (*body)->covers(t) ? KORVAL_MT_OK : KORVAL_MT_OUT_OF_SPAN;
}

// The state of target at t from the selector's table, held for this call
// only: for a thread that has no cache.
int evaluate_uncached(int selector, const char *target, double t, double *state)
{
    std::shared_ptr<const Ephemeris> table;
    std::uint64_t generation = 0;
    int status = selector_table(selector, table, generation);
    const Body *body = nullptr;
    if (status == KORVAL_MT_OK) {
        status = find_body(*table, target, t, &body);
    }
    return status == KORVAL_MT_OK ? store_state(*body, body->segment_at(t), t, state) : status;
}

// Checks target and the selector, then evaluates target at t and keeps its
// sub-interval in the cache.  Kept out of line, so that the path of a call
// that hits the cache carries none of its work.
[[gnu::noinline]] int evaluate_loading(ThreadState &own, const char *target, double t, double *state)
{
    const std::size_t length = name_length(target);
    if (length == 0) {
        return KORVAL_MT_BAD_TARGET;
    }
    const int selector = own.selector;
    if (!is_selector(selector)) {
        return KORVAL_MT_UNKNOWN_CONNECTION;
    }
    ThreadCache *cache = thread_cache(own);
    if (cache == nullptr) {
        return evaluate_uncached(selector, target, t, state);
    }
    const Ephemeris *table = nullptr;
    int status = thread_table(*cache, selector, &table);
    const Body *body = nullptr;
    if (status == KORVAL_MT_OK) {
        status = find_body(*table, target, t, &body);
    }
    if (status != KORVAL_MT_OK) {
        return status;
    }
    CacheEntry &entry = victim(*cache, selector, target);
    std::memcpy(entry.name, target, length + 1);
    entry.selector = selector;
    entry.body = body;
    entry.segment = body->segment_at(t);
    entry.generation = cache->generations[selector];
    return store_state(*body, entry.segment, t, state);
}

int evaluate(ThreadState &own, const char *target, const int *request, const double *seconds, double *state)
{
    if (request == nullptr || *request != KORVAL_MT_REQUEST_STATE) {
        return KORVAL_MT_UNSUPPORTED_REQUEST;
    }
    if (seconds == nullptr || state == nullptr) {
        return KORVAL_MT_NULL_ARGUMENT;
    }
    const double t = *seconds;
    const CacheEntry *entry = cached(own, target, t);
    if (entry == nullptr) {
        return evaluate_loading(own, target, t, state);
    }
    return store_state(*entry->body, entry->segment, t, state);
}

}  // namespace

}  // namespace korval_mt

using namespace korval_mt;

// The exported functions: korval_mt.h marks them with the export marker.
extern "C" {

void mt_cheby_set_pemo_conn(int *connection)
{
    thread_state.selector = connection != nullptr ? *connection : -1;
}

void mt_eval_db_cheby(char *target, int *request, double *seconds, double *state, int *status)
{
    // One lookup of the thread's state for the whole call: the empty asm
    // makes the address opaque, so it is taken once, here, and reused for
    // the status.
    ThreadState *own = &thread_state;
    __asm__("" : "+r"(own));
    const int result = evaluate(*own, target, request, seconds, state);
    own->last_status = result;
    if (status != nullptr) {
        *status = result;
    }
}

int korval_mt_attach(int selector, const char *path)
{
    if (!is_selector(selector)) {
        return KORVAL_MT_UNKNOWN_CONNECTION;
    }
    std::shared_ptr<const Ephemeris> table;
    if (path != nullptr) {
        const int status = load_database(path, table);
        if (status != KORVAL_MT_OK) {
            return status;
        }
    }
    const std::lock_guard<std::mutex> lock(selectors_mutex);
    install(selector, table, path != nullptr ? absolute_path(path) : std::string());
    return KORVAL_MT_OK;
}

int korval_mt_span(int selector, double *first_mjd, double *last_mjd)
{
    if (!is_selector(selector)) {
        return KORVAL_MT_UNKNOWN_CONNECTION;
    }
    if (first_mjd == nullptr || last_mjd == nullptr) {
        return KORVAL_MT_NULL_ARGUMENT;
    }
    std::shared_ptr<const Ephemeris> table;
    std::uint64_t generation = 0;
    const int status = selector_table(selector, table, generation);
    if (status == KORVAL_MT_OK) {
        table->span(first_mjd, last_mjd);
    }
    return status;
}

int korval_mt_path(int selector, char *path, size_t size)
{
    if (!is_selector(selector)) {
        return KORVAL_MT_UNKNOWN_CONNECTION;
    }
    if (path == nullptr) {
        return KORVAL_MT_NULL_ARGUMENT;
    }
    std::shared_ptr<const Ephemeris> table;
    std::uint64_t generation = 0;
    const int status = selector_table(selector, table, generation);
    if (status != KORVAL_MT_OK) {
        return status;
    }
    std::string absolute;
    {
        const std::lock_guard<std::mutex> lock(selectors_mutex);
        absolute = selector_paths[selector];
    }
    if (absolute.size() >= size) {
        return KORVAL_MT_NULL_ARGUMENT;
    }
    std::memcpy(path, absolute.c_str(), absolute.size() + 1);
    return KORVAL_MT_OK;
}

const char *korval_mt_message(int status)
{
    switch (status) {
    case KORVAL_MT_OK:
        return "success";
    case KORVAL_MT_UNKNOWN_BODY:
        return "the ephemeris database holds no body of that name";
    case KORVAL_MT_OUT_OF_SPAN:
        return "time outside the span of the ephemeris database";
    case KORVAL_MT_DATABASE_MISSING:
        return "ephemeris database missing: no file at its path";
    case KORVAL_MT_NOT_EPHEMERIS:
        return "not an ephemeris database (not SQLite, truncated or corrupt, wrong schema or inconsistent data)";
    case KORVAL_MT_UNKNOWN_CONNECTION:
        return "unknown connection: the selector is out of range or has no database";
    case KORVAL_MT_UNSUPPORTED_REQUEST:
        return "unsupported request flag: only 1 (position and velocity) is served";
    case KORVAL_MT_BAD_TARGET:
        return "bad target name: empty, too long or unterminated, or not made of A-Z, a-z, 0-9 and _";
    case KORVAL_MT_NULL_ARGUMENT:
        return "null time, state or path argument";
    case KORVAL_MT_READ_FAILED:
        return "the ephemeris database could not be read";
    case KORVAL_MT_WAL_DATABASE:
        return "the ephemeris database is in WAL journal mode, which would need files beside it: convert it "
               "once with: sqlite3 FILE 'PRAGMA journal_mode=DELETE'";
    default:
        return "unknown moving-target status";
    }
}

int korval_mt_last_status(void) { return thread_state.last_status; }

}  // extern "C"
