// Meters through libsigrok: the driver the meter's address names scans for the meter at
// the connection given, the device is opened and a session of its own runs
// its acquisition in a thread, handing over each analog reading.

#include <libsigrok/libsigrok.h>

#include <pthread.h>
#include <signal.h>
#include <cmath>
#include <condition_variable>
#include <cstdarg>

#include <csignal>
#include <cstdio>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/bench_meter.h"
#include "platform/meter_address.h"

namespace tolva::platform {

namespace {

// The last error libsigrok logged: the reason given when a meter is not
// found or stops. Its own log lines stay off the terminal.
struct LastError {
  std::mutex mutex;
  std::string text;
};
// Never destroyed: a session thread left behind with a silent meter may
// still log while the program ends.
LastError& Errors() {
  static auto* errors = new LastError;
  return *errors;
}

int KeepLog(void*, int level, const char* format, va_list args) {
  if (level > SR_LOG_WARN) return 0;
  char line[512];
  std::vsnprintf(line, sizeof line, format, args);
  const std::lock_guard lock(Errors().mutex);
  Errors().text = line;
  return 0;
}

std::string TakeLastError() {
  const std::lock_guard lock(Errors().mutex);
  std::string text = std::move(Errors().text);
  Errors().text.clear();
  return text;
}

// libsigrok writes to a meter's socket without asking the system to spare
// the process when the meter has hung up: while it runs on a thread, a
// broken pipe is no signal there (the write fails, as it should), and one
// that came is taken before the thread's signals are restored.
class NoBrokenPipeSignal {
 public:
  NoBrokenPipeSignal() {
    const sigset_t pipe = PipeSet();
    pthread_sigmask(SIG_BLOCK, &pipe, &before_);
  }
  ~NoBrokenPipeSignal() {
    const sigset_t pipe = PipeSet();
    const timespec none{};
    while (sigtimedwait(&pipe, nullptr, &none) > 0) {
    }
    pthread_sigmask(SIG_SETMASK, &before_, nullptr);
  }
  NoBrokenPipeSignal(const NoBrokenPipeSignal&) = delete;
  NoBrokenPipeSignal& operator=(const NoBrokenPipeSignal&) = delete;

 private:
  static sigset_t PipeSet() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGPIPE);
    return set;
  }
  sigset_t before_{};
};

// One library context for the program's life.
sr_context* Context() {
  static sr_context* context = [] {
    sr_context* made = nullptr;
    sr_log_callback_set(KeepLog, nullptr);
    return sr_init(&made) == SR_OK ? made : nullptr;
  }();
  return context;
}

sr_dev_driver* Driver(const std::string& name) {
  sr_dev_driver** drivers = sr_driver_list(Context());
  for (; drivers != nullptr && *drivers != nullptr; ++drivers) {
    if (name == (*drivers)->name) return *drivers;
  }
  return nullptr;
}

bool IsMultimeter(const sr_dev_driver* driver) {
  GArray* options = sr_dev_options(driver, nullptr, nullptr);
  if (options == nullptr) return false;
  bool meter = false;
  const auto* keys = reinterpret_cast<const std::uint32_t*>(options->data);
  for (guint i = 0; i < options->len; ++i) meter = meter || keys[i] == SR_CONF_MULTIMETER;
  g_array_free(options, TRUE);
  return meter;
}

std::string DeviceIdentity(const sr_dev_inst* device) {
  std::string identity;
  for (const char* part : {sr_dev_inst_vendor_get(device), sr_dev_inst_model_get(device)}) {
    if (part == nullptr || *part == '\0') continue;
    if (!identity.empty()) identity += ' ';
    identity += part;
  }
  return identity;
}

MeterReading Reading(const sr_datafeed_analog& analog, float value) {
  MeterReading r;
  r.value = value;
  r.overload = !std::isfinite(value);
  const sr_analog_meaning& meaning = *analog.meaning;
  r.quantity = meaning.mq == SR_MQ_VOLTAGE      ? MeterQuantity::kVoltage
               : meaning.mq == SR_MQ_CURRENT    ? MeterQuantity::kCurrent
               : meaning.mq == SR_MQ_RESISTANCE ? MeterQuantity::kResistance
                                                : MeterQuantity::kOther;
  r.dc = (meaning.mqflags & SR_MQFLAG_DC) != 0;
  r.ac = (meaning.mqflags & SR_MQFLAG_AC) != 0;
  r.hold = (meaning.mqflags & SR_MQFLAG_HOLD) != 0;
  // The decimals the meter shows, as libsigrok's own tools print them.
  if (analog.encoding != nullptr) r.digits = analog.encoding->digits;
  r.at = std::chrono::steady_clock::now();
  return r;
}

