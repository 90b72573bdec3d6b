// The moving-target component: connection selectors, the default database
// lookup, and the per-thread evaluation with its sub-interval cache.
#include <atomic>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <mutex>
#include <new>
#include <string>
#include <sys/stat.h>

#include "database.hpp"
#include "korval_mt.h"

#define KORVAL_MT_EXPORT extern "C" __attribute__((visibility("default")))

namespace korval_mt {

namespace {

// ---------------------------------------------------------------------------
// Selectors, shared by every thread.  A selector's generation is 0 while it
// holds no database and changes whenever it gets another, so a thread can
// tell, with one atomic load, whether its connection and cache still serve.
// ---------------------------------------------------------------------------

std::mutex selectors_mutex;
std::string selector_paths[KORVAL_MT_SELECTORS];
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

// Checks the database at path in full; on success *absolute is its
// absolute path.
int check_database(const char *path, std::string &absolute)
{
    absolute = absolute_path(path);
    Database check;
    return check.open(absolute, true);
}

// Gives selector the database at absolute; selectors_mutex is held.
void install(int selector, const std::string &absolute)
{
    selector_paths[selector] = absolute;
    selector_generations[selector].store(++last_generation, std::memory_order_release);
}

// The path and generation of selector's database, resolving the default
// database on the first use of its selector.
int selector_database(int selector, std::string &path, std::uint64_t &generation)
{
    const std::lock_guard<std::mutex> lock(selectors_mutex);
    if (selector_generations[selector].load(std::memory_order_relaxed) == 0) {
        if (selector != KORVAL_MT_DEFAULT_SELECTOR) {
            return KORVAL_MT_UNKNOWN_CONNECTION;
        }
        std::string default_path;
        std::string absolute;
        int status = default_database_path(default_path);
        if (status == KORVAL_MT_OK) {
            status = check_database(default_path.c_str(), absolute);
        }
        if (status != KORVAL_MT_OK) {
            return status;
        }
        install(selector, absolute);
    }
    path = selector_paths[selector];
    generation = selector_generations[selector].load(std::memory_order_relaxed);
    return KORVAL_MT_OK;
}

// ---------------------------------------------------------------------------
// Per-thread state.  What every call touches is one small, trivially
// destructible thread_local record, so that a call reaches it with one TLS
// lookup and no guard.  The sub-interval cache and the connections live in
// a block of the heap made at the thread's first database use and freed
// when the thread ends.
// ---------------------------------------------------------------------------

// The sub-interval last read for one body of one selector's database.
struct CacheEntry {
    std::uint64_t generation;  // 0: empty
    int selector;
    char name[KORVAL_MT_TARGET_MAX + 1];
    Segment segment;
};

// Enough for the two bodies of a database on two selectors.
constexpr int cache_entries = 4;

struct ThreadCache {
    int next_victim = 0;
    CacheEntry entries[cache_entries] = {};
    Database databases[KORVAL_MT_SELECTORS];
    std::uint64_t generations[KORVAL_MT_SELECTORS] = {};
};

struct ThreadState {
    int selector;
    int last_status;
    ThreadCache *cache;  // null until the thread first uses a database
};

thread_local ThreadState thread_state = {KORVAL_MT_DEFAULT_SELECTOR, KORVAL_MT_OK, nullptr};

// Frees the calling thread's cache, closing its connections, when the
// thread ends.
struct CacheOwner {
    CacheOwner() = default;
    CacheOwner(const CacheOwner &) = delete;
    CacheOwner &operator=(const CacheOwner &) = delete;
    ~CacheOwner()
    {
        delete thread_state.cache;
        thread_state.cache = nullptr;
    }
};

// The calling thread's cache, made on first use; null when memory ran out.
ThreadCache *thread_cache(ThreadState &own)
{
    if (own.cache == nullptr) {
        static thread_local CacheOwner owner;
        own.cache = new (std::nothrow) ThreadCache;
    }
    return own.cache;
}

// The calling thread's open connection to selector's current database.
int thread_database(ThreadCache &own, int selector, Database **database)
{
    Database &db = own.databases[selector];
    const std::uint64_t current = selector_generations[selector].load(std::memory_order_acquire);
    if (current == 0 || own.generations[selector] != current || !db.is_open()) {
        std::string path;
        std::uint64_t generation = 0;
        db.close();
        own.generations[selector] = 0;
        int status = selector_database(selector, path, generation);
        if (status == KORVAL_MT_OK) {
            status = db.open(path, false);
        }
        if (status != KORVAL_MT_OK) {
            return status;
        }
        own.generations[selector] = generation;
    }
    *database = &db;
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

// The cached sub-interval of target on the thread's selector that holds t,
// or null.  A target that matches a cached name is well formed, so a hit
// needs no other check of the name.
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
    for (const CacheEntry &entry : own.cache->entries) {
        if (entry.generation == generation && entry.selector == selector && entry.segment.lo <= t &&
            t <= entry.segment.hi && same_name(entry.name, target)) {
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

// Checks target and the selector, then reads the sub-interval of target
// that holds t into the cache.  Kept out of line so that a call that hits
// the cache saves no registers for it.
[[gnu::noinline]] int load(ThreadState &own, const char *target, double t, const CacheEntry **out)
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
        return KORVAL_MT_READ_FAILED;
    }
    Database *db = nullptr;
    int status = thread_database(*cache, selector, &db);
    if (status != KORVAL_MT_OK) {
        return status;
    }
    const BodyInfo *body = db->find(target);
    if (body == nullptr) {
        return KORVAL_MT_UNKNOWN_BODY;
    }
    if (!(t >= body->first_seconds && t <= body->last_seconds)) {
        return KORVAL_MT_OUT_OF_SPAN;
    }
    CacheEntry &entry = victim(*cache, selector, target);
    entry.generation = 0;
    status = db->fetch(*body, t, entry.segment);
    if (status != KORVAL_MT_OK) {
        return status;
    }
    std::memcpy(entry.name, target, length + 1);
    entry.selector = selector;
    entry.generation = cache->generations[selector];
    *out = &entry;
    return KORVAL_MT_OK;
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
        const int status = load(own, target, t, &entry);
        if (status != KORVAL_MT_OK) {
            return status;
        }
    }
    // Coefficients that are finite but absurd can still overflow: such a
    // database is no ephemeris, and the caller's state stays untouched.
    const StateLanes evaluated = entry->segment.evaluate(t);
    if (!evaluated.finite()) {
        return KORVAL_MT_NOT_EPHEMERIS;
    }
    evaluated.store(state);
    return KORVAL_MT_OK;
}

}  // namespace

}  // namespace korval_mt

