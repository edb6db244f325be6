/*
 * Keeps real time, game time and the wall clock behind one mutex, and lets worker pauses follow
 * simulated time. Real mode reads the steady clock, while virtual time moves forward only through
 * Tick, Advance and a main-thread WaitFor. UTC is held as a base added to real time. In virtual
 * mode busy_ counts running work: it drops when a worker pauses or ends, WaitSettled normally
 * holds time back until it reaches zero, and AdvanceLocked raises it for each worker it wakes.
 * Methods ending in Locked expect the caller to hold mutex_.
 */
#include "runtime/core/Clock.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <thread>

#include "runtime/core/Log.h"

namespace rt {
namespace {

// Per thread: whether WaitFor must give back a busy_ count while the thread pauses.
thread_local bool tCountedWork = false;
// Sums of fixed steps drift by rounding (ten 0.1 s steps fall short of 1 s); a deadline this
// close counts as reached, so a pause ends on the frame a person would expect.
constexpr double kTimeEpsilon = 1e-9;

// Days since 1970-01-01 of a proleptic Gregorian date.
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
    // Years start in March here, so a leap day falls at the end. 1970-01-01 becomes year 1969 with
    // era 4, yoe 369 and doy 306, giving 584388 + 135080 - 719468 = 0.
    y -= m <= 2 ? 1 : 0;
    std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    std::int64_t yoe = y - era * 400;
    std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void CivilFromDays(std::int64_t z, int& y, int& m, int& d) {
    z += 719468;
    std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    std::int64_t doe = z - era * 146097;
    std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    std::int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yoe + era * 400 + (m <= 2 ? 1 : 0));
}

int SystemOffsetMinutes() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return static_cast<int>(local.tm_gmtoff / 60);
}

double SystemUtcNow() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

// Parses a zone suffix into minutes east of UTC; false when it is not one.
bool ParseZone(std::string zone, int& minutes) {
    if (zone == "UTC" || zone == "Z" || zone == "GMT") {
        minutes = 0;
        return true;
    }
    if (zone.rfind("UTC", 0) == 0 || zone.rfind("GMT", 0) == 0) zone = zone.substr(3);
    if (zone.size() < 2 || (zone[0] != '+' && zone[0] != '-')) return false;
    int sign = zone[0] == '-' ? -1 : 1;
    int h = 0, mm = 0;
    char tail = 0;
    std::string body = zone.substr(1);
    // The extra %c catches trailing text: a match raises the count and the form is refused.
    // "UTC+5" gives 300, "+0530" gives 330 and "-3:30" gives -210.
    if (std::sscanf(body.c_str(), "%d:%d%c", &h, &mm, &tail) == 2) {
    } else if (body.size() == 4 && std::sscanf(body.c_str(), "%2d%2d%c", &h, &mm, &tail) == 2) {
    } else if (body.size() <= 2 && std::sscanf(body.c_str(), "%d%c", &h, &tail) == 1) {
        mm = 0;
    } else {
        return false;
    }
    if (h > 14 || mm > 59 || h < 0 || mm < 0) return false;
    minutes = sign * (h * 60 + mm);
    return true;
}

}  // namespace

Clock::Clock() : realStart_(std::chrono::steady_clock::now()), mainThread_(std::this_thread::get_id()) {
    utcAtZero_ = SystemUtcNow();
    utcOffsetMinutes_ = SystemOffsetMinutes();
}

Clock& Clock::Main() {
    static Clock* clock = new Clock();  // never destroyed: workers may read it during exit
    return *clock;
}

double Clock::RealLocked() const {
    if (mode_ == Mode::Virtual) return virtualReal_;
    using namespace std::chrono;
    return duration<double>(steady_clock::now() - realStart_).count() + realOffset_;
}

void Clock::SetMode(Mode mode) {
    std::lock_guard lock(mutex_);
    // Read before the resets, then used as the new base: real time restarts at 0 but UTC carries
    // on.
    double utc = utcAtZero_ + RealLocked();
    mode_ = mode;
    mainThread_ = std::this_thread::get_id();
    realStart_ = std::chrono::steady_clock::now();
    realOffset_ = virtualReal_ = lastTickReal_ = 0;
    gameTime_ = delta_ = unscaledDelta_ = 0;
    frames_ = 0;
    utcAtZero_ = utc;
    waitersCv_.notify_all();
}

Clock::Mode Clock::GetMode() const {
    std::lock_guard lock(mutex_);
    return mode_;
}

void Clock::SetVirtualStep(double seconds) {
    std::lock_guard lock(mutex_);
    if (seconds > 0) step_ = seconds;
}

double Clock::VirtualStep() const {
    std::lock_guard lock(mutex_);
    return step_;
}

void Clock::SetMaximumDeltaTime(double seconds) {
    std::lock_guard lock(mutex_);
    if (seconds > 0) maxDelta_ = seconds;
}