// A meter that sends nothing for this long has failed, whatever libsigrok
// says: its TCP and serial reads wait without end for an answer.
constexpr auto kSilence = std::chrono::seconds(5);
// Readings kept for a reader that has not taken them: a minute of a fast meter.
constexpr std::size_t kKept = 4096;
// How long closing waits for the session's thread before leaving it behind.
constexpr auto kCloseWait = std::chrono::seconds(2);

// What the session's thread and the meter share. The thread keeps it alive:
// a thread blocked in a read of a silent meter is left behind on closing,
// and may still hand over a packet afterwards.
struct Shared {
  std::mutex mutex;
  std::condition_variable ended;
  bool done = false;
  std::vector<MeterReading> readings;
  std::chrono::steady_clock::time_point last = std::chrono::steady_clock::now();
  std::string failure;
};

// A session runs its sources on the thread-default main context of the
// thread that starts it. Where that thread runs GLib's default context (the
// window's event loop does), the session would read the meter there, and
// block it; so it starts on a context of its own, which its thread runs.
bool StartOnContextOfItsOwn(sr_session* session) {
  GMainContext* context = g_main_context_new();
  g_main_context_push_thread_default(context);
  const bool started = sr_session_start(session) == SR_OK;
  g_main_context_pop_thread_default(context);
  g_main_context_unref(context);  // the session keeps its own reference
  return started;
}

class SigrokBenchMeter final : public BenchMeter {
 public:
  ~SigrokBenchMeter() override;

  bool Open(const MeterAddress& address, std::string& error);

  std::vector<MeterReading> Take() override {
    const std::lock_guard lock(shared_->mutex);
    return std::exchange(shared_->readings, {});
  }
  std::string Failure() const override;
  std::string Identity() const override { return identity_; }

 private:
  static void OnPacket(const sr_dev_inst*, const sr_datafeed_packet* packet, void* shared);
  static void OnStopped(void* shared);

  std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
  std::string identity_;
  sr_dev_inst* device_ = nullptr;
  sr_session* session_ = nullptr;
  std::thread thread_;
};

// A session whose thread does not end in time is left to it, never freed
// under it: a little memory for a meter that went silent.
SigrokBenchMeter::~SigrokBenchMeter() {
  const NoBrokenPipeSignal quiet;
  if (thread_.joinable()) {
    sr_session_stop(session_);
    std::unique_lock lock(shared_->mutex);
    if (!shared_->ended.wait_for(lock, kCloseWait, [this] { return shared_->done; })) {
      thread_.detach();
      return;
    }
    lock.unlock();
    thread_.join();
  }
  if (session_ != nullptr) sr_session_destroy(session_);
  if (device_ != nullptr) sr_dev_close(device_);
}

std::string SigrokBenchMeter::Failure() const {
  const std::lock_guard lock(shared_->mutex);
  if (!shared_->failure.empty()) return shared_->failure;
  if (std::chrono::steady_clock::now() - shared_->last > kSilence) {
    return "the meter has sent no reading for " +
           std::to_string(std::chrono::seconds(kSilence).count()) + " s";
  }
  return {};
}