using namespace korval_mt;

KORVAL_MT_EXPORT void mt_cheby_set_pemo_conn(int *connection)
{
    thread_state.selector = connection != nullptr ? *connection : -1;
}

KORVAL_MT_EXPORT void mt_eval_db_cheby(char *target, int *request, double *seconds, double *state, int *status)
{
    // One TLS lookup for the whole call: the empty asm makes the address
    // opaque, so the compiler neither repeats the lookup for the status
    // nor moves it into the branches.
    ThreadState *own = &thread_state;
    __asm__("" : "+r"(own));
    const int result = evaluate(*own, target, request, seconds, state);
    own->last_status = result;
    if (status != nullptr) {
        *status = result;
    }
}

KORVAL_MT_EXPORT int korval_mt_attach(int selector, const char *path)
{
    if (!is_selector(selector)) {
        return KORVAL_MT_UNKNOWN_CONNECTION;
    }
    if (path == nullptr) {
        const std::lock_guard<std::mutex> lock(selectors_mutex);
        selector_paths[selector].clear();
        selector_generations[selector].store(0, std::memory_order_release);
        return KORVAL_MT_OK;
    }
    std::string absolute;
    const int status = check_database(path, absolute);
    if (status == KORVAL_MT_OK) {
        const std::lock_guard<std::mutex> lock(selectors_mutex);
        install(selector, absolute);
    }
    return status;
}

KORVAL_MT_EXPORT int korval_mt_span(int selector, double *first_mjd, double *last_mjd)
{
    if (!is_selector(selector)) {
        return KORVAL_MT_UNKNOWN_CONNECTION;
    }
    if (first_mjd == nullptr || last_mjd == nullptr) {
        return KORVAL_MT_NULL_ARGUMENT;
    }
    ThreadCache *cache = thread_cache(thread_state);
    if (cache == nullptr) {
        return KORVAL_MT_READ_FAILED;
    }
    Database *db = nullptr;
    const int status = thread_database(*cache, selector, &db);
    if (status == KORVAL_MT_OK) {
        db->span(first_mjd, last_mjd);
    }
    return status;
}

KORVAL_MT_EXPORT const char *korval_mt_message(int status)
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
    default:
        return "unknown moving-target status";
    }
}

KORVAL_MT_EXPORT int korval_mt_last_status(void) { return thread_state.last_status; }