void Clock::AdvanceLocked(double unscaled, bool frame) {
    if (mode_ == Mode::Virtual) {
        virtualReal_ += unscaled;
        for (Waiter* w : waiters_) {
            if (!w->woken && virtualReal_ + kTimeEpsilon >= w->wakeAt) {
                w->woken = true;
                ++busy_;  // counted busy again before the next settle check, so no step can slip past it
            }
        }
        waitersCv_.notify_all();
    } else if (!frame) {
        // A real-mode tick adds nothing here, because the steady clock has already moved by
        // itself.
        realOffset_ += unscaled;
    }
    // Game time alone is scaled: Advance(2) at scale 0.5 moves real time by 2 s and game time by 1
    // s.
    gameTime_ += unscaled * timeScale_;
    if (frame) {
        unscaledDelta_ = unscaled;
        delta_ = unscaled * timeScale_;
        ++frames_;
    }
}

void Clock::Tick() {
    // Must come before the lock, since WaitSettled takes the same mutex.
    if (GetMode() == Mode::Virtual) WaitSettled();
    std::lock_guard lock(mutex_);
    if (mode_ == Mode::Virtual) {
        AdvanceLocked(step_, true);
        return;
    }
    double now = RealLocked();
    double elapsed = now - lastTickReal_;
    lastTickReal_ = now;
    // A 2 s stall counts as maxDelta_, 1/3 s by default; the rest is lost to game time because
    // lastTickReal_ has already moved to now.
    AdvanceLocked(std::min(std::max(elapsed, 0.0), maxDelta_), true);
}

void Clock::Advance(double seconds) {
    if (!(seconds > 0)) return;
    if (GetMode() == Mode::Virtual) WaitSettled();
    std::lock_guard lock(mutex_);
    AdvanceLocked(seconds, false);
    // Without this the next Tick would measure the jump and add it to game time a second time.
    if (mode_ == Mode::Real) lastTickReal_ = RealLocked();
}

double Clock::GameTime() const {
    std::lock_guard lock(mutex_);
    return gameTime_;
}
double Clock::DeltaTime() const {
    std::lock_guard lock(mutex_);
    return delta_;
}
double Clock::UnscaledDeltaTime() const {
    std::lock_guard lock(mutex_);
    return unscaledDelta_;
}
std::uint64_t Clock::FrameCount() const {
    std::lock_guard lock(mutex_);
    return frames_;
}
double Clock::RealtimeSinceStartup() const {
    std::lock_guard lock(mutex_);
    return RealLocked();
}
double Clock::TimeScale() const {
    std::lock_guard lock(mutex_);
    return timeScale_;
}
void Clock::SetTimeScale(double scale) {
    std::lock_guard lock(mutex_);
    timeScale_ = scale < 0 ? 0 : scale;
}

double Clock::UtcNow() const {
    std::lock_guard lock(mutex_);
    return utcAtZero_ + RealLocked();
}
std::int64_t Clock::UtcSeconds() const {
    // Rounds down where a cast would round towards zero: -0.5 gives -1, not 0.
    return static_cast<std::int64_t>(std::floor(UtcNow()));
}

void Clock::SetUtcNow(double utcSeconds) {
    std::lock_guard lock(mutex_);
    // Shifts the base only, so real time, game time and paused workers are unaffected.
    utcAtZero_ = utcSeconds - RealLocked();
}

void Clock::SetUtcOffsetMinutes(int minutes) {
    std::lock_guard lock(mutex_);
    utcOffsetMinutes_ = minutes;
}

int Clock::UtcOffsetMinutes() const {
    std::lock_guard lock(mutex_);
    return utcOffsetMinutes_;
}

LocalDateTime Clock::LocalNow() const {
    double utc;
    int offset;
    {
        std::lock_guard lock(mutex_);
        utc = utcAtZero_ + RealLocked();
        offset = utcOffsetMinutes_;
    }
    return ToLocal(utc, offset);
}

