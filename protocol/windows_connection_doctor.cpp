/*
 * Turns the facts gathered about a Windows machine into an ordered list of findings, each with a
 * verdict and, for a problem, a fix. The USB pass comes first: besides its own findings it returns
 * the vendors of the boards found. The library pass needs those vendors to decide whether a
 * missing D2XX library is a problem or only a warning. The parallel-port pass follows, and every
 * pass appends to the same vector, so the report keeps this order.
 */
#include "protocol/windows_connection_doctor.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "link/dev_interfaces.h"
#include "platform/registry_path.h"
#include "protocol/report_texts.h"

namespace tolva::protocol {

namespace {

using platform::LibraryFileFacts;
using platform::PortDeviceState;
using platform::PresentUsbDevice;
using platform::WindowsMachineFacts;

// The driver services through which the program reaches a board.
constexpr const char* kWinUsbService = "WINUSB";
// Compared against the upper-cased service name, so the registry's spelling of the case does not
// matter.
constexpr const char* kEndpointDriverService = "MCHPUSB";
constexpr const char* kFtdiService = "FTDIBUS";

// Only the first occurrence of `key` is read, and exactly four hex digits must follow it. In
// "USB\VID_04D8&PID_FE6B\A001" the key "VID_" gives 0x04D8. A shorter tail, or a non-hex character
// among the four such as "04D&", gives nothing.
std::optional<std::uint16_t> HexField(const std::string& text, const std::string& key) {
  const auto at = text.find(key);
  // Checking the remaining length first keeps the four-character parse inside the string.
  if (at == std::string::npos || text.size() - at - key.size() < 4) return std::nullopt;
  std::uint16_t value = 0;
  const char* first = text.data() + at + key.size();
  const auto [end, error] = std::from_chars(first, first + 4, value, 16);
  if (error != std::errc() || end != first + 4) return std::nullopt;
  return value;
}

// The vendors of the boards found: which of the USB paths the user needs.
using BoardVendors = std::vector<std::uint16_t>;

std::string Described(const PresentUsbDevice& d, std::uint16_t vendor, std::uint16_t product) {
  return DescribeUsbDevice(vendor, product, d.description, d.instanceId);
}

// What a user does about a board that has no driver, or one the program cannot use.
std::string DriverFix(std::uint16_t vendor) {
  // FTDI boards need the vendor's D2XX package. Every other vendor is pointed to the board's own
  // INF file.
  if (vendor == link::kFtdiVendorId) {
    return Tr(QT_TRANSLATE_NOOP("ReportTexts",
                                "установите драйвер D2XX фирмы FTDI (пакет CDM с "
                                "https://ftdichip.com/drivers/d2xx-drivers/), затем подключите "
                                "плату снова"));
  }
  return Tr(QT_TRANSLATE_NOOP("ReportTexts",
                              "в Диспетчере устройств выберите плату, «Обновить драйвер» и "
                              "укажите папку с INF-файлом драйвера платы"));
}

// A driver bound by a general tool registers an interface class of its own,
// which the program does not search; the board's INF registers the right one.
Finding UnlistedFinding(const std::string& title, const PresentUsbDevice& d, std::uint16_t vendor) {
  // The verdict is a problem even though the driver itself is one the program can use.
  return {title,
          FindingVerdict::kProblem,
          Arg(Tr(QT_TRANSLATE_NOOP("ReportTexts",
                                   "назначен драйвер %1, но программа не находит у платы "
                                   "интерфейса, который регистрирует драйвер платы")),
              {d.service}),
          DriverFix(vendor),
          {d.service}};
}

// The device counts as listed when any enumerated board interface path maps back to its instance
// id.
bool Listed(const WindowsMachineFacts& facts, const PresentUsbDevice& d) {
  return std::any_of(
      facts.boardInterfacePaths.begin(), facts.boardInterfacePaths.end(),
      [&](const std::string& path) { return IsInterfaceOfInstance(path, d.instanceId); });
}

Finding DriverFinding(const WindowsMachineFacts& facts, const PresentUsbDevice& d,
                      std::uint16_t vendor) {
  const std::string title = Arg(Tr(QT_TRANSLATE_NOOP("ReportTexts", "драйвер %1")), {d.instanceId});
  // The service is upper-cased once, so every comparison below ignores case.
  const std::string service = platform::UpperAscii(d.service);
  const bool ftdiBoard = vendor == link::kFtdiVendorId;
  // An FTDI board is usable only through FTDIBUS. Any other board is usable through WinUSB or the
  // endpoint driver.
  const bool usable = ftdiBoard ? service == kFtdiService
                                : service == kWinUsbService || service == kEndpointDriverService;
  // This check runs before the OK branches, so a usable driver is reported OK only when its
  // interface is also listed.
  if (usable && !Listed(facts, d)) return UnlistedFinding(title, d, vendor);
  if (service == kWinUsbService && !ftdiBoard) {
    return {title,
            FindingVerdict::kOk,
            Tr(QT_TRANSLATE_NOOP("ReportTexts",
                                 "назначен WinUSB: программа работает через winusb.dll")),
            {},
            {d.service}};
  }
  if (service == kEndpointDriverService && !ftdiBoard) {
    return {title,
            FindingVerdict::kOk,
            Tr(QT_TRANSLATE_NOOP("ReportTexts",
                                 "назначен драйвер конечных точек mchpusb: программа работает "
                                 "через его файлы \\MCHP_EP1")),
            {},
            {d.service}};
  }
  if (service == kFtdiService && ftdiBoard) {
    return {title,
            FindingVerdict::kOk,
            Tr(QT_TRANSLATE_NOOP("ReportTexts",
                                 "назначен драйвер FTDIBUS: программа работает через "
                                 "ftd2xx.dll или nvusb2.dll")),
            {},
            {d.service}};
  }
  // An empty service means Windows bound no driver, so there is no service name to report.
  if (service.empty()) {
    return {title,
            FindingVerdict::kProblem,
            Tr(QT_TRANSLATE_NOOP("ReportTexts", "Windows видит плату, но драйвер ей не назначен")),
            DriverFix(vendor),
            {}};
  }
  // This branch covers any other service, including WinUSB or the endpoint driver on an FTDI
  // board, and FTDIBUS on a non-FTDI board.
  return {title,
          FindingVerdict::kProblem,
          Arg(Tr(QT_TRANSLATE_NOOP("ReportTexts",
                                   "плате назначен драйвер %1, через который программа с ней не "
                                   "работает")),
              {d.service}),
          DriverFix(vendor),
          {d.service}};
}

// Devices whose instance id has no vendor/product pair, or whose ids are not near a board's, are
// skipped silently. A near but non-board device gets one finding. A board gets two, and its vendor
// is recorded; two boards from one vendor record it twice.
BoardVendors DiagnoseUsbDevices(const WindowsMachineFacts& facts, std::vector<Finding>& out) {
  BoardVendors boards;
  for (const auto& d : facts.usbDevices) {
    const auto ids = UsbIdsOfInstance(d.instanceId);
    if (!ids || !NearBoardIds(ids->first, ids->second)) continue;
    const std::string described = Described(d, ids->first, ids->second);
    if (!IsBoardIds(ids->first, ids->second)) {
      out.push_back(NearDeviceFinding(described));
      continue;
    }
    boards.push_back(ids->first);
    out.push_back(BoardFoundFinding(described));
    out.push_back(DriverFinding(facts, d, ids->first));
  }
  // The no-board finding comes after all device findings, and only when no instance had board ids.
  if (boards.empty()) out.push_back(NoBoardFinding());
  return boards;
}

// Returns the first entry with exactly this name, or nullptr when none matches.
const LibraryFileFacts* Library(const WindowsMachineFacts& facts, const std::string& name) {
  for (const auto& library : facts.libraries) {
    if (library.name == name) return &library;
  }
  return nullptr;
}

// A library is usable only when it was found (non-empty path) and its width equals the program's.
bool Usable(const WindowsMachineFacts& facts, const LibraryFileFacts* library) {
  return library != nullptr && !library->path.empty() && library->bits == facts.programBits;
}

std::string ReplaceFix(const WindowsMachineFacts& facts, const LibraryFileFacts& library) {
  return Arg(Tr(QT_TRANSLATE_NOOP("ReportTexts", "замените %1 на %2-битный %3")),
             {library.path, std::to_string(facts.programBits), library.name});
}

// A library that is there: usable when it is of the program's width.
Finding PresentLibraryFinding(const WindowsMachineFacts& facts, const LibraryFileFacts& library) {
  // A missing version is shown as a dash, so the text never ends in an empty field.
  const std::string version = library.version.empty() ? "—" : library.version;
  if (library.bits == facts.programBits) {
    return {library.name,
            FindingVerdict::kOk,
            Arg(Tr(QT_TRANSLATE_NOOP("ReportTexts", "%1: %2-битная, версия %3")),
                {library.path, std::to_string(library.bits), version}),
            {},
            {library.path}};
  }
  // A width of 0 means the file was not recognised as a loadable library of either width.
  if (library.bits == 0) {
    return {library.name,
            FindingVerdict::kProblem,
            Arg(Tr(QT_TRANSLATE_NOOP("ReportTexts",
                                     "%1 не библиотека Windows для этой программы: загрузчик её "
                                     "не примет")),
                {library.path}),
            ReplaceFix(facts, library),
            {library.path}};
  }
  return {library.name,
          FindingVerdict::kProblem,
          Arg(Tr(QT_TRANSLATE_NOOP("ReportTexts",
                                   "%1 — %2-битная библиотека, а программа %3-битная: загрузчик "
                                   "её не примет")),
              {library.path, std::to_string(library.bits), std::to_string(facts.programBits)}),
          ReplaceFix(facts, library),
          {library.path}};
}

Finding MissingInpOutFinding(const WindowsMachineFacts& facts, const LibraryFileFacts& library) {
  // Without parallel ports inpout32.dll is not needed, so its absence is not applicable rather
  // than a problem.
  if (facts.parallelPorts.empty()) {
    return {library.name,
            FindingVerdict::kNotApplicable,
            Tr(QT_TRANSLATE_NOOP("ReportTexts",
                                 "нет ни рядом с программой, ни в системной папке; без "
                                 "параллельного порта она не нужна")),
            {},
            {}};
  }
  return {library.name,
          FindingVerdict::kProblem,
          Tr(QT_TRANSLATE_NOOP("ReportTexts",
                               "нет ни рядом с программой, ни в системной папке: параллельные "
                               "порты не откроются")),
          Arg(Tr(QT_TRANSLATE_NOOP("ReportTexts", "положите %1-битный inpout32.dll в папку %2")),
              {std::to_string(facts.programBits), facts.programFolder}),
          {}};
}

// ftd2xx.dll and nvusb2.dll stand in for each other: the first usable one is taken.
Finding MissingD2xxFinding(const WindowsMachineFacts& facts, const LibraryFileFacts& library,
                           bool ftdiBoardPresent) {
  // Any missing library other than ftd2xx.dll is paired with ftd2xx.dll.
  const std::string other = library.name == "ftd2xx.dll" ? "nvusb2.dll" : "ftd2xx.dll";
  // A partner that is present but of the wrong width does not count, so this library is then still
  // reported missing.
  if (Usable(facts, Library(facts, other))) {
    return {library.name,
            FindingVerdict::kOk,
            Arg(Tr(QT_TRANSLATE_NOOP("ReportTexts", "нет; её заменяет %1")), {other}),
            {},
            {}};
  }
  // Without either, the finding and its fix are ftd2xx.dll's, the library FTDI's driver installs.
  if (library.name == "nvusb2.dll") {
    // Reported as not applicable so that, when both libraries are absent, only ftd2xx.dll carries
    // the problem and its fix.
    return {library.name,
            FindingVerdict::kNotApplicable,
            Tr(QT_TRANSLATE_NOOP("ReportTexts",
                                 "нет; это копия ftd2xx.dll от изготовителя платы, нужна одна "
                                 "из двух")),
            {},
            {}};
  }
  // A missing ftd2xx.dll is a problem only when an FTDI board was found; otherwise it is a
  // warning.
  return {library.name,
          ftdiBoardPresent ? FindingVerdict::kProblem : FindingVerdict::kWarning,
          Tr(QT_TRANSLATE_NOOP("ReportTexts",
                               "нет ни рядом с программой, ни в системной папке: платы на "
                               "микросхеме FTDI не откроются")),
          Tr(QT_TRANSLATE_NOOP("ReportTexts",
                               "установите драйвер D2XX фирмы FTDI: он кладёт ftd2xx.dll в "
                               "системную папку")),
          {}};
}

void DiagnoseLibraries(const WindowsMachineFacts& facts, const BoardVendors& boards,
                       std::vector<Finding>& out) {
  const bool ftdiBoard =
      std::find(boards.begin(), boards.end(), link::kFtdiVendorId) != boards.end();
  // Yields one finding per library entry, in the order the facts list them.
  for (const auto& library : facts.libraries) {
    if (!library.path.empty()) {
      out.push_back(PresentLibraryFinding(facts, library));
    } else if (library.name == "inpout32.dll") {
      out.push_back(MissingInpOutFinding(facts, library));
    } else {
      // Every missing library not named inpout32.dll is judged as one of the D2XX pair.
      out.push_back(MissingD2xxFinding(facts, library, ftdiBoard));
    }
  }
}

// Shows a decimal base in hex and decimal: "888" becomes "0x378 (888)".
std::string BaseText(const std::string& base) {
  unsigned value = 0;
  const auto [end, error] = std::from_chars(base.data(), base.data() + base.size(), value);
  // Text that is not entirely a decimal number, including empty text or a value too large for
  // unsigned, is returned unchanged.
  if (error != std::errc() || end != base.data() + base.size()) return base;
  char text[32];
  std::snprintf(text, sizeof text, "0x%X (%u)", value, value);
  return text;
}

Finding ParallelPortFinding(const platform::WindowsParallelPort& port) {
  const std::string title = port.name;
  const std::string base = BaseText(port.base);
  // kOpens and kInUse are OK, kMissing and kHeld each have their own fix, and every other state is
  // reported with the port's error number.
  switch (port.state) {
    case PortDeviceState::kOpens:
      return {title,
              FindingVerdict::kOk,
              Arg(Tr(QT_TRANSLATE_NOOP("ReportTexts", "база %1; устройство порта открывается")),
                  {base}),
              {},
              {}};
    case PortDeviceState::kMissing:
      return {title,
              FindingVerdict::kProblem,
              Arg(Tr(QT_TRANSLATE_NOOP("ReportTexts", "база %1, но устройства %2 в системе нет")),
                  {base, port.name}),
              Tr(QT_TRANSLATE_NOOP("ReportTexts",
                                   "проверьте порт в Диспетчере устройств (Порты COM и LPT)")),
              {}};
    // The port is open by this program itself, so it is not counted as held.
    case PortDeviceState::kInUse:
      return {
          title,
          FindingVerdict::kOk,
          Arg(Tr(QT_TRANSLATE_NOOP("ReportTexts", "база %1; порт открыт этой программой")), {base}),
          {},
          {}};
    case PortDeviceState::kHeld:
      return {title,
              FindingVerdict::kProblem,
              Arg(Tr(QT_TRANSLATE_NOOP("ReportTexts", "база %1; порт %2 занят другой программой")),
                  {base, port.name}),
              Tr(QT_TRANSLATE_NOOP("ReportTexts",
                                   "закройте программу, которая пользуется портом; принтер на "
                                   "этом порту переназначьте на другой порт")),
              {}};
    default:
      return {title,
              FindingVerdict::kProblem,
              Arg(Tr(QT_TRANSLATE_NOOP("ReportTexts",
                                       "база %1; устройство %2 не открывается (ошибка %3)")),
                  {base, port.name, std::to_string(port.error)}),
              Tr(QT_TRANSLATE_NOOP("ReportTexts",
                                   "проверьте порт в Диспетчере устройств (Порты COM и LPT)")),
              {}};
  }
}

void DiagnoseParallelPorts(const WindowsMachineFacts& facts, std::vector<Finding>& out) {
  // With no ports there is still one line, marked not applicable, so the report always has a
  // parallel-port entry.
  if (facts.parallelPorts.empty()) {
    out.push_back({Tr(QT_TRANSLATE_NOOP("ReportTexts", "параллельные порты")),
                   FindingVerdict::kNotApplicable,
                   Tr(QT_TRANSLATE_NOOP("ReportTexts",
                                        "система не знает параллельного порта с базой от 0x200")),
                   {},
                   {}});
    return;
  }
  for (const auto& port : facts.parallelPorts) out.push_back(ParallelPortFinding(port));
}

}  // namespace

std::optional<std::pair<std::uint16_t, std::uint16_t>> UsbIdsOfInstance(
    const std::string& instanceId) {
  // Upper-casing lets lower-case ids such as "usb\vid_04d8&pid_fe6b" match the keys.
  const std::string upper = platform::UpperAscii(instanceId);
  const auto vendor = HexField(upper, "VID_");
  const auto product = HexField(upper, "PID_");
  if (!vendor || !product) return std::nullopt;
  return std::pair{*vendor, *product};
}

// "\\?\usb#vid_04d8&pid_fe6b#a001#{guid}" is an interface of "USB\VID_04D8&PID_FE6B\A001":
// between the prefix and the class, the instance with "#" for "\".
bool IsInterfaceOfInstance(const std::string& interfacePath, const std::string& instanceId) {
  const std::string prefix = "\\\\?\\";
  // The class starts after the last '#', so any '#' inside the instance part remains as a
  // separator.
  const auto classStart = interfacePath.rfind('#');
  if (interfacePath.rfind(prefix, 0) != 0 || classStart == std::string::npos ||
      classStart < prefix.size() || instanceId.empty()) {
    return false;
  }
  // For the example above, this takes "usb#vid_04d8&pid_fe6b#a001", which becomes
  // "usb\vid_04d8&pid_fe6b\a001" before the case-insensitive comparison.
  std::string instance = interfacePath.substr(prefix.size(), classStart - prefix.size());
  std::replace(instance.begin(), instance.end(), '#', '\\');
  return platform::UpperAscii(instance) == platform::UpperAscii(instanceId);
}

// The USB pass must run before the library pass, because the vendors it returns decide the D2XX
// verdict.
std::vector<Finding> DiagnoseWindows(const WindowsMachineFacts& facts) {
  std::vector<Finding> findings;
  const auto boards = DiagnoseUsbDevices(facts, findings);
  DiagnoseLibraries(facts, boards, findings);
  DiagnoseParallelPorts(facts, findings);
  return findings;
}

}  // namespace tolva::protocol
