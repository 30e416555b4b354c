/*
 * Downloads one file over HTTP into a temporary file beside its target, and continues an
 * interrupted download from the bytes kept there. Start opens the temporary file and hands the
 * network work to a worker thread, where Run sends one Transfer at a time; the reply comes back
 * through OnAnswer and OnContent, and Finish or Fail closes the file and reports the end. The
 * threads share their state under the recursive lock_obj, which is held while the user's callbacks
 * run. Start and the destructor raise generation_, and a worker whose number is no longer current
 * gives up.
 */
#include "base/WebRequestDownload.h"

#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/net/CurlLibrary.h"
#include "engine/net/WebReplyHeaders.h"
#include "engine/net/WebRequestPolicy.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr std::int64_t kTicksPerSecond = 10'000'000;
// Ticks of 1970-01-01 00:00 counted from 0001-01-01 00:00.
constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;
// How long the worker waits on the network before it looks at its flags again.
constexpr int kPollMilliseconds = 20;

// Turns days since 1970-01-01 into a Gregorian date, for negative counts too. The shift makes the
// count begin at 0000-03-01, so a leap day is the last day of its year, and 146097 days are one
// 400-year cycle. For z = 0 the steps give era 4, doe 135080, yoe 369, doy 306 and mp 10, hence
// day 1, month 1 and, with the carry for January, year 1970.
void CivilFromDays(std::int64_t z, int& y, int& m, int& d) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int64_t doe = z - era * 146097;
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yoe + era * 400 + (m <= 2 ? 1 : 0));
}

// Rounds down where plain division rounds toward zero: FloorDiv(-1, 86400) is -1, so the second
// before 1970 is second 86399 of day -1 and not a negative time of day.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }

// An HTTP date of a local tick count; the minimum date stays 0001-01-01 00:00:00.
std::string HttpDate(std::int64_t localTicks, int utcOffsetMinutes) {
  std::int64_t unixSeconds = FloorDiv(localTicks - kUnixEpochTicks, kTicksPerSecond);
  // Taking the offset off gives UTC. Tick count 0 means that no time is known, so the zone must
  // not move it.
  if (localTicks > 0) unixSeconds -= static_cast<std::int64_t>(utcOffsetMinutes) * 60;
  const std::int64_t minSeconds = -kUnixEpochTicks / kTicksPerSecond;
  // A zone ahead of UTC could push a time in the first hours of year 1 below the first date.
  if (unixSeconds < minSeconds) unixSeconds = minSeconds;
  const std::int64_t days = FloorDiv(unixSeconds, 86400);
  const std::int64_t secs = unixSeconds - days * 86400;
  int y, m, d;
  CivilFromDays(days, y, m, d);
  static const char* const kDays[] = {"Thu", "Fri", "Sat", "Sun", "Mon", "Tue", "Wed"};
  static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  // Day 0 was a Thursday, so the table starts there. The second modulo keeps negative days in
  // range: day -1 gives index 6, "Wed".
  const std::int64_t weekday = ((days % 7) + 7) % 7;
  return fmt::format("{}, {:02} {} {:04} {:02}:{:02}:{:02} GMT", kDays[weekday], d, kMonths[m - 1], y, secs / 3600,
                     (secs / 60) % 60, secs % 60);
}

// The local tick count of an HTTP date; 0 when it does not parse.
std::int64_t TicksFromHttpDate(const std::string& text, int utcOffsetMinutes) {
  const time_t t = engine::CurlLibrary::Api().getdate(text.c_str(), nullptr);
  if (t == static_cast<time_t>(-1)) return 0;
  // Adds the offset that HttpDate takes off, so with an unchanged offset a stored date goes back
  // to the server as the same UTC second.
  return (static_cast<std::int64_t>(t) + static_cast<std::int64_t>(utcOffsetMinutes) * 60) * kTicksPerSecond +
         kUnixEpochTicks;
}

// Reading stops at the first character that is not a digit, so "3000-4999/5000" gives 3000. Text
// without a leading number, or with one too large for 64 bits, gives the fallback.
std::int64_t ParseInt64(std::string_view text, std::int64_t fallback) {
  std::int64_t v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  return ec == std::errc() && end != text.data() ? v : fallback;
}

// The first byte of "bytes 3000-4999/5000"; -1 otherwise.
std::int64_t ContentRangeStart(const std::string& header) {
  const std::size_t space = header.find(' ');
  if (space == std::string::npos) return -1;
  return ParseInt64(std::string_view(header).substr(space + 1), -1);
}

// Characters a URL path may carry as they are; the rest is percent-encoded.
std::string EncodePath(const std::string& name) {
  static const char* const kKeep = "-._~/!$&'()*+,;=:@%";
  std::string out;
  for (char c : name) {
    const auto u = static_cast<unsigned char>(c);
    // "%" is kept so that a name already encoded is not encoded twice, and "/" so that subfolders
    // survive. A "?" becomes "%3F" and does not start a query.
    if (std::isalnum(u) || std::strchr(kKeep, c)) {
      out.push_back(c);
    } else {
      out += fmt::format("%{:02X}", u);
    }
  }
  return out;
}

}  // namespace