LocalDateTime Clock::ToLocal(double utcSeconds, int offsetMinutes) {
    // Held to about 30,000 years either side of 1970 before any integer arithmetic: a stored time
    // can be anything, and a double past the 64-bit range has no integer value.
    constexpr double kSpan = 1e12;
    const double utc = std::isnan(utcSeconds) ? 0.0 : std::clamp(utcSeconds, -kSpan, kSpan);
    auto local = static_cast<std::int64_t>(std::floor(utc)) + std::int64_t{offsetMinutes} * 60;
    // Rounds down before 1970: local -1 gives day -1 and second 86399, which is 23:59:59 on
    // 1969-12-31.
    std::int64_t days = local >= 0 ? local / 86400 : -((-local + 86399) / 86400);
    std::int64_t secs = local - days * 86400;
    LocalDateTime t;
    CivilFromDays(days, t.year, t.month, t.day);
    t.hour = static_cast<int>(secs / 3600);
    t.minute = static_cast<int>(secs / 60 % 60);
    t.second = static_cast<int>(secs % 60);
    // Adding 11 keeps the remainder positive: day 0 gives 4, and day -1 gives 3, a Wednesday.
    t.weekday = static_cast<int>(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday
    t.utcOffsetMinutes = offsetMinutes;
    return t;
}

std::string Clock::SetNowFromText(const std::string& text) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, used = 0;
    // %n and the skipped separator are not counted, so 5 means all date, hour and minute fields
    // matched; used marks where the seconds or the zone begin.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d%*[ T]%2d:%2d%n", &y, &mo, &d, &h, &mi, &used) != 5)
        return "expected YYYY-MM-DD HH:MM[:SS] [ZONE], got \"" + text + "\"";
    std::string rest = text.substr(static_cast<std::size_t>(used));
    if (rest.size() >= 3 && rest[0] == ':') {
        int n = 0;
        if (std::sscanf(rest.c_str(), ":%2d%n", &s, &n) != 1) return "bad seconds in \"" + text + "\"";
        rest = rest.substr(static_cast<std::size_t>(n));
    }
    while (!rest.empty() && rest.front() == ' ') rest.erase(rest.begin());
    int offset = UtcOffsetMinutes();
    if (!rest.empty() && !ParseZone(rest, offset)) return "bad time zone \"" + rest + "\"";
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 59 || h < 0 || mi < 0 || s < 0)
        return "date or time out of range in \"" + text + "\"";
    std::int64_t days = DaysFromCivil(y, mo, d);
    int cy, cm, cd;
    CivilFromDays(days, cy, cm, cd);
    // DaysFromCivil lets days run over the month's end, and the round trip exposes it: 2023-02-30
    // comes back as March 2.
    if (cd != d) return "no such day in \"" + text + "\"";
    // Zones east of UTC are ahead of it, so 12:00 at +02:00 becomes 10:00 UTC.
    double utc = static_cast<double>(days * 86400 + h * 3600 + mi * 60 + s) - offset * 60.0;
    // Reached only after the checks above pass, so refused text leaves the time and zone
    // untouched.
    SetUtcOffsetMinutes(offset);
    SetUtcNow(utc);
    return {};
}

void Clock::SetThreadCountsAsWork(bool on) {
    tCountedWork = on;
}

void Clock::WaitFor(double seconds) {
    std::unique_lock lock(mutex_);
    if (shutdown_ || !(seconds > 0)) return;
    if (mode_ == Mode::Real) {
        waitersCv_.wait_for(lock, std::chrono::duration<double>(seconds), [&] { return shutdown_; });
        return;
    }
    if (std::this_thread::get_id() == mainThread_) {
        // Only the main thread moves virtual time, so its own pause is a jump forward.
        lock.unlock();
        Advance(seconds);
        return;
    }
    // Lives on this thread's stack while waiters_ points to it, so it must be erased before
    // returning; mutex_ guards both.
    Waiter self{virtualReal_ + seconds};
    waiters_.push_back(&self);
    if (tCountedWork) {
        // A paused worker is not busy. With one job running, busy_ goes from 1 to 0 here, the
        // clock may step, and the wake puts it back to 1 until EndWork.
        --busy_;
        settledCv_.notify_all();
    }
    waitersCv_.wait(lock, [&] { return self.woken || shutdown_ || mode_ != Mode::Virtual; });
    std::erase(waiters_, &self);
    // The advancing thread counted this worker busy again when it woke it; otherwise do it here.
    if (tCountedWork && !self.woken) ++busy_;
    if (!tCountedWork && self.woken) {
        // AdvanceLocked raised busy_ for this thread too, though it holds no count of its own, so
        // the extra one is taken back; left in place, it would hold up later steps.
        --busy_;
        settledCv_.notify_all();
    }
}

void Clock::BeginWork() {
    std::lock_guard lock(mutex_);
    // Needs one matching EndWork; a count left over makes virtual steps wait out the full 30 s.
    ++busy_;
}

void Clock::EndWork() {
    std::lock_guard lock(mutex_);
    --busy_;
    settledCv_.notify_all();
}

void Clock::WaitSettled() {
    // The mutex is released while waiting, so workers can reach WaitFor or EndWork and lower
    // busy_.
    std::unique_lock lock(mutex_);
    if (mode_ != Mode::Virtual) return;
    // A worker stuck on something other than the clock must not hang the program for ever.
    if (!settledCv_.wait_for(lock, std::chrono::seconds(30), [&] { return busy_ <= 0 || shutdown_; })) {
        lock.unlock();
        Log::Error("Clock", "pool work did not settle within 30 s; stepping anyway");
    }
}

bool Clock::Settled() const {
    std::lock_guard lock(mutex_);
    return mode_ == Mode::Virtual && busy_ <= 0;
}

void Clock::Shutdown() {
    std::lock_guard lock(mutex_);
    // Stays set: later WaitFor calls return at once, and WaitSettled no longer waits for busy_.
    shutdown_ = true;
    waitersCv_.notify_all();
    settledCv_.notify_all();
}

}  // namespace rt