// Found at the connection the address names, opened, and its acquisition started.
bool SigrokBenchMeter::Open(const MeterAddress& address, std::string& error) {
  const NoBrokenPipeSignal quiet;
  sr_dev_driver* driver = Driver(address.driver);
  if (driver == nullptr || !IsMultimeter(driver)) {
    error = "no multimeter driver named " + address.driver;
    return false;
  }
  if (sr_driver_init(Context(), driver) != SR_OK) {
    error = "the driver " + address.driver + " did not start";
    return false;
  }
  std::vector<sr_config> configs;
  configs.reserve(address.options.size());
  for (const auto& [key, value] : address.options) {
    configs.push_back(
        {key == "conn" ? std::uint32_t{SR_CONF_CONN} : std::uint32_t{SR_CONF_SERIALCOMM},
         g_variant_ref_sink(g_variant_new_string(value.c_str()))});
  }
  GSList* options = nullptr;
  for (auto& config : configs) options = g_slist_append(options, &config);
  GSList* found = sr_driver_scan(driver, options);
  g_slist_free(options);
  for (auto& config : configs) g_variant_unref(config.data);
  if (found == nullptr) {
    const std::string why = TakeLastError();
    error = "no meter answered as " + address.driver + (why.empty() ? "" : ": " + why);
    return false;
  }
  device_ = static_cast<sr_dev_inst*>(found->data);
  g_slist_free(found);
  if (sr_dev_open(device_) != SR_OK) {
    device_ = nullptr;
    error = "the meter could not be opened: " + TakeLastError();
    return false;
  }
  identity_ = DeviceIdentity(device_);
  if (sr_session_new(Context(), &session_) != SR_OK ||
      sr_session_dev_add(session_, device_) != SR_OK ||
      sr_session_datafeed_callback_add(session_, OnPacket, shared_.get()) != SR_OK ||
      sr_session_stopped_callback_set(session_, OnStopped, shared_.get()) != SR_OK ||
      !StartOnContextOfItsOwn(session_)) {
    error = "the meter's readings did not start: " + TakeLastError();
    return false;
  }
  shared_->last = std::chrono::steady_clock::now();
  thread_ = std::thread([shared = shared_, session = session_] {
    const NoBrokenPipeSignal quietThread;
    sr_session_run(session);
    const std::lock_guard lock(shared->mutex);
    shared->done = true;
    shared->ended.notify_all();
  });
  return true;
}

void SigrokBenchMeter::OnPacket(const sr_dev_inst*, const sr_datafeed_packet* packet,
                                void* shared) {
  if (packet == nullptr || packet->type != SR_DF_ANALOG || packet->payload == nullptr) return;
  const auto& analog = *static_cast<const sr_datafeed_analog*>(packet->payload);
  if (analog.meaning == nullptr || analog.num_samples == 0 || analog.num_samples > 4096) return;
  std::vector<float> values(analog.num_samples);
  if (sr_analog_to_float(&analog, values.data()) != SR_OK) return;
  auto& s = *static_cast<Shared*>(shared);
  const std::lock_guard lock(s.mutex);
  for (const float value : values) s.readings.push_back(Reading(analog, value));
  // A reader that has not looked for a while gets the latest readings only.
  if (s.readings.size() > kKept) {
    s.readings.erase(s.readings.begin(), s.readings.end() - static_cast<std::ptrdiff_t>(kKept));
  }
  s.last = std::chrono::steady_clock::now();
}

// The acquisition ended: asked to, or the meter's link failed.
void SigrokBenchMeter::OnStopped(void* shared) {
  auto& s = *static_cast<Shared*>(shared);
  const std::string why = TakeLastError();
  const std::lock_guard lock(s.mutex);
  if (s.failure.empty()) {
    s.failure = "the meter stopped sending readings" + (why.empty() ? "" : ": " + why);
  }
}

}  // namespace

bool BenchMetersAvailable() {
  return Context() != nullptr;
}

std::unique_ptr<BenchMeter> OpenBenchMeter(const std::string& text, std::string& error) {
  const auto address = ParseMeterAddress(text);
  if (!address) {
    error = "not a meter: '" + text + "' (a driver and options, as scpi-dmm:conn=/dev/usbtmc0)";
    return nullptr;
  }
  if (Context() == nullptr) {
    error = "libsigrok did not start";
    return nullptr;
  }
  auto meter = std::make_unique<SigrokBenchMeter>();
  if (!meter->Open(*address, error)) return nullptr;
  return meter;
}

std::vector<FoundMeter> ScanBenchMeters() {
  std::vector<FoundMeter> meters;
  for (const auto& name : MeterDriverNames()) {
    sr_dev_driver* driver = Driver(name);
    if (sr_driver_init(Context(), driver) != SR_OK) continue;
    GSList* found = sr_driver_scan(driver, nullptr);
    for (GSList* item = found; item != nullptr; item = item->next) {
      const auto* device = static_cast<const sr_dev_inst*>(item->data);
      std::string address = name;
      if (const char* conn = sr_dev_inst_connid_get(device); conn != nullptr && *conn != '\0') {
        address += std::string(":conn=") + conn;
      }
      meters.push_back({address, DeviceIdentity(device)});
    }
    g_slist_free(found);
  }
  return meters;
}

std::vector<std::string> MeterDriverNames() {
  std::vector<std::string> names;
  if (Context() == nullptr) return names;
  sr_dev_driver** drivers = sr_driver_list(Context());
  for (; drivers != nullptr && *drivers != nullptr; ++drivers) {
    if (IsMultimeter(*drivers)) names.emplace_back((*drivers)->name);
  }
  return names;
}

}  // namespace tolva::platform