// One HTTP request of a download, run by the worker thread on its own multi handle so that other
// threads can wake it to stop.
struct WebRequestDownload::Transfer {
  WebRequestDownload* owner = nullptr;
  // The generation_ this request belongs to; OnAnswer, OnContent and Perform compare it before
  // they act on the owner's download.
  std::uint64_t generation = 0;
  std::int64_t range = 0;
  CURL* easy = nullptr;
  CURLM* multi = nullptr;
  curl_slist* headers = nullptr;
  // libcurl writes here for as long as the easy handle lives, so the buffer is a member and not a
  // local of Prepare.
  char errorBuffer[CURL_ERROR_SIZE] = {};
  // Set by StopTransfer, often from another thread, and read by Perform without the lock.
  std::atomic<bool> stop{false};

  engine::WebReplyHeaders reply;
  engine::WebRequestPolicy::Guard guard;
  bool answered = false;
  // Set by a 304 to a request without a range. The transfer then ends with an error code, but Run
  // takes it as a wish to ask again and not as a failure.
  bool resend = false;
  bool cancelSeen = false;
  bool timedOut = false;
  Clock::time_point sentAt, lastActivity;

  ~Transfer() {
    // The easy handle leaves the multi handle before either is freed. The header list goes last
    // because libcurl uses it without making a copy.
    if (multi && easy) engine::CurlLibrary::Api().multi_remove_handle(multi, easy);
    if (easy) engine::CurlLibrary::Api().easy_cleanup(easy);
    if (multi) engine::CurlLibrary::Api().multi_cleanup(multi);
    if (headers) engine::CurlLibrary::Api().slist_free_all(headers);
  }

  // The buffer holds the detailed message when libcurl wrote one; otherwise the general text for
  // the code is used.
  std::string ErrorText(CURLcode code) const {
    return errorBuffer[0] ? std::string(engine::Strings::Trim(errorBuffer)) : std::string(engine::CurlLibrary::Api().easy_strerror(code));
  }

  // Sets the request up without sending anything; Run calls it with the owner's lock held. After a
  // false return the destructor frees whatever was already made.
  bool Prepare(const std::string& address, bool conditional, std::int64_t lastModified, const std::string& caFile,
               int utcOffsetMinutes) {
    if (!engine::CurlLibrary::Get()) return false;
    easy = engine::CurlLibrary::Api().easy_init();
    multi = engine::CurlLibrary::Api().multi_init();
    if (!easy || !multi) return false;
    engine::CurlLibrary::Api().easy_setopt(easy, CURLOPT_URL, address.c_str());
    engine::CurlLibrary::Api().easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer);
    engine::CurlLibrary::Api().easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::OnHeaderData);
    engine::CurlLibrary::Api().easy_setopt(easy, CURLOPT_HEADERDATA, this);
    engine::CurlLibrary::Api().easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::OnBodyData);
    engine::CurlLibrary::Api().easy_setopt(easy, CURLOPT_WRITEDATA, this);
    // Reads of at most 1024 bytes, each written and flushed before the next.
    engine::CurlLibrary::Api().easy_setopt(easy, CURLOPT_BUFFERSIZE, 1024L);
    // Redirects stay on https once there; the time-outs are watched by Perform.
    engine::WebRequestPolicy::Options policy;
    policy.caFile = caFile;
    policy.stallSeconds = -1;
    engine::WebRequestPolicy::Apply(easy, policy, guard);
    engine::CurlLibrary::Api().easy_setopt(easy, CURLOPT_FORBID_REUSE, 1L);
    engine::CurlLibrary::Api().easy_setopt(easy, CURLOPT_FRESH_CONNECT, 1L);
    // The file's own bytes are needed: with a compressed body, Content-Length and the byte ranges
    // would not match what is written to disk.
    headers = engine::CurlLibrary::Api().slist_append(headers, "Accept-Encoding: identity");
    headers = engine::CurlLibrary::Api().slist_append(headers, "Connection: close");
    // A range of 3000 asks for everything from byte 3000 on. libcurl copies the string, so a local
    // is enough.
    const std::string rangeText = std::to_string(range) + "-";
    if (range > 0) {
      engine::CurlLibrary::Api().easy_setopt(easy, CURLOPT_RANGE, rangeText.c_str());
    } else if (conditional) {
      // For a new file lastModified is 0, which is sent as "Mon, 01 Jan 0001 00:00:00 GMT", a date
      // older than any real file, so the condition does not hold the content back.
      headers = engine::CurlLibrary::Api().slist_append(headers, ("If-Modified-Since: " + HttpDate(lastModified, utcOffsetMinutes)).c_str());
    }
    engine::CurlLibrary::Api().easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    return engine::CurlLibrary::Api().multi_add_handle(multi, easy) == CURLM_OK;
  }

  // Drives the transfer until libcurl reports its result or the download is stopped, cancelled or
  // timed out. The lock is taken only for the short look at the state, so other threads can call
  // Abort, Cancel and the getters while this one waits for the network.
  CURLcode Perform(int timeoutMs) {
    sentAt = lastActivity = Clock::now();
    const auto timeout = std::chrono::milliseconds(timeoutMs);
    CURLcode result = CURLE_OK;
    for (;;) {
      int running = 0;
      engine::CurlLibrary::Api().multi_perform(multi, &running);
      int queued = 0;
      bool done = false;
      while (CURLMsg* m = engine::CurlLibrary::Api().multi_info_read(multi, &queued)) {
        if (m->msg == CURLMSG_DONE) {
          result = m->data.result;
          done = true;
        }
      }
      if (done) break;
      if (stop.load()) return CURLE_ABORTED_BY_CALLBACK;
      {
        std::lock_guard<std::recursive_mutex> lock(owner->lock_obj);
        if (!owner->IsCurrent(generation)) return CURLE_ABORTED_BY_CALLBACK;
        // A cancel ends the download at its next turn even while no bytes arrive.
        if (owner->contentFile->state == ContentDownload::ContentStateEnum::Canceling) {
          cancelSeen = true;
          return CURLE_ABORTED_BY_CALLBACK;
        }
      }
      // Before the answer the request's age counts; once reading, the time since the last bytes.
      if (Clock::now() - (answered ? lastActivity : sentAt) > timeout) {
        timedOut = true;
        return CURLE_OPERATION_TIMEDOUT;
      }
      // StopTransfer and Cancel wake this wait early; otherwise the checks above run again after
      // the poll time at the latest.
      engine::CurlLibrary::Api().multi_poll(multi, nullptr, 0, kPollMilliseconds, nullptr);
    }
    return result;
  }

  // Passes header data to the reply and asks the owner once a final answer is complete. Returning
  // anything but n makes libcurl end the transfer, which is how OnAnswer refuses a body before any
  // of it is read.
  static std::size_t OnHeaderData(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    t->lastActivity = Clock::now();
    if (!t->reply.Add(std::string_view(data, n))) return n;
    const long status = t->reply.status();
    // An interim answer such as 100 is followed by the real one, so the owner is not asked yet.
    if (status >= 100 && status < 200) return n;
    // A redirect status without a Location counts as the final answer, and OnAnswer turns it into
    // NoResponse.
    const bool redirect = status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
    if (redirect && !t->reply.Get("Location").empty()) return n;  // followed by the transfer itself
    return t->owner->OnAnswer(*t) ? n : 0;
  }

  // Runs on the worker thread inside multi_perform. Returning 0 for a block with bytes in it ends
  // the transfer.
  static std::size_t OnBodyData(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    t->lastActivity = Clock::now();
    if (!t->answered) return 0;
    bool tooFast = false;
    if (!t->owner->OnContent(*t, data, n, tooFast)) return 0;
    // The pause happens outside the lock so that Abort and Cancel are not held up by it.
    if (tooFast) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    return n;
  }
};

const char* WebRequestDownload::ErrorCodeName(ErrorCodeEnum code) {
  switch (code) {
    case ErrorCodeEnum::None: return "None";
    case ErrorCodeEnum::Cancel: return "Cancel";
    case ErrorCodeEnum::NoResponse: return "NoResponse";
    case ErrorCodeEnum::DownloadError: return "DownloadError";
    case ErrorCodeEnum::TimeOut: return "TimeOut";
    case ErrorCodeEnum::Abort: return "Abort";
    case ErrorCodeEnum::NotFound: return "NotFound";
    case ErrorCodeEnum::Forbidden: return "Forbidden";
    case ErrorCodeEnum::SpaceNotEnough: return "SpaceNotEnough";
    case ErrorCodeEnum::FileMissing: return "FileMissing";
    case ErrorCodeEnum::UnmatchedLength: return "UnmatchedLength";
  }
  return "None";
}

// --- the file side

WebRequestDownload::ContentDownload::~ContentDownload() {
  if (fs) std::fclose(fs);
}

std::string WebRequestDownload::ContentDownload::tempPath() const { return fileFullName + TEMP_EXTENSION_NAME; }

// Accepts only a whole number that is not negative; otherwise ticks stays as it was and Open
// starts the content from zero.
bool WebRequestDownload::ContentDownload::ReadLastModified(const std::string& text, std::int64_t& ticks) const {
  const std::optional<std::int64_t> value = engine::Strings::ParseWhole<std::int64_t>(text);
  if (!value || *value < 0) {
    engine::Log::Info("WebRequestDownload - ReadLastModified: not a time stamp: " + text + "\n");
    return false;
  }
  ticks = *value;
  return true;
}

// Opens the temporary file and places it where new bytes belong. A kept file ends with the time
// stamp written by Close: with a stamp of 32 characters, 3032 bytes mean 3000 bytes of content. In
// these methods fs alone is the member stream, while fs:: still names the namespace.
bool WebRequestDownload::ContentDownload::Open(bool forceNew) {
  std::error_code ec;
  fs::create_directories(fs::path(fileFullName).parent_path(), ec);
  const std::string temp = tempPath();
  // Zero is the answer for a new file and for one whose stamp cannot be used; only a readable
  // stamp below replaces it.
  lastModified = 0;
  lastTimeCompletedLength = 0;
  if (forceNew || !fs::exists(temp, ec)) {
    engine::Log::Info("WebRequestDownload - OpenFile - create new file\n" + temp);
    fs = std::fopen(temp.c_str(), "w+b");
  } else {
    engine::Log::Info("WebRequestDownload - OpenFile - read old file\n" + temp);
    fs = std::fopen(temp.c_str(), "r+b");
    if (fs) {
      fseeko(fs, 0, SEEK_END);
      const off_t size = ftello(fs);
      // A file no longer than the stamp holds no content worth resuming.
      if (size > FILE_LAST_MODIFIED_SIZE && fseeko(fs, size - FILE_LAST_MODIFIED_SIZE, SEEK_SET) == 0) {
        char trailer[FILE_LAST_MODIFIED_SIZE];
        std::int64_t ticks = 0;
        if (std::fread(trailer, 1, sizeof trailer, fs) == sizeof trailer &&
            ReadLastModified(std::string(trailer, sizeof trailer), ticks)) {
          lastModified = ticks;
          lastTimeCompletedLength = size - FILE_LAST_MODIFIED_SIZE;
        }
      }
      // The trailer, or a rest that cannot be resumed, goes: new bytes follow the kept content.
      if (ftruncate(fileno(fs), static_cast<off_t>(lastTimeCompletedLength)) != 0 && errno != EINVAL)
        engine::Log::Info("WebRequestDownload - OpenFile - could not cut\n" + temp);
      // The C library also requires a seek between reading a stream and writing to it.
      fseeko(fs, static_cast<off_t>(lastTimeCompletedLength), SEEK_SET);
    }
  }
  if (fs) return true;
  // Saved at once, because the calls that follow may change errno.
  const int error = errno;
  engine::Log::Error("WebRequestDownload - OpenFile:" + std::string(std::strerror(error)) + "\n" + temp + "\n");
  fs::remove(temp, ec);
  // An old file that cannot be opened is given up for a new one. The second call has forceNew set,
  // so there is no third.
  return forceNew ? false : Open(true);
}

// The flush makes a full disk show up at the block that caused it, not later in Close, and lets
// OnContent pick the error code from errno.
bool WebRequestDownload::ContentDownload::Write(const char* data, std::size_t size, int& error) {
  if (!fs) {
    error = EBADF;
    return false;
  }
  errno = 0;
  if (std::fwrite(data, 1, size, fs) != size || std::fflush(fs) != 0) {
    // A failure that leaves errno at 0 is reported as EIO, so the caller gets a real error number.
    error = errno ? errno : EIO;
    return false;
  }
  return true;
}

// Empties the file before the first byte of a full answer is written. Size and position must both
// go back to 0, or the next write would leave a gap in front of it.
bool WebRequestDownload::ContentDownload::Restart() {
  if (!fs) return false;
  if (ftruncate(fileno(fs), 0) != 0 && errno != EINVAL) return false;
  fseeko(fs, 0, SEEK_SET);
  lastTimeCompletedLength = 0;
  return true;
}

// Closes the stream and settles the temporary file according to state, so the caller sets state
// first: Completed moves it to its final name, Failed keeps it for resuming or deletes it.
void WebRequestDownload::ContentDownload::Close() {
  if (fs) {
    if (state == ContentStateEnum::Failed && lastModified > 0) {
      // The fixed width lets Open find the stamp by counting back from the end, so it must agree
      // with FILE_LAST_MODIFIED_SIZE. When a download fails before any answer, this puts back the
      // stamp that Open cut off, and the kept part stays usable.
      const std::string trailer = fmt::format("{:032}", lastModified);
      std::fwrite(trailer.data(), 1, trailer.size(), fs);
    }
    std::fclose(fs);
    fs = nullptr;
  }
  std::error_code ec;
  const std::string temp = tempPath();
  if (!fs::exists(fs::symlink_status(temp, ec))) return;
  if (state == ContentStateEnum::Completed) {
    // The new content reaches the final name only here, after the stream is closed; until then
    // that name shows the earlier file or none.
    fs::remove(fileFullName, ec);
    fs::rename(temp, fileFullName, ec);
    if (ec) engine::Log::Error("WebRequestDownload - could not move\n" + temp + "\n" + ec.message());
  } else if (state == ContentStateEnum::Failed && lastModified <= 0) {
    // Without a time stamp a later start could not ask the server whether the kept bytes are still
    // current.
    fs::remove(temp, ec);
  }
}

// --- the download

WebRequestDownload::WebRequestDownload(std::string url) : url_(std::move(url)) {
  // The trailer keeps local times, as the modification time is reported in local time.
  if (engine::Engine::Current()) utcOffsetMinutes_ = engine::Time::UtcOffsetMinutes();
}

// Raising generation_ makes a running worker leave without calling back, and closing as Failed
// keeps a resumable part. The lock is released before the join because the worker needs it to
// finish.
WebRequestDownload::~WebRequestDownload() {
  {
    std::lock_guard<std::recursive_mutex> lock(lock_obj);
    ++generation_;
    if (contentFile) {
      contentFile->state = ContentDownload::ContentStateEnum::Failed;
      contentFile->Close();
      contentFile.reset();
    }
    StopTransfer();
  }
  JoinWorkers(true);
}

void WebRequestDownload::SetCaCertificates(std::string pemPath) {
  std::lock_guard<std::recursive_mutex> lock(lock_obj);
  caFile_ = std::move(pemPath);
}

void WebRequestDownload::SetClock(std::shared_ptr<engine::Clock> clock) {
  std::lock_guard<std::recursive_mutex> lock(lock_obj);
  clock_ = std::move(clock);
}

int WebRequestDownload::throttledReads() const {
  std::lock_guard<std::recursive_mutex> lock(lock_obj);
  return throttledReads_;
}

// Only differences between two readings are used, so the clock's starting point does not matter.
// Callers hold the lock.
double WebRequestDownload::SpeedClockSeconds() const {
  if (clock_) return clock_->RealtimeSeconds();
  return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

// Zero or a negative value selects 30 seconds. The value is handed to Perform per request, so a
// running request keeps the one it began with.
void WebRequestDownload::SetTimeoutMilliseconds(int milliseconds) {
  std::lock_guard<std::recursive_mutex> lock(lock_obj);
  timeoutMs_ = milliseconds > 0 ? milliseconds : 30000;
}

// Accepts a relative path such as "a/b.txt" and refuses "/b.txt", "a/" and "../b.txt". Whole path
// parts are compared, so "a..b" passes. A zero byte is refused because C file functions would end
// the name there.
bool WebRequestDownload::IsSafeLocalName(const std::string& name) {
  if (name.empty() || name.back() == '/' || name.find('\0') != std::string::npos) return false;
  const fs::path p(name);
  if (p.is_absolute() || p.has_root_directory() || p.has_root_name()) return false;
  for (const fs::path& part : p)
    if (part == "..") return false;
  return true;
}

void WebRequestDownload::Start(const std::string& root, const std::string& localFileName, std::int64_t fullLength,
                               UpdateCallback notify, ErrorCallback error, std::int64_t speedLimit) {
  (void)fullLength;
  // A long transfer must not be cut off by the screen going dark or the game being sent away.
  if (engine::Engine* e = engine::Engine::Current()) {
    e->SetSleepTimeout(engine::Engine::kNeverSleep);
    e->SetRunInBackground(true);
  }
  std::lock_guard<std::recursive_mutex> lock(lock_obj);
  // A download still running ends first, with its own error callback, before the fields below are
  // reset for the new one.
  Abort();
  // Only finished workers are joined here: a running one may be waiting for the lock this thread
  // holds.
  JoinWorkers(false);
  // From here on the old worker's number no longer matches, so whatever it still delivers is
  // dropped.
  ++generation_;
  speedLimit_ = speedLimit;
  throttledReads_ = 0;
  completedSize_ = 0;
  totalSize_ = 0;
  lastCompleted_ = 0;
  localName_ = localFileName;
  rootPath_ = root;
  isDone_ = false;
  errorCode_ = ErrorCodeEnum::None;
  onDownloadUpdate = std::move(notify);
  onDownloadError = std::move(error);

  if (root.empty() || !IsSafeLocalName(localFileName)) {
    // A name from a server or a list must not write outside its folder.
    engine::Log::Error("WebRequestDownload - refused local name \"" + localFileName + "\" under \"" + root + "\"");
    Fail(ErrorCodeEnum::NoResponse);
    return;
  }
  contentFile = std::make_unique<ContentDownload>(fullName());
  if (!contentFile->Open(false)) {
    Fail(ErrorCodeEnum::DownloadError);
    return;
  }
  // Shared by the thread and the worker list, so the flag lives as long as either needs it. It is
  // set after Run has returned, which makes a later join short.
  auto finished = std::make_shared<std::atomic<bool>>(false);
  const std::uint64_t generation = generation_;
  workers_.push_back({std::thread([this, generation, finished] {
                        Run(generation, 0);
                        finished->store(true);
                      }),
                      finished});
}

// The texts are taken by value because a coroutine outlives the call that made it. The wait also
// ends after a failure, so the caller has to look at errorCode.
engine::Routine WebRequestDownload::StartYield(std::string root, std::string localFileName, std::int64_t fullLength,
                                               UpdateCallback notify, ErrorCallback error, std::int64_t speedLimit) {
  (void)fullLength;
  Start(root, localFileName, 0, std::move(notify), std::move(error), speedLimit);
  co_await WaitForWebRequestDownload();
}

// The predicate reads the atomic flag without the lock. It holds a plain pointer to this object,
// which must outlive the wait.
engine::WaitPredicate WebRequestDownload::WaitForWebRequestDownload() {
  auto notDone = [this] { return !isDone_.load(); };
  return engine::While(notDone);
}

// Ends a running download at once, with the error callback on the calling thread. A download that
// is already being cancelled is left to the worker, which reports Cancel.
void WebRequestDownload::Abort() {
  std::lock_guard<std::recursive_mutex> lock(lock_obj);
  if (contentFile && contentFile->state == ContentDownload::ContentStateEnum::Downloading) Fail(ErrorCodeEnum::Abort);
}

// Only marks the download; the worker notices the mark in Perform or OnContent and reports the end
// from its own thread. With no file open there is nothing to wait for, so the flag is set
// directly.
void WebRequestDownload::Cancel() {
  std::lock_guard<std::recursive_mutex> lock(lock_obj);
  if (!contentFile) {
    isDone_ = true;
    return;
  }
  if (contentFile->state != ContentDownload::ContentStateEnum::Downloading) return;
  contentFile->state = ContentDownload::ContentStateEnum::Canceling;
  if (transfer_) engine::CurlLibrary::Api().multi_wakeup(transfer_->multi);
}

// Counts resumed bytes too: 3000 kept and 1000 new of 5000 give 0.8. While the total is unknown it
// stays 0.
float WebRequestDownload::progress() const {
  std::lock_guard<std::recursive_mutex> lock(lock_obj);
  if (totalSize_ <= 0) return 0.0f;
  const std::int64_t resumed = contentFile ? contentFile->lastTimeCompletedLength : lastCompleted_;
  return static_cast<float>(static_cast<double>(completedSize_ + resumed) / static_cast<double>(totalSize_));
}

std::string WebRequestDownload::fullName() const {
  std::lock_guard<std::recursive_mutex> lock(lock_obj);
  if (rootPath_.empty() || localName_.empty()) return {};
  return (fs::path(rootPath_) / localName_).string();
}

std::int64_t WebRequestDownload::length() const { return totalSize(); }

std::string WebRequestDownload::localName() const {
  std::lock_guard<std::recursive_mutex> lock(lock_obj);
  return localName_;
}

std::string WebRequestDownload::rootPath() const {
  std::lock_guard<std::recursive_mutex> lock(lock_obj);
  return rootPath_;
}

WebRequestDownload::ErrorCodeEnum WebRequestDownload::errorCode() const {
  std::lock_guard<std::recursive_mutex> lock(lock_obj);
  return errorCode_;
}

std::int64_t WebRequestDownload::completedSize() const {
  std::lock_guard<std::recursive_mutex> lock(lock_obj);
  return completedSize_;
}

std::int64_t WebRequestDownload::totalSize() const {
  std::lock_guard<std::recursive_mutex> lock(lock_obj);
  return totalSize_;
}

std::int64_t WebRequestDownload::speedLimit() const {
  std::lock_guard<std::recursive_mutex> lock(lock_obj);
  return speedLimit_;
}

// Needs the lock. Canceling still counts as current, because the worker has yet to report the
// cancel; once Fail or Finish has dropped contentFile, the answer is false.
bool WebRequestDownload::IsCurrent(std::uint64_t generation) const {
  using S = ContentDownload::ContentStateEnum;
  return generation == generation_ && contentFile &&
         (contentFile->state == S::Downloading || contentFile->state == S::Canceling);
}

// The worker's body. The first request has no range and asks whether the file changed since the
// kept time. With 3000 bytes kept, a 304 leads to a second request from byte 3000, while a 200
// means new content and starts the file again.
void WebRequestDownload::Run(std::uint64_t generation, std::int64_t range) {
  // After a "not modified" answer the next request carries no condition: asking again would only
  // repeat the answer.
  bool conditional = true;
  for (;;) {
    Transfer t;
    t.owner = this;
    t.generation = generation;
    t.range = range;
    std::int64_t next = -1;
    {
      std::lock_guard<std::recursive_mutex> lock(lock_obj);
      if (!IsCurrent(generation)) return;
      beginTime = SpeedClockSeconds();
      if (!t.Prepare(url_ + EncodePath(localName_), conditional, contentFile->lastModified, caFile_,
                     utcOffsetMinutes_)) {
        LogFailedDownload("the request could not be made");
        Fail(ErrorCodeEnum::NoResponse);
        return;
      }
      // Other threads reach the transfer through this pointer to a local, so it is set and cleared
      // under the lock.
      transfer_ = &t;
    }
    const CURLcode result = t.Perform(timeoutMs_);
    {
      std::lock_guard<std::recursive_mutex> lock(lock_obj);
      // Cleared before t is destroyed at the end of the turn. A newer worker may already have put
      // its own transfer here, and that one must stay.
      if (transfer_ == &t) transfer_ = nullptr;
      if (!IsCurrent(generation)) return;  // failed, replaced or destroyed meanwhile
      // The flags come before the result code: a refused body or an early return from Perform also
      // gives an error code, which would hide the real cause.
      if (t.resend) {
        next = contentFile->lastTimeCompletedLength;
      } else if (t.cancelSeen) {
        Fail(ErrorCodeEnum::Cancel);
      } else if (t.timedOut) {
        Fail(ErrorCodeEnum::TimeOut);
      } else if (t.guard.downgradeRefused) {
        LogFailedDownload(engine::WebRequestPolicy::kDowngradeError);
        Fail(ErrorCodeEnum::NoResponse);
      } else if (!t.answered) {
        LogFailedDownload(t.ErrorText(result));
        Fail(ErrorCodeEnum::NoResponse);
      } else if (result == CURLE_OK) {
        Finish(generation);
      } else {
        LogFailedDownload(t.ErrorText(result));
        Fail(ErrorCodeEnum::DownloadError);
      }
    }
    if (next < 0) return;
    range = next;
    conditional = false;
  }
}

// Judges the final status and prepares the file and the total for the body; false ends the
// transfer. Except for a 304 that is to be sent again, the refusals have already called Fail.
bool WebRequestDownload::OnAnswer(Transfer& t) {
  std::lock_guard<std::recursive_mutex> lock(lock_obj);
  if (!IsCurrent(t.generation)) return false;
  t.answered = true;
  ContentDownload& content = *contentFile;
  const std::string modified = t.reply.Get("Last-Modified");
  // Stored before the status is judged, because a later Fail writes it into the time stamp.
  // Without the header it is 0, and a failed part is then deleted.
  content.lastModified = modified.empty() ? 0 : TicksFromHttpDate(modified, utcOffsetMinutes_);
  const std::int64_t contentLength = t.reply.Number("Content-Length");
  switch (t.reply.status()) {
    case 200:
      if (content.lastTimeCompletedLength > 0) {
        // The whole file came instead of the rest: it replaces what was kept.
        engine::Log::Info("WebRequestDownload - full answer, starting the file again\n" + content.tempPath());
        if (!content.Restart()) {
          LogFailedDownload("the temporary file could not be emptied");
          Fail(ErrorCodeEnum::DownloadError);
          return false;
        }
      }
      // An unknown length becomes 0, which keeps progress at 0 and skips the comparison of sizes
      // in Finish.
      totalSize_ = contentLength > 0 ? contentLength : 0;
      return true;
    case 206: {
      // Bytes that do not continue the kept ones would corrupt the file.
      const std::int64_t start = ContentRangeStart(t.reply.Get("Content-Range"));
      if (start != content.lastTimeCompletedLength) {
        LogFailedDownload("the answer starts at byte " + std::to_string(start) + " instead of " +
                          std::to_string(content.lastTimeCompletedLength));
        Fail(ErrorCodeEnum::DownloadError);
        return false;
      }
      // The length covers only the rest: 3000 kept and 2000 to come make 5000.
      totalSize_ = content.lastTimeCompletedLength + (contentLength > 0 ? contentLength : 0);
      return true;
    }
    case 304:
      // A range request carries no condition, so "not modified" is no usable answer to it and
      // asking again would not help.
      if (t.range > 0) {
        Fail(ErrorCodeEnum::Abort);
      } else {
        t.resend = true;
      }
      return false;
    case 404: Fail(ErrorCodeEnum::NotFound); return false;
    case 403: Fail(ErrorCodeEnum::Forbidden); return false;
    default: Fail(ErrorCodeEnum::NoResponse); return false;
  }
}

// Writes one block, measures the speed and tells the caller; false ends the transfer. The pause is
// left to OnBodyData through tooFast.
bool WebRequestDownload::OnContent(Transfer& t, const char* data, std::size_t size, bool& tooFast) {
  std::lock_guard<std::recursive_mutex> lock(lock_obj);
  if (!IsCurrent(t.generation)) return false;
  ContentDownload& content = *contentFile;
  if (content.state == ContentDownload::ContentStateEnum::Canceling) {
    Fail(ErrorCodeEnum::Cancel);
    return false;
  }
  int error = 0;
  if (!content.Write(data, size, error)) {
    LogFailedDownload(std::strerror(error));
    Fail(error == ENOSPC || error == EDQUOT ? ErrorCodeEnum::SpaceNotEnough : ErrorCodeEnum::DownloadError);
    return false;
  }
  completedSize_ += static_cast<std::int64_t>(size);
  // The floor avoids dividing by zero; 1024 bytes at time zero count as 1000 KiB per second.
  const double seconds = std::max(1e-3, SpeedClockSeconds() - beginTime);
  const float speed = static_cast<float>(static_cast<double>(completedSize_) / 1024.0 / seconds);
  // The speed is the average since this request began: 512000 bytes in 2 seconds are 250, which is
  // above a limit of 200. A limit below 1 means no limit.
  tooFast = speedLimit_ >= 1 && speed > static_cast<float>(speedLimit_);
  if (tooFast) ++throttledReads_;
  // The callback may abort or start again, which destroys the object behind content, so afterwards
  // only the remembered number is checked.
  const std::uint64_t generation = generation_;
  if (UpdateCallback notify = onDownloadUpdate) notify(*this, static_cast<std::int64_t>(size), speed, progress());
  return IsCurrent(generation);
}

// Runs with the lock held once libcurl reports success. The file is moved first and then checked
// on disk, so the error codes describe what is really there.
void WebRequestDownload::Finish(std::uint64_t generation) {
  ContentDownload& content = *contentFile;
  content.state = ContentDownload::ContentStateEnum::Completed;
  content.Close();
  // Kept because contentFile is about to go, and progress still needs the resumed length.
  lastCompleted_ = content.lastTimeCompletedLength;
  const std::string finalName = content.fileFullName;
  contentFile.reset();
  std::error_code ec;
  // Close only logs a failed move, so this is where it becomes an error for the caller.
  if (!fs::exists(finalName, ec)) {
    errorCode_ = ErrorCodeEnum::FileMissing;
    if (ErrorCallback error = onDownloadError) error(*this);
  } else {
    const auto size = static_cast<std::int64_t>(fs::file_size(finalName, ec));
    // An empty file counts as a mismatch even when the total is unknown.
    if (size == 0 || (totalSize_ != 0 && totalSize_ != size)) {
      errorCode_ = ErrorCodeEnum::UnmatchedLength;
      if (ErrorCallback error = onDownloadError) error(*this);
    }
  }
  if (generation != generation_) return;  // a callback started anew
  // This last update is sent after a size or missing-file error too, so progress 1 alone does not
  // mean success; errorCode tells.
  if (UpdateCallback notify = onDownloadUpdate) notify(*this, 0, 0.0f, 1.0f);
  // Set last, so that a waiter resumes after the callbacks have run; a download started by one of
  // them keeps its own flag.
  if (generation == generation_) isDone_ = true;
}

// The common end of every failed download, called on the worker or on the thread that calls Start
// or Abort. It also works with no file open, as after a refused name.
void WebRequestDownload::Fail(ErrorCodeEnum code) {
  engine::Log::Error(std::string("OnFailed: ") + ErrorCodeName(code));
  std::lock_guard<std::recursive_mutex> lock(lock_obj);
  if (contentFile) {
    // Close reads the state to decide whether the part is kept, so it is set first.
    contentFile->state = ContentDownload::ContentStateEnum::Failed;
    contentFile->Close();
    lastCompleted_ = contentFile->lastTimeCompletedLength;
    contentFile.reset();
  }
  // Stopped before the callback, while transfer_ still belongs to the failed download.
  StopTransfer();
  errorCode_ = code;
  engine::Log::Error(url_ + localName_ + "\n==>ERROR_CODE:" + ErrorCodeName(code));
  const std::uint64_t generation = generation_;
  // Copied first: the callback may start the download again, which replaces it.
  if (ErrorCallback error = onDownloadError) error(*this);
  if (generation == generation_) isDone_ = true;
}

void WebRequestDownload::LogFailedDownload(const std::string& message) const {
  engine::Log::Error("WebRequestDownload - \"" + localName_ + "\" download failed!\nMessage:" + message + "\n");
}

// Needs the lock, which keeps the transfer alive during the call. The flag is set before the
// wake-up so that Perform finds it when its wait returns.
void WebRequestDownload::StopTransfer() {
  if (!transfer_) return;
  transfer_->stop = true;
  engine::CurlLibrary::Api().multi_wakeup(transfer_->multi);
}

// With all set it waits for every other worker; otherwise it only clears away those that have
// finished.
void WebRequestDownload::JoinWorkers(bool all) {
  const auto self = std::this_thread::get_id();
  for (auto it = workers_.begin(); it != workers_.end();) {
    if (it->thread.get_id() == self) {
      // Started again from one of its own callbacks: this thread cannot wait for itself.
      if (!all) {
        ++it;
        continue;
      }
      // Destroying a thread object that is neither joined nor detached would end the program.
      it->thread.detach();
      it = workers_.erase(it);
      continue;
    }
    if (all || it->finished->load()) {
      it->thread.join();
      it = workers_.erase(it);
    } else {
      ++it;
    }
  }
}
